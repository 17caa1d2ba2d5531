/*
 * Presents the spin control and its inner editor as one accessible object. Value requests go to
 * the control, which keeps the range, while caret, selection and character requests are handed to
 * the editor's own text interface, looked up afresh on each call.
 */
#include "SpinEditAccessible.h"

#include "SpinEdit.h"
#include "SpinEditor.h"

#include <algorithm>
#include <cmath>

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* Spin)
    : QAccessibleWidget(Spin, QAccessible::SpinBox) {}

// The casts matter: each interface is a separate base with its own address inside the object, and
// the caller turns the void pointer straight back into that base.
void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    // No EditableTextInterface: every request to set, insert, delete, cut or paste text is one
    // that the control does not offer, and so fails.
    if (Type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(Type);
}

// The editor is a child widget that the base class would report. This and the next three methods
// must agree that there is none.
int TSpinEditAccessible::childCount() const {
    return 0;
}

QAccessibleInterface* TSpinEditAccessible::child(int /*Index*/) const {
    return nullptr;
}

int TSpinEditAccessible::indexOfChild(const QAccessibleInterface* /*Child*/) const {
    return -1;
}

QAccessibleInterface* TSpinEditAccessible::childAt(int /*X*/, int /*Y*/) const {
    return nullptr;
}

QString TSpinEditAccessible::text(QAccessible::Text Kind) const {
    if (Kind == QAccessible::Value) {
        return Spin()->Text();
    }
    return QAccessibleWidget::text(Kind);
}

void TSpinEditAccessible::setText(QAccessible::Text Kind, const QString& Text) {
    // The text changes only with the value.
    if (Kind == QAccessible::Value) {
        return;
    }
    QAccessibleWidget::setText(Kind, Text);
}

QVariant TSpinEditAccessible::currentValue() const {
    return Spin()->Value();
}

void TSpinEditAccessible::setCurrentValue(const QVariant& Value) {
    bool IsNumber = false;
    const double Number = Value.toDouble(&IsNumber);
    // NaN has to be stopped here: it compares false with both bounds, so clamp would let it
    // through to the int conversion. Infinities pass and end at a bound.
    if (!IsNumber || std::isnan(Number)) {
        return;
    }
    // Brought into the range before it becomes an int, so that no value can overflow it.
    const double InRange =
        std::clamp(Number, double(Spin()->MinValue()), double(Spin()->MaxValue()));
    // In a range of 1 to 10, 12.7 is clamped to 10, 2.5 becomes 2 and 3.5 becomes 4 in the default
    // rounding mode.
    Spin()->SetValue(static_cast<int>(std::nearbyint(InRange)));
}

QVariant TSpinEditAccessible::maximumValue() const {
    return Spin()->MaxValue();
}

QVariant TSpinEditAccessible::minimumValue() const {
    return Spin()->MinValue();
}

QVariant TSpinEditAccessible::minimumStepSize() const {
    return TSpinEdit::StepSize;
}

// Both offsets come back as 0 when nothing is selected or the index is not 0.
void TSpinEditAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
    EditorText()->selection(SelectionIndex, StartOffset, EndOffset);
}

int TSpinEditAccessible::selectionCount() const {
    return EditorText()->selectionCount();
}

// Replaces the present selection, as the editor holds one at most.
void TSpinEditAccessible::addSelection(int StartOffset, int EndOffset) {
    EditorText()->addSelection(StartOffset, EndOffset);
}

void TSpinEditAccessible::removeSelection(int SelectionIndex) {
    EditorText()->removeSelection(SelectionIndex);
}

// The end is exclusive: offsets 1 and 3 select two characters. An index other than 0 changes
// nothing.
void TSpinEditAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
    EditorText()->setSelection(SelectionIndex, StartOffset, EndOffset);
}

int TSpinEditAccessible::cursorPosition() const {
    return EditorText()->cursorPosition();
}

void TSpinEditAccessible::setCursorPosition(int Position) {
    EditorText()->setCursorPosition(Position);
}

// Offsets are clamped to the text, and a negative end means up to its end: for "1250", 1 and 3
// give "25", 2 and -1 give "50".
QString TSpinEditAccessible::text(int StartOffset, int EndOffset) const {
    return EditorText()->text(StartOffset, EndOffset);
}

int TSpinEditAccessible::characterCount() const {
    return EditorText()->characterCount();
}

// In screen coordinates; an offset outside the text gives an empty rectangle.
QRect TSpinEditAccessible::characterRect(int Offset) const {
    return EditorText()->characterRect(Offset);
}

// Gives -1 when the screen point lies on no character.
int TSpinEditAccessible::offsetAtPoint(const QPoint& Point) const {
    return EditorText()->offsetAtPoint(Point);
}

void TSpinEditAccessible::scrollToSubstring(int StartIndex, int EndIndex) {
    EditorText()->scrollToSubstring(StartIndex, EndIndex);
}

QString TSpinEditAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
    return EditorText()->attributes(Offset, StartOffset, EndOffset);
}

TSpinEdit* TSpinEditAccessible::Spin() const {
    return static_cast<TSpinEdit*>(widget());
}

// Relies on the editor being a direct child of the spin control and on its accessible object
// offering a text interface. Qt owns that object, so callers must not delete it.
QAccessibleTextInterface* TSpinEditAccessible::EditorText() const {
    auto* Editor = Spin()->findChild<TSpinEditor*>(QString(), Qt::FindDirectChildrenOnly);
    return QAccessible::queryAccessibleInterface(Editor)->textInterface();
}
