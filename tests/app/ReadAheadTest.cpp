/*
 * Checks that a read-ahead runs its work once on a thread of its own, holds back every waiter
 * until the work ends, and passes on what it threw. On Linux a fixture also checks which
 * processors that thread may use: it narrows the calling thread's affinity, starts a read-ahead
 * whose work records its own mask, and compares the two. The affinity must be set before the
 * read-ahead is constructed.
 */
#include "ReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

using namespace std::chrono_literals;

TEST(ReadAhead, WorkIsDoneOnceAndEveryWaiterSeesItDone) {
    std::atomic<int> Runs = 0;
    std::atomic<bool> Finished = false;
    TReadAhead Reading([&] {
        ++Runs;
        // Keeps the work unfinished while the waiters arrive, so a Wait that returned early would
        // read Finished as false and leave SawItDone below 4.
        std::this_thread::sleep_for(20ms);
        Finished = true;
    });
    std::vector<std::thread> Waiters;
    std::atomic<int> SawItDone = 0;
    for (int K = 0; K < 4; ++K) {
        Waiters.emplace_back([&] {
            Reading.Wait();
            SawItDone += Finished ? 1 : 0;
        });
    }
    for (std::thread& Waiter : Waiters) {
        Waiter.join();
    }
    // A fifth wait, after the work has ended, must return without running it again.
    Reading.Wait();
    EXPECT_EQ(SawItDone, 4);
    EXPECT_EQ(Runs, 1);
}

TEST(ReadAhead, EveryWaitRethrowsWhatTheWorkThrew) {
    TReadAhead Reading([] { throw std::runtime_error("no configuration"); });
    EXPECT_THROW(Reading.Wait(), std::runtime_error);
    // The exception must outlast the first rethrow; a result that can be taken only once would
    // fail here.
    EXPECT_THROW(Reading.Wait(), std::runtime_error);
}

#if defined(__linux__)

// The calling thread pinned to chosen processors for one test, and given back its own after.
class ReadAheadPlacement : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sched_getaffinity(0, sizeof Own_, &Own_), 0);
        // Stops at the two lowest permitted processors: a mask of 2, 3 and 5 gives {2, 3}.
        for (int Cpu = 0; Cpu < CPU_SETSIZE && Allowed_.size() < 2; ++Cpu) {
            if (CPU_ISSET(Cpu, &Own_)) {
                Allowed_.push_back(Cpu);
            }
        }
    }
    // Later tests run on this same thread and would otherwise inherit the narrowed mask.
    void TearDown() override { sched_setaffinity(0, sizeof Own_, &Own_); }

    static cpu_set_t SetOf(const std::vector<int>& Cpus) {
        cpu_set_t Set;
        CPU_ZERO(&Set);
        for (const int Cpu : Cpus) {
            CPU_SET(Cpu, &Set);
        }
        return Set;
    }
    static void PinTo(const std::vector<int>& Cpus) {
        const cpu_set_t Set = SetOf(Cpus);
        ASSERT_EQ(sched_setaffinity(0, sizeof Set, &Set), 0);
    }
    // The processors the read-ahead's thread may run on, as it sees them itself.
    static cpu_set_t ThreadsProcessors() {
        cpu_set_t Seen;
        CPU_ZERO(&Seen);
        TReadAhead Reading([&] { pthread_getaffinity_np(pthread_self(), sizeof Seen, &Seen); });
        // Seen is a local that the other thread writes, so the work must end before it is read.
        Reading.Wait();
        return Seen;
    }

    cpu_set_t Own_{};
    std::vector<int> Allowed_;
};

TEST_F(ReadAheadPlacement, ThreadKeepsOffTheProcessorItWasStartedFrom) {
    if (Allowed_.size() < 2) {
        GTEST_SKIP() << "one processor only";
    }
    // Started from the first of two processors, the work may use the second only; the caller
    // keeps both.
    PinTo({Allowed_[0]});
    // Widening the mask does not itself move the thread, but the scheduler may, so the checks
    // below accept either processor as the one left out.
    PinTo(Allowed_);
    cpu_set_t Seen = ThreadsProcessors();
    EXPECT_EQ(CPU_COUNT(&Seen), 1);
    EXPECT_TRUE(CPU_ISSET(Allowed_[0], &Seen) != CPU_ISSET(Allowed_[1], &Seen));
    cpu_set_t Callers;
    ASSERT_EQ(sched_getaffinity(0, sizeof Callers, &Callers), 0);
    const cpu_set_t Both = SetOf(Allowed_);
    EXPECT_TRUE(CPU_EQUAL(&Callers, &Both));
}

TEST_F(ReadAheadPlacement, OneProcessorIsSharedWithTheCaller) {
    PinTo({Allowed_[0]});
    cpu_set_t Seen = ThreadsProcessors();
    const cpu_set_t Only = SetOf({Allowed_[0]});
    EXPECT_TRUE(CPU_EQUAL(&Seen, &Only));
}

#endif

} // namespace
