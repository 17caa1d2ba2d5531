// The field's pixels, its repaints when the window changes size, and the scroll extents.
#include "FormFixture.h"
#include "TestMain.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Lets the resize travel through the layouts, then has Qt repaint the whole window at once, so
// that every paint the resize could cause has happened.
void RepaintEverything(QWidget& Form) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Form.repaint();
}

} // namespace

// Each test function builds its own TFormFixture, which clears the module-level Plot, so no test
// depends on what another left there. Qt Test pairs a slot ending in _data with the test of the
// same name and runs that test once per row.
class FormLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void fieldShowsTheRenderersPixels();
    void wideningRepaintsWithEveryLineInPlace();
    void heightChangeAloneDoesNotRunThePaintHandler_data();
    void heightChangeAloneDoesNotRunThePaintHandler();
    void scrollBarsAndScrollingMoveEverythingTogether_data();
    void scrollBarsAndScrollingMoveEverythingTogether();
};

void FormLayoutTest::fieldShowsTheRenderersPixels() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    // Both images are RGB32 and 358 by 313, so the comparison is pixel by pixel; a field of
    // another size would fail as well.
    QCOMPARE(F.FieldPicture(), RenderedPicture(Plot, 358, 313));
}

void FormLayoutTest::wideningRepaintsWithEveryLineInPlace() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    // Taken while the field is 358 wide. The later comparison copies columns 0 to 356 only,
    // leaving out x = 357, the old last column.
    const QImage Before = F.FieldPicture();
    const QPoint SpinPlace = Form.SpinEdit1->pos();
    const QPoint LabelPlace = Form.Label2->pos();
    const long Paints = F.Count("PaintBox1Paint");

    Form.resize(458, 399);
    QTRY_VERIFY(F.Count("PaintBox1Paint") > Paints);
    QCOMPARE(Form.PaintBox1->width(), 458);
    const QImage After = F.FieldPicture();
    QCOMPARE(After, RenderedPicture(Plot, 458, 313));
    // Only the white area grows: left of the old right edge of the frame nothing moved.
    QCOMPARE(After.copy(0, 0, 357, 313), Before.copy(0, 0, 357, 313));
    QCOMPARE(Form.SpinEdit1->pos(), SpinPlace);
    QCOMPARE(Form.Label2->pos(), LabelPlace);
}

void FormLayoutTest::heightChangeAloneDoesNotRunThePaintHandler_data() {
    QTest::addColumn<int>("AboveExtent");
    QTest::newRow("taller") << 200;
    QTest::newRow("lower, still showing every control") << 2;
}

void FormLayoutTest::heightChangeAloneDoesNotRunThePaintHandler() {
    QFETCH(int, AboveExtent);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    const int Extent = Form.findChild<QScrollArea*>()->widget()->minimumHeight();
    // Guards the "lower" row: its height, Extent + 2, must be below 399, or that resize would not
    // shrink the window.
    QVERIFY(Extent + 2 < 399);
    // Flushes paints still pending from showing the window, so that a later change in the count
    // can only come from the resize.
    RepaintEverything(Form);
    const long Paints = F.Count("PaintBox1Paint");

    Form.resize(358, Extent + AboveExtent);
    QTRY_COMPARE(Form.height(), Extent + AboveExtent);
    RepaintEverything(Form);
    QCOMPARE(Form.PaintBox1->width(), 358);
    // The whole window has just been repainted, yet the count must stand still: at an unchanged
    // width even a full repaint must not reach the handler.
    QCOMPARE(F.Count("PaintBox1Paint"), Paints);
    QCOMPARE(F.FieldPicture(), RenderedPicture(Plot, 358, 313));
}

void FormLayoutTest::scrollBarsAndScrollingMoveEverythingTogether_data() {
    QTest::addColumn<QSize>("Client");
    QTest::addColumn<bool>("Horizontal");
    QTest::addColumn<bool>("Vertical");
    QTest::newRow("narrow") << QSize(200, 399) << true << false;
    // The vertical bar takes some of the 358 pixels, but the field needs only 305, so no
    // horizontal bar should follow.
    QTest::newRow("low") << QSize(358, 300) << false << true;
    QTest::newRow("small") << QSize(200, 200) << true << true;
}

void FormLayoutTest::scrollBarsAndScrollingMoveEverythingTogether() {
    QFETCH(QSize, Client);
    QFETCH(bool, Horizontal);
    QFETCH(bool, Vertical);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    QWidget* const Controls[] = {Form.PaintBox1, Form.Label1, Form.Label2, Form.SpinEdit1,
                                 Form.SpinEdit2};
    // Positions are noted before the resize, while nothing is scrolled, as the base for the shift
    // checked at the end.
    std::vector<QPoint> Designed;
    for (const QWidget* Control : Controls) {
        Designed.push_back(Control->mapTo(&Form, QPoint(0, 0)));
    }

    Form.resize(Client);
    QTRY_COMPARE(Form.size(), Client);
    RepaintEverything(Form);
    auto* Scroll = Form.findChild<QScrollArea*>();
    QCOMPARE(Scroll->horizontalScrollBar()->isVisible(), Horizontal);
    QCOMPARE(Scroll->verticalScrollBar()->isVisible(), Vertical);
    // The field follows the viewport down to 305 and no further: in a window 200 wide it stays at
    // 305 and the rest is reached by scrolling.
    QCOMPARE(Form.PaintBox1->width(), std::max(Scroll->viewport()->width(), 305));

    // A scroll bar's maximum is 0 when its direction fits, so that axis expects no shift.
    const QPoint Scrolled(Scroll->horizontalScrollBar()->maximum(),
                          Scroll->verticalScrollBar()->maximum());
    QCOMPARE(Scrolled.x() > 0, Horizontal);
    QCOMPARE(Scrolled.y() > 0, Vertical);
    Scroll->horizontalScrollBar()->setValue(Scrolled.x());
    Scroll->verticalScrollBar()->setValue(Scrolled.y());
    RepaintEverything(Form);
    for (std::size_t k = 0; k < std::size(Controls); ++k) {
        // Scrolling to the end moves content left and up: with Scrolled at (105, 0), a control
        // first at (10, 20) must be at (-95, 20).
        QCOMPARE(Controls[k]->mapTo(&Form, QPoint(0, 0)), Designed[k] - Scrolled);
    }
    // The grab renders the whole field, including what is scrolled out of view, so the full width
    // can be compared.
    QCOMPARE(F.FieldPicture(), RenderedPicture(Plot, Form.PaintBox1->width(), 313));
}

SURFACE_QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
