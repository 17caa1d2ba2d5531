#include "PaintBox.h"

#include "FormLayout.h"

#include <windowsx.h>

namespace {

TShiftState ShiftStateOf(WPARAM Keys) {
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
    return Shift;
}

int CeilDiv(int Value, int Divisor) {
    return (Value + Divisor - 1) / Divisor;
}

} // namespace

TPaintBox::TPaintBox(HWND Parent) {
    // Every pixel comes from the canvas: no background is erased first, and a change of width
    // draws all of the field anew (the frame and the axes move with it).
    const TClass Class{L"SurfacePlotPaintBox", CS_HREDRAW | CS_VREDRAW, nullptr, nullptr};
    Create(Class, WS_CHILD | WS_VISIBLE, 0, L"",
           {0, 0, controls::PaintBox1Bounds.Width, controls::PaintBox1Bounds.Height}, Parent);
}

plot::TRasterCanvas& TPaintBox::Canvas() {
    FitCanvasToSize();
    return Canvas_;
}

void TPaintBox::SetPixelScale(int Scale) {
    PixelScale_ = Scale < 1 ? 1 : Scale;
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
    case WM_LBUTTONDOWN:
        ButtonDown(TMouseButton::mbLeft, WParam, LParam);
        return 0;
    case WM_RBUTTONDOWN:
        ButtonDown(TMouseButton::mbRight, WParam, LParam);
        return 0;
    case WM_MBUTTONDOWN:
        ButtonDown(TMouseButton::mbMiddle, WParam, LParam);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(TMouseButton::mbLeft, WParam, LParam);
        return 0;
    case WM_RBUTTONUP:
        ButtonUp(TMouseButton::mbRight, WParam, LParam);
        return 0;
    case WM_MBUTTONUP:
        ButtonUp(TMouseButton::mbMiddle, WParam, LParam);
        return 0;
    case WM_MOUSEMOVE:
        Moved(WParam, LParam);
        return 0;
    default:
        return TWindow::HandleMessage(Message, WParam, LParam);
    }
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
    FitCanvasToSize();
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

void TPaintBox::ButtonDown(TMouseButton Button, WPARAM WParam, LPARAM LParam) {
    if (Button == TMouseButton::mbLeft) {
        SetCapture(Handle());
    }
    if (OnMouseDown) {
        OnMouseDown(this, Button, ShiftStateOf(WParam), CanvasCoordinate(GET_X_LPARAM(LParam)),
                    CanvasCoordinate(GET_Y_LPARAM(LParam)));
    }
}

void TPaintBox::ButtonUp(TMouseButton Button, WPARAM WParam, LPARAM LParam) {
    if (Button == TMouseButton::mbLeft && GetCapture() == Handle()) {
        ReleaseCapture();
    }
    if (OnMouseUp) {
        OnMouseUp(this, Button, ShiftStateOf(WParam), CanvasCoordinate(GET_X_LPARAM(LParam)),
                  CanvasCoordinate(GET_Y_LPARAM(LParam)));
    }
}

void TPaintBox::Moved(WPARAM WParam, LPARAM LParam) {
    if (OnMouseMove) {
        OnMouseMove(this, ShiftStateOf(WParam), CanvasCoordinate(GET_X_LPARAM(LParam)),
                    CanvasCoordinate(GET_Y_LPARAM(LParam)));
    }
}

std::int32_t TPaintBox::CanvasCoordinate(int ScreenPixels) const {
    // Rounded down, also left of and above the field, so that a block is one canvas pixel.
    const int Quotient = ScreenPixels / PixelScale_;
    return ScreenPixels % PixelScale_ < 0 ? Quotient - 1 : Quotient;
}
