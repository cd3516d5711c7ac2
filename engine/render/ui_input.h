// The window's events put to use: pointers press, drag and click the UI's controls (hit
// tested over the drawn tree), the wheel and drags scroll lists, typed text goes to the field
// being edited, keys reach the engine's input (Escape is the back button, F11 full screen),
// W A S D and the arrows hold "Horizontal" and "Vertical", and a drag that starts on no control
// feeds "Mouse X" and "Mouse Y". A press and a release over the same control click it through
// the control's own user-action call, so the interactable gate holds for pointers as for
// scenarios. Leans on the UI tree, hit testing, the UI controls and the input.
#pragma once

#include <set>

#include "engine/render/surface.h"
#include "engine/render/ui_hit_test.h"
#include "engine/render/ui_interaction.h"

namespace qv {
class World;
}

namespace qv::render {

class UiInput final : public EventSink {
public:
    // `surface` may be null (tests): the window size is then whatever setWindowSize gave.
    UiInput(World& world, Surface* surface);

    void setWindowSize(PixelSize size) { window_ = size; }
    // Pumps the surface's events (phase 1 of the frame), then sets the drag axes.
    void pollEvents();
    // Sets "Mouse X" and "Mouse Y" from the drag since the last call.
    void endEvents();

    void pointer(const PointerEvent& event) override;
    void wheel(Vec2 position, float steps) override;
    void key(Key key, bool down) override;
    void text(const std::string& utf8) override;
    void quit() override;

    const UiInteraction& interaction() const { return state_; }

    // Canvas units one wheel step scrolls a list by.
    static constexpr float kWheelStep = 90;
    // How far (in canvas units) a press may wander before it is a drag and no longer a click.
    static constexpr float kDragThreshold = 18;
    // "Mouse X" per pixel dragged.
    static constexpr float kMouseAxisPerPixel = 0.1f;

private:
    enum class Drag { None, Slider, Scroll, Look };

    UiTree tree() const;
    float canvasScale(const UiTree& tree, std::size_t node) const;
    void press(Vec2 at);
    void move(Vec2 at, bool held);
    void release(Vec2 at);
    void cancel();
    void activate(ui::Selectable& control);
    bool pickOption(Vec2 at, bool commit);
    void dragSlider(Vec2 at);
    void scrollBy(ui::ScrollRect& scroll, float canvasUnits);
    void beginEdit(ui::InputField& field);
    void endEdit();
    void backspace();
    void updateAxes();

    World& world_;
    Surface* surface_;
    PixelSize window_{1280, 720};
    UiInteraction state_;
    // The pointer that pressed first owns the UI until it lets go; others are ignored.
    std::int64_t activePointer_ = -1;
    Vec2 pressAt_{0, 0}, lastAt_{0, 0};
    Drag drag_ = Drag::None;
    Ref<ui::ScrollRect> scroll_;
    float scrollScale_ = 1;
    int optionPressed_ = -1;
    Vec2 lookDelta_{0, 0};
    bool lookAxesSet_ = false;
    std::set<Key> held_;
    float keyAxes_[2] = {0, 0};
};

}  // namespace qv::render
