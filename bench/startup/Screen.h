#pragma once

#include "Picture.h"

#include <X11/Xlib.h>

#include <sys/types.h>

#include <optional>

using plot::test::TPicture;

// Where a window's client area lies on the screen.
struct TClientPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The X screen as the user sees it: what a rectangle of the root window shows, which top-level
// window belongs to a process and where it is, and the close request a window manager sends for
// the close box.
class TScreen {
  public:
    // Opens the display named by DISPLAY; Open() tells whether that worked.
    TScreen();
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    bool Open() const { return Server_ != nullptr; }

    // Whether the screen shows Expected with its top-left corner at (Left, Top), pixel for pixel.
    bool Shows(const TPicture& Expected, int Left, int Top) const;

    // The mapped top-level window whose _NET_WM_PID is Process.
    std::optional<Window> WindowOf(pid_t Process) const;

    // Where Target's client area is on the screen, or nothing once the window is gone.
    std::optional<TClientPlace> PlaceOf(Window Target) const;

    // Sends WM_DELETE_WINDOW, as a window manager does when the user clicks the close box.
    void RequestClose(Window Target) const;

  private:
    std::optional<long> ProcessOf(Window Candidate) const;

    Display* Server_ = nullptr;
};
