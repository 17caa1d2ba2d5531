#pragma once

#include "EventTypes.h"
#include "Window.h"

#include "MouseRouting.h"
#include "PlotState.h"
#include "RasterCanvas.h"

// The drawing field: a child window whose every pixel comes from its raster canvas, put on the
// screen as a 32-bit device-independent bitmap, never drawn with the system's own lines. On a
// scaled screen each canvas pixel becomes a PixelScale x PixelScale block of screen pixels, and
// mouse positions are given in canvas pixels.
//
// Which mouse events reach the field is controls::TMouseRouting's decision, not the system's: the
// message loop hands every mouse message of the program's windows to RouteMouse before it is
// dispatched. A left press over the field holds the mouse for it (the system's mouse capture)
// until the left release, so that movements and the release reach it wherever they happen; right
// and middle presses hold nothing. A hold that another window takes away (WM_CAPTURECHANGED) ends
// without a release, and the field sees the mouse again once the left button is up.
//
// Assistive tools find the field as a graphic with its name and a description of the dragging.
class TPaintBox : public TWindow, public TObject {
  public:
    explicit TPaintBox(HWND Parent);

    // The canvas, sized to the field's present size.
    plot::TRasterCanvas& Canvas();
    void SetPixelScale(int Scale);
    // Puts the canvas's pixels on the screen at once, without waiting for a paint message.
    void ShowCanvasNow();
    // A mouse message of any of the program's windows, before it is dispatched.
    void RouteMouse(const MSG& Message);

    TNotifyEvent OnPaint;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

  protected:
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;

  private:
    void FitCanvasToSize();
    void ShowCanvas(HDC Device);
    void Paint();
    void Raise(controls::TMouseRouting::TFieldEvent Event, TMouseButton Button, TShiftState Shift,
               POINT Screen);
    LRESULT AccessibleObject(WPARAM WParam);
    void FollowHold();
    // The pointer position of a mouse message in canvas pixels.
    std::int32_t CanvasCoordinate(int ScreenPixels) const;

    // Sized to the field at its every WM_SIZE.
    plot::TRasterCanvas Canvas_{0, 0};
    int PixelScale_ = 1;
    controls::TMouseRouting Routing_;
};
