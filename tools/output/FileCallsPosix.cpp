// The file calls of FileCalls.h on Linux: names resolved by the kernel (openat relative to held
// folders, the open-file links of /proc told apart by openat2), and the signal mask.

#include "FileCalls.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace render::files {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;

std::array<bool, 3> ClosedAtStart{};

// A descriptor closed however the function that opened it ends.
class TDescriptor {
  public:
    explicit TDescriptor(int Fd) : Fd_(Fd) {}
    ~TDescriptor() {
        if (Fd_ >= 0) {
            const int Fault = errno;
            close(Fd_);
            errno = Fault;
        }
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return Fd_; }
    bool Open() const { return Fd_ >= 0; }
    int Release() { return std::exchange(Fd_, -1); }
    void Reset(int Fd) { TDescriptor Old(std::exchange(Fd_, Fd)); }

  private:
    int Fd_;
};

TIdentity IdentityOfStatus(const struct stat& Status) {
    return TIdentity{
        static_cast<std::uint64_t>(Status.st_dev), static_cast<std::uint64_t>(Status.st_ino), {}};
}

// "a/b/c" as "a/b" and "c"; "c" as "." and "c"; "/c" as "/" and "c".
std::pair<std::string, std::string> SplitName(const std::string& Path) {
    const std::size_t Slash = Path.find_last_of('/');
    if (Slash == std::string::npos) {
        return {".", Path};
    }
    return {Slash == 0 ? "/" : Path.substr(0, Slash), Path.substr(Slash + 1)};
}

int OpenFolder(int From, const std::string& Path) {
    return openat(From, Path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether the system reaches Path through a link of /proc that stands for an open file (what
// /dev/stdout, /dev/fd/N and /proc/self/fd/N lead to) rather than through names.
bool ThroughOpenFileLink(const std::string& Path) {
    open_how How{};
    How.flags = O_PATH | O_CLOEXEC;
    How.resolve = RESOLVE_NO_MAGICLINKS;
    const long Fd = syscall(SYS_openat2, AT_FDCWD, Path.c_str(), &How, sizeof How);
    if (Fd >= 0) {
        close(static_cast<int>(Fd));
        return false;
    }
    return errno == ELOOP;
}

// The descriptor that a name's last word points to, where it names one: "stdout" is 1,
// "/dev/fd/7" is 7. -1 otherwise.
int DescriptorNamed(const std::string& Path) {
    const std::string Word = SplitName(Path).second;
    if (Word == "stdin" || Word == "stdout" || Word == "stderr") {
        return Word == "stdin" ? 0 : Word == "stdout" ? 1 : 2;
    }
    if (Word.empty() || Word.size() > 9 || Word.find_first_not_of("0123456789") != Word.npos) {
        return -1;
    }
    return std::stoi(Word);
}

// Which open descriptor of this process is on the file Status describes: the one the name says,
// where it is among them, otherwise the lowest. -1 where none is (another process's
// descriptor, the program's own executable).
int DescriptorOn(const struct stat& Status, const std::string& Path, int Except) {
    DIR* Listing = opendir("/proc/self/fd");
    if (Listing == nullptr) {
        return -1;
    }
    const int Named = DescriptorNamed(Path);
    int Found = -1;
    while (const dirent* Entry = readdir(Listing)) {
        if (Entry->d_name[0] == '.') {
            continue;
        }
        const int Fd = std::atoi(Entry->d_name);
        struct stat Other {};
        if (Fd == Except || Fd == dirfd(Listing) || fstat(Fd, &Other) != 0 ||
            Other.st_dev != Status.st_dev || Other.st_ino != Status.st_ino) {
            continue;
        }
        if (Fd == Named) {
            Found = Fd;
            break;
        }
        if (Found < 0 || Fd < Found) {
            Found = Fd;
        }
    }
    closedir(Listing);
    return Found;
}

// A name not there yet: the folder and name it would be created as, following dangling links
// from the folder each is in. Only the same-file check uses this; the file itself is created
// through the system's own following of the link.
std::variant<TResolved, int> ResolveMissing(const std::string& Path) {
    auto [FolderName, Name] = SplitName(Path);
    if (Name.empty()) {
        return EISDIR;
    }
    TDescriptor Folder(OpenFolder(AT_FDCWD, FolderName));
    for (int Hop = 0; Folder.Open(); ++Hop) {
        struct stat Status {};
        if (fstatat(Folder.Get(), Name.c_str(), &Status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || fstat(Folder.Get(), &Status) != 0) {
                return errno;
            }
            TResolved Result;
            Result.Identity = IdentityOfStatus(Status);
            Result.Identity.Name = Name;
            return Result;
        }
        if (!S_ISLNK(Status.st_mode)) {
            // Made meanwhile by someone else: not a name this run creates.
            return EEXIST;
        }
        if (Hop == MaxLinkHops) {
            return ELOOP;
        }
        std::string Target(PATH_MAX, '\0');
        const ssize_t Length = readlinkat(Folder.Get(), Name.c_str(), Target.data(), Target.size());
        if (Length < 0 || static_cast<std::size_t>(Length) == Target.size()) {
            return Length < 0 ? errno : ENAMETOOLONG;
        }
        Target.resize(static_cast<std::size_t>(Length));
        const auto [NextFolder, NextName] = SplitName(Target);
        if (NextName.empty()) {
            return EISDIR;
        }
        // A relative target is in the folder of its link.
        Folder.Reset(OpenFolder(Target[0] == '/' ? AT_FDCWD : Folder.Get(), NextFolder));
        Name = NextName;
    }
    return errno;
}

} // namespace

void PrepareStandardStreams() {
    for (int Fd = 0; Fd < 3; ++Fd) {
        if (fcntl(Fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        ClosedAtStart[static_cast<std::size_t>(Fd)] = true;
        // The lowest free descriptor is this one, as every lower one is open.
        const int Null = open("/dev/null", Fd == 0 ? O_RDONLY : O_WRONLY);
        if (Null >= 0 && Null != Fd) {
            dup2(Null, Fd);
            close(Null);
        }
    }
}

bool WasClosedAtStart(int Fd) {
    return Fd >= 0 && Fd < 3 && ClosedAtStart[static_cast<std::size_t>(Fd)];
}

std::vector<std::string> CommandLineArguments(int Count, char** Arguments) {
    return {Arguments + std::min(Count, 1), Arguments + Count};
}

bool WriteToConsole(std::FILE* /*Stream*/, const std::string& /*Text*/) {
    return false;
}

std::variant<TResolved, int> Resolve(const std::string& Path) {
    if (Path.empty()) {
        return ENOENT;
    }
    const TDescriptor File(open(Path.c_str(), O_PATH | O_CLOEXEC));
    if (!File.Open()) {
        return errno == ENOENT ? ResolveMissing(Path) : std::variant<TResolved, int>(errno);
    }
    struct stat Status {};
    if (fstat(File.Get(), &Status) != 0) {
        return errno;
    }
    TResolved Result;
    Result.Identity = IdentityOfStatus(Status);
    if (ThroughOpenFileLink(Path)) {
        Result.Descriptor = DescriptorOn(Status, Path, File.Get());
        if (Result.Descriptor >= 0) {
            Result.Kind = TResolved::TKind::Descriptor;
            return Result;
        }
    }
    if (S_ISDIR(Status.st_mode)) {
        return EISDIR;
    }
    Result.Kind = S_ISREG(Status.st_mode) ? TResolved::TKind::Regular : TResolved::TKind::Other;
    return Result;
}

TIdentity IdentityOf(int Fd) {
    struct stat Status {};
    return fstat(Fd, &Status) == 0 ? IdentityOfStatus(Status) : TIdentity{};
}

std::FILE* OpenDescriptor(int Fd) {
    const int Flags = WasClosedAtStart(Fd) ? -1 : fcntl(Fd, F_GETFL);
    if (Flags < 0 || (Flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return nullptr;
    }
    TDescriptor Copy(fcntl(Fd, F_DUPFD_CLOEXEC, 3));
    // "w" truncates nothing here, and unlike "a" leaves the descriptor's flags as they are.
    std::FILE* File = Copy.Open() ? fdopen(Copy.Get(), "wb") : nullptr;
    if (File != nullptr) {
        Copy.Release();
    }
    return File;
}

std::FILE* OpenExisting(const std::string& Path) {
    // Non-blocking, so that a device that would wait for a carrier opens at once; only a FIFO
    // without a reader (ENXIO) is opened again to wait for one.
    constexpr int Flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    TDescriptor Fd(open(Path.c_str(), Flags | O_NONBLOCK));
    if (!Fd.Open() && errno == ENXIO) {
        Fd.Reset(open(Path.c_str(), Flags));
    }
    if (!Fd.Open()) {
        return nullptr;
    }
    // Non-blocking only for the open: later writes wait for a slow reader as usual.
    const int Status = fcntl(Fd.Get(), F_GETFL);
    std::FILE* File = nullptr;
    if (Status >= 0 && fcntl(Fd.Get(), F_SETFL, Status & ~O_NONBLOCK) == 0) {
        File = fdopen(Fd.Get(), "wb");
    }
    if (File != nullptr) {
        Fd.Release();
    }
    return File;
}

namespace {

bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Whether Name in Folder is, itself and not through a link, the file Status describes.
bool NamedThere(int Folder, const std::string& Name, const struct stat& Status) {
    struct stat There {};
    return fstatat(Folder, Name.c_str(), &There, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(There, Status);
}

// The folder and name of the open file File, as the system says it is named; the errno value
// where it cannot say, or the file is no longer there under that name.
std::variant<std::pair<int, std::string>, int> NameOfOpenFile(int File, const struct stat& Status) {
    std::string Real(PATH_MAX, '\0');
    const std::string Self = "/proc/self/fd/" + std::to_string(File);
    const ssize_t Length = readlink(Self.c_str(), Real.data(), Real.size());
    if (Length < 0 || static_cast<std::size_t>(Length) == Real.size()) {
        return Length < 0 ? errno : ENAMETOOLONG;
    }
    Real.resize(static_cast<std::size_t>(Length));
    auto [FolderName, Name] = SplitName(Real);
    TDescriptor Folder(OpenFolder(AT_FDCWD, FolderName));
    if (!Folder.Open() || !NamedThere(Folder.Get(), Name, Status)) {
        // Renamed or removed meanwhile.
        return ENOENT;
    }
    return std::pair(Folder.Release(), std::move(Name));
}

} // namespace

std::variant<TPlace, int> FindPlace(const std::string& Path) {
    constexpr int WriteFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const auto [FolderName, Name] = SplitName(Path);
    if (Name.empty()) {
        return EISDIR;
    }
    TDescriptor Folder(OpenFolder(AT_FDCWD, FolderName));
    if (!Folder.Open()) {
        return errno;
    }
    TPlace Place;
    TDescriptor File(open(Path.c_str(), WriteFlags));
    if (!File.Open() && errno == ENOENT) {
        struct stat Link {};
        if (fstatat(Folder.Get(), Name.c_str(), &Link, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            Place.Folder = Folder.Release();
            Place.Name = Name;
            return Place;
        }
        // A dangling link: the system creates its target, where it says the link leads.
        File.Reset(open(Path.c_str(), WriteFlags | O_CREAT, 0666));
        Place.Created = File.Open();
    }
    struct stat Status {};
    if (!File.Open() || fstat(File.Get(), &Status) != 0) {
        return errno;
    }
    if (!S_ISREG(Status.st_mode)) {
        return EEXIST;
    }
    if (NamedThere(Folder.Get(), Name, Status)) {
        Place.Folder = Folder.Release();
        Place.Name = Name;
    } else {
        // The name is a link: the folder and name are those of the file it led to.
        auto Real = NameOfOpenFile(File.Get(), Status);
        if (const int* Fault = std::get_if<int>(&Real)) {
            return *Fault;
        }
        std::tie(Place.Folder, Place.Name) = std::get<std::pair<int, std::string>>(Real);
    }
    Place.Existed = !Place.Created;
    Place.Mode = static_cast<unsigned>(Status.st_mode & 07777);
    Place.Owner = static_cast<unsigned>(Status.st_uid);
    Place.Group = static_cast<unsigned>(Status.st_gid);
    return Place;
}

void ReleasePlace(TPlace& Place) {
    if (Place.Folder >= 0) {
        close(Place.Folder);
        Place.Folder = -1;
    }
}

std::FILE* CreateNewIn(const TPlace& Place, const std::string& Name) {
    TDescriptor Fd(openat(Place.Folder, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          Place.Existed ? 0600 : 0666));
    if (!Fd.Open()) {
        return nullptr;
    }
    bool Ready = true;
    if (Place.Existed) {
        // The owner first: a change of owner clears the set-id bits that the mode then restores.
        // Where the process may not give the file away, it still keeps the group if it may.
        // (GCC does not let a cast to void discard a result that glibc's checked build marks as
        // one to use; the group is kept where it may be, so its failure is left unread.)
        if (fchown(Fd.Get(), Place.Owner, Place.Group) != 0) {
            [[maybe_unused]] const int GroupKept =
                fchown(Fd.Get(), static_cast<uid_t>(-1), Place.Group);
        }
        Ready = fchmod(Fd.Get(), static_cast<mode_t>(Place.Mode)) == 0;
    }
    std::FILE* File = Ready ? fdopen(Fd.Get(), "wb") : nullptr;
    if (File != nullptr) {
        Fd.Release();
    } else {
        const int Fault = errno;
        unlinkat(Place.Folder, Name.c_str(), 0);
        errno = Fault;
    }
    return File;
}

TIdentity IdentityIn(const TPlace& Place, const std::string& Name) {
    struct stat Status {};
    if (fstatat(Place.Folder, Name.c_str(), &Status, AT_SYMLINK_NOFOLLOW) != 0) {
        return {};
    }
    return IdentityOfStatus(Status);
}

bool FlushToDisc(std::FILE* File) {
    return fsync(fileno(File)) == 0;
}

bool ReplaceIn(const TPlace& Place, const std::string& From, const std::string& To) {
    return renameat(Place.Folder, From.c_str(), Place.Folder, To.c_str()) == 0;
}

bool LinkIn(const TPlace& Place, const std::string& Existing, const std::string& Second) {
    struct stat Folder {};
    struct stat File {};
    if (fstat(Place.Folder, &Folder) != 0 ||
        fstatat(Place.Folder, Existing.c_str(), &File, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    const uid_t Me = geteuid();
    if ((Folder.st_mode & S_ISVTX) != 0 && Me != 0 && File.st_uid != Me && Folder.st_uid != Me) {
        errno = EPERM;
        return false;
    }
    return linkat(Place.Folder, Existing.c_str(), Place.Folder, Second.c_str(), 0) == 0;
}

void RemoveIn(const TPlace& Place, const char* Name) {
    unlinkat(Place.Folder, Name, 0);
}

const int* StopSignals() {
    // Every signal whose default ends the process and that arrives from outside; the size
    // limit's signal is ignored instead (ReportWriteFaultsAsErrors), and the faults of the
    // program itself (a bad address, say) are left to their defaults and to the sanitizers.
    static const auto Signals = [] {
        std::array<int, 64> List{};
        std::size_t Count = 0;
        for (const int Signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR}) {
            List[Count++] = Signal;
        }
        for (int Signal = SIGRTMIN; Signal <= SIGRTMAX && Count + 1 < List.size(); ++Signal) {
            List[Count++] = Signal;
        }
        return List;
    }();
    return Signals.data();
}

namespace {

sigset_t StopSignalSet() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const int* Signal = StopSignals(); *Signal != 0; ++Signal) {
        sigaddset(&Set, *Signal);
    }
    return Set;
}

// The mask from before the outermost hold, put back by the last release.
sigset_t MaskBeforeHold;
int HoldDepth = 0;

} // namespace

void HoldStopSignals() {
    const sigset_t Set = StopSignalSet();
    sigset_t Before;
    sigprocmask(SIG_BLOCK, &Set, &Before);
    if (HoldDepth++ == 0) {
        MaskBeforeHold = Before;
    }
}

void ReleaseStopSignals() {
    if (HoldDepth > 0 && --HoldDepth == 0) {
        sigprocmask(SIG_SETMASK, &MaskBeforeHold, nullptr);
    }
}

void ReportWriteFaultsAsErrors() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace render::files
