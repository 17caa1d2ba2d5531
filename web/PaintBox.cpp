#include "PaintBox.h"

#include "PageCalls.h"

#include "FormLayout.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

using TAction = controls::TMouseRouting::TAction;

// The DOM's button numbers and their bits in its mask of buttons held, for the three that pick.
struct TDomButton {
    std::int32_t Number;
    std::int32_t Bit;
    TMouseButton Button;
};

constexpr std::array<TDomButton, 3> DomButtons{{
    {TPagePointer::MainButton, 1, TMouseButton::mbLeft},
    {TPagePointer::SecondaryButton, 2, TMouseButton::mbRight},
    {TPagePointer::AuxiliaryButton, 4, TMouseButton::mbMiddle},
}};

// The field's pixel that holds a point of the page (the field stands at the page's origin).
std::int32_t PixelOf(double PagePixels) {
    return static_cast<std::int32_t>(std::floor(PagePixels));
}

std::optional<TDomButton> DomButtonOf(std::int32_t Number) {
    for (const TDomButton& Button : DomButtons) {
        if (Button.Number == Number) {
            return Button;
        }
    }
    return std::nullopt;
}

TShiftState ShiftOf(const TPagePointer& Event) {
    TShiftState Shift = 0;
    for (const TDomButton& Button : DomButtons) {
        if ((Event.Buttons & Button.Bit) != 0) {
            Shift |= Button.Button == TMouseButton::mbLeft    ? ssLeft
                     : Button.Button == TMouseButton::mbRight ? ssRight
                                                              : ssMiddle;
        }
    }
    return Shift;
}

} // namespace

TPaintBox::TPaintBox() {
    page::Place(Id, {0, 0, Canvas_.Width(), Canvas_.Height()});
}

void TPaintBox::SetWidth(std::int32_t Width) {
    if (Painted_ && Width == Canvas_.Width()) {
        return;
    }
    Canvas_.Resize(Width, Canvas_.Height());
    page::Place(Id, {0, 0, Canvas_.Width(), Canvas_.Height()});
    Paint();
}

void TPaintBox::Paint() {
    Painted_ = true;
    if (OnPaint) {
        OnPaint(this);
    }
    ShowCanvasNow();
}

void TPaintBox::ShowCanvasNow() {
    // The canvas keeps 0xFFRRGGBB words; the page takes the bytes red, green, blue, alpha.
    const std::size_t Count =
        static_cast<std::size_t>(Canvas_.Width()) * static_cast<std::size_t>(Canvas_.Height());
    Shown_.resize(Count * 4);
    const std::uint32_t* Pixels = Canvas_.Pixels();
    for (std::size_t K = 0; K < Count; ++K) {
        const std::uint32_t Pixel = Pixels[K];
        Shown_[4 * K] = static_cast<std::uint8_t>(Pixel >> 16);
        Shown_[4 * K + 1] = static_cast<std::uint8_t>(Pixel >> 8);
        Shown_[4 * K + 2] = static_cast<std::uint8_t>(Pixel);
        Shown_[4 * K + 3] = static_cast<std::uint8_t>(Pixel >> 24);
    }
    page::ShowPicture(Id, Shown_.data(), Canvas_.Width(), Canvas_.Height());
}

bool TPaintBox::OverField(const TPagePointer& Event) const {
    // Only the visible part counts: a captured pointer beyond the page is over nothing of it.
    const std::int32_t X = PixelOf(Event.PageX);
    const std::int32_t Y = PixelOf(Event.PageY);
    return Event.InViewport && X >= 0 && Y >= 0 && X < Canvas_.Width() && Y < Canvas_.Height();
}

void TPaintBox::RoutePointer(const TPagePointer& Event) {
    TPagePointer Seen = Event;
    if (Event.Action == TPagePointer::TAction::Cancel) {
        // The browser took the pointer away: every button counts as up, though no release came.
        Seen.Action = TPagePointer::TAction::Move;
        Seen.Button = TPagePointer::NoButton;
        Seen.Buttons = 0;
    }
    // The browser names the button that went down or up: the first one down and the last one up
    // as presses and releases, the others of a chord as movements. (A fingertip is the main
    // button, down from its press to its lift.) A change that it does not name was not seen here,
    // a release beyond the page say, and raises nothing.
    if (Seen.Button != TPagePointer::NoButton) {
        if (const std::optional<TDomButton> Button = DomButtonOf(Seen.Button)) {
            RouteButton(Seen, Button->Button, (Seen.Buttons & Button->Bit) != 0);
        }
    }
    if (Seen.Action == TPagePointer::TAction::Move) {
        const controls::TMouseRouting::TInput Input{TAction::Move, TMouseButton::mbLeft,
                                                    Seen.MainHeld(), OverField(Seen)};
        Raise(Routing_.Route(Input), TMouseButton::mbLeft, Seen);
    }
}

void TPaintBox::RouteButton(const TPagePointer& Event, TMouseButton Button, bool Down) {
    const bool HeldBefore = Routing_.FieldHoldsMouse();
    const controls::TMouseRouting::TInput Input{Down ? TAction::Press : TAction::Release, Button,
                                                Event.MainHeld(), OverField(Event)};
    const TFieldEvent Routed = Routing_.Route(Input);
    if (!HeldBefore && Routing_.FieldHoldsMouse()) {
        page::CapturePointer(Id, Event.PointerId);
    } else if (HeldBefore && !Routing_.FieldHoldsMouse()) {
        page::ReleasePointer(Id, Event.PointerId);
    }
    Raise(Routed, Button, Event);
}

void TPaintBox::Raise(TFieldEvent Event, TMouseButton Button, const TPagePointer& Pointer) {
    const std::int32_t X = PixelOf(Pointer.PageX);
    const std::int32_t Y = PixelOf(Pointer.PageY);
    const TShiftState Shift = ShiftOf(Pointer);
    switch (Event) {
    case TFieldEvent::MouseDown: {
        const TMouseEvent& Handler =
            Pointer.Device == TPagePointer::TDevice::Touch ? OnTouchDown : OnMouseDown;
        if (Handler) {
            Handler(this, Button, Shift, X, Y);
        }
        break;
    }
    case TFieldEvent::MouseUp:
        if (OnMouseUp) {
            OnMouseUp(this, Button, Shift, X, Y);
        }
        break;
    case TFieldEvent::MouseMove:
        if (OnMouseMove) {
            OnMouseMove(this, Shift, X, Y);
        }
        break;
    case TFieldEvent::None:
        break;
    }
}
