#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// The text of the editor inside a spin control, which assistive tools read as the spin button's
// own (TSpinEditAccessible): its caret and selection, which they can read and move, but no change
// of the text. There is no editable-text interface, and the text refuses to be set as a value:
// the number changes only through the spin control's value, so the text always shows the number
// the control holds. The editor itself is no control for them: they reach it through no parent
// and are never told it has the focus, which the spin button holds for it. (Qt's AT-SPI bridge
// still answers a set, insert, delete, cut or paste sent straight to this object with success; it
// carries it out by setting the text as a value, which is refused here, so the text stays as it
// was.)
class TSpinEditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TSpinEditorAccessible(QLineEdit* Editor);

    void* interface_cast(QAccessible::InterfaceType Type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text Kind) const override;
    void setText(QAccessible::Text Kind, const QString& Text) override;

    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    int selectionCount() const override;
    void addSelection(int StartOffset, int EndOffset) override;
    void removeSelection(int SelectionIndex) override;
    void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    QString text(int StartOffset, int EndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int Offset) const override;
    int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int StartIndex, int EndIndex) override;
    QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

  private:
    QLineEdit* Editor() const;
    // Where the characters before Offset end, in the editor's own coordinates.
    int TextX(int Offset) const;
};
