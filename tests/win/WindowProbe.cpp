// window_probe: what the running surface-plot.exe shows of itself to other programs, as a test
// sees it under wine: the window's outer place and client size, the two spin controls' texts and
// places, which of them has the keyboard focus, which window holds the mouse capture, and the
// name and value that assistive tools read for each spin control and the field (through the
// system's accessibility services), with its role's number. One "key=value" line each, in UTF-8.
// A command first does one thing to the window, as another program or the system would:
//   resize W H         gives the window that outer size, as dragging its frame would
//   set1 VALUE         sets SpinEdit1's value through the accessibility services
//   maximize           maximises the window, as its maximise box would
//   takecapture        takes the mouse capture away from the window, as a window of its own that
//                      calls SetCapture would: the probe shares the window's input state for it
//   dpi N X Y W H      tells the window that its screen is now one of N pixels per inch, with the
//                      outer place the system suggests for it (WM_DPICHANGED)
// "icon PROGRAM" lists the sides of PROGRAM's icon resource instead.
#include <windows.h>

#include <initguid.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& Text) {
    const int Length =
        WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(Length > 0 ? Length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, Narrow.data(), Length, nullptr, nullptr);
    Narrow.resize(Narrow.size() - 1);
    return Narrow;
}

std::wstring TextOf(HWND Window) {
    // WM_GETTEXT reaches into the other process; GetWindowText would not for a control.
    wchar_t Text[256] = L"";
    SendMessageW(Window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(Text));
    return Text;
}

BOOL CALLBACK CollectSpin(HWND Window, LPARAM Found) {
    wchar_t Class[64] = L"";
    GetClassNameW(Window, Class, 64);
    if (std::wstring(Class) == L"SurfacePlotSpinEdit") {
        reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
    }
    return TRUE;
}

std::wstring BstrText(BSTR Text) {
    std::wstring Copy = Text ? Text : L"(none)";
    SysFreeString(Text);
    return Copy;
}

void PrintAccessible(int Index, HWND Editor, const wchar_t* NewValue) {
    IAccessible* Object = nullptr;
    const HRESULT Found =
        AccessibleObjectFromWindow(Editor, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&Object));
    if (FAILED(Found)) {
        std::printf("name%d=(no accessible object: %08lx)\n", Index,
                    static_cast<unsigned long>(Found));
        return;
    }
    VARIANT Self{};
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    if (NewValue != nullptr) {
        BSTR Value = SysAllocString(NewValue);
        const HRESULT Set = Object->put_accValue(Self, Value);
        SysFreeString(Value);
        std::printf("set%d=%s\n", Index, SUCCEEDED(Set) ? "done" : "(failed)");
    }
    BSTR Name = nullptr;
    BSTR Value = nullptr;
    const HRESULT NameResult = Object->get_accName(Self, &Name);
    const HRESULT ValueResult = Object->get_accValue(Self, &Value);
    std::printf("name%d=%s\n", Index,
                SUCCEEDED(NameResult) ? Utf8(BstrText(Name)).c_str() : "(failed)");
    std::printf("value%d=%s\n", Index,
                SUCCEEDED(ValueResult) ? Utf8(BstrText(Value)).c_str() : "(failed)");
    VARIANT Role{};
    const HRESULT RoleResult = Object->get_accRole(Self, &Role);
    std::printf("role%d=%ld\n", Index,
                SUCCEEDED(RoleResult) && Role.vt == VT_I4 ? static_cast<long>(Role.lVal) : -1L);
    Object->Release();
}

// The field's name, role and description, as assistive tools read them.
void PrintFieldAccessible(HWND Field) {
    IAccessible* Object = nullptr;
    const HRESULT Found =
        AccessibleObjectFromWindow(Field, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&Object));
    if (FAILED(Found)) {
        std::printf("fieldname=(no accessible object: %08lx)\n", static_cast<unsigned long>(Found));
        return;
    }
    VARIANT Self{};
    Self.vt = VT_I4;
    Self.lVal = CHILDID_SELF;
    BSTR Name = nullptr;
    BSTR Description = nullptr;
    const HRESULT NameResult = Object->get_accName(Self, &Name);
    const HRESULT DescriptionResult = Object->get_accDescription(Self, &Description);
    std::printf("fieldname=%s\n",
                SUCCEEDED(NameResult) ? Utf8(BstrText(Name)).c_str() : "(failed)");
    std::printf("fielddescription=%s\n",
                SUCCEEDED(DescriptionResult) ? Utf8(BstrText(Description)).c_str() : "(failed)");
    VARIANT Role{};
    const HRESULT RoleResult = Object->get_accRole(Self, &Role);
    std::printf("fieldrole=%ld\n",
                SUCCEEDED(RoleResult) && Role.vt == VT_I4 ? static_cast<long>(Role.lVal) : -1L);
    Object->Release();
}

// Another window takes the capture from the window's thread: one of the probe's own, made to
// share that thread's input state for the moment, so that its SetCapture takes the capture there.
void TakeCapture(DWORD Thread) {
    const HWND Taker = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    if (AttachThreadInput(GetCurrentThreadId(), Thread, TRUE)) {
        SetCapture(Taker);
        ReleaseCapture();
        AttachThreadInput(GetCurrentThreadId(), Thread, FALSE);
    }
    DestroyWindow(Taker);
}

// WM_DPICHANGED as the system sends it, with the suggested outer place in the window's process.
void ChangeDpi(HWND Form, int Dpi, const RECT& Suggested) {
    DWORD Process = 0;
    GetWindowThreadProcessId(Form, &Process);
    const HANDLE Target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, Process);
    void* There = Target ? VirtualAllocEx(Target, nullptr, sizeof Suggested,
                                          MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                         : nullptr;
    if (There == nullptr ||
        !WriteProcessMemory(Target, There, &Suggested, sizeof Suggested, nullptr)) {
        std::printf("dpi=(failed)\n");
    } else {
        SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(There));
        VirtualFreeEx(Target, There, 0, MEM_RELEASE);
        std::printf("dpi=done\n");
    }
    if (Target) {
        CloseHandle(Target);
    }
}

// The class of the window that holds the mouse capture of the window's thread, or none.
std::string CaptureHolder(HWND Capture) {
    if (Capture == nullptr) {
        return "none";
    }
    wchar_t Class[64] = L"";
    GetClassNameW(Capture, Class, 64);
    return Utf8(Class);
}

} // namespace

#pragma pack(push, 2)
// An icon group resource: a header, then one entry per image.
struct TIconGroupEntry {
    BYTE Width;
    BYTE Height;
    BYTE ColourCount;
    BYTE Reserved;
    WORD Planes;
    WORD BitCount;
    DWORD BytesInResource;
    WORD Id;
};
struct TIconGroup {
    WORD Reserved;
    WORD Type;
    WORD Count;
    TIconGroupEntry Entries[1];
};
#pragma pack(pop)

// The sides of the images in the program file's icon group MAINICON of the language Russian.
int PrintIconSides(const char* Program) {
    const HMODULE File = LoadLibraryExA(Program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC Found = File ? FindResourceExW(File, RT_GROUP_ICON, L"MAINICON",
                                               MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT))
                             : nullptr;
    const auto* Group =
        Found ? static_cast<const TIconGroup*>(LockResource(LoadResource(File, Found))) : nullptr;
    if (Group == nullptr) {
        std::printf("icon=none\n");
        return 1;
    }
    std::string Sides;
    for (WORD I = 0; I < Group->Count; ++I) {
        // 0 stands for 256.
        const int Side = Group->Entries[I].Width == 0 ? 256 : Group->Entries[I].Width;
        if (I != 0) {
            Sides += ',';
        }
        Sides += std::to_string(Side);
    }
    std::printf("icon=%s\n", Sides.c_str());
    FreeLibrary(File);
    return 0;
}

int main(int argc, char* argv[]) {
    // "icon PROGRAM": the program file's icon sides, without a window.
    if (argc == 3 && std::string(argv[1]) == "icon") {
        return PrintIconSides(argv[2]);
    }
    const HWND Form = FindWindowW(L"SurfacePlotForm", nullptr);
    if (Form == nullptr) {
        std::printf("window=none\n");
        return 1;
    }
    // "set1 VALUE": first sets SpinEdit1's value as an assistive tool does.
    std::wstring NewValue;
    if (argc == 3 && std::string(argv[1]) == "set1") {
        NewValue.assign(argv[2], argv[2] + std::strlen(argv[2]));
    }
    // "maximize": first maximises the window, as its maximise box would.
    if (argc == 2 && std::string(argv[1]) == "maximize") {
        ShowWindow(Form, SW_MAXIMIZE);
    }
    // "resize W H": first gives the window that outer size, as dragging its frame would.
    if (argc == 4 && std::string(argv[1]) == "resize") {
        SetWindowPos(Form, nullptr, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const DWORD Thread = GetWindowThreadProcessId(Form, nullptr);
    if (argc == 2 && std::string(argv[1]) == "takecapture") {
        TakeCapture(Thread);
    }
    if (argc == 7 && std::string(argv[1]) == "dpi") {
        const int Left = std::atoi(argv[3]);
        const int Top = std::atoi(argv[4]);
        ChangeDpi(Form, std::atoi(argv[2]),
                  {Left, Top, Left + std::atoi(argv[5]), Top + std::atoi(argv[6])});
    }
    RECT Outer{};
    GetWindowRect(Form, &Outer);
    RECT Client{};
    GetClientRect(Form, &Client);
    std::printf("caption=%s\n", Utf8(TextOf(Form)).c_str());
    std::printf("outer=%ld,%ld,%ld,%ld\n", Outer.left, Outer.top, Outer.right - Outer.left,
                Outer.bottom - Outer.top);
    std::printf("client=%ld,%ld\n", Client.right, Client.bottom);
    const LONG_PTR Style = GetWindowLongPtrW(Form, GWL_STYLE);
    std::printf("scrollbars=%d,%d\n", (Style & WS_HSCROLL) ? 1 : 0, (Style & WS_VSCROLL) ? 1 : 0);
    // The frame: sizeable, with title bar, system menu, minimise and maximise boxes.
    std::printf("frame=%s%s%s%s%s\n", (Style & WS_CAPTION) == WS_CAPTION ? "caption," : "",
                (Style & WS_THICKFRAME) ? "sizeable," : "", (Style & WS_SYSMENU) ? "sysmenu," : "",
                (Style & WS_MINIMIZEBOX) ? "minimize," : "",
                (Style & WS_MAXIMIZEBOX) ? "maximize" : "");
    std::printf("zoomed=%d\n", IsZoomed(Form) ? 1 : 0);
    const HWND Field = FindWindowExW(FindWindowExW(Form, nullptr, L"SurfacePlotClient", nullptr),
                                     nullptr, L"SurfacePlotPaintBox", nullptr);
    RECT FieldSize{};
    GetClientRect(Field, &FieldSize);
    POINT FieldCorner{0, 0};
    ClientToScreen(Field, &FieldCorner);
    std::printf("field=%ld,%ld,%ld,%ld\n", FieldCorner.x, FieldCorner.y, FieldSize.right,
                FieldSize.bottom);

    std::vector<HWND> Spins;
    EnumChildWindows(Form, CollectSpin, reinterpret_cast<LPARAM>(&Spins));
    GUITHREADINFO Input{};
    Input.cbSize = sizeof Input;
    GetGUIThreadInfo(Thread, &Input);
    std::printf("capture=%s\n", CaptureHolder(Input.hwndCapture).c_str());
    int Focus = 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PrintFieldAccessible(Field);
    for (std::size_t I = 0; I < Spins.size(); ++I) {
        const int Index = static_cast<int>(I) + 1;
        const HWND Editor = FindWindowExW(Spins[I], nullptr, L"EDIT", nullptr);
        std::printf("spin%d=%s\n", Index, Utf8(TextOf(Editor)).c_str());
        // The inside of the control's frame on the screen: the number, then the arrows.
        RECT Inside{};
        GetClientRect(Spins[I], &Inside);
        POINT Corner{0, 0};
        ClientToScreen(Spins[I], &Corner);
        std::printf("spinplace%d=%ld,%ld,%ld,%ld\n", Index, Corner.x, Corner.y, Inside.right,
                    Inside.bottom);
        if (Input.hwndFocus == Editor) {
            Focus = Index;
        }
        PrintAccessible(Index, Editor,
                        Index == 1 && !NewValue.empty() ? NewValue.c_str() : nullptr);
    }
    std::printf("focus=%d\n", Focus);
    CoUninitialize();
    return 0;
}
