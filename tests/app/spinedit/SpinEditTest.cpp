/*
 * Drives a TSpinEdit with mouse, key, focus and window events and checks its value, its text, its
 * change notifications and what it asks of its repeat timer. init builds a new control in its own
 * window before each row and cleanup destroys it, so rows do not depend on each other. Time is in
 * the tests' hands: a manual timer records the periods requested, and a timeout happens when a
 * test fires it. Mouse events go to the control itself, keys to the line edit inside it that holds
 * the focus.
 */
#include "SpinEdit.h"
#include "ManualRepeatTimer.h"
#include "QtRepeatTimer.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

enum class TArrowSide { Up, Down };
// Lets boundsStopSteps put clicks, keys and holds through the same checks; Perform turns each
// value into events.
enum class TAction { ClickUp, ClickDown, KeyUp, KeyDown, HoldUp, HoldDown };
// What can happen to a held arrow besides its release.
enum class THoldLoss {
    FocusLost,
    WindowDeactivated,
    DeactivatedItself,
    MouseGrabLost,
    ReleaseMissed
};

// A size in pixels keeps the font's metrics from depending on the screen's resolution, which a
// size in points would not.
QFont WindowFont() {
    QFont Font;
    Font.setPixelSize(10);
    return Font;
}

} // namespace

// Test data columns are stored as QVariant, which needs these types declared to the meta-type
// system. The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TArrowSide)
Q_DECLARE_METATYPE(TAction)
Q_DECLARE_METATYPE(THoldLoss)

class TSpinEditTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init before and cleanup after each data row, but a _data function runs before
    // the first init, while there is no control yet.
    void init();
    void cleanup();

    void clickStepsAtRelease_data();
    void clickStepsAtRelease();
    void releaseAwayFromPressedArrowDoesNothing_data();
    void releaseAwayFromPressedArrowDoesNothing();
    void otherButtonsDoNotStep_data();
    void otherButtonsDoNotStep();
    void heldArrowRepeats_data();
    void heldArrowRepeats();
    void doubleClickStepsTwice();
    void holdEndsWhenControlGoesAway_data();
    void holdEndsWhenControlGoesAway();
    void holdEndsWhenButtonCanNoLongerBeSeen_data();
    void holdEndsWhenButtonCanNoLongerBeSeen();
    void qtRepeatTimerRunsThroughEventLoop();

    void stepKeys_data();
    void stepKeys();
    void editingRefusedWhileEditorDisabled_data();
    void editingRefusedWhileEditorDisabled();
    void editingAcceptedWhileEditorEnabled_data();
    void editingAcceptedWhileEditorEnabled();

    void boundsStopSteps_data();
    void boundsStopSteps();
    void setValueKeepsRange_data();
    void setValueKeepsRange();
    void startValueSetBeforeBindingRaisesNothing();
    void emptyTextReadsAsMinValue_data();
    void emptyTextReadsAsMinValue();
    void rangeChangeLeavesText();

    void keepsOwnCursorsUnderFormCursor();
    void tabMovesBetweenTwoControls();
    void heightFollowsFont_data();
    void heightFollowsFont();
    void placedHeightGivesWayToFontHeight();

  private:
    // Null if the control's focus proxy is not a line edit. init checks this once, and a failure
    // there keeps the test itself from running, so the tests use the result unchecked.
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(Spin->focusProxy()); }
    QPoint Centre(TArrowSide Side) const {
        return (Side == TArrowSide::Up ? Spin->UpButtonRect() : Spin->DownButtonRect()).center();
    }
    // Used as a position in the control: the editor's geometry is taken in the same coordinates as
    // the arrow rectangles, as heightFollowsFont also does.
    QPoint FieldCentre() const { return Editor()->geometry().center(); }
    void SendMouse(QEvent::Type Type, const QPoint& Position, Qt::MouseButton Button,
                   Qt::MouseButtons Buttons);
    void MoveWithLeftHeld(const QPoint& Position);
    void SendKey(QEvent::Type Type, Qt::Key Key, bool AutoRepeat);
    void Perform(TAction Action);
    void Hold(TArrowSide Side, int Timeouts);

    std::unique_ptr<QWidget> Host;
    // Not owned here: the control is a child of Host and is deleted with it.
    TSpinEdit* Spin = nullptr;
    // Not owned here either: init hands the timer over to the control and keeps this pointer to
    // fire it and read its requests.
    TManualRepeatTimer* Timer = nullptr;
    // Calls of OnChange since init, or since a test last set it back to 0.
    int Changes = 0;
    QObject* LastSender = nullptr;
};

// The control as the window builds it: 1 to 50, typing refused, 20 set before OnChange is bound.
void TSpinEditTest::init() {
    Host = std::make_unique<QWidget>();
    Host->setFont(WindowFont());
    Host->resize(120, 60);
    Spin = new TSpinEdit(Host.get());
    Spin->setGeometry(10, 10, 39, 26);
    Spin->SetEditorEnabled(false);
    Spin->SetMaxValue(50);
    Spin->SetMinValue(1);
    // Comes after the range because SetValue brings its argument into the range in force at the
    // time of the call.
    Spin->SetValue(20);
    auto Fake = std::make_unique<TManualRepeatTimer>();
    // The pointer has to be taken before the move, which leaves Fake empty.
    Timer = Fake.get();
    Spin->SetRepeatTimer(std::move(Fake));
    Changes = 0;
    LastSender = nullptr;
    Spin->OnChange = [this](QObject* Sender) {
        ++Changes;
        LastSender = Sender;
    };
    Host->show();
    QVERIFY(QTest::qWaitForWindowExposed(Host.get()));
    QVERIFY2(Editor() != nullptr, "the focus goes to the control's line edit");
}

void TSpinEditTest::cleanup() {
    // Deleting the window deletes the control too, so both pointers below are stale from here on
    // and are cleared.
    Host.reset();
    Spin = nullptr;
    Timer = nullptr;
}

// Takes the button that caused the event and the set of buttons held separately, which the QTest
// helpers do not allow. Position is in the control's coordinates and the global one is derived
// from it. sendEvent delivers before it returns, so the event can live on the stack.
void TSpinEditTest::SendMouse(QEvent::Type Type, const QPoint& Position, Qt::MouseButton Button,
                              Qt::MouseButtons Buttons) {
    QMouseEvent Event(Type, QPointF(Position), QPointF(Spin->mapToGlobal(Position)), Button,
                      Buttons, Qt::NoModifier);
    QApplication::sendEvent(Spin, &Event);
}

// While the left button is held the control has the mouse, so movements off it still reach it.
void TSpinEditTest::MoveWithLeftHeld(const QPoint& Position) {
    // No button causes a move, so the held one appears only in the set of buttons.
    SendMouse(QEvent::MouseMove, Position, Qt::NoButton, Qt::LeftButton);
}

// The event carries no text, so the control can go only by the key code and the auto-repeat flag.
void TSpinEditTest::SendKey(QEvent::Type Type, Qt::Key Key, bool AutoRepeat) {
    QKeyEvent Event(Type, Key, Qt::NoModifier, QString(), AutoRepeat);
    QApplication::sendEvent(Editor(), &Event);
}

void TSpinEditTest::Perform(TAction Action) {
    switch (Action) {
    case TAction::ClickUp:
        QTest::mouseClick(Spin, Qt::LeftButton, {}, Centre(TArrowSide::Up));
        break;
    case TAction::ClickDown:
        QTest::mouseClick(Spin, Qt::LeftButton, {}, Centre(TArrowSide::Down));
        break;
    case TAction::KeyUp:
        QTest::keyClick(Editor(), Qt::Key_Up);
        break;
    case TAction::KeyDown:
        QTest::keyClick(Editor(), Qt::Key_Down);
        break;
    case TAction::HoldUp:
        Hold(TArrowSide::Up, 3);
        break;
    case TAction::HoldDown:
        Hold(TArrowSide::Down, 3);
        break;
    }
}

// The pointer stays on the arrow throughout, so the release asks for a step as well: three
// timeouts make up to four steps, fewer when a bound is reached.
void TSpinEditTest::Hold(TArrowSide Side, int Timeouts) {
    QTest::mousePress(Spin, Qt::LeftButton, {}, Centre(Side));
    for (int I = 0; I < Timeouts; ++I) {
        Timer->Fire();
    }
    QTest::mouseRelease(Spin, Qt::LeftButton, {}, Centre(Side));
}

void TSpinEditTest::clickStepsAtRelease_data() {
    QTest::addColumn<TArrowSide>("side");
    QTest::addColumn<int>("expected");
    QTest::newRow("up arrow") << TArrowSide::Up << 21;
    QTest::newRow("down arrow") << TArrowSide::Down << 19;
}

void TSpinEditTest::clickStepsAtRelease() {
    QFETCH(TArrowSide, side);
    QFETCH(int, expected);

    QTest::mousePress(Spin, Qt::LeftButton, {}, Centre(side));
    // The press changes nothing by itself; it only starts the wait of 400 ms that comes before the
    // first repeat.
    QCOMPARE(Spin->Value(), 20);
    QCOMPARE(Changes, 0);
    QCOMPARE(Timer->Requested, std::vector<int>{400});
    QVERIFY(Timer->Running);

    QTest::mouseRelease(Spin, Qt::LeftButton, {}, Centre(side));
    QCOMPARE(Spin->Value(), expected);
    QCOMPARE(Spin->Text(), QString::number(expected));
    QCOMPARE(Changes, 1);
    QCOMPARE(LastSender, static_cast<QObject*>(Spin));
    QVERIFY(!Timer->Running);

    // A timeout that was already on its way when the button came up steps no more.
    Timer->OnTimeout();
    QCOMPARE(Spin->Value(), expected);
    QCOMPARE(Changes, 1);
}

void TSpinEditTest::releaseAwayFromPressedArrowDoesNothing_data() {
    QTest::addColumn<TArrowSide>("pressed");
    // A name instead of a point, because the rows are made before init has built the control whose
    // rectangles give the positions.
    QTest::addColumn<QString>("releasedOn");
    QTest::newRow("up pressed, released on down") << TArrowSide::Up << "down";
    QTest::newRow("down pressed, released on up") << TArrowSide::Down << "up";
    QTest::newRow("up pressed, released on the field") << TArrowSide::Up << "field";
    QTest::newRow("down pressed, released outside") << TArrowSide::Down << "outside";
}

void TSpinEditTest::releaseAwayFromPressedArrowDoesNothing() {
    QFETCH(TArrowSide, pressed);
    QFETCH(QString, releasedOn);
    // "outside" takes the last branch: (-5, -5) lies above and to the left of the control's own
    // rectangle.
    const QPoint Release = releasedOn == "down"    ? Centre(TArrowSide::Down)
                           : releasedOn == "up"    ? Centre(TArrowSide::Up)
                           : releasedOn == "field" ? FieldCentre()
                                                   : QPoint(-5, -5);

    QTest::mousePress(Spin, Qt::LeftButton, {}, Centre(pressed));
    // The move comes first, as with a real pointer, which has to leave the arrow before the button
    // can come up elsewhere.
    MoveWithLeftHeld(Release);
    QTest::mouseRelease(Spin, Qt::LeftButton, {}, Release);

    QCOMPARE(Spin->Value(), 20);
    QCOMPARE(Changes, 0);
    QVERIFY(!Timer->Running);
}

void TSpinEditTest::otherButtonsDoNotStep_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TSpinEditTest::otherButtonsDoNotStep() {
    QFETCH(Qt::MouseButton, button);
    QTest::mouseClick(Spin, button, {}, Centre(TArrowSide::Up));
    QTest::mouseClick(Spin, button, {}, Centre(TArrowSide::Down));
    QCOMPARE(Spin->Value(), 20);
    QCOMPARE(Changes, 0);
    // No period was ever requested, so neither button even began a hold.
    QVERIFY(Timer->Requested.empty());
}

void TSpinEditTest::heldArrowRepeats_data() {
    QTest::addColumn<TArrowSide>("side");
    QTest::addColumn<bool>("releaseOverArrow");
    QTest::newRow("up, released over it") << TArrowSide::Up << true;
    QTest::newRow("up, released off it") << TArrowSide::Up << false;
    QTest::newRow("down, released over it") << TArrowSide::Down << true;
    QTest::newRow("down, released off it") << TArrowSide::Down << false;
}

// Follows one hold through all its phases. For the up arrow the value goes 20, then 21 and 22 on
// two timeouts, stays at 22 while the pointer is off the arrow, and reaches 23 once it is back. A
// release over the arrow adds a last step to 24; a release off it leaves 23.
void TSpinEditTest::heldArrowRepeats() {
    QFETCH(TArrowSide, side);
    QFETCH(bool, releaseOverArrow);
    const int Sign = side == TArrowSide::Up ? 1 : -1;
    const QPoint On = Centre(side);
    const QPoint Off = FieldCentre();

    QTest::mousePress(Spin, Qt::LeftButton, {}, On);
    QCOMPARE(Timer->Requested, std::vector<int>{400});
    QCOMPARE(Spin->Value(), 20);

    Timer->Fire(); // 400 ms after the press
    QCOMPARE(Spin->Value(), 20 + Sign);
    // The first timeout replaces the delay of 400 ms with the repeat period of 100 ms. Later
    // timeouts ask for nothing new.
    QCOMPARE(Timer->Requested, (std::vector<int>{400, 100}));
    Timer->Fire(); // then every 100 ms
    QCOMPARE(Spin->Value(), 20 + 2 * Sign);

    // Leaving the arrow suspends the steps but not the hold: these two timeouts pass without
    // effect.
    MoveWithLeftHeld(Off);
    Timer->Fire();
    Timer->Fire();
    QCOMPARE(Spin->Value(), 20 + 2 * Sign);

    MoveWithLeftHeld(On);
    Timer->Fire();
    QCOMPARE(Spin->Value(), 20 + 3 * Sign);
    // Still two requests, so coming back to the arrow resumes at the running period and does not
    // begin another 400 ms delay.
    QCOMPARE(Timer->Requested, (std::vector<int>{400, 100}));

    const QPoint Release = releaseOverArrow ? On : Off;
    MoveWithLeftHeld(Release);
    QTest::mouseRelease(Spin, Qt::LeftButton, {}, Release);
    // Three timeouts stepped; the release counts as the fourth step only over the arrow.
    const int Steps = releaseOverArrow ? 4 : 3;
    QCOMPARE(Spin->Value(), 20 + Steps * Sign);
    QCOMPARE(Changes, Steps);
    QVERIFY(!Timer->Running);
}

// The second click of a double click arrives as a press followed by a double-click event.
void TSpinEditTest::doubleClickStepsTwice() {
    const QPoint Up = Centre(TArrowSide::Up);
    SendMouse(QEvent::MouseButtonPress, Up, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, Up, Qt::LeftButton, Qt::NoButton);
    SendMouse(QEvent::MouseButtonPress, Up, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonDblClick, Up, Qt::LeftButton, Qt::LeftButton);
    // One request for each press. The double-click event that follows the second press must not
    // start a hold of its own, nor add a step to the two releases that take 20 to 22.
    QCOMPARE(Timer->Requested, (std::vector<int>{400, 400}));
    SendMouse(QEvent::MouseButtonRelease, Up, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(Spin->Value(), 22);
    QCOMPARE(Changes, 2);
    QVERIFY(!Timer->Running);
}

void TSpinEditTest::holdEndsWhenControlGoesAway_data() {
    QTest::addColumn<bool>("hide");
    QTest::newRow("hidden") << true;
    QTest::newRow("disabled") << false;
}

// Hiding or disabling the control has to stop the timer at once. The one step made before that, 20
// to 21, stays, and neither a late timeout nor the late release adds another.
void TSpinEditTest::holdEndsWhenControlGoesAway() {
    QFETCH(bool, hide);
    QTest::mousePress(Spin, Qt::LeftButton, {}, Centre(TArrowSide::Up));
    Timer->Fire();
    QCOMPARE(Spin->Value(), 21);

    if (hide) {
        Spin->hide();
    } else {
        Spin->setEnabled(false);
    }
    QVERIFY(!Timer->Running);
    // The callback is called directly because the timer has already been stopped; this plays a
    // timeout that was under way at that moment.
    Timer->OnTimeout();
    SendMouse(QEvent::MouseButtonRelease, Centre(TArrowSide::Up), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Spin->Value(), 21);
    QCOMPARE(Changes, 1);
}

void TSpinEditTest::holdEndsWhenButtonCanNoLongerBeSeen_data() {
    QTest::addColumn<THoldLoss>("loss");
    QTest::newRow("focus moves to another control") << THoldLoss::FocusLost;
    QTest::newRow("another window is activated") << THoldLoss::WindowDeactivated;
    QTest::newRow("the control is told its window is inactive") << THoldLoss::DeactivatedItself;
    QTest::newRow("the mouse grab is lost") << THoldLoss::MouseGrabLost;
    QTest::newRow("the release goes to another widget") << THoldLoss::ReleaseMissed;
}

// A release that never reaches the control must not leave it stepping: each of these ends the
// hold without a step, and a later timeout or release changes nothing.
void TSpinEditTest::holdEndsWhenButtonCanNoLongerBeSeen() {
    QFETCH(THoldLoss, loss);
    // Gives the focus somewhere to go within the same window. It is a child of Host, so cleanup
    // deletes it.
    auto* Other = new QLineEdit(Host.get());
    Other->setGeometry(60, 10, 50, 20);
    Other->show();
    QWidget OtherWindow;
    Spin->activateWindow();
    // The window has to be active before the press; otherwise the control could not hold the
    // focus, and losing it would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(Host.get()));
    QTest::mousePress(Spin, Qt::LeftButton, {}, Centre(TArrowSide::Down));
    QVERIFY(Editor()->hasFocus());
    // One step from 20 to 19 shows that the hold is running before it is broken. It is the only
    // change counted at the end.
    Timer->Fire();
    QCOMPARE(Spin->Value(), 19);

    switch (loss) {
    case THoldLoss::FocusLost:
        Other->setFocus(Qt::TabFocusReason);
        // Makes sure that the focus really moved, so that the checks after the switch are about
        // its loss.
        QVERIFY(!Editor()->hasFocus());
        break;
    case THoldLoss::WindowDeactivated:
        OtherWindow.show();
        OtherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&OtherWindow));
        break;
    case THoldLoss::DeactivatedItself: {
        // The deactivation alone, with the focus left where it is.
        QEvent Deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(Spin, &Deactivate);
        QVERIFY(Editor()->hasFocus());
        break;
    }
    case THoldLoss::MouseGrabLost: {
        // The event is sent by hand, so the control learns of the lost grab while the focus and
        // the active window stay as they were.
        QEvent Ungrab(QEvent::UngrabMouse);
        QApplication::sendEvent(Spin, &Ungrab);
        break;
    }
    case THoldLoss::ReleaseMissed:
        // Delivered as the system would, so that the toolkit's button state follows it.
        QTest::mouseRelease(Host.get(), Qt::LeftButton, {}, QPoint(100, 50));
        // The point (100, 50) is bare window, clear of both controls, so the control has no
        // release to go by. That the button is up shows only in the toolkit's button state, which
        // is therefore checked before the timeout.
        QVERIFY(!(QGuiApplication::mouseButtons() & Qt::LeftButton));
        // This timeout has to end the hold instead of stepping from 19 to 18.
        Timer->Fire();
        break;
    }
    QVERIFY(!Timer->Running);
    QCOMPARE(Spin->Value(), 19);

    Timer->OnTimeout();
    SendMouse(QEvent::MouseButtonRelease, Centre(TArrowSide::Down), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(Spin->Value(), 19);
    QCOMPARE(Changes, 1);
}

// The program's own clock, checked without waiting for time to pass: a zero period is due at
// the next pass of the event loop, a long one is not.
void TSpinEditTest::qtRepeatTimerRunsThroughEventLoop() {
    TQtRepeatTimer Clock;
    int Timeouts = 0;
    Clock.OnTimeout = [&] { ++Timeouts; };

    Clock.Start(60000);
    QCoreApplication::processEvents();
    QCOMPARE(Timeouts, 0);

    // Starting a running clock again replaces its period: the 60000 ms wait is given up and the
    // clock is due at once.
    Clock.Start(0);
    QCoreApplication::processEvents();
    // Only a lower limit is checked, since a zero period may run out more than once while events
    // are processed.
    QVERIFY(Timeouts >= 1);

    Clock.Stop();
    // The count is taken after Stop, so two more passes of the event loop must leave it as it is.
    const int AtStop = Timeouts;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(Timeouts, AtStop);
}

void TSpinEditTest::stepKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("autoRepeats");
    QTest::addColumn<int>("expected");
    QTest::newRow("Up") << Qt::Key_Up << 0 << 21;
    QTest::newRow("Down") << Qt::Key_Down << 0 << 19;
    QTest::newRow("Up held, 3 repeats") << Qt::Key_Up << 3 << 24;
    QTest::newRow("Down held, 3 repeats") << Qt::Key_Down << 3 << 16;
}

// Each press steps, whether it is the first or a repeat, and no release does. Up with three
// repeats is four presses: 20 becomes 24 with four changes.
void TSpinEditTest::stepKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(int, autoRepeats);
    QFETCH(int, expected);

    SendKey(QEvent::KeyPress, key, false);
    // The keyboard's own repetition, as the window system delivers it: release and press pairs.
    for (int I = 0; I < autoRepeats; ++I) {
        SendKey(QEvent::KeyRelease, key, true);
        SendKey(QEvent::KeyPress, key, true);
    }
    SendKey(QEvent::KeyRelease, key, false);

    QCOMPARE(Spin->Value(), expected);
    QCOMPARE(Changes, autoRepeats + 1);
    QCOMPARE(LastSender, static_cast<QObject*>(Spin));
}

namespace {

// Each edit starts from the whole text selected, so that a key which edits would replace it.
void AddEditingRows() {
    // Both editing tests use these rows, so each key refused by the disabled editor is also tried
    // on an enabled one. Only the enabled test reads textIfEditable.
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("textIfEditable");
    const Qt::KeyboardModifiers None = Qt::NoModifier;
    QTest::newRow("digit") << Qt::Key_7 << None << "7";
    // A lone minus is accepted as text even though the range here starts at 1; typing is not held
    // to the range.
    QTest::newRow("minus") << Qt::Key_Minus << None << "-";
    QTest::newRow("backspace") << Qt::Key_Backspace << None << "";
    QTest::newRow("delete") << Qt::Key_Delete << None << "";
    QTest::newRow("paste") << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier) << "42";
    QTest::newRow("cut") << Qt::Key_X << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
    QTest::newRow("page up") << Qt::Key_PageUp << None << "20";
    // A letter and Page Up leave "20" even in an enabled editor, so for these two rows both tests
    // expect the same text.
    QTest::newRow("letter") << Qt::Key_A << None << "20";
}

} // namespace

void TSpinEditTest::editingRefusedWhileEditorDisabled_data() {
    AddEditingRows();
}

void TSpinEditTest::editingRefusedWhileEditorDisabled() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Fills the clipboard so that the paste row has something to refuse; with nothing to paste,
    // the text would stay "20" in any case.
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    Editor()->selectAll();

    QTest::keyClick(Editor(), key, modifiers);

    QCOMPARE(Spin->Text(), QStringLiteral("20"));
    QCOMPARE(Changes, 0);
}

void TSpinEditTest::editingAcceptedWhileEditorEnabled_data() {
    AddEditingRows();
}

// The same keys with the editor enabled: proves that it is the disabled editor that refuses them.
void TSpinEditTest::editingAcceptedWhileEditorEnabled() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, textIfEditable);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    Spin->SetEditorEnabled(true);
    Editor()->selectAll();

    QTest::keyClick(Editor(), key, modifiers);

    QCOMPARE(Spin->Text(), textIfEditable);
    // Only a different text counts as a change: "7" or an empty text raises one, a key that leaves
    // "20" raises none.
    QCOMPARE(Changes, textIfEditable == "20" ? 0 : 1);
}

void TSpinEditTest::boundsStopSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<TAction>("action");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedChanges");
    QTest::newRow("up arrow at 50") << 50 << TAction::ClickUp << 50 << 0;
    QTest::newRow("down arrow at 1") << 1 << TAction::ClickDown << 1 << 0;
    QTest::newRow("Up key at 50") << 50 << TAction::KeyUp << 50 << 0;
    QTest::newRow("Down key at 1") << 1 << TAction::KeyDown << 1 << 0;
    QTest::newRow("held up arrow at 50") << 50 << TAction::HoldUp << 50 << 0;
    QTest::newRow("held down arrow at 1") << 1 << TAction::HoldDown << 1 << 0;
    QTest::newRow("up arrow at 49 reaches 50") << 49 << TAction::ClickUp << 50 << 1;
    // The first two timeouts give 49 and 50. The third timeout and the release then find the bound
    // and raise nothing, hence two changes out of four attempts.
    QTest::newRow("held up arrow from 48 stops at 50") << 48 << TAction::HoldUp << 50 << 2;
    // Only the first timeout can step, from 2 to 1; the remaining three attempts raise nothing.
    QTest::newRow("held down arrow from 2 stops at 1") << 2 << TAction::HoldDown << 1 << 1;
}

void TSpinEditTest::boundsStopSteps() {
    QFETCH(int, start);
    QFETCH(TAction, action);
    QFETCH(int, expected);
    QFETCH(int, expectedChanges);
    Spin->SetValue(start);
    // Setting a start value other than 20 raises a change of its own, which must not count towards
    // the action.
    Changes = 0;

    Perform(action);

    QCOMPARE(Spin->Value(), expected);
    QCOMPARE(Changes, expectedChanges);
}

void TSpinEditTest::setValueKeepsRange_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 to 1") << 0 << 1;
    QTest::newRow("-5 to 1") << -5 << 1;
    QTest::newRow("smallest int to 1") << INT_MIN << 1;
    QTest::newRow("99 to 50") << 99 << 50;
    QTest::newRow("largest int to 50") << INT_MAX << 50;
    QTest::newRow("1 kept") << 1 << 1;
    QTest::newRow("50 kept") << 50 << 50;
    QTest::newRow("33 kept") << 33 << 33;
}

void TSpinEditTest::setValueKeepsRange() {
    QFETCH(int, requested);
    QFETCH(int, expected);
    Spin->SetValue(requested);
    QCOMPARE(Spin->Value(), expected);
    QCOMPARE(Spin->Text(), QString::number(expected));
    // No row expects 20, the value set by init, so each one makes a change. It is raised once, for
    // the value after it was brought into range, and not a second time for the value requested.
    QCOMPARE(Changes, 1);
}

void TSpinEditTest::startValueSetBeforeBindingRaisesNothing() {
    TSpinEdit Fresh;
    Fresh.SetEditorEnabled(false);
    Fresh.SetMaxValue(50);
    Fresh.SetMinValue(1);
    Fresh.SetValue(20);
    int FreshChanges = 0;
    QObject* Sender = nullptr;
    // Until here OnChange is empty, so the calls above also show that the control can change
    // without a listener. Binding one does not report the 20 already set.
    Fresh.OnChange = [&](QObject* From) {
        ++FreshChanges;
        Sender = From;
    };
    QCOMPARE(Fresh.Value(), 20);
    QCOMPARE(FreshChanges, 0);

    Fresh.SetValue(20); // the same text: no change to raise
    QCOMPARE(FreshChanges, 0);
    Fresh.SetValue(21);
    QCOMPARE(FreshChanges, 1);
    QCOMPARE(Sender, static_cast<QObject*>(&Fresh));
}

void TSpinEditTest::emptyTextReadsAsMinValue_data() {
    QTest::addColumn<int>("minimum");
    QTest::newRow("minimum 1") << 1;
    QTest::newRow("minimum 0") << 0;
    QTest::newRow("minimum -7") << -7;
}

// With a minimum of -7 the emptied text reads as -7, and the Up key then writes -6. Emptying
// raises one change, since the text itself differs.
void TSpinEditTest::emptyTextReadsAsMinValue() {
    QFETCH(int, minimum);
    Spin->SetMinValue(minimum);
    Spin->SetEditorEnabled(true);
    Editor()->selectAll();
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    QCOMPARE(Spin->Text(), QString());
    QCOMPARE(Changes, 1);

    QCOMPARE(Spin->Value(), minimum);

    // A step from an empty text starts from what it reads as.
    Spin->SetEditorEnabled(false);
    // The arrow keys still step with the editor disabled; only editing is refused.
    QTest::keyClick(Editor(), Qt::Key_Up);
    QCOMPARE(Spin->Text(), QString::number(minimum + 1));
}

void TSpinEditTest::rangeChangeLeavesText() {
    // Only SetValue and the steps are held to the range; whoever reads Value brings it into range.
    Spin->SetMinValue(30);
    QCOMPARE(Spin->Text(), QStringLiteral("20"));
    QCOMPARE(Spin->Value(), 20);
    QCOMPARE(Changes, 0);
    // A plain step would give 21, still below the new minimum of 30, so the step ends at 30.
    QTest::keyClick(Editor(), Qt::Key_Up);
    QCOMPARE(Spin->Value(), 30);
}

void TSpinEditTest::keepsOwnCursorsUnderFormCursor() {
    // A widget without a cursor of its own shows its parent's, so the form's shape would appear
    // here if the control or its editor had not set one.
    Host->setCursor(Qt::PointingHandCursor);
    QCOMPARE(Spin->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Editor()->cursor().shape(), Qt::IBeamCursor);

    // Switching the editor on and off must not hand the field's shape back to the form.
    Spin->SetEditorEnabled(true);
    Spin->SetEditorEnabled(false);
    // Another shape on the form after the switching makes a field that had lost its own cursor
    // show up as an open hand.
    Host->setCursor(Qt::OpenHandCursor);
    QCOMPARE(Spin->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Editor()->cursor().shape(), Qt::IBeamCursor);
}

void TSpinEditTest::tabMovesBetweenTwoControls() {
    auto* Second = new TSpinEdit(Host.get());
    Second->setGeometry(10, 40, 39, 26);
    Second->show();
    QCOMPARE(Spin->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(Second->focusPolicy(), Qt::StrongFocus);
    // Keyboard focus belongs to the active window, so the window is activated before the focus is
    // set and read.
    QApplication::setActiveWindow(Host.get());
    QVERIFY(QTest::qWaitForWindowActive(Host.get()));
    Spin->setFocus(Qt::OtherFocusReason);
    // Focus given to the control lands on its line edit, so the focus widget is compared with the
    // proxy, not with the control.
    QCOMPARE(QApplication::focusWidget(), Spin->focusProxy());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab reaches the other control, so a control is a single stop even though it contains a
    // line edit.
    QCOMPARE(QApplication::focusWidget(), Second->focusProxy());
    QVERIFY(Second->hasFocus());
    // With just these two controls in the window, Tab from the second wraps round to the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Spin->focusProxy());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Second->focusProxy());

    // The keys reach the control that has the focus, and only that one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Second was given no value or range, and one step up from its initial state reads as 1.
    QCOMPARE(Second->Value(), 1);
    QCOMPARE(Spin->Value(), 20);
}

void TSpinEditTest::heightFollowsFont_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("window font, 10 px") << 10;
    QTest::newRow("16 px") << 16;
    QTest::newRow("24 px") << 24;
}

void TSpinEditTest::heightFollowsFont() {
    QFETCH(int, pixelSize);
    QFont Font;
    Font.setPixelSize(pixelSize);
    // Set on the window and not on the control, so the control has to pick the font up by
    // inheritance.
    Host->setFont(Font);
    const QFontMetrics Metrics(Spin->font());
    QCOMPARE(Spin->font().pixelSize(), pixelSize);

    // The control takes its height from the font as soon as the font changes.
    QCOMPARE(Spin->height(), Spin->sizeHint().height());
    // Only the height follows the font; the width stays as placed.
    QCOMPARE(Spin->width(), 39);
    QVERIFY2(Spin->height() > Metrics.height(),
             qPrintable(QString("height %1, font %2").arg(Spin->height()).arg(Metrics.height())));

    const QRect Field = Editor()->geometry();
    const QRect Up = Spin->UpButtonRect();
    const QRect Down = Spin->DownButtonRect();
    QVERIFY(Field.height() >= Metrics.height());
    QVERIFY(Spin->rect().contains(Field));
    QVERIFY(Spin->rect().contains(Up));
    QVERIFY(Spin->rect().contains(Down));
    QVERIFY(Up.height() >= 3 && Down.height() >= 3 && Up.width() >= 7);
    // QRect::bottom() is the last row inside the rectangle, so arrows that touch still pass: rows
    // 0 to 9 and a lower arrow starting at row 10.
    QVERIFY(Up.bottom() < Down.top());
    QVERIFY(Up.left() > Field.right());
    // The width stays at 39 while the digits grow with the font, so this is required only at the
    // size the control was designed for.
    if (pixelSize == 10) {
        // At the designed width the field shows the widest value whole.
        QVERIFY(Field.width() >= Metrics.horizontalAdvance(QStringLiteral("50")) + 4);
    }
}

void TSpinEditTest::placedHeightGivesWayToFontHeight() {
    QWidget Window;
    Window.setFont(WindowFont());
    auto* Placed = new TSpinEdit(&Window);
    // Asks for a height of 26, which the control replaces with the height its font needs; position
    // and width are kept.
    Placed->setGeometry(266, 324, 39, 26);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    QCOMPARE(Placed->pos(), QPoint(266, 324));
    QCOMPARE(Placed->width(), 39);
    QCOMPARE(Placed->height(), Placed->sizeHint().height());
    // Keeps the check above meaningful: if the font's height happened to be 26, a control that
    // simply kept its placed height would pass as well.
    QVERIFY(Placed->height() != 26);
}

QTEST_MAIN(TSpinEditTest)
#include "SpinEditTest.moc"
