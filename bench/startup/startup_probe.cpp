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
#include "ProbedProcess.h"
#include "Screen.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

using namespace probe;

constexpr std::uint32_t White = 0xFFFFFFFFu;

// The picture to wait for: EXPECTED's own, or with --blank a white one of its size.
std::optional<TPicture> ExpectedPicture(const char* Path, bool Blank) {
    const std::optional<TPicture> Picture = ReadPicture(Path);
    if (!Picture || !Blank) {
        return Picture;
    }
    return TPicture(Picture->Width, Picture->Height, White);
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
