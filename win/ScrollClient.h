#pragma once

#include "Window.h"

#include <functional>
#include <vector>

// What the window scrolls: a child window as large as the client area, but never smaller than
// the controls' extent, which holds all five controls at their places; scrolling moves it, and
// with it all of them together. It paints the form's colour, gives the labels that colour, and
// shows the form's pointer shape over itself and over the controls that have no shape of their
// own (the field and the labels).
class TScrollClient : public TWindow {
  public:
    explicit TScrollClient(HWND Form);

    // The windows over which the form's pointer shape shows, besides the client itself.
    void SetFormCursorWindows(std::vector<HWND> Windows) {
        FormCursorWindows_ = std::move(Windows);
    }
    std::function<HCURSOR()> FormCursor;

  protected:
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;

  private:
    bool ShowsFormCursor(HWND Window) const;

    std::vector<HWND> FormCursorWindows_;
};
