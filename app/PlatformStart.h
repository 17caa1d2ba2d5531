#pragma once

#include "StartFailure.h"

#include <QtGlobal>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Watches the making of the application object, where the toolkit opens the window's platform
// (the X display, Wayland, ...) and, when none opens, ends the process with qFatal, an abort.
// While it watches, the toolkit's messages are kept, and whatever libraries write to standard
// error goes into a scratch file. When the toolkit gives up, the process prints the one line of
// StartFailureLine instead, and exits with 1. When the application object is made, Done passes
// on everything as it was said, in its order, and the watch costs no more than that copy.
// The program decides from the toolkit's own failure, not from a guess at its options: whatever
// the toolkit would start is started.
class TPlatformStart {
  public:
    TPlatformStart();
    ~TPlatformStart();
    TPlatformStart(const TPlatformStart&) = delete;
    TPlatformStart& operator=(const TPlatformStart&) = delete;

    // The application object is made: unless its platform has no screen to show the window on,
    // the toolkit's messages and standard error go where they went before, with what was said
    // meanwhile.
    void Done();

  private:
    static void Receive(QtMsgType Type, const QMessageLogContext& Context, const QString& Text);
    // Keeps what a library wrote since the last look, as a note of its own.
    void KeepLibraryOutput();
    [[noreturn]] void Fail(const std::vector<TStartNote>& Notes, const std::string& Fatal);
    void Restore();

    // Guards the watch and its notes against messages of other threads.
    static std::mutex Watch_;
    static TPlatformStart* Watching_;
    // Where the toolkit's messages went before, and go on to.
    static QtMessageHandler Previous_;
    std::FILE* Scratch_ = nullptr;
    int StandardError_ = -1; // the real standard error, while the scratch file stands for it
    long Read_ = 0;          // how far the scratch file is kept in notes or passed on
    std::vector<TStartNote> Notes_;
};
