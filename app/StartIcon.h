#pragma once

#include <QIcon>

#include <functional>

// The program's icon as the start sets it: the sizes made when the program was built
// (ProgramIconPixels), each wrapped in an image as it is, with no picture to decode (and so no
// image plugin to load) and nothing to scale. The same icon as ProgramIcon of the picture.
QIcon StartIcon();

// Runs Make while the application has no window icon, then gives the icon back, which the
// windows made meanwhile take on at once. On X the toolkit sends a new native window the
// application's icon as it makes the window and then again as the widget takes the icon over:
// the seven sizes are a third of a megabyte, each time. A window made inside Make gets the icon
// once, before it is shown, as every window manager reads it.
void WithoutApplicationIcon(const std::function<void()>& Make);
