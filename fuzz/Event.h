#pragma once

#include "Interaction.h"

#include <cstdint>

namespace surface_fuzz {

enum class TEventKind : std::uint8_t { Press, Move, Release, Spin, Paint };

// Mouse buttons as the window reports them; the interaction logic treats them all alike.
enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// One input event. Only the fields of its kind are meaningful.
struct TEvent {
    TEventKind Kind = TEventKind::Paint;
    TMouseButton Button = TMouseButton::Left; // Press, Release
    std::int32_t X = 0;                       // Press, Move, Release
    std::int32_t Y = 0;
    plot::TGridAxis Axis = plot::TGridAxis::X; // Spin
    std::int32_t Value = 0;
    std::int32_t Width = 0; // Paint, 0..MaxFieldSide
    std::int32_t Height = 0;
};

inline constexpr std::int32_t MaxFieldSide = 1024;

} // namespace surface_fuzz
