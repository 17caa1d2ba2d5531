/*
 * Decides which mouse event, if any, the field gets for an input to its window. Holder_ is the
 * state kept between calls: a left press gives the hold to the field or to another control, and
 * until the left button is up the holder decides, not the pointer's place. With nobody holding,
 * the place decides.
 */
#include "MouseRouting.h"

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

TMouseRouting::TFieldEvent TMouseRouting::RoutePress(const TInput& Input) {
    switch (Holder_) {
    case THolder::Field:
        return TFieldEvent::MouseDown;
    case THolder::OtherControl:
        return TFieldEvent::None;
    case THolder::Nobody:
        break;
    }
    const bool Left = Input.Button == TMouseButton::mbLeft;
    if (Input.OverField) {
        // Only the left button takes the hold: after a right press on the field, a right release
        // outside it raises nothing.
        if (Left) {
            Holder_ = THolder::Field;
        }
        return TFieldEvent::MouseDown;
    }
    if (Left) {
        Holder_ = THolder::OtherControl;
    }
    return TFieldEvent::None;
}

TMouseRouting::TFieldEvent TMouseRouting::RouteRelease(const TInput& Input) {
    // Kept from before the hold is cleared: a left press on the field followed by a release
    // outside it must still raise MouseUp.
    const THolder Before = Holder_;
    if (Input.Button == TMouseButton::mbLeft) {
        Holder_ = THolder::Nobody;
    }
    switch (Before) {
    case THolder::Field:
        return TFieldEvent::MouseUp;
    case THolder::OtherControl:
        return TFieldEvent::None;
    case THolder::Nobody:
        break;
    }
    return Input.OverField ? TFieldEvent::MouseUp : TFieldEvent::None;
}

TMouseRouting::TFieldEvent TMouseRouting::RouteMove(const TInput& Input) {
    // A left release that never reached the window (the window system took the grab away) ends
    // the hold all the same.
    if (!Input.LeftHeld) {
        Holder_ = THolder::Nobody;
    }
    switch (Holder_) {
    case THolder::Field:
        return TFieldEvent::MouseMove;
    case THolder::OtherControl:
        return TFieldEvent::None;
    case THolder::Nobody:
        break;
    }
    return Input.OverField ? TFieldEvent::MouseMove : TFieldEvent::None;
}
