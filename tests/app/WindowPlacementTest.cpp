// Where the window opens: at its designed place wherever it fits on the screen, otherwise moved
// just onto it (the rule on its own: tests/controls/ScreenPlacementTest.cpp), on the screen this
// run was given.
#include "FormFixture.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QScreen>

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void windowOpensWhereTheScreenShowsIt();
};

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
