// What surface-render does to the paths it is given, on a POSIX system: devices, FIFOs, links,
// folders it may not write, a file size limit and stop signals in the middle of a write. After a
// failure every path that was there before is there still, with its old content, and nothing
// new is left behind; after a success only the target has changed.

#include "PngRead.h"
#include "TempDir.h"
#include "ToolRun.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tooltest::RunProgram;
using tooltest::TTempDir;
using tooltest::TToolRun;

const std::string Program = SURFACE_RENDER_PATH;
const std::string DevFull = "/dev/full";
const std::string OldText = "old content\n";
// A picture whose PNG is about 130 KB, one bit a pixel: larger than a small size limit and than a
// pipe's buffer.
const std::vector<std::string> LargePicture{
    "--size", "4000x4000", "--grid", "50x50", "--handles", "1000,3000,200,3800,3800,2000,1000,200"};

std::string ReadText(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

void WriteText(const fs::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
}

bool IsPng(const fs::path& Path) {
    return std::holds_alternative<plot::test::TPicture>(plot::test::ReadPng(Path.string()));
}

// Every path under Dir with what it is: a file's content, a link's target, or its kind.
std::map<std::string, std::string> Snapshot(const TTempDir& Dir) {
    std::map<std::string, std::string> Entries;
    for (const auto& Entry : fs::recursive_directory_iterator(Dir.Path())) {
        const std::string Name = Entry.path().lexically_relative(Dir.Path()).string();
        const fs::file_status Status = Entry.symlink_status();
        if (fs::is_symlink(Status)) {
            Entries[Name] = "link to " + fs::read_symlink(Entry.path()).string();
        } else if (fs::is_regular_file(Status)) {
            Entries[Name] = "file " + ReadText(Entry.path());
        } else if (fs::is_directory(Status)) {
            Entries[Name] = "folder";
        } else if (fs::is_fifo(Status)) {
            Entries[Name] = "fifo";
        } else {
            Entries[Name] = "other";
        }
    }
    return Entries;
}

// Every "{dir}" in Args becomes the directory's path.
std::vector<std::string> InDir(std::vector<std::string> Args, const TTempDir& Dir) {
    for (std::string& Arg : Args) {
        const std::string Token = "{dir}";
        for (auto At = Arg.find(Token); At != std::string::npos; At = Arg.find(Token)) {
            Arg.replace(At, Token.size(), Dir.Path().string());
        }
    }
    return Args;
}

bool DevFullPresent() {
    struct stat Status {};
    return stat(DevFull.c_str(), &Status) == 0 && S_ISCHR(Status.st_mode);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizedBuild = true;
#else
constexpr bool SanitizedBuild = false;
#endif

bool RunAsRoot() {
    return geteuid() == 0;
}

// Who runs the program in the rows that must not run as the superuser: an unprivileged user in
// place of root, otherwise the user running the tests.
constexpr uid_t Unprivileged = 65534;

// A file every user may write but none may run, mode 0666: the runner may write it, though it
// belongs to another user.
void MakeWritableByAll(const fs::path& Path) {
    fs::permissions(Path, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec);
}

// A file others may write but not read, mode 0622: where hard links are protected, a user who
// may not read it may not link to it either.
void MakeUnreadableByOthers(const fs::path& Path) {
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                              fs::perms::others_write);
}

bool HardLinksProtected() {
    return ReadText("/proc/sys/fs/protected_hardlinks") == "1\n";
}

void GiveToRunner(const fs::path& Path) {
    if (RunAsRoot()) {
        ASSERT_EQ(lchown(Path.c_str(), Unprivileged, Unprivileged), 0) << Path;
    }
}

// The program as the unprivileged runner can start it: the build may lie in a folder only its
// owner can enter (a clone in a private temporary folder, say), so the runner gets a copy of its
// own in a folder everyone may enter.
const std::string& ProgramForRunner() {
    static const TTempDir Home;
    static const std::string Copy = [] {
        const fs::path Path = Home / "surface-render";
        fs::copy_file(Program, Path);
        fs::permissions(Home.Path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        fs::permissions(Path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return Path.string();
    }();
    return Copy;
}

// Lets the rows' runner into the folder and write there.
void OpenToRunner(const TTempDir& Dir) {
    fs::permissions(Dir.Path(), fs::perms::all);
}

// Sets or clears a file's immutable attribute; false where the file system or the process's
// privileges do not allow it.
bool SetImmutable(const fs::path& Path, bool Immutable) {
    const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    int Flags = 0;
    bool Done = Fd >= 0 && ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
    if (Done) {
        Flags = Immutable ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
        Done = ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
    }
    if (Fd >= 0) {
        close(Fd);
    }
    return Done;
}

// A name of 255 bytes, the most a folder entry may have.
const std::string LongestName = std::string(251, 'n') + ".png";

// Whether this process may make a mount namespace of its own and bind-mount in it.
bool MountsAllowed(const TTempDir& Dir) {
    return RunProgram("/usr/bin/unshare",
                      {"-m", "/bin/sh", "-c", "mount --bind \"$0\" \"$0\"", Dir.Path().string()},
                      Dir.Path())
               .ExitCode == 0;
}

// ---- a table of targets -----------------------------------------------------------------------

struct TTargetCase {
    const char* Name = "";
    // Prepares the folder; the arguments may name it as "{dir}".
    std::function<void(const TTempDir& Dir)> Prepare{};
    std::vector<std::string> Args{};
    int Exit = 0;
    // A part of the one line on standard error, after a failure.
    std::string Says{};
    // After a success: the file, relative to the folder, that now holds the picture.
    std::string NewPicture{};
    // After a success: the file, relative to the folder, that now holds the trace, if any.
    std::string NewTrace{};
    // After a success: the file, relative to the folder, that now holds the SVG, if any.
    std::string NewVector{};
    // After a success: what the picture's file held before it, which must still be its start.
    std::string KeptBefore{};
    // After a success: the picture file's permission bits and owner, where they matter.
    std::optional<fs::perms> Mode{};
    std::optional<uid_t> Owner{};
    // A bash script that runs the program as "$0" "$@" (with redirections, say), "{dir}" as in
    // the arguments; without one the program runs directly.
    std::string Shell{};
    // Permissions do not bind the superuser: run by an unprivileged user.
    bool Unprivileged = false;
    // Files of two users, immutable files or mounts need the superuser to make.
    bool NeedsRoot = false;
    // Run in a mount namespace of its own, where the script's mounts go with the run.
    bool PrivateMounts = false;
    bool NeedsDevFull = false;
    // Run under a file size limit of this many 512-byte blocks, with the size signal ignored so
    // that a write past it fails as on a full disc, or where SizeSignalAtDefault, left as it
    // comes.
    int SizeLimitBlocks = 0;
    bool SizeSignalAtDefault = false;
    // Run under a limit of this many KiB of address space, too little for the picture. The
    // sanitizers reserve far more than any such limit, so their builds skip it.
    int MemoryLimitKib = 0;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TTargetCase& C, std::ostream* Out) {
    *Out << C.Name;
}

// Whether the file at Path is Before followed by a whole PNG.
bool HoldsPngAfter(const fs::path& Path, const std::string& Before) {
    const std::string Bytes = ReadText(Path);
    if (Bytes.compare(0, Before.size(), Before) != 0) {
        return false;
    }
    const TTempDir Scratch;
    WriteText(Scratch / "rest.png", Bytes.substr(Before.size()));
    return IsPng(Scratch / "rest.png");
}

void CheckModeAndOwner(const TTargetCase& C, const fs::path& Path) {
    struct stat Status {};
    ASSERT_EQ(lstat(Path.c_str(), &Status), 0);
    if (C.Mode) {
        EXPECT_EQ(fs::perms(Status.st_mode) & fs::perms::mask, *C.Mode);
    }
    if (C.Owner) {
        EXPECT_EQ(Status.st_uid, *C.Owner);
        EXPECT_EQ(Status.st_gid, *C.Owner);
    }
}

class OutputTarget : public testing::TestWithParam<TTargetCase> {
  protected:
    TToolRun Run(const TTargetCase& C) {
        const std::vector<std::string> Args = InDir(C.Args, Dir);
        std::string Script;
        if (C.SizeLimitBlocks != 0) {
            Script += C.SizeSignalAtDefault ? "" : "trap '' XFSZ; ";
            Script += "ulimit -f " + std::to_string(C.SizeLimitBlocks) + "; ";
        }
        if (C.MemoryLimitKib != 0) {
            Script += "ulimit -v " + std::to_string(C.MemoryLimitKib) + "; ";
        }
        const bool AsAnother = C.Unprivileged && RunAsRoot();
        if (Script.empty() && C.Shell.empty() && !AsAnother && !C.PrivateMounts) {
            return RunProgram(Program, Args, Dir.Path());
        }
        Script += C.Shell.empty() ? "exec \"$0\" \"$@\"" : InDir({C.Shell}, Dir).front();
        std::vector<std::string> Command;
        if (C.PrivateMounts) {
            Command.insert(Command.end(), {"/usr/bin/unshare", "-m"});
        }
        if (AsAnother) {
            const std::string Id = std::to_string(Unprivileged);
            Command.insert(Command.end(), {"/usr/bin/setpriv", "--reuid=" + Id, "--regid=" + Id,
                                           "--clear-groups"});
        }
        Command.insert(Command.end(),
                       {"/bin/bash", "-c", Script, AsAnother ? ProgramForRunner() : Program});
        Command.insert(Command.end(), Args.begin(), Args.end());
        return RunProgram(Command.front(), {Command.begin() + 1, Command.end()}, Dir.Path());
    }

    TTempDir Dir;
};

TEST_P(OutputTarget, ReplacesOnlyTheTargetOnSuccessAndNothingOnFailure) {
    const TTargetCase& C = GetParam();
    if (C.NeedsDevFull && !DevFullPresent()) {
        GTEST_SKIP() << DevFull << " is not a character device here";
    }
    if (C.NeedsRoot && !RunAsRoot()) {
        GTEST_SKIP() << "the setup needs root (another user's files, immutable files, mounts)";
    }
    if (C.MemoryLimitKib != 0 && SanitizedBuild) {
        GTEST_SKIP() << "a sanitized build needs more address space than the limit";
    }
    if (C.PrivateMounts && !MountsAllowed(Dir)) {
        GTEST_SKIP() << "no mount namespace of its own with bind mounts here";
    }
    if (C.Unprivileged) {
        OpenToRunner(Dir);
    }
    if (C.Prepare) {
        C.Prepare(Dir);
    }
    if (IsSkipped()) {
        return;
    }
    const auto Before = Snapshot(Dir);
    const TToolRun R = Run(C);
    // Let the folder be cleaned up again.
    std::error_code Ignored;
    fs::permissions(Dir / "locked", fs::perms::owner_all, Ignored);
    SetImmutable(Dir / "old.png", false);

    EXPECT_EQ(R.ExitCode, C.Exit) << R.Err;
    auto After = Snapshot(Dir);
    if (C.Exit != 0) {
        EXPECT_NE(R.Err.find(InDir({C.Says}, Dir).front()), std::string::npos) << R.Err;
        EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), C.Exit == 2 ? 2 : 1) << R.Err;
        EXPECT_EQ(After, Before);
    } else {
        EXPECT_EQ(R.Err, "");
        auto Kept = Before;
        // A row without a new picture wrote where no name in the folder leads.
        if (!C.NewPicture.empty()) {
            ASSERT_TRUE(After.count(C.NewPicture)) << C.NewPicture;
            EXPECT_TRUE(HoldsPngAfter(Dir / C.NewPicture, C.KeptBefore));
            CheckModeAndOwner(C, Dir / C.NewPicture);
            After.erase(C.NewPicture);
            Kept.erase(C.NewPicture);
        }
        if (!C.NewTrace.empty()) {
            ASSERT_TRUE(After.count(C.NewTrace)) << C.NewTrace;
            EXPECT_EQ(After[C.NewTrace].rfind("file brush ", 0), 0u) << After[C.NewTrace];
            After.erase(C.NewTrace);
            Kept.erase(C.NewTrace);
        }
        if (!C.NewVector.empty()) {
            ASSERT_TRUE(After.count(C.NewVector)) << C.NewVector;
            EXPECT_EQ(After[C.NewVector].rfind("file <?xml ", 0), 0u) << After[C.NewVector];
            EXPECT_NE(After[C.NewVector].find("</svg>\n"), std::string::npos);
            After.erase(C.NewVector);
            Kept.erase(C.NewVector);
        }
        EXPECT_EQ(After, Kept);
    }
    if (C.NeedsDevFull) {
        EXPECT_TRUE(DevFullPresent());
    }
}

void OldFile(const TTempDir& Dir) {
    WriteText(Dir / "old.png", OldText);
}

void OldFileAndLink(const TTempDir& Dir) {
    OldFile(Dir);
    fs::create_symlink("old.png", Dir / "link.png");
}

void MakeFifo(const TTempDir& Dir) {
    ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
}

// Waits (up to ten seconds) until the program started last, as $pid, waits in the kernel for the
// FIFO's other end, or has ended.
const std::string WaitUntilOpeningTheFifo =
    "pid=$!; for i in $(seq 1000); do grep -qs wait_for_partner /proc/$pid/wchan && break; "
    "kill -0 $pid 2>/dev/null || break; sleep 0.01; done; ";

// rw-r----- with the set-group-id and sticky bits.
constexpr fs::perms SetGroupIdAndSticky = fs::perms::set_gid | fs::perms::sticky_bit |
                                          fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read;

std::vector<std::string> LargePictureTo(const std::string& Path) {
    std::vector<std::string> Args = LargePicture;
    Args.insert(Args.end(), {"--png", Path});
    return Args;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputTarget,
    testing::ValuesIn(std::vector<TTargetCase>{
        {.Name = "NewFile", .Args = {"--png", "{dir}/new.png"}, .NewPicture = "new.png"},
        {.Name = "ExistingFileIsReplaced",
         .Prepare = OldFile,
         .Args = {"--png", "{dir}/old.png"},
         .NewPicture = "old.png"},
        {.Name = "LinkStaysAndItsTargetIsReplaced",
         .Prepare = OldFileAndLink,
         .Args = {"--png", "{dir}/link.png"},
         .NewPicture = "old.png"},
        {.Name = "DanglingLinkGetsItsTargetCreated",
         .Prepare = [](const TTempDir& Dir) { fs::create_symlink("made.png", Dir / "link.png"); },
         .Args = {"--png", "{dir}/link.png"},
         .NewPicture = "made.png"},
        {.Name = "Folder",
         .Prepare = [](const TTempDir& Dir) { fs::create_directory(Dir / "sub"); },
         .Args = {"--png", "{dir}/sub"},
         .Exit = 1,
         .Says = std::strerror(EISDIR)},
        {.Name = "FolderNotWritable",
         .Prepare =
             [](const TTempDir& Dir) {
                 fs::create_directory(Dir / "locked");
                 WriteText(Dir / "locked" / "old.png", OldText);
                 GiveToRunner(Dir / "locked");
                 GiveToRunner(Dir / "locked" / "old.png");
                 fs::permissions(Dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             },
         .Args = {"--png", "{dir}/locked/old.png"},
         .Exit = 1,
         .Says = std::strerror(EACCES),
         .Unprivileged = true},
        {.Name = "FullDevice",
         .Args = {"--png", DevFull},
         .Exit = 1,
         .Says = "cannot write /dev/full: " + std::string(std::strerror(ENOSPC)),
         .NeedsDevFull = true},
        {.Name = "LinkToFullDevice",
         .Prepare = [](const TTempDir& Dir) { fs::create_symlink(DevFull, Dir / "link.png"); },
         .Args = {"--png", "{dir}/link.png"},
         .Exit = 1,
         .Says = std::strerror(ENOSPC),
         .NeedsDevFull = true},
        // A FIFO without a reader yet is waited on, as by any program; a stop signal still ends
        // the wait, and the run's other temporary file goes with it.
        {.Name = "FifoWaitsForItsReader",
         .Prepare = MakeFifo,
         .Args = {"--png", "{dir}/fifo"},
         .NewPicture = "got.png",
         .Shell = "\"$0\" \"$@\" & " + WaitUntilOpeningTheFifo +
                  "timeout 10 cat {dir}/fifo > {dir}/got.png; wait $pid"},
        {.Name = "FifoWaitEndedByAStopSignal",
         .Prepare =
             [](const TTempDir& Dir) {
                 MakeFifo(Dir);
                 WriteText(Dir / "trace.txt", OldText);
             },
         .Args = {"--trace", "{dir}/trace.txt", "--png", "{dir}/fifo"},
         .Exit = 1,
         .Says = "ended by signal 15",
         .Shell = "\"$0\" \"$@\" & " + WaitUntilOpeningTheFifo +
                  "kill -TERM $pid; wait $pid; echo \"ended by signal $(($? - 128))\" >&2; exit 1"},
        {.Name = "SizeLimitKeepsTheOldFile",
         .Prepare = OldFile,
         .Args = LargePictureTo("{dir}/old.png"),
         .Exit = 1,
         .Says = std::strerror(EFBIG),
         .SizeLimitBlocks = 16},
        {.Name = "MemoryLimitKeepsTheOldFile",
         .Prepare = OldFile,
         .Args = {"--size", "16384x16384", "--png", "{dir}/old.png"},
         .Exit = 1,
         .Says = "not enough memory for a 16384x16384 picture",
         .MemoryLimitKib = 400000},
        {.Name = "OneOutputFailingKeepsTheOther",
         .Prepare = [](const TTempDir& Dir) { WriteText(Dir / "trace.txt", OldText); },
         .Args = {"--trace", "{dir}/trace.txt", "--png", DevFull},
         .Exit = 1,
         .Says = "cannot write /dev/full: " + std::string(std::strerror(ENOSPC)),
         .NeedsDevFull = true},
        {.Name = "SameFileTwice",
         .Prepare = OldFile,
         .Args = {"--png", "{dir}/old.png", "--trace", "{dir}/./old.png"},
         .Exit = 2,
         .Says = "is the same file as --png"},
        {.Name = "SameFileThroughALink",
         .Prepare = OldFileAndLink,
         .Args = {"--trace", "{dir}/link.png", "--png", "{dir}/old.png"},
         .Exit = 2,
         .Says = "is the same file as --png"},
        {.Name = "SameNewFileTwice",
         .Prepare = [](const TTempDir& Dir) { fs::create_directory(Dir / "sub"); },
         .Args = {"--png", "{dir}/new.png", "--trace", "{dir}/sub/../new.png"},
         .Exit = 2,
         .Says = "is the same file as --png"},
        // Names of open descriptors are written through the descriptor, wherever it leads.
        {.Name = "DescriptorNameOnAPipe",
         .Args = {"--png", "/dev/stdout"},
         .NewPicture = "piped.png",
         .Shell = "set -o pipefail; \"$0\" \"$@\" | cat > {dir}/piped.png"},
        {.Name = "DescriptorNameAppends",
         .Prepare = [](const TTempDir& Dir) { WriteText(Dir / "log", OldText); },
         .Args = {"--png", "/dev/fd/1"},
         .NewPicture = "log",
         .KeptBefore = OldText,
         .Shell = "exec \"$0\" \"$@\" >> {dir}/log"},
        {.Name = "DescriptorNameOpenForReadingOnly",
         .Prepare = OldFile,
         .Args = {"--png", "/proc/self/fd/1"},
         .Exit = 1,
         .Says = "cannot write /proc/self/fd/1: " + std::string(std::strerror(EBADF)),
         .Shell = "exec \"$0\" \"$@\" 1< {dir}/old.png"},
        {.Name = "DescriptorNameOnADeletedFile",
         .Args = {"--png", "/dev/stdout"},
         .Shell = "exec > {dir}/gone; rm {dir}/gone; exec \"$0\" \"$@\""},
        {.Name = "ClosedStandardOutputTakesNoOutputsPlace",
         .Args = {"--trace", "-", "--png", "{dir}/c.png"},
         .Exit = 1,
         .Says = "cannot write standard output: " + std::string(std::strerror(EBADF)),
         .Shell = "exec \"$0\" \"$@\" >&-"},
        {.Name = "ClosedStandardOutputTakesNoHelp",
         .Args = {"--help"},
         .Exit = 1,
         .Says = "cannot write standard output: " + std::string(std::strerror(EBADF)),
         .Shell = "exec \"$0\" \"$@\" >&-"},
        // Two outputs are put in place all or none.
        {.Name = "SecondRenameRefusedPutsTheFirstBack",
         .Prepare =
             [](const TTempDir& Dir) {
                 // A shared folder where the picture's old file belongs to another user.
                 fs::permissions(Dir.Path(), fs::perms::all | fs::perms::sticky_bit);
                 WriteText(Dir / "trace.txt", OldText);
                 GiveToRunner(Dir / "trace.txt");
                 OldFile(Dir);
                 MakeWritableByAll(Dir / "old.png");
             },
         .Args = {"--trace", "trace.txt", "--png", "old.png"},
         .Exit = 1,
         .Says = "cannot write old.png: " + std::string(std::strerror(EPERM)) +
                 "; trace.txt is as it was",
         .Unprivileged = true,
         .NeedsRoot = true},
        {.Name = "SecondRenameRefusedRemovesANewFirst",
         .Prepare =
             [](const TTempDir& Dir) {
                 fs::permissions(Dir.Path(), fs::perms::all | fs::perms::sticky_bit);
                 OldFile(Dir);
                 MakeWritableByAll(Dir / "old.png");
             },
         .Args = {"--trace", "new.txt", "--png", "old.png"},
         .Exit = 1,
         .Says = "cannot write old.png: " + std::string(std::strerror(EPERM)) +
                 "; new.txt is as it was",
         .Unprivileged = true,
         .NeedsRoot = true},
        {.Name = "OldFileThatCannotBeKeptIsReplacedLast",
         .Prepare =
             [](const TTempDir& Dir) {
                 // Another user's file that the runner may write but not read, and so may not
                 // link to where the system protects hard links.
                 if (!HardLinksProtected()) {
                     GTEST_SKIP() << "hard links are not protected here";
                 }
                 WriteText(Dir / "trace.txt", OldText);
                 MakeUnreadableByOthers(Dir / "trace.txt");
             },
         .Args = {"--trace", "trace.txt", "--png", "new.png"},
         .NewPicture = "new.png",
         .NewTrace = "trace.txt",
         .Unprivileged = true,
         .NeedsRoot = true},
        // Three outputs likewise: the old files of all but the last renamed are kept until the
        // last rename is done; the one whose old file cannot be kept goes last.
        {.Name = "ThreeOutputsReplaceTheirFiles",
         .Prepare =
             [](const TTempDir& Dir) {
                 OldFile(Dir);
                 WriteText(Dir / "trace.txt", OldText);
                 WriteText(Dir / "old.svg", OldText);
             },
         .Args = {"--svg", "old.svg", "--png", "old.png", "--trace", "trace.txt"},
         .NewPicture = "old.png",
         .NewTrace = "trace.txt",
         .NewVector = "old.svg"},
        {.Name = "LastOfThreeRenamesRefusedPutsBothOthersBack",
         .Prepare =
             [](const TTempDir& Dir) {
                 // A shared folder where the SVG's old file belongs to another user; the trace's
                 // name is new, so putting it back removes it.
                 fs::permissions(Dir.Path(), fs::perms::all | fs::perms::sticky_bit);
                 OldFile(Dir);
                 GiveToRunner(Dir / "old.png");
                 WriteText(Dir / "old.svg", OldText);
                 MakeWritableByAll(Dir / "old.svg");
             },
         .Args = {"--trace", "new.txt", "--png", "old.png", "--svg", "old.svg"},
         .Exit = 1,
         .Says = "cannot write old.svg: " + std::string(std::strerror(EPERM)) +
                 "; new.txt is as it was; old.png is as it was",
         .Unprivileged = true,
         .NeedsRoot = true},
        {.Name = "OldFileThatCannotBeKeptIsReplacedLastOfThree",
         .Prepare =
             [](const TTempDir& Dir) {
                 if (!HardLinksProtected()) {
                     GTEST_SKIP() << "hard links are not protected here";
                 }
                 WriteText(Dir / "trace.txt", OldText);
                 MakeUnreadableByOthers(Dir / "trace.txt");
                 WriteText(Dir / "old.svg", OldText);
                 GiveToRunner(Dir / "old.svg");
             },
         .Args = {"--trace", "trace.txt", "--png", "new.png", "--svg", "old.svg"},
         .NewPicture = "new.png",
         .NewTrace = "trace.txt",
         .NewVector = "old.svg",
         .Unprivileged = true,
         .NeedsRoot = true},
        {.Name = "TwoOldFilesThatCannotBeKeptAreRefused",
         .Prepare =
             [](const TTempDir& Dir) {
                 if (!HardLinksProtected()) {
                     GTEST_SKIP() << "hard links are not protected here";
                 }
                 for (const char* Name : {"trace.txt", "old.png"}) {
                     WriteText(Dir / Name, OldText);
                     MakeUnreadableByOthers(Dir / Name);
                 }
             },
         .Args = {"--trace", "trace.txt", "--png", "old.png", "--svg", "new.svg"},
         .Exit = 1,
         .Says = "cannot write old.png: its old content cannot be kept",
         .Unprivileged = true,
         .NeedsRoot = true},
        {.Name = "ImmutableSecondTargetKeepsTheFirst",
         .Prepare =
             [](const TTempDir& Dir) {
                 WriteText(Dir / "trace.txt", OldText);
                 OldFile(Dir);
                 if (!SetImmutable(Dir / "old.png", true)) {
                     GTEST_SKIP() << "no immutable files on " << Dir.Path();
                 }
             },
         .Args = {"--trace", "trace.txt", "--png", "old.png"},
         .Exit = 1,
         .Says = "cannot write old.png: " + std::string(std::strerror(EPERM)),
         .NeedsRoot = true},
        // The same-file check compares what the system says the names are.
        {.Name = "SameFifoTwice",
         .Prepare =
             [](const TTempDir& Dir) {
                 ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
                 fs::create_symlink("fifo", Dir / "link");
             },
         .Args = {"--png", "{dir}/fifo", "--trace", "{dir}/link"},
         .Exit = 2,
         .Says = "is the same file as --png"},
        {.Name = "StandardOutputNamedTwice",
         .Prepare = [](const TTempDir& Dir) { WriteText(Dir / "out", OldText); },
         .Args = {"--png", "/dev/stdout", "--trace", "-"},
         .Exit = 2,
         .Says = "is the same file as --png",
         .Shell = "exec \"$0\" \"$@\" >> {dir}/out"},
        {.Name = "SameNewFileThroughABindMount",
         .Prepare =
             [](const TTempDir& Dir) {
                 fs::create_directory(Dir / "a");
                 fs::create_directory(Dir / "b");
             },
         .Args = {"--png", "{dir}/a/new.png", "--trace", "{dir}/b/new.png"},
         .Exit = 2,
         .Says = "is the same file as --png",
         .Shell = "mount --bind {dir}/a {dir}/b && exec \"$0\" \"$@\"",
         .NeedsRoot = true,
         .PrivateMounts = true},
        {.Name = "UnresolvableNamesAreNoSameFile",
         .Prepare =
             [](const TTempDir& Dir) {
                 fs::create_directory(Dir / "locked");
                 fs::permissions(Dir / "locked", fs::perms::owner_all);
             },
         .Args = {"--png", "locked/a.png", "--trace", "locked/b.txt"},
         .Exit = 1,
         .Says = "cannot write locked/b.txt: " + std::string(std::strerror(EACCES)),
         .Unprivileged = true},
        // Deeper than PATH_MAX, made and removed by the script outside the folder (names that
        // long are beyond the snapshot's reach); the script fails unless both outputs are there.
        {.Name = "WorkingFolderDeeperThanPathMax",
         .Args = {"--png", "a.png", "--trace", "b.txt"},
         .Shell = "deep=$(mktemp -d) && cd \"$deep\" && for i in $(seq 25); do "
                  "mkdir " +
                  std::string(200, 'd') + " && cd " + std::string(200, 'd') +
                  " || exit 9; done; \"$0\" \"$@\"; status=$?; [ -s a.png ] && [ -s b.txt ] || "
                  "status=9; rm -rf \"$deep\"; exit $status"},
        {.Name = "DanglingLinkAndItsTargetAreOneFile",
         .Prepare = [](const TTempDir& Dir) { fs::create_symlink("made.png", Dir / "link.png"); },
         .Args = {"--png", "link.png", "--trace", "made.png"},
         .Exit = 2,
         .Says = "is the same file as --png"},
        {.Name = "RelativeLinkTargetIsInTheLinksFolder",
         .Prepare =
             [](const TTempDir& Dir) {
                 fs::create_directory(Dir / "sub");
                 WriteText(Dir / "sub" / "pic.png", OldText);
                 fs::create_symlink("pic.png", Dir / "sub" / "link.png");
             },
         .Args = {"--png", "sub/link.png"},
         .NewPicture = "sub/pic.png"},
        {.Name = "WorkingFolderRemoved",
         .Args = {"--png", "a.png", "--trace", "b.txt"},
         .Exit = 1,
         .Says = "cannot write b.txt: " + std::string(std::strerror(ENOENT)),
         .Shell = "mkdir {dir}/gone && cd {dir}/gone && rmdir {dir}/gone && exec \"$0\" \"$@\""},
        {.Name = "SizeLimitWithItsSignalAtDefault",
         .Prepare = OldFile,
         .Args = LargePictureTo("{dir}/old.png"),
         .Exit = 1,
         .Says = "cannot write {dir}/old.png: " + std::string(std::strerror(EFBIG)),
         .SizeLimitBlocks = 16,
         .SizeSignalAtDefault = true},
        {.Name = "LongestNameReplaced",
         .Prepare = [](const TTempDir& Dir) { WriteText(Dir / LongestName, OldText); },
         .Args = {"--png", LongestName},
         .NewPicture = LongestName},
        // A replaced file keeps its owner and mode; one the user may not write stays.
        {.Name = "OwnerGroupAndModeKept",
         .Prepare =
             [](const TTempDir& Dir) {
                 OldFile(Dir);
                 ASSERT_EQ(chown((Dir / "old.png").c_str(), Unprivileged, Unprivileged), 0);
                 fs::permissions(Dir / "old.png", fs::perms::owner_read | fs::perms::owner_write);
             },
         .Args = {"--png", "old.png"},
         .NewPicture = "old.png",
         .Mode = fs::perms::owner_read | fs::perms::owner_write,
         .Owner = Unprivileged,
         .NeedsRoot = true},
        {.Name = "SetGroupIdAndStickyBitsKept",
         .Prepare =
             [](const TTempDir& Dir) {
                 OldFile(Dir);
                 fs::permissions(Dir / "old.png", SetGroupIdAndSticky);
             },
         .Args = {"--png", "old.png"},
         .NewPicture = "old.png",
         .Mode = SetGroupIdAndSticky},
        {.Name = "ReadOnlyFileIsNotReplaced",
         .Prepare =
             [](const TTempDir& Dir) {
                 OldFile(Dir);
                 GiveToRunner(Dir / "old.png");
                 fs::permissions(Dir / "old.png", fs::perms::owner_read | fs::perms::group_read |
                                                      fs::perms::others_read);
             },
         .Args = {"--png", "old.png"},
         .Exit = 1,
         .Says = "cannot write old.png: " + std::string(std::strerror(EACCES)),
         .Unprivileged = true},
        {.Name = "NewFileModeFollowsTheUmask",
         .Args = {"--png", "new.png"},
         .NewPicture = "new.png",
         .Mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
         .Shell = "umask 037; exec \"$0\" \"$@\""},
    }),
    [](const testing::TestParamInfo<TTargetCase>& Info) { return Info.param.Name; });

TEST(OutputTargetMode, ReplacedFileKeepsItsPermissions) {
    const TTempDir Dir;
    WriteText(Dir / "old.png", OldText);
    fs::permissions(Dir / "old.png",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const TToolRun R = RunProgram(Program, {"--png", "old.png"}, Dir.Path());
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(fs::status(Dir / "old.png").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(IsPng(Dir / "old.png"));
}

// ---- the order of the system calls ------------------------------------------------------------

const std::string Strace = "/usr/bin/strace";

// The number after "= " at the end of a traced call: its result.
int ResultOf(const std::string& Call) {
    const std::size_t At = Call.rfind("= ");
    return At == std::string::npos ? -1 : std::atoi(Call.c_str() + At + 2);
}

TEST(OutputCalls, EveryTemporaryFileIsOnTheDiscBeforeTheFirstRename) {
    if (access(Strace.c_str(), X_OK) != 0) {
        GTEST_SKIP() << Strace << " is not installed";
    }
    const TTempDir Dir;
    const TTempDir Log;
    WriteText(Dir / "old.png", OldText);
    // The leak checker of a sanitized build cannot run under a tracer.
    const TToolRun R =
        RunProgram(Strace,
                   {"-qq", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", (Log / "calls").string(),
                    "-e", "trace=openat,fsync,fdatasync,rename,renameat,renameat2", Program,
                    "--png", "old.png", "--trace", "new.txt"},
                   Dir.Path());
    if (R.ExitCode != 0 && R.Err.find("ptrace") != std::string::npos) {
        GTEST_SKIP() << "strace may not trace here: " << R.Err;
    }
    ASSERT_EQ(R.ExitCode, 0) << R.Err;

    // Each temporary file by its descriptor; whether it was made durable before the first
    // rename.
    std::map<int, bool> Durable;
    bool Renamed = false;
    for (const std::string& Call : tooltest::SplitLines(ReadText(Log / "calls"))) {
        if (Call.find(".tmp\", O_WRONLY|O_CREAT|O_EXCL") != std::string::npos) {
            Durable[ResultOf(Call)] = false;
        } else if (Call.rfind("fsync(", 0) == 0 || Call.rfind("fdatasync(", 0) == 0) {
            const int Fd = std::atoi(Call.c_str() + Call.find('(') + 1);
            if (Durable.count(Fd) != 0 && !Renamed) {
                Durable[Fd] = true;
            }
        } else if (Call.rfind("rename", 0) == 0) {
            Renamed = true;
        }
    }
    EXPECT_TRUE(Renamed);
    ASSERT_EQ(Durable.size(), 2u) << ReadText(Log / "calls");
    for (const auto& [Fd, OnTheDisc] : Durable) {
        EXPECT_TRUE(OnTheDisc) << "descriptor " << Fd;
    }
    EXPECT_TRUE(IsPng(Dir / "old.png"));
}

// ---- FIFOs with a reader ----------------------------------------------------------------------

// Reads a FIFO from the moment it is opened, before the program opens it for writing, until the
// writer closes it or StopAfter bytes have come; then closes it.
class TFifoReader {
  public:
    TFifoReader(const fs::path& Fifo, std::size_t StopAfter)
        : Fd_(open(Fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), StopAfter_(StopAfter) {
        Thread_ = std::thread([this] { ReadAll(); });
    }
    ~TFifoReader() { Received(); }
    TFifoReader(const TFifoReader&) = delete;
    TFifoReader& operator=(const TFifoReader&) = delete;

    bool Opened() const { return Fd_ >= 0; }
    // Waits for the reading to end and gives what was read.
    std::string Received() {
        Done_ = true;
        if (Thread_.joinable()) {
            Thread_.join();
        }
        return Bytes_;
    }

  private:
    void ReadAll() {
        char Buffer[4096];
        bool WriterSeen = false;
        while (Fd_ >= 0 && Bytes_.size() < StopAfter_) {
            const ssize_t Count = read(Fd_, Buffer, std::min(sizeof Buffer, StopAfter_));
            if (Count > 0) {
                WriterSeen = true;
                Bytes_.append(Buffer, static_cast<std::size_t>(Count));
                continue;
            }
            // Nothing yet (no writer so far, or no data at the moment): the end comes once a
            // writer has been seen and has gone, or when the test says so.
            if ((Count == 0 && WriterSeen) || Done_) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (Fd_ >= 0) {
            close(Fd_);
            Fd_ = -1;
        }
    }

    int Fd_;
    std::size_t StopAfter_;
    std::string Bytes_;
    std::atomic<bool> Done_{false};
    std::thread Thread_;
};

TEST(FifoOutput, WithAReaderGetsThePictureAndStays) {
    const TTempDir Dir;
    ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
    const std::string Expected = [&] {
        const TToolRun Direct = RunProgram(Program, {"--png", "direct.png"}, Dir.Path());
        EXPECT_EQ(Direct.ExitCode, 0);
        return ReadText(Dir / "direct.png");
    }();
    TFifoReader Reader(Dir / "fifo", std::string::npos);
    ASSERT_TRUE(Reader.Opened());

    const TToolRun R = RunProgram(Program, {"--png", "fifo"}, Dir.Path());
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(Reader.Received(), Expected);
    EXPECT_TRUE(fs::is_fifo(Dir / "fifo"));
}

TEST(FifoOutput, ReaderGoingAwayFailsTheRunAndTheFifoStays) {
    const TTempDir Dir;
    ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
    TFifoReader Reader(Dir / "fifo", 16);
    ASSERT_TRUE(Reader.Opened());

    std::vector<std::string> Args = LargePicture;
    Args.insert(Args.end(), {"--png", "fifo"});
    const TToolRun R = RunProgram(Program, Args, Dir.Path());
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(R.Err,
              "surface-render: cannot write fifo: " + std::string(std::strerror(EPIPE)) + "\n");
    EXPECT_EQ(Reader.Received().size(), 16u);
    EXPECT_TRUE(fs::is_fifo(Dir / "fifo"));
}

// ---- standard output that cannot be written ---------------------------------------------------

class FullStandardOutput : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(FullStandardOutput, SaysSoAndExitsOne) {
    if (!DevFullPresent()) {
        GTEST_SKIP() << DevFull << " is not a character device here";
    }
    const TTempDir Dir;
    std::vector<std::string> Args{"-c", "exec \"$0\" \"$@\" >" + DevFull, Program};
    Args.insert(Args.end(), GetParam().begin(), GetParam().end());
    const TToolRun R = RunProgram("/bin/sh", Args, Dir.Path());
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(R.Err, "surface-render: cannot write standard output: " +
                         std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_TRUE(DevFullPresent());
}

INSTANTIATE_TEST_SUITE_P(Writes, FullStandardOutput,
                         testing::Values(std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"--trace", "-"},
                                         std::vector<std::string>{"--png", "-"}));

// ---- a stop signal in the middle of a write ---------------------------------------------------

bool PictureBeingWritten(const TTempDir& Dir) {
    for (const auto& [Name, What] : Snapshot(Dir)) {
        if (Name.rfind(".old.png.", 0) == 0 && What.size() > std::string("file ").size()) {
            return true;
        }
    }
    return false;
}

// Runs a run with both outputs over old files, and sends Signal once the picture's temporary
// file has its first bytes: both temporary files exist, and the PNG is being written.
TToolRun SignalledRun(const TTempDir& Dir, int Signal, const std::string& Shell,
                      const std::vector<int>& Blocked) {
    // Large enough that drawing and encoding take a while after the temporary files appear.
    const std::vector<std::string> Args{"--size",  "8192x8192", "--png",
                                        "old.png", "--trace",   "old.txt"};
    std::vector<std::string> Command{"-c", Shell + "exec \"$0\" \"$@\"", Program};
    Command.insert(Command.end(), Args.begin(), Args.end());
    return RunProgram(
        "/bin/sh", Command, Dir.Path(),
        [&](int Pid) {
            const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!PictureBeingWritten(Dir) && std::chrono::steady_clock::now() < Deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            kill(Pid, Signal);
        },
        Blocked);
}

class StopSignal : public testing::TestWithParam<int> {};

TEST_P(StopSignal, RemovesTheTemporaryFileAndLeavesTheTargetAsItWas) {
    const TTempDir Dir;
    WriteText(Dir / "old.png", OldText);
    WriteText(Dir / "old.txt", OldText);
    const auto Before = Snapshot(Dir);
    const int Signal = GetParam();
    // The quit signal's default dumps a core, which would land in the folder.
    const rlimit NoCore{0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &NoCore), 0);

    const TToolRun R = SignalledRun(Dir, Signal, "", {});

    EXPECT_EQ(R.ExitCode, 128 + Signal) << R.Err;
    EXPECT_EQ(Snapshot(Dir), Before);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGALRM,
                                         SIGUSR1, SIGUSR2),
                         [](const testing::TestParamInfo<int>& Info) {
                             return std::string(sigabbrev_np(Info.param));
                         });

// ---- a stop signal that the caller held back ------------------------------------------------

struct THeldBackCase {
    const char* Name;
    int Signal;
    // How the caller holds it back: ignored by the shell before the program starts, or blocked
    // in the mask the program inherits.
    std::string Shell;
    std::vector<int> Blocked;
};

void PrintTo(const THeldBackCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class HeldBackSignal : public testing::TestWithParam<THeldBackCase> {};

TEST_P(HeldBackSignal, DoesNotStopTheRun) {
    const THeldBackCase& C = GetParam();
    const TTempDir Dir;
    WriteText(Dir / "old.png", OldText);
    WriteText(Dir / "old.txt", OldText);

    const TToolRun R = SignalledRun(Dir, C.Signal, C.Shell, C.Blocked);

    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_TRUE(IsPng(Dir / "old.png"));
    EXPECT_EQ(ReadText(Dir / "old.txt").rfind("brush ", 0), 0u);
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"old.png", "old.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldBackSignal,
    testing::Values(THeldBackCase{"IgnoredHangUp", SIGHUP, "trap '' HUP; ", {}},
                    THeldBackCase{"BlockedTermination", SIGTERM, "", {SIGTERM}}),
    [](const testing::TestParamInfo<THeldBackCase>& Info) { return Info.param.Name; });

} // namespace
