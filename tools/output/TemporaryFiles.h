#pragma once

#include "FileCalls.h"

#include <string>

namespace render {

// The temporary files of the running program that a stop signal must not leave behind. While a
// file is listed, any of the stop signals removes it and then ends the program as the signal
// would have. The list holds the entries, not copies: each must stay unchanged in memory until
// it is taken off.
class TTemporaryFiles {
  public:
    // A file to remove: its name in the folder of a place.
    struct TEntry {
        const files::TPlace* Place = nullptr;
        std::string Name;
    };

    // At most this many files are listed at once: two for each output of a run (its temporary
    // file, and the old file kept or the empty file made through a link), for up to four
    // outputs; a run with more fails ("too many outputs at once").
    static constexpr int Capacity = 8;

    // Lists Entry; false when the list is full. The first call installs the signal handlers.
    static bool Add(const TEntry& Entry);
    // Takes Entry off the list; its file is no longer the list's concern.
    static void Remove(const TEntry& Entry);
};

} // namespace render
