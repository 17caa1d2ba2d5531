/*
 * Times the making of PNG pictures in three ways: the drawing core within this process,
 * surface-render as a whole process, and gnuplot as a whole process where it is installed.
 * RegisterPngCases prepares the scripts and registers the cases, the benchmark library runs them
 * later, and PrintPngGoals finds their times again through the same name functions. The output
 * files share one folder, WorkDir. Both registration and report ask GnuplotThere, whose answer is
 * fixed at the first call, so they agree on whether the gnuplot cases exist.
 */
#include "PngCases.h"

#include "GoalReport.h"
#include "PlotState.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "RedrawCases.h"
#include "Renderer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

// POSIX leaves the declaration of environ to the program; it is passed to posix_spawnp so that a
// child gets this process's environment.
extern char** environ;

namespace surface_bench {

namespace {

namespace fs = std::filesystem;

// Where the processes write their pictures, made once for the run.
const fs::path& WorkDir() {
    // The static initialiser runs once, so every caller gets the same folder. mkdtemp overwrites
    // the X's inside Pattern and returns a pointer into it, which is why the path is copied out
    // before Pattern goes. If no folder can be made, the system's temporary folder itself is used.
    static const fs::path Dir = [] {
        std::string Pattern = (fs::temp_directory_path() / "surface-bench-XXXXXX").string();
        const char* Made = mkdtemp(Pattern.data());
        return Made ? fs::path(Made) : fs::temp_directory_path();
    }();
    return Dir;
}

std::string SurfaceRender() {
    const char* Chosen = std::getenv("SURFACE_RENDER");
    // A variable that is set but empty counts as not set, and the path built into the program is
    // used.
    return Chosen && *Chosen ? Chosen : SURFACE_RENDER_PATH;
}

// Whether Program is an executable file in one of the PATH's folders.
bool OnPath(const std::string& Program) {
    const char* Path = std::getenv("PATH");
    std::string Folders = Path ? Path : "";
    std::size_t Start = 0;
    while (Start <= Folders.size()) {
        // With no further colon, find gives npos and min turns it into the end of the text. For
        // "/bin:/usr/bin", 13 characters long, End is 4 and then 13; Start becomes 5 and then 14,
        // which ends the loop.
        const std::size_t End = std::min(Folders.find(':', Start), Folders.size());
        const fs::path Candidate = fs::path(Folders.substr(Start, End - Start)) / Program;
        // Empty entries are passed over, so an unset or empty PATH gives false.
        if (End > Start && access(Candidate.c_str(), X_OK) == 0) {
            return true;
        }
        Start = End + 1;
    }
    return false;
}

// Runs Argv to its end with its output thrown away; the exit status, or nothing when it could not
// be started or did not exit.
std::optional<int> RunToEnd(std::vector<std::string> Argv) {
    std::vector<char*> Pointers;
    for (std::string& Arg : Argv) {
        // The pointers lead into Argv's own strings, so Argv must stay unchanged until the spawn
        // is done. The null added after the loop ends the list, as the exec family expects.
        Pointers.push_back(Arg.data());
    }
    Pointers.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    const int Failed =
        posix_spawnp(&Child, Pointers[0], &Actions, nullptr, Pointers.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    int Status = 0;
    // The order matters: Child holds a process id only if the spawn succeeded, and Status means
    // something only once waitpid has returned that child. A child ended by a signal has no exit
    // status and gives nothing.
    if (Failed != 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(Status);
}

// One process per iteration, timed from spawning to reaping.
void TimeProcess(benchmark::State& Run, const std::vector<std::string>& Argv) {
    for (auto _ : Run) {
        const auto Start = std::chrono::steady_clock::now();
        const std::optional<int> Exit = RunToEnd(Argv);
        const auto End = std::chrono::steady_clock::now();
        // An empty optional also differs from 0, so this catches both a program that did not run
        // to its exit and one that reported failure. The reporter keeps no time for a case with an
        // error, and its goal then reads NOT MEASURED.
        if (Exit != 0) {
            Run.SkipWithError((Argv[0] + " failed").c_str());
            return;
        }
        Run.SetIterationTime(std::chrono::duration<double>(End - Start).count());
    }
}

// The window's start picture, drawn and written as a PNG file, as surface-render does for one
// frame.
void TimeCorePng(benchmark::State& Run) {
    // State and canvas are set up outside the loop, so an iteration covers drawing, encoding and
    // writing only. Each one overwrites the same file.
    plot::TPlotState S;
    plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
    plot::TRasterCanvas Canvas(plot::FieldWidth, plot::FieldHeight);
    const std::string Path = (WorkDir() / "frame.png").string();
    for (auto _ : Run) {
        plot::DrawPlot(S, Canvas);
        std::FILE* File = std::fopen(Path.c_str(), "wb");
        // WritePng's result converts to true on failure, hence the negation.
        const bool Written =
            File && !render::WritePng(File, Canvas.Pixels(), Canvas.Width(), Canvas.Height());
        // The tests run left to right: fclose is reached only with an open file, and it is called
        // even when writing failed, so the file does not stay open. Closing also flushes buffered
        // data, so its result counts as part of the write.
        if (!File || std::fclose(File) != 0 || !Written) {
            Run.SkipWithError("cannot write the PNG");
            return;
        }
    }
}

// gnuplot's counterpart of the start picture: the same surface over the same ranges as a 21 x 21
// wireframe (20 intervals each way), 358 x 313 pixels, each frame written to its own file.
std::string GnuplotScript(int Frames) {
    const fs::path Script = WorkDir() / ("frames-" + std::to_string(Frames) + ".gp");
    // The stream is flushed and closed when the function returns, before a benchmark can start
    // gnuplot on the script.
    std::ofstream Out(Script);
    Out << "set terminal png size " << plot::FieldWidth << "," << plot::FieldHeight << "\n"
        << "set xrange [-2:4]\nset yrange [-2:4]\nset zrange [-2:2]\n"
        << "set isosamples " << plot::StartGridCount + 1 << "," << plot::StartGridCount + 1
        << "\nset samples " << plot::StartGridCount + 1 << "," << plot::StartGridCount + 1
        << "\nunset key\n"
        << "do for [k=1:" << Frames << "] {\n"
        << "    set output sprintf('" << (WorkDir() / "gnuplot-%d.png").string() << "', k)\n"
        << "    splot cos(x)*sin(y)/(y*y+1) with lines\n"
        << "}\n"
        << "unset output\n";
    return Script.string();
}

void RegisterProcess(const std::string& Name, std::vector<std::string> Argv) {
    // The lambda keeps its own copy of Argv because the benchmark runs after this function has
    // returned. UseManualTime makes the library take the times given to SetIterationTime; the
    // reporter recognises such a case and reports wall-clock time instead of CPU time.
    benchmark::RegisterBenchmark(Name.c_str(),
                                 [Argv](benchmark::State& Run) { TimeProcess(Run, Argv); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

bool GnuplotThere() {
    static const bool There = OnPath("gnuplot");
    return There;
}

// gnuplot's cost of one more frame: the longer run less the one-frame run, over the frames added.
std::optional<double> GnuplotFrame(const TSummaryReporter& Results) {
    const auto Long = Results.Milliseconds(GnuplotName(GnuplotFrames));
    const auto One = Results.Milliseconds(GnuplotName(1));
    if (!Long || !One) {
        return std::nullopt;
    }
    // The subtraction removes the start-up cost common to both runs. With 21 frames in 250 ms and
    // one frame in 50 ms, a frame costs 200 / 20 = 10 ms. If noise makes the difference zero or
    // negative, Ratio yields nothing.
    return (*Long - *One) / (GnuplotFrames - 1);
}

} // namespace

std::string CorePngName() {
    return "CorePng/" + SizeText({plot::FieldWidth, plot::FieldHeight});
}

std::string ProgramPngName() {
    return "Process/surface-render-png";
}

std::string GnuplotName(int Frames) {
    return "Process/gnuplot-png/frames:" + std::to_string(Frames);
}

void RegisterPngCases() {
    benchmark::RegisterBenchmark(CorePngName().c_str(), TimeCorePng)->Unit(benchmark::kMicrosecond);
    RegisterProcess(ProgramPngName(),
                    {SurfaceRender(), "--png", (WorkDir() / "surface-render.png").string()});
    if (GnuplotThere()) {
        // The script files are written here, at registration, so their writing is not part of the
        // measured time.
        for (const int Frames : {1, GnuplotFrames}) {
            RegisterProcess(GnuplotName(Frames), {"gnuplot", GnuplotScript(Frames)});
        }
    }
}

bool PrintPngGoals(const TSummaryReporter& Results, std::ostream& Out) {
    const auto CorePng = Results.Milliseconds(CorePngName());
    const auto Program = Results.Milliseconds(ProgramPngName());
    Out << "\nPNG at " << SizeText({plot::FieldWidth, plot::FieldHeight})
        << " (frame: CPU time; process: wall clock, spawn to exit)\n"
        << "core + PNG per frame " << Cell(CorePng) << " ms, surface-render process "
        << Cell(Program) << " ms\n";
    if (!GnuplotThere()) {
        Out << "goal core + PNG and process against gnuplot's png terminal: SKIPPED, gnuplot is "
               "not on the PATH (Debian's gnuplot-nox has it)\n";
        // A skipped comparison counts as met, so a machine without gnuplot can still pass the
        // whole report.
        return true;
    }
    const auto GnuplotOne = Results.Milliseconds(GnuplotName(1));
    Out << "gnuplot per frame " << Cell(GnuplotFrame(Results)) << " ms, gnuplot process "
        << Cell(GnuplotOne) << " ms\n\n";
    bool AllMet =
        PrintGoal("core + PNG per frame / gnuplot per frame", Ratio(CorePng, GnuplotFrame(Results)),
                  CorePngOverGnuplotFrame, "x", Out);
    // This compares whole processes for one picture each, start-up included, whereas the goal
    // before it compares only the cost of a further frame.
    AllMet &= PrintGoal("surface-render process / gnuplot process", Ratio(Program, GnuplotOne),
                        ProgramOverGnuplotProcess, "x", Out);
    return AllMet;
}

} // namespace surface_bench
