/*
 * Makes a uniquely named directory in the constructor, lists its entries on request and deletes
 * the whole tree in the destructor. For Windows a local mkdtemp with the POSIX signature is
 * supplied, so the constructor reads the same on both systems.
 */
#include "TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tooltest {

#ifdef _WIN32
// Windows has no mkdtemp: a random name is taken the same way, by a creation that fails if the
// name is there already.
namespace {
char* mkdtemp(char* Template) {
    std::string Name(Template);
    const std::size_t Xs = Name.rfind("XXXXXX");
    std::random_device Seed;
    std::mt19937 Draw(Seed());
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        for (std::size_t I = Xs; I < Xs + 6; ++I) {
            Name[I] = Letters[Draw() % (sizeof Letters - 1)];
        }
        std::error_code Failed;
        // True only if this call made the directory; a name already there gives false and the loop
        // draws another.
        if (std::filesystem::create_directory(Name, Failed)) {
            std::copy(Name.begin(), Name.end(), Template);
            return Template;
        }
    }
    errno = EEXIST;
    return nullptr;
}
} // namespace
#endif

TTempDir::TTempDir() {
    std::string Template =
        (std::filesystem::temp_directory_path() / "surface-render-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the Xs in Template's own buffer, so Path_ is taken from
    // it only after success.
    if (mkdtemp(Template.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + Template);
    }
    Path_ = Template;
}

TTempDir::~TTempDir() {
    std::error_code Ignored;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(Path_, Ignored);
}

std::vector<std::string> TTempDir::Entries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Path_)) {
        Names.push_back(Entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting makes the result comparable with a fixed
    // list.
    std::sort(Names.begin(), Names.end());
    return Names;
}

} // namespace tooltest
