// libFuzzer entry: the input is a sequence of events (see EventReader.h), run from the start-up
// state through the window's own rules (the field's mouse routing, the spin controls' arrows) to
// the mouse and spin handlers and the renderer, with every invariant checked after every event.
#include "CheckingHost.h"
#include "EventReader.h"
#include "Interaction.h"
#include "PlotState.h"
#include "ShadowModel.h"
#include "WindowDriver.h"

#include <cstddef>
#include <cstdint>

namespace {

// Rendering is the cost of an input: once it has rendered as many pixels as one largest field
// holds, the rest of it is left out, so that the fuzzer spends its time on many inputs rather than
// on a few that repaint a 1024 x 1024 field over and over. Every single event stays reachable.
constexpr std::int64_t PixelBudget =
    std::int64_t{surface_fuzz::MaxFieldSide} * surface_fuzz::MaxFieldSide;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    plot::TPlotState S;
    plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
    surface_fuzz::TShadowModel Model(S);
    surface_fuzz::TCheckingHost Host(S);
    surface_fuzz::TWindowDriver Window(S, Host);
    surface_fuzz::TEventReader Reader(Data, Size);
    while (!Reader.AtEnd() && Host.PixelsRendered() < PixelBudget) {
        const surface_fuzz::TEvent E = Reader.Next();
        Host.ResetCalls();
        const surface_fuzz::TWindowAnswers Answers = Window.Dispatch(E);
        Model.Apply(E);
        Model.Check(S, Host.Calls(), Answers, Window);
    }
    return 0;
}
