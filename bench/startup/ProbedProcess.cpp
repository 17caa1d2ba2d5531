/*
 * Runs a program as a child process and judges it from outside, by what the X screen shows and
 * what the kernel reports. The pid from Spawn goes to WaitUntilShown, which leaves an ended child
 * unreaped, and then to CloseAndReap, which collects its status and usage. After that the pid no
 * longer names the child.
 */
#include "ProbedProcess.h"

#include "PngRead.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <variant>

// Passing this on gives the child the same DISPLAY that TScreen opens.
extern char** environ;

namespace probe {

using namespace std::chrono_literals;

namespace {

// How often the screen is looked at: often enough for a millisecond's resolution, seldom enough
// to leave the X server to the program being measured.
constexpr auto PollInterval = 1ms;
constexpr auto PictureDeadline = 20s;
constexpr auto ExitDeadline = 10s;

} // namespace

std::optional<pid_t> Spawn(char** Argv) {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // The program's own output would only mix with the figures.
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    // posix_spawn does not search PATH, so Argv[0] must be a path; it returns zero on success and
    // an error number otherwise.
    const int Failed = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv, environ);
    posix_spawn_file_actions_destroy(&Actions);
    return Failed ? std::nullopt : std::optional<pid_t>(Child);
}

std::optional<TShown> WaitUntilShown(const TScreen& Screen, const TPicture& Expected, pid_t Child,
                                     TClock::time_point Start) {
    while (TClock::now() - Start < PictureDeadline) {
        // Looked up anew in each round, since the window may not be mapped yet or may still be
        // moved.
        const std::optional<Window> Target = Screen.WindowOf(Child);
        const std::optional<TClientPlace> Client =
            Target ? Screen.PlaceOf(*Target) : std::optional<TClientPlace>();
        if (Client && Screen.Shows(Expected, Client->Left, Client->Top)) {
            return TShown{std::chrono::duration<double, std::milli>(TClock::now() - Start).count(),
                          *Client};
        }
        // WNOWAIT leaves the ended child waitable, so that CloseAndReap can still read its status
        // and usage.
        if (waitpid(Child, nullptr, WNOHANG | WNOWAIT) == Child) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return std::nullopt;
}

TEnd CloseAndReap(const TScreen& Screen, pid_t Child) {
    if (const std::optional<Window> Target = Screen.WindowOf(Child)) {
        Screen.RequestClose(*Target);
    }
    TEnd End;
    const TClock::time_point Asked = TClock::now();
    // A child without a mapped window got no request, but has the same ExitDeadline to end by
    // itself.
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
    // A signal is reported the way shells do it: a child killed by SIGKILL (9) gives 137.
    return WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
}

std::optional<TPicture> ReadPicture(const char* Path) {
    const auto Read = plot::test::ReadPng(Path);
    if (const auto* Reason = std::get_if<std::string>(&Read)) {
        std::fprintf(stderr, "%s: %s\n", Path, Reason->c_str());
        return std::nullopt;
    }
    return std::get<TPicture>(Read);
}

} // namespace probe
