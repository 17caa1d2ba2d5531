#pragma once

#include "Event.h"
#include "MouseRouting.h"
#include "PlotHost.h"
#include "PlotState.h"

#include <array>
#include <cstdint>

namespace surface_fuzz {

class TWindowDriver;
struct TWindowAnswers;

// What the host was asked to do while one event was handled.
struct THostCalls {
    int Paints = 0;     // PaintNow
    int CursorSets = 0; // SetCursor
    plot::TCursor LastCursor = plot::crDefault;
};

// An independent account of what the window must do with each event: which mouse events reach the
// field, what the spin controls' arrows do, and what the handlers then do to the plot state -- its
// own handles, pick, pointer and grid counts, its own holds and arrows, advanced by each event with
// integer arithmetic of its own, then compared field by field with the real state, the host's
// calls and the window's answers.
class TShadowModel {
  public:
    explicit TShadowModel(const plot::TPlotState& Start);

    // Advances the expectation by E, from what the model held before it.
    void Apply(const TEvent& E);
    // Aborts unless the state, the host's calls, the window's answers and its spin controls for
    // the latest event are what Apply expected.
    void Check(const plot::TPlotState& S, const THostCalls& Calls, const TWindowAnswers& Answers,
               const TWindowDriver& Window) const;

  private:
    using TFieldEvent = controls::TMouseRouting::TFieldEvent;

    // A spin control's arrows as the user sees them.
    struct TArrows {
        TArrowPart Held = TArrowPart::None;
        bool PointerOn = false;
        bool ClockRunning = false;
        std::int32_t Period = 0;
        // The control's value as its text holds it, not brought into the range until a step.
        std::int32_t Value = 0;
    };

    // The first handle, in index order, strictly within the radius of P; -1 when none is.
    std::int32_t PickAt(plot::TPoint P) const;
    bool LeftDown() const;
    void Mouse(TEventKind Kind, TMouseButton Button, std::int32_t X, std::int32_t Y);
    void ArrowPress(int K, TArrowPart Part);
    void ArrowTrack(int K, TArrowPart Part);
    void ArrowRelease(int K, TArrowPart Part);
    void ArrowTimeout(int K);
    void ArrowCancel(int K);
    void Step(int K, TArrowPart Direction);

    std::array<plot::TPoint, 4> Handles_;
    plot::TPoint MousePos_;
    std::int32_t DragIndex_;
    std::int32_t Radius_;
    std::uint16_t NX_;
    std::uint16_t NY_;
    THostCalls Calls_;

    std::uint8_t Buttons_ = 0;
    int Grab_ = -1;
    bool FieldHolds_ = false;
    bool OtherControlHolds_ = false;
    std::int32_t FieldWidth_ = StartFieldWidth;
    std::int32_t FieldHeight_ = StartFieldHeight;
    std::array<TArrows, 2> Arrows_{};
    TFieldEvent FieldEvent_ = TFieldEvent::None;
    std::array<std::int32_t, 2> Steps_{};
};

} // namespace surface_fuzz
