#include "OutputTarget.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace render {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;

std::string Reason(int Errno) {
    return std::strerror(Errno);
}

// Follows Path's links one at a time, so that a link to a name not yet there ends at that name
// (the file is created there) instead of being replaced by a file.
std::variant<fs::path, std::string> FollowLinks(fs::path Path) {
    for (int Hop = 0; Hop <= MaxLinkHops; ++Hop) {
        std::error_code Fault;
        const fs::file_status Status = fs::symlink_status(Path, Fault);
        if (Fault || !fs::is_symlink(Status)) {
            return Path;
        }
        const fs::path Target = fs::read_symlink(Path, Fault);
        if (Fault) {
            return Fault.message();
        }
        Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
    }
    return Reason(ELOOP);
}

} // namespace

std::variant<TOutputTarget, std::string> ResolveOutputTarget(const std::string& Path) {
    if (Path == "-") {
        return TOutputTarget{};
    }
    auto Followed = FollowLinks(Path);
    if (const auto* Fault = std::get_if<std::string>(&Followed)) {
        return *Fault;
    }
    TOutputTarget Target;
    Target.File = std::get<fs::path>(Followed);
    std::error_code Fault;
    const fs::file_status Status = fs::status(Target.File, Fault);
    switch (Status.type()) {
    case fs::file_type::not_found:
        Target.Kind = TOutputTarget::TKind::Replaced;
        return Target;
    case fs::file_type::regular:
        Target.Kind = TOutputTarget::TKind::Replaced;
        Target.Mode = static_cast<unsigned>(Status.permissions() & fs::perms::mask);
        return Target;
    case fs::file_type::directory:
        return Reason(EISDIR);
    case fs::file_type::none:
        // The status itself could not be read (a folder that may not be searched, say).
        return Fault ? Fault.message() : Reason(EIO);
    default:
        Target.Kind = TOutputTarget::TKind::Direct;
        return Target;
    }
}

bool NameTheSameFile(const std::string& First, const std::string& Second) {
    if (First == "-" || Second == "-") {
        return false;
    }
    std::error_code Fault;
    if (fs::exists(First, Fault) && fs::exists(Second, Fault)) {
        return fs::equivalent(First, Second, Fault);
    }
    const auto A = FollowLinks(First);
    const auto B = FollowLinks(Second);
    if (!std::holds_alternative<fs::path>(A) || !std::holds_alternative<fs::path>(B)) {
        return false;
    }
    const fs::path Left = fs::weakly_canonical(fs::absolute(std::get<fs::path>(A)), Fault);
    const fs::path Right = fs::weakly_canonical(fs::absolute(std::get<fs::path>(B)), Fault);
    return Left == Right;
}

} // namespace render
