#include "AccessibleFactory.h"

#include "PaintBox.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"
#include "SpinEditor.h"
#include "SpinEditorAccessible.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt asks with the class name of each class of the object in turn, the most derived first, and
// asks its own factory before this one; each interface here answers for a class of the program's
// own, which Qt's factory does not know.
bool IsClass(const QString& Key, const QMetaObject& Class) {
    return Key == QLatin1StringView(Class.className());
}

QAccessibleInterface* CreateInterface(const QString& Key, QObject* Object) {
    if (IsClass(Key, TForm1::staticMetaObject)) {
        return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Window);
    }
    if (IsClass(Key, TPaintBox::staticMetaObject)) {
        return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Graphic);
    }
    if (IsClass(Key, TSpinEdit::staticMetaObject)) {
        return new TSpinEditAccessible(static_cast<TSpinEdit*>(Object));
    }
    if (IsClass(Key, TSpinEditor::staticMetaObject)) {
        return new TSpinEditorAccessible(static_cast<TSpinEditor*>(Object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory() {
    QAccessible::removeFactory(CreateInterface);
    QAccessible::installFactory(CreateInterface);
}
