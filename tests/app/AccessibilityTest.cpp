// What assistive tools learn of the window through Qt's accessibility interfaces: each spin
// control is named by the text of the label before it, wherever the focus lands in it, and the
// field says what it is and what dragging on it does.
#include "FormFixture.h"
#include "TestMain.h"

#include <QAccessible>
#include <QApplication>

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

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void spinControlIsNamedByItsLabel_data();
    void spinControlIsNamedByItsLabel();
    void focusLandsOnAControlNamedByItsLabel();
    void fieldIsNamedAndDescribesDragging();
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
    QCOMPARE(Field->text(QAccessible::Name), QStringLiteral("Поверхность"));
    QCOMPARE(Field->text(QAccessible::Description),
             QStringLiteral("Каркас поверхности z = cos(x)·sin(y)/(y²+1). Четыре кружка — начало "
                            "координат и концы осей X, Y и Z. Нажмите кнопку мыши на кружке и "
                            "отпустите её там, где должен оказаться его центр: картинка "
                            "перестраивается при отпускании."));
    QVERIFY(!Field->state().invisible);
    QVERIFY(InTree(Accessible(F.Form.get()), Field));
}

SURFACE_QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
