#pragma once

#include <QIcon>

// The program's icon as the start sets it: the sizes made when the program was built
// (ProgramIconPixels), each wrapped in an image as it is, with no picture to decode (and so no
// image plugin to load) and nothing to scale. The same icon as ProgramIcon of the picture.
QIcon StartIcon();
