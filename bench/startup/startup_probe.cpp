// startup_probe EXPECTED.ppm LEFT TOP PROGRAM [ARGS...]: one start of PROGRAM on the X display in
// DISPLAY, measured from outside. The clock starts just before the process is spawned and stops
// at the first look at the screen that finds EXPECTED at (LEFT, TOP), pixel for pixel: the window
// is up and its first picture is on the screen. Then the window is asked to close, as by its
// close box, and the process's peak resident memory comes from the kernel when it is reaped.
//
// Prints one line: startup_ms=... max_rss_kib=... exit=...
#include "PpmFile.h"
#include "Screen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often the screen is looked at: often enough for a millisecond's resolution, seldom enough
// to leave the X server to the program being measured.
constexpr auto PollInterval = 1ms;
constexpr auto PictureDeadline = 20s;
constexpr auto ExitDeadline = 10s;

struct TEnd {
    int WaitStatus = 0;
    rusage Usage{};
};

std::optional<pid_t> Spawn(char** Argv) {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // The program's own output would only mix with the figures.
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    const int Failed = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv, environ);
    posix_spawn_file_actions_destroy(&Actions);
    return Failed ? std::nullopt : std::optional<pid_t>(Child);
}

// Polls the screen until it shows the picture; the time since Start, or nothing at the deadline
// or when the program ended first.
std::optional<double> MillisecondsUntilShown(const TScreen& Screen, const TPicture& Expected,
                                             int Left, int Top, pid_t Child,
                                             TClock::time_point Start) {
    while (TClock::now() - Start < PictureDeadline) {
        if (Screen.Shows(Expected, Left, Top)) {
            return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
        }
        if (waitpid(Child, nullptr, WNOHANG | WNOWAIT) == Child) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return std::nullopt;
}

// Asks the program's window to close and reaps the process; kills it if it does not end.
TEnd CloseAndReap(const TScreen& Screen, pid_t Child) {
    if (const std::optional<Window> Target = Screen.WindowOf(Child)) {
        Screen.RequestClose(*Target);
    }
    TEnd End;
    const TClock::time_point Asked = TClock::now();
    while (wait4(Child, &End.WaitStatus, WNOHANG, &End.Usage) != Child) {
        if (TClock::now() - Asked > ExitDeadline) {
            kill(Child, SIGKILL);
            wait4(Child, &End.WaitStatus, 0, &End.Usage);
            break;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return End;
}

int ExitCodeOf(int WaitStatus) {
    return WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: startup_probe EXPECTED.ppm LEFT TOP PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::optional<TPicture> Expected = ReadPpm(argv[1]);
    if (!Expected) {
        std::fprintf(stderr, "startup_probe: %s is no binary PPM\n", argv[1]);
        return 2;
    }
    const int Left = std::atoi(argv[2]);
    const int Top = std::atoi(argv[3]);
    const TScreen Screen;
    if (!Screen.Open()) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }

    const TClock::time_point Start = TClock::now();
    const std::optional<pid_t> Child = Spawn(argv + 4);
    if (!Child) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[4]);
        return 1;
    }
    const std::optional<double> Shown =
        MillisecondsUntilShown(Screen, *Expected, Left, Top, *Child, Start);
    const TEnd End = CloseAndReap(Screen, *Child);
    if (!Shown) {
        std::fprintf(stderr, "startup_probe: the picture did not appear (exit %d)\n",
                     ExitCodeOf(End.WaitStatus));
        return 1;
    }
    std::printf("startup_ms=%.1f max_rss_kib=%ld exit=%d\n", *Shown, End.Usage.ru_maxrss,
                ExitCodeOf(End.WaitStatus));
    return 0;
}
