#pragma once

// Emscripten's C++ library (Debian 12's) has no std::bit_cast yet; its compiler's builtin, which
// the library's own would wrap, stands in for it. Forced into the page's build of every source.
#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& Value) noexcept {
    return __builtin_bit_cast(To, Value);
}
} // namespace std
#endif
