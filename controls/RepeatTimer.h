#pragma once

#include <functional>

namespace controls {

// The clock behind a held arrow button of a spin control. Start runs it with a period; every
// period ends with OnTimeout until Stop. The arrows (TSpinArrows) run it through this interface,
// so that each toolkit brings its own clock and tests drive the repeat step by step, without real
// time passing.
class TRepeatTimer {
  public:
    virtual ~TRepeatTimer() = default;

    // (Re)starts the clock: the next timeout comes Milliseconds from now, then one every
    // Milliseconds until Stop or the next Start.
    virtual void Start(int Milliseconds) = 0;
    // No timeout comes after this until the next Start.
    virtual void Stop() = 0;

    std::function<void()> OnTimeout;
};

} // namespace controls
