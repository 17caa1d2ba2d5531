#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tooltest {

struct TToolRun {
    // The exit status, or 128 + the signal number when the program was killed.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs Program with Args in WorkDir, standard input empty, the signals that end a process at
// their default actions and none blocked but Blocked, and waits for it. WhileRunning, when
// given, is called with the process id between the start and the wait.
TToolRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                    const std::filesystem::path& WorkDir,
                    const std::function<void(int Pid)>& WhileRunning = nullptr,
                    const std::vector<int>& Blocked = {});

// The lines of Text, each without its line break.
std::vector<std::string> SplitLines(const std::string& Text);

} // namespace tooltest
