// What assistive tools learn of the window through Qt's accessibility interfaces: the window is a
// frame named by its caption; each spin control is a spin button named by the text of the label
// before it, wherever the focus lands in it, whose value can be read and set like a step, while
// the text inside it can be read but not changed; the field is a graphic that says what it is and
// what dragging on it does.
#include "FormFixture.h"
#include "TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <utility>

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

} // namespace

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
        QWidget* Focused = QApplication::focusWidget();
        QVERIFY(Focused);
        QVERIFY(Focused == Spin || Spin->isAncestorOf(Focused));
        QCOMPARE(NameOf(Focused), Label->text());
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
    // The text inside is the one child, and it is the editor that takes the focus.
    QCOMPARE(Spin->childCount(), 1);
    QCOMPARE(Spin->child(0), Accessible(EditorOf(Row(*F.Form, Index).Spin)));
    QCOMPARE(Spin->child(0)->role(), QAccessible::EditableText);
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
    QAccessibleInterface* Editor = Accessible(EditorOf(Spin));
    QVERIFY(Editor);
    QCOMPARE(Editor->role(), QAccessible::EditableText);
    QVERIFY(Editor->state().readOnly);
    QVERIFY(Editor->state().focused);
    QCOMPARE(Editor->text(QAccessible::Name), F.Form->Label1->text());

    // No route to change the text: no editable-text interface, and the value refuses to be set.
    QCOMPARE(Editor->editableTextInterface(), nullptr);
    QCOMPARE(Editor->valueInterface(), nullptr);
    Editor->setText(QAccessible::Value, QStringLiteral("999"));
    QCOMPARE(Spin->Text(), QStringLiteral("20"));
    QCOMPARE(F.Count("SpinEdit1Change"), 0);

    // Reading, the caret and the selection work as in any line edit.
    QAccessibleTextInterface* Text = Editor->textInterface();
    QVERIFY(Text);
    QCOMPARE(Editor->text(QAccessible::Value), QStringLiteral("20"));
    QCOMPARE(Text->characterCount(), 2);
    QCOMPARE(Text->text(0, 2), QStringLiteral("20"));
    QCOMPARE(Text->text(1, 2), QStringLiteral("0"));
    Text->setCursorPosition(1);
    QCOMPARE(Text->cursorPosition(), 1);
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
}

SURFACE_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
