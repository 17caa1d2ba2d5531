#include "TemporaryFiles.h"

#include <array>
#include <atomic>
#include <csignal>

namespace render {

namespace {

// Read by the signal handler, so only lock-free atomics.
std::array<std::atomic<const TTemporaryFiles::TEntry*>, TTemporaryFiles::Capacity> Listed{};
std::atomic<bool> HandlersInstalled{false};

extern "C" void RemoveListedAndStop(int Signal) {
    for (auto& Slot : Listed) {
        if (const TTemporaryFiles::TEntry* Entry = Slot.exchange(nullptr)) {
            files::RemoveIn(*Entry->Place, Entry->Name.c_str());
        }
    }
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

#ifdef _WIN32

void InstallHandler(int Signal) {
    // A signal that the caller chose to ignore stays ignored.
    if (std::signal(Signal, RemoveListedAndStop) == SIG_IGN) {
        std::signal(Signal, SIG_IGN);
    }
}

#else

void InstallHandler(int Signal) {
    struct sigaction Before {};
    sigaction(Signal, nullptr, &Before);
    // A signal that the caller chose to ignore stays ignored.
    if (Before.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction Handler {};
    Handler.sa_handler = RemoveListedAndStop;
    // One removal at a time: the other stop signals wait until this one has ended the program.
    sigemptyset(&Handler.sa_mask);
    for (const int* Other = files::StopSignals(); *Other != 0; ++Other) {
        sigaddset(&Handler.sa_mask, *Other);
    }
    sigaction(Signal, &Handler, nullptr);
}

#endif

void InstallHandlers() {
    if (HandlersInstalled.exchange(true)) {
        return;
    }
    for (const int* Signal = files::StopSignals(); *Signal != 0; ++Signal) {
        InstallHandler(*Signal);
    }
}

} // namespace

bool TTemporaryFiles::Add(const TEntry& Entry) {
    static_assert(std::atomic<const TEntry*>::is_always_lock_free);
    InstallHandlers();
    for (auto& Slot : Listed) {
        const TEntry* Empty = nullptr;
        if (Slot.compare_exchange_strong(Empty, &Entry)) {
            return true;
        }
    }
    return false;
}

void TTemporaryFiles::Remove(const TEntry& Entry) {
    for (auto& Slot : Listed) {
        const TEntry* Mine = &Entry;
        Slot.compare_exchange_strong(Mine, nullptr);
    }
}

} // namespace render
