#include "Window.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace {

std::wstring Widened(const char* Text) {
    // The length -1 makes the count include the terminating null: "abc" gives 4, and the resize
    // below trims the string to 3.
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text, -1, nullptr, 0);
    if (Length <= 0) {
        return L"?";
    }
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text, -1, Wide.data(), Length);
    Wide.resize(static_cast<std::size_t>(Length - 1));
    return Wide;
}

void RegisterOnce(const TWindow::TClass& Class, WNDPROC Procedure) {
    WNDCLASSEXW Existing{};
    Existing.cbSize = sizeof Existing;
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(Instance, Class.Name, &Existing)) {
        return;
    }
    WNDCLASSEXW Description{};
    Description.cbSize = sizeof Description;
    Description.style = Class.Style;
    Description.lpfnWndProc = Procedure;
    Description.hInstance = Instance;
    Description.hCursor = Class.Cursor;
    Description.hbrBackground = Class.Background;
    Description.hIcon = Class.Icon;
    Description.hIconSm = Class.SmallIcon;
    Description.lpszClassName = Class.Name;
    if (!RegisterClassExW(&Description)) {
        throw std::runtime_error("RegisterClassEx failed");
    }
}

} // namespace

void TWindow::Create(const TClass& Class, DWORD Style, DWORD ExStyle, const wchar_t* Text,
                     const TPlace& Place, HWND Parent) {
    RegisterOnce(Class, &TWindow::Procedure);
    // The object travels with the creation to the window's first message, which keeps it.
    if (CreateWindowExW(ExStyle, Class.Name, Text, Style, Place.X, Place.Y, Place.Width,
                        Place.Height, Parent, nullptr, GetModuleHandleW(nullptr),
                        this) == nullptr) {
        throw std::runtime_error("CreateWindowEx failed");
    }
}

TWindow::~TWindow() {
    if (Handle_ != nullptr) {
        DestroyWindow(Handle_);
    }
}

LRESULT TWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    return DefWindowProcW(Handle_, Message, WParam, LParam);
}

LRESULT CALLBACK TWindow::Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto* Creating =
            static_cast<TWindow*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams);
        Creating->Handle_ = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Creating));
    }
    auto* Self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Self == nullptr) {
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    if (Message == WM_NCDESTROY) {
        // The window's last message: from here on the object has no window.
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        Self->Handle_ = nullptr;
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    try {
        return Self->HandleMessage(Message, WParam, LParam);
    } catch (...) {
        ReportHandlerError();
        return 0;
    }
}

void ReportHandlerError() {
    std::wstring Text = L"Unknown error";
    try {
        // Rethrows the exception being handled to learn its type, so call this only from inside a
        // catch block; with none active, the program terminates.
        throw;
    } catch (const std::exception& Error) {
        Text = Widened(Error.what());
    } catch (...) {
    }
    MessageBoxW(GetActiveWindow(), Text.c_str(), L"surface-plot", MB_OK | MB_ICONERROR);
}

TEXTMETRICW TextMetricsOf(HWND Window, HFONT Font) {
    const HDC Device = GetDC(Window);
    const HGDIOBJ Old = SelectObject(Device, Font);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Device, &Metrics);
    // The old font goes back first, as a device context should not be released with the caller's
    // font still selected.
    SelectObject(Device, Old);
    ReleaseDC(Window, Device);
    return Metrics;
}
