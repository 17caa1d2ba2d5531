// The file calls of FileCalls.h on Windows: names resolved by std::filesystem, files known by
// their volume and index, and the few stop signals the C library there has.

#include "FileCalls.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace render::files {

namespace {

namespace fs = std::filesystem;

// The errno value that says what Windows' own error code says.
int ErrnoOf(DWORD Error) {
    switch (Error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SUPPORTED:
        return ENOTSUP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    default:
        return EIO;
    }
}

fs::path InFolder(const TPlace& Place, const std::string& Name) {
    return fs::path(Place.FolderPath) / fs::path(Name);
}

// A binary stream that owns Fd, a descriptor open for writing; null where Fd is negative (the open
// before failed) or no stream can be had (Fd is closed then).
std::FILE* StreamOwning(int Fd) {
    if (Fd < 0) {
        return nullptr;
    }
    std::FILE* File = _fdopen(Fd, "wb");
    if (File == nullptr) {
        _close(Fd);
    }
    return File;
}

} // namespace

void OpenClosedStandardStreams() {}

bool WasClosedAtStart(int /*Fd*/) {
    return false;
}

std::variant<TResolved, int> Resolve(const std::string& Path) {
    // Windows has no device and inode numbers that std::filesystem shows: a file is known by
    // its full path, links followed.
    std::error_code Fault;
    const fs::file_status Status = fs::status(Path, Fault);
    TResolved Result;
    switch (Status.type()) {
    case fs::file_type::not_found:
        Result.Kind = TResolved::TKind::Missing;
        break;
    case fs::file_type::regular:
        Result.Kind = TResolved::TKind::Regular;
        break;
    case fs::file_type::directory:
        return EISDIR;
    case fs::file_type::none:
        return Fault ? Fault.default_error_condition().value() : EIO;
    default:
        Result.Kind = TResolved::TKind::Other;
        break;
    }
    Result.Identity.Name = fs::weakly_canonical(fs::absolute(Path, Fault), Fault).string();
    if (Fault) {
        return Fault.default_error_condition().value();
    }
    return Result;
}

TIdentity IdentityOf(int Fd) {
    TIdentity Identity;
    Identity.Name = "descriptor " + std::to_string(Fd);
    return Identity;
}

std::FILE* OpenDescriptor(int Fd) {
    return StreamOwning(_dup(Fd));
}

namespace {

// Opens Path for writing as it is: neither created nor truncated.
int OpenForWriting(const std::string& Path) {
    return _open(Path.c_str(), _O_WRONLY | _O_BINARY);
}

} // namespace

std::FILE* OpenExisting(const std::string& Path) {
    return StreamOwning(OpenForWriting(Path));
}

std::variant<TPlace, int> FindPlace(const std::string& Path) {
    const fs::path Name(Path);
    TPlace Place;
    Place.FolderPath = Name.has_parent_path() ? Name.parent_path().string() : ".";
    Place.Name = Name.filename().string();
    std::error_code Fault;
    const fs::file_status Status = fs::status(Name, Fault);
    if (fs::is_regular_file(Status)) {
        // Opened for writing and closed again: the system's own answer to whether it may be.
        const int Probe = OpenForWriting(Path);
        if (Probe < 0) {
            return errno;
        }
        _close(Probe);
        Place.Existed = true;
        Place.Mode = static_cast<unsigned>(Status.permissions() & fs::perms::mask);
    }
    return Place;
}

void ReleasePlace(TPlace& /*Place*/) {}

std::FILE* CreateNewIn(const TPlace& Place, const std::string& Name) {
    const std::string Path = InFolder(Place, Name).string();
    return StreamOwning(
        _open(Path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE));
}

TIdentity IdentityIn(const TPlace& Place, const std::string& Name) {
    // The volume's serial number and the file's index on it, Windows' device and inode.
    const HANDLE File = CreateFileW(
        InFolder(Place, Name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (File == INVALID_HANDLE_VALUE) {
        return {};
    }
    BY_HANDLE_FILE_INFORMATION Information{};
    TIdentity Identity;
    if (GetFileInformationByHandle(File, &Information) != 0) {
        Identity.Device = Information.dwVolumeSerialNumber;
        Identity.Inode = (static_cast<std::uint64_t>(Information.nFileIndexHigh) << 32) |
                         Information.nFileIndexLow;
    }
    CloseHandle(File);
    return Identity;
}

bool FlushToDisc(std::FILE* File) {
    return _commit(_fileno(File)) == 0;
}

bool ReplaceIn(const TPlace& Place, const std::string& From, const std::string& To) {
    // The narrow names are in the system's code page, as the command line gave them.
    if (MoveFileExW(InFolder(Place, From).c_str(), InFolder(Place, To).c_str(),
                    MOVEFILE_REPLACE_EXISTING) != 0) {
        return true;
    }
    errno = ErrnoOf(GetLastError());
    return false;
}

bool LinkIn(const TPlace& Place, const std::string& Existing, const std::string& Second) {
    if (CreateHardLinkW(InFolder(Place, Second).c_str(), InFolder(Place, Existing).c_str(),
                        nullptr) != 0) {
        return true;
    }
    errno = ErrnoOf(GetLastError());
    return false;
}

void RemoveIn(const TPlace& Place, const char* Name) {
    // A console interrupt runs its handler on a thread of its own, where this is allowed.
    _wunlink(InFolder(Place, Name).c_str());
}

const int* StopSignals() {
    static constexpr int Signals[] = {SIGINT, SIGTERM, 0};
    return Signals;
}

void HoldStopSignals() {}

void ReleaseStopSignals() {}

void ReportWriteFaultsAsErrors() {}

} // namespace render::files
