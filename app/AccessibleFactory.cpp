#include "AccessibleFactory.h"

#include "PaintBox.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"
#include "SpinEditor.h"
#include "SpinEditorAccessible.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <vector>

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

// Whoever had Qt's update handler before this program: Qt's own bridge to assistive tools when
// it is none.
QAccessible::UpdateHandler NextHandler = nullptr;

void PassOn(QAccessibleEvent* Event) {
    if (NextHandler) {
        NextHandler(Event);
        return;
    }
    // With no handler in the way, Qt hands the event to its bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(Event);
    QAccessible::installUpdateHandler(AnnounceFromSpinControl);
}

// The spin control whose editor Object is, or none.
TSpinEdit* SpinControlOfEditor(QObject* Object) {
    if (!qobject_cast<TSpinEditor*>(Object)) {
        return nullptr;
    }
    return qobject_cast<TSpinEdit*>(Object->parent());
}

// What an editor was like at its last event: its text, and whether that event ended its
// selection.
struct TEditorLastSeen {
    QPointer<QLineEdit> Editor;
    QString Text;
    bool SelectionEnded = false;
};

std::vector<TEditorLastSeen> LastSeen;

TEditorLastSeen& LastSeenOf(QLineEdit* Editor) {
    std::erase_if(LastSeen, [](const TEditorLastSeen& Seen) { return Seen.Editor.isNull(); });
    const auto Found =
        std::find_if(LastSeen.begin(), LastSeen.end(),
                     [Editor](const TEditorLastSeen& Seen) { return Seen.Editor == Editor; });
    if (Found != LastSeen.end()) {
        return *Found;
    }
    return LastSeen.emplace_back(TEditorLastSeen{Editor, Editor->text(), false});
}

void PassOnFrom(TSpinEdit* Spin, QAccessibleEvent* Event) {
    switch (Event->type()) {
    case QAccessible::Focus: {
        QAccessibleEvent Focus(Spin, QAccessible::Focus);
        PassOn(&Focus);
        return;
    }
    case QAccessible::TextCaretMoved: {
        auto* Caret = static_cast<QAccessibleTextCursorEvent*>(Event);
        QAccessibleTextCursorEvent Moved(Spin, Caret->cursorPosition());
        PassOn(&Moved);
        return;
    }
    case QAccessible::TextInserted: {
        auto* Insert = static_cast<QAccessibleTextInsertEvent*>(Event);
        QAccessibleTextInsertEvent Inserted(Spin, Insert->changePosition(), Insert->textInserted());
        PassOn(&Inserted);
        return;
    }
    case QAccessible::TextRemoved: {
        auto* Remove = static_cast<QAccessibleTextRemoveEvent*>(Event);
        QAccessibleTextRemoveEvent Removed(Spin, Remove->changePosition(), Remove->textRemoved());
        PassOn(&Removed);
        return;
    }
    case QAccessible::TextSelectionChanged:
        // A native spin box keeps its selection to its editor, which assistive tools cannot read:
        // they hear nothing of it, and take the selection, when they want it, from the text.
        // Announced, it would be read out before the focus on entering with Tab, and as a change
        // of the text when a step or a caret move ends it.
        return;
    case QAccessible::TextUpdated: {
        auto* Update = static_cast<QAccessibleTextUpdateEvent*>(Event);
        QAccessibleTextUpdateEvent Updated(Spin, Update->changePosition(), Update->textRemoved(),
                                           Update->textInserted());
        PassOn(&Updated);
        return;
    }
    default:
        PassOn(Event);
        return;
    }
}

// Passes on an event of Spin's editor, and remembers what the editor was like at it.
void PassOnFromEditor(TSpinEdit* Spin, QAccessibleEvent* Event) {
    auto* Editor = static_cast<QLineEdit*>(Event->object());
    TEditorLastSeen& Seen = LastSeenOf(Editor);
    // The caret move that ends a selection (Left or Right after entering with Tab), and the one
    // that comes with a new number (a line edit puts its caret after the text it is given), are
    // no news in a native spin box: its editor does not announce them. Read out, the second would
    // say the number, or "blank", once more before the new value.
    const bool QuietCaret = Seen.SelectionEnded || Seen.Text != Editor->text();
    Seen.Text = Editor->text();
    Seen.SelectionEnded =
        Event->type() == QAccessible::TextSelectionChanged && !Editor->hasSelectedText();
    if (Event->type() == QAccessible::TextCaretMoved && QuietCaret) {
        return;
    }
    PassOnFrom(Spin, Event);
}

} // namespace

void AnnounceFromSpinControl(QAccessibleEvent* Event) {
    if (TSpinEdit* Spin = SpinControlOfEditor(Event->object())) {
        PassOnFromEditor(Spin, Event);
        return;
    }
    PassOn(Event);
}

void InstallAccessibleFactory() {
    QAccessible::removeFactory(CreateInterface);
    QAccessible::installFactory(CreateInterface);
    const QAccessible::UpdateHandler Previous =
        QAccessible::installUpdateHandler(AnnounceFromSpinControl);
    if (Previous != AnnounceFromSpinControl) {
        NextHandler = Previous;
    }
}
