#pragma once

#include <array>
#include <cstdint>

namespace controls {

// The program's icon is one picture of IconPictureSide x IconPictureSide pixels; every other size
// is made from it by nearest neighbour, so that it keeps its hard edges and its few colours.
inline constexpr std::int32_t IconPictureSide = 32;

// The sides the window offers its window manager. The desktop theme gets those from the picture's
// own side up, where nearest neighbour only enlarges (controls/CMakeLists.txt reads this list).
inline constexpr std::array<std::int32_t, 7> WindowIconSides{16, 24, 32, 48, 64, 128, 256};

// Whether the desktop theme carries the icon at Side x Side.
constexpr bool IsThemeIconSide(std::int32_t Side) {
    return Side >= IconPictureSide;
}

// The source column (or row) of a picture SourceSide pixels across whose pixel covers the centre of
// column D when the picture is drawn Side pixels across.
std::int32_t NearestSourceIndex(std::int32_t D, std::int32_t SourceSide, std::int32_t Side);

} // namespace controls
