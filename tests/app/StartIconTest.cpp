/*
 * Compares the icon from StartIcon with one that ProgramIcon makes from the source picture during
 * the test, and then with the icon the application has set for its windows. The sides in
 * controls::WindowIconSides drive both tests.
 */
#include "StartIcon.h"
#include "IconSides.h"
#include "ProgramIcon.h"
#include "TestMain.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTest>

class StartIconTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSizeIsThePictureScaledWhenTheProgramStarts_data();
    void eachSizeIsThePictureScaledWhenTheProgramStarts();
    void theWindowTakesTheIconMadeAtBuildTime();
};

namespace {

QImage Picture() {
    return QImage(QStringLiteral(SURFACE_ICON_SOURCE));
}

QImage SizeOf(const QIcon& Icon, int Side) {
    return Icon.pixmap(QSize(Side, Side)).toImage();
}

} // namespace

void StartIconTest::eachSizeIsThePictureScaledWhenTheProgramStarts_data() {
    QTest::addColumn<int>("Side");
    for (const int Side : controls::WindowIconSides) {
        QTest::addRow("%dx%d", Side, Side) << Side;
    }
}

// The sizes made at build time against the rule applied to the picture at run time: the same
// pixels, in the same format, as a size of the icon's own.
void StartIconTest::eachSizeIsThePictureScaledWhenTheProgramStarts() {
    QFETCH(int, Side);
    QVERIFY(!Picture().isNull());
    const QIcon Built = StartIcon();
    const QIcon Scaled = ProgramIcon(Picture());
    // QIcon::pixmap scales a larger picture down when the size asked for is absent, so the size
    // must be known to exist before its pixels mean anything.
    QVERIFY(Built.availableSizes().contains(QSize(Side, Side)));
    QCOMPARE(SizeOf(Built, Side), SizeOf(Scaled, Side));
    QCOMPARE(SizeOf(Built, Side), NearestNeighbour(Picture(), Side));
}

void StartIconTest::theWindowTakesTheIconMadeAtBuildTime() {
    // The test sets no window icon itself; it has to be in place once SURFACE_QTEST_MAIN has built
    // the application object.
    QCOMPARE(QApplication::windowIcon().availableSizes(), StartIcon().availableSizes());
    for (const int Side : controls::WindowIconSides) {
        QCOMPARE(SizeOf(QApplication::windowIcon(), Side), SizeOf(StartIcon(), Side));
    }
}

SURFACE_QTEST_MAIN(StartIconTest)
#include "StartIconTest.moc"
