// The narrow interface between the drawing layer and a platform window: the size of what is
// drawn, presenting a frame, full screen, the on-screen keyboard, and the platform's events
// turned into engine terms. The SDL2 backend implements it (engine/platform/sdl/); headless runs
// have no surface at all and never draw. Leans on the input keys only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace qv::render {

// Drawable pixels; a high-DPI window has more pixels than window points.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

enum class PointerPhase { Down, Move, Up, Cancel };

// A mouse button or a finger, in drawable pixels with y down, as platforms give it.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vec2 position{0, 0};
    // Which pointer: 0 is the mouse, touches count from 1.
    std::int64_t pointer = 0;
    // Whether the primary button (or a finger) is held.
    bool held = false;
};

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
