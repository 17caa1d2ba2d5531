#pragma once

#include <optional>
#include <string>

// Whether the window can be shown at all, asked before the toolkit starts: Qt's X11 platform
// aborts the process when it cannot open its display. Returns the one line to print when the
// X11 platform would be used and the display it would use cannot be opened; nothing when the
// display opens or another platform (offscreen, Wayland, one named on the command line) is
// chosen.
std::optional<std::string> MissingDisplayMessage(int Argc, char** Argv);
