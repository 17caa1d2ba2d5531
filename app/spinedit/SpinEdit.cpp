#include "SpinEdit.h"

#include "QtRepeatTimer.h"
#include "SpinEditor.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStylePainter>

#include <algorithm>
#include <string_view>

TSpinEdit::TSpinEdit(QWidget* Parent) : QWidget(Parent), Editor_(new TSpinEditor(this)) {
    Editor_->setFrame(false);
    // Typed text may only be a sign and digits; whether it is a number is decided when it is read.
    Editor_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[+-]?[0-9]*")), Editor_));
    Editor_->setText(QStringLiteral("0"));
    Editor_->installEventFilter(this);
    connect(Editor_, &QLineEdit::textChanged, this, [this] { TextChangedInEditor(); });

    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(Editor_);
    KeepOwnCursors();
    SetRepeatTimer(nullptr);
    FitHeightToFont();
}

TSpinEdit::~TSpinEdit() {
    // The clock must not call back into a control that is going away.
    if (Timer_) {
        Timer_->Stop();
        Timer_->OnTimeout = nullptr;
    }
}

void TSpinEdit::SetMinValue(int Bound) {
    MinValue_ = Bound;
}

void TSpinEdit::SetMaxValue(int Bound) {
    MaxValue_ = Bound;
}

void TSpinEdit::SetValue(int NewValue) {
    ShowText(QString::number(controls::KeptInRange(NewValue, MinValue_, MaxValue_)));
}

int TSpinEdit::Value() const {
    const QString Shown = Editor_->text();
    return controls::ValueOfText(
        std::u16string_view(QStringView(Shown).utf16(), static_cast<std::size_t>(Shown.size())),
        MinValue_);
}

QString TSpinEdit::Text() const {
    return Editor_->text();
}

void TSpinEdit::SetEditorEnabled(bool Enabled) {
    // A read-only line edit refuses every edit by key, paste, cut, drop and input method, yet keeps
    // the focus, the selection and copying.
    Editor_->setReadOnly(!Enabled);
    KeepOwnCursors();
}

void TSpinEdit::SetRepeatTimer(std::unique_ptr<controls::TRepeatTimer> Timer) {
    if (Timer_) {
        Timer_->Stop();
        Timer_->OnTimeout = nullptr;
    }
    Timer_ = Timer ? std::move(Timer) : std::make_unique<TQtRepeatTimer>();
    Timer_->OnTimeout = [this] { RepeatTimeout(); };
    Arrows_.SetClock(Timer_.get());
}

QRect TSpinEdit::UpButtonRect() const {
    return SubControlRect(QStyle::SC_SpinBoxUp);
}

QRect TSpinEdit::DownButtonRect() const {
    return SubControlRect(QStyle::SC_SpinBoxDown);
}

QSize TSpinEdit::sizeHint() const {
    // Room for the wider of the two bounds in the field, plus the frame and the arrows around it.
    const QFontMetrics Metrics(font());
    const int TextWidth = std::max(Metrics.horizontalAdvance(QString::number(MinValue_)),
                                   Metrics.horizontalAdvance(QString::number(MaxValue_)));
    const QMargins Margins = Editor_->textMargins();
    // What a line edit keeps free on either side of its text, and the caret's own width.
    constexpr int LineEditPadding = 2 + 2 + 2;
    const int FieldWidth = TextWidth + Margins.left() + Margins.right() + LineEditPadding;
    const QSize Field(FieldWidth, Editor_->sizeHint().height());
    const QStyleOptionSpinBox Option = StyleOption();
    return style()->sizeFromContents(QStyle::CT_SpinBox, &Option, Field, this);
}

QSize TSpinEdit::minimumSizeHint() const {
    return sizeHint();
}

bool TSpinEdit::event(QEvent* Event) {
    // A held arrow ends wherever the control can no longer tell that the button is still down:
    // the release could go elsewhere unseen.
    switch (Event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        CancelPress();
        break;
    default:
        break;
    }
    const bool Result = QWidget::event(Event);
    // Like an auto-sized edit, the control takes its height from its font when it is first
    // polished for showing; the height it was placed with only stands until then.
    if (Event->type() == QEvent::Polish) {
        FitHeightToFont();
    }
    return Result;
}

void TSpinEdit::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::FontChange:
        FitHeightToFont();
        PlaceEditor();
        break;
    case QEvent::StyleChange:
        PlaceEditor();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            CancelPress();
        }
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow()) {
            CancelPress();
        }
        break;
    default:
        break;
    }
}

void TSpinEdit::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    PlaceEditor();
}

void TSpinEdit::paintEvent(QPaintEvent* /*Event*/) {
    QStylePainter Painter(this);
    Painter.drawComplexControl(QStyle::CC_SpinBox, StyleOption());
}

void TSpinEdit::mousePressEvent(QMouseEvent* Event) {
    // The control's frame is no part of the form below it: every press here stays here.
    Event->accept();
    if (Event->button() == Qt::LeftButton) {
        Follow(Arrows_.Press(ArrowAt(Event->position().toPoint())));
    }
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* Event) {
    Event->accept();
    Follow(Arrows_.Track(ArrowAt(Event->position().toPoint())));
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* Event) {
    Event->accept();
    if (Event->button() == Qt::LeftButton) {
        Follow(Arrows_.Release(ArrowAt(Event->position().toPoint())));
    }
}

void TSpinEdit::hideEvent(QHideEvent* Event) {
    CancelPress();
    QWidget::hideEvent(Event);
}

bool TSpinEdit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Editor_) {
        switch (Event->type()) {
        case QEvent::KeyPress:
            if (HandleStepKey(static_cast<QKeyEvent&>(*Event))) {
                return true;
            }
            break;
        case QEvent::FocusOut:
            CancelPress();
            // The frame around the field shows whether the field has the focus.
            update();
            break;
        case QEvent::FocusIn:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

QStyleOptionSpinBox TSpinEdit::StyleOption() const {
    QStyleOptionSpinBox Option;
    Option.initFrom(this);
    Option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    Option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    // Both arrows stay live at the bounds: a step outwards is allowed and simply changes nothing.
    Option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    Option.frame = true;
    Option.activeSubControls = QStyle::SC_None;
    if (const TArrow Pressed = Arrows_.ShownPressed(); Pressed != TArrow::None) {
        Option.activeSubControls =
            Pressed == TArrow::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
        Option.state |= QStyle::State_Sunken;
    } else {
        Option.state &= ~QStyle::State_Sunken;
    }
    return Option;
}

QRect TSpinEdit::SubControlRect(QStyle::SubControl SubControl) const {
    const QStyleOptionSpinBox Option = StyleOption();
    return style()->subControlRect(QStyle::CC_SpinBox, &Option, SubControl, this);
}

TSpinEdit::TArrow TSpinEdit::ArrowAt(const QPoint& Position) const {
    if (UpButtonRect().contains(Position)) {
        return TArrow::Up;
    }
    if (DownButtonRect().contains(Position)) {
        return TArrow::Down;
    }
    return TArrow::None;
}

bool TSpinEdit::HandleStepKey(const QKeyEvent& Key) {
    // Every key-down steps, the keyboard's own repetition included, whatever modifiers are held.
    switch (Key.key()) {
    case Qt::Key_Up:
        Step(controls::StepOf(TArrow::Up));
        return true;
    case Qt::Key_Down:
        Step(controls::StepOf(TArrow::Down));
        return true;
    default:
        return false;
    }
}

void TSpinEdit::CancelPress() {
    Follow(Arrows_.Cancel());
}

void TSpinEdit::RepeatTimeout() {
    Follow(Arrows_.Tick(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)));
}

void TSpinEdit::Follow(controls::TSpinArrows::TAnswer Answer) {
    if (Answer.Repaint) {
        update();
    }
    if (Answer.Step != 0) {
        Step(Answer.Step);
    }
}

void TSpinEdit::Step(int Delta) {
    ShowText(QString::number(controls::SteppedValue(Value(), Delta, MinValue_, MaxValue_)));
}

void TSpinEdit::ShowText(const QString& Text) {
    if (Text == Editor_->text()) {
        return;
    }
    // The change is raised here rather than from the editor's signal, so that a handler runs
    // from this control's own code.
    ShowingText_ = true;
    Editor_->setText(Text);
    ShowingText_ = false;
    // Assistive tools follow the spin button's value, not only the text inside it.
    QAccessibleValueChangeEvent ValueChanged(this, Value());
    QAccessible::updateAccessibility(&ValueChanged);
    RaiseChange();
}

void TSpinEdit::RaiseChange() {
    if (OnChange) {
        OnChange(this);
    }
}

void TSpinEdit::TextChangedInEditor() {
    if (!ShowingText_) {
        RaiseChange();
    }
}

void TSpinEdit::PlaceEditor() {
    Editor_->setGeometry(SubControlRect(QStyle::SC_SpinBoxEditField));
}

void TSpinEdit::FitHeightToFont() {
    resize(width(), sizeHint().height());
}

void TSpinEdit::KeepOwnCursors() {
    // Set explicitly, so that a pointer shape set on the form does not reach into the control.
    setCursor(Qt::ArrowCursor);
    Editor_->setCursor(Qt::IBeamCursor);
}
