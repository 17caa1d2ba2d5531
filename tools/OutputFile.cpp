/*
 * Carries one output from opening to its final place: Open resolves the path and picks a stream,
 * the caller writes to it, Finish flushes and closes it, and Commit renames the temporary file
 * over the target. A non-empty TemporaryPath_ means that a temporary file is still this object's
 * to remove, and Finished_ lets Commit refuse an incomplete output. The destructor runs Discard,
 * which undoes whatever was not committed.
 */
#include "OutputFile.h"

#include "FileCalls.h"
#include "TemporaryFiles.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <variant>

namespace render {

namespace {

// A name already taken is tried again with other letters, up to this many times.
constexpr int TemporaryNameTries = 100;

// ".NAME.XXXXXX.tmp" beside the target: hidden, and on the same file system, so the rename that
// puts it in place is a single step.
std::string TemporaryNameFor(const std::filesystem::path& Target, std::mt19937& Random) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Letters holds 36 characters and a closing null, so sizeof is 37 and the last valid index is
    // 35; the bounds of Pick are inclusive.
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
    std::string Suffix(6, 'x');
    for (char& Letter : Suffix) {
        Letter = Letters[Pick(Random)];
    }
    std::string Name(1, '.');
    // For "out/plot.png" this gives, say, "out/.plot.png.k3x9ab.tmp".
    Name.append(Target.filename().string()).append(1, '.').append(Suffix).append(".tmp");
    return (Target.parent_path() / Name).string();
}

} // namespace

TOutputFile::~TOutputFile() {
    Discard();
}

std::optional<std::string> TOutputFile::Open(const std::string& Path) {
    auto Resolved = ResolveOutputTarget(Path);
    if (const auto* Fault = std::get_if<std::string>(&Resolved)) {
        return *Fault;
    }
    Target_ = std::get<TOutputTarget>(Resolved);
    switch (Target_.Kind) {
    case TOutputTarget::TKind::StandardOutput:
        Stream_ = stdout;
        return std::nullopt;
    case TOutputTarget::TKind::Direct:
        errno = 0;
        Stream_ = files::OpenExisting(Target_.File.string());
        return Stream_ != nullptr ? std::nullopt : std::optional(files::SystemReason());
    case TOutputTarget::TKind::Replaced:
        return CreateTemporary();
    }
    return std::nullopt;
}

std::optional<std::string> TOutputFile::CreateTemporary() {
    std::random_device Seed;
    std::mt19937 Random(Seed());
    // Null when the target does not exist yet, which leaves the permissions to the umask.
    const unsigned* KeepMode = Target_.Mode ? &*Target_.Mode : nullptr;
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        TemporaryPath_ = TemporaryNameFor(Target_.File, Random);
        // A stop signal between the creation and the listing would leave the file behind.
        files::HoldStopSignals();
        errno = 0;
        Stream_ = files::CreateNew(TemporaryPath_, KeepMode);
        // Saved at once, because the listing and the release of the signals may change errno.
        const int Fault = errno;
        const bool Listed = Stream_ != nullptr && TTemporaryFiles::Add(TemporaryPath_);
        files::ReleaseStopSignals();
        if (Listed) {
            return std::nullopt;
        }
        if (Stream_ != nullptr) {
            // The file exists but could not be listed for removal, so it is closed and deleted
            // here.
            Discard();
            return "too many outputs at once";
        }
        // Only a taken name is worth another try; a missing folder or a full disc would fail the
        // same way each time.
        if (Fault != EEXIST) {
            // The path is cleared because nothing was created under it; otherwise Discard would
            // unlink a file that is not this object's.
            TemporaryPath_.clear();
            errno = Fault;
            return files::SystemReason();
        }
    }
    TemporaryPath_.clear();
    return std::strerror(EEXIST);
}

// Needs a successful Open, since Stream_ must not be null. Any early return leaves Finished_
// false, so Commit refuses.
std::optional<std::string> TOutputFile::Finish() {
    errno = 0;
    // ferror catches an earlier failed write even when this last flush succeeds.
    if (std::fflush(Stream_) != 0 || std::ferror(Stream_) != 0) {
        return files::SystemReason();
    }
    if (Target_.Kind == TOutputTarget::TKind::StandardOutput) {
        Finished_ = true;
        return std::nullopt;
    }
    errno = 0;
    // Direct outputs skip this step, as fsync fails on a pipe or FIFO.
    if (Target_.Kind == TOutputTarget::TKind::Replaced && !files::FlushToDisc(Stream_)) {
        return files::SystemReason();
    }
    std::FILE* Closing = Stream_;
    // fclose ends the stream even when it fails, so the pointer is dropped first to keep Discard
    // from closing it twice.
    Stream_ = nullptr;
    errno = 0;
    if (std::fclose(Closing) != 0) {
        return files::SystemReason();
    }
    Finished_ = true;
    return std::nullopt;
}

std::optional<std::string> TOutputFile::Commit() {
    if (!Finished_) {
        return "the output is not complete";
    }
    if (TemporaryPath_.empty()) {
        return std::nullopt;
    }
    errno = 0;
    if (!files::ReplaceWith(TemporaryPath_, Target_.File.string())) {
        return files::SystemReason();
    }
    // Unlisted only after the rename: if that fails, the path stays set and Discard still removes
    // the file.
    TTemporaryFiles::Remove(TemporaryPath_);
    TemporaryPath_.clear();
    return std::nullopt;
}

// Can run repeatedly, as it resets what it releases. The stream is closed before the unlink
// because Windows refuses to delete a file held open this way.
void TOutputFile::Discard() {
    if (Stream_ != nullptr && Stream_ != stdout) {
        std::fclose(Stream_);
    }
    Stream_ = nullptr;
    if (!TemporaryPath_.empty()) {
        TTemporaryFiles::Remove(TemporaryPath_);
        files::RemoveFile(TemporaryPath_.c_str());
        TemporaryPath_.clear();
    }
}

} // namespace render
