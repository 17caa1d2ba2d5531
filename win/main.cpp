#include "Unit1.h"

#include <objbase.h>

namespace {

void RouteMouseToField(TForm1& Form, const MSG& Message) {
    // Handlers run here outside any window procedure: their errors are reported as theirs are.
    try {
        Form.PaintBox1->RouteMouse(Message);
    } catch (...) {
        ReportHandlerError();
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, PWSTR /*CommandLine*/,
                    int ShowCommand) {
    // The names given to assistive tools go through the system's accessibility services.
    const HRESULT Com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        TForm1 Form;
        Form.Show(ShowCommand);
        MSG Message{};
        while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
            // The field decides which mouse events it sees, whichever window they came to.
            if (Message.message >= WM_MOUSEFIRST && Message.message <= WM_MOUSELAST) {
                RouteMouseToField(Form, Message);
            }
            // Tab and Shift+Tab move the focus between the spin controls as in a dialog.
            if (!IsDialogMessageW(Form.Handle(), &Message)) {
                TranslateMessage(&Message);
                DispatchMessageW(&Message);
            }
        }
    }
    if (SUCCEEDED(Com)) {
        CoUninitialize();
    }
    return 0;
}
