#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace render {

// What an output path names once its symbolic links are followed, and so how it is written.
struct TOutputTarget {
    enum class TKind {
        // Standard output ("-"): written directly, never closed or removed.
        StandardOutput,
        // A regular file, or a name with nothing behind it yet: written to a temporary file
        // beside it that replaces it only when complete.
        Replaced,
        // An existing file of another kind (a device, a FIFO): written directly, never removed.
        Direct,
    };
    TKind Kind = TKind::StandardOutput;
    // The file that is written or replaced; a link to it stays a link.
    std::filesystem::path File;
    // The permission bits of the regular file being replaced, if it exists.
    std::optional<unsigned> Mode;
};

// The target of Path, or the reason it cannot be written (a directory, a loop of links).
std::variant<TOutputTarget, std::string> ResolveOutputTarget(const std::string& Path);

// Whether two output paths end at the same file: the same device and inode where both exist,
// otherwise the same absolute path once the links are followed. Standard output is no file.
bool NameTheSameFile(const std::string& First, const std::string& Second);

} // namespace render
