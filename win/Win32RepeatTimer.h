#pragma once

#include "RepeatTimer.h"

#include <windows.h>

// The repeat clock of a spin control's arrows on the system's timer of the control's window: its
// WM_TIMER messages, which come through the message loop like every other event, are to be passed
// to Timeout.
class TWin32RepeatTimer final : public controls::TRepeatTimer {
  public:
    static constexpr UINT_PTR TimerId = 1;

    explicit TWin32RepeatTimer(HWND Window) : Window_(Window) {}
    ~TWin32RepeatTimer() override;

    void Start(int Milliseconds) override;
    void Stop() override;
    // A WM_TIMER of the window with this id.
    void Timeout();

  private:
    HWND Window_;
    bool Running_ = false;
};
