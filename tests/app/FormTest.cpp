// The window as it starts: the order of its construction, its designed properties, its fonts,
// focus and icon.
#include "FormFixture.h"
#include "TestMain.h"

#include "FontChoice.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

// Creation and showing are separate steps of the fixture, Create and then Show, so a test can look
// at the form between them. CreateShown does for tests that need only the finished window.
class FormTest : public QObject {
    Q_OBJECT

  private slots:
    void spinValuesAreSetBeforeFormCreateAndRaiseNothing();
    void formCreateRunsOnceBeforeTheFirstPaint();
    void windowHasItsDesignedPlaceSizeAndLook();
    void labelsFitBeforeTheirSpinControls_data();
    void labelsFitBeforeTheirSpinControls();
    void focusStartsInSpinEdit1AndTabStaysOnTheSpinControls();
    void iconIsA32x32PictureOfAtMost16Colours();
};

void FormTest::spinValuesAreSetBeforeFormCreateAndRaiseNothing() {
    // The defaults are the opposite of what is expected, such as 0 for 20 and visible for hidden,
    // so the test fails if the callback never sees FormCreate.
    struct TSeen {
        int Value1 = 0, Value2 = 0;
        bool Visible = true, ChangeBound = false, PaintBound = false, FormVariableSet = false;
    } Seen;
    TFormFixture F;
    F.Create([&](const TForm1& Form, const std::string& Handler) {
        // The snapshot is taken for this handler alone; a later one would overwrite it with the
        // state of a shown window.
        if (Handler == "FormCreate") {
            Seen = {Form.SpinEdit1->Value(),
                    Form.SpinEdit2->Value(),
                    Form.isVisible(),
                    Form.SpinEdit1->OnChange && Form.SpinEdit2->OnChange,
                    static_cast<bool>(Form.PaintBox1->OnPaint),
                    Form1 == &Form};
        }
    });
    QCOMPARE(Seen.Value1, 20);
    QCOMPARE(Seen.Value2, 20);
    QVERIFY(!Seen.Visible);
    QVERIFY(Seen.ChangeBound);
    QVERIFY(Seen.PaintBound);
    QVERIFY(Seen.FormVariableSet);
    QCOMPARE(Plot.NX, 20);
    QCOMPARE(Plot.NY, 20);
    QVERIFY(F.Show());
    // Counted after Show, so neither loading the values 20 nor showing the window may raise a
    // change.
    QCOMPARE(F.Count("SpinEdit1Change"), 0);
    QCOMPARE(F.Count("SpinEdit2Change"), 0);
}

void FormTest::formCreateRunsOnceBeforeTheFirstPaint() {
    TFormFixture F;
    F.Create();
    // Before Show the list holds this one call, so nothing is painted while the window is still
    // hidden.
    QCOMPARE(F.Calls, std::vector<std::string>{"FormCreate"});
    QVERIFY(F.Show());
    QCOMPARE(F.Count("FormCreate"), 1);
    QCOMPARE(F.Calls.front(), std::string("FormCreate"));
    QCOMPARE(F.Calls.at(1), std::string("PaintBox1Paint"));
}

void FormTest::windowHasItsDesignedPlaceSizeAndLook() {
    // Read before the form exists, to prove later that building it left the application's font
    // alone.
    const QFont ApplicationFont = QApplication::font();
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    QCOMPARE(Form.windowTitle(), QString::fromUtf8("Построение поверхности"));
    QCOMPARE(Form.pos(), QPoint(367, 321));
    QCOMPARE(Form.size(), QSize(358, 399));
    QCOMPARE(Form.PaintBox1->geometry(), QRect(0, 0, 358, 313));
    auto* Scroll = Form.findChild<QScrollArea*>();
    QVERIFY(Scroll);
    // The content must fit the 358 x 399 window exactly; a visible scroll bar would cover part of
    // the field.
    QVERIFY(!Scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!Scroll->verticalScrollBar()->isVisible());
    QCOMPARE(Form.font().pixelSize(), 10);
    QCOMPARE(QFontInfo(Form.SpinEdit1->font()).pixelSize(), 10);
    // The editor inside the spin control is a widget of its own, so its font is checked
    // separately.
    QCOMPARE(QFontInfo(Form.SpinEdit1->findChild<QLineEdit*>()->font()).pixelSize(), 10);
    // The window's fonts are its own: what has none (an error box) keeps the application's.
    QCOMPARE(QApplication::font(), ApplicationFont);

    // The bare client area, left of the labels, shows the button face.
    const QColor ButtonFace = Form.palette().color(QPalette::Button);
    const QImage Client = Form.grab().toImage();
    // Image pixels match window coordinates only on an unscaled screen. (20, 340) is below the
    // field and left of the labels at x = 51; (340, 390) is right of the spin controls, which end
    // at x = 304.
    QCOMPARE(Client.pixelColor(20, 340), ButtonFace);
    QCOMPARE(Client.pixelColor(340, 390), ButtonFace);
}

void FormTest::labelsFitBeforeTheirSpinControls_data() {
    QTest::addColumn<int>("Row");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Top");
    QTest::addColumn<int>("Letter");
    // The first ends with the Cyrillic capital Ha, the second with the Latin Y.
    QTest::newRow("Label1") << 1 << QString::fromUtf8("Количество точек по оси \u0425=") << 324
                            << 0x0425;
    QTest::newRow("Label2") << 2 << QString::fromUtf8("Количество точек по оси Y=") << 355
                            << 0x0059;
}

void FormTest::labelsFitBeforeTheirSpinControls() {
    QFETCH(int, Row);
    QFETCH(QString, Text);
    QFETCH(int, Top);
    QFETCH(int, Letter);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    const QLabel* Label = Row == 1 ? F.Form->Label1 : F.Form->Label2;
    const TSpinEdit* Spin = Row == 1 ? F.Form->SpinEdit1 : F.Form->SpinEdit2;
    QCOMPARE(Label->text(), Text);
    // The text ends in "=", so the axis letter is the last but one. Its code is compared because
    // the Cyrillic Ha looks just like a Latin X.
    QCOMPARE(int(Label->text().at(Label->text().size() - 2).unicode()), Letter);
    QCOMPARE(Label->pos(), QPoint(51, Top));
    QCOMPARE(QFontInfo(Label->font()).pixelSize(), 16);
    // 215 is the room between the label at x = 51 and the spin control at x = 266. On failure the
    // message names the width and the font family really used.
    QVERIFY2(TextFits(Label->font(), Text, 215),
             qPrintable(QStringLiteral("%1 px in %2")
                            .arg(QFontMetrics(Label->font()).horizontalAdvance(Text))
                            .arg(QFontInfo(Label->font()).family())));
    QCOMPARE(Spin->geometry().topLeft(), QPoint(266, Top));
    QCOMPARE(Spin->width(), 39);
    // right() is the last column inside the label: one 215 wide at x = 51 gives 265, just short of
    // 266.
    QVERIFY(Label->geometry().right() < Spin->x());
}

void FormTest::focusStartsInSpinEdit1AndTabStaysOnTheSpinControls() {
    TFormFixture F;
    QVERIFY(F.CreateShown());
    TForm1& Form = *F.Form;
    QVERIFY(Form.SpinEdit1->hasFocus());
    // A press on the field or on a label leaves the focus where it is.
    QTest::mouseClick(F.Window(), Qt::LeftButton, {}, F.OnField({200, 100}));
    QTest::mouseClick(F.Window(), Qt::LeftButton, {}, Form.Label1->geometry().center());
    QVERIFY(Form.SpinEdit1->hasFocus());
    // Each step starts from the focus the previous one left, so the order matters. With two
    // controls both directions wrap round: Tab goes 2, 1 and Backtab goes 2, 1, 2.
    const std::vector<std::pair<Qt::Key, TSpinEdit*>> Steps = {
        {Qt::Key_Tab, Form.SpinEdit2},     {Qt::Key_Tab, Form.SpinEdit1},
        {Qt::Key_Backtab, Form.SpinEdit2}, {Qt::Key_Backtab, Form.SpinEdit1},
        {Qt::Key_Backtab, Form.SpinEdit2},
    };
    for (const auto& [Key, Expected] : Steps) {
        // A real keyboard sends Backtab together with Shift, so the test does too.
        QTest::keyClick(F.Window(), Key,
                        Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(Expected->hasFocus());
    }
}

void FormTest::iconIsA32x32PictureOfAtMost16Colours() {
    const QIcon Icon = QApplication::windowIcon();
    QVERIFY(!Icon.isNull());
    // Without a picture of this very size, the pixmap below could be made from another one.
    QVERIFY(Icon.availableSizes().contains(QSize(32, 32)));
    const QImage Picture = Icon.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(Picture.size(), QSize(32, 32));
    // Values include alpha, so a transparent background counts as one of the colours.
    QSet<QRgb> Colours;
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            Colours.insert(Picture.pixel(x, y));
        }
    }
    QVERIFY(Colours.size() <= 16);
    // The lower bound rejects an empty or single-coloured picture, which would pass the upper one.
    QVERIFY(Colours.size() >= 3);
    TFormFixture F;
    QVERIFY(F.CreateShown());
    QCOMPARE(F.Form->windowIcon().pixmap(QSize(32, 32)).toImage(), Picture);
}

SURFACE_QTEST_MAIN(FormTest)
#include "FormTest.moc"
