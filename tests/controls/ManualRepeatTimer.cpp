/*
 * Records each requested period and calls the timeout handler by hand while running.
 */
#include "ManualRepeatTimer.h"

void TManualRepeatTimer::Start(int Milliseconds) {
    Requested.push_back(Milliseconds);
    Running = true;
}

void TManualRepeatTimer::Stop() {
    Running = false;
}

void TManualRepeatTimer::Fire() {
    if (Running && OnTimeout) {
        OnTimeout();
    }
}
