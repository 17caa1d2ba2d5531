#include "Win32RepeatTimer.h"

TWin32RepeatTimer::~TWin32RepeatTimer() {
    Stop();
}

void TWin32RepeatTimer::Start(int Milliseconds) {
    // SetTimer on a running id restarts it with the new period.
    SetTimer(Window_, TimerId, static_cast<UINT>(Milliseconds), nullptr);
    Running_ = true;
}

void TWin32RepeatTimer::Stop() {
    if (Running_) {
        KillTimer(Window_, TimerId);
        Running_ = false;
    }
}

void TWin32RepeatTimer::Timeout() {
    // A WM_TIMER already queued when the clock stopped comes to nothing.
    if (Running_ && OnTimeout) {
        OnTimeout();
    }
}
