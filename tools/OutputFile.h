#pragma once

#include "OutputTarget.h"

#include <cstdio>
#include <optional>
#include <string>

namespace render {

// One output of a run, written so that a failure destroys nothing. A regular file (or a new
// name) is written to a temporary file in the same folder, which replaces it only at Commit,
// once Finish has flushed it to the disc; a failure, a stop signal, or an object that goes
// without Commit removes the temporary file and leaves the target as it was. Standard output
// and files of other kinds (devices, FIFOs) are written directly and never removed. Nothing
// else is ever unlinked: only the temporary file this object created.
class TOutputFile {
  public:
    TOutputFile() = default;
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Gets Path ready for writing; the reason when it cannot be.
    std::optional<std::string> Open(const std::string& Path);
    // Where to write, once Open succeeded.
    std::FILE* Stream() const { return Stream_; }
    // Completes the writing: everything flushed, and for a temporary file made durable and
    // closed. The reason of the first fault of any write so far, or nothing.
    std::optional<std::string> Finish();
    // Puts a finished temporary file in place of the target; for a direct output, nothing to do.
    std::optional<std::string> Commit();

  private:
    std::optional<std::string> CreateTemporary();
    void Discard();

    TOutputTarget Target_;
    std::string TemporaryPath_;
    std::FILE* Stream_ = nullptr;
    bool Finished_ = false;
};

} // namespace render
