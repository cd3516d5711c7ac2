// A panel of the profile screen with a back button and two guide language buttons. None of the
// three changes a setting: each only closes the panel. Leans on the UI button.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class GuideLangugePanel : public Component {
public:
    Ref<ui::Button> backButton;
    Ref<ui::Button> ArabicButton;
    Ref<ui::Button> EnglishButton;

    void AddListener();
    void BackButtonClick();
    void ArabickButtonClick();
    void EnglishButtonClick();

protected:
    void onStart() override;

private:
    void close();
};

}  // namespace qv::app
