/*
 * Both functions intern their atoms on the caller's connection, and RequestClose sends without
 * first asking TakesDeleteWindow.
 */
#include "WindowClose.h"

#include <X11/Xutil.h>

namespace {

Atom DeleteWindowAtom(Display* Server) {
    return XInternAtom(Server, "WM_DELETE_WINDOW", False);
}

} // namespace

bool TakesDeleteWindow(Display* Server, Window Target) {
    const Atom DeleteWindow = DeleteWindowAtom(Server);
    Atom* Protocols = nullptr;
    int Count = 0;
    bool Found = false;
    // Zero means the list could not be read, so the answer stays false and there is nothing to
    // free.
    if (XGetWMProtocols(Server, Target, &Protocols, &Count) != 0) {
        for (int k = 0; k < Count; ++k) {
            Found = Found || Protocols[k] == DeleteWindow;
        }
        XFree(Protocols);
    }
    return Found;
}

void RequestClose(Display* Server, Window Target) {
    XEvent Message{};
    Message.xclient.type = ClientMessage;
    Message.xclient.window = Target;
    Message.xclient.message_type = XInternAtom(Server, "WM_PROTOCOLS", False);
    // Format 32 selects the long array, data.l.
    Message.xclient.format = 32;
    Message.xclient.data.l[0] = static_cast<long>(DeleteWindowAtom(Server));
    Message.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the client that created Target.
    XSendEvent(Server, Target, False, NoEventMask, &Message);
    // XSendEvent may leave the request in Xlib's buffer; this flushes it.
    XSync(Server, False);
}
