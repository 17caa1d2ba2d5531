/*
 * Sorts an output path into one of three ways of writing it, and uses the same resolution to tell
 * whether two paths end at one file.
 */
#include "OutputTarget.h"

#include <cstring>

namespace render {

std::variant<TOutputTarget, std::string> ResolveOutputTarget(const std::string& Path) {
    TOutputTarget Target;
    if (Path == StandardOutputName) {
        // The defaults of TOutputTarget already describe standard output, kind Descriptor and
        // number 1, so only the identity is filled in.
        Target.Identity = files::IdentityOf(Target.Descriptor);
        return Target;
    }
    const auto Resolved = files::Resolve(Path);
    if (const int* Fault = std::get_if<int>(&Resolved)) {
        return std::string(std::strerror(*Fault));
    }
    const files::TResolved& What = std::get<files::TResolved>(Resolved);
    Target.Identity = What.Identity;
    switch (What.Kind) {
    case files::TResolved::TKind::Descriptor:
        Target.Kind = TOutputTarget::TKind::Descriptor;
        Target.Descriptor = What.Descriptor;
        break;
    case files::TResolved::TKind::Regular:
    case files::TResolved::TKind::Missing:
        Target.Kind = TOutputTarget::TKind::Replaced;
        break;
    case files::TResolved::TKind::Other:
        Target.Kind = TOutputTarget::TKind::Direct;
        break;
    }
    return Target;
}

bool NameTheSameFile(const std::string& First, const std::string& Second) {
    const auto A = ResolveOutputTarget(First);
    const auto B = ResolveOutputTarget(Second);
    const auto* Left = std::get_if<TOutputTarget>(&A);
    const auto* Right = std::get_if<TOutputTarget>(&B);
    if (Left == nullptr || Right == nullptr) {
        return false;
    }
    const bool BothDescriptors = Left->Kind == TOutputTarget::TKind::Descriptor &&
                                 Right->Kind == TOutputTarget::TKind::Descriptor;
    // Compared by number first, so that "-" given twice matches even when the descriptor is closed
    // and has no identity. Different numbers go on to the identity check: 1 and 2 redirected to
    // the same file count as one.
    if (BothDescriptors && Left->Descriptor == Right->Descriptor) {
        return true;
    }
    // An empty identity is one the system could not give (a descriptor that is closed).
    return Left->Identity == Right->Identity && Left->Identity != files::TIdentity{};
}

} // namespace render
