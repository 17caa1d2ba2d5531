/*
 * Gives every timer its own number and keeps a shared map from numbers to live timers, so that the
 * page's clock, which hands back only a number, reaches the right object's OnTimeout.
 */
#include "WebRepeatTimer.h"

#include "PageCalls.h"

#include <map>

namespace {

// The timers by the number the page's clock calls back with.
std::map<std::int32_t, TWebRepeatTimer*>& Timers() {
    static std::map<std::int32_t, TWebRepeatTimer*> ById;
    return ById;
}

std::int32_t NextId() {
    static std::int32_t Last = 0;
    return ++Last;
}

} // namespace

TWebRepeatTimer::TWebRepeatTimer() : Id_(NextId()) {
    Timers()[Id_] = this;
}

TWebRepeatTimer::~TWebRepeatTimer() {
    Stop();
    Timers().erase(Id_);
}

void TWebRepeatTimer::Start(int Milliseconds) {
    page::StartTimer(Id_, Milliseconds);
    Running_ = true;
}

void TWebRepeatTimer::Stop() {
    if (Running_) {
        page::StopTimer(Id_);
        Running_ = false;
    }
}

void TWebRepeatTimer::Timeout(std::int32_t TimerId) {
    const auto Found = Timers().find(TimerId);
    // A period reported for a timer that was stopped or destroyed meanwhile is dropped here.
    if (Found != Timers().end() && Found->second->Running_ && Found->second->OnTimeout) {
        Found->second->OnTimeout();
    }
}
