#pragma once

#include "EventTypes.h"
#include "RepeatTimer.h"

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
// Every step changes the number by one. A click on an arrow steps once, at the release over the
// arrow that was pressed. Held down, the arrow repeats: a first step 400 ms after the press, then
// one every 100 ms for as long as the pointer stays on that arrow, and a last step at the release
// over it. The hold ends without a step as soon as the control can no longer see the button held:
// when it is hidden or disabled, loses the focus, its window is deactivated, it loses the mouse
// grab, or a repeat finds the left button up. The Up and Down keys step once per key-down, the
// keyboard's own repetition included. OnChange follows every change of the text; a step that the
// range stops changes nothing and raises nothing.
class TSpinEdit : public QWidget {
    Q_OBJECT

  public:
    static constexpr int StepSize = 1;
    static constexpr int FirstRepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit TSpinEdit(QWidget* Parent = nullptr);
    ~TSpinEdit() override;

    // The range only bounds what SetValue and the steps produce; changing it leaves the text.
    void SetMinValue(int Bound);
    int MinValue() const { return MinValue_; }
    void SetMaxValue(int Bound);
    int MaxValue() const { return MaxValue_; }

    // Shows NewValue brought into MinValue..MaxValue; raises OnChange if that changed the text.
    void SetValue(int NewValue);
    // The whole number that the text holds; a text that holds none (an empty one) reads as
    // MinValue. Not brought into the range: a typed text is taken as it is.
    int Value() const;
    QString Text() const;

    // With the editor disabled nothing can be typed, pasted, cut or deleted; the field still
    // takes the focus, and the arrows and the Up and Down keys still step.
    void SetEditorEnabled(bool Enabled);
    bool EditorEnabled() const { return EditorEnabled_; }

    TNotifyEvent OnChange;

    // Replaces the clock that drives the repeat of a held arrow (tests drive it by hand).
    void SetRepeatTimer(std::unique_ptr<TRepeatTimer> Timer);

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
    enum class TArrow { None, Up, Down };

    QStyleOptionSpinBox StyleOption() const;
    QRect SubControlRect(QStyle::SubControl SubControl) const;
    TArrow ArrowAt(const QPoint& Position) const;
    bool HandleStepKey(const QKeyEvent& Key);

    void PressArrow(TArrow Arrow);
    void TrackPointer(const QPoint& Position);
    void ReleaseArrow(const QPoint& Position);
    void CancelPress();
    void RepeatTimeout();

    void Step(TArrow Arrow);
    int KeptInRange(long long Number) const;
    void ShowText(const QString& Text);
    void RaiseChange();
    void TextChangedInEditor();

    void PlaceEditor();
    void FitHeightToFont();
    void KeepOwnCursors();

    QLineEdit* Editor_ = nullptr;
    std::unique_ptr<TRepeatTimer> Timer_;
    int MinValue_ = 0;
    int MaxValue_ = 100;
    bool EditorEnabled_ = true;
    TArrow PressedArrow_ = TArrow::None;
    bool PointerOnPressedArrow_ = false;
    bool AwaitingFirstRepeat_ = false;
    bool ShowingText_ = false;
};
