#pragma once

#include "EventTypes.h"
#include "PagePointer.h"

#include "MouseRouting.h"
#include "PlotState.h"
#include "RasterCanvas.h"

#include <cstdint>
#include <vector>

// The drawing field: the page's one canvas, whose every pixel comes from the raster canvas, one
// picture pixel per CSS pixel (a sharp block of device pixels on a scaled screen), never drawn
// with the browser's own lines.
//
// Which pointer events reach the field is controls::TMouseRouting's decision, as in the desktop
// windows: a left press over the field holds the pointer for it (the browser's pointer capture)
// until the left release, so that movements and the release reach it wherever they happen; right
// and middle presses hold nothing. A touch is the left button; its press raises OnTouchDown in
// place of OnMouseDown, for the fingertip's own pick.
class TPaintBox : public TObject {
  public:
    static constexpr const char* Id = "PaintBox1";

    TPaintBox();

    plot::TRasterCanvas& Canvas() { return Canvas_; }
    std::int32_t Width() const { return Canvas_.Width(); }
    std::int32_t Height() const { return Canvas_.Height(); }
    // The first width, and every new one, draws the whole field anew through OnPaint; the same
    // width again does nothing.
    void SetWidth(std::int32_t Width);
    // Puts the canvas's pixels on the page at once.
    void ShowCanvasNow();
    // Every pointer event of the page, wherever it happens.
    void RoutePointer(const TPagePointer& Event);

    TNotifyEvent OnPaint;
    TMouseEvent OnMouseDown;
    TMouseEvent OnTouchDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

  private:
    using TFieldEvent = controls::TMouseRouting::TFieldEvent;

    void Paint();
    void RouteButton(const TPagePointer& Event, TMouseButton Button, bool Down);
    void Raise(TFieldEvent Event, TMouseButton Button, const TPagePointer& Pointer);
    bool OverField(const TPagePointer& Event) const;

    plot::TRasterCanvas Canvas_{plot::FieldWidth, plot::FieldHeight};
    std::vector<std::uint8_t> Shown_;
    controls::TMouseRouting Routing_;
    bool Painted_ = false;
};
