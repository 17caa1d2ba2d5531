// A long user session of random input through the real window on the offscreen platform:
// presses, moves and releases of all three buttons over the field, on its handles, around it and
// outside the window; steps of the spin controls by key and by arrow; changes of the window's
// size. The session keeps its own shadow of what that input must have done -- which handle was
// picked and where it went, the grid counts, the focus, how many times each handler ran -- and
// compares it with the window after every event, so that an event that was lost or reached the
// wrong place shows at once, with its number and the seed that repeats the session. At the end
// the field must show the plot core's own picture of the final state, and the process must not
// have grown since the first 10,000 events.
#include "FormFixture.h"
#include "TestMain.h"

#include "FormLayout.h"
#include "HandlePick.h"
#include "ManualRepeatTimer.h"
#include "MouseRouting.h"
#include "SpinArrows.h"
#include "SpinValue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

namespace {

constexpr long EventCount = 100'000;
constexpr long WarmUpEvents = 10'000;
constexpr long long AllowedGrowthBytes = 2LL * 1024 * 1024;
// The window's own size first, then wider, smaller, larger, and exactly the scroll extent.
constexpr QSize DesignedClientSize{controls::FormClientSize.Width, controls::FormClientSize.Height};
constexpr std::array<QSize, 5> WindowSizes{
    {DesignedClientSize, {458, 399}, {200, 300}, {600, 700}, {305, 381}}};
// How far around the window the pointer roams.
constexpr int Roam = 40;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// What the process holds in memory. Freed memory that the allocator keeps for reuse is handed
// back first: how much of it the allocator keeps depends on the order of past allocations, and
// would make the figure swing both ways by more than the allowance.
long long ResidentBytes() {
    malloc_trim(0);
    std::ifstream Statm("/proc/self/statm");
    long long TotalPages = 0;
    long long ResidentPages = -1;
    Statm >> TotalPages >> ResidentPages;
    return ResidentPages * sysconf(_SC_PAGESIZE);
}

double MiB(long long Bytes) {
    return static_cast<double>(Bytes) / (1024.0 * 1024.0);
}

struct THandlerCounts {
    long MouseDown = 0;
    long MouseUp = 0;
    long MouseMove = 0;
    std::array<long, 2> SpinChange{};
    // Paints the handlers asked for; the window adds its own after resizes and scrolling.
    long PaintNow = 0;
    long Paint = 0;
};

using TArrow = controls::TSpinArrow;

// What the input meets in the window at the moment of an event: where the field is and which
// part of it shows, which control is under a point, where the arrows are. Read afresh for every
// event, as resizes, scroll bars and focus changes move the controls.
class TScene {
  public:
    explicit TScene(TForm1& Form)
        : Form_(Form), Viewport_(Form.findChild<QScrollArea*>()->viewport()) {}

    QSize WindowSize() const { return Form_.size(); }
    QPoint FieldOrigin() const { return Form_.PaintBox1->mapTo(&Form_, QPoint(0, 0)); }

    // The field clipped by the scroll area's viewport, in window coordinates.
    QRect VisibleField() const {
        const QRect Field(FieldOrigin(), Form_.PaintBox1->size());
        const QRect View(Viewport_->mapTo(&Form_, QPoint(0, 0)), Viewport_->size());
        return Field & View;
    }

    // The widget that a press at P goes to when no button is down: the control under the
    // pointer, or the window itself.
    QWidget* WidgetAt(QPoint P) const {
        QWidget* Under = Form_.childAt(P);
        return Under ? Under : &Form_;
    }

    TSpinEdit* Spin(int K) const { return K == 0 ? Form_.SpinEdit1 : Form_.SpinEdit2; }

    // 0 or 1 when W is that spin control itself, else -1.
    int SpinIs(const QWidget* W) const {
        for (int K = 0; K < 2; ++K) {
            if (W == Spin(K)) {
                return K;
            }
        }
        return -1;
    }

    // 0 or 1 when W is that spin control or its editor, else -1.
    int SpinOwning(const QWidget* W) const {
        const int K = SpinIs(W);
        return K >= 0 || !W ? K : SpinIs(W->parentWidget());
    }

    QRect SpinRect(int K) const {
        return QRect(Spin(K)->mapTo(&Form_, QPoint(0, 0)), Spin(K)->size());
    }

    TArrow ArrowAt(int K, QPoint P) const {
        const QPoint Local = Spin(K)->mapFrom(&Form_, P);
        if (Spin(K)->UpButtonRect().contains(Local)) {
            return TArrow::Up;
        }
        if (Spin(K)->DownButtonRect().contains(Local)) {
            return TArrow::Down;
        }
        return TArrow::None;
    }

    QPoint ArrowCentre(int K, TArrow Arrow) const {
        const QRect Rect =
            Arrow == TArrow::Up ? Spin(K)->UpButtonRect() : Spin(K)->DownButtonRect();
        return Spin(K)->mapTo(&Form_, Rect.center());
    }

    // A right press opens the context menu of these controls, a popup with an event loop of its
    // own that the session has no way to close.
    static bool HasContextMenu(const QWidget* W) {
        return qobject_cast<const QLineEdit*>(W) || qobject_cast<const QScrollBar*>(W);
    }

  private:
    TForm1& Form_;
    QWidget* Viewport_;
};

// How the input must have changed the window, worked out from the input and the window's
// geometry alone: the field's routing and the spin controls' arrows by the window's own models
// (controls/), each fed only what the session sent; Qt's delivery of mouse events to the control
// that took the first press, the picking and moving of handles, the keys, the focus.
class TShadow {
  public:
    explicit TShadow(const plot::TPlotState& Start) : Plot(Start), Values_{Start.NX, Start.NY} {
        for (int K = 0; K < 2; ++K) {
            Arrows_[K].SetClock(&ArrowClocks_[K]);
        }
    }
    TShadow(const TShadow&) = delete;
    TShadow& operator=(const TShadow&) = delete;

    plot::TPlotState Plot;
    THandlerCounts Counts;
    plot::TCursor Cursor = plot::crDefault;
    int Focus = 0;
    // Where the pointer is, in window coordinates; far from anywhere the session sends it.
    QPoint Pointer{-1000, -1000};

    // What the session exercised, to show that it reached every path.
    long Picks = 0;
    long HandleMoves = 0;
    long KeySteps = 0;
    long ArrowSteps = 0;
    long RepeatSteps = 0;

    Qt::MouseButtons Buttons() const { return Buttons_; }
    const QWidget* ButtonDown() const { return ButtonDown_; }
    bool ClockRunning(int K) const { return ArrowClocks_[K].Running; }
    // The period spin K's clock was last started with; 0 before the first.
    int LastPeriod(int K) const { return LastPeriodOf(ArrowClocks_[K]); }

    static int LastPeriodOf(const TManualRepeatTimer& Clock) {
        return Clock.Requested.empty() ? 0 : Clock.Requested.back();
    }

    void Move(const TScene& Scene, QPoint P) {
        Pointer = P;
        if (RouteToField(TMouseRouting::TAction::Move, Qt::LeftButton, Scene, P) ==
            TMouseRouting::TFieldEvent::MouseMove) {
            FieldMove(ToField(Scene, P));
        }
        const int K = Buttons_ != Qt::NoButton ? Scene.SpinIs(ButtonDown_) : -1;
        if (K >= 0) {
            Follow(K, Arrows_[K].Track(Scene.ArrowAt(K, P)));
        }
    }

    void Press(const TScene& Scene, Qt::MouseButton Button, QPoint P) {
        if (!Buttons_) {
            ButtonDown_ = Scene.WidgetAt(P);
        }
        Buttons_ |= Button;
        GiveFocus(Scene, P);
        if (RouteToField(TMouseRouting::TAction::Press, Button, Scene, P) ==
            TMouseRouting::TFieldEvent::MouseDown) {
            FieldDown(ToField(Scene, P));
        }
        const int K = Scene.SpinIs(ButtonDown_);
        if (K >= 0 && Button == Qt::LeftButton) {
            Follow(K, Arrows_[K].Press(Scene.ArrowAt(K, P)));
        }
    }

    void Release(const TScene& Scene, Qt::MouseButton Button, QPoint P) {
        Buttons_ &= ~Qt::MouseButtons(Button);
        if (RouteToField(TMouseRouting::TAction::Release, Button, Scene, P) ==
            TMouseRouting::TFieldEvent::MouseUp) {
            FieldUp(ToField(Scene, P));
        }
        const int K = Scene.SpinIs(ButtonDown_);
        if (K >= 0 && Button == Qt::LeftButton &&
            Follow(K, Arrows_[K].Release(Scene.ArrowAt(K, P)))) {
            ++ArrowSteps;
        }
        if (!Buttons_) {
            ButtonDown_ = nullptr;
        }
    }

    void Key(Qt::Key Key) {
        if (Key == Qt::Key_Tab) {
            MoveFocus(1 - Focus);
        } else if (Step(Focus, controls::StepOf(Key == Qt::Key_Up ? TArrow::Up : TArrow::Down))) {
            ++KeySteps;
        }
    }

    // One period of spin K's repeat clock ends, if it runs.
    void Tick(int K) {
        ArrowClocks_[K].OnTimeout = [this, K] {
            if (Follow(K, Arrows_[K].Tick(Buttons_.testFlag(Qt::LeftButton)))) {
                ++RepeatSteps;
            }
        };
        ArrowClocks_[K].Fire();
    }

  private:
    using TMouseRouting = controls::TMouseRouting;

    static QPoint ToField(const TScene& Scene, QPoint P) { return P - Scene.FieldOrigin(); }

    static controls::TMouseButton ToButton(Qt::MouseButton Button) {
        switch (Button) {
        case Qt::RightButton:
            return controls::TMouseButton::mbRight;
        case Qt::MiddleButton:
            return controls::TMouseButton::mbMiddle;
        default:
            return controls::TMouseButton::mbLeft;
        }
    }

    // The field's routing, told what the window's field is told: the buttons once the event has
    // happened, and whether the pointer is over the part of the field that shows.
    TMouseRouting::TFieldEvent RouteToField(TMouseRouting::TAction Action, Qt::MouseButton Button,
                                            const TScene& Scene, QPoint P) {
        return Routing_.Route({Action, ToButton(Button), Buttons_.testFlag(Qt::LeftButton),
                               Scene.VisibleField().contains(P)});
    }

    // Steps spin K as its arrows ask; whether the value changed.
    bool Follow(int K, controls::TSpinArrows::TAnswer Answer) {
        return Answer.Step != 0 && Step(K, Answer.Step);
    }

    int HandleUnderPointer() const {
        return reference::FirstHandleHolding(Plot.Handles, Plot.MousePos, Plot.HandleRadius);
    }

    void FieldDown(QPoint P) {
        ++Counts.MouseDown;
        Plot.MousePos = plot::MakePoint(P.x(), P.y());
        Plot.DragIndex = HandleUnderPointer();
        Picks += Plot.DragIndex >= 0;
    }

    void FieldMove(QPoint P) {
        ++Counts.MouseMove;
        Plot.MousePos = plot::MakePoint(P.x(), P.y());
        Cursor = HandleUnderPointer() >= 0 ? plot::crHandPoint : plot::crDefault;
    }

    void FieldUp(QPoint P) {
        ++Counts.MouseUp;
        if (Plot.DragIndex >= 0 && Plot.DragIndex <= 3) {
            Plot.Handles[Plot.DragIndex] = plot::MakePoint(P.x(), P.y());
            ++HandleMoves;
        }
        ++Counts.PaintNow;
    }

    // Qt gives the focus to a spin control that a press reaches while the pointer is on it.
    void GiveFocus(const TScene& Scene, QPoint P) {
        const int K = Scene.SpinOwning(ButtonDown_);
        if (K >= 0 && Scene.SpinRect(K).contains(P)) {
            MoveFocus(K);
        }
    }

    // A spin control that loses the focus ends the hold of its arrow, without a step.
    void MoveFocus(int K) {
        if (K != Focus) {
            Arrows_[Focus].Cancel();
            Focus = K;
        }
    }

    // A step that the range stops changes nothing and raises nothing.
    bool Step(int K, int Delta) {
        const int Value =
            controls::SteppedValue(Values_[K], Delta, plot::MinGridCount, plot::MaxGridCount);
        if (Value == Values_[K]) {
            return false;
        }
        Values_[K] = Value;
        (K == 0 ? Plot.NX : Plot.NY) = static_cast<std::uint16_t>(Value);
        ++Counts.SpinChange[K];
        ++Counts.PaintNow;
        return true;
    }

    TMouseRouting Routing_;
    Qt::MouseButtons Buttons_;
    QWidget* ButtonDown_ = nullptr;
    std::array<int, 2> Values_;
    std::array<TManualRepeatTimer, 2> ArrowClocks_;
    std::array<controls::TSpinArrows, 2> Arrows_;
};

// QTest warns about every event it sends beyond the window's right or bottom edge; the session
// sends thousands of them on purpose.
class TOutsideWindowWarningsMuted {
  public:
    TOutsideWindowWarningsMuted() { Previous_ = qInstallMessageHandler(&Filter); }
    ~TOutsideWindowWarningsMuted() { qInstallMessageHandler(Previous_); }
    TOutsideWindowWarningsMuted(const TOutsideWindowWarningsMuted&) = delete;
    TOutsideWindowWarningsMuted& operator=(const TOutsideWindowWarningsMuted&) = delete;

  private:
    static void Filter(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        if (Type == QtWarningMsg && Text.contains(QLatin1String("occurs outside target window"))) {
            return;
        }
        Previous_(Type, Context, Text);
    }
    static inline QtMessageHandler Previous_ = nullptr;
};

// The random session: draws the input, sends it through the window as a user's would arrive,
// updates the shadow, and compares after every event.
class TSession {
  public:
    TSession(TFormFixture& F, std::uint32_t Seed)
        : F_(F), Form_(*F.Form), Scene_(Form_), Shadow_(Plot), Seed_(Seed), Random_(Seed) {
        for (int K = 0; K < 2; ++K) {
            auto Clock = std::make_unique<TManualRepeatTimer>();
            Clocks_[K] = Clock.get();
            Scene_.Spin(K)->SetRepeatTimer(std::move(Clock));
        }
        Shadow_.Focus = Form_.SpinEdit2->hasFocus() ? 1 : 0;
        Shadow_.Cursor = Form_.Cursor();
        F.Form->OnHandler = [this](const TForm1& /*Sender*/, std::string_view Handler) {
            Count(Handler);
        };
        Watchdog_.setInterval(50);
        QObject::connect(&Watchdog_, &QTimer::timeout, &Watchdog_, [this] { CloseStrayWindows(); });
        Watchdog_.start();
    }

    ~TSession() { F_.Form->OnHandler = nullptr; }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // One user action: one to three events.
    void Act() {
        const int Roll = Percent();
        if (Roll < 34) {
            MoveSomewhere();
        } else if (Roll < 58) {
            PressSomewhere();
        } else if (Roll < 82) {
            ReleaseSomething();
        } else if (Roll < 92) {
            SendKey(Percent() < 15 ? Qt::Key_Tab : Percent() < 50 ? Qt::Key_Up : Qt::Key_Down);
        } else if (Roll < 96) {
            ClickArrow();
        } else if (Roll < 99) {
            TickClocks();
        } else {
            Resize();
        }
    }

    long Events() const { return Events_; }
    bool Done() const { return Events_ >= EventCount || !Failure_.isEmpty(); }
    const QString& Failure() const { return Failure_; }
    const TShadow& Shadow() const { return Shadow_; }
    const THandlerCounts& Counts() const { return Counts_; }
    long Resizes() const { return Resizes_; }
    long long ResidentAfterWarmUp() const { return ResidentAfterWarmUp_; }

    // The buffers behind the window and the field follow the window's size, by more than the
    // allowance between the two figures; both are taken at the designed size, so that only
    // growth can tell them apart. The window then goes back to the size the session left it at.
    long long ResidentAtDesignedSize() {
        const QSize SessionSize = Form_.size();
        ResizeTo(WindowSizes[0]);
        const long long Bytes = ResidentBytes();
        ResizeTo(SessionSize);
        return Bytes;
    }

    // Every way in which the window differs from the shadow; empty when they agree.
    QString Disagreement() const {
        QStringList D;
        const plot::TPlotState& E = Shadow_.Plot;
        static constexpr std::array<const char*, 4> HandleNames{"origin handle", "X handle",
                                                                "Y handle", "Z handle"};
        for (std::size_t K = 0; K < 4; ++K) {
            Expect(D, HandleNames[K], Plot.Handles[K], E.Handles[K]);
        }
        Expect(D, "MousePos", Plot.MousePos, E.MousePos);
        Expect(D, "DragIndex", Plot.DragIndex, E.DragIndex);
        Expect(D, "NX", Plot.NX, E.NX);
        Expect(D, "NY", Plot.NY, E.NY);
        const THandlerCounts& C = Shadow_.Counts;
        Expect(D, "PaintBox1MouseDown runs", Counts_.MouseDown, C.MouseDown);
        Expect(D, "PaintBox1MouseUp runs", Counts_.MouseUp, C.MouseUp);
        Expect(D, "PaintBox1MouseMove runs", Counts_.MouseMove, C.MouseMove);
        Expect(D, "SpinEdit1Change runs", Counts_.SpinChange[0], C.SpinChange[0]);
        Expect(D, "SpinEdit2Change runs", Counts_.SpinChange[1], C.SpinChange[1]);
        Expect(D, "SpinEdit1 value", Form_.SpinEdit1->Value(), int{E.NX});
        Expect(D, "SpinEdit2 value", Form_.SpinEdit2->Value(), int{E.NY});
        Expect(D, "cursor", Form_.Cursor(), Shadow_.Cursor);
        Expect(D, "focus on SpinEdit2", Form_.SpinEdit2->hasFocus(), Shadow_.Focus == 1);
        Expect(D, "focus on SpinEdit1", Form_.SpinEdit1->hasFocus(), Shadow_.Focus == 0);
        for (int K = 0; K < 2; ++K) {
            Expect(D, K == 0 ? "SpinEdit1 repeat running" : "SpinEdit2 repeat running",
                   Clocks_[K]->Running, Shadow_.ClockRunning(K));
            Expect(D, K == 0 ? "SpinEdit1 repeat period" : "SpinEdit2 repeat period",
                   TShadow::LastPeriodOf(*Clocks_[K]), Shadow_.LastPeriod(K));
        }
        if (Counts_.Paint < C.PaintNow) {
            D << QStringLiteral("PaintBox1Paint ran %1 times, fewer than the %2 redraws asked for")
                     .arg(Counts_.Paint)
                     .arg(C.PaintNow);
        }
        if (!StrayWindow_.isEmpty()) {
            D << QStringLiteral("a %1 opened and was closed").arg(StrayWindow_);
        }
        return D.join(QStringLiteral("; "));
    }

  private:
    template <class T>
    static void Expect(QStringList& D, const char* What, const T& Actual, const T& Expected) {
        if (!(Actual == Expected)) {
            D << QStringLiteral("%1 is %2, expected %3")
                     .arg(QLatin1String(What), Show(Actual), Show(Expected));
        }
    }
    static QString Show(plot::TPoint P) { return QStringLiteral("(%1, %2)").arg(P.X).arg(P.Y); }
    template <class T> static QString Show(T Value) { return QString::number(Value); }

    int Percent() { return Uniform(0, 99); }
    int Uniform(int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random_);
    }

    void Count(std::string_view Handler) {
        if (Handler == "PaintBox1MouseDown") {
            ++Counts_.MouseDown;
        } else if (Handler == "PaintBox1MouseUp") {
            ++Counts_.MouseUp;
        } else if (Handler == "PaintBox1MouseMove") {
            ++Counts_.MouseMove;
        } else if (Handler == "SpinEdit1Change") {
            ++Counts_.SpinChange[0];
        } else if (Handler == "SpinEdit2Change") {
            ++Counts_.SpinChange[1];
        } else if (Handler == "PaintBox1Paint") {
            ++Counts_.Paint;
        }
    }

    // A popup or a modal box would hold the session in an event loop of its own.
    void CloseStrayWindows() {
        if (QWidget* Popup = QApplication::activePopupWidget()) {
            StrayWindow_ = QStringLiteral("popup ") + Popup->metaObject()->className();
            Popup->close();
        }
        if (QWidget* Modal = QApplication::activeModalWidget()) {
            StrayWindow_ = QStringLiteral("modal window ") + Modal->metaObject()->className();
            Modal->close();
        }
    }

    // --- Where the pointer goes ---

    QPoint AnyPoint() {
        const QSize Size = Scene_.WindowSize();
        return {Uniform(-Roam, Size.width() + Roam - 1), Uniform(-Roam, Size.height() + Roam - 1)};
    }

    QPoint FieldPoint() {
        const QRect Field = Scene_.VisibleField();
        return Field.isEmpty() ? AnyPoint()
                               : QPoint(Uniform(Field.left(), Field.right()),
                                        Uniform(Field.top(), Field.bottom()));
    }

    // A point strictly within a handle's circle, mostly of a handle that shows in the window.
    QPoint HandlePoint() {
        const QPoint Origin = Scene_.FieldOrigin();
        const QRect Window(QPoint(0, 0), Scene_.WindowSize());
        std::array<int, 4> Shown{};
        int ShownCount = 0;
        for (int K = 0; K < 4; ++K) {
            const plot::TPoint H = Shadow_.Plot.Handles[K];
            if (Window.contains(Origin + QPoint(H.X, H.Y))) {
                Shown[ShownCount++] = K;
            }
        }
        const int K =
            ShownCount > 0 && Percent() < 90 ? Shown[Uniform(0, ShownCount - 1)] : Uniform(0, 3);
        const plot::TPoint H = Shadow_.Plot.Handles[K];
        const int R = Shadow_.Plot.HandleRadius;
        QPoint Offset;
        do {
            Offset = QPoint(Uniform(-R + 1, R - 1), Uniform(-R + 1, R - 1));
        } while (QPoint::dotProduct(Offset, Offset) >= R * R);
        return Origin + QPoint(H.X, H.Y) + Offset;
    }

    QPoint ArrowPoint() {
        return Scene_.ArrowCentre(Uniform(0, 1), Percent() < 50 ? TArrow::Up : TArrow::Down);
    }

    // --- Actions ---

    void MoveSomewhere() {
        const int Roll = Percent();
        SendMove(Roll < 55 ? FieldPoint() : Roll < 70 ? HandlePoint() : AnyPoint());
    }

    void PressSomewhere() {
        // Left twice as often as either of the others.
        std::array<Qt::MouseButton, 4> Free{};
        int FreeCount = 0;
        for (Qt::MouseButton B :
             {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (!Shadow_.Buttons().testFlag(B)) {
                Free[FreeCount++] = B;
            }
        }
        if (FreeCount == 0) {
            ReleaseSomething();
            return;
        }
        const Qt::MouseButton Button = Free[Uniform(0, FreeCount - 1)];
        const int Roll = Percent();
        QPoint P = Roll < 50 ? HandlePoint() : Roll < 65 ? ArrowPoint() : AnyPoint();
        if (Button == Qt::RightButton && !RightPressIsSafe(P)) {
            P = FieldPoint();
            if (!RightPressIsSafe(P)) {
                return;
            }
        }
        SendMove(P);
        SendPress(Button);
    }

    bool RightPressIsSafe(QPoint P) const {
        const QWidget* Receiver =
            Shadow_.Buttons() != Qt::NoButton ? Shadow_.ButtonDown() : Scene_.WidgetAt(P);
        return !TScene::HasContextMenu(Receiver);
    }

    void ReleaseSomething() {
        std::array<Qt::MouseButton, 3> Held{};
        int HeldCount = 0;
        for (Qt::MouseButton B : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (Shadow_.Buttons().testFlag(B)) {
                Held[HeldCount++] = B;
            }
        }
        if (HeldCount == 0) {
            MoveSomewhere();
            return;
        }
        const int Roll = Percent();
        if (Roll < 30) {
            SendMove(FieldPoint());
        } else if (Roll < 50) {
            SendMove(AnyPoint());
        }
        SendRelease(Held[Uniform(0, HeldCount - 1)]);
    }

    void ClickArrow() {
        if (Shadow_.Buttons() != Qt::NoButton) {
            ReleaseSomething();
            return;
        }
        const QPoint Arrow = ArrowPoint();
        SendMove(Arrow);
        SendPress(Qt::LeftButton);
        // Half the time the arrow is held for a while, and the pointer may leave it and come back.
        if (Percent() < 50) {
            for (int Period = Uniform(1, 6); Period > 0; --Period) {
                if (Percent() < 25) {
                    SendMove(Percent() < 50 ? Arrow : AnyPoint());
                }
                TickClocks();
            }
        }
        SendRelease(Qt::LeftButton);
    }

    void TickClocks() {
        if (Done()) {
            return;
        }
        for (int K = 0; K < 2; ++K) {
            Shadow_.Tick(K);
            Clocks_[K]->Fire();
        }
        Settle();
        Finish();
    }

    void Resize() {
        if (Done()) {
            return;
        }
        QSize Size;
        do {
            Size = WindowSizes[static_cast<std::size_t>(
                Uniform(0, static_cast<int>(WindowSizes.size()) - 1))];
        } while (Size == Form_.size());
        ResizeTo(Size);
        ++Resizes_;
        Finish();
    }

    void ResizeTo(QSize Size) {
        Form_.resize(Size);
        for (int Round = 0; Round < 100 && Form_.size() != Size; ++Round) {
            Settle();
        }
        Settle();
        if (Form_.size() != Size) {
            Failure_ = QStringLiteral("the window did not take the size %1 x %2")
                           .arg(Size.width())
                           .arg(Size.height());
        }
    }

    // --- Events ---

    static QPoint AvoidingOrigin(QPoint P) {
        // QTest reads a null position as "the middle of the window".
        return P.isNull() ? QPoint(1, 0) : P;
    }

    // Qt drops a movement to where the pointer already is, and turns a press or a release away
    // from it into a movement first; the session moves there itself, as one event.
    void SendMove(QPoint P) {
        P = AvoidingOrigin(P);
        if (Done() || P == Shadow_.Pointer) {
            return;
        }
        Shadow_.Move(Scene_, P);
        QTest::mouseMove(F_.Window(), P);
        Finish();
    }

    void SendPress(Qt::MouseButton Button) {
        if (Done()) {
            return;
        }
        Shadow_.Press(Scene_, Button, Shadow_.Pointer);
        QTest::mousePress(F_.Window(), Button, {}, Shadow_.Pointer);
        Finish();
    }

    void SendRelease(Qt::MouseButton Button) {
        if (Done()) {
            return;
        }
        Shadow_.Release(Scene_, Button, Shadow_.Pointer);
        QTest::mouseRelease(F_.Window(), Button, {}, Shadow_.Pointer);
        Finish();
    }

    void SendKey(Qt::Key Key) {
        if (Done()) {
            return;
        }
        Shadow_.Key(Key);
        QTest::keyClick(F_.Window(), Key);
        Settle();
        Finish();
    }

    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void Finish() {
        ++Events_;
        if (Events_ == WarmUpEvents) {
            ResidentAfterWarmUp_ = ResidentAtDesignedSize();
        }
        if (const QString D = Disagreement(); !D.isEmpty()) {
            Failure_ = QStringLiteral("after event %1 of the session with seed %2: %3")
                           .arg(Events_)
                           .arg(Seed_)
                           .arg(D);
        }
    }

    TFormFixture& F_;
    TForm1& Form_;
    TScene Scene_;
    TShadow Shadow_;
    std::uint32_t Seed_;
    std::mt19937 Random_;
    std::array<TManualRepeatTimer*, 2> Clocks_{};
    THandlerCounts Counts_;
    QTimer Watchdog_;
    QString StrayWindow_;
    QString Failure_;
    long Events_ = 0;
    long Resizes_ = 0;
    long long ResidentAfterWarmUp_ = 0;
};

std::uint32_t SessionSeed() {
    if (const char* Given = std::getenv("SURFACE_SOAK_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(Given, nullptr, 10));
    }
    // A fixed session by default, so that every run of the suite drives the same events; other
    // seeds explore further.
    return 20261222u;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void sessionAgreesWithTheShadowAfterEveryEvent();
    void gridCountsStayInRange();
    void finalStateIsTheShadows();
    void fieldShowsTheRenderersPictureOfTheFinalState();
    void residentMemoryStaysFlat();
    void cleanupTestCase();

  private:
    TFormFixture F_;
    std::unique_ptr<TSession> Session_;
    bool Completed_ = false;
    long long ResidentAtEnd_ = 0;
};

void SoakTest::initTestCase() {
    QVERIFY(F_.CreateShown());
    const std::uint32_t Seed = SessionSeed();
    qInfo("soak seed %u (SURFACE_SOAK_SEED=%u repeats this session)", Seed, Seed);
    Session_ = std::make_unique<TSession>(F_, Seed);
    F_.Calls.clear();
    F_.Calls.shrink_to_fit();
}

void SoakTest::sessionAgreesWithTheShadowAfterEveryEvent() {
    TOutsideWindowWarningsMuted Muted;
    QElapsedTimer Clock;
    Clock.start();
    while (!Session_->Done()) {
        Session_->Act();
    }
    if (Session_->Failure().isEmpty()) {
        ResidentAtEnd_ = Session_->ResidentAtDesignedSize();
    }
    if (!Session_->Failure().isEmpty()) {
        QFAIL(qPrintable(Session_->Failure()));
    }
    QCOMPARE(Session_->Events(), EventCount);
    Completed_ = true;

    const TShadow& S = Session_->Shadow();
    qInfo("%ld events in %.1f s; %ld field paints (%ld asked for by the handlers), %ld resizes",
          Session_->Events(), static_cast<double>(Clock.elapsed()) / 1000.0,
          Session_->Counts().Paint, S.Counts.PaintNow, Session_->Resizes());
    qInfo("%ld presses on the field, %ld picks, %ld handle moves; grid steps: %ld by key, "
          "%ld by arrow click, %ld by held arrow",
          S.Counts.MouseDown, S.Picks, S.HandleMoves, S.KeySteps, S.ArrowSteps, S.RepeatSteps);
    qInfo("resident memory %.2f MiB after %ld events, %.2f MiB after %ld",
          MiB(Session_->ResidentAfterWarmUp()), WarmUpEvents, MiB(ResidentAtEnd_),
          Session_->Events());
    // The session reached every path it is meant to load, often.
    QCOMPARE_GT(S.Picks, 2'000);
    QCOMPARE_GT(S.HandleMoves, 2'000);
    QCOMPARE_GT(S.KeySteps, 2'000);
    QCOMPARE_GT(S.ArrowSteps, 200);
    QCOMPARE_GT(S.RepeatSteps, 200);
    QCOMPARE_GT(Session_->Resizes(), 200);
}

void SoakTest::gridCountsStayInRange() {
    if (!Completed_) {
        QSKIP("the session did not complete");
    }
    QVERIFY(Plot.NX >= plot::MinGridCount && Plot.NX <= plot::MaxGridCount);
    QVERIFY(Plot.NY >= plot::MinGridCount && Plot.NY <= plot::MaxGridCount);
    QCOMPARE(F_.Form->SpinEdit1->Value(), int{Plot.NX});
    QCOMPARE(F_.Form->SpinEdit2->Value(), int{Plot.NY});
}

void SoakTest::finalStateIsTheShadows() {
    if (!Completed_) {
        QSKIP("the session did not complete");
    }
    const plot::TPlotState& E = Session_->Shadow().Plot;
    for (std::size_t K = 0; K < 4; ++K) {
        QCOMPARE(Plot.Handles[K], E.Handles[K]);
    }
    QCOMPARE(Plot.DragIndex, E.DragIndex);
    QCOMPARE(Plot.MousePos, E.MousePos);
    QCOMPARE(Plot.NX, E.NX);
    QCOMPARE(Plot.NY, E.NY);
    QCOMPARE(Session_->Disagreement(), QString());
}

void SoakTest::fieldShowsTheRenderersPictureOfTheFinalState() {
    if (!Completed_) {
        QSKIP("the session did not complete");
    }
    const TPaintBox& Field = *F_.Form->PaintBox1;
    QCOMPARE(F_.FieldPicture(), RenderedPicture(Plot, Field.width(), Field.height()));
}

void SoakTest::residentMemoryStaysFlat() {
    if (!Completed_) {
        QSKIP("the session did not complete");
    }
    if (UnderAddressSanitizer) {
        QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing "
              "about growth in this build");
    }
    const long long Change = ResidentAtEnd_ - Session_->ResidentAfterWarmUp();
    QVERIFY2(std::llabs(Change) <= AllowedGrowthBytes,
             qPrintable(QStringLiteral("changed by %1 MiB from event %2 to event %3")
                            .arg(MiB(Change), 0, 'f', 2)
                            .arg(WarmUpEvents)
                            .arg(EventCount)));
}

void SoakTest::cleanupTestCase() {
    Session_.reset();
}

SURFACE_QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
