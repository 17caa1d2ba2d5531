#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tooltest {

struct TToolRun {
    // The exit status, or 128 + the signal number when the program was killed.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs Program with Args in WorkDir, standard input empty, and waits for it.
TToolRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                    const std::filesystem::path& WorkDir);

// The lines of Text, each without its line break.
std::vector<std::string> SplitLines(const std::string& Text);

} // namespace tooltest
