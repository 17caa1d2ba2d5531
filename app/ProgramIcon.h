#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The program's icon at the sizes a desktop asks for. Its one picture is 32 x 32; every other size
// is that picture enlarged or shrunk by nearest neighbour, so that a task switcher or a dock never
// has to blur it, and the icon keeps the hard edges and the few colours of the original.

// The sides the window offers its window manager.
inline constexpr std::array<int, 7> WindowIconSides{16, 24, 32, 48, 64, 128, 256};

// Picture at Side x Side: every pixel is the source pixel under its centre.
QImage NearestNeighbour(const QImage& Picture, int Side);

// Picture at every one of WindowIconSides, in a 32-bit format (with alpha only if the picture has
// transparent pixels).
QIcon ProgramIcon(const QImage& Picture);
