// The look of the UI, in one place: the palette, the type sizes, the control sizes and the way
// a control shows that it is hovered, pressed or disabled. Scene data colours its own images
// and labels (see docs/ui-style.md); what scene data does not say (a slider's track, a toggle's
// knob, a caret, a dropdown's list) comes from here. Sizes are canvas units of the 1920x1080
// reference. Leans on the math types only.
#pragma once

#include "engine/core/math.h"

namespace qv::render::look {

constexpr Color rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// Palette: warm marble and deep green, dark ink. Ink and white-on-green read at a contrast of
// 7:1 or more, muted ink at 4.5:1 or more: for older eyes and for bright sunlight.
inline constexpr Color kBackground = rgb(0xF4, 0xEF, 0xE4);
inline constexpr Color kSurface = rgb(0xFF, 0xFF, 0xFF);
inline constexpr Color kPrimary = rgb(0x0E, 0x5E, 0x47);
inline constexpr Color kOnPrimary = rgb(0xFF, 0xFF, 0xFF);
inline constexpr Color kAccent = rgb(0xB8, 0x8A, 0x1E);
inline constexpr Color kInk = rgb(0x1C, 0x26, 0x2B);
inline constexpr Color kInkMuted = rgb(0x4A, 0x55, 0x5C);
inline constexpr Color kNeutral = rgb(0xDD, 0xD5, 0xC5);
inline constexpr Color kOutline = rgb(0xB9, 0xAE, 0x99);
inline constexpr Color kSelection = rgb(0x0E, 0x5E, 0x47, 0.25f);
inline constexpr Color kBackdrop = rgb(0x10, 0x14, 0x16, 0.55f);
// The on-screen stick over the 3D view: a ring of dark glass dark enough to stand at 3:1 or more
// on the palest marble round a faint disc, a light rim that keeps its edge on dark stone, and a
// white knob with the ring's dark edge.
inline constexpr Color kStickBase = rgb(0x10, 0x14, 0x16, 0.62f);
inline constexpr Color kStickInside = rgb(0x10, 0x14, 0x16, 0.22f);
inline constexpr float kStickRing = 22;
inline constexpr Color kStickRim = rgb(0xFF, 0xFF, 0xFF, 0.85f);
inline constexpr Color kStickKnob = rgb(0xFF, 0xFF, 0xFF, 0.96f);

// Type sizes. Arabic and Urdu labels use Amiri a step larger than Latin ones, so that harakat
// and dots stay clear.
inline constexpr int kTitleSize = 72;
inline constexpr int kHeadingSize = 56;
inline constexpr int kButtonTextSize = 48;
inline constexpr int kBodySize = 44;
inline constexpr int kSmallestSize = 34;

// Control geometry.
inline constexpr float kControlHeight = 140;  // the smallest touch target: about 9 mm on a phone
inline constexpr float kControlRadius = 28;
inline constexpr float kCardRadius = 40;
inline constexpr float kSpacing = 32;
inline constexpr float kFocusRing = 5;
inline constexpr float kCaretWidth = 4;
inline constexpr double kCaretBlinkSeconds = 0.53;

enum class ControlState { Normal, Hovered, Pressed, Disabled };

// How a control's own colour changes with its state: a little lighter under the pointer,
// darker while held, faded and greyed when it cannot be used.
Color tint(Color base, ControlState state);

Color mix(Color a, Color b, float t);

}  // namespace qv::render::look
