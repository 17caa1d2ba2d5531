#include "QtRepeatTimer.h"

TQtRepeatTimer::TQtRepeatTimer() {
    // A coarse timer may be 5 % late; the repeat pauses are meant to the millisecond.
    Timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Timer_, &QTimer::timeout, [this] {
        if (OnTimeout) {
            OnTimeout();
        }
    });
}

void TQtRepeatTimer::Start(int Milliseconds) {
    Timer_.start(Milliseconds);
}

void TQtRepeatTimer::Stop() {
    Timer_.stop();
}
