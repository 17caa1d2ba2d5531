/*
 * Answers questions about the X display by asking the server afresh on each call; the connection
 * is the only state kept. WindowOf finds a process's window, PlaceOf gives its position on the
 * root window, and Shows compares the root window's pixels there. All of them need an open
 * connection, so Open() has to be checked first.
 */
#include "Screen.h"

#include "WindowClose.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>

TScreen::TScreen() : Server_(XOpenDisplay(nullptr)) {}

TScreen::~TScreen() {
    if (Server_) {
        XCloseDisplay(Server_);
    }
}

bool TScreen::Shows(const TPicture& Expected, int Left, int Top) const {
    // The root window's image includes the windows on top of it, so anything covering the expected
    // place with other colours counts as a mismatch.
    XImage* Shown = XGetImage(Server_, DefaultRootWindow(Server_), Left, Top,
                              static_cast<unsigned>(Expected.Width),
                              static_cast<unsigned>(Expected.Height), AllPlanes, ZPixmap);
    if (!Shown) {
        return false;
    }
    bool Equal = true;
    for (int y = 0; Equal && y < Expected.Height; ++y) {
        for (int x = 0; Equal && x < Expected.Width; ++x) {
            // The screen's 24-bit pixel, with the picture's opaque top byte.
            const auto Pixel =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(Shown, x, y)) & 0xFFFFFFu);
            Equal = Pixel == Expected.At(x, y);
        }
    }
    XDestroyImage(Shown);
    return Equal;
}

std::optional<long> TScreen::ProcessOf(Window Candidate) const {
    const Atom PidAtom = XInternAtom(Server_, "_NET_WM_PID", False);
    Atom Type = None;
    int Format = 0;
    unsigned long Items = 0, After = 0;
    unsigned char* Data = nullptr;
    std::optional<long> Process;
    if (XGetWindowProperty(Server_, Candidate, PidAtom, 0, 1, False, XA_CARDINAL, &Type, &Format,
                           &Items, &After, &Data) == Success &&
        Data) {
        // Data can be set even when the property has another type, so the free below stands
        // outside this check.
        if (Type == XA_CARDINAL && Format == 32 && Items == 1) {
            // Xlib hands over format-32 items as C longs, even where a long has 64 bits.
            Process = *reinterpret_cast<long*>(Data);
        }
        XFree(Data);
    }
    return Process;
}

std::optional<Window> TScreen::WindowOf(pid_t Process) const {
    Window Root = 0, Parent = 0;
    Window* Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(Server_, DefaultRootWindow(Server_), &Root, &Parent, &Children, &Count)) {
        return std::nullopt;
    }
    std::optional<Window> Found;
    // XQueryTree lists children from the bottom of the stack up, so the lowest match wins.
    for (unsigned k = 0; k < Count && !Found; ++k) {
        XWindowAttributes Attributes{};
        // A window without a usable _NET_WM_PID yields an empty optional, which equals no pid.
        if (XGetWindowAttributes(Server_, Children[k], &Attributes) &&
            Attributes.map_state == IsViewable && ProcessOf(Children[k]) == Process) {
            Found = Children[k];
        }
    }
    if (Children) {
        XFree(Children);
    }
    return Found;
}

std::optional<TClientPlace> TScreen::PlaceOf(Window Target) const {
    XWindowAttributes Attributes{};
    Window Child = 0;
    int Left = 0, Top = 0;
    // Translating the window's own origin gives root coordinates whatever its parent is;
    // Attributes.x and y would be relative to that parent.
    if (!XGetWindowAttributes(Server_, Target, &Attributes) ||
        !XTranslateCoordinates(Server_, Target, DefaultRootWindow(Server_), 0, 0, &Left, &Top,
                               &Child)) {
        return std::nullopt;
    }
    return TClientPlace{Left, Top, Attributes.width, Attributes.height};
}

// The leading :: reaches the free function, which this member's name would otherwise hide.
void TScreen::RequestClose(Window Target) const {
    ::RequestClose(Server_, Target);
}
