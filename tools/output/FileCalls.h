#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

// The few calls of the operating system that safe outputs need and the C library does not
// offer, one function each, so that the rest of the program reads the same on every system;
// paths are UTF-8 everywhere (Windows gets them as UTF-16). Names are resolved by the system
// itself, links included, so that its own rules about them (protected links in shared folders, say)
// hold for this program as for any other.
namespace render::files {

// What the latest failed call left in errno, in words; "write error" where it left nothing (a
// short write to a full stream, say).
std::string SystemReason();

// Before anything else is opened: opens the null device on each of descriptors 0, 1 and 2 that
// is closed, so that no file of the program takes a standard stream's place, and remembers which
// were (writing to one of them still fails); on Windows, switches standard output to binary, as
// the text mode there would turn each line break into two bytes.
void PrepareStandardStreams();
bool WasClosedAtStart(int Fd);

// The command-line arguments after the program's name, in UTF-8. POSIX systems hand the bytes
// over as they are; Windows' own command line is UTF-16, while the narrow one would have lost
// every character outside the code page.
std::vector<std::string> CommandLineArguments(int Count, char** Arguments);

// Writes Text (UTF-8) through the console's wide calls where Stream is a console window; false
// where it is not (a file, a pipe, a POSIX terminal), which takes the bytes as they are.
bool WriteToConsole(std::FILE* Stream, const std::string& Text);

// A file as the system knows it: the device and inode of an existing one (on Windows the
// volume's serial number and the file's index, or for a device its full name), or for a name
// not there yet, its folder's with the name in it (on Windows in upper case, as the file system
// compares names).
struct TIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::string Name;
    bool operator==(const TIdentity&) const = default;
};

// What a name leads to, once the system has followed its links.
struct TResolved {
    enum class TKind {
        // An open descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N).
        Descriptor,
        Regular,
        // A device, a FIFO, a socket.
        Other,
        // Nothing there yet (a dangling link leads to the name it would create).
        Missing,
    };
    TKind Kind = TKind::Missing;
    int Descriptor = -1;
    TIdentity Identity;
};

// What Path leads to, or the errno value of the reason it leads nowhere. Opens nothing for
// writing and changes nothing.
std::variant<TResolved, int> Resolve(const std::string& Path);

// The identity of what the open descriptor Fd is on.
TIdentity IdentityOf(int Fd);

// A stream of its own on the open descriptor Fd, sharing its offset and its mode (appending,
// say): nothing is truncated or replaced. Fails with EBADF where Fd is not open for writing or
// was closed at start. On a fault: nullptr, with errno set.
std::FILE* OpenDescriptor(int Fd);

// Opens an existing file that is not a regular one (a character device, a FIFO) for writing,
// without creating or truncating it. A FIFO that no process is reading yet waits for its reader,
// as for any program (a stop signal still ends the wait). On a fault: nullptr, with errno set.
std::FILE* OpenExisting(const std::string& Path);

// Where a regular file (or a name not there yet) really is: the folder that holds it, kept open
// where the system allows, so that the temporary file and the renames happen there whatever
// becomes of the names meanwhile, and what the file there is like.
struct TPlace {
    // The folder's descriptor (POSIX), or -1.
    int Folder = -1;
    // The folder's path (Windows).
    std::string FolderPath;
    // The file's name in the folder.
    std::string Name;
    // A file was there before the run: its permission bits and owner are the new file's.
    bool Existed = false;
    unsigned Mode = 0;
    unsigned Owner = 0;
    unsigned Group = 0;
    // The program made the file, empty, through a dangling link (the link's target is created
    // where the system says); it goes again unless the run succeeds.
    bool Created = false;
};

// Finds where Path is to be replaced. Opens an existing file for writing first (without
// creating or truncating it), so that a file the system would not let the user write is refused
// with the system's own reason. On a fault: the errno value.
std::variant<TPlace, int> FindPlace(const std::string& Path);

// Lets go of what FindPlace kept open.
void ReleasePlace(TPlace& Place);

// Creates Name in Place's folder, failing if the name is taken. Where a file existed it gets
// that file's owner and group (as far as the process may give them) and permission bits;
// otherwise those of a new file under the umask. On a fault: nullptr, with errno set.
std::FILE* CreateNewIn(const TPlace& Place, const std::string& Name);

// The identity of Name in Place's folder, without following a link; empty where there is none.
TIdentity IdentityIn(const TPlace& Place, const std::string& Name);

// Makes what was written to File durable: after this, a crash keeps the bytes. False with errno
// set on a fault.
bool FlushToDisc(std::FILE* File);

// Puts From in the place of To in one step, both in Place's folder, replacing To if it exists.
// False with errno set on a fault.
bool ReplaceIn(const TPlace& Place, const std::string& From, const std::string& To);

// Gives the file Existing in Place's folder a second name there, where the process may remove
// that name again (in a shared folder, one with the restricted deletion flag, only the owner of
// the file or of the folder may). False with errno set.
bool LinkIn(const TPlace& Place, const std::string& Existing, const std::string& Second);

// Removes Name from Place's folder; safe to call from a signal handler.
void RemoveIn(const TPlace& Place, const char* Name);

// The signals that end the program by default and that it can catch, as a list that ends with
// 0: each removes the temporary files first.
const int* StopSignals();

// Holds back the stop signals until ReleaseStopSignals, so that a temporary file's creation and
// its registration for removal, or the renames of a run's outputs, happen as one step. The
// release puts back the signal mask as it was. Does nothing where signals cannot be held.
void HoldStopSignals();
void ReleaseStopSignals();

// A reader that goes away (a closed pipe or FIFO) and a file size limit show as failed writes
// instead of killing the process, so that the program can clean up and say what happened.
void ReportWriteFaultsAsErrors();

} // namespace render::files
