/*
 * Prints the broken rule to stderr, then aborts the process.
 */
#include "Require.h"

#include <cstdio>
#include <cstdlib>

namespace surface_fuzz {

void Fail(const char* What) {
    std::fprintf(stderr, "invariant broken: %s\n", What);
    std::abort();
}

} // namespace surface_fuzz
