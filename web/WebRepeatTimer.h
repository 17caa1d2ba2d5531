#pragma once

#include "RepeatTimer.h"

#include <cstdint>

// The repeat clock of a held arrow on the page's own timers (setInterval): its timeouts come
// through the page's event loop like every other event, to Timeout.
class TWebRepeatTimer final : public controls::TRepeatTimer {
  public:
    TWebRepeatTimer();
    ~TWebRepeatTimer() override;
    TWebRepeatTimer(const TWebRepeatTimer&) = delete;
    TWebRepeatTimer& operator=(const TWebRepeatTimer&) = delete;

    void Start(int Milliseconds) override;
    void Stop() override;

    // A period of the page's clock TimerId ended: the timer of that number raises OnTimeout.
    static void Timeout(std::int32_t TimerId);

  private:
    std::int32_t Id_;
    bool Running_ = false;
};
