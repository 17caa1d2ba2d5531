#pragma once

#include <QWidget>

// What the window's scroll area scrolls: the controls at their designed places, plus one control
// kept at the top across the full width. Its minimum size is the controls' extent
// (controls::ScrollExtent), so that the scroll area shows a scroll bar for each direction in which
// the visible part is smaller. The extent follows the controls: a control that sizes itself later
// (a spin control fits its height to its font when it is polished) moves it.
class TScrollClient : public QWidget {
    Q_OBJECT

  public:
    explicit TScrollClient(QWidget* Parent = nullptr);

    void SetTopAligned(QWidget* Control);
    // Recomputes the extent from the controls' present places and sizes.
    void UpdateExtent();

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    void childEvent(QChildEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void AlignTop();

    QWidget* TopAligned_ = nullptr;
};
