#pragma once

#include <QIcon>
#include <QImage>

// The program's icon at the sizes a desktop asks for (controls/IconSides.h): every size is its one
// picture enlarged or shrunk by nearest neighbour, so that a task switcher or a dock never has to
// blur it, and the icon keeps the hard edges and the few colours of the original.

// Picture at Side x Side: every pixel is the source pixel under its centre.
QImage NearestNeighbour(const QImage& Picture, int Side);

// Picture at every one of controls::WindowIconSides, in a 32-bit format (with alpha only if the
// picture has transparent pixels).
QIcon ProgramIcon(const QImage& Picture);
