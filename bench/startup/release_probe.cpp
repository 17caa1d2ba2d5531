// release_probe (--pictures A.png B.png | --one-pixel A.png) HX,HY TX,TY N PROGRAM [ARGS...]:
// the time from a mouse button's release to the picture it brings on the screen, measured from
// outside. Starts PROGRAM on the X display in DISPLAY and waits for picture A at the top-left
// corner of its window's client area. Then N times over: a press at (HX, HY) of the client area,
// a move to (TX, TY), a pause for the program to take both, and the release there, timed until
// the screen shows B; then the same way back, timed until it shows A again. With --one-pixel,
// A is white at A.png's size and B the same with a black top-left pixel, as one_pixel_widget
// shows them.
//
// The screen is watched at one pixel where the two pictures differ, so that the look at it stays
// as cheap for a large change as for a one-pixel one; once that pixel has turned, the whole
// picture must be there too.
//
// Prints one line: release_ms median=... min=... max=... releases=...
#include "ProbedProcess.h"
#include "Screen.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace probe;
using namespace std::chrono_literals;

// Long enough for the program to have taken the press and the move before the release.
constexpr auto SettleTime = 30ms;
constexpr auto ChangeDeadline = 5s;

struct TPictures {
    TPicture A;
    TPicture B;
};

struct TPoint2 {
    int X = 0;
    int Y = 0;
};

std::optional<TPoint2> ParsePoint(const char* Text) {
    TPoint2 P;
    char Comma = 0;
    if (std::sscanf(Text, "%d%c%d", &P.X, &Comma, &P.Y) != 3 || Comma != ',') {
        return std::nullopt;
    }
    return P;
}

std::optional<TPictures> ReadPictures(char** Argv, int& Used) {
    if (std::strcmp(Argv[0], "--one-pixel") == 0) {
        Used = 2;
        const std::optional<TPicture> Size = ReadPicture(Argv[1]);
        if (!Size) {
            return std::nullopt;
        }
        TPictures Pictures{TPicture(Size->Width, Size->Height, 0xFFFFFFFFu), {}};
        Pictures.B = Pictures.A;
        Pictures.B.Set(0, 0, 0xFF000000u);
        return Pictures;
    }
    if (std::strcmp(Argv[0], "--pictures") == 0) {
        Used = 3;
        const std::optional<TPicture> A = ReadPicture(Argv[1]);
        const std::optional<TPicture> B = A ? ReadPicture(Argv[2]) : std::nullopt;
        if (!B) {
            return std::nullopt;
        }
        return TPictures{*A, *B};
    }
    return std::nullopt;
}

// The first pixel at which two pictures of one size differ.
std::optional<TPoint2> FirstDifference(const TPicture& A, const TPicture& B) {
    for (int Y = 0; Y < A.Height; ++Y) {
        for (int X = 0; X < A.Width; ++X) {
            if (A.At(X, Y) != B.At(X, Y)) {
                return TPoint2{X, Y};
            }
        }
    }
    return std::nullopt;
}

// One drag from From to To in the client area at Client; the milliseconds from the release until
// the screen shows Expected, or nothing when it did not within the deadline.
std::optional<double> TimeRelease(Display* Server, const TScreen& Screen, TClientPlace Client,
                                  TPoint2 From, TPoint2 To, const TPicture& Expected,
                                  TPoint2 Watched) {
    const int Number = DefaultScreen(Server);
    XTestFakeMotionEvent(Server, Number, Client.Left + From.X, Client.Top + From.Y, CurrentTime);
    XTestFakeButtonEvent(Server, 1, True, CurrentTime);
    XTestFakeMotionEvent(Server, Number, Client.Left + To.X, Client.Top + To.Y, CurrentTime);
    XSync(Server, False);
    std::this_thread::sleep_for(SettleTime);

    TPicture Pixel(1, 1, Expected.At(Watched.X, Watched.Y));
    const TClock::time_point Released = TClock::now();
    XTestFakeButtonEvent(Server, 1, False, CurrentTime);
    XFlush(Server);
    while (TClock::now() - Released < ChangeDeadline) {
        if (Screen.Shows(Pixel, Client.Left + Watched.X, Client.Top + Watched.Y) &&
            Screen.Shows(Expected, Client.Left, Client.Top)) {
            return std::chrono::duration<double, std::milli>(TClock::now() - Released).count();
        }
    }
    return std::nullopt;
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

int Usage() {
    std::fprintf(stderr, "usage: release_probe (--pictures A.png B.png | --one-pixel A.png) "
                         "HX,HY TX,TY N PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    int Used = 0;
    const std::optional<TPictures> Pictures =
        argc > 2 ? ReadPictures(argv + 1, Used) : std::nullopt;
    if (!Pictures || argc < 1 + Used + 4) {
        return Usage();
    }
    const std::optional<TPoint2> Handle = ParsePoint(argv[1 + Used]);
    const std::optional<TPoint2> Target = ParsePoint(argv[2 + Used]);
    const int Releases = std::atoi(argv[3 + Used]);
    const std::optional<TPoint2> Watched = FirstDifference(Pictures->A, Pictures->B);
    if (!Handle || !Target || Releases < 1 || !Watched) {
        return Usage();
    }
    char** Program = argv + 4 + Used;
    const TScreen Screen;
    Display* Server = XOpenDisplay(nullptr);
    int Event = 0, Error = 0, Major = 0, Minor = 0;
    if (!Screen.Open() || !Server || !XTestQueryExtension(Server, &Event, &Error, &Major, &Minor)) {
        std::fprintf(stderr, "release_probe: no display with the XTest extension\n");
        return 1;
    }

    const std::optional<pid_t> Child = Spawn(Program);
    if (!Child) {
        std::fprintf(stderr, "release_probe: cannot start %s\n", Program[0]);
        return 1;
    }
    const std::optional<TShown> Shown = WaitUntilShown(Screen, Pictures->A, *Child, TClock::now());
    std::vector<double> Times;
    for (int K = 0; Shown && K < 2 * Releases; ++K) {
        const bool Out = K % 2 == 0;
        const std::optional<double> Ms =
            TimeRelease(Server, Screen, Shown->Client, Out ? *Handle : *Target,
                        Out ? *Target : *Handle, Out ? Pictures->B : Pictures->A, *Watched);
        if (!Ms) {
            break;
        }
        Times.push_back(*Ms);
    }
    CloseAndReap(Screen, *Child);
    XCloseDisplay(Server);
    if (Times.size() != static_cast<std::size_t>(2 * Releases)) {
        std::fprintf(stderr, "release_probe: the picture did not change after release %zu\n",
                     Times.size() + 1);
        return 1;
    }
    std::printf("release_ms median=%.3f min=%.3f max=%.3f releases=%zu\n", Median(Times),
                *std::min_element(Times.begin(), Times.end()),
                *std::max_element(Times.begin(), Times.end()), Times.size());
    return 0;
}
