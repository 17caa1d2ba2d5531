#pragma once

#include <cstdio>
#include <string>

// The few calls of the operating system that safe outputs need and the C library does not
// offer, one function each, so that the rest of the program reads the same on every system.
namespace render::files {

// What the latest failed call left in errno, in words; "write error" where it left nothing (a
// short write to a full stream, say).
std::string SystemReason();

// Opens an existing file that is not a regular one (a character device, a FIFO) for writing,
// without creating or truncating it. A FIFO that no process is reading fails at once instead of
// waiting for a reader. On a fault: nullptr, with errno set.
std::FILE* OpenExisting(const std::string& Path);

// Creates the file Path, failing if the name is taken. KeepMode: give it these permission bits
// (those of the file it will replace); otherwise those of a new file under the umask. On a
// fault: nullptr, with errno set.
std::FILE* CreateNew(const std::string& Path, const unsigned* KeepMode);

// Makes what was written to File durable: after this, a crash keeps the bytes. False with errno
// set on a fault.
bool FlushToDisc(std::FILE* File);

// Puts From in the place of To in one step, replacing To if it exists. False with errno set on a
// fault.
bool ReplaceWith(const std::string& From, const std::string& To);

// Removes a file by name; safe to call from a signal handler.
void RemoveFile(const char* Path);

// The stop signals that the program handles (interrupt, termination and, where there is one, the
// hang-up), as a list that ends with 0.
const int* StopSignals();

// Holds back the stop signals until ReleaseStopSignals, so that a temporary file's creation and
// its registration for removal happen as one step. Does nothing where signals cannot be held.
void HoldStopSignals();
void ReleaseStopSignals();

// A reader that goes away (a closed pipe or FIFO) shows as a failed write instead of killing
// the process, so that the program can clean up and say what happened.
void ReportBrokenPipesAsErrors();

} // namespace render::files
