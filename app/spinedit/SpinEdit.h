#pragma once

#include "EventTypes.h"
#include "RepeatTimer.h"
#include "SpinArrows.h"
#include "SpinValue.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QLineEdit;

// A one-line whole-number field with an up and a down arrow button on its right.
//
// Every step changes the number by controls::SpinStepSize. The arrows click, hold and repeat as
// controls::TSpinArrows decides: a click steps at its release over the arrow pressed; a held arrow
// steps once its first repeat delay has passed, then at every repeat interval while the pointer
// stays on it, and once more at the release over it; the hold ends without a step when the control
// is hidden or disabled, loses the focus, its window is deactivated, it loses the mouse grab, or a
// repeat finds the left button up. This class brings the Qt events to it, hit-tests the arrows
// through the style and paints them as it says. The Up and Down keys step once per key-down, the
// keyboard's own repetition included. OnChange follows every change of the text; a step that the
// range stops changes nothing and raises nothing.
class TSpinEdit : public QWidget {
    Q_OBJECT

  public:
    static constexpr int StepSize = controls::SpinStepSize;

    explicit TSpinEdit(QWidget* Parent = nullptr);
    ~TSpinEdit() override;

    // The range only bounds what SetValue and the steps produce; changing it leaves the text.
    void SetMinValue(int Bound);
    int MinValue() const { return MinValue_; }
    void SetMaxValue(int Bound);
    int MaxValue() const { return MaxValue_; }

    // Shows NewValue brought into MinValue..MaxValue; raises OnChange if that changed the text.
    void SetValue(int NewValue);
    // The number that the text holds, read by controls::ValueOfText with MinValue for a text
    // that holds none.
    int Value() const;
    QString Text() const;

    // With the editor disabled nothing can be typed, pasted, cut or deleted; the field still
    // takes the focus, and the arrows and the Up and Down keys still step.
    void SetEditorEnabled(bool Enabled);

    TNotifyEvent OnChange;

    // Replaces the clock that drives the repeat of a held arrow (tests drive it by hand).
    void SetRepeatTimer(std::unique_ptr<controls::TRepeatTimer> Timer);

    // The arrow buttons, in the control's own coordinates.
    QRect UpButtonRect() const;
    QRect DownButtonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    using TArrow = controls::TSpinArrow;

    QStyleOptionSpinBox StyleOption() const;
    QRect SubControlRect(QStyle::SubControl SubControl) const;
    TArrow ArrowAt(const QPoint& Position) const;
    bool HandleStepKey(const QKeyEvent& Key);

    void CancelPress();
    void RepeatTimeout();
    // Does what the arrows asked for: repaints them, steps.
    void Follow(controls::TSpinArrows::TAnswer Answer);

    void Step(int Delta);
    void ShowText(const QString& Text);
    void RaiseChange();
    void TextChangedInEditor();

    void PlaceEditor();
    void FitHeightToFont();
    void KeepOwnCursors();

    QLineEdit* Editor_ = nullptr;
    std::unique_ptr<controls::TRepeatTimer> Timer_;
    controls::TSpinArrows Arrows_;
    int MinValue_ = 0;
    int MaxValue_ = 100;
    bool ShowingText_ = false;
};
