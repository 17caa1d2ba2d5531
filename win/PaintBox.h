#pragma once

#include "EventTypes.h"
#include "Window.h"

#include "PlotState.h"
#include "RasterCanvas.h"

// The drawing field: a child window whose every pixel comes from its raster canvas, put on the
// screen as a 32-bit device-independent bitmap, never drawn with the system's own lines. On a
// scaled screen each canvas pixel becomes a PixelScale x PixelScale block of screen pixels, and
// mouse positions are given in canvas pixels.
//
// A left press holds the mouse for the field until the left release, so that movements and the
// release reach it wherever they happen; right and middle presses hold nothing.
class TPaintBox : public TWindow, public TObject {
  public:
    explicit TPaintBox(HWND Parent);

    // The canvas, sized to the field's present size.
    plot::TRasterCanvas& Canvas();
    void SetPixelScale(int Scale);
    // Puts the canvas's pixels on the screen at once, without waiting for a paint message.
    void ShowCanvasNow();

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
    void ButtonDown(TMouseButton Button, WPARAM WParam, LPARAM LParam);
    void ButtonUp(TMouseButton Button, WPARAM WParam, LPARAM LParam);
    void Moved(WPARAM WParam, LPARAM LParam);
    // The pointer position of a mouse message in canvas pixels.
    std::int32_t CanvasCoordinate(int ScreenPixels) const;

    plot::TRasterCanvas Canvas_{plot::FieldWidth, plot::FieldHeight};
    int PixelScale_ = 1;
};
