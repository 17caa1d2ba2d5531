/*
 * Allocates W times H pixels, all Fill, multiplying in std::size_t.
 */
#include "Picture.h"

namespace plot::test {

TPicture::TPicture(std::int32_t W, std::int32_t H, std::uint32_t Fill)
    : Width(W), Height(H), Pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), Fill) {
}

} // namespace plot::test
