#pragma once

#include <string>

namespace render {

// The temporary files of the running program that a stop signal must not leave behind. While a
// file is listed, an interrupt, termination or hang-up removes it and then ends the program as
// the signal would have. The list holds the names, not copies: each must stay unchanged in
// memory until it is taken off.
class TTemporaryFiles {
  public:
    // At most this many files are listed at once: one for each output of a run.
    static constexpr int Capacity = 4;

    // Lists Path; false when the list is full. The first call installs the signal handlers.
    static bool Add(const std::string& Path);
    // Takes Path off the list; its file is no longer the list's concern.
    static void Remove(const std::string& Path);
};

} // namespace render
