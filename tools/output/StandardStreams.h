#pragma once

#include <optional>
#include <string>
#include <vector>

// A command-line program's side of its standard streams and arguments, the same on every system:
// text is UTF-8 throughout, and file names reach the file calls as the user typed them.
namespace render {

// Before anything is opened: a closed standard stream gets the null device in its place (so that
// no output takes its descriptor) and stays closed to the program's writes; standard output
// carries bytes unchanged (no line-break translation); a reader that goes away and a file size
// limit show as failed writes instead of ending the process.
void PrepareStandardStreams();

// The arguments after the program's name, in UTF-8: on Windows taken from the UTF-16 command
// line, so that every name a user can type arrives whole.
std::vector<std::string> ArgumentsOf(int Count, char** Arguments);

// Text to standard output, checked to the end; the system's reason on a fault.
std::optional<std::string> Print(const std::string& Text);

// A message on standard error, UTF-8 (a Windows console gets it through the wide console calls).
// Should that fail too, there is nowhere left to say so; the exit status still tells.
void Say(const std::string& Text);

} // namespace render
