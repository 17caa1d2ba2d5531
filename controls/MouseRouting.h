#pragma once

#include "MouseButton.h"

namespace controls {

// Decides which mouse events of the window reach the field, so that the field sees the mouse the
// way the program was designed for rather than the way a toolkit delivers it. Qt, for one, grabs
// the mouse for the widget under the pointer at any press and keeps it until every button is up;
// here only a left press over the field holds the mouse for it, right and middle presses hold
// nothing, and a left press elsewhere holds the mouse for that other control.
class TMouseRouting {
  public:
    enum class TAction { Press, DoubleClick, Release, Move };
    enum class TFieldEvent { None, MouseDown, MouseUp, MouseMove };

    struct TInput {
        TAction Action = TAction::Move;
        // The button that went down or up; not looked at for a movement.
        TMouseButton Button = TMouseButton::mbLeft;
        // Whether the left button is down once the event has happened.
        bool LeftHeld = false;
        // Whether the pointer is over the visible part of the field.
        bool OverField = false;
    };

    // The event to raise on the field for this input, if any; updates who holds the mouse.
    TFieldEvent Route(const TInput& Input);
    // The window system took the field's hold away while the left button is down (another window
    // took the mouse): as when a grab is lost, the release that follows is not the field's, so
    // until the left button is up the field sees nothing, as if another control held the mouse.
    void HoldTakenAway();

    bool FieldHoldsMouse() const { return Holder_ == THolder::Field; }

  private:
    enum class THolder { Nobody, Field, OtherControl };

    // Whether the field sees an event: while it holds the mouse, or while nobody does and the
    // pointer is over it.
    static bool ReachesField(THolder Holder, bool OverField);

    TFieldEvent RoutePress(const TInput& Input);
    TFieldEvent RouteRelease(const TInput& Input);
    TFieldEvent RouteMove(const TInput& Input);

    THolder Holder_ = THolder::Nobody;
};

} // namespace controls
