// startup_probe [--blank] EXPECTED.png PROGRAM [ARGS...]: one start of PROGRAM on the X display
// in DISPLAY, measured from outside. The clock starts just before the process is spawned and
// stops at the first look at the screen that finds EXPECTED, pixel for pixel, at the top-left
// corner of the client area of the process's window (the field's place in surface-plot's
// window): the window is up and its first picture is on the screen. With --blank it waits for a
// white rectangle of EXPECTED's size instead, as a bare window shows. Then the window is asked to
// close, as by its close box, and the process's peak resident memory comes from the kernel when
// it is reaped.
//
// Prints one line: startup_ms=... max_rss_kib=... exit=... client=LEFT,TOP,WIDTHxHEIGHT
#include "PngRead.h"
#include "Screen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <variant>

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

struct TShown {
    double Milliseconds = 0.0;
    TClientPlace Client;
};

// Polls the screen until the child's window shows the picture; the time since Start and where the
// window's client area is, or nothing at the deadline or when the program ended first.
std::optional<TShown> WaitUntilShown(const TScreen& Screen, const TPicture& Expected, pid_t Child,
                                     TClock::time_point Start) {
    while (TClock::now() - Start < PictureDeadline) {
        const std::optional<Window> Target = Screen.WindowOf(Child);
        const std::optional<TClientPlace> Client =
            Target ? Screen.PlaceOf(*Target) : std::optional<TClientPlace>();
        if (Client && Screen.Shows(Expected, Client->Left, Client->Top)) {
            return TShown{std::chrono::duration<double, std::milli>(TClock::now() - Start).count(),
                          *Client};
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

constexpr std::uint32_t White = 0xFFFFFFFFu;

// The picture to wait for: EXPECTED's own, or with --blank a white one of its size.
std::optional<TPicture> ExpectedPicture(const char* Path, bool Blank) {
    const auto Read = plot::test::ReadPng(Path);
    if (const auto* Reason = std::get_if<std::string>(&Read)) {
        std::fprintf(stderr, "startup_probe: %s: %s\n", Path, Reason->c_str());
        return std::nullopt;
    }
    const TPicture& Picture = std::get<TPicture>(Read);
    return Blank ? TPicture(Picture.Width, Picture.Height, White) : Picture;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool Blank = argc > 1 && std::strcmp(argv[1], "--blank") == 0;
    const int First = Blank ? 2 : 1;
    if (argc < First + 2) {
        std::fprintf(stderr, "usage: startup_probe [--blank] EXPECTED.png PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::optional<TPicture> Expected = ExpectedPicture(argv[First], Blank);
    if (!Expected) {
        return 2;
    }
    char** Program = argv + First + 1;
    const TScreen Screen;
    if (!Screen.Open()) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }

    const TClock::time_point Start = TClock::now();
    const std::optional<pid_t> Child = Spawn(Program);
    if (!Child) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", Program[0]);
        return 1;
    }
    const std::optional<TShown> Shown = WaitUntilShown(Screen, *Expected, *Child, Start);
    const TEnd End = CloseAndReap(Screen, *Child);
    if (!Shown) {
        std::fprintf(stderr, "startup_probe: the picture did not appear (exit %d)\n",
                     ExitCodeOf(End.WaitStatus));
        return 1;
    }
    const TClientPlace& Client = Shown->Client;
    std::printf("startup_ms=%.1f max_rss_kib=%ld exit=%d client=%d,%d,%dx%d\n", Shown->Milliseconds,
                End.Usage.ru_maxrss, ExitCodeOf(End.WaitStatus), Client.Left, Client.Top,
                Client.Width, Client.Height);
    return 0;
}
