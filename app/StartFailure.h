#pragma once

#include <string>
#include <string_view>
#include <vector>

// A message of the toolkit while the application object was being made.
struct TStartNote {
    // The toolkit's logging category ("qt.qpa.xcb", "default", ...).
    std::string Category;
    std::string Text;
};

// The one line printed when the toolkit cannot start the window's platform: what could not be
// opened and why, from what the toolkit said on the way (Notes, in order) or, where they name
// nothing, from the toolkit's final word (Fatal) about the platform it was starting (Platform,
// empty when it had chosen none), and where to turn without a display.
// Texts of the toolkit that it does not know are quoted as they are.
std::string StartFailureLine(const std::vector<TStartNote>& Notes, std::string_view Platform,
                             std::string_view Fatal);
