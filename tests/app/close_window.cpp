// close_window WINDOW-ID: asks an X window to close, as a window manager does when the user
// clicks the close box.
#include "WindowClose.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW-ID\n");
        return 2;
    }
    Display* Server = XOpenDisplay(nullptr);
    if (!Server) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }
    const Window Target = std::strtoul(argv[1], nullptr, 0);
    if (!TakesDeleteWindow(Server, Target)) {
        std::fprintf(stderr, "close_window: window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(Server);
        return 1;
    }
    RequestClose(Server, Target);
    XCloseDisplay(Server);
    return 0;
}
