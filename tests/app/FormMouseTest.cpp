// The mouse on the field and the spin controls, driven through the window as real input arrives:
// Qt routes the events itself, grabs included.
#include "FormFixture.h"
#include "TestMain.h"

#include <QCursor>

namespace {

using plot::MakePoint;
using plot::TPoint;

// Where Plot.Handles[3] lies when a form starts, in field coordinates; the drag tests press here.
constexpr QPoint ZHandle{100, 20};

// Counts the paint events and the pointer-shape changes a widget receives.
class TEventCounter : public QObject {
  public:
    // Qt drops the filter when either object is destroyed, so a counter needs no removal code.
    explicit TEventCounter(QWidget* Watched) { Watched->installEventFilter(this); }
    int Paints = 0;
    int CursorChanges = 0;

  protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override {
        // A comparison adds 0 or 1, so an event of another type leaves both totals alone.
        Paints += Event->type() == QEvent::Paint;
        CursorChanges += Event->type() == QEvent::CursorChange;
        // Returning false passes the event on to the widget, so counting does not change what the
        // window does.
        return false;
    }
};

// QCOMPARE needs the same type on both sides, and the data tables hold QPoint.
QPoint ToQPoint(TPoint P) {
    return {P.X, P.Y};
}

} // namespace

// Each data row builds its own TFormFixture and checks the result from up to three sides: which
// handlers ran and how often, the state left in Plot, and the picture on the field against a fresh
// rendering of Plot. Positions are given in field coordinates and turned into window coordinates
// by OnField, so negative ones are valid.
class FormMouseTest : public QObject {
    Q_OBJECT

  private slots:
    void leftDragPutsTheHandleAtTheReleasePoint_data();
    void leftDragPutsTheHandleAtTheReleasePoint();
    void rightAndMiddleButtonsHoldNothing_data();
    void rightAndMiddleButtonsHoldNothing();
    void pointerShowsTheHandOverAHandleOnly();
    void spinControlChangesTheGridAndRedrawsAtOnce_data();
    void spinControlChangesTheGridAndRedrawsAtOnce();
};

// The field is 358 x 313, so every row but the first releases outside it. (60, 330) is below the
// bottom edge, and (275, 330) falls on SpinEdit1, which starts at x = 266 and is 39 wide.
void FormMouseTest::leftDragPutsTheHandleAtTheReleasePoint_data() {
    QTest::addColumn<QPoint>("Via");
    QTest::addColumn<QPoint>("Release");
    QTest::newRow("within the field") << QPoint(150, 60) << QPoint(160, 70);
    QTest::newRow("above and left of the field") << QPoint(-5, 10) << QPoint(-30, -40);
    QTest::newRow("over a label") << QPoint(60, 300) << QPoint(60, 330);
    QTest::newRow("over a spin control") << QPoint(250, 300) << QPoint(275, 330);
    QTest::newRow("right of the window") << QPoint(380, 100) << QPoint(420, 200);
}

void FormMouseTest::leftDragPutsTheHandleAtTheReleasePoint() {
    QFETCH(QPoint, Via);
    QFETCH(QPoint, Release);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QTest::mouseMove(F.Window(), F.OnField(ZHandle));
    // Taken after the approach to the handle, so that this first movement is not counted as part
    // of the drag.
    const long Moves = F.Count("PaintBox1MouseMove");
    QTest::mousePress(F.Window(), Qt::LeftButton, {}, F.OnField(ZHandle));
    QTest::mouseMove(F.Window(), F.OnField(Via));
    QTest::mouseMove(F.Window(), F.OnField(Release));
    // Both movements must arrive even where they lie outside the field, because the held left
    // button keeps the mouse with it.
    QCOMPARE(F.Count("PaintBox1MouseMove"), Moves + 2);
    // Movement alone leaves the handle in place; the new position is taken at the release.
    QCOMPARE(Plot.Handles[3], MakePoint(100, 20));
    QTest::mouseRelease(F.Window(), Qt::LeftButton, {}, F.OnField(Release));
    QCOMPARE(Plot.Handles[3], MakePoint(Release.x(), Release.y()));
    QCOMPARE(F.Count("PaintBox1MouseUp"), 1);
    // The release must also redraw: a handle moved in Plot but not on the field fails here.
    QCOMPARE(F.FieldPicture(), RenderedPicture(Plot, 358, 313));
}

void FormMouseTest::rightAndMiddleButtonsHoldNothing_data() {
    QTest::addColumn<Qt::MouseButton>("Button");
    QTest::addColumn<QPoint>("Press");
    QTest::addColumn<QPoint>("Release");
    // True where the release point lies over the field. It decides whether the last movement, the
    // release and one repaint are expected.
    QTest::addColumn<bool>("ReachesField");
    QTest::addColumn<QPoint>("ZAfter");
    const QPoint OverLabel(60, 330);
    QTest::newRow("right, released over a label")
        << Qt::RightButton << ZHandle << OverLabel << false << ZHandle;
    QTest::newRow("middle, released over a label")
        << Qt::MiddleButton << ZHandle << OverLabel << false << ZHandle;
    QTest::newRow("right, released outside the window")
        << Qt::RightButton << ZHandle << QPoint(-30, -40) << false << ZHandle;
    QTest::newRow("right, moved like a left drag")
        << Qt::RightButton << ZHandle << QPoint(150, 100) << true << QPoint(150, 100);
    QTest::newRow("middle, moved like a left drag")
        << Qt::MiddleButton << ZHandle << QPoint(150, 100) << true << QPoint(150, 100);
    // No handle was picked up by this press, so the release arrives and repaints but the handle
    // stays where it was.
    QTest::newRow("right, pressed over a label, released over the field")
        << Qt::RightButton << OverLabel << QPoint(150, 100) << true << ZHandle;
}

void FormMouseTest::rightAndMiddleButtonsHoldNothing() {
    QFETCH(Qt::MouseButton, Button);
    QFETCH(QPoint, Press);
    QFETCH(QPoint, Release);
    QFETCH(bool, ReachesField);
    QFETCH(QPoint, ZAfter);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QTest::mouseMove(F.Window(), F.OnField(Press));
    QTest::mousePress(F.Window(), Button, {}, F.OnField(Press));
    // Both counts start after the press, so whatever the approach and the press raised is left
    // out.
    const long Moves = F.Count("PaintBox1MouseMove");
    const long Paints = F.Count("PaintBox1Paint");
    // Outside the field the held button brings no movement to it, although Qt grabs for it.
    QTest::mouseMove(F.Window(), F.OnField({-10, 200}));
    // One point is left of the field and the other below it, since 340 is past its height of 313.
    QTest::mouseMove(F.Window(), F.OnField({200, 340}));
    QCOMPARE(F.Count("PaintBox1MouseMove"), Moves);
    QTest::mouseMove(F.Window(), F.OnField(Release));
    QCOMPARE(F.Count("PaintBox1MouseMove"), Moves + (ReachesField ? 1 : 0));
    QTest::mouseRelease(F.Window(), Button, {}, F.OnField(Release));
    // An absolute count works here because no earlier step in this fixture releases a button.
    QCOMPARE(F.Count("PaintBox1MouseUp"), ReachesField ? 1 : 0);
    QCOMPARE(F.Count("PaintBox1Paint"), Paints + (ReachesField ? 1 : 0));
    QCOMPARE(ToQPoint(Plot.Handles[3]), ZAfter);
}

void FormMouseTest::pointerShowsTheHandOverAHandleOnly() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    TEventCounter Counter(&Form);
    // A widget without a cursor of its own reports its parent's, which is how one shape set on the
    // form shows up on the labels and the field.
    const auto Shape = [](const QWidget* W) { return W->cursor().shape(); };

    // (4, 2) is about 4.47 pixels from the handle and counts as over it; (4, 3), used further
    // down, is exactly 5 away and does not.
    QTest::mouseMove(F.Window(), F.OnField(ZHandle + QPoint(4, 2)));
    QCOMPARE(Shape(&Form), Qt::PointingHandCursor);
    QCOMPARE(Shape(Form.PaintBox1), Qt::PointingHandCursor);
    const int ChangesToHand = Counter.CursorChanges;
    QVERIFY(ChangesToHand > 0);
    // The hand again: setting the shape the window already has changes nothing.
    QTest::mouseMove(F.Window(), F.OnField(ZHandle + QPoint(-4, 2)));
    QCOMPARE(Counter.CursorChanges, ChangesToHand);
    // Off the field the shape stays as the last movement over the field left it.
    QTest::mouseMove(F.Window(), Form.Label1->geometry().center());
    QCOMPARE(Shape(Form.Label1), Qt::PointingHandCursor);
    QTest::mouseMove(F.Window(), QPoint(20, 390));
    QCOMPARE(Shape(&Form), Qt::PointingHandCursor);
    // The spin control has its own arrow and so does not take over the form's hand.
    QCOMPARE(Shape(Form.SpinEdit1), Qt::ArrowCursor);

    QTest::mouseMove(F.Window(), F.OnField(ZHandle + QPoint(4, 3)));
    QCOMPARE(Shape(&Form), Qt::ArrowCursor);
    QCOMPARE(Shape(Form.Label2), Qt::ArrowCursor);
    QVERIFY(Counter.CursorChanges > ChangesToHand);
    QCOMPARE(Form.Cursor(), plot::crDefault);
}

// The grid starts at 20 x 20, so one key press gives 21 or 19 on one axis and must leave the other
// at 20.
void FormMouseTest::spinControlChangesTheGridAndRedrawsAtOnce_data() {
    QTest::addColumn<int>("Spin");
    QTest::addColumn<Qt::Key>("Key");
    QTest::addColumn<int>("NX");
    QTest::addColumn<int>("NY");
    QTest::newRow("SpinEdit1 up") << 1 << Qt::Key_Up << 21 << 20;
    QTest::newRow("SpinEdit1 down") << 1 << Qt::Key_Down << 19 << 20;
    QTest::newRow("SpinEdit2 up") << 2 << Qt::Key_Up << 20 << 21;
}

void FormMouseTest::spinControlChangesTheGridAndRedrawsAtOnce() {
    QFETCH(int, Spin);
    QFETCH(Qt::Key, Key);
    QFETCH(int, NX);
    QFETCH(int, NY);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    (Spin == 1 ? Form.SpinEdit1 : Form.SpinEdit2)->setFocus();
    // Keys sent to the window go to the widget with the focus, so the test waits for it before
    // typing.
    QTRY_VERIFY((Spin == 1 ? Form.SpinEdit1 : Form.SpinEdit2)->hasFocus());
    TEventCounter FieldEvents(Form.PaintBox1);
    // Drops the calls made while the window was created and shown, so the exact list below holds
    // only what the key causes.
    F.Calls.clear();

    QTest::keyClick(F.Window(), Key);
    // Drawn and shown inside the handler, before any other event is taken.
    const std::string Change = Spin == 1 ? "SpinEdit1Change" : "SpinEdit2Change";
    QCOMPARE(F.Calls, (std::vector<std::string>{Change, "PaintBox1Paint"}));
    QCOMPARE(FieldEvents.Paints, 1);
    QCOMPARE(Plot.NX, NX);
    QCOMPARE(Plot.NY, NY);
    QCOMPARE(F.FieldPicture(), RenderedPicture(Plot, 358, 313));
    // Still one after FieldPicture: reading the picture back must not run the paint handler again.
    QCOMPARE(F.Count("PaintBox1Paint"), 1);
}

SURFACE_QTEST_MAIN(FormMouseTest)
#include "FormMouseTest.moc"
