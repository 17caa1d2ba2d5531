// The page's program: builds the window once the module is ready, then waits for the page's
// events, which come to the entry points below one at a time, each run to its end.

#include "PagePointer.h"
#include "Unit1.h"
#include "WebRepeatTimer.h"

#include "PageCalls.h"

#include <emscripten.h>

namespace {

TPagePointer::TAction ActionOf(int Action) {
    switch (Action) {
    case 0:
        return TPagePointer::TAction::Down;
    case 2:
        return TPagePointer::TAction::Up;
    case 3:
        return TPagePointer::TAction::Cancel;
    default:
        return TPagePointer::TAction::Move;
    }
}

TPagePointer::TDevice DeviceOf(int Device) {
    return Device == 1   ? TPagePointer::TDevice::Pen
           : Device == 2 ? TPagePointer::TDevice::Touch
                         : TPagePointer::TDevice::Mouse;
}

} // namespace

// The page's entry points (surface-plot.html calls them with the numbers its comments give).
extern "C" {

// Action: 0 down, 1 move, 2 up, 3 cancel; Device: 0 mouse, 1 pen, 2 touch.
EMSCRIPTEN_KEEPALIVE void PagePointer(int Action, int Device, int Button, int Buttons,
                                      int PointerId, double PageX, double PageY, int InViewport) {
    if (Form1 != nullptr) {
        Form1->PagePointer({ActionOf(Action), DeviceOf(Device), Button, Buttons, PointerId, PageX,
                            PageY, InViewport != 0});
    }
}

// Key: 0 Tab, 1 Up, 2 Down; Focused: the spin control with the focus, 1 or 2, 0 none. Returns 1
// when the key was the window's, for the page to keep the browser's own action from it.
EMSCRIPTEN_KEEPALIVE int PageKey(int Focused, int Key) {
    const TForm1::TKey Keys[] = {TForm1::TKey::Tab, TForm1::TKey::Up, TForm1::TKey::Down};
    if (Form1 == nullptr || Key < 0 || Key > 2) {
        return 0;
    }
    return Form1->PageKey(Focused, Keys[Key]) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void PageResize() {
    if (Form1 != nullptr) {
        Form1->PageResize();
    }
}

// Index: the spin control that lost the focus, 1 or 2, or 0 when the page lost its activation.
EMSCRIPTEN_KEEPALIVE void PageFocusLost(int Index) {
    if (Form1 != nullptr) {
        Form1->FocusLost(Index);
    }
}

EMSCRIPTEN_KEEPALIVE void PageTimer(int TimerId) {
    TWebRepeatTimer::Timeout(TimerId);
}

} // extern "C"

int main() {
    // The window lives as long as the page: the module's runtime stays after main returns.
    static TForm1 Form;
    Form.Show();
    page::DeliverEvents();
    return 0;
}
