/*
 * Passes stream set-up and arguments on to the system layer, and writes whole texts to standard
 * output and standard error.
 */
#include "StandardStreams.h"

#include "FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace render {

void PrepareStandardStreams() {
    files::PrepareStandardStreams();
    files::ReportWriteFaultsAsErrors();
}

std::vector<std::string> ArgumentsOf(int Count, char** Arguments) {
    return files::CommandLineArguments(Count, Arguments);
}

std::optional<std::string> Print(const std::string& Text) {
    errno = 0;
    // Checked first, because the null device standing in for a closed stream would accept the text
    // and the loss would look like success.
    if (files::WasClosedAtStart(1)) {
        return std::strerror(EBADF);
    }
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() ||
        std::fflush(stdout) != 0) {
        return files::SystemReason();
    }
    return std::nullopt;
}

void Say(const std::string& Text) {
    if (!files::WriteToConsole(stderr, Text)) {
        std::fwrite(Text.data(), 1, Text.size(), stderr);
    }
    std::fflush(stderr);
}

} // namespace render
