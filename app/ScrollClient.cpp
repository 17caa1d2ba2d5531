/*
 * Keeps the minimum size in step with the direct child widgets. Each child widget gets an event
 * filter when it is added; its later moves and resizes lead to UpdateExtent, which measures the
 * children again and stretches the top control over the width.
 */
#include "ScrollClient.h"

#include "ScrollExtent.h"

#include <QChildEvent>

#include <vector>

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
    std::vector<controls::TScrolledControl> Controls;
    for (const QWidget* Control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect Place = Control->geometry();
        Controls.push_back(
            {{Place.x(), Place.y(), Place.width(), Place.height()}, Control == TopAligned_});
    }
    const controls::TSize Extent = controls::ScrollExtent(Controls);
    setMinimumSize(Extent.Width, Extent.Height);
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
    // The top control is left out because AlignTop itself resizes it, which would start another
    // round from here. The parent check drops controls that moved to another parent but still
    // carry the filter.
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
