#include "PlatformStart.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <mutex>
#include <string>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

std::mutex TPlatformStart::Watch_;
TPlatformStart* TPlatformStart::Watching_ = nullptr;
QtMessageHandler TPlatformStart::Previous_ = nullptr;

namespace {

// Standard error's descriptor points at the scratch file while the watch lasts, so that what
// libraries write there on their own is caught. Only where descriptors can be duplicated
// (POSIX); elsewhere only the toolkit's messages are watched.
#if defined(Q_OS_UNIX)
int DuplicateStandardError() {
    return dup(STDERR_FILENO);
}

bool PointStandardErrorAt(int Descriptor) {
    return dup2(Descriptor, STDERR_FILENO) >= 0;
}

void CloseDescriptor(int Descriptor) {
    close(Descriptor);
}

// The scratch file from Offset to its end.
std::string ReadFrom(std::FILE* Scratch, long Offset) {
    std::string Text;
    char Block[4096];
    for (;;) {
        const ssize_t Got = pread(fileno(Scratch), Block, sizeof Block, Offset);
        if (Got <= 0) {
            return Text;
        }
        Text.append(Block, static_cast<std::size_t>(Got));
        Offset += Got;
    }
}

long EndOfStandardError() {
    return static_cast<long>(lseek(STDERR_FILENO, 0, SEEK_END));
}

void WriteToStandardError(const std::string& Text) {
    std::size_t Written = 0;
    while (Written < Text.size()) {
        const ssize_t Put = write(STDERR_FILENO, Text.data() + Written, Text.size() - Written);
        if (Put <= 0) {
            return;
        }
        Written += static_cast<std::size_t>(Put);
    }
}
#else
int DuplicateStandardError() {
    return -1;
}

bool PointStandardErrorAt(int /*Descriptor*/) {
    return false;
}

void CloseDescriptor(int /*Descriptor*/) {}

std::string ReadFrom(std::FILE* /*Scratch*/, long /*Offset*/) {
    return {};
}

long EndOfStandardError() {
    return 0;
}

void WriteToStandardError(const std::string& Text) {
    std::fputs(Text.c_str(), stderr);
}
#endif

} // namespace

TPlatformStart::TPlatformStart() {
    const std::lock_guard Lock(Watch_);
    Watching_ = this;
    // The toolkit hands back its own default handler when none was installed before.
    Previous_ = qInstallMessageHandler(&TPlatformStart::Receive);
    // Without a scratch file (or a standard error) only the toolkit's messages are watched.
    std::fflush(stderr);
    StandardError_ = DuplicateStandardError();
    Scratch_ = StandardError_ >= 0 ? std::tmpfile() : nullptr;
    if (Scratch_ == nullptr || !PointStandardErrorAt(fileno(Scratch_))) {
        if (Scratch_ != nullptr) {
            std::fclose(Scratch_);
            Scratch_ = nullptr;
        }
        if (StandardError_ >= 0) {
            CloseDescriptor(StandardError_);
            StandardError_ = -1;
        }
    }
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
    const std::lock_guard Lock(Watch_);
    if (Watching_ != this) {
        return;
    }
    qInstallMessageHandler(Previous_);
    Watching_ = nullptr;
    if (Scratch_ == nullptr) {
        return;
    }
    std::fflush(stderr);
    PointStandardErrorAt(StandardError_);
    CloseDescriptor(StandardError_);
    WriteToStandardError(ReadFrom(Scratch_, 0));
    std::fclose(Scratch_);
    Scratch_ = nullptr;
}

// Every message goes on to the handler before, into the scratch file while it stands for standard
// error, so that a good start says all it said, in its order. A fatal one, which the toolkit would
// follow with an abort, ends the start with the program's own line instead. Messages may come
// from any thread, and one may come in just as the watch ends.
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
        Start->KeepLibraryOutput();
        Start->Fail(Start->Notes_, Text.toStdString());
    }
    Start->KeepLibraryOutput();
    Start->Notes_.push_back(
        {Context.category != nullptr ? Context.category : "", Text.toStdString()});
    Previous_(Type, Context, Text);
    if (Start->Scratch_ != nullptr) {
        std::fflush(stderr);
        Start->Read_ = EndOfStandardError();
    }
}

void TPlatformStart::KeepLibraryOutput() {
    if (Scratch_ == nullptr) {
        return;
    }
    std::fflush(stderr);
    const std::string Text = ReadFrom(Scratch_, Read_);
    Read_ += static_cast<long>(Text.size());
    if (!Text.empty()) {
        Notes_.push_back({"", Text});
    }
}

void TPlatformStart::Fail(const std::vector<TStartNote>& Notes, const std::string& Fatal) {
    const std::string Line =
        StartFailureLine(Notes, QGuiApplication::platformName().toStdString(), Fatal) + "\n";
    if (Scratch_ != nullptr) {
        PointStandardErrorAt(StandardError_);
    }
    WriteToStandardError(Line);
    // The toolkit is halfway through making the application object: nothing of it may run on.
    std::_Exit(1);
}
