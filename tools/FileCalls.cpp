/*
 * Wraps the system's file and signal calls in two sets of functions, one for Windows and one for
 * POSIX, of which the preprocessor builds one. The openers return a stream that owns its
 * descriptor, or nullptr with the cause in errno, which SystemReason puts into words. On Windows
 * the signal-holding functions are empty.
 */
#include "FileCalls.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace render::files {

// Successful calls need not reset errno, so a caller sets it to 0 before the call it wants
// explained.
std::string SystemReason() {
    return errno != 0 ? std::strerror(errno) : "write error";
}

#ifdef _WIN32

std::FILE* OpenExisting(const std::string& Path) {
    return std::fopen(Path.c_str(), "wb");
}

std::FILE* CreateNew(const std::string& Path, const unsigned* /*KeepMode*/) {
    const int Fd =
        _open(Path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (Fd < 0) {
        return nullptr;
    }
    std::FILE* File = _fdopen(Fd, "wb");
    // The stream owns Fd only once _fdopen succeeds; until then it must be closed by hand.
    if (File == nullptr) {
        _close(Fd);
    }
    return File;
}

bool FlushToDisc(std::FILE* File) {
    return _commit(_fileno(File)) == 0;
}

bool ReplaceWith(const std::string& From, const std::string& To) {
    // The narrow names are in the system's code page, as the command line gave them.
    const std::filesystem::path Source(From);
    const std::filesystem::path Target(To);
    if (MoveFileExW(Source.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
        return true;
    }
    // Windows gives its own error codes; a refused replacement is by far the common case.
    errno = EACCES;
    return false;
}

void RemoveFile(const char* Path) {
    _unlink(Path);
}

const int* StopSignals() {
    static constexpr int Signals[] = {SIGINT, SIGTERM, 0};
    return Signals;
}

void HoldStopSignals() {}

void ReleaseStopSignals() {}

void ReportBrokenPipesAsErrors() {}

#else

std::FILE* OpenExisting(const std::string& Path) {
    // O_NONBLOCK makes a FIFO without a reader fail with ENXIO, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int Fd = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        return nullptr;
    }
    // Non-blocking only for the open: later writes wait for a slow reader as usual.
    const int Flags = fcntl(Fd, F_GETFL);
    std::FILE* File = nullptr;
    if (Flags >= 0 && fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) == 0) {
        File = fdopen(Fd, "wb");
    }
    if (File == nullptr) {
        // close may overwrite errno, so the first cause is kept across it.
        const int Fault = errno;
        close(Fd);
        errno = Fault;
    }
    return File;
}

std::FILE* CreateNew(const std::string& Path, const unsigned* KeepMode) {
    // Starts at 0600 so that nobody else can open the file before fchmod sets the final bits.
    // fchmod ignores the umask: 0664 under umask 022 stays 0664, where open would give 0644.
    const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        KeepMode != nullptr ? 0600 : 0666);
    if (Fd < 0) {
        return nullptr;
    }
    std::FILE* File = nullptr;
    if (KeepMode == nullptr || fchmod(Fd, static_cast<mode_t>(*KeepMode)) == 0) {
        File = fdopen(Fd, "wb");
    }
    if (File == nullptr) {
        const int Fault = errno;
        close(Fd);
        // O_EXCL proves that this call created the file, so unlinking it cannot hit another's.
        unlink(Path.c_str());
        errno = Fault;
    }
    return File;
}

bool FlushToDisc(std::FILE* File) {
    return fsync(fileno(File)) == 0;
}

bool ReplaceWith(const std::string& From, const std::string& To) {
    // rename is atomic within one file system and fails with EXDEV across two.
    return std::rename(From.c_str(), To.c_str()) == 0;
}

void RemoveFile(const char* Path) {
    unlink(Path);
}

const int* StopSignals() {
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, 0};
    return Signals;
}

namespace {

sigset_t StopSignalSet() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const int* Signal = StopSignals(); *Signal != 0; ++Signal) {
        sigaddset(&Set, *Signal);
    }
    return Set;
}

} // namespace

void HoldStopSignals() {
    const sigset_t Set = StopSignalSet();
    sigprocmask(SIG_BLOCK, &Set, nullptr);
}

// Unblocks the whole set instead of restoring an earlier mask, so pairs do not nest: the first
// release ends the hold, and a signal that arrived meanwhile is delivered then.
void ReleaseStopSignals() {
    const sigset_t Set = StopSignalSet();
    sigprocmask(SIG_UNBLOCK, &Set, nullptr);
}

void ReportBrokenPipesAsErrors() {
    std::signal(SIGPIPE, SIG_IGN);
}

#endif

} // namespace render::files
