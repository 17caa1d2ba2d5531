/*
 * Runs a program as a child process and returns its exit code with all it wrote. RunProgram sends
 * both output streams to files in a temporary directory, spawns the child with prepared file
 * actions and signal attributes, lets the caller act on it while it runs, then waits and reads the
 * files back. Files rather than pipes mean the child can write any amount without the parent
 * having to read meanwhile.
 */
#include "ToolRun.h"

#include "TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace tooltest {

namespace {

// Binary mode keeps the bytes as written. An empty file and one that can't be opened both give an
// empty string.
std::string ReadWholeFile(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// posix_spawn's file actions, released however the run ends.
class TSpawnActions {
  public:
    TSpawnActions() { posix_spawn_file_actions_init(&Actions_); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&Actions_); }
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    void Open(int Fd, const std::filesystem::path& Path, int Flags) {
        posix_spawn_file_actions_addopen(&Actions_, Fd, Path.c_str(), Flags, 0600);
    }
    void ChangeDir(const std::filesystem::path& Dir) {
        posix_spawn_file_actions_addchdir_np(&Actions_, Dir.c_str());
    }
    const posix_spawn_file_actions_t* Get() const { return &Actions_; }

  private:
    posix_spawn_file_actions_t Actions_{};
};

// Signals back at their default actions, whatever the test runner ignores: an interrupt must
// reach the program as it would from a terminal.
class TSpawnAttributes {
  public:
    explicit TSpawnAttributes(const std::vector<int>& Blocked) {
        posix_spawnattr_init(&Attributes_);
        sigset_t Defaults;
        sigemptyset(&Defaults);
        for (const int Signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2,
                                 SIGALRM, SIGXCPU, SIGXFSZ}) {
            sigaddset(&Defaults, Signal);
        }
        posix_spawnattr_setsigdefault(&Attributes_, &Defaults);
        sigset_t Held;
        sigemptyset(&Held);
        for (const int Signal : Blocked) {
            sigaddset(&Held, Signal);
        }
        // With Blocked empty this sets an empty mask, so the child does not inherit signals that
        // the test runner blocks.
        posix_spawnattr_setsigmask(&Attributes_, &Held);
        // posix_spawn ignores the two signal sets above unless these flags ask for them.
        posix_spawnattr_setflags(&Attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~TSpawnAttributes() { posix_spawnattr_destroy(&Attributes_); }
    TSpawnAttributes(const TSpawnAttributes&) = delete;
    TSpawnAttributes& operator=(const TSpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &Attributes_; }

  private:
    posix_spawnattr_t Attributes_{};
};

// An exit with status 3 gives 3; death by SIGINT, signal 2, gives 130. A program that itself exits
// with 130 looks the same.
int ExitCodeOf(int Status) {
    if (WIFEXITED(Status)) {
        return WEXITSTATUS(Status);
    }
    return WIFSIGNALED(Status) ? 128 + WTERMSIG(Status) : -1;
}

} // namespace

TToolRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                    const std::filesystem::path& WorkDir,
                    const std::function<void(int Pid)>& WhileRunning,
                    const std::vector<int>& Blocked) {
    // Declared first, so destroyed last: the files still exist when the return statement reads
    // them.
    const TTempDir Capture;
    const auto OutPath = Capture / "stdout";
    const auto ErrPath = Capture / "stderr";
    TSpawnActions Actions;
    Actions.Open(0, "/dev/null", O_RDONLY);
    Actions.Open(1, OutPath, O_WRONLY | O_CREAT | O_TRUNC);
    Actions.Open(2, ErrPath, O_WRONLY | O_CREAT | O_TRUNC);
    // The actions run in the order added, so the output files are opened before the directory
    // changes.
    Actions.ChangeDir(WorkDir);

    std::vector<std::string> Words{Program};
    Words.insert(Words.end(), Args.begin(), Args.end());
    // Argv points into the strings of Words, so Words must be complete before this and stay
    // unchanged until the spawn; adding a word later could move them.
    std::vector<char*> Argv;
    for (std::string& Word : Words) {
        Argv.push_back(Word.data());
    }
    Argv.push_back(nullptr);

    const TSpawnAttributes Attributes(Blocked);
    pid_t Child = 0;
    // posix_spawn returns the error number itself rather than setting errno, and it takes Program
    // as a path without searching PATH.
    const int Fault =
        posix_spawn(&Child, Program.c_str(), Actions.Get(), Attributes.Get(), Argv.data(), environ);
    if (Fault != 0) {
        throw std::system_error(Fault, std::generic_category(), "posix_spawn " + Program);
    }
    // The child is not reaped until the waitpid below, so its id stays valid here even if it has
    // already ended. The callback must not wait for it itself, or that waitpid fails and throws.
    if (WhileRunning) {
        WhileRunning(Child);
    }
    int Status = 0;
    if (waitpid(Child, &Status, 0) != Child) {
        throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    return TToolRun{ExitCodeOf(Status), ReadWholeFile(OutPath), ReadWholeFile(ErrPath)};
}

// A final line break adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        Lines.push_back(Line);
    }
    return Lines;
}

} // namespace tooltest
