#include "TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tooltest {

TTempDir::TTempDir() {
    std::string Template =
        (std::filesystem::temp_directory_path() / "surface-render-test-XXXXXX").string();
    if (mkdtemp(Template.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + Template);
    }
    Path_ = Template;
}

TTempDir::~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path_, Ignored);
}

std::vector<std::string> TTempDir::Entries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Path_)) {
        Names.push_back(Entry.path().filename().string());
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

} // namespace tooltest
