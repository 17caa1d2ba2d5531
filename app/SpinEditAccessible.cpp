#include "SpinEditAccessible.h"

#include "SpinEdit.h"

#include <algorithm>
#include <cmath>

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* Spin)
    : QAccessibleWidget(Spin, QAccessible::SpinBox) {}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(Type);
}

QVariant TSpinEditAccessible::currentValue() const {
    return Spin()->Value();
}

void TSpinEditAccessible::setCurrentValue(const QVariant& Value) {
    bool IsNumber = false;
    const double Number = Value.toDouble(&IsNumber);
    if (!IsNumber || std::isnan(Number)) {
        return;
    }
    // Brought into the range before it becomes an int, so that no value can overflow it.
    const double InRange =
        std::clamp(Number, double(Spin()->MinValue()), double(Spin()->MaxValue()));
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

TSpinEdit* TSpinEditAccessible::Spin() const {
    return static_cast<TSpinEdit*>(widget());
}
