#pragma once

namespace surface_fuzz {

// Stops the run at once, naming the broken invariant, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* What);

inline void Require(bool Holds, const char* What) {
    if (!Holds) {
        Fail(What);
    }
}

} // namespace surface_fuzz
