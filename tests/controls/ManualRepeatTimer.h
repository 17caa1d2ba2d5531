#pragma once

#include "RepeatTimer.h"

#include <vector>

// A repeat clock that runs only when the test says so, and remembers every period asked of it.
// Tests run far faster than real time, so a real clock would fire at moments nobody can predict.
class TManualRepeatTimer final : public controls::TRepeatTimer {
  public:
    void Start(int Milliseconds) override;
    void Stop() override;

    // One period ends, as the real clock would end it if it is running.
    void Fire();

    std::vector<int> Requested;
    bool Running = false;
};
