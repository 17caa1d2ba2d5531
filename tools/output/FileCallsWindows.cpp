// The file calls of FileCalls.h on Windows: every name goes to the system's wide calls as UTF-16,
// a file is known by its volume's serial number and its index on the volume (case, hard links,
// short 8.3 names and \\?\ forms of one file are one file), devices by their full names, and the
// few stop signals the C library there has.

#include "FileCalls.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace render::files {

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle closed however the function that opened it ends.
class THandle {
  public:
    explicit THandle(HANDLE Handle) : Handle_(Handle) {}
    ~THandle() {
        if (Open()) {
            CloseHandle(Handle_);
        }
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    HANDLE Get() const { return Handle_; }
    bool Open() const { return Handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Release() { return std::exchange(Handle_, INVALID_HANDLE_VALUE); }

  private:
    HANDLE Handle_;
};

// The errno value that says what Windows' own error code says.
int ErrnoOf(DWORD Error) {
    switch (Error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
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
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_SUPPORTED:
        return ENOTSUP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    default:
        return EIO;
    }
}

// The last error of the system, as errno; for the callers that report through errno.
void SetErrnoFromLastError() {
    errno = ErrnoOf(GetLastError());
}

std::wstring Wide(const std::string& Text) {
    const int Length = static_cast<int>(Text.size());
    const int Count = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Length, nullptr, 0);
    std::wstring Result(static_cast<std::size_t>(Count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Length, Result.data(), Count);
    return Result;
}

std::string Utf8(const std::wstring& Text) {
    const int Length = static_cast<int>(Text.size());
    const int Count =
        WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, nullptr, 0, nullptr, nullptr);
    std::string Result(static_cast<std::size_t>(Count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, Result.data(), Count, nullptr, nullptr);
    return Result;
}

// Upper case as the file system compares names (NTFS folds case by a table of upper cases).
std::wstring Folded(std::wstring Name) {
    CharUpperBuffW(Name.data(), static_cast<DWORD>(Name.size()));
    return Name;
}

// The absolute form of Path as the system forms it ("NUL" is "\\.\NUL"), and where its last
// name starts in it (the end where Path ends in a separator).
std::pair<std::wstring, std::size_t> FullName(const std::wstring& Path) {
    const DWORD Size = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
    std::wstring Full(Size, L'\0');
    wchar_t* Name = nullptr;
    const DWORD Length = GetFullPathNameW(Path.c_str(), Size, Full.data(), &Name);
    if (Length == 0 || Length >= Size) {
        return {Path, Path.size()};
    }
    Full.resize(Length);
    return {Full, Name == nullptr ? Full.size() : static_cast<std::size_t>(Name - Full.data())};
}

// The full form of Path split into its folder (without a final separator, but for a drive's
// root) and its last name; the name is empty where Path ends in a separator.
std::pair<std::wstring, std::wstring> FullFolderAndName(const std::wstring& Path) {
    const auto [Full, At] = FullName(Path);
    std::wstring Folder = Full.substr(0, At);
    if (Folder.size() > 1 && (Folder.back() == L'\\' || Folder.back() == L'/') &&
        Folder[Folder.size() - 2] != L':') {
        Folder.pop_back();
    }
    return {Folder, Full.substr(At)};
}

std::wstring InFolder(const std::string& Folder, const std::string& Name) {
    std::wstring Path = Wide(Folder);
    if (!Path.empty() && Path.back() != L'\\' && Path.back() != L'/') {
        Path.push_back(L'\\');
    }
    return Path + Wide(Name);
}

std::wstring InFolder(const TPlace& Place, const std::string& Name) {
    return InFolder(Place.FolderPath, Name);
}

// The volume's serial number and the file's index on it: Windows' device and inode. Empty where
// the system gives none.
TIdentity IdentityOfHandle(HANDLE File) {
    BY_HANDLE_FILE_INFORMATION Information{};
    if (GetFileInformationByHandle(File, &Information) == 0) {
        return {};
    }
    return TIdentity{Information.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(Information.nFileIndexHigh) << 32) |
                         Information.nFileIndexLow,
                     {}};
}

bool IsFolder(HANDLE File) {
    BY_HANDLE_FILE_INFORMATION Information{};
    return GetFileInformationByHandle(File, &Information) != 0 &&
           (Information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Opens Path to ask about it, links followed, folders too; nothing is changed.
HANDLE OpenToAsk(const std::wstring& Path) {
    return CreateFileW(Path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A name not there yet: the identity of its folder, with the name as the file system compares
// it.
std::variant<TResolved, int> ResolveMissing(const std::wstring& Path) {
    const auto [Folder, Name] = FullFolderAndName(Path);
    if (Name.empty()) {
        return EISDIR;
    }
    const THandle Held(OpenToAsk(Folder));
    if (!Held.Open()) {
        return ErrnoOf(GetLastError());
    }
    TResolved Result;
    Result.Kind = TResolved::TKind::Missing;
    Result.Identity = IdentityOfHandle(Held.Get());
    Result.Identity.Name = Utf8(Folded(Name));
    return Result;
}

// A binary stream that owns Handle, open for writing; null with errno set where there is none.
std::FILE* StreamOwning(THandle& Handle) {
    if (!Handle.Open()) {
        SetErrnoFromLastError();
        return nullptr;
    }
    const int Fd = _open_osfhandle(reinterpret_cast<intptr_t>(Handle.Get()), _O_WRONLY | _O_BINARY);
    if (Fd < 0) {
        return nullptr;
    }
    Handle.Release();
    std::FILE* File = _fdopen(Fd, "wb");
    if (File == nullptr) {
        _close(Fd);
    }
    return File;
}

// Opens Path for writing as it is: neither created nor truncated.
HANDLE OpenForWriting(const std::wstring& Path) {
    return CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// The name the system gives the open file File, links followed and in the case and long form
// it has in its folder; empty where it gives none.
std::wstring FinalName(HANDLE File) {
    const DWORD Size = GetFinalPathNameByHandleW(File, nullptr, 0, FILE_NAME_NORMALIZED);
    if (Size == 0) {
        return {};
    }
    std::wstring Name(Size, L'\0');
    const DWORD Length = GetFinalPathNameByHandleW(File, Name.data(), Size, FILE_NAME_NORMALIZED);
    if (Length == 0 || Length >= Size) {
        return {};
    }
    Name.resize(Length);
    return Name;
}

} // namespace

void PrepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
}

bool WasClosedAtStart(int /*Fd*/) {
    return false;
}

std::vector<std::string> CommandLineArguments(int /*Count*/, char** /*Arguments*/) {
    int Count = 0;
    wchar_t** Words = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Arguments;
    for (int K = 1; Words != nullptr && K < Count; ++K) {
        Arguments.push_back(Utf8(Words[K]));
    }
    LocalFree(Words);
    return Arguments;
}

bool WriteToConsole(std::FILE* Stream, const std::string& Text) {
    const HANDLE Console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
    DWORD Mode = 0;
    if (Console == INVALID_HANDLE_VALUE || GetConsoleMode(Console, &Mode) == 0) {
        return false;
    }
    std::fflush(Stream);
    const std::wstring Message = Wide(Text);
    DWORD Written = 0;
    WriteConsoleW(Console, Message.data(), static_cast<DWORD>(Message.size()), &Written, nullptr);
    return true;
}

std::variant<TResolved, int> Resolve(const std::string& Path) {
    if (Path.empty()) {
        return ENOENT;
    }
    const std::wstring Name = Wide(Path);
    const THandle File(OpenToAsk(Name));
    if (!File.Open()) {
        const DWORD Error = GetLastError();
        return Error == ERROR_FILE_NOT_FOUND ? ResolveMissing(Name)
                                             : std::variant<TResolved, int>(ErrnoOf(Error));
    }
    TResolved Result;
    if (GetFileType(File.Get()) != FILE_TYPE_DISK) {
        // A device (NUL, CON) or a pipe: known by its full name, which the system gives every
        // spelling of it.
        Result.Kind = TResolved::TKind::Other;
        Result.Identity.Name = Utf8(Folded(FullName(Name).first));
        return Result;
    }
    if (IsFolder(File.Get())) {
        return EISDIR;
    }
    Result.Kind = TResolved::TKind::Regular;
    Result.Identity = IdentityOfHandle(File.Get());
    return Result;
}

TIdentity IdentityOf(int Fd) {
    // A descriptor the program was given is known by its number only: the system answers about
    // its file only where the handle was opened to read attributes, which a shell's redirection
    // need not do.
    TIdentity Identity;
    Identity.Name = "descriptor " + std::to_string(Fd);
    return Identity;
}

std::FILE* OpenDescriptor(int Fd) {
    const int Copy = _dup(Fd);
    std::FILE* File = Copy >= 0 ? _fdopen(Copy, "wb") : nullptr;
    if (Copy >= 0 && File == nullptr) {
        _close(Copy);
    }
    return File;
}

std::FILE* OpenExisting(const std::string& Path) {
    THandle File(OpenForWriting(Wide(Path)));
    return StreamOwning(File);
}

std::variant<TPlace, int> FindPlace(const std::string& Path) {
    const std::wstring Name = Wide(Path);
    std::pair<std::wstring, std::wstring> Where = FullFolderAndName(Name);
    if (Where.second.empty()) {
        return EISDIR;
    }
    // Opened for writing first: the system's own answer to whether the file may be written.
    const THandle File(OpenForWriting(Name));
    if (!File.Open() && GetLastError() != ERROR_FILE_NOT_FOUND) {
        return ErrnoOf(GetLastError());
    }
    TPlace Place;
    if (File.Open()) {
        if (GetFileType(File.Get()) != FILE_TYPE_DISK) {
            return EEXIST;
        }
        Place.Existed = true;
        // Replaced under the name it has in its folder, which a short name or another case
        // would change, and in the folder a link leads to.
        const std::wstring Final = FinalName(File.Get());
        if (!Final.empty()) {
            Where = FullFolderAndName(Final);
        }
    }
    Place.FolderPath = Utf8(Where.first);
    Place.Name = Utf8(Where.second);
    return Place;
}

void ReleasePlace(TPlace& /*Place*/) {}

std::FILE* CreateNewIn(const TPlace& Place, const std::string& Name) {
    // Shared for deletion, so that a stop signal may remove it while it is open.
    THandle File(CreateFileW(InFolder(Place, Name).c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    return StreamOwning(File);
}

TIdentity IdentityIn(const TPlace& Place, const std::string& Name) {
    const THandle File(
        CreateFileW(InFolder(Place, Name).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return File.Open() ? IdentityOfHandle(File.Get()) : TIdentity{};
}

bool FlushToDisc(std::FILE* File) {
    return _commit(_fileno(File)) == 0;
}

bool ReplaceIn(const TPlace& Place, const std::string& From, const std::string& To) {
    if (MoveFileExW(InFolder(Place, From).c_str(), InFolder(Place, To).c_str(),
                    MOVEFILE_REPLACE_EXISTING) != 0) {
        return true;
    }
    SetErrnoFromLastError();
    return false;
}

bool LinkIn(const TPlace& Place, const std::string& Existing, const std::string& Second) {
    if (CreateHardLinkW(InFolder(Place, Second).c_str(), InFolder(Place, Existing).c_str(),
                        nullptr) != 0) {
        return true;
    }
    SetErrnoFromLastError();
    return false;
}

void RemoveIn(const TPlace& Place, const char* Name) {
    // A console interrupt runs its handler on a thread of its own, where this is allowed.
    DeleteFileW(InFolder(Place, Name).c_str());
}

const int* StopSignals() {
    static constexpr int Signals[] = {SIGINT, SIGTERM, 0};
    return Signals;
}

void HoldStopSignals() {}

void ReleaseStopSignals() {}

void ReportWriteFaultsAsErrors() {}

} // namespace render::files
