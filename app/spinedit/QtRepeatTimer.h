#pragma once

#include "RepeatTimer.h"

#include <QTimer>

// The repeat clock of a running program: a QTimer, so that its timeouts arrive through the
// event loop like every other event of the window.
class TQtRepeatTimer final : public controls::TRepeatTimer {
  public:
    TQtRepeatTimer();

    void Start(int Milliseconds) override;
    void Stop() override;

  private:
    QTimer Timer_;
};
