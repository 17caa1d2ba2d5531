#include "Unit1.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, PWSTR /*CommandLine*/,
                    int ShowCommand) {
    // The names given to assistive tools go through the system's accessibility services.
    const HRESULT Com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        TForm1 Form;
        Form.Show(ShowCommand);
        MSG Message{};
        while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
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
