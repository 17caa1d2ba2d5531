#pragma once

#include "Point.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace controls {

// The part of the plot state that a view's text carries, as the page keeps it in its address
// ("#grid=21x20&handles=150,222,20,300,300,200,100,20") and surface-render takes it with --view.
// A key left out is absent here, and whoever applies the view keeps its own value for it.
struct TView {
    // Grid intervals along x and y, each in MinGridCount..MaxGridCount.
    std::optional<std::array<std::int32_t, 2>> Grid;
    std::optional<std::array<plot::TPoint, 4>> Handles;

    friend bool operator==(const TView&, const TView&) = default;
};

// One line that names the bad part of a view's text.
struct TViewFault {
    std::string Message;
};

// Reads a view: an optional leading "#", then "key=value" parts joined by "&"; empty parts and
// unknown keys are passed over. "grid" is two integers in MinGridCount..MaxGridCount joined by
// "x", "handles" eight 32-bit integers joined by ",", each integer in decimal with an optional
// minus sign. Any bad part (malformed, out of range, a key given twice) refuses the whole text:
// nothing is corrected into range.
std::variant<TView, TViewFault> ParseView(std::string_view Text);

// The text of a view with both keys, without the "#", which ParseView reads back to the same.
std::string ViewText(std::int32_t GridX, std::int32_t GridY,
                     const std::array<plot::TPoint, 4>& Handles);

} // namespace controls
