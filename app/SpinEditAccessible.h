#pragma once

#include <QAccessibleWidget>

class TSpinEdit;

// What assistive tools see of a spin control: a spin button, named by its label, whose value is
// the control's number within its range. Setting the value through them does what a step does:
// the number is brought into the range, the field shows it and OnChange follows if the text
// changed. The text inside is only read (see TSpinEditorAccessible), so that the field never
// shows a number other than the control's value.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TSpinEditAccessible(TSpinEdit* Spin);

    void* interface_cast(QAccessible::InterfaceType Type) override;

    QVariant currentValue() const override;
    // A value that is not a number changes nothing; any other is rounded to the nearest whole
    // number, ties to even.
    void setCurrentValue(const QVariant& Value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    TSpinEdit* Spin() const;
};
