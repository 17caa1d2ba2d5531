#pragma once

#include "FileCalls.h"

#include <string>
#include <string_view>
#include <variant>

namespace render {

// The output name that stands for standard output.
inline constexpr std::string_view StandardOutputName = "-";

// What an output path names once the system has followed its links, and so how it is written.
struct TOutputTarget {
    enum class TKind {
        // Standard output ("-") or another open descriptor of the process that a name leads to
        // (/dev/stdout, /dev/fd/N): written through it, at its offset and in its mode, never
        // closed, replaced or removed.
        Descriptor,
        // A regular file, or a name with nothing behind it yet: written to a temporary file
        // beside it that replaces it only when complete.
        Replaced,
        // An existing file of another kind (a device, a FIFO): written directly, never removed.
        Direct,
    };
    TKind Kind = TKind::Descriptor;
    // For a descriptor: which one.
    int Descriptor = 1;
    // What the system says the file is: two outputs with the same identity are one file.
    files::TIdentity Identity;
};

// The target of Path, or the reason it cannot be written (a directory, a loop of links).
std::variant<TOutputTarget, std::string> ResolveOutputTarget(const std::string& Path);

// Whether two output paths end at the same file: the same open descriptor, the same existing
// file (by its identity, a FIFO or a device as well), or for a name not there yet the same
// name in the same folder. A path that cannot be resolved is no file here: its writing fails
// with its own reason.
bool NameTheSameFile(const std::string& First, const std::string& Second);

} // namespace render
