/*
 * Predicts whether Qt will use X11 and, if so, tries the display by opening and closing a
 * connection. Both settings are looked up the same way: the command-line option first, the
 * environment variable only when the option is absent. An empty result means that there is no
 * reason to stop.
 */
#include "DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Environment(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value != nullptr ? Value : "";
}

// The value after Option on the command line (Qt's own "-platform" and "-display"), if given.
std::optional<std::string_view> Argument(int Argc, char** Argv, std::string_view Option) {
    // The bound leaves room for a value, so an option that stands last counts as not given; of
    // repeated options the first wins.
    for (int K = 1; K + 1 < Argc; ++K) {
        if (Argv[K] == Option) {
            return Argv[K + 1];
        }
    }
    return std::nullopt;
}

// Qt takes the X11 platform when it is named, and by default unless a Wayland session is there.
bool UsesX11(int Argc, char** Argv) {
    const auto Named = Argument(Argc, Argv, "-platform");
    const std::string_view Platform = Named ? *Named : Environment("QT_QPA_PLATFORM");
    if (!Platform.empty()) {
        // Only the part before a colon names the platform: "xcb:a=b" gives "xcb", and without a
        // colon the whole text is compared.
        return Platform.substr(0, Platform.find(':')) == "xcb";
    }
    return Environment("WAYLAND_DISPLAY").empty();
}

bool CanOpen(const std::string& Name) {
    Display* Connection = XOpenDisplay(Name.c_str());
    if (Connection == nullptr) {
        return false;
    }
    XCloseDisplay(Connection);
    return true;
}

} // namespace

std::optional<std::string> MissingDisplayMessage(int Argc, char** Argv) {
    if (!UsesX11(Argc, Argv)) {
        return std::nullopt;
    }
    const auto Named = Argument(Argc, Argv, "-display");
    const std::string Display(Named ? *Named : Environment("DISPLAY"));
    if (!Display.empty() && CanOpen(Display)) {
        return std::nullopt;
    }
    const std::string Tried = Display.empty() ? "no X display is named (DISPLAY is unset or empty)"
                                              : "cannot open the X display \"" + Display + "\"";
    return "surface-plot: " + Tried +
           "; without a display, surface-render draws the picture headless, and scripts/run.sh "
           "shows the window on a virtual display";
}
