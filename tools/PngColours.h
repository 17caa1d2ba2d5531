#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// The most colours a PNG palette holds.
inline constexpr std::size_t PaletteCapacity = 256;

// A picture's distinct colours, 0xRRGGBB in the order they first appear, each with its place in
// that order; at most PaletteCapacity of them. An open-addressed table four times the palette's
// size, so that a look-up almost always lands on its colour or on an empty slot at once.
class TColourIndex {
  public:
    static constexpr int Absent = -1;

    TColourIndex() { Slots_.fill(EmptySlot); }

    // Rgb's place in the order of first appearance, or Absent.
    int Find(std::uint32_t Rgb) const {
        for (std::size_t K = Home(Rgb);; K = (K + 1) & SlotMask) {
            if (Slots_[K] == EmptySlot) {
                return Absent;
            }
            if (Colours_[Slots_[K]] == Rgb) {
                return Slots_[K];
            }
        }
    }

    // Adds Rgb when it is new. False when it is new and the index already holds PaletteCapacity
    // colours: the picture needs more than a palette.
    bool Add(std::uint32_t Rgb);

    // The colours in the order they first appeared.
    const std::vector<std::uint32_t>& Colours() const { return Colours_; }

  private:
    static constexpr std::size_t SlotCount = 4 * PaletteCapacity;
    static constexpr std::size_t SlotMask = SlotCount - 1;
    static constexpr std::int16_t EmptySlot = -1;
    static_assert((SlotCount & SlotMask) == 0, "the probe wraps by masking");

    // Fibonacci hashing: the multiplier spreads the colour's bits into the top ones kept.
    static std::size_t Home(std::uint32_t Rgb) {
        return static_cast<std::size_t>((Rgb * 0x9E3779B1u) >> 22) & SlotMask;
    }

    std::array<std::int16_t, SlotCount> Slots_{};
    std::vector<std::uint32_t> Colours_;
};

// How a PNG stores a picture exactly in the fewest bits per pixel its colours allow.
struct TPngForm {
    enum class TKind {
        BlackAndWhite, // one-bit grey: 0 black, 1 white
        Palette,       // indices into Colours, 1, 2, 4 or 8 bits each
        Rgb,           // three 8-bit channels
    };
    TKind Kind = TKind::Rgb;
    int BitDepth = 8;
    // The palette, 0xRRGGBB in the order the colours first appear; empty unless Kind is Palette.
    std::vector<std::uint32_t> Colours;

    friend bool operator==(const TPngForm&, const TPngForm&) = default;
};

// The form for Count pixels of 0xFFRRGGBB (the top byte ignored): black and white when the
// picture holds no other colour, else a palette of the fewest bits that number its colours while
// there are at most PaletteCapacity of them, else RGB.
TPngForm ChoosePngForm(const std::uint32_t* Pixels, std::size_t Count);

// The form's rule written out plainly, colour by colour, for the tests to hold ChoosePngForm to.
TPngForm PlainPngForm(const std::uint32_t* Pixels, std::size_t Count);

} // namespace render
