// The whole window on a screen scaled by 2 (run with QT_SCALE_FACTOR=2): the layout keeps its
// designed geometry in logical pixels, text and controls are drawn at the screen's resolution,
// and the field shows the renderer's picture with each logical pixel a sharp 2 x 2 block. The
// window is read back whole, as Qt draws it for the screen, scroll area and all.
#include "FormFixture.h"
#include "TestMain.h"

#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace {

constexpr int Scale = 2;

// The whole window as Qt draws it for the screen, in device pixels.
QImage ScreenPicture(TForm1& Form) {
    QImage Picture = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Picture.setDevicePixelRatio(1);
    return Picture;
}

// Each pixel of Picture as a Factor x Factor block.
QImage Enlarged(const QImage& Picture, int Factor) {
    QImage Big(Picture.size() * Factor, QImage::Format_RGB32);
    for (int y = 0; y < Big.height(); ++y) {
        for (int x = 0; x < Big.width(); ++x) {
            Big.setPixel(x, y, Picture.pixel(x / Factor, y / Factor));
        }
    }
    return Big;
}

// The rows and columns that hold dark pixels of text: the box of its ink.
std::optional<QRect> InkBox(const QImage& Picture) {
    std::optional<QRect> Box;
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            if (qGray(Picture.pixel(x, y)) < 128) {
                Box = Box ? Box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
            }
        }
    }
    return Box;
}

// The text drawn in the font on a screen that is not scaled.
QImage UnscaledText(const QString& Text, const QFont& Font) {
    const QFontMetrics Metrics(Font);
    QImage Picture(Metrics.horizontalAdvance(Text) + 8, Metrics.height() + 8, QImage::Format_RGB32);
    Picture.setDevicePixelRatio(1);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    Painter.drawText(4, 4 + Metrics.ascent(), Text);
    return Picture;
}

// Whether some aligned 2 x 2 block holds more than one colour: the picture was drawn at the
// screen's resolution, not drawn small and enlarged.
bool HasFinerDetailThanBlocks(const QImage& Picture) {
    for (int y = 0; y + 1 < Picture.height(); y += Scale) {
        for (int x = 0; x + 1 < Picture.width(); x += Scale) {
            const QRgb Corner = Picture.pixel(x, y);
            if (Picture.pixel(x + 1, y) != Corner || Picture.pixel(x, y + 1) != Corner ||
                Picture.pixel(x + 1, y + 1) != Corner) {
                return true;
            }
        }
    }
    return false;
}

QRect InDevicePixels(const QWidget& Control, const QWidget& Window) {
    return QRect(Control.mapTo(&Window, QPoint(0, 0)) * Scale, Control.size() * Scale);
}

struct TShownText {
    QWidget* Widget;
    QString Text;
};

// The widget that draws the text of a control: the label itself, or the spin control's editor.
TShownText TextOf(const TForm1& Form, const QString& Control) {
    if (Control == "Label1") {
        return {Form.Label1, Form.Label1->text()};
    }
    if (Control == "Label2") {
        return {Form.Label2, Form.Label2->text()};
    }
    return {Form.SpinEdit1->focusProxy(), Form.SpinEdit1->Text()};
}

void Settle(QWidget& Form) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Form.repaint();
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void layoutKeepsItsLogicalGeometry();
    void fieldShowsEachLogicalPixelAsASharpBlock_data();
    void fieldShowsEachLogicalPixelAsASharpBlock();
    void textIsDrawnTwiceAsLargeAtTheScreensResolution_data();
    void textIsDrawnTwiceAsLargeAtTheScreensResolution();
};

void HighDpiTest::initTestCase() {
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), qreal(Scale)),
             "run with QT_SCALE_FACTOR=2 on the offscreen platform");
}

void HighDpiTest::layoutKeepsItsLogicalGeometry() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    QCOMPARE(Form.devicePixelRatio(), Scale);
    QCOMPARE(Form.size(), QSize(358, 399));
    QCOMPARE(Form.PaintBox1->geometry(), QRect(0, 0, 358, 313));
    QCOMPARE(Form.Label1->pos(), QPoint(51, 324));
    QCOMPARE(Form.SpinEdit2->pos(), QPoint(266, 355));
    QCOMPARE(Form.PaintBox1->Canvas().Width(), 358);
    QCOMPARE(Form.PaintBox1->Canvas().Height(), 313);
    QCOMPARE(ScreenPicture(Form).size(), QSize(358, 399) * Scale);
}

void HighDpiTest::fieldShowsEachLogicalPixelAsASharpBlock_data() {
    QTest::addColumn<bool>("Drag");
    QTest::addColumn<int>("GridX");
    QTest::newRow("at start") << false << 20;
    QTest::newRow("Z handle dragged to (160, 70) in logical pixels") << true << 20;
    QTest::newRow("7 intervals along x") << false << 7;
}

void HighDpiTest::fieldShowsEachLogicalPixelAsASharpBlock() {
    QFETCH(bool, Drag);
    QFETCH(int, GridX);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    if (Drag) {
        QTest::mouseMove(F.Window(), F.OnField({100, 20}));
        QTest::mousePress(F.Window(), Qt::LeftButton, {}, F.OnField({100, 20}));
        QTest::mouseMove(F.Window(), F.OnField({160, 70}));
        QTest::mouseRelease(F.Window(), Qt::LeftButton, {}, F.OnField({160, 70}));
        QCOMPARE(Plot.Handles[3].X, 160);
        QCOMPARE(Plot.Handles[3].Y, 70);
    }
    Form.SpinEdit1->SetValue(GridX);
    QCOMPARE(int(Plot.NX), GridX);
    Settle(Form);

    const QImage Shown = ScreenPicture(Form).copy(InDevicePixels(*Form.PaintBox1, Form));
    const QImage Expected = Enlarged(RenderedPicture(Plot, 358, 313), Scale);
    QCOMPARE(Shown.size(), QSize(716, 626));
    QCOMPARE(Shown, Expected);
}

void HighDpiTest::textIsDrawnTwiceAsLargeAtTheScreensResolution_data() {
    QTest::addColumn<QString>("Control");
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("SpinEdit1's number") << "SpinEdit1";
}

void HighDpiTest::textIsDrawnTwiceAsLargeAtTheScreensResolution() {
    QFETCH(QString, Control);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    Settle(Form);
    const auto [Shown, Text] = TextOf(Form, Control);
    QVERIFY(Shown);
    const QImage OnScreen = ScreenPicture(Form).copy(InDevicePixels(*Shown, Form));
    const std::optional<QRect> Ink = InkBox(OnScreen);
    const std::optional<QRect> UnscaledInk = InkBox(UnscaledText(Text, Shown->font()));
    QVERIFY(Ink && UnscaledInk);
    // Twice as large, up to the rounding of glyph edges and, along the line, of the advances.
    const int HeightSlack = 2;
    const int WidthSlack = 2 + UnscaledInk->width() / 50;
    QVERIFY2(qAbs(Ink->height() - Scale * UnscaledInk->height()) <= HeightSlack &&
                 qAbs(Ink->width() - Scale * UnscaledInk->width()) <= WidthSlack,
             qPrintable(QStringLiteral("ink %1 x %2 device pixels, unscaled %3 x %4")
                            .arg(Ink->width())
                            .arg(Ink->height())
                            .arg(UnscaledInk->width())
                            .arg(UnscaledInk->height())));
    QVERIFY(HasFinerDetailThanBlocks(OnScreen.copy(*Ink)));
}

SURFACE_QTEST_MAIN(HighDpiTest)
#include "HighDpiTest.moc"
