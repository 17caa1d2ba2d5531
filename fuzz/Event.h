#pragma once

#include "Interaction.h"

#include <cstdint>

namespace surface_fuzz {

// Press, Move and Release are the mouse over the window's field; the Arrow kinds are the left
// button and the pointer over a spin control's arrows; Tick ends one period of a spin control's
// repeat clock; Cancel takes a spin control's hold away (hidden, focus or activation lost);
// LostRelease lets the left button go up where the window does not see it.
enum class TEventKind : std::uint8_t {
    Press,
    Move,
    Release,
    Spin,
    Paint,
    ArrowPress,
    ArrowMove,
    ArrowRelease,
    Tick,
    Cancel,
    LostRelease,
};
inline constexpr int EventKindCount = 11;

// Mouse buttons as the window reports them.
enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// A spin control's part under the pointer.
enum class TArrowPart : std::uint8_t { None, Up, Down };

// One input event. Only the fields of its kind are meaningful.
struct TEvent {
    TEventKind Kind = TEventKind::Paint;
    TMouseButton Button = TMouseButton::Left; // Press, Release
    std::int32_t X = 0;                       // Press, Move, Release
    std::int32_t Y = 0;
    plot::TGridAxis Axis = plot::TGridAxis::X; // Spin, ArrowPress, Tick, Cancel: which control
    std::int32_t Value = 0;                    // Spin
    TArrowPart Arrow = TArrowPart::None;       // ArrowPress, ArrowMove, ArrowRelease
    std::int32_t Width = 0;                    // Paint, 0..MaxFieldSide
    std::int32_t Height = 0;
};

inline constexpr std::int32_t MaxFieldSide = 1024;
// The field's size before the first paint event, as the checking host starts it.
inline constexpr std::int32_t StartFieldWidth = 64;
inline constexpr std::int32_t StartFieldHeight = 48;

} // namespace surface_fuzz
