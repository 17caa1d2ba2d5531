#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#endif

// Work the start needs later, begun now on a thread of its own. The thread keeps off the
// processor the start runs on when it is made: Linux places a new thread on its parent's
// processor and lets it run there first, and the start then waits up to a whole time slice
// (1.4 to 4.2 ms were measured) to get its processor back. Elsewhere it is a plain thread.
class TReadAhead {
  public:
    explicit TReadAhead(std::function<void()> Work);
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // Returns once the work is done, from any number of threads; rethrows what the work threw.
    // Where no thread could be made, the first caller does the work.
    void Wait();

  private:
    static void* Run(void* Self);
    bool StartThread();

    std::packaged_task<void()> Task_;
    std::shared_future<void> Done_;
    std::once_flag InPlace_;
    bool Started_ = false;
#if defined(__linux__)
    pthread_t Thread_{};
#else
    std::thread Thread_;
#endif
};
