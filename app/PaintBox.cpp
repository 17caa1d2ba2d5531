#include "PaintBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

using controls::TMouseRouting;

namespace {

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}

std::optional<TMouseRouting::TAction> ToAction(QEvent::Type Type) {
    switch (Type) {
    case QEvent::MouseButtonPress:
        return TMouseRouting::TAction::Press;
    case QEvent::MouseButtonDblClick:
        return TMouseRouting::TAction::DoubleClick;
    case QEvent::MouseButtonRelease:
        return TMouseRouting::TAction::Release;
    case QEvent::MouseMove:
        return TMouseRouting::TAction::Move;
    default:
        return std::nullopt;
    }
}

// Qt turns the second press of a double click into a double-click event; for the field it is a
// press like any other, marked as the second one.
TShiftState ShiftStateOf(const QMouseEvent& Event) {
    TShiftState Shift = 0;
    const Qt::KeyboardModifiers Keys = Event.modifiers();
    const Qt::MouseButtons Buttons = Event.buttons();
    if (Keys & Qt::ShiftModifier) {
        Shift |= ssShift;
    }
    if (Keys & Qt::AltModifier) {
        Shift |= ssAlt;
    }
    if (Keys & Qt::ControlModifier) {
        Shift |= ssCtrl;
    }
    if (Buttons & Qt::LeftButton) {
        Shift |= ssLeft;
    }
    if (Buttons & Qt::RightButton) {
        Shift |= ssRight;
    }
    if (Buttons & Qt::MiddleButton) {
        Shift |= ssMiddle;
    }
    if (Event.type() == QEvent::MouseButtonDblClick) {
        Shift |= ssDouble;
    }
    return Shift;
}

} // namespace

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    // Every pixel comes from the canvas: Qt need not clear the background first, nor repaint what
    // it still holds when the window around the field grows or shrinks.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

plot::TRasterCanvas& TPaintBox::Canvas() {
    FitCanvasToSize();
    return Canvas_;
}

void TPaintBox::Invalidate() {
    PictureStale_ = true;
    update();
}

void TPaintBox::ShowCanvasNow() {
    // The caller drew the picture for the field's present size and place.
    FitCanvasToSize();
    PlaceChanged();
    PictureStale_ = false;
    repaint();
}

void TPaintBox::FitCanvasToSize() {
    if (Canvas_.Width() != width() || Canvas_.Height() != height()) {
        Canvas_.Resize(width(), height());
        PictureStale_ = true;
    }
}

bool TPaintBox::PlaceChanged() {
    const QPoint Place = mapTo(window(), QPoint(0, 0));
    if (Place == PlaceInWindow_) {
        return false;
    }
    PlaceInWindow_ = Place;
    return true;
}

void TPaintBox::paintEvent(QPaintEvent* /*Event*/) {
    FitCanvasToSize();
    if (PlaceChanged()) {
        PictureStale_ = true;
    }
    // The handler runs before the painter opens, so that an error it raises leaves no painter
    // half-open on the widget.
    if (PictureStale_) {
        PictureStale_ = false;
        if (OnPaint) {
            OnPaint(this);
        }
    }
    const QImage Image(reinterpret_cast<const uchar*>(Canvas_.Pixels()), Canvas_.Width(),
                       Canvas_.Height(), Canvas_.Width() * 4, QImage::Format_RGB32);
    QPainter Painter(this);
    // On a scaled screen each canvas pixel becomes a block of whole device pixels, never a blend.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(rect(), Image);
}

void TPaintBox::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // The frame and the axes move with the size: all of the field is drawn anew, not only the
    // strip that Qt counts as newly exposed.
    FitCanvasToSize();
    Invalidate();
}

void TPaintBox::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    // Qt would only move the pixels; the field is drawn anew wherever it goes.
    Invalidate();
}

bool TPaintBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (IsMouseEventOfThisWindow(Watched, Event)) {
        RouteMouse(*static_cast<QMouseEvent*>(Event));
    }
    return false;
}

// Each mouse event of the window is looked at once: at its first delivery, which Qt marks as
// spontaneous (copies that travel up to parent widgets are not).
bool TPaintBox::IsMouseEventOfThisWindow(QObject* Watched, const QEvent* Event) const {
    if (!ToAction(Event->type()) || !Event->spontaneous() || !Watched->isWidgetType()) {
        return false;
    }
    return static_cast<QWidget*>(Watched)->window() == window();
}

void TPaintBox::RouteMouse(const QMouseEvent& Event) {
    const TMouseRouting::TAction Action = *ToAction(Event.type());
    TMouseRouting::TInput Input;
    Input.Action = Action;
    if (Action != TMouseRouting::TAction::Move) {
        const std::optional<TMouseButton> Button = ToMouseButton(Event.button());
        if (!Button) {
            return;
        }
        Input.Button = *Button;
    }
    Input.LeftHeld = Event.buttons().testFlag(Qt::LeftButton);
    Input.OverField = PointerOverField(Event.globalPosition());
    Raise(Routing_.Route(Input), Event);
}

bool TPaintBox::PointerOverField(const QPointF& GlobalPosition) const {
    const QWidget* Window = window();
    return Window->childAt(Window->mapFromGlobal(GlobalPosition).toPoint()) == this;
}

void TPaintBox::Raise(TMouseRouting::TFieldEvent FieldEvent, const QMouseEvent& Event) {
    const QPoint P = mapFromGlobal(Event.globalPosition()).toPoint();
    const TShiftState Shift = ShiftStateOf(Event);
    switch (FieldEvent) {
    case TMouseRouting::TFieldEvent::MouseDown:
        if (OnMouseDown) {
            OnMouseDown(this, *ToMouseButton(Event.button()), Shift, P.x(), P.y());
        }
        break;
    case TMouseRouting::TFieldEvent::MouseUp:
        if (OnMouseUp) {
            OnMouseUp(this, *ToMouseButton(Event.button()), Shift, P.x(), P.y());
        }
        break;
    case TMouseRouting::TFieldEvent::MouseMove:
        if (OnMouseMove) {
            OnMouseMove(this, Shift, P.x(), P.y());
        }
        break;
    case TMouseRouting::TFieldEvent::None:
        break;
    }
}
