#include "SpinEditorAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace {

// A line edit keeps this many pixels free between its contents' edge and its text.
constexpr int LineEditTextMargin = 2;

} // namespace

TSpinEditorAccessible::TSpinEditorAccessible(QLineEdit* Editor)
    : QAccessibleWidget(Editor, QAccessible::EditableText) {}

void* TSpinEditorAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // No EditableTextInterface: every request to set, insert, delete, cut or paste text is one
    // that the editor does not offer, and so fails.
    if (Type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(Type);
}

QAccessible::State TSpinEditorAccessible::state() const {
    QAccessible::State State = QAccessibleWidget::state();
    State.readOnly = true;
    State.selectableText = true;
    // The spin button is what takes and holds the focus.
    State.focusable = false;
    State.focused = false;
    return State;
}

QString TSpinEditorAccessible::text(QAccessible::Text Kind) const {
    if (Kind == QAccessible::Value) {
        return Editor()->text();
    }
    return QAccessibleWidget::text(Kind);
}

void TSpinEditorAccessible::setText(QAccessible::Text Kind, const QString& Text) {
    if (Kind == QAccessible::Value) {
        return;
    }
    QAccessibleWidget::setText(Kind, Text);
}

void TSpinEditorAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
    *StartOffset = 0;
    *EndOffset = 0;
    if (SelectionIndex == 0 && Editor()->hasSelectedText()) {
        *StartOffset = Editor()->selectionStart();
        *EndOffset = Editor()->selectionEnd();
    }
}

int TSpinEditorAccessible::selectionCount() const {
    return Editor()->hasSelectedText() ? 1 : 0;
}

void TSpinEditorAccessible::addSelection(int StartOffset, int EndOffset) {
    // A line edit has one selection at most.
    setSelection(0, StartOffset, EndOffset);
}

void TSpinEditorAccessible::removeSelection(int SelectionIndex) {
    if (SelectionIndex == 0) {
        Editor()->deselect();
    }
}

void TSpinEditorAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
    if (SelectionIndex == 0) {
        Editor()->setSelection(StartOffset, EndOffset - StartOffset);
    }
}

int TSpinEditorAccessible::cursorPosition() const {
    return Editor()->cursorPosition();
}

void TSpinEditorAccessible::setCursorPosition(int Position) {
    Editor()->setCursorPosition(Position);
}

QString TSpinEditorAccessible::text(int StartOffset, int EndOffset) const {
    const QString Text = Editor()->text();
    const int Start = std::clamp(StartOffset, 0, int(Text.size()));
    const int End =
        EndOffset < 0 ? int(Text.size()) : std::clamp(EndOffset, Start, int(Text.size()));
    return Text.mid(Start, End - Start);
}

int TSpinEditorAccessible::characterCount() const {
    return int(Editor()->text().size());
}

QRect TSpinEditorAccessible::characterRect(int Offset) const {
    if (Offset < 0 || Offset >= characterCount()) {
        return {};
    }
    const QFontMetrics Metrics(Editor()->font());
    const QRect Contents = Editor()->contentsRect().marginsRemoved(Editor()->textMargins());
    const int Top = Contents.top() + (Contents.height() - Metrics.height()) / 2;
    const QRect Local(TextX(Offset), Top, TextX(Offset + 1) - TextX(Offset), Metrics.height());
    return QRect(Editor()->mapToGlobal(Local.topLeft()), Local.size());
}

int TSpinEditorAccessible::offsetAtPoint(const QPoint& Point) const {
    for (int Offset = 0; Offset < characterCount(); ++Offset) {
        if (characterRect(Offset).contains(Point)) {
            return Offset;
        }
    }
    return -1;
}

void TSpinEditorAccessible::scrollToSubstring(int /*StartIndex*/, int /*EndIndex*/) {
    // The field is as wide as the widest number of the range: the whole text is always in view.
}

QString TSpinEditorAccessible::attributes(int /*Offset*/, int* StartOffset, int* EndOffset) const {
    // One run without attributes of its own covers the whole text.
    *StartOffset = 0;
    *EndOffset = characterCount();
    return {};
}

QLineEdit* TSpinEditorAccessible::Editor() const {
    return static_cast<QLineEdit*>(widget());
}

int TSpinEditorAccessible::TextX(int Offset) const {
    // The editor's text is left-aligned and, being short, never scrolled.
    const QRect Contents = Editor()->contentsRect().marginsRemoved(Editor()->textMargins());
    return Contents.left() + LineEditTextMargin +
           QFontMetrics(Editor()->font()).horizontalAdvance(Editor()->text().left(Offset));
}
