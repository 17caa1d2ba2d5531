#include "Unit1.h"

#include "FormLayout.h"
#include "FormTexts.h"
#include "ScreenPlacement.h"
#include "ScrollExtent.h"

#include "Interaction.h"
#include "Renderer.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

plot::TPlotState Plot;
TForm1* Form1 = nullptr;

namespace {

// What the toolkit adds to the designed layout: the width of a spin control's arrows.
constexpr int SpinArrowWidth = 15;
// One click on a scroll bar's arrow, and one notch of the wheel, in pixels at 96 per inch.
constexpr int ScrollLine = 20;

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;

// The window's words in the system's wide characters, which are UTF-16 code units here too.
std::wstring FromControls(std::u16string_view Text) {
    return std::wstring(Text.begin(), Text.end());
}

const wchar_t* Caption() {
    static const std::wstring Text = FromControls(controls::FormCaption);
    return Text.c_str();
}

const wchar_t* Label1Caption() {
    static const std::wstring Text = FromControls(controls::Label1Caption);
    return Text.c_str();
}

const wchar_t* Label2Caption() {
    static const std::wstring Text = FromControls(controls::Label2Caption);
    return Text.c_str();
}

HFONT DesignedFont(int PixelHeight, int AverageWidth) {
    // The system puts its substitute in where the font is missing.
    return CreateFontW(-PixelHeight, AverageWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS,
                       FromControls(controls::DesignedFontFamily).c_str());
}

// The resolution of the screen that holds Point, or the primary one.
UINT DpiOfScreenAt(controls::TPlace Point) {
    UINT X = USER_DEFAULT_SCREEN_DPI;
    UINT Y = USER_DEFAULT_SCREEN_DPI;
    GetDpiForMonitor(MonitorFromPoint({Point.X, Point.Y}, MONITOR_DEFAULTTOPRIMARY),
                     MDT_EFFECTIVE_DPI, &X, &Y);
    return Y;
}

SIZE TextSize(HWND Window, HFONT Font, const wchar_t* Text) {
    const HDC Device = GetDC(Window);
    const HGDIOBJ Old = SelectObject(Device, Font);
    SIZE Size{};
    GetTextExtentPoint32W(Device, Text, static_cast<int>(std::wcslen(Text)), &Size);
    SelectObject(Device, Old);
    ReleaseDC(Window, Device);
    return Size;
}

} // namespace

TForm1::TForm1() {
    Form1 = this;
    ApplyFormProperties();
    CreatePaintBox1();
    Label1 = CreateLabel(Label1Caption());
    Label2 = CreateLabel(Label2Caption());
    SpinEdit1 = CreateSpinEdit(std::bind_front(&TForm1::SpinEdit1Change, this));
    SpinEdit2 = CreateSpinEdit(std::bind_front(&TForm1::SpinEdit2Change, this));
    SpinEdit1->SetAccessibleName(Label1Caption());
    SpinEdit2->SetAccessibleName(Label2Caption());
    Client_->SetFormCursorWindows({PaintBox1->Handle(), Label1, Label2});
    Client_->FormCursor = [this] { return Cursor_ == plot::crHandPoint ? Hand_ : Arrow_; };
    Layout();
    // Once more at the window's own resolution, should it differ from the one foreseen.
    MoveToItsPlace();
    // An error in FormCreate is reported like any other; the window is still built and shown.
    try {
        FormCreate(this);
    } catch (...) {
        ReportHandlerError();
    }
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
    DeleteObject(WindowFont_);
    DeleteObject(LabelFont_);
}

void TForm1::Show(int ShowCommand) {
    ShowWindow(Handle(), ShowCommand);
    UpdateWindow(Handle());
    SetFocus(SpinEdit1->Editor());
}

void TForm1::ApplyFormProperties() {
    Arrow_ = LoadCursorW(nullptr, IDC_ARROW);
    Hand_ = LoadCursorW(nullptr, IDC_HAND);
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    const auto Icon = [Instance](int Width, int Height) {
        return static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(Width), GetSystemMetrics(Height),
                                             LR_SHARED));
    };
    const TClass Class{L"SurfacePlotForm",
                       0,
                       Arrow_,
                       GetSysColorBrush(COLOR_BTNFACE),
                       Icon(SM_CXICON, SM_CYICON),
                       Icon(SM_CXSMICON, SM_CYSMICON)};
    // Made at its place and size on the screen it opens on, so that the controls made in it are
    // laid out once, at their sizes from the start.
    Dpi_ = DpiOfScreenAt(controls::FormPlace);
    Create(Class, FormStyle, FormExStyle, Caption(), PlaceOnItsScreen(), nullptr);
    Dpi_ = GetDpiForWindow(Handle());
    ShowIcons();
    Client_ = std::make_unique<TScrollClient>(Handle());
}

void TForm1::ShowIcons() {
    // The title bar's and the task bar's icons, each at the side this screen's resolution asks for
    // (the window's class carries the system-wide ones).
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    for (const auto& [Which, Width, Height] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                               std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
        const HANDLE Icon =
            LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetricsForDpi(Width, Dpi_),
                       GetSystemMetricsForDpi(Height, Dpi_), LR_SHARED);
        SendMessageW(Handle(), WM_SETICON, Which, reinterpret_cast<LPARAM>(Icon));
    }
}

void TForm1::CreatePaintBox1() {
    PaintBox1 = std::make_unique<TPaintBox>(Client_->Handle());
    PaintBox1->OnMouseDown = std::bind_front(&TForm1::PaintBox1MouseDown, this);
    PaintBox1->OnMouseMove = std::bind_front(&TForm1::PaintBox1MouseMove, this);
    PaintBox1->OnMouseUp = std::bind_front(&TForm1::PaintBox1MouseUp, this);
    PaintBox1->OnPaint = std::bind_front(&TForm1::PaintBox1Paint, this);
}

HWND TForm1::CreateLabel(const wchar_t* Caption) {
    return CreateWindowExW(0, L"STATIC", Caption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                           0, 0, 0, Client_->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
}

std::unique_ptr<TSpinEdit> TForm1::CreateSpinEdit(TNotifyEvent Change) {
    auto Spin = std::make_unique<TSpinEdit>(Client_->Handle());
    Spin->SetEditorEnabled(false);
    Spin->SetMaxValue(plot::MaxGridCount);
    Spin->SetMinValue(plot::MinGridCount);
    // The start value is set before the handler is bound, so that no handler runs for it.
    Spin->SetValue(plot::StartGridCount);
    Spin->OnChange = std::move(Change);
    return Spin;
}

int TForm1::Scaled(int Pixels) const {
    return MulDiv(Pixels, static_cast<int>(Dpi_), USER_DEFAULT_SCREEN_DPI);
}

HFONT TForm1::FittedLabelFont() const {
    // Both labels in one font that fits both texts into the designed width: the substitute for
    // the designed font may be wider, and is then drawn narrower.
    HFONT Font = DesignedFont(Scaled(controls::LabelFontPixels), 0);
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const int Widest = std::max(TextSize(Label1, Font, Label1Caption()).cx,
                                    TextSize(Label2, Font, Label2Caption()).cx);
        if (Widest <= Scaled(controls::Label1Bounds.Width)) {
            break;
        }
        const int AverageWidth = static_cast<int>(TextMetricsOf(Label1, Font).tmAveCharWidth);
        const int Narrower =
            std::max(1, AverageWidth * Scaled(controls::Label1Bounds.Width) / Widest);
        DeleteObject(Font);
        Font = DesignedFont(Scaled(controls::LabelFontPixels), Narrower - Attempt);
    }
    return Font;
}

void TForm1::FitLabels() {
    // Each label is as large as its text.
    for (const auto& [Label, Caption, Bounds] :
         {std::tuple{Label1, Label1Caption(), controls::Label1Bounds},
          std::tuple{Label2, Label2Caption(), controls::Label2Bounds}}) {
        SendMessageW(Label, WM_SETFONT, reinterpret_cast<WPARAM>(LabelFont_), TRUE);
        const SIZE Size = TextSize(Label, LabelFont_, Caption);
        MoveWindow(Label, Scaled(Bounds.Left), Scaled(Bounds.Top), Size.cx, Size.cy, TRUE);
    }
}

void TForm1::Layout() {
    // The fonts for this resolution go to every control before the ones they replace are deleted:
    // a control never draws with a deleted font.
    const HFONT OldWindowFont = WindowFont_;
    const HFONT OldLabelFont = LabelFont_;
    WindowFont_ = DesignedFont(Scaled(controls::WindowFontPixels), 0);
    LabelFont_ = FittedLabelFont();
    FitLabels();
    for (const auto& [Spin, Bounds] : {std::pair{SpinEdit1.get(), controls::SpinEdit1Bounds},
                                       std::pair{SpinEdit2.get(), controls::SpinEdit2Bounds}}) {
        Spin->Place(Scaled(Bounds.Left), Scaled(Bounds.Top), Scaled(Bounds.Width), WindowFont_,
                    Scaled(SpinArrowWidth), Dpi_);
    }
    DeleteObject(OldWindowFont);
    DeleteObject(OldLabelFont);
    // The picture grows by whole screen pixels only.
    PaintBox1->SetPixelScale(std::max(1, static_cast<int>(Dpi_) / USER_DEFAULT_SCREEN_DPI));

    // The extent below which the client area scrolls, from the controls' present places.
    const auto BoundsOf = [this](HWND Control) {
        RECT Place{};
        GetWindowRect(Control, &Place);
        MapWindowPoints(HWND_DESKTOP, Client_->Handle(), reinterpret_cast<POINT*>(&Place), 2);
        return controls::TBounds{Place.left, Place.top, Place.right - Place.left,
                                 Place.bottom - Place.top};
    };
    const controls::TScrolledControl Controls[] = {{BoundsOf(PaintBox1->Handle()), true},
                                                   {BoundsOf(Label1), false},
                                                   {BoundsOf(Label2), false},
                                                   {BoundsOf(SpinEdit1->Handle()), false},
                                                   {BoundsOf(SpinEdit2->Handle()), false}};
    const controls::TSize Extent = controls::ScrollExtent(Controls);
    ExtentRight_ = Extent.Width;
    ExtentBottom_ = Extent.Height;
    UpdateScrollBars();
}

TWindow::TPlace TForm1::PlaceOnItsScreen() const {
    // The designed client size with the frame of this system around it, at the designed place
    // unless the window would not fit wholly on the screen there: without a window manager
    // nothing else would bring an off-screen window back.
    RECT Outer{0, 0, Scaled(controls::FormClientSize.Width),
               Scaled(controls::FormClientSize.Height)};
    AdjustWindowRectExForDpi(&Outer, FormStyle, FALSE, FormExStyle, Dpi_);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(
        MonitorFromPoint({controls::FormPlace.X, controls::FormPlace.Y}, MONITOR_DEFAULTTOPRIMARY),
        &Monitor);
    const RECT& Work = Monitor.rcWork;
    const controls::TSize Size{Outer.right - Outer.left, Outer.bottom - Outer.top};
    const controls::TPlace Place = controls::PlaceOnScreen(
        controls::FormPlace, Size,
        {Work.left, Work.top, Work.right - Work.left, Work.bottom - Work.top});
    return {Place.X, Place.Y, Size.Width, Size.Height};
}

void TForm1::MoveToItsPlace() {
    const TPlace Place = PlaceOnItsScreen();
    SetWindowPos(Handle(), nullptr, Place.X, Place.Y, Place.Width, Place.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::UpdateScrollBars() {
    if (UpdatingScrollBars_ || !Client_) {
        return;
    }
    UpdatingScrollBars_ = true;
    // A scroll bar that comes or goes changes the room for the other: settle both.
    for (int Round = 0; Round < 3; ++Round) {
        RECT Before{};
        GetClientRect(Handle(), &Before);
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_RANGE | SIF_PAGE;
        Info.nMax = ExtentRight_ - 1;
        Info.nPage = static_cast<UINT>(Before.right);
        SetScrollInfo(Handle(), SB_HORZ, &Info, TRUE);
        Info.nMax = ExtentBottom_ - 1;
        Info.nPage = static_cast<UINT>(Before.bottom);
        SetScrollInfo(Handle(), SB_VERT, &Info, TRUE);
        RECT After{};
        GetClientRect(Handle(), &After);
        if (EqualRect(&Before, &After)) {
            break;
        }
    }
    UpdatingScrollBars_ = false;
    PlaceClient();
}

void TForm1::PlaceClient() {
    RECT Visible{};
    GetClientRect(Handle(), &Visible);
    const int Width = std::max(static_cast<int>(Visible.right), ExtentRight_);
    const int Height = std::max(static_cast<int>(Visible.bottom), ExtentBottom_);
    SetWindowPos(Client_->Handle(), nullptr, -GetScrollPos(Handle(), SB_HORZ),
                 -GetScrollPos(Handle(), SB_VERT), Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The field stays at the top across the full width; a change of its width draws it anew.
    RECT Field{};
    GetClientRect(PaintBox1->Handle(), &Field);
    if (Field.right != Width || Field.bottom != Scaled(controls::PaintBox1Bounds.Height)) {
        SetWindowPos(PaintBox1->Handle(), nullptr, 0, 0, Width,
                     Scaled(controls::PaintBox1Bounds.Height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::Scroll(int Bar, int Request) {
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), Bar, &Info);
    int Position = Info.nPos;
    switch (Request) {
    case SB_LINEUP:
        Position -= Scaled(ScrollLine);
        break;
    case SB_LINEDOWN:
        Position += Scaled(ScrollLine);
        break;
    case SB_PAGEUP:
        Position -= static_cast<int>(Info.nPage);
        break;
    case SB_PAGEDOWN:
        Position += static_cast<int>(Info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        Position = Info.nTrackPos;
        break;
    case SB_TOP:
        Position = Info.nMin;
        break;
    case SB_BOTTOM:
        Position = Info.nMax;
        break;
    default:
        return;
    }
    Info.fMask = SIF_POS;
    Info.nPos = Position;
    SetScrollInfo(Handle(), Bar, &Info, TRUE);
    PlaceClient();
}

void TForm1::ScrollBy(int Bar, int Pixels) {
    SetScrollPos(Handle(), Bar, GetScrollPos(Handle(), Bar) + Pixels, TRUE);
    PlaceClient();
}

void TForm1::Activated(bool Active) {
    if (!Active) {
        // A held arrow cannot see the button any more once another window has the input.
        SpinEdit1->CancelHold();
        SpinEdit2->CancelHold();
        const HWND Focused = GetFocus();
        if (Focused != nullptr && IsChild(Handle(), Focused)) {
            FocusBeforeDeactivation_ = Focused;
        }
        return;
    }
    // Back to the control that had the focus, the first in tab order at the start.
    const HWND Focus = FocusBeforeDeactivation_ != nullptr && IsWindow(FocusBeforeDeactivation_)
                           ? FocusBeforeDeactivation_
                           : SpinEdit1->Editor();
    SetFocus(Focus);
}

LRESULT TForm1::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_SIZE:
        if (WParam != SIZE_MINIMIZED) {
            UpdateScrollBars();
        }
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(WParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(WParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollBy(SB_VERT, -GET_WHEEL_DELTA_WPARAM(WParam) * Scaled(ScrollLine) * 3 / WHEEL_DELTA);
        return 0;
    case WM_ACTIVATE:
        Activated(LOWORD(WParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED: {
        Dpi_ = HIWORD(WParam);
        const RECT* Suggested = reinterpret_cast<const RECT*>(LParam);
        SetWindowPos(Handle(), nullptr, Suggested->left, Suggested->top,
                     Suggested->right - Suggested->left, Suggested->bottom - Suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowIcons();
        Layout();
        return 0;
    }
    case WM_DESTROY:
        // As the main window, its closing ends the message loop.
        PostQuitMessage(0);
        return 0;
    default:
        return TWindow::HandleMessage(Message, WParam, LParam);
    }
}

void TForm1::PaintBox1Paint(TObject* /*Sender*/) {
    plot::DrawPlot(Plot, PaintBox1->Canvas());
}

void TForm1::FormCreate(TObject* /*Sender*/) {
    plot::ApplyDefaults(Plot, SpinEdit1->Value(), SpinEdit2->Value());
}

void TForm1::SpinEdit1Change(TObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::X, SpinEdit1->Value());
}

void TForm1::SpinEdit2Change(TObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::Y, SpinEdit2->Value());
}

void TForm1::PaintBox1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                std::int32_t X, std::int32_t Y) {
    plot::HandleMouseDown(Plot, X, Y);
}

void TForm1::PaintBox1MouseUp(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                              std::int32_t X, std::int32_t Y) {
    plot::HandleMouseUp(Plot, *this, X, Y);
}

void TForm1::PaintBox1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, std::int32_t X,
                                std::int32_t Y) {
    plot::HandleMouseMove(Plot, *this, X, Y);
}

void TForm1::SetCursor(plot::TCursor Cursor) {
    if (Cursor == Cursor_) {
        return;
    }
    Cursor_ = Cursor;
    // The pointer is over the field: the new shape shows at once, not at the next movement.
    ::SetCursor(Cursor == plot::crHandPoint ? Hand_ : Arrow_);
}

void TForm1::PaintNow() {
    PaintBox1Paint(PaintBox1.get());
    PaintBox1->ShowCanvasNow();
}
