#pragma once

#include <X11/Xlib.h>

// The request a window manager sends when the user clicks a window's close box: a
// WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Under a bare X server nothing else makes it.

// Whether Target lists WM_DELETE_WINDOW among the protocols it takes.
bool TakesDeleteWindow(Display* Server, Window Target);
// Sends the request to Target and waits until the server has it.
void RequestClose(Display* Server, Window Target);
