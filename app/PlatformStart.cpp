#include "PlatformStart.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

std::mutex TPlatformStart::Watch_;
TPlatformStart* TPlatformStart::Watching_ = nullptr;
QtMessageHandler TPlatformStart::Previous_ = nullptr;

TPlatformStart::TPlatformStart() {
    const std::lock_guard Lock(Watch_);
    Watching_ = this;
    // The toolkit hands back its own default handler when none was installed before.
    Previous_ = qInstallMessageHandler(&TPlatformStart::Receive);
}

TPlatformStart::~TPlatformStart() {
    Restore();
}

void TPlatformStart::Done() {
    // A platform can start without any screen (a frame buffer device that is not there); the
    // toolkit would abort at the window's first show.
    if (QGuiApplication::primaryScreen() == nullptr) {
        Fail({}, "it found no screen");
    }
    Restore();
}

void TPlatformStart::Restore() {
    std::vector<THeld> Held;
    {
        const std::lock_guard Lock(Watch_);
        if (Watching_ != this) {
            return;
        }
        qInstallMessageHandler(Previous_);
        Watching_ = nullptr;
        Held.swap(Held_);
    }
    for (const THeld& Message : Held) {
        const QMessageLogContext Context(nullptr, 0, nullptr, Message.Category.c_str());
        Previous_(Message.Type, Context, Message.Text);
    }
}

// A message is held until the start is done. A fatal one, which the toolkit would follow with an
// abort, ends the start with the program's own line instead. Messages may come from any thread,
// and one may come in just as the watch ends.
void TPlatformStart::Receive(QtMsgType Type, const QMessageLogContext& Context,
                             const QString& Text) {
    std::unique_lock Lock(Watch_);
    TPlatformStart* Start = Watching_;
    if (Start == nullptr) {
        Lock.unlock();
        Previous_(Type, Context, Text);
        return;
    }
    if (Type == QtFatalMsg) {
        Start->Fail(Start->Notes(), Text.toStdString());
    }
    Start->Held_.push_back({Type, Context.category != nullptr ? Context.category : "", Text});
}

std::vector<TStartNote> TPlatformStart::Notes() const {
    std::vector<TStartNote> Notes;
    for (const THeld& Message : Held_) {
        Notes.push_back({Message.Category, Message.Text.toStdString()});
    }
    return Notes;
}

void TPlatformStart::Fail(const std::vector<TStartNote>& Notes, const std::string& Fatal) {
    const std::string Line =
        StartFailureLine(Notes, QGuiApplication::platformName().toStdString(), Fatal);
    std::fprintf(stderr, "%s\n", Line.c_str());
    std::fflush(stderr);
    // The toolkit is halfway through making the application object: nothing of it may run on.
    std::_Exit(1);
}
