/*
 * Keeps a fixed table of file-name pointers, null where free, which Add and Remove change one
 * atomic step at a time so that the signal handler can empty it at any moment.
 */
#include "TemporaryFiles.h"

#include "FileCalls.h"

#include <array>
#include <atomic>
#include <csignal>

namespace render {

namespace {

// Read by the signal handler, so only lock-free atomics.
std::array<std::atomic<const char*>, TTemporaryFiles::Capacity> Listed{};
std::atomic<bool> HandlersInstalled{false};

extern "C" void RemoveListedAndStop(int Signal) {
    for (auto& Slot : Listed) {
        if (const char* Path = Slot.exchange(nullptr)) {
            files::RemoveFile(Path);
        }
    }
    // Without the default action back, the raised signal would only re-enter this handler.
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

void InstallHandlers() {
    if (HandlersInstalled.exchange(true)) {
        return;
    }
    for (const int* Signal = files::StopSignals(); *Signal != 0; ++Signal) {
        // A signal that the caller chose to ignore stays ignored.
        if (std::signal(*Signal, RemoveListedAndStop) == SIG_IGN) {
            std::signal(*Signal, SIG_IGN);
        }
    }
}

} // namespace

bool TTemporaryFiles::Add(const std::string& Path) {
    static_assert(std::atomic<const char*>::is_always_lock_free);
    InstallHandlers();
    for (auto& Slot : Listed) {
        // Set anew for each slot, as a failed exchange overwrites it.
        const char* Empty = nullptr;
        if (Slot.compare_exchange_strong(Empty, Path.c_str())) {
            return true;
        }
    }
    return false;
}

void TTemporaryFiles::Remove(const std::string& Path) {
    for (auto& Slot : Listed) {
        const char* Mine = Path.c_str();
        // Compares addresses, not text: only the very string given to Add, unchanged since,
        // matches its slot.
        Slot.compare_exchange_strong(Mine, nullptr);
    }
}

} // namespace render
