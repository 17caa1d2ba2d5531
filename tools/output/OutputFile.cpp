/*
 * Writes one output to a temporary file beside its target and renames it into place, or writes
 * straight through when the target is a descriptor or a device. The calls run Open, Finish,
 * KeepOld, Commit, then Undo or Settle, and Commit refuses unless Finish has succeeded. Files made
 * on the way are held in entries whose name is empty when there is nothing to clean up; Forget and
 * the stop-signal list both work from these entries. Discard, run by the destructor, removes what
 * they still name unless a Commit or a failed Undo means it must stay.
 */
#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <variant>

namespace render {

namespace {

// A name already taken is tried again with other letters, up to this many times.
constexpr int TemporaryNameTries = 100;

// The longest name of one folder entry: NAME_MAX bytes on Linux, and as many UTF-16 units on
// Windows.
constexpr std::size_t LongestName = 255;

constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::string_view KeptSuffix = ".old";
constexpr std::size_t RandomLetters = 6;

// ".NAME.XXXXXX.tmp" beside the target: hidden, and in the same folder, so the rename that puts
// it in place is a single step. A long NAME is shortened (at a character's start) so that the
// whole stays a name the folder accepts.
std::string TemporaryNameFor(const std::string& Target, std::string_view Suffix,
                             std::mt19937& Random) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive and the array ends in a NUL: 37 bytes less 2 gives 35, the index
    // of the last letter.
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Letters - 2);
    // The 2 is for the two dots. With ".tmp" this leaves 255 - 2 - 6 - 4 = 243 bytes of the
    // target's name.
    const std::size_t Room = LongestName - 2 - RandomLetters - Suffix.size();
    std::size_t Kept = std::min(Target.size(), Room);
    // A UTF-8 continuation byte is 10xxxxxx.
    while (Kept > 0 && Kept < Target.size() &&
           (static_cast<unsigned char>(Target[Kept]) & 0xC0) == 0x80) {
        --Kept;
    }
    std::string Name(1, '.');
    Name.append(Target, 0, Kept).append(1, '.');
    for (std::size_t K = 0; K < RandomLetters; ++K) {
        Name.push_back(Letters[Pick(Random)]);
    }
    return Name.append(Suffix);
}

std::string Reason(int Errno) {
    return std::strerror(Errno);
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
    errno = 0;
    switch (Target_.Kind) {
    case TOutputTarget::TKind::Descriptor:
        Stream_ = files::OpenDescriptor(Target_.Descriptor);
        break;
    case TOutputTarget::TKind::Direct:
        Stream_ = files::OpenExisting(Path);
        break;
    case TOutputTarget::TKind::Replaced:
        return OpenReplaced(Path);
    }
    return Stream_ != nullptr ? std::nullopt : std::optional(files::SystemReason());
}

std::optional<std::string> TOutputFile::OpenReplaced(const std::string& Path) {
    // A stop signal between the making of a file and its listing would leave the file behind.
    files::HoldStopSignals();
    auto Found = files::FindPlace(Path);
    if (const int* Fault = std::get_if<int>(&Found)) {
        files::ReleaseStopSignals();
        return Reason(*Fault);
    }
    Place_ = std::get<files::TPlace>(Found);
    bool Listed = true;
    if (Place_.Created) {
        // The entry points at this object's Place_ and the list holds the entry's own address, so
        // neither may move while it is listed.
        Created_ = {&Place_, Place_.Name};
        Listed = TTemporaryFiles::Add(Created_);
    }
    files::ReleaseStopSignals();
    if (!Listed) {
        return "too many outputs at once";
    }
    return CreateTemporary();
}

std::optional<std::string> TOutputFile::CreateTemporary() {
    std::random_device Seed;
    std::mt19937 Random(Seed());
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        Temporary_ = {&Place_, TemporaryNameFor(Place_.Name, TemporarySuffix, Random)};
        files::HoldStopSignals();
        errno = 0;
        Stream_ = files::CreateNewIn(Place_, Temporary_.Name);
        // Saved at once, because listing the file and releasing the signals may change errno, and
        // only EEXIST leads to another try.
        const int Fault = errno;
        const bool Listed = Stream_ != nullptr && TTemporaryFiles::Add(Temporary_);
        files::ReleaseStopSignals();
        if (Listed) {
            Written_ = files::IdentityIn(Place_, Temporary_.Name);
            return std::nullopt;
        }
        if (Stream_ != nullptr) {
            // The file was made but found no free slot in the list, so it is closed and removed
            // here.
            Discard();
            return "too many outputs at once";
        }
        // No file was made under this name, and on EEXIST it belongs to someone else; cleared, so
        // that Discard cannot remove it.
        Temporary_.Name.clear();
        if (Fault != EEXIST) {
            errno = Fault;
            return files::SystemReason();
        }
    }
    return Reason(EEXIST);
}

std::optional<std::string> TOutputFile::Finish() {
    errno = 0;
    // The flush reports only on what was still buffered; ferror also remembers a write that failed
    // earlier, while the content was being produced.
    if (std::fflush(Stream_) != 0 || std::ferror(Stream_) != 0) {
        return files::SystemReason();
    }
    errno = 0;
    if (Target_.Kind == TOutputTarget::TKind::Replaced && !files::FlushToDisc(Stream_)) {
        return files::SystemReason();
    }
    std::FILE* Closing = Stream_;
    // fclose ends the stream even when it fails, so the pointer is dropped first and Discard
    // cannot close it a second time.
    Stream_ = nullptr;
    errno = 0;
    if (std::fclose(Closing) != 0) {
        return files::SystemReason();
    }
    Finished_ = true;
    return std::nullopt;
}

std::optional<std::string> TOutputFile::KeepOld() {
    if (Target_.Kind != TOutputTarget::TKind::Replaced || !Place_.Existed) {
        return std::nullopt;
    }
    std::random_device Seed;
    std::mt19937 Random(Seed());
    for (int Try = 0; Try < TemporaryNameTries; ++Try) {
        Kept_ = {&Place_, TemporaryNameFor(Place_.Name, KeptSuffix, Random)};
        files::HoldStopSignals();
        errno = 0;
        const bool Linked = files::LinkIn(Place_, Place_.Name, Kept_.Name);
        const int Fault = errno;
        const bool Listed = Linked && TTemporaryFiles::Add(Kept_);
        files::ReleaseStopSignals();
        if (Listed) {
            return std::nullopt;
        }
        if (Linked) {
            Forget(Kept_, true);
            return "too many outputs at once";
        }
        Kept_.Name.clear();
        if (Fault != EEXIST) {
            return Reason(Fault);
        }
    }
    return Reason(EEXIST);
}

std::optional<std::string> TOutputFile::Commit() {
    if (!Finished_) {
        return "the output is not complete";
    }
    if (Temporary_.Name.empty()) {
        return std::nullopt;
    }
    errno = 0;
    if (!files::ReplaceIn(Place_, Temporary_.Name, Place_.Name)) {
        return files::SystemReason();
    }
    // The rename used up the temporary name, so only the entry goes. After a failed rename it
    // stays, and Discard removes the file.
    Forget(Temporary_, false);
    Committed_ = true;
    return std::nullopt;
}

std::optional<std::string> TOutputFile::Undo() {
    if (!Committed_) {
        return std::nullopt;
    }
    if (!Kept_.Name.empty()) {
        errno = 0;
        if (!files::ReplaceIn(Place_, Kept_.Name, Place_.Name)) {
            // The old content now has no name but the kept one; this stops Settle and Discard from
            // removing it.
            KeepTheOldName_ = true;
            return files::SystemReason();
        }
        Forget(Kept_, false);
    } else if (files::IdentityIn(Place_, Place_.Name) == Written_) {
        // With no kept name the target is taken to have replaced nothing. It is removed only while
        // it still has the identity recorded when the temporary file was made, so a file that
        // another program has since put there stays.
        files::RemoveIn(Place_, Place_.Name.c_str());
        Forget(Created_, false);
    }
    Committed_ = false;
    return std::nullopt;
}

void TOutputFile::Settle() {
    Forget(Kept_, !KeepTheOldName_);
    Forget(Created_, false);
}

void TOutputFile::Forget(TTemporaryFiles::TEntry& Entry, bool AndRemoveTheFile) {
    if (Entry.Name.empty()) {
        return;
    }
    // Taken off the list before the name is cleared, since the signal handler reads the name
    // through the listed entry.
    TTemporaryFiles::Remove(Entry);
    if (AndRemoveTheFile) {
        files::RemoveIn(Place_, Entry.Name.c_str());
    }
    Entry.Name.clear();
}

void TOutputFile::Discard() {
    if (Stream_ != nullptr) {
        std::fclose(Stream_);
    }
    Stream_ = nullptr;
    Forget(Temporary_, true);
    // Once committed, this name holds the finished output and no longer the empty file, so it must
    // not be removed.
    Forget(Created_, !Committed_);
    Forget(Kept_, !KeepTheOldName_);
    // Released last, as the removals above still work through Place_.
    files::ReleasePlace(Place_);
}

} // namespace render
