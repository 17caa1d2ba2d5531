#pragma once

#include "FileCalls.h"
#include "OutputTarget.h"
#include "TemporaryFiles.h"

#include <cstdio>
#include <optional>
#include <string>

namespace render {

// One output of a run, written so that a failure destroys nothing. A regular file (or a new
// name) is written to a temporary file in the folder that really holds it, which replaces it
// only at Commit, once Finish has flushed it to the disc; a failure, a stop signal, or an object
// that goes without Commit removes the temporary file and leaves the target as it was. Open
// descriptors (standard output, /dev/stdout) and files of other kinds (devices, FIFOs) are
// written directly and never removed. Nothing else is ever unlinked: only the files this object
// created.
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
    // Completes the writing: everything flushed, and for a temporary file made durable, and
    // closed. The reason of the first fault of any write so far, or nothing.
    std::optional<std::string> Finish();
    // Keeps the file that Commit will replace under a second name beside it until Settle, so
    // that Undo can put it back; for an output that replaces nothing, nothing to do.
    std::optional<std::string> KeepOld();
    // Puts a finished temporary file in place of the target; for a direct output, nothing to do.
    std::optional<std::string> Commit();
    // Takes a Commit back: the kept old file in its place again, or the new file removed where
    // there was none. The reason when it cannot be; the old file then stays under KeptName.
    std::optional<std::string> Undo();
    // The run is complete: the second name of the old file goes.
    void Settle();
    // The name the old file is kept under, in the target's folder, after KeepOld.
    const std::string& KeptName() const { return Kept_.Name; }

  private:
    std::optional<std::string> OpenReplaced(const std::string& Path);
    std::optional<std::string> CreateTemporary();
    void Forget(TTemporaryFiles::TEntry& Entry, bool AndRemoveTheFile);
    void Discard();

    TOutputTarget Target_;
    files::TPlace Place_;
    // The file being written, the old one's second name, and the empty file the system made
    // through a dangling link: each listed for removal by a stop signal while it is there.
    TTemporaryFiles::TEntry Temporary_;
    TTemporaryFiles::TEntry Kept_;
    TTemporaryFiles::TEntry Created_;
    // The temporary file, to know it again under the target's name.
    files::TIdentity Written_;
    std::FILE* Stream_ = nullptr;
    bool Finished_ = false;
    bool Committed_ = false;
    bool KeepTheOldName_ = false;
};

} // namespace render
