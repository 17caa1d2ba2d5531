#pragma once

#include "Event.h"
#include "PlotHost.h"
#include "PlotState.h"

#include <array>
#include <cstdint>

namespace surface_fuzz {

// What the host was asked to do while one event was handled.
struct THostCalls {
    int Paints = 0;     // PaintNow
    int CursorSets = 0; // SetCursor
    plot::TCursor LastCursor = plot::crDefault;
};

// An independent account of what the handlers must do to the plot state: its own handles, pick,
// pointer and grid counts, advanced by each event with integer arithmetic of its own, then compared
// field by field with the real state and with the host's calls.
class TShadowModel {
  public:
    explicit TShadowModel(const plot::TPlotState& Start);

    // Advances the expectation by E, from what the model held before it.
    void Apply(const TEvent& E);
    // Aborts unless the state and the host's calls for the latest event are what Apply expected.
    void Check(const plot::TPlotState& S, const THostCalls& Calls) const;

  private:
    // The first handle, in index order, strictly within the radius of P; -1 when none is.
    std::int32_t PickAt(plot::TPoint P) const;

    std::array<plot::TPoint, 4> Handles_;
    plot::TPoint MousePos_;
    std::int32_t DragIndex_;
    std::int32_t Radius_;
    std::uint16_t NX_;
    std::uint16_t NY_;
    THostCalls Calls_;
};

} // namespace surface_fuzz
