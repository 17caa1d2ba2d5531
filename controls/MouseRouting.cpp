#include "MouseRouting.h"

namespace controls {

TMouseRouting::TFieldEvent TMouseRouting::Route(const TInput& Input) {
    switch (Input.Action) {
    case TAction::Press:
    case TAction::DoubleClick:
        return RoutePress(Input);
    case TAction::Release:
        return RouteRelease(Input);
    case TAction::Move:
        return RouteMove(Input);
    }
    return TFieldEvent::None;
}

void TMouseRouting::HoldTakenAway() {
    if (Holder_ == THolder::Field) {
        Holder_ = THolder::OtherControl;
    }
}

bool TMouseRouting::ReachesField(THolder Holder, bool OverField) {
    return Holder == THolder::Nobody ? OverField : Holder == THolder::Field;
}

TMouseRouting::TFieldEvent TMouseRouting::RoutePress(const TInput& Input) {
    // Only a left press that nobody holds the mouse against starts a hold.
    const bool Reaches = ReachesField(Holder_, Input.OverField);
    if (Holder_ == THolder::Nobody && Input.Button == TMouseButton::mbLeft) {
        Holder_ = Input.OverField ? THolder::Field : THolder::OtherControl;
    }
    return Reaches ? TFieldEvent::MouseDown : TFieldEvent::None;
}

TMouseRouting::TFieldEvent TMouseRouting::RouteRelease(const TInput& Input) {
    // The release goes where the hold was, then the left one ends it.
    const THolder Before = Holder_;
    if (Input.Button == TMouseButton::mbLeft) {
        Holder_ = THolder::Nobody;
    }
    return ReachesField(Before, Input.OverField) ? TFieldEvent::MouseUp : TFieldEvent::None;
}

TMouseRouting::TFieldEvent TMouseRouting::RouteMove(const TInput& Input) {
    // A left release that never reached the window (the window system took the grab away) ends
    // the hold all the same.
    if (!Input.LeftHeld) {
        Holder_ = THolder::Nobody;
    }
    return ReachesField(Holder_, Input.OverField) ? TFieldEvent::MouseMove : TFieldEvent::None;
}

} // namespace controls
