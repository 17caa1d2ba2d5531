// close_window WINDOW-ID: asks an X window to close, as a window manager does when the user
// clicks the close box: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Under a bare X
// server nothing else can make that request.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool TakesDeleteWindow(Display* Server, Window Target, Atom DeleteWindow) {
    Atom* Protocols = nullptr;
    int Count = 0;
    bool Found = false;
    if (XGetWMProtocols(Server, Target, &Protocols, &Count) != 0) {
        for (int k = 0; k < Count; ++k) {
            Found = Found || Protocols[k] == DeleteWindow;
        }
        XFree(Protocols);
    }
    return Found;
}

} // namespace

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
    const Atom Protocols = XInternAtom(Server, "WM_PROTOCOLS", False);
    const Atom DeleteWindow = XInternAtom(Server, "WM_DELETE_WINDOW", False);
    if (!TakesDeleteWindow(Server, Target, DeleteWindow)) {
        std::fprintf(stderr, "close_window: window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(Server);
        return 1;
    }
    XEvent Message{};
    Message.xclient.type = ClientMessage;
    Message.xclient.window = Target;
    Message.xclient.message_type = Protocols;
    Message.xclient.format = 32;
    Message.xclient.data.l[0] = static_cast<long>(DeleteWindow);
    Message.xclient.data.l[1] = CurrentTime;
    XSendEvent(Server, Target, False, NoEventMask, &Message);
    XSync(Server, False);
    XCloseDisplay(Server);
    return 0;
}
