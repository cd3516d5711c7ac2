// SdlWindow's event pump: SDL events in engine terms. Keys are read by their physical position
// (scancode), so W, A, S, D and the arrows stay where they are under any keyboard layout, an
// Arabic one included; what a layout types arrives separately as text.
#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/sdl_window.h"

namespace qv::platform::sdl {
namespace {

// Drains SDL's queue and passes the events the engine uses to the sink as key, text, pointer,
// wheel or quit calls. Mouse and touch share one pointer path and are told apart by id: 0 for the
// mouse, 1 and up for fingers. Mouse, wheel and finger positions reach the sink in drawable
// pixels, whatever unit SDL gave them in. Keys go through a fixed table first.
std::optional<Key> keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        // The phone's back button arrives as the "AC Back" key.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        default:
            // Right Shift lands here too; with no key to report, pumpEvents() sends nothing.
            return std::nullopt;
    }
}

}  // namespace

void SdlWindow::pumpEvents(render::EventSink& sink) {
    // Read once per pump: mouse positions need the points-to-pixels factor, finger positions the
    // full drawable size.
    const Vec2 scale = pixelsPerPoint();
    const render::PixelSize size = drawableSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                sink.quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held keys repeat; the engine wants the edge only.
                if (e.key.repeat && e.key.keysym.scancode != SDL_SCANCODE_BACKSPACE) break;
                // A held Backspace gets past the repeat test, so it sends one down after another
                // until its up.
                if (auto k = keyOf(e.key.keysym.scancode)) sink.key(*k, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                // The text sits inside e, which the next poll overwrites, so this pointer is good
                // only during the call.
                sink.text(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                sink.pointer({e.type == SDL_MOUSEBUTTONDOWN ? render::PointerPhase::Down : render::PointerPhase::Up,
                              Vec2(e.button.x, e.button.y) * scale, 0, e.type == SDL_MOUSEBUTTONDOWN});
                break;
            case SDL_MOUSEMOTION:
                // The left button's state goes along, so a drag can be told from a hover.
                sink.pointer({render::PointerPhase::Move, Vec2(e.motion.x, e.motion.y) * scale, 0,
                              (e.motion.state & SDL_BUTTON_LMASK) != 0});
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // SDL reports a flipped wheel with its sign reversed; negating it, 1.5 to -1.5,
                // keeps one direction for the sink.
                const float steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                sink.wheel(Vec2(x, y) * scale, steps);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const render::PointerPhase phase = e.type == SDL_FINGERDOWN ? render::PointerPhase::Down
                                                   : e.type == SDL_FINGERUP ? render::PointerPhase::Up
                                                                            : render::PointerPhase::Move;
                // SDL gives touches as fractions of the window, so 0.5 across a drawable 1280 wide
                // is 640.
                const Vec2 at{e.tfinger.x * float(size.width), e.tfinger.y * float(size.height)};
                // Adding 1 keeps fingers off the mouse's id: finger 0 becomes 1, finger 3 becomes
                // 4.
                sink.pointer(
                    {phase, at, 1 + static_cast<std::int64_t>(e.tfinger.fingerId & 0xffff), e.type != SDL_FINGERUP});
                break;
            }
            // The cancel names only pointer 0, the mouse, and its position is a filler.
            case SDL_WINDOWEVENT:
                // A window that loses focus mid-press would otherwise keep the button pressed.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    sink.pointer({render::PointerPhase::Cancel, Vec2(0, 0), 0, false});
                break;
            default:
                break;
        }
    }
}

}  // namespace qv::platform::sdl
