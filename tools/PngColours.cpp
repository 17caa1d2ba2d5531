#include "PngColours.h"

#include <algorithm>

namespace render {

namespace {

constexpr std::uint32_t RgbMask = 0xFFFFFFu;
constexpr std::uint32_t Black = 0x000000u;
constexpr std::uint32_t White = 0xFFFFFFu;

// The fewest of the bit depths a palette allows (1, 2, 4, 8) that number Count colours.
int PaletteBitDepth(std::size_t Count) {
    int Depth = 1;
    while ((std::size_t{1} << Depth) < Count) {
        Depth *= 2;
    }
    return Depth;
}

bool OnlyBlackAndWhite(const std::vector<std::uint32_t>& Colours) {
    return std::all_of(Colours.begin(), Colours.end(),
                       [](std::uint32_t Rgb) { return Rgb == Black || Rgb == White; });
}

// The form for a picture whose distinct colours are Colours, or that has more than a palette
// holds when Overflow is set.
TPngForm FormOf(std::vector<std::uint32_t> Colours, bool Overflow) {
    if (Overflow) {
        return {TPngForm::TKind::Rgb, 8, {}};
    }
    if (OnlyBlackAndWhite(Colours)) {
        return {TPngForm::TKind::BlackAndWhite, 1, {}};
    }
    const int Depth = PaletteBitDepth(Colours.size());
    return {TPngForm::TKind::Palette, Depth, std::move(Colours)};
}

} // namespace

bool TColourIndex::Add(std::uint32_t Rgb) {
    std::size_t K = Home(Rgb);
    for (; Slots_[K] != EmptySlot; K = (K + 1) & SlotMask) {
        if (Colours_[Slots_[K]] == Rgb) {
            return true;
        }
    }
    if (Colours_.size() == PaletteCapacity) {
        return false;
    }
    Slots_[K] = static_cast<std::int16_t>(Colours_.size());
    Colours_.push_back(Rgb);
    return true;
}

TPngForm ChoosePngForm(const std::uint32_t* Pixels, std::size_t Count) {
    TColourIndex Index;
    // Drawn pictures run in long stretches of one colour: only a change of colour is looked up.
    std::uint32_t Previous = 0;
    bool Any = false;
    for (std::size_t K = 0; K < Count; ++K) {
        const std::uint32_t Rgb = Pixels[K] & RgbMask;
        if (Any && Rgb == Previous) {
            continue;
        }
        if (!Index.Add(Rgb)) {
            return FormOf({}, true);
        }
        Previous = Rgb;
        Any = true;
    }
    return FormOf(Index.Colours(), false);
}

TPngForm PlainPngForm(const std::uint32_t* Pixels, std::size_t Count) {
    std::vector<std::uint32_t> Colours;
    for (std::size_t K = 0; K < Count; ++K) {
        const std::uint32_t Rgb = Pixels[K] & RgbMask;
        if (std::find(Colours.begin(), Colours.end(), Rgb) == Colours.end()) {
            Colours.push_back(Rgb);
            if (Colours.size() > PaletteCapacity) {
                return FormOf({}, true);
            }
        }
    }
    return FormOf(std::move(Colours), false);
}

} // namespace render
