#pragma once

// Where the window goes on its screen. (Toolkit-free: the shared controls library takes this
// over once it is there.)
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The designed top-left corner (DesignedLeft, DesignedTop) of a window Width x Height, unless it
// would not fit wholly in Available (the screen's area for windows): then it moves the least
// distance that makes it fit, and along a side on which it is larger than the area it starts at
// the area's edge, so that its title bar and system menu stay on the screen.
TScreenRect PlaceOnScreen(int DesignedLeft, int DesignedTop, int Width, int Height,
                          const TScreenRect& Available);
