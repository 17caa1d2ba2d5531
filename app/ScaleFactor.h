#pragma once

#include <optional>
#include <string>
#include <string_view>

// The scales the window can be shown at, as QT_SCALE_FACTOR asks for them. At the largest the
// window is 2864 x 3192 pixels, which the largest screens (7680 x 4320) still show whole; at the
// smallest its texts are 2.5 and 4 pixels high, about where a scale stops being one a user would
// ask for. Outside these, nothing of the window can be used (1e-9 makes it vanish, 1e9 puts it
// beyond any screen).
inline constexpr double SmallestScaleFactor = 0.25;
inline constexpr double LargestScaleFactor = 8.0;

// The one line that says why Value, read as Qt reads QT_SCALE_FACTOR, is no scale the window can
// be shown at; nothing when it is one.
std::optional<std::string> ScaleFactorRefusal(std::string_view Value);

// Before the application object is made: a QT_SCALE_FACTOR that is no usable scale is refused in
// one line on standard error and dropped, so that the window starts at scale 1.
void DropUnusableScaleFactor();
