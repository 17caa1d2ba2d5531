#include "ScrollClient.h"

#include <QChildEvent>

#include <algorithm>

TScrollClient::TScrollClient(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void TScrollClient::SetTopAligned(QWidget* Control) {
    TopAligned_ = Control;
    AlignTop();
}

void TScrollClient::UpdateExtent() {
    int Right = 0;
    int Bottom = 0;
    for (const QWidget* Control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect Place = Control->geometry();
        if (Control != TopAligned_) {
            Right = std::max(Right, Place.x() + Place.width());
        }
        Bottom = std::max(Bottom, Place.y() + Place.height());
    }
    setMinimumSize(Right, Bottom);
    AlignTop();
}

void TScrollClient::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    AlignTop();
}

void TScrollClient::childEvent(QChildEvent* Event) {
    QWidget::childEvent(Event);
    if (Event->added() && Event->child()->isWidgetType()) {
        Event->child()->installEventFilter(this);
    }
}

bool TScrollClient::eventFilter(QObject* Watched, QEvent* Event) {
    const bool Placed = Event->type() == QEvent::Resize || Event->type() == QEvent::Move;
    if (Placed && Watched != TopAligned_ && Watched->parent() == this) {
        UpdateExtent();
    }
    return false;
}

void TScrollClient::AlignTop() {
    if (TopAligned_) {
        TopAligned_->setGeometry(0, 0, width(), TopAligned_->height());
    }
}
