#pragma once

#include "CheckingHost.h"
#include "Event.h"
#include "MouseRouting.h"
#include "PlotState.h"
#include "RepeatTimer.h"
#include "SpinArrows.h"

#include <array>
#include <cstdint>

namespace surface_fuzz {

// What the window's own models answered to one event, for the shadow model to check.
struct TWindowAnswers {
    controls::TMouseRouting::TFieldEvent FieldEvent = controls::TMouseRouting::TFieldEvent::None;
    // The step each spin control's arrows asked for: -1, 0 or +1.
    std::array<std::int32_t, 2> Steps{};
};

// The window without a toolkit: each event goes through the window's own rules, as the window's
// widgets apply them, to the plot core's handlers. Mouse events over the field pass the field's
// routing; the left button over a spin control goes to its arrows, and every step they ask for
// that changes the control's value runs the grid handler. Between the two stands the toolkit's
// implicit grab: a spin control pressed while no button was down gets every mouse event until
// all buttons are up.
class TWindowDriver {
  public:
    TWindowDriver(plot::TPlotState& S, TCheckingHost& Host);
    TWindowDriver(const TWindowDriver&) = delete;
    TWindowDriver& operator=(const TWindowDriver&) = delete;

    TWindowAnswers Dispatch(const TEvent& E);

    bool ClockRunning(int K) const { return Clocks_[K].Running; }
    // The period spin control K's clock was last started with; 0 before the first.
    std::int32_t LastPeriod(int K) const { return Clocks_[K].Period; }
    TArrowPart ShownPressed(int K) const;

  private:
    // The repeat clock, run by the Tick events.
    struct TClock final : controls::TRepeatTimer {
        void Start(int Milliseconds) override;
        void Stop() override;
        void Fire();
        bool Running = false;
        std::int32_t Period = 0;
    };

    static int SpinOf(plot::TGridAxis Axis) { return Axis == plot::TGridAxis::X ? 0 : 1; }
    bool LeftHeld() const;
    bool OverField(std::int32_t X, std::int32_t Y) const;
    bool Hold(TMouseButton Button);
    bool Free(TMouseButton Button);
    void RouteToField(controls::TMouseRouting::TAction Action, TMouseButton Button, std::int32_t X,
                      std::int32_t Y);
    void Follow(int K, controls::TSpinArrows::TAnswer Answer);

    plot::TPlotState& S_;
    TCheckingHost& Host_;
    controls::TMouseRouting Routing_;
    std::array<TClock, 2> Clocks_;
    std::array<controls::TSpinArrows, 2> Arrows_;
    std::array<std::int32_t, 2> Values_;
    std::uint8_t Buttons_ = 0;
    // The spin control the toolkit's grab holds the mouse for; -1 none.
    int Grab_ = -1;
    std::int32_t FieldWidth_ = StartFieldWidth;
    std::int32_t FieldHeight_ = StartFieldHeight;
    TWindowAnswers Answers_;
};

} // namespace surface_fuzz
