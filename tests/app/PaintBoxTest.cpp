// The field on its own, in a window with one other control: what reaches its handlers and when
// its paint handler runs.
#include "PaintBox.h"
#include "TestMain.h"

#include <QLabel>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

// One call of a mouse handler, as THost recorded it. Button stays -1 for movements, which carry no
// button, and At is in field coordinates.
struct TRaised {
    std::string Event;
    int Button = -1;
    TShiftState Shift = 0;
    QPoint At;

    bool operator==(const TRaised&) const = default;
};

// A window holding the field at (10, 10) and a label below it; records what the field raises.
class THost {
  public:
    // Field and Other are children of Window, which deletes them, so THost only keeps plain
    // pointers. The handlers capture this and write to Paints and Raised, so the host must stay in
    // place while the field can raise events.
    THost() {
        Window.resize(200, 200);
        Field = new TPaintBox(&Window);
        Field->setGeometry(10, 10, 120, 100);
        Other = new QLabel(QStringLiteral("other"), &Window);
        Other->setGeometry(10, 150, 100, 20);
        Field->OnPaint = [this](QObject*) {
            ++Paints;
            Field->Canvas().Fill(0xFF336699u);
        };
        Field->OnMouseDown = [this](QObject*, TMouseButton B, TShiftState S, int X, int Y) {
            Raised.push_back({"down", static_cast<int>(B), S, {X, Y}});
        };
        Field->OnMouseUp = [this](QObject*, TMouseButton B, TShiftState S, int X, int Y) {
            Raised.push_back({"up", static_cast<int>(B), S, {X, Y}});
        };
        Field->OnMouseMove = [this](QObject*, TShiftState S, int X, int Y) {
            Raised.push_back({"move", -1, S, {X, Y}});
        };
    }

    // Waits for the window to be exposed and then for the first run of the paint handler. A test
    // that replaces OnPaint must go on counting in Paints, or this wait times out and returns
    // false.
    bool Show() {
        Window.show();
        return QTest::qWaitForWindowExposed(&Window) &&
               QTest::qWaitFor([this] { return Paints > 0; });
    }

    // Null until the window has been created natively, which Show brings about, so mouse input
    // must come after Show.
    QWindow* Handle() { return Window.windowHandle(); }

    // Brings the pointer to a point of the field first, as real input does before a press there,
    // and forgets what that raised.
    void PointAt(QPoint P) {
        QTest::mouseMove(Handle(), OnField(P));
        Raised.clear();
    }
    // The field sits at (10, 10), so (30, 40) on it is (40, 50) in the window. Points outside the
    // field work as well: (-8, -3) becomes (2, 7).
    QPoint OnField(QPoint P) const { return Field->mapTo(&Window, P); }

    QWidget Window;
    TPaintBox* Field = nullptr;
    QLabel* Other = nullptr;
    int Paints = 0;
    std::vector<TRaised> Raised;
};

// One line per raised event, so that a failing comparison shows what came.
QString Described(const std::vector<TRaised>& Events) {
    QStringList Lines;
    for (const TRaised& E : Events) {
        Lines << QStringLiteral("%1 button %2 shift %3 at %4,%5")
                     .arg(QString::fromStdString(E.Event))
                     .arg(E.Button)
                     .arg(E.Shift)
                     .arg(E.At.x())
                     .arg(E.At.y());
    }
    return Lines.join(QLatin1Char('\n'));
}

// Plain integers, because TRaised stores the button as one to have room for -1.
constexpr int Left = static_cast<int>(TMouseButton::mbLeft);
constexpr int Right = static_cast<int>(TMouseButton::mbRight);

// Delivers posted events, then what the window system has queued, and last forces a repaint. Paint
// counts read afterwards no longer depend on updates still waiting.
void Settle(QWidget& Window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Window.repaint();
}

} // namespace

// Most tests follow one pattern: show the host, bring the pointer into place, send input, then
// compare the whole list of raised events. Comparing complete lists also catches extra events and
// a wrong order.
class PaintBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void secondPressOfADoubleClickIsAPressMarkedDouble();
    void leftHoldReportsFieldCoordinatesOutsideTheField();
    void rightReleaseOverTheFieldAfterAPressElsewhere();
    void keysAndButtonsArriveInTheShiftState();
    void paintHandlerRunsOnlyWhenThePictureIsOutOfDate();
    void showCanvasNowPaintsAtOnceWithoutTheHandler();
    void canvasIsShownPixelForPixelAtAnyScale();
};

void PaintBoxTest::secondPressOfADoubleClickIsAPressMarkedDouble() {
    THost H;
    QVERIFY(H.Show());
    const QPoint P(30, 40);
    H.PointAt(P);
    // Qt delivers the second press as a double-click event of its own, not as a press. The field
    // must still raise OnMouseDown for it, with ssDouble added; otherwise the second "down" would
    // be absent.
    QTest::mouseDClick(H.Handle(), Qt::LeftButton, {}, H.OnField(P));
    const std::vector<TRaised> Expected = {
        {"down", Left, ssLeft, P},
        {"up", Left, 0, P},
        {"down", Left, ssLeft | ssDouble, P},
        {"up", Left, 0, P},
    };
    QCOMPARE(Described(H.Raised), Described(Expected));
}

// The field is 120 x 100, so after the press each point is outside it. (60, 145) is (70, 155) in
// the window, on top of the label, yet the held button keeps the events coming to the field, with
// coordinates that are neither clipped nor shifted.
void PaintBoxTest::leftHoldReportsFieldCoordinatesOutsideTheField() {
    THost H;
    QVERIFY(H.Show());
    H.PointAt({5, 5});
    QTest::mousePress(H.Handle(), Qt::LeftButton, {}, H.OnField({5, 5}));
    QTest::mouseMove(H.Handle(), H.OnField({-8, -3}));
    QTest::mouseMove(H.Handle(), H.OnField({60, 145}));
    QTest::mouseMove(H.Handle(), H.OnField({150, 145}));
    QTest::mouseRelease(H.Handle(), Qt::LeftButton, {}, H.OnField({150, 145}));
    const std::vector<TRaised> Expected = {
        {"down", Left, ssLeft, {5, 5}},  {"move", -1, ssLeft, {-8, -3}},
        {"move", -1, ssLeft, {60, 145}}, {"move", -1, ssLeft, {150, 145}},
        {"up", Left, 0, {150, 145}},
    };
    QCOMPARE(Described(H.Raised), Described(Expected));
}

void PaintBoxTest::rightReleaseOverTheFieldAfterAPressElsewhere() {
    THost H;
    QVERIFY(H.Show());
    QTest::mouseMove(H.Handle(), H.Other->geometry().center());
    QTest::mousePress(H.Handle(), Qt::RightButton, {}, H.Other->geometry().center());
    QTest::mouseMove(H.Handle(), H.OnField({20, 30}));
    QTest::mouseRelease(H.Handle(), Qt::RightButton, {}, H.OnField({20, 30}));
    // There is no "down", since the label took the press. The field still gets the movement with
    // ssRight set, and a release it never saw begin.
    const std::vector<TRaised> Expected = {
        {"move", -1, ssRight, {20, 30}},
        {"up", Right, 0, {20, 30}},
    };
    QCOMPARE(Described(H.Raised), Described(Expected));
}

void PaintBoxTest::keysAndButtonsArriveInTheShiftState() {
    THost H;
    QVERIFY(H.Show());
    H.PointAt({7, 9});
    QTest::mousePress(H.Handle(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      H.OnField({7, 9}));
    // The keys differ from those at the press, which shows that the state comes from each event
    // and is not remembered. A press includes its own button in the state; a release no longer
    // does.
    QTest::mouseRelease(H.Handle(), Qt::RightButton, Qt::AltModifier, H.OnField({7, 9}));
    QTest::mouseMove(H.Handle(), H.OnField({8, 9}));
    QTest::mousePress(H.Handle(), Qt::MiddleButton, {}, H.OnField({8, 9}));
    const std::vector<TRaised> Expected = {
        {"down", Right, ssShift | ssCtrl | ssRight, {7, 9}},
        {"up", Right, ssAlt, {7, 9}},
        {"move", -1, 0, {8, 9}},
        {"down", static_cast<int>(TMouseButton::mbMiddle), ssMiddle, {8, 9}},
    };
    QCOMPARE(Described(H.Raised), Described(Expected));
    // Comes after the comparison and only lets go of the button, so that it is not still held when
    // the next test starts.
    QTest::mouseRelease(H.Handle(), Qt::MiddleButton, {}, H.OnField({8, 9}));
}

// Paints is a running total through the test, so each expected number builds on the step before
// it.
void PaintBoxTest::paintHandlerRunsOnlyWhenThePictureIsOutOfDate() {
    THost H;
    QVERIFY(H.Show());
    Settle(H.Window);
    QCOMPARE(H.Paints, 1);
    // Qt repainting the window for its own reasons shows the canvas as it is.
    H.Window.resize(200, 260);
    Settle(H.Window);
    // update() asks Qt for a paint event but does not mark the picture as out of date, so the
    // total stays at 1. Invalidate() below does mark it, and the handler runs again.
    H.Field->update();
    Settle(H.Window);
    QCOMPARE(H.Paints, 1);
    H.Field->Invalidate();
    Settle(H.Window);
    QCOMPARE(H.Paints, 2);
    H.Field->resize(140, 100);
    Settle(H.Window);
    QCOMPARE(H.Paints, 3);
    // The canvas must take the new width along with the widget, or the handler would draw into one
    // of the old size.
    QCOMPARE(H.Field->Canvas().Width(), 140);
    // A change of place alone also makes the picture out of date, though the size is the same.
    H.Field->move(20, 10);
    Settle(H.Window);
    QCOMPARE(H.Paints, 4);
}

void PaintBoxTest::showCanvasNowPaintsAtOnceWithoutTheHandler() {
    THost H;
    QVERIFY(H.Show());
    // Finishes pending paints first, so that the counter installed next sees only the one
    // ShowCanvasNow causes.
    Settle(H.Window);
    int FieldPaints = 0;
    struct TCounter : QObject {
        int* Count;
        explicit TCounter(int* C) : Count(C) {}
        bool eventFilter(QObject*, QEvent* E) override {
            *Count += E->type() == QEvent::Paint;
            return false;
        }
    } Counter(&FieldPaints);
    H.Field->installEventFilter(&Counter);
    H.Field->Canvas().Fill(0xFF00FF00u);
    // No events are processed between this call and the check, so the paint event must be
    // delivered inside the call itself.
    H.Field->ShowCanvasNow();
    QCOMPARE(FieldPaints, 1);
    QCOMPARE(H.Paints, 1);
    // The handler fills with a different colour, so finding this one proves that the canvas was
    // shown as the test left it.
    QCOMPARE(H.Field->grab().toImage().pixel(3, 3), 0xFF00FF00u);
}

void PaintBoxTest::canvasIsShownPixelForPixelAtAnyScale() {
    THost H;
    // Replaced before Show, so that the very first paint already draws the pattern.
    H.Field->OnPaint = [&H](QObject*) {
        ++H.Paints;
        plot::TRasterCanvas& C = H.Field->Canvas();
        // A checkerboard of single pixels: any smoothing would blend neighbours.
        for (int y = 0; y < C.Height(); ++y) {
            for (int x = 0; x < C.Width(); ++x) {
                // Pixels lie row by row, so row y starts at y * Width().
                C.Pixels()[y * C.Width() + x] = ((x + y) % 2) ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    };
    QVERIFY(H.Show());
    const QPixmap Grabbed = H.Field->grab();
    const qreal Ratio = Grabbed.devicePixelRatio();
    // In this format each pixel reads back with full alpha, like the two opaque colours drawn, so
    // values can be compared directly.
    const QImage Shown = Grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    // At a ratio of 1.5, for example, the 120 x 100 field is grabbed as 180 x 150.
    QCOMPARE(Shown.size(), (QSizeF(120, 100) * Ratio).toSize());
    const plot::TRasterCanvas& C = H.Field->Canvas();
    for (int y = 0; y < Shown.height(); ++y) {
        for (int x = 0; x < Shown.width(); ++x) {
            // Rounding down finds the canvas pixel that covers a device pixel: at ratio 2, columns
            // 6 and 7 both belong to canvas column 3.
            const int CanvasX = static_cast<int>(x / Ratio);
            const int CanvasY = static_cast<int>(y / Ratio);
            if (Shown.pixel(x, y) != C.PixelAt(CanvasX, CanvasY)) {
                QFAIL(qPrintable(
                    QStringLiteral("device pixel %1,%2 at ratio %3").arg(x).arg(y).arg(Ratio)));
            }
        }
    }
}

SURFACE_QTEST_MAIN(PaintBoxTest)
#include "PaintBoxTest.moc"
