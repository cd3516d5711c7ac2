// Pointer and key routing for the UI, the same in the window and headless: pointers press, drag
// and click the UI's controls (hit tested over the drawn tree), the wheel and drags scroll lists,
// typed text goes to the field being edited, keys reach the engine's input (Escape is the back
// button), W A S D and the arrows hold "Horizontal" and "Vertical" together with the on-screen
// stick that a drag in its area pulls, and a drag that starts on no control feeds "Mouse X" and
// "Mouse Y". While a panel covers the view (see viewCovered) the keys, the stick and the drag
// steer nothing, so that nothing walks behind an open dialog. A press and a release over the same control click it
// through the control's own user-action call, so the interactable gate holds. The window's front
// end turns platform events into these calls and the scenario harness makes the same ones.
// Leans on the cached UI tree, hit testing, the UI controls and the input.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_interaction.h"
#include "engine/ui/ui_tree_cache.h"

namespace qv {
class World;
}

namespace qv::ui {

class ScrollRect;

class UiInput {
public:
    explicit UiInput(World& world);
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // The screen the UI is laid out on: the window's drawable size, kDefaultScreen headless.
    void setScreen(PixelSize size) { screen_ = size; }
    PixelSize screen() const { return screen_; }
    // The drawn tree on that screen, built again only when the UI changed. Valid until the
    // next call, or until a control's listeners change the UI.
    const UiTree& tree();
    std::uint64_t treeBuilds() const { return tree_.builds(); }

    void pointer(const PointerEvent& event);
    // Wheel steps; positive is away from the user (the content moves down to show what is above).
    void wheel(Vec2 position, float steps);
    void key(Key key, bool down);
    // Text the keyboard layout produced, in UTF-8 (one or more characters, any script).
    void text(const std::string& utf8);
    // Sets "Mouse X" and "Mouse Y" from the drag since the last call: once a frame, after the
    // frame's events.
    void endEvents();

    const UiInteraction& interaction() const { return state_; }
    // Told when a field starts and stops taking typed text, so that the platform can send text
    // events (and, on a phone, show its keyboard) only then.
    void setTextInputHandler(std::function<void(bool on)> handler) { textInput_ = std::move(handler); }

    // Canvas units one wheel step scrolls a list by.
    static constexpr float kWheelStep = 90;
    // How far (in canvas units) a press may wander before it is a drag and no longer a click.
    static constexpr float kDragThreshold = 18;
    // "Mouse X" per canvas unit dragged (per pixel where no canvas is drawn): the same share of
    // the screen turns the view as far in a small window as in a large one.
    static constexpr float kMouseAxisPerPixel = 0.1f;

private:
    enum class Drag { None, Slider, Scroll, Look, Stick };

    float canvasScale(const UiTree& tree, std::size_t node) const;
    void press(Vec2 at);
    void move(Vec2 at, bool held);
    void release(Vec2 at);
    void cancel();
    void activate(Selectable& control);
    bool pickOption(Vec2 at, bool commit);
    void dragSlider(Vec2 at);
    void endSliderDrag(Selectable* pressed);
    void scrollBy(ScrollRect& scroll, float canvasUnits);
    void beginEdit(InputField& field);
    void endEdit();
    void backspace();
    void updateAxes();
    // The keys' and the stick's pull, or nothing while the view is covered, into the axes;
    // only changes are written.
    void writeAxes();
    void pullStick(Vec2 at);
    void releaseStick();
    void setTextInput(bool on) {
        if (textInput_) textInput_(on);
    }

    World& world_;
    PixelSize screen_ = kDefaultScreen;
    UiTreeCache tree_;
    UiInteraction state_;
    std::function<void(bool)> textInput_;
    // The pointer that pressed first owns the UI until it lets go; others are ignored.
    std::int64_t activePointer_ = -1;
    Vec2 pressAt_{0, 0}, lastAt_{0, 0};
    Drag drag_ = Drag::None;
    Ref<ScrollRect> scroll_;
    float scrollScale_ = 1;
    int optionPressed_ = -1;
    Vec2 lookDelta_{0, 0};
    bool lookAxesSet_ = false;
    std::set<Key> held_;
    float keyAxes_[2] = {0, 0};
    Ref<Joystick> stick_;
    float written_[2] = {0, 0};
    bool covered_ = false;
};

}  // namespace qv::ui
