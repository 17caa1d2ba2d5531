#pragma once

#include "EventTypes.h"
#include "MouseRouting.h"

#include "RasterCanvas.h"

#include <QPoint>
#include <QWidget>

class QMouseEvent;

// The drawing field: a canvas the size of the widget, drawn by the OnPaint handler and shown
// pixel for pixel. OnPaint runs whenever the picture is out of date: at the first paint, after a
// change of the field's size or of its place in the window, and after Invalidate. A repaint that
// Qt does for reasons of its own (a resize of the window that leaves the field as it was) shows
// the canvas as it stands, without running the handler.
//
// The mouse events follow controls::TMouseRouting: the field sees every event of its window,
// before Qt's own delivery, and raises what the routing lets through, in field coordinates.
class TPaintBox : public QWidget {
    Q_OBJECT

  public:
    explicit TPaintBox(QWidget* Parent = nullptr);

    // The surface OnPaint draws on; always the size of the field.
    plot::TRasterCanvas& Canvas();

    // The whole picture is out of date: the next paint runs OnPaint.
    void Invalidate();
    // Brings the canvas to the screen now, synchronously. For a caller that has just drawn the
    // whole picture itself, so the paint does not run OnPaint again.
    void ShowCanvasNow();

    TNotifyEvent OnPaint;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FitCanvasToSize();
    bool PlaceChanged();
    bool IsMouseEventOfThisWindow(QObject* Watched, const QEvent* Event) const;
    void RouteMouse(const QMouseEvent& Event);
    bool PointerOverField(const QPointF& GlobalPosition) const;
    void Raise(controls::TMouseRouting::TFieldEvent FieldEvent, const QMouseEvent& Event);

    plot::TRasterCanvas Canvas_{0, 0};
    bool PictureStale_ = true;
    QPoint PlaceInWindow_;
    controls::TMouseRouting Routing_;
};
