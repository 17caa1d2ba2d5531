#pragma once

#include "StartFailure.h"

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

// Watches the making of the application object, where the toolkit opens the window's platform
// (the X display, Wayland, ...) and, when none opens, ends the process with qFatal, an abort.
// While it watches, the toolkit's messages are held back. When the toolkit gives up, the process
// prints the one line of StartFailureLine instead, and exits with 1; when the application object
// is made, Done passes the messages on as they were said, in their order. What a library under the
// toolkit writes to standard error itself (libxcb the reason an X server refuses the client) goes
// there as it is written. The program decides from the toolkit's own failure, not from a guess at
// its options: whatever the toolkit would start is started.
class TPlatformStart {
  public:
    TPlatformStart();
    ~TPlatformStart();
    TPlatformStart(const TPlatformStart&) = delete;
    TPlatformStart& operator=(const TPlatformStart&) = delete;

    // The application object is made: unless its platform has no screen to show the window on,
    // the toolkit's messages go where they went before, with what was said meanwhile.
    void Done();

  private:
    struct THeld {
        QtMsgType Type;
        std::string Category;
        QString Text;
    };

    static void Receive(QtMsgType Type, const QMessageLogContext& Context, const QString& Text);
    // The messages held so far, as the failure line reads them.
    std::vector<TStartNote> Notes() const;
    [[noreturn]] static void Fail(const std::vector<TStartNote>& Notes, const std::string& Fatal);
    void Restore();

    // Guards the watch against messages of other threads.
    static std::mutex Watch_;
    static TPlatformStart* Watching_;
    // Where the toolkit's messages went before, and go on to.
    static QtMessageHandler Previous_;
    std::vector<THeld> Held_;
};
