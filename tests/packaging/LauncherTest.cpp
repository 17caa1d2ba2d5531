// The launcher and the theme icons against the window they start: the launcher bears the window's
// caption, the 32 x 32 theme icon is the window's own icon, and every larger one is that picture
// enlarged by whole source pixels, without a blended colour. The window itself offers its window
// manager the same picture at every size from 16 to 256, made the same way.
#include "TestMain.h"
#include "Unit1.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTextStream>

namespace {

// The value of Key in the launcher's [Desktop Entry] group, or a null string.
QString LauncherEntry(const QString& Key) {
    QFile Launcher(QStringLiteral(SURFACE_LAUNCHER));
    if (!Launcher.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream Lines(&Launcher);
    Lines.setEncoding(QStringConverter::Utf8);
    bool InEntry = false;
    while (!Lines.atEnd()) {
        const QString Line = Lines.readLine();
        if (Line.startsWith(QLatin1Char('['))) {
            InEntry = Line == QStringLiteral("[Desktop Entry]");
        } else if (InEntry && Line.startsWith(Key + QLatin1Char('='))) {
            return Line.mid(Key.size() + 1);
        }
    }
    return {};
}

QImage ThemeIcon(int Side) {
    return QImage(QStringLiteral(SURFACE_ICON_DIR "/%1x%1/apps/surface-plot.png").arg(Side))
        .convertToFormat(QImage::Format_RGB32);
}

QImage WindowIcon(int Side = 32) {
    return QApplication::windowIcon()
        .pixmap(QSize(Side, Side))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The first pixel of Icon that is not the pixel of Source under its centre, or an empty text.
QString PixelNotUnderItsCentre(const QImage& Icon, const QImage& Source) {
    for (int y = 0; y < Icon.height(); ++y) {
        for (int x = 0; x < Icon.width(); ++x) {
            const QPoint Under(int((x + 0.5) * Source.width() / Icon.width()),
                               int((y + 0.5) * Source.height() / Icon.height()));
            if (Icon.pixel(x, y) != Source.pixel(Under)) {
                return QStringLiteral("icon pixel %1,%2").arg(x).arg(y);
            }
        }
    }
    return {};
}

QSet<QRgb> ColoursOf(const QImage& Picture) {
    QSet<QRgb> Colours;
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            Colours.insert(Picture.pixel(x, y));
        }
    }
    return Colours;
}

} // namespace

class LauncherTest : public QObject {
    Q_OBJECT

  private slots:
    void launcherBearsTheWindowsCaption();
    void smallestThemeIconIsTheWindowsIcon();
    void largerIconsEnlargeEverySourcePixel_data();
    void largerIconsEnlargeEverySourcePixel();
    void windowIconComesAtEverySide_data();
    void windowIconComesAtEverySide();
};

void LauncherTest::launcherBearsTheWindowsCaption() {
    const TForm1 Form;
    QCOMPARE(LauncherEntry(QStringLiteral("Name")), Form.windowTitle());
    QCOMPARE(LauncherEntry(QStringLiteral("Icon")), QStringLiteral("surface-plot"));
}

void LauncherTest::smallestThemeIconIsTheWindowsIcon() {
    const QImage Window = WindowIcon();
    QCOMPARE(Window.size(), QSize(32, 32));
    QCOMPARE(ThemeIcon(32), Window);
}

void LauncherTest::largerIconsEnlargeEverySourcePixel_data() {
    QTest::addColumn<int>("Side");
    for (const int Side : {48, 64, 128, 256}) {
        QTest::addRow("%dx%d", Side, Side) << Side;
    }
}

void LauncherTest::largerIconsEnlargeEverySourcePixel() {
    QFETCH(int, Side);
    const QImage Source = WindowIcon();
    const QImage Icon = ThemeIcon(Side);
    QCOMPARE(Icon.size(), QSize(Side, Side));
    // Each icon pixel shows the source pixel that lies under its centre.
    QCOMPARE(PixelNotUnderItsCentre(Icon, Source), QString());
    QCOMPARE(ColoursOf(Icon), ColoursOf(Source));
    if (Side % 32 == 0) {
        // A whole factor: every source pixel became one uniform square, so Qt's own nearest
        // neighbour brings the icon back to the source.
        QCOMPARE(Icon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), Source);
    }
}

void LauncherTest::windowIconComesAtEverySide_data() {
    QTest::addColumn<int>("Side");
    for (const int Side : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dx%d", Side, Side) << Side;
    }
}

void LauncherTest::windowIconComesAtEverySide() {
    QFETCH(int, Side);
    // A size of its own, not one that Qt scales from another when asked.
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(Side, Side)));
    const QImage Icon = WindowIcon(Side);
    QCOMPARE(Icon.size(), QSize(Side, Side));
    QCOMPARE(PixelNotUnderItsCentre(Icon, WindowIcon()), QString());
    if (Side >= 32) {
        QCOMPARE(Icon, ThemeIcon(Side));
    }
}

SURFACE_QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
