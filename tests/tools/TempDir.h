#pragma once

#include <filesystem>
#include <vector>

namespace tooltest {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes.
class TTempDir {
  public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return Path_; }
    std::filesystem::path operator/(const std::filesystem::path& Name) const {
        return Path_ / Name;
    }
    // Names of the entries, sorted; empty when nothing was written here.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path Path_;
};

} // namespace tooltest
