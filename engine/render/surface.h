// The narrow interface between the drawing layer and a platform window: the size of what is
// drawn, presenting a frame, full screen, the on-screen keyboard, and the platform's events
// turned into engine terms. The SDL2 backend implements it (engine/platform/sdl/); headless runs
// have no surface at all and never draw. The sizes and pointer events are the UI's: the window
// hands them to the UI's routing as they are. Leans on the input keys and the UI's screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/ui/screen.h"

namespace qv::render {

using ui::kDefaultScreen;
using ui::PixelRect;
using ui::PixelSize;
using ui::PointerEvent;
using ui::PointerPhase;

// What a surface reports while its events are pumped.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void pointer(const PointerEvent& event) = 0;
    // Wheel steps; positive is away from the user (the content moves down to show what is above).
    virtual void wheel(Vec2 position, float steps) = 0;
    virtual void key(Key key, bool down) = 0;
    // Text the keyboard layout produced, in UTF-8 (one or more characters, any script).
    virtual void text(const std::string& utf8) = 0;
    virtual void quit() = 0;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual PixelSize drawableSize() const = 0;
    // Shows what was drawn since the last present.
    virtual void present() = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // Asks for text events (and, on a phone, the on-screen keyboard) while a field is edited.
    virtual void setTextInput(bool on) = 0;
    // Delivers the events that arrived since the last call.
    virtual void pumpEvents(EventSink& sink) = 0;
};

}  // namespace qv::render
