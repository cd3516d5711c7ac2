// The information card that opens while the pilgrim stands at an information point: its title
// and text in the UI language (shaped for Arabic and Urdu), its pictures, and a close button.
// A scene-local manager.
#pragma once

#include <memory>

#include "app/common/ManagerSingleton.h"
#include "app/tawaf/InfoData.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv::app {

class InfoPanel : public SceneLocalManager<InfoPanel> {
public:
    Ref<GameObject> panel;
    std::shared_ptr<const CreateScriptableInfoData> infoData;
    Ref<ui::Text> titleText;
    Ref<ui::Text> infoText;
    Ref<ui::Button> closeButton;
    Ref<ui::Image> img;
    Ref<ui::Image> textImg;
    int indexLanguage = 0;  // the UI language when the card was opened
    int indexInfo = 0;

    void ShowPanel(int index);
    void SetText();
    void SetImg();
    void RemovePanel();
    void CloseButtonClick();

    // Engine hooks, public so that the registry sees which ones the type has.
    void onCreate() override;

private:
    const InfoElement* card() const;
};

}  // namespace qv::app
