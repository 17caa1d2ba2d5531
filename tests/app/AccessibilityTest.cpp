// What assistive tools learn of the window through Qt's accessibility interfaces: the window is a
// frame named by its caption; each spin control is one spin button named by the text of the label
// before it, which holds the focus and announces its editor's focus, text and caret as its own,
// whose value can be read and set like a step, and whose text can be read but not changed; the
// field is a graphic that says what it is and what dragging on it does.
#include "AccessibleFactory.h"
#include "FormFixture.h"
#include "TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

QAccessibleInterface* Accessible(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object);
}

QString NameOf(QObject* Object) {
    QAccessibleInterface* Interface = Accessible(Object);
    return Interface ? Interface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Whether Wanted can be reached from Root by walking down the children, as a screen reader
// walks the window.
bool InTree(QAccessibleInterface* Root, QAccessibleInterface* Wanted, int Depth = 0) {
    if (!Root || Depth > 32) {
        return false;
    }
    if (Root == Wanted) {
        return true;
    }
    for (int k = 0; k < Root->childCount(); ++k) {
        if (InTree(Root->child(k), Wanted, Depth + 1)) {
            return true;
        }
    }
    return false;
}

struct TLabelledSpin {
    QLabel* Label;
    TSpinEdit* Spin;
};

TLabelledSpin Row(const TForm1& Form, int Index) {
    return Index == 1 ? TLabelledSpin{Form.Label1, Form.SpinEdit1}
                      : TLabelledSpin{Form.Label2, Form.SpinEdit2};
}

// The editor inside a spin control, where the keyboard focus lands.
QWidget* EditorOf(TSpinEdit* Spin) {
    return Spin->focusProxy();
}

int GridCount(int Index) {
    return Index == 1 ? Plot.NX : Plot.NY;
}

// What reaches assistive tools of an event: its kind, the object it comes from, and what it says
// of the text (the caret or change position, the text removed and the text inserted).
struct THeard {
    QAccessible::Event Type;
    QObject* Source;
    int Position = -1;
    QString Removed;
    QString Inserted;

    bool operator==(const THeard&) const = default;
};

std::vector<THeard> Heard;

void Hear(QAccessibleEvent* Event) {
    THeard Entry{Event->type(), Event->object(), -1, {}, {}};
    switch (Event->type()) {
    case QAccessible::TextCaretMoved:
        Entry.Position = static_cast<QAccessibleTextCursorEvent*>(Event)->cursorPosition();
        break;
    case QAccessible::TextUpdated: {
        auto* Update = static_cast<QAccessibleTextUpdateEvent*>(Event);
        Entry.Position = Update->changePosition();
        Entry.Removed = Update->textRemoved();
        Entry.Inserted = Update->textInserted();
        break;
    }
    case QAccessible::TextInserted: {
        auto* Insert = static_cast<QAccessibleTextInsertEvent*>(Event);
        Entry.Position = Insert->changePosition();
        Entry.Inserted = Insert->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* Remove = static_cast<QAccessibleTextRemoveEvent*>(Event);
        Entry.Position = Remove->changePosition();
        Entry.Removed = Remove->textRemoved();
        break;
    }
    default:
        break;
    }
    Heard.push_back(Entry);
}

// Puts Hear where assistive tools would be, behind the program's own handler: Qt hands events
// to handlers only while a tool listens, which no tool does on the offscreen platform, so the
// tests hand them over themselves.
void ListenBehindTheProgram() {
    QAccessible::installUpdateHandler(Hear);
    InstallAccessibleFactory();
    Heard.clear();
}

using TMakeEvent = std::function<std::unique_ptr<QAccessibleEvent>(QObject*)>;

} // namespace

Q_DECLARE_METATYPE(TMakeEvent)
Q_DECLARE_METATYPE(std::function<void(TSpinEdit*)>)

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void spinControlIsNamedByItsLabel_data();
    void spinControlIsNamedByItsLabel();
    void focusLandsOnAControlNamedByItsLabel();
    void fieldIsNamedAndDescribesDragging();
    void windowIsAFrameNamedByItsCaption();
    void spinControlIsASpinButtonWithItsRange_data();
    void spinControlIsASpinButtonWithItsRange();
    void settingTheValueStepsTheControl_data();
    void settingTheValueStepsTheControl();
    void editorTextIsReadButNeverChanged();
    void editorIsNoControlOfItsOwn();
    void editorEventsAreAnnouncedFromTheSpinControl_data();
    void editorEventsAreAnnouncedFromTheSpinControl();
    void editorSelectionIsNotAnnounced();
    void caretMoveThatEndsASelectionIsNotAnnounced();
    void caretMoveThatComesWithANewNumberIsNotAnnounced_data();
    void caretMoveThatComesWithANewNumberIsNotAnnounced();
    void eventsOfOtherObjectsPassUnchanged();
};

void AccessibilityTest::spinControlIsNamedByItsLabel_data() {
    QTest::addColumn<int>("Index");
    QTest::addColumn<QString>("Text");
    QTest::newRow("SpinEdit1") << 1 << QStringLiteral("Количество точек по оси \u0425=");
    QTest::newRow("SpinEdit2") << 2 << QStringLiteral("Количество точек по оси Y=");
}

void AccessibilityTest::spinControlIsNamedByItsLabel() {
    QFETCH(int, Index);
    QFETCH(QString, Text);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    const auto [Label, Spin] = Row(*F.Form, Index);
    QCOMPARE(Label->text(), Text);
    QCOMPARE(Label->buddy(), Spin);
    QCOMPARE(NameOf(Spin), Text);

    // The relation both ways: the spin control is labelled by the label, the label labels it.
    QAccessibleInterface* SpinInterface = Accessible(Spin);
    QAccessibleInterface* LabelInterface = Accessible(Label);
    const auto LabelledBy = SpinInterface->relations(QAccessible::Label);
    QCOMPARE(LabelledBy.size(), 1);
    QCOMPARE(LabelledBy.front().first, LabelInterface);
    const auto Labels = LabelInterface->relations(QAccessible::Labelled);
    QCOMPARE(Labels.size(), 1);
    QCOMPARE(Labels.front().first, SpinInterface);
    QCOMPARE(LabelInterface->text(QAccessible::Name), Text);
    QVERIFY(InTree(Accessible(F.Form.get()), SpinInterface));
}

void AccessibilityTest::focusLandsOnAControlNamedByItsLabel() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    for (const int Index : {1, 2, 1}) {
        const auto [Label, Spin] = Row(*F.Form, Index);
        const auto [OtherLabel, Other] = Row(*F.Form, 3 - Index);
        QWidget* Focused = QApplication::focusWidget();
        QVERIFY(Focused);
        QVERIFY(Focused == Spin || Spin->isAncestorOf(Focused));
        // For assistive tools the spin button holds the focus, and the other one does not.
        QVERIFY(Accessible(Spin)->state().focused);
        QVERIFY(Accessible(Spin)->state().focusable);
        QVERIFY(!Accessible(Other)->state().focused);
        QCOMPARE(NameOf(Spin), Label->text());
        QTest::keyClick(F.Window(), Qt::Key_Tab);
    }
}

void AccessibilityTest::fieldIsNamedAndDescribesDragging() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QAccessibleInterface* Field = Accessible(F.Form->PaintBox1);
    QVERIFY(Field);
    QCOMPARE(Field->role(), QAccessible::Graphic);
    QCOMPARE(Field->text(QAccessible::Name), QStringLiteral("Поверхность"));
    QCOMPARE(Field->text(QAccessible::Description),
             QStringLiteral("Каркас поверхности z = cos(x)·sin(y)/(y²+1). Четыре кружка — начало "
                            "координат и концы осей X, Y и Z. Нажмите кнопку мыши на кружке и "
                            "отпустите её там, где должен оказаться его центр: картинка "
                            "перестраивается при отпускании."));
    QVERIFY(!Field->state().invisible);
    QVERIFY(InTree(Accessible(F.Form.get()), Field));
}

void AccessibilityTest::windowIsAFrameNamedByItsCaption() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QAccessibleInterface* Window = Accessible(F.Form.get());
    QCOMPARE(Window->role(), QAccessible::Window);
    QCOMPARE(Window->text(QAccessible::Name), QStringLiteral("Построение поверхности"));
    QCOMPARE(Window->parent(), Accessible(qApp));
}

void AccessibilityTest::spinControlIsASpinButtonWithItsRange_data() {
    QTest::addColumn<int>("Index");
    QTest::newRow("SpinEdit1") << 1;
    QTest::newRow("SpinEdit2") << 2;
}

void AccessibilityTest::spinControlIsASpinButtonWithItsRange() {
    QFETCH(int, Index);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QAccessibleInterface* Spin = Accessible(Row(*F.Form, Index).Spin);
    QCOMPARE(Spin->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* Value = Spin->valueInterface();
    QVERIFY(Value);
    QCOMPARE(Value->currentValue().toInt(), 20);
    QCOMPARE(Value->minimumValue().toInt(), 1);
    QCOMPARE(Value->maximumValue().toInt(), 50);
    QCOMPARE(Value->minimumStepSize().toInt(), 1);
    // The number is the spin button's own text, read but never edited, as in a native spin box:
    // nothing inside it is a second object.
    QVERIFY(Spin->textInterface());
    QCOMPARE(Spin->editableTextInterface(), nullptr);
    QCOMPARE(Spin->text(QAccessible::Value), QStringLiteral("20"));
    QCOMPARE(Spin->childCount(), 0);
    QCOMPARE(Spin->child(0), nullptr);
    const QRect Field = Row(*F.Form, Index).Spin->rect();
    const QPoint Centre = Row(*F.Form, Index).Spin->mapToGlobal(Field.center());
    QCOMPARE(Spin->childAt(Centre.x(), Centre.y()), nullptr);
    QCOMPARE(Spin->indexOfChild(Accessible(EditorOf(Row(*F.Form, Index).Spin))), -1);
}

void AccessibilityTest::settingTheValueStepsTheControl_data() {
    QTest::addColumn<int>("Index");
    QTest::addColumn<QVariant>("Set");
    QTest::addColumn<int>("Shown");
    for (const int Index : {1, 2}) {
        const char* Spin = Index == 1 ? "SpinEdit1" : "SpinEdit2";
        QTest::addRow("%s 35", Spin) << Index << QVariant(35.0) << 35;
        QTest::addRow("%s the lower bound", Spin) << Index << QVariant(1) << 1;
        QTest::addRow("%s below the range", Spin) << Index << QVariant(0.0) << 1;
        QTest::addRow("%s far above the range", Spin) << Index << QVariant(1e12) << 50;
        QTest::addRow("%s far below the range", Spin) << Index << QVariant(-1e12) << 1;
        QTest::addRow("%s rounded to the nearest", Spin) << Index << QVariant(33.6) << 34;
        QTest::addRow("%s a tie rounded to even", Spin) << Index << QVariant(32.5) << 32;
        QTest::addRow("%s a number as text", Spin) << Index << QVariant(QStringLiteral("12")) << 12;
        QTest::addRow("%s the value it has", Spin) << Index << QVariant(20) << 20;
        QTest::addRow("%s not a number", Spin) << Index << QVariant(QStringLiteral("abc")) << 20;
        QTest::addRow("%s NaN", Spin) << Index << QVariant(std::nan("")) << 20;
    }
}

void AccessibilityTest::settingTheValueStepsTheControl() {
    QFETCH(int, Index);
    QFETCH(QVariant, Set);
    QFETCH(int, Shown);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TSpinEdit* Spin = Row(*F.Form, Index).Spin;
    const std::string Handler = Index == 1 ? "SpinEdit1Change" : "SpinEdit2Change";
    const long Paints = F.Count("PaintBox1Paint");

    Accessible(Spin)->valueInterface()->setCurrentValue(Set);

    // Everything has happened inside the call, as after a step: no event had to run for it.
    const int Changes = Shown == 20 ? 0 : 1;
    QCOMPARE(Spin->Text(), QString::number(Shown));
    QCOMPARE(Accessible(Spin)->valueInterface()->currentValue().toInt(), Shown);
    QCOMPARE(F.Count(Handler), Changes);
    QCOMPARE(F.Count("PaintBox1Paint"), Paints + Changes);
    QCOMPARE(GridCount(Index), Shown);
    QCOMPARE(F.FieldPicture(),
             RenderedPicture(Plot, F.Form->PaintBox1->width(), F.Form->PaintBox1->height()));
}

void AccessibilityTest::editorTextIsReadButNeverChanged() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TSpinEdit* Spin = F.Form->SpinEdit1;
    QAccessibleInterface* Control = Accessible(Spin);
    QVERIFY(Control);
    QVERIFY(Control->state().focused);

    // No route to change the text: no editable-text interface, and the value text refuses to be
    // set, on the spin button and on the editor's text behind it.
    QAccessibleInterface* Editor = Accessible(EditorOf(Spin));
    QCOMPARE(Control->editableTextInterface(), nullptr);
    QCOMPARE(Editor->editableTextInterface(), nullptr);
    QCOMPARE(Editor->valueInterface(), nullptr);
    QVERIFY(Editor->state().readOnly);
    Control->setText(QAccessible::Value, QStringLiteral("999"));
    Editor->setText(QAccessible::Value, QStringLiteral("999"));
    QCOMPARE(Spin->Text(), QStringLiteral("20"));
    QCOMPARE(F.Count("SpinEdit1Change"), 0);

    // Reading, the caret and the selection work as in any line edit.
    QAccessibleTextInterface* Text = Control->textInterface();
    QVERIFY(Text);
    QCOMPARE(Control->text(QAccessible::Value), QStringLiteral("20"));
    QCOMPARE(Text->characterCount(), 2);
    QCOMPARE(Text->text(0, 2), QStringLiteral("20"));
    QCOMPARE(Text->text(1, 2), QStringLiteral("0"));
    Text->setCursorPosition(1);
    QCOMPARE(Text->cursorPosition(), 1);
    QCOMPARE(qobject_cast<QLineEdit*>(EditorOf(Spin))->cursorPosition(), 1);
    Text->setSelection(0, 0, 2);
    QCOMPARE(Text->selectionCount(), 1);
    int Start = -1;
    int End = -1;
    Text->selection(0, &Start, &End);
    QCOMPARE(std::pair(Start, End), std::pair(0, 2));
    Text->removeSelection(0);
    QCOMPARE(Text->selectionCount(), 0);

    // Each character's box lies inside the editor, the second right of the first, and a point in
    // a box finds that character.
    const QRect EditorOnScreen(EditorOf(Spin)->mapToGlobal(QPoint(0, 0)), EditorOf(Spin)->size());
    const QRect First = Text->characterRect(0);
    const QRect Second = Text->characterRect(1);
    QVERIFY(EditorOnScreen.contains(First));
    QVERIFY(EditorOnScreen.contains(Second));
    QCOMPARE(Second.left(), First.right() + 1);
    QCOMPARE(Text->offsetAtPoint(First.center()), 0);
    QCOMPARE(Text->offsetAtPoint(Second.center()), 1);
    QCOMPARE(Text->offsetAtPoint(EditorOnScreen.bottomRight() + QPoint(5, 5)), -1);
    QCOMPARE(Text->characterRect(2), QRect());

    // A step shows the new number in the same text.
    QTest::keyClick(EditorOf(Spin), Qt::Key_Up);
    QCOMPARE(Text->text(0, Text->characterCount()), QStringLiteral("21"));
    QCOMPARE(Control->text(QAccessible::Value), QStringLiteral("21"));
}

void AccessibilityTest::editorIsNoControlOfItsOwn() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    for (const int Index : {1, 2}) {
        TSpinEdit* Spin = Row(*F.Form, Index).Spin;
        QAccessibleInterface* Editor = Accessible(EditorOf(Spin));
        QVERIFY(Editor);
        // Neither focusable nor focused, though the editor has the keyboard focus, and nameless:
        // the spin button around it is the one control of that name.
        if (Index == 1) {
            QVERIFY(EditorOf(Spin)->hasFocus());
        }
        QVERIFY(!Editor->state().focusable);
        QVERIFY(!Editor->state().focused);
        QVERIFY(Editor->text(QAccessible::Name).isEmpty());
        QVERIFY(!InTree(Accessible(F.Form.get()), Editor));
    }
}

void AccessibilityTest::editorEventsAreAnnouncedFromTheSpinControl_data() {
    QTest::addColumn<TMakeEvent>("Make");
    QTest::addColumn<int>("Type");
    QTest::addColumn<int>("Position");
    QTest::addColumn<QString>("Removed");
    QTest::addColumn<QString>("Inserted");
    QTest::newRow("focus") << TMakeEvent([](QObject* Editor) {
        return std::make_unique<QAccessibleEvent>(Editor, QAccessible::Focus);
    }) << int(QAccessible::Focus)
                           << -1 << QString() << QString();
    QTest::newRow("caret") << TMakeEvent([](QObject* Editor) {
        return std::make_unique<QAccessibleTextCursorEvent>(Editor, 1);
    }) << int(QAccessible::TextCaretMoved)
                           << 1 << QString() << QString();
    QTest::newRow("text replaced") << TMakeEvent([](QObject* Editor) {
        return std::make_unique<QAccessibleTextUpdateEvent>(Editor, 0, QStringLiteral("20"),
                                                            QStringLiteral("21"));
    }) << int(QAccessible::TextUpdated)
                                   << 0 << QStringLiteral("20") << QStringLiteral("21");
    QTest::newRow("text inserted") << TMakeEvent([](QObject* Editor) {
        return std::make_unique<QAccessibleTextInsertEvent>(Editor, 1, QStringLiteral("9"));
    }) << int(QAccessible::TextInserted)
                                   << 1 << QString() << QStringLiteral("9");
    QTest::newRow("text removed") << TMakeEvent([](QObject* Editor) {
        return std::make_unique<QAccessibleTextRemoveEvent>(Editor, 0, QStringLiteral("2"));
    }) << int(QAccessible::TextRemoved)
                                  << 0 << QStringLiteral("2") << QString();
}

void AccessibilityTest::editorEventsAreAnnouncedFromTheSpinControl() {
    QFETCH(TMakeEvent, Make);
    QFETCH(int, Type);
    QFETCH(int, Position);
    QFETCH(QString, Removed);
    QFETCH(QString, Inserted);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    for (const int Index : {1, 2}) {
        TSpinEdit* Spin = Row(*F.Form, Index).Spin;
        ListenBehindTheProgram();
        AnnounceFromSpinControl(Make(EditorOf(Spin)).get());
        const THeard Wanted{QAccessible::Event(Type), Spin, Position, Removed, Inserted};
        QCOMPARE(Heard.size(), size_t(1));
        QVERIFY(Heard.front() == Wanted);
    }
}

void AccessibilityTest::editorSelectionIsNotAnnounced() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    auto* Editor = qobject_cast<QLineEdit*>(EditorOf(F.Form->SpinEdit1));
    ListenBehindTheProgram();
    for (const bool Selected : {true, false}) {
        if (Selected) {
            Editor->selectAll();
        } else {
            Editor->deselect();
        }
        QAccessibleTextSelectionEvent Selection(Editor, 0, Selected ? 2 : 0);
        AnnounceFromSpinControl(&Selection);
    }
    QCOMPARE(Heard.size(), size_t(0));
}

void AccessibilityTest::caretMoveThatEndsASelectionIsNotAnnounced() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TSpinEdit* Spin = F.Form->SpinEdit1;
    auto* Editor = qobject_cast<QLineEdit*>(EditorOf(Spin));
    ListenBehindTheProgram();
    // Entering with Tab selects the number; Left ends the selection and moves the caret.
    Editor->selectAll();
    QAccessibleTextSelectionEvent Selected(Editor, 0, 2);
    AnnounceFromSpinControl(&Selected);
    Editor->setCursorPosition(0);
    QAccessibleTextSelectionEvent Ended(Editor, 0, 0);
    AnnounceFromSpinControl(&Ended);
    QAccessibleTextCursorEvent EndingMove(Editor, 0);
    AnnounceFromSpinControl(&EndingMove);
    QCOMPARE(Heard.size(), size_t(0));
    // The moves after it are heard again.
    QAccessibleTextCursorEvent NextMove(Editor, 1);
    AnnounceFromSpinControl(&NextMove);
    QCOMPARE(Heard.size(), size_t(1));
    QVERIFY((Heard.front() == THeard{QAccessible::TextCaretMoved, Spin, 1, {}, {}}));

    // Only the very next event after the end of a selection can be the move that ended it.
    Heard.clear();
    AnnounceFromSpinControl(&Ended);
    QAccessibleTextUpdateEvent Step(Editor, 0, QStringLiteral("20"), QStringLiteral("21"));
    AnnounceFromSpinControl(&Step);
    AnnounceFromSpinControl(&NextMove);
    QCOMPARE(Heard.size(), size_t(2));
    QCOMPARE(Heard.back().Type, QAccessible::TextCaretMoved);
}

void AccessibilityTest::caretMoveThatComesWithANewNumberIsNotAnnounced_data() {
    QTest::addColumn<std::function<void(TSpinEdit*)>>("Change");
    QTest::newRow("a step") << std::function<void(TSpinEdit*)>(
        [](TSpinEdit* Spin) { QTest::keyClick(EditorOf(Spin), Qt::Key_Up); });
    QTest::newRow("a value set") << std::function<void(TSpinEdit*)>(
        [](TSpinEdit* Spin) { Accessible(Spin)->valueInterface()->setCurrentValue(33); });
}

void AccessibilityTest::caretMoveThatComesWithANewNumberIsNotAnnounced() {
    QFETCH(std::function<void(TSpinEdit*)>, Change);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TSpinEdit* Spin = F.Form->SpinEdit1;
    auto* Editor = qobject_cast<QLineEdit*>(EditorOf(Spin));
    ListenBehindTheProgram();
    // The caret inside the number, where a move is heard.
    Editor->setCursorPosition(1);
    QAccessibleTextCursorEvent Inside(Editor, 1);
    AnnounceFromSpinControl(&Inside);
    QCOMPARE(Heard.size(), size_t(1));

    // The new number puts the caret after it; the editor says so before the new text.
    const QString Before = Editor->text();
    Change(Spin);
    QVERIFY(Editor->text() != Before);
    QCOMPARE(Editor->cursorPosition(), int(Editor->text().size()));
    QAccessibleTextCursorEvent After(Editor, Editor->cursorPosition());
    AnnounceFromSpinControl(&After);
    QAccessibleTextUpdateEvent Replaced(Editor, 0, Before, Editor->text());
    AnnounceFromSpinControl(&Replaced);
    QCOMPARE(Heard.size(), size_t(2));
    QCOMPARE(Heard.back().Type, QAccessible::TextUpdated);

    // Moves within the same number are heard again.
    Editor->setCursorPosition(0);
    QAccessibleTextCursorEvent Home(Editor, 0);
    AnnounceFromSpinControl(&Home);
    QCOMPARE(Heard.size(), size_t(3));
    QVERIFY((Heard.back() == THeard{QAccessible::TextCaretMoved, Spin, 0, {}, {}}));
}

void AccessibilityTest::eventsOfOtherObjectsPassUnchanged() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TSpinEdit* Spin = F.Form->SpinEdit1;
    ListenBehindTheProgram();
    QAccessibleValueChangeEvent Value(Spin, 21);
    AnnounceFromSpinControl(&Value);
    QAccessibleEvent FieldFocus(F.Form->PaintBox1, QAccessible::Focus);
    AnnounceFromSpinControl(&FieldFocus);
    QAccessibleEvent Shown(EditorOf(Spin), QAccessible::ObjectShow);
    AnnounceFromSpinControl(&Shown);
    const std::vector<THeard> Wanted{{QAccessible::ValueChanged, Spin, -1, {}, {}},
                                     {QAccessible::Focus, F.Form->PaintBox1, -1, {}, {}},
                                     {QAccessible::ObjectShow, EditorOf(Spin), -1, {}, {}}};
    QVERIFY(Heard == Wanted);
}

SURFACE_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
