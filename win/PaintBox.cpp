#include "PaintBox.h"

#include "ControlAccessible.h"

#include "FormLayout.h"
#include "FormTexts.h"

#include <oleacc.h>

#include <windowsx.h>

#include <optional>
#include <string>

namespace {

using controls::TMouseRouting;

struct TMouseMessage {
    TMouseRouting::TAction Action;
    TMouseButton Button;
};

// The routing's view of a mouse message; none for the wheel and the extra buttons.
std::optional<TMouseMessage> MouseMessageOf(UINT Message) {
    using TAction = TMouseRouting::TAction;
    switch (Message) {
    case WM_MOUSEMOVE:
        return TMouseMessage{TAction::Move, TMouseButton::mbLeft};
    case WM_LBUTTONDOWN:
        return TMouseMessage{TAction::Press, TMouseButton::mbLeft};
    case WM_RBUTTONDOWN:
        return TMouseMessage{TAction::Press, TMouseButton::mbRight};
    case WM_MBUTTONDOWN:
        return TMouseMessage{TAction::Press, TMouseButton::mbMiddle};
    case WM_LBUTTONDBLCLK:
        return TMouseMessage{TAction::DoubleClick, TMouseButton::mbLeft};
    case WM_RBUTTONDBLCLK:
        return TMouseMessage{TAction::DoubleClick, TMouseButton::mbRight};
    case WM_MBUTTONDBLCLK:
        return TMouseMessage{TAction::DoubleClick, TMouseButton::mbMiddle};
    case WM_LBUTTONUP:
        return TMouseMessage{TAction::Release, TMouseButton::mbLeft};
    case WM_RBUTTONUP:
        return TMouseMessage{TAction::Release, TMouseButton::mbRight};
    case WM_MBUTTONUP:
        return TMouseMessage{TAction::Release, TMouseButton::mbMiddle};
    default:
        return std::nullopt;
    }
}

bool IsDoubleClick(UINT Message) {
    return Message == WM_LBUTTONDBLCLK || Message == WM_RBUTTONDBLCLK ||
           Message == WM_MBUTTONDBLCLK;
}

// The system turns the second press of a double click into a double-click message; for the field
// it is a press like any other, marked as the second one.
TShiftState ShiftStateOf(UINT Message, WPARAM Keys) {
    TShiftState Shift = 0;
    if (Keys & MK_SHIFT) {
        Shift |= ssShift;
    }
    if (GetKeyState(VK_MENU) < 0) {
        Shift |= ssAlt;
    }
    if (Keys & MK_CONTROL) {
        Shift |= ssCtrl;
    }
    if (Keys & MK_LBUTTON) {
        Shift |= ssLeft;
    }
    if (Keys & MK_RBUTTON) {
        Shift |= ssRight;
    }
    if (Keys & MK_MBUTTON) {
        Shift |= ssMiddle;
    }
    if (IsDoubleClick(Message)) {
        Shift |= ssDouble;
    }
    return Shift;
}

int CeilDiv(int Value, int Divisor) {
    return (Value + Divisor - 1) / Divisor;
}

} // namespace

TPaintBox::TPaintBox(HWND Parent) {
    // Every pixel comes from the canvas: no background is erased first, and a change of width
    // draws all of the field anew (the frame and the axes move with it). The second press of a
    // double click is told apart.
    const TClass Class{L"SurfacePlotPaintBox", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr,
                       nullptr};
    Create(Class, WS_CHILD | WS_VISIBLE, 0, L"",
           {0, 0, controls::PaintBox1Bounds.Width, controls::PaintBox1Bounds.Height}, Parent);
}

plot::TRasterCanvas& TPaintBox::Canvas() {
    return Canvas_;
}

void TPaintBox::SetPixelScale(int Scale) {
    const int NewScale = Scale < 1 ? 1 : Scale;
    if (NewScale == PixelScale_) {
        return;
    }
    PixelScale_ = NewScale;
    FitCanvasToSize();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TPaintBox::ShowCanvasNow() {
    const HDC Device = GetDC(Handle());
    ShowCanvas(Device);
    ReleaseDC(Handle(), Device);
}

LRESULT TPaintBox::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        // The first comes while the window is being created.
        FitCanvasToSize();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Another window took the mouse (or the system asks to let go of it): the drag ends as a
        // drag whose grab is taken away, without a release.
        Routing_.HoldTakenAway();
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(LParam) == OBJID_CLIENT) {
            if (const LRESULT Object = AccessibleObject(WParam)) {
                return Object;
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        // Raised from RouteMouse, before the message got here.
        return 0;
    default:
        break;
    }
    return TWindow::HandleMessage(Message, WParam, LParam);
}

LRESULT TPaintBox::AccessibleObject(WPARAM WParam) {
    IAccessible* Standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(Handle(), static_cast<LONG>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&Standard)))) {
        return 0;
    }
    static const std::wstring Name(controls::FieldAccessibleName.begin(),
                                   controls::FieldAccessibleName.end());
    static const std::wstring Description(controls::FieldAccessibleDescription.begin(),
                                          controls::FieldAccessibleDescription.end());
    auto* Object = new TControlAccessible(Standard, {Name, ROLE_SYSTEM_GRAPHIC, Description, {}});
    const LRESULT Result = LresultFromObject(IID_IAccessible, WParam, Object);
    Object->Release();
    return Result;
}

void TPaintBox::FitCanvasToSize() {
    RECT Client{};
    GetClientRect(Handle(), &Client);
    const int Width = CeilDiv(Client.right, PixelScale_);
    const int Height = CeilDiv(Client.bottom, PixelScale_);
    if (Canvas_.Width() != Width || Canvas_.Height() != Height) {
        Canvas_.Resize(Width, Height);
    }
}

void TPaintBox::ShowCanvas(HDC Device) {
    BITMAPINFO Format{};
    Format.bmiHeader.biSize = sizeof Format.bmiHeader;
    Format.bmiHeader.biWidth = Canvas_.Width();
    // Rows top to bottom, as the canvas holds them; 0xFFRRGGBB is the bitmap's blue, green, red.
    Format.bmiHeader.biHeight = -Canvas_.Height();
    Format.bmiHeader.biPlanes = 1;
    Format.bmiHeader.biBitCount = 32;
    Format.bmiHeader.biCompression = BI_RGB;
    if (PixelScale_ == 1) {
        SetDIBitsToDevice(Device, 0, 0, static_cast<DWORD>(Canvas_.Width()),
                          static_cast<DWORD>(Canvas_.Height()), 0, 0, 0,
                          static_cast<UINT>(Canvas_.Height()), Canvas_.Pixels(), &Format,
                          DIB_RGB_COLORS);
        return;
    }
    // Whole blocks of screen pixels, never a blend of neighbours.
    SetStretchBltMode(Device, COLORONCOLOR);
    StretchDIBits(Device, 0, 0, Canvas_.Width() * PixelScale_, Canvas_.Height() * PixelScale_, 0, 0,
                  Canvas_.Width(), Canvas_.Height(), Canvas_.Pixels(), &Format, DIB_RGB_COLORS,
                  SRCCOPY);
}

void TPaintBox::Paint() {
    PAINTSTRUCT Painting{};
    const HDC Device = BeginPaint(Handle(), &Painting);
    // The handler draws the whole field; an error it raises still ends the paint.
    try {
        if (OnPaint) {
            OnPaint(this);
        }
    } catch (...) {
        EndPaint(Handle(), &Painting);
        throw;
    }
    ShowCanvas(Device);
    EndPaint(Handle(), &Painting);
}

void TPaintBox::RouteMouse(const MSG& Message) {
    const std::optional<TMouseMessage> Mouse = MouseMessageOf(Message.message);
    if (!Mouse) {
        return;
    }
    POINT Screen{GET_X_LPARAM(Message.lParam), GET_Y_LPARAM(Message.lParam)};
    ClientToScreen(Message.hwnd, &Screen);
    TMouseRouting::TInput Input;
    Input.Action = Mouse->Action;
    Input.Button = Mouse->Button;
    // The message's key flags tell the buttons down once it has happened.
    Input.LeftHeld = (Message.wParam & MK_LBUTTON) != 0;
    if (Message.message == WM_LBUTTONUP) {
        Input.LeftHeld = false;
    }
    // Only where the field shows: WindowFromPoint knows what covers it and what is scrolled away.
    Input.OverField = WindowFromPoint(Screen) == Handle();
    const TMouseRouting::TFieldEvent Event = Routing_.Route(Input);
    FollowHold();
    Raise(Event, Mouse->Button, ShiftStateOf(Message.message, Message.wParam), Screen);
}

void TPaintBox::FollowHold() {
    if (Routing_.FieldHoldsMouse() && GetCapture() != Handle()) {
        SetCapture(Handle());
    } else if (!Routing_.FieldHoldsMouse() && GetCapture() == Handle()) {
        ReleaseCapture();
    }
}

void TPaintBox::Raise(TMouseRouting::TFieldEvent Event, TMouseButton Button, TShiftState Shift,
                      POINT Screen) {
    POINT Client = Screen;
    ScreenToClient(Handle(), &Client);
    const std::int32_t X = CanvasCoordinate(Client.x);
    const std::int32_t Y = CanvasCoordinate(Client.y);
    switch (Event) {
    case TMouseRouting::TFieldEvent::MouseDown:
        if (OnMouseDown) {
            OnMouseDown(this, Button, Shift, X, Y);
        }
        break;
    case TMouseRouting::TFieldEvent::MouseUp:
        if (OnMouseUp) {
            OnMouseUp(this, Button, Shift, X, Y);
        }
        break;
    case TMouseRouting::TFieldEvent::MouseMove:
        if (OnMouseMove) {
            OnMouseMove(this, Shift, X, Y);
        }
        break;
    case TMouseRouting::TFieldEvent::None:
        break;
    }
}

std::int32_t TPaintBox::CanvasCoordinate(int ScreenPixels) const {
    // Rounded down, also left of and above the field, so that a block is one canvas pixel.
    const int Quotient = ScreenPixels / PixelScale_;
    return ScreenPixels % PixelScale_ < 0 ? Quotient - 1 : Quotient;
}
