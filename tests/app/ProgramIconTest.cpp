#include "ProgramIcon.h"
#include "IconSides.h"
#include "TestMain.h"
#include "Unit1.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSizeIsThePictureScaledByNearestNeighbour_data();
    void eachSizeIsThePictureScaledByNearestNeighbour();
    void aWholeFactorMakesEachPicturePixelASquare();
    void theWindowTakesTheProgramsIcon();
};

namespace {

// The picture as the source tree holds it, read independently of the program's resource.
QImage Picture() {
    return QImage(QStringLiteral(SURFACE_ICON_SOURCE));
}

QImage SizeOf(const QIcon& Icon, int Side) {
    return Icon.pixmap(QSize(Side, Side)).toImage();
}

} // namespace

void ProgramIconTest::eachSizeIsThePictureScaledByNearestNeighbour_data() {
    QTest::addColumn<int>("Side");
    for (const int Side : controls::WindowIconSides) {
        QTest::addRow("%dx%d", Side, Side) << Side;
    }
}

// The icon the application sets at start has every side, each the picture scaled by the icon's
// rule, in the same format as the picture scaled from the source tree's file.
void ProgramIconTest::eachSizeIsThePictureScaledByNearestNeighbour() {
    QFETCH(int, Side);
    QVERIFY(!Picture().isNull());
    const QIcon Icon = QApplication::windowIcon();
    QVERIFY(Icon.availableSizes().contains(QSize(Side, Side)));
    QCOMPARE(SizeOf(Icon, Side), NearestNeighbour(Picture(), Side));
    QCOMPARE(SizeOf(Icon, Side), SizeOf(ProgramIcon(Picture()), Side));
}

// At twice and eight times the picture's side every source pixel is one uniform block.
void ProgramIconTest::aWholeFactorMakesEachPicturePixelASquare() {
    const QImage Source = Picture().convertToFormat(QImage::Format_ARGB32);
    for (const int Side : {64, 256}) {
        const QImage Scaled =
            SizeOf(QApplication::windowIcon(), Side).convertToFormat(QImage::Format_ARGB32);
        const int Factor = Side / Source.width();
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                if (Scaled.pixel(x, y) != Source.pixel(x / Factor, y / Factor)) {
                    QFAIL(qPrintable(QStringLiteral("%1x%1: pixel %2,%3").arg(Side).arg(x).arg(y)));
                }
            }
        }
    }
}

void ProgramIconTest::theWindowTakesTheProgramsIcon() {
    TForm1 Form;
    Form.winId();
    const QIcon Icon = Form.windowIcon();
    QCOMPARE(Icon.availableSizes(), QApplication::windowIcon().availableSizes());
    for (const int Side : controls::WindowIconSides) {
        QCOMPARE(SizeOf(Icon, Side), NearestNeighbour(Picture(), Side));
    }
}

SURFACE_QTEST_MAIN(ProgramIconTest)
#include "ProgramIconTest.moc"
