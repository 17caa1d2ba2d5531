#pragma once

#include <QAccessibleWidget>

class TSpinEdit;

// What assistive tools see of a spin control: one spin button, named by its label, that holds
// the keyboard focus while the editor inside it has it, whose value is the control's number
// within its range, and whose text is the number shown, as a native spin box presents itself.
// Setting the value through them does what a step does: the number is brought into the range,
// the field shows it and OnChange follows if the text changed. The text is only read: there is no
// editable-text interface, so that the field never shows a number other than the control's
// value. The editor is no child of it: its text, caret and selection are the spin button's own
// (TSpinEditorAccessible reads them).
//
// Qt's own interface for spin boxes, which a QAbstractSpinBox would get, cannot take its place:
// it always offers the editable-text interface, and carries out its calls by setting the line
// edit's text, past its read-only state and its validator, so that a client could make the field
// show "999" or "abc".
class TSpinEditAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
  public:
    explicit TSpinEditAccessible(TSpinEdit* Spin);

    void* interface_cast(QAccessible::InterfaceType Type) override;
    int childCount() const override;
    QAccessibleInterface* child(int Index) const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    QString text(QAccessible::Text Kind) const override;
    void setText(QAccessible::Text Kind, const QString& Text) override;

    QVariant currentValue() const override;
    // A value that is not a number changes nothing; any other is rounded to the nearest whole
    // number, ties to even.
    void setCurrentValue(const QVariant& Value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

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
    TSpinEdit* Spin() const;
    // The text of the editor inside, which this one's text is.
    QAccessibleTextInterface* EditorText() const;
};
