#include "ShadowModel.h"

#include "HandlePick.h"
#include "Require.h"

#include <algorithm>

namespace surface_fuzz {

namespace {

std::uint16_t ClampedCount(std::int32_t Value) {
    return static_cast<std::uint16_t>(std::clamp(Value, plot::MinGridCount, plot::MaxGridCount));
}

} // namespace

TShadowModel::TShadowModel(const plot::TPlotState& Start)
    : Handles_(Start.Handles), MousePos_(Start.MousePos), DragIndex_(Start.DragIndex),
      Radius_(Start.HandleRadius), NX_(Start.NX), NY_(Start.NY) {}

std::int32_t TShadowModel::PickAt(plot::TPoint P) const {
    return reference::FirstHandleHolding(Handles_, P, Radius_);
}

void TShadowModel::Apply(const TEvent& E) {
    Calls_ = {};
    switch (E.Kind) {
    case TEventKind::Press:
        MousePos_ = {E.X, E.Y};
        DragIndex_ = PickAt(MousePos_);
        break;
    case TEventKind::Move:
        MousePos_ = {E.X, E.Y};
        Calls_.CursorSets = 1;
        Calls_.LastCursor = PickAt(MousePos_) >= 0 ? plot::crHandPoint : plot::crDefault;
        break;
    case TEventKind::Release:
        if (DragIndex_ >= 0) {
            Handles_[DragIndex_] = {E.X, E.Y};
        }
        Calls_.Paints = 1;
        break;
    case TEventKind::Spin:
        (E.Axis == plot::TGridAxis::X ? NX_ : NY_) = ClampedCount(E.Value);
        Calls_.Paints = 1;
        break;
    case TEventKind::Paint:
        break;
    }
}

void TShadowModel::Check(const plot::TPlotState& S, const THostCalls& Calls) const {
    Require(S.NX >= plot::MinGridCount && S.NX <= plot::MaxGridCount, "NX within the grid range");
    Require(S.NY >= plot::MinGridCount && S.NY <= plot::MaxGridCount, "NY within the grid range");
    Require(S.DragIndex >= -1 && S.DragIndex <= 3, "DragIndex within -1..3");
    Require(S.NX == NX_ && S.NY == NY_, "grid counts as the spin values clamp to");
    Require(S.DragIndex == DragIndex_, "DragIndex is the first handle within reach of the press");
    Require(S.MousePos == MousePos_, "MousePos is the latest press or move");
    for (std::size_t k = 0; k < Handles_.size(); ++k) {
        Require(S.Handles[k] == Handles_[k], "a handle moves only by a release after its pick");
    }
    Require(S.HandleRadius == Radius_, "the handle radius never changes");
    Require(Calls.Paints == Calls_.Paints, "one redraw per release and per spin value, no other");
    Require(Calls.CursorSets == Calls_.CursorSets, "one pointer shape per move, no other");
    Require(Calls.CursorSets == 0 || Calls.LastCursor == Calls_.LastCursor,
            "the hand over a handle, the arrow elsewhere");
}

} // namespace surface_fuzz
