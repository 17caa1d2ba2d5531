#include "SpinEdit.h"

#include "ControlAccessible.h"

#include "SpinValue.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <stdexcept>

namespace {

bool LeftButtonDown() {
    // The physical button that acts as the left one, as the messages taken so far leave it: a
    // release still queued behind the timer's message is not yet taken for a lost one.
    const int Key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return GetKeyState(Key) < 0;
}

} // namespace

TSpinEdit::TSpinEdit(HWND Parent) {
    const TClass Class{L"SurfacePlotSpinEdit", CS_HREDRAW | CS_VREDRAW,
                       LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW)};
    Create(Class, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT,
           L"", {0, 0, 39, 20}, Parent);
    Editor_ = CreateWindowExW(0, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT, 0, 0,
                              20, 16, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (Editor_ == nullptr) {
        throw std::runtime_error("the spin control's edit field could not be created");
    }
    // The edit's procedure and the timer's callback both hold this object's address, so the object
    // must not move.
    SetWindowSubclass(Editor_, &TSpinEdit::EditorProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    Timer_ = std::make_unique<TWin32RepeatTimer>(Handle());
    Timer_->OnTimeout = [this] { Follow(Arrows_.Tick(LeftButtonDown())); };
    Arrows_.SetClock(Timer_.get());
}

void TSpinEdit::SetValue(int NewValue) {
    ShowText(std::to_wstring(controls::KeptInRange(NewValue, MinValue_, MaxValue_)));
}

int TSpinEdit::Value() const {
    return ValueOf(Text());
}

int TSpinEdit::ValueOf(const std::wstring& Content) const {
    return controls::ValueOfText(Content, MinValue_);
}

std::wstring TSpinEdit::Text() const {
    // GetWindowTextW also writes a terminating null, hence the extra element; the resize below
    // cuts it off again.
    std::wstring Content(static_cast<std::size_t>(GetWindowTextLengthW(Editor_)) + 1, L'\0');
    const int Length = GetWindowTextW(Editor_, Content.data(), static_cast<int>(Content.size()));
    Content.resize(static_cast<std::size_t>(Length < 0 ? 0 : Length));
    return Content;
}

void TSpinEdit::SetEditorEnabled(bool Enabled) {
    // A read-only edit refuses every edit by key, paste, cut and input method, yet keeps the
    // focus, the caret, the selection and copying.
    SendMessageW(Editor_, EM_SETREADONLY, Enabled ? FALSE : TRUE, 0);
}

void TSpinEdit::Place(int X, int Y, int Width, HFONT Font, int ArrowWidth, UINT Dpi) {
    SendMessageW(Editor_, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
    ArrowWidth_ = ArrowWidth;
    // Like an auto-sized edit: the text's height, a pixel of room above and below, and the frame.
    const int Inner = static_cast<int>(TextMetricsOf(Editor_, Font).tmHeight) + 2;
    const int Frame = 2 * GetSystemMetricsForDpi(SM_CYEDGE, Dpi);
    MoveWindow(Handle(), X, Y, Width, Inner + Frame, TRUE);
    RECT Client{};
    GetClientRect(Handle(), &Client);
    MoveWindow(Editor_, 1, 1, Client.right - ArrowWidth_ - 1, Client.bottom - 2, TRUE);
}

void TSpinEdit::SetAccessibleName(const std::wstring& Name) {
    AccessibleName_ = Name;
}

LRESULT TSpinEdit::AccessibleObject(WPARAM WParam) {
    IAccessible* Standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(Editor_, static_cast<LONG>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&Standard)))) {
        return 0;
    }
    // The number changes as a step would change it: kept in the range, with OnChange after it.
    auto* Object = new TControlAccessible(
        Standard, {AccessibleName_, ROLE_SYSTEM_SPINBUTTON, {}, [this](const std::wstring& Text) {
                       const int Number = ValueOf(Text);
                       SetValue(Number);
                   }});
    const LRESULT Result = LresultFromObject(IID_IAccessible, WParam, Object);
    Object->Release();
    return Result;
}

void TSpinEdit::CancelHold() {
    Follow(Arrows_.Cancel());
}

LRESULT TSpinEdit::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_PAINT:
        PaintArrows();
        return 0;
    case WM_LBUTTONDOWN:
        // The control's frame is no part of the form below it: every press here stays here.
        SetFocus(Editor_);
        if (Arrows_.Held() == TArrow::None && ArrowAt(LParam) != TArrow::None) {
            // The release and every movement of the hold come here, wherever they happen.
            SetCapture(Handle());
        }
        // Press comes after the Held() test above, which needs the state from before this press.
        Follow(Arrows_.Press(ArrowAt(LParam)));
        return 0;
    case WM_MOUSEMOVE:
        Follow(Arrows_.Track(ArrowAt(LParam)));
        return 0;
    case WM_LBUTTONUP:
        // The step comes before the capture goes, since losing the capture cancels the hold.
        Follow(Arrows_.Release(ArrowAt(LParam)));
        if (GetCapture() == Handle()) {
            ReleaseCapture();
        }
        return 0;
    case WM_TIMER:
        if (WParam == TWin32RepeatTimer::TimerId) {
            Timer_->Timeout();
        }
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // The break lets the base class see the message too.
        CancelHold();
        break;
    case WM_ENABLE:
        if (!WParam) {
            CancelHold();
        }
        break;
    case WM_SHOWWINDOW:
        if (!WParam) {
            CancelHold();
        }
        break;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(LParam) == Editor_) {
            // ShowText raises OnChange itself, so its own EN_CHANGE is passed over; otherwise one
            // step would raise the event twice.
            if (HIWORD(WParam) == EN_CHANGE && !ShowingText_) {
                // A text set from outside, by an assistive tool for instance.
                RaiseChange();
            } else if (HIWORD(WParam) == EN_KILLFOCUS) {
                CancelHold();
            }
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        // The read-only field keeps the look of an editable one.
        SetBkColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    default:
        break;
    }
    return TWindow::HandleMessage(Message, WParam, LParam);
}

// Sees the edit's messages before the edit does. A step can run an OnChange handler that throws,
// and no exception may travel through the system's window code, so all are caught here.
LRESULT CALLBACK TSpinEdit::EditorProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                            UINT_PTR /*Id*/, DWORD_PTR Data) {
    auto* Self = reinterpret_cast<TSpinEdit*>(Data);
    try {
        // A step key stops here; passed on, it would move the caret as well.
        if (Message == WM_KEYDOWN && Self->HandleStepKey(WParam)) {
            return 0;
        }
        if (Message == WM_GETOBJECT && static_cast<LONG>(LParam) == OBJID_CLIENT) {
            if (const LRESULT Object = Self->AccessibleObject(WParam)) {
                return Object;
            }
        }
        if (Message == WM_NCDESTROY) {
            // The subclass has to come off before the window is gone; the message itself still
            // goes on to the edit.
            RemoveWindowSubclass(Window, &TSpinEdit::EditorProcedure, 0);
        }
    } catch (...) {
        ReportHandlerError();
        return 0;
    }
    return DefSubclassProc(Window, Message, WParam, LParam);
}

bool TSpinEdit::HandleStepKey(WPARAM Key) {
    // Every key-down steps, the keyboard's own repetition included, whatever modifiers are held.
    switch (Key) {
    case VK_UP:
        Step(controls::StepOf(TArrow::Up));
        return true;
    case VK_DOWN:
        Step(controls::StepOf(TArrow::Down));
        return true;
    default:
        return false;
    }
}

// The halves meet at Middle without overlapping, because PtInRect leaves out the right and bottom
// edges. A client height of 17 gives Up the rows 0 to 7 and Down the rows 8 to 16.
RECT TSpinEdit::ArrowRect(TArrow Arrow) const {
    RECT Client{};
    GetClientRect(Handle(), &Client);
    const LONG Middle = Client.bottom / 2;
    const LONG Left = Client.right - ArrowWidth_;
    return Arrow == TArrow::Up ? RECT{Left, 0, Client.right, Middle}
                               : RECT{Left, Middle, Client.right, Client.bottom};
}

TSpinEdit::TArrow TSpinEdit::ArrowAt(LPARAM Position) const {
    // The coordinates are read as signed: during a capture the pointer may be left of the window
    // or above it.
    const POINT Point{GET_X_LPARAM(Position), GET_Y_LPARAM(Position)};
    for (const TArrow Arrow : {TArrow::Up, TArrow::Down}) {
        const RECT Area = ArrowRect(Arrow);
        if (PtInRect(&Area, Point)) {
            return Arrow;
        }
    }
    return TArrow::None;
}

void TSpinEdit::PaintArrows() {
    PAINTSTRUCT Painting{};
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
    const HDC Device = BeginPaint(Handle(), &Painting);
    for (const TArrow Arrow : {TArrow::Up, TArrow::Down}) {
        RECT Area = ArrowRect(Arrow);
        UINT State = Arrow == TArrow::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
        if (Arrows_.ShownPressed() == Arrow) {
            State |= DFCS_PUSHED;
        }
        DrawFrameControl(Device, &Area, DFC_SCROLL, State);
    }
    EndPaint(Handle(), &Painting);
}

void TSpinEdit::Follow(controls::TSpinArrows::TAnswer Answer) {
    if (Answer.Repaint) {
        Redraw();
    }
    if (Answer.Step != 0) {
        Step(Answer.Step);
    }
}

// With the range 0..100, a step up from 99 shows 100; the next one yields 100 again, and ShowText
// stops there without an event.
void TSpinEdit::Step(int Delta) {
    ShowText(std::to_wstring(controls::SteppedValue(Value(), Delta, MinValue_, MaxValue_)));
}

void TSpinEdit::ShowText(const std::wstring& Text) {
    // Texts are compared, not numbers: setting 7 over "07" counts as a change.
    if (Text == this->Text()) {
        return;
    }
    // The edit sends EN_CHANGE from within SetWindowTextW, so the flag has to be up around exactly
    // that call.
    ShowingText_ = true;
    SetWindowTextW(Editor_, Text.c_str());
    ShowingText_ = false;
    // Assistive tools follow the value, not only the text inside the field.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Editor_, OBJID_CLIENT, CHILDID_SELF);
    // The new text is in place by now, so a handler that calls Value() gets the new number.
    RaiseChange();
}

void TSpinEdit::RaiseChange() {
    if (OnChange) {
        OnChange(this);
    }
}

// Marks only the arrows for painting, without erasing them first, and leaves the edit alone.
void TSpinEdit::Redraw() {
    const RECT Up = ArrowRect(TArrow::Up);
    const RECT Down = ArrowRect(TArrow::Down);
    InvalidateRect(Handle(), &Up, FALSE);
    InvalidateRect(Handle(), &Down, FALSE);
}
