/*
 * Serves cosines and sines of grid coordinates from two tables, one per function, each allocated
 * at its first lookup. Count and index pick the slot, and the function runs only when that slot is
 * unfilled or holds another coordinate, whose value it then replaces. A changed range therefore
 * needs no reset.
 */
#include "GridTrig.h"

#include "ExtendedTrig.h"
#include "PlotState.h"

#include <bit>
#include <cassert>

namespace plot {

namespace {

// The slots of every count before Count, Count + 1 of them for each count from 1 on.
static_assert(MinGridCount == 1);
constexpr std::size_t SlotsBefore(std::int32_t Count) {
    // For Count = 3 this is 2 * 5 / 2 = 5: two slots for count 1 and three for count 2.
    return static_cast<std::size_t>((Count - 1) * (Count + 2) / 2);
}

constexpr std::size_t SlotCount = SlotsBefore(MaxGridCount + 1);

template <typename TSlot, typename TFunction>
TExtended Remembered(std::vector<TSlot>& Slots, std::size_t Index, double Coordinate,
                     TFunction Function) {
    if (Slots.empty()) {
        Slots.resize(SlotCount);
    }
    TSlot& Slot = Slots[Index];
    // Compared as bits, since == would take -0.0 for 0.0 and never match a NaN to itself.
    if (!Slot.Known ||
        std::bit_cast<std::uint64_t>(Slot.Coordinate) != std::bit_cast<std::uint64_t>(Coordinate)) {
        Slot = {true, Coordinate, Function(Coordinate)};
    }
    return Slot.Value;
}

} // namespace

std::size_t TGridTrig::SlotOf(std::uint16_t Count, std::int32_t k) {
    assert(Count >= MinGridCount && Count <= MaxGridCount && k >= 0 && k <= Count);
    return SlotsBefore(Count) + static_cast<std::size_t>(k);
}

TExtended TGridTrig::Cos(std::uint16_t Count, std::int32_t k, double x) {
    return Remembered(Cos_, SlotOf(Count, k), x, [](double v) { return plot::Cos(v); });
}

TExtended TGridTrig::Sin(std::uint16_t Count, std::int32_t k, double y) {
    return Remembered(Sin_, SlotOf(Count, k), y, [](double v) { return plot::Sin(v); });
}

} // namespace plot
