/*
 * Runs the work as a packaged task, on a thread started in the constructor or, failing that,
 * inside the first Wait. Either way the result or exception reaches callers through the shared
 * future. The destructor joins, because the thread uses this object until the work ends.
 */
#include "ReadAhead.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <system_error>
#include <utility>

TReadAhead::TReadAhead(std::function<void()> Work)
    : Task_(std::move(Work)), Done_(Task_.get_future().share()) {
    Started_ = StartThread();
}

TReadAhead::~TReadAhead() {
    if (!Started_) {
        return;
    }
#if defined(__linux__)
    pthread_join(Thread_, nullptr);
#else
    Thread_.join();
#endif
}

void TReadAhead::Wait() {
    if (!Started_) {
        // A packaged task may run only once. Later callers block here until the first has
        // finished; what the work throws goes into the future, so the flag still counts as used.
        std::call_once(InPlace_, [this] { Task_(); });
    }
    Done_.get();
}

void* TReadAhead::Run(void* Self) {
    static_cast<TReadAhead*>(Self)->Task_();
    return nullptr;
}

#if defined(__linux__)
bool TReadAhead::StartThread() {
    pthread_attr_t Attributes;
    if (pthread_attr_init(&Attributes) != 0) {
        return pthread_create(&Thread_, nullptr, &TReadAhead::Run, this) == 0;
    }
    // Every processor the process may use but the caller's, when there is another.
    cpu_set_t Others;
    CPU_ZERO(&Others);
    const int Current = sched_getcpu();
    // With processors 0 to 3 allowed and the caller on 2, the thread gets 0, 1 and 3. A sole
    // processor stays, since removing it would leave an empty set.
    if (Current >= 0 && sched_getaffinity(0, sizeof Others, &Others) == 0 &&
        CPU_ISSET(Current, &Others) && CPU_COUNT(&Others) > 1) {
        CPU_CLR(Current, &Others);
        pthread_attr_setaffinity_np(&Attributes, sizeof Others, &Others);
    }
    bool Started = pthread_create(&Thread_, &Attributes, &TReadAhead::Run, this) == 0;
    pthread_attr_destroy(&Attributes);
    if (!Started) {
        // A processor set the kernel refuses (a changed cpuset, say) is no reason to do without.
        Started = pthread_create(&Thread_, nullptr, &TReadAhead::Run, this) == 0;
    }
    return Started;
}
#else
bool TReadAhead::StartThread() {
    try {
        Thread_ = std::thread(&TReadAhead::Run, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
#endif
