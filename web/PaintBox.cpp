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

std::optional<TDomButton> DomButtonOf(std::int32_t Number) {
    for (const TDomButton& Button : DomButtons) {
        if (Button.Number == Number) {
            return Button;
        }
    }
    return std::nullopt;
}

// The field's pixel that holds a point of the page (the field stands at the page's origin).
std::int32_t PixelOf(double PagePixels) {
    return static_cast<std::int32_t>(std::floor(PagePixels));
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
    if (Event.Action == TPagePointer::TAction::Cancel) {
        // The browser took the pointer away: every button counts as up, though no release came.
        Buttons_ = 0;
        TPagePointer Lost = Event;
        Lost.Action = TPagePointer::TAction::Move;
        Lost.Buttons = 0;
        RouteButtonChanges(Lost);
        return;
    }
    if (Event.Device == TPagePointer::TDevice::Touch) {
        // A fingertip is the left button, down from its press to its lift.
        TPagePointer AsMouse = Event;
        AsMouse.Buttons =
            Event.Action == TPagePointer::TAction::Up ? 0 : TPagePointer::MainButtonHeld;
        RouteButtonChanges(AsMouse);
        return;
    }
    RouteButtonChanges(Event);
}

void TPaintBox::RouteButtonChanges(const TPagePointer& Event) {
    // The browser reports the first button down and the last one up as presses and releases, and
    // the others of a chord as movements with a button: each change is its own press or release.
    for (const TDomButton& Button : DomButtons) {
        const bool Was = (Buttons_ & Button.Bit) != 0;
        const bool Is = (Event.Buttons & Button.Bit) != 0;
        if (Was != Is) {
            RouteButton(Event, Button.Number, Is);
        }
    }
    if (Event.Action == TPagePointer::TAction::Move) {
        const controls::TMouseRouting::TInput Input{TAction::Move, TMouseButton::mbLeft,
                                                    Event.MainHeld(), OverField(Event)};
        Raise(Routing_.Route(Input), TMouseButton::mbLeft, Event);
    }
}

void TPaintBox::RouteButton(const TPagePointer& Event, std::int32_t DomButton, bool Down) {
    const std::optional<TDomButton> Button = DomButtonOf(DomButton);
    if (!Button) {
        return;
    }
    if (Down) {
        Buttons_ |= Button->Bit;
    } else {
        Buttons_ &= ~Button->Bit;
    }
    const bool HeldBefore = Routing_.FieldHoldsMouse();
    const controls::TMouseRouting::TInput Input{Down ? TAction::Press : TAction::Release,
                                                Button->Button, Event.MainHeld(), OverField(Event)};
    const TFieldEvent Routed = Routing_.Route(Input);
    if (!HeldBefore && Routing_.FieldHoldsMouse()) {
        page::CapturePointer(Id, Event.PointerId);
    } else if (HeldBefore && !Routing_.FieldHoldsMouse()) {
        page::ReleasePointer(Id, Event.PointerId);
    }
    Raise(Routed, Button->Button, Event);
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
