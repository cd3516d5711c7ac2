// What the two progress panels of the main scene share (the guide clips' and the user's
// recordings'): a caption, a progress bar that follows an audio source, the time gone and the
// length, pause and play in one place, and close, which brings back the row the panel stood in
// for and stops the sound. Each panel says which source it follows and which row it hides.
// Leans on TimeHelper and the UI toolkit.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace qv::app {

class SoundProgressPanel : public Component {
public:
    Ref<ui::Button> pauseButton;
    Ref<ui::Button> playButton;
    Ref<ui::Button> closeButton;
    Ref<ui::Slider> progressSlider;
    Ref<ui::Text> progressTimeText;
    Ref<ui::Text> fullTimeText;
    Ref<ui::Text> nameText;

    void AddListener();
    void pauseButtonClick();
    void playButtonClick();
    void closeButtonClick();

    void onUpdate() override;

protected:
    void onStart() override { AddListener(); }
    virtual AudioSource* source() const = 0;
    virtual GameObject* hiddenRow() const = 0;
    // The bar's range and the times for a clip of `length` seconds, at its start.
    void showClip(float length, const std::string& caption);
};

// The slots of a progress panel, registered under the same names for each of them.
template <class P>
TypeBuilder<P>& soundProgressFields(TypeBuilder<P>& type) {
    static_assert(std::is_base_of_v<SoundProgressPanel, P>);
    using B = Ref<ui::Button> P::*;
    using S = Ref<ui::Slider> P::*;
    using T = Ref<ui::Text> P::*;
    using C = void (P::*)();
    return type.field("pauseButton", static_cast<B>(&P::pauseButton), Required)
        .field("playButton", static_cast<B>(&P::playButton), Required)
        .field("closeButton", static_cast<B>(&P::closeButton), Required)
        .field("progressSlider", static_cast<S>(&P::progressSlider), Required)
        .field("progressTimeText", static_cast<T>(&P::progressTimeText), Required)
        .field("fullTimeText", static_cast<T>(&P::fullTimeText), Required)
        .field("nameText", static_cast<T>(&P::nameText), Required)
        .method("pauseButtonClick", static_cast<C>(&P::pauseButtonClick))
        .method("playButtonClick", static_cast<C>(&P::playButtonClick))
        .method("closeButtonClick", static_cast<C>(&P::closeButtonClick));
}

}  // namespace qv::app
