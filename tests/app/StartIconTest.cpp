#include "StartIcon.h"
#include "IconSides.h"
#include "ProgramIcon.h"
#include "TestMain.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <vector>

class StartIconTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSizeIsThePictureScaledWhenTheProgramStarts_data();
    void eachSizeIsThePictureScaledWhenTheProgramStarts();
    void theWindowTakesTheIconMadeAtBuildTime();
    void aWindowMadeWithoutTheIconTakesItOnceAfter();
};

namespace {

QImage Picture() {
    return QImage(QStringLiteral(SURFACE_ICON_SOURCE));
}

QImage SizeOf(const QIcon& Icon, int Side) {
    return Icon.pixmap(QSize(Side, Side)).toImage();
}

// The icons a window is given, in turn.
class TIconWatch : public QObject {
  public:
    std::vector<QIcon> Given;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::WindowIconChange) {
            Given.push_back(static_cast<QWindow*>(Watched)->icon());
        }
        return false;
    }
};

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
    QVERIFY(Built.availableSizes().contains(QSize(Side, Side)));
    QCOMPARE(SizeOf(Built, Side), SizeOf(Scaled, Side));
    QCOMPARE(SizeOf(Built, Side), NearestNeighbour(Picture(), Side));
}

void StartIconTest::theWindowTakesTheIconMadeAtBuildTime() {
    QCOMPARE(QApplication::windowIcon().availableSizes(), StartIcon().availableSizes());
    for (const int Side : controls::WindowIconSides) {
        QCOMPARE(SizeOf(QApplication::windowIcon(), Side), SizeOf(StartIcon(), Side));
    }
}

// The window is made while the application has no icon, and takes the icon once when it is given
// back, with every size.
void StartIconTest::aWindowMadeWithoutTheIconTakesItOnceAfter() {
    const QList<QSize> Sizes = QApplication::windowIcon().availableSizes();
    QCOMPARE(Sizes.size(), qsizetype(controls::WindowIconSides.size()));
    QWidget Window;
    TIconWatch Watch;
    bool NoIconMeanwhile = false;
    WithoutApplicationIcon([&] {
        NoIconMeanwhile = QApplication::windowIcon().isNull();
        Window.winId();
        Window.windowHandle()->installEventFilter(&Watch);
    });
    QVERIFY(NoIconMeanwhile);
    QCOMPARE(QApplication::windowIcon().availableSizes(), Sizes);
    QCOMPARE(Watch.Given.size(), std::size_t{1});
    QCOMPARE(Watch.Given.front().availableSizes(), Sizes);
    QCOMPARE(SizeOf(Window.windowHandle()->icon(), 32), SizeOf(StartIcon(), 32));
}

SURFACE_QTEST_MAIN(StartIconTest)
#include "StartIconTest.moc"
