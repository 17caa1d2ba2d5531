#pragma once

#include "Screen.h"

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>

// A program started and watched from outside, on the X display the screen shows.
namespace probe {

using TClock = std::chrono::steady_clock;

struct TEnd {
    int WaitStatus = 0;
    rusage Usage{};
};

struct TShown {
    double Milliseconds = 0.0;
    TClientPlace Client;
};

// Starts Argv (a null-terminated list, the program first) with its output thrown away.
std::optional<pid_t> Spawn(char** Argv);

// Polls the screen until the child's window shows the picture at its client area's top-left
// corner; the time since Start and where the client area is, or nothing at the deadline or when
// the program ended first.
std::optional<TShown> WaitUntilShown(const TScreen& Screen, const TPicture& Expected, pid_t Child,
                                     TClock::time_point Start);

// Asks the program's window to close and reaps the process; kills it if it does not end.
TEnd CloseAndReap(const TScreen& Screen, pid_t Child);

int ExitCodeOf(int WaitStatus);

// The PNG at Path as a picture; or nothing, with the reason on standard error.
std::optional<TPicture> ReadPicture(const char* Path);

} // namespace probe
