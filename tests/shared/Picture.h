#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plot::test {

// A picture of 0xFFRRGGBB pixels, rows top to bottom, as the raster canvas stores them: what the
// tests and the start-up probe compare a screen or a canvas with.
struct TPicture {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;

    TPicture() = default;
    TPicture(std::int32_t W, std::int32_t H, std::uint32_t Fill);

    std::uint32_t At(std::int32_t X, std::int32_t Y) const { return Pixels[Index(X, Y)]; }
    void Set(std::int32_t X, std::int32_t Y, std::uint32_t Pixel) { Pixels[Index(X, Y)] = Pixel; }
    bool Holds(std::int64_t X, std::int64_t Y) const {
        return X >= 0 && X < Width && Y >= 0 && Y < Height;
    }

    friend bool operator==(const TPicture&, const TPicture&) = default;

  private:
    std::size_t Index(std::int32_t X, std::int32_t Y) const {
        return static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
               static_cast<std::size_t>(X);
    }
};

} // namespace plot::test
