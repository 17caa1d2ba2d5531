// Where the window opens: at its designed place wherever it fits on the screen, otherwise moved
// just onto it. The rule on its own, then the window on the screen this run was given.
#include "WindowPlacement.h"
#include "FormFixture.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QScreen>

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void placeOnScreen_data();
    void placeOnScreen();
    void windowOpensWhereTheScreenShowsIt();
};

void WindowPlacementTest::placeOnScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    // The window of the designed size, 358 x 399, designed at 367, 321.
    QTest::newRow("fits: designed place") << QRect(0, 0, 1280, 1024) << QPoint(367, 321);
    QTest::newRow("fits exactly to the last pixel") << QRect(0, 0, 725, 720) << QPoint(367, 321);
    QTest::newRow("one pixel short each way") << QRect(0, 0, 724, 719) << QPoint(366, 320);
    QTest::newRow("640 x 480: moved up and left") << QRect(0, 0, 640, 480) << QPoint(282, 81);
    QTest::newRow("too low only: moved up") << QRect(0, 0, 1920, 600) << QPoint(367, 201);
    QTest::newRow("320 x 240: larger, corner on screen") << QRect(0, 0, 320, 240) << QPoint(0, 0);
    QTest::newRow("larger across only") << QRect(0, 0, 300, 1024) << QPoint(0, 321);
    QTest::newRow("scaled by 7 on 1920 x 1080") << QRect(0, 0, 274, 154) << QPoint(0, 0);
    QTest::newRow("area below a top panel") << QRect(0, 40, 1280, 600) << QPoint(367, 241);
    QTest::newRow("second screen to the right") << QRect(1280, 0, 800, 600) << QPoint(1280, 201);
    QTest::newRow("area starting past the place") << QRect(400, 400, 800, 800) << QPoint(400, 400);
}

void WindowPlacementTest::placeOnScreen() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceOnScreen(QPoint(367, 321), QSize(358, 399), available), expected);
}

// The screen comes from the platform's configuration; EXPECTED_WINDOW_PLACE says where the
// window must open on it, as "X,Y".
void WindowPlacementTest::windowOpensWhereTheScreenShowsIt() {
    const QStringList Expected = qEnvironmentVariable("EXPECTED_WINDOW_PLACE").split(',');
    if (Expected.size() != 2) {
        QSKIP("EXPECTED_WINDOW_PLACE is not set: no screen of a known size");
    }
    TFormFixture F;
    QVERIFY(F.CreateShown());
    const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(F.Form->pos(), QPoint(Expected[0].toInt(), Expected[1].toInt()));
    QVERIFY2(Available.contains(F.Form->pos()), "the top-left corner is on the screen");
    QCOMPARE(F.Form->size(), QSize(358, 399));
}

SURFACE_QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
