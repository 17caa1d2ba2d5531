/*
 * The scrolled child window answers pointer-shape and label-colour messages itself, passes its
 * controls' reports up to the parent form, and leaves the rest to TWindow.
 */
#include "ScrollClient.h"

#include <algorithm>

TScrollClient::TScrollClient(HWND Form) {
    const TClass Class{L"SurfacePlotClient", 0, LoadCursorW(nullptr, IDC_ARROW),
                       GetSysColorBrush(COLOR_BTNFACE)};
    Create(Class, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L"", {0, 0, 0, 0},
           Form);
}

LRESULT TScrollClient::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_SETCURSOR:
        // WParam is the window under the pointer, which may be a child: the default handling of
        // WM_SETCURSOR asks the parent first. With FormCursor empty the default shape applies.
        if (LOWORD(LParam) == HTCLIENT && FormCursor &&
            ShowsFormCursor(reinterpret_cast<HWND>(WParam))) {
            SetCursor(FormCursor());
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_BTNFACE));
        SetTextColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_WINDOWTEXT));
        // The returned brush fills the label's background, so it has to match the colour set
        // behind the text.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_COMMAND:
    case WM_NOTIFY:
        // The form handles what its controls report.
        return SendMessageW(GetParent(Handle()), Message, WParam, LParam);
    default:
        break;
    }
    return TWindow::HandleMessage(Message, WParam, LParam);
}

bool TScrollClient::ShowsFormCursor(HWND Window) const {
    return Window == Handle() || std::find(FormCursorWindows_.begin(), FormCursorWindows_.end(),
                                           Window) != FormCursorWindows_.end();
}
