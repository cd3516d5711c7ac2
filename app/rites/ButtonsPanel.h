// The row of in-game buttons of the gameplay scene: settings, the camera switch with its icon,
// home, the voice recorder and the rite map. The camera button shows the icon of the view in
// use: a vector icon by name (`cameraIcon`, `cameraIcons`), or a picture (`IconCamera`,
// `Camera`) where a scene gives one; either may be left out. Under the recorder button hangs a hint that
// animates only the first time the row is shown in a visit. Buttons bound on the first frame.
// Leans on the gameplay registries, the settings, the guide voice and the scene change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/icon.h"
#include "engine/ui/image.h"

namespace qv::app {

class ButtonsPanel : public Component {
public:
    Ref<ui::Button> SettingButton;
    Ref<ui::Button> CameraButton;
    Ref<ui::Button> HomeSeneButton;
    Ref<ui::Button> recordingButton;
    Ref<ui::Button> mapButton;
    Ref<ui::Image> IconCamera;
    Ref<GameObject> textRecored;                            // the recorder hint; carries an Animator
    std::vector<std::shared_ptr<const ui::Sprite>> Camera;  // [TPS, FREE]
    Ref<ui::Icon> cameraIcon;
    std::vector<std::string> cameraIcons;  // [TPS, FREE], names of the icon set
    int count = 0;                         // the camera chosen with the camera button
    bool animationPlayed = false;          // the row has been shown once

    void AddListener();
    void SettingButtonClick();
    void CameraButtonClick();
    void HomeSceneClick();
    void RecoredButtonClick();
    void MapButtonClick();

    void onEnable() override;

protected:
    void onStart() override;

private:
    void showCameraIcon();
};

}  // namespace qv::app
