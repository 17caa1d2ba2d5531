#pragma once

#include <cstdint>

namespace plot {

// Pixel arithmetic is 32-bit two's complement that wraps silently. Signed overflow is undefined in
// C++, so the operations go through uint32_t, whose wrap is defined, and back (modular since
// C++20).
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Keeps the low 32 bits of a wider integer, as a store into a 32-bit variable does.
constexpr std::int32_t Low32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

} // namespace plot
