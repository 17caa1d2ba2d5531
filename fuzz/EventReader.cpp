#include "EventReader.h"

namespace surface_fuzz {

std::uint8_t TEventReader::Byte() {
    return Pos_ < Size_ ? Data_[Pos_++] : std::uint8_t{0};
}

std::uint16_t TEventReader::Word() {
    const std::uint16_t Low = Byte();
    return static_cast<std::uint16_t>(Low | (Byte() << 8));
}

std::int32_t TEventReader::Int32() {
    std::uint32_t Bits = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) {
        Bits |= std::uint32_t{Byte()} << Shift;
    }
    return static_cast<std::int32_t>(Bits);
}

std::int32_t TEventReader::FieldSide() {
    // The top four bits pick a bound, the low twelve a side up to it. Fields of a few dozen pixels
    // reach every clipping case and are cheap to check three times over; the larger bounds keep
    // every side up to the largest within reach.
    static constexpr std::int32_t Bounds[16] = {1,  2,  3,  4,  6,   8,   12,  16,
                                                24, 32, 48, 64, 128, 256, 400, MaxFieldSide};
    const std::uint16_t Bits = Word();
    return (Bits & 0x0FFF) % (Bounds[Bits >> 12] + 1);
}

TMouseButton TEventReader::Button() {
    return static_cast<TMouseButton>(Byte() % 3);
}

TArrowPart TEventReader::Arrow() {
    return static_cast<TArrowPart>(Byte() % 3);
}

plot::TGridAxis TEventReader::Axis() {
    return Byte() % 2 == 0 ? plot::TGridAxis::X : plot::TGridAxis::Y;
}

TEvent TEventReader::Next() {
    TEvent E;
    E.Kind = static_cast<TEventKind>(Byte() % EventKindCount);
    switch (E.Kind) {
    case TEventKind::Press:
    case TEventKind::Release:
        E.Button = Button();
        E.X = Int32();
        E.Y = Int32();
        break;
    case TEventKind::Move:
        E.X = Int32();
        E.Y = Int32();
        break;
    case TEventKind::Spin:
        E.Axis = Axis();
        E.Value = Int32();
        break;
    case TEventKind::Paint:
        E.Width = FieldSide();
        E.Height = FieldSide();
        break;
    case TEventKind::ArrowPress:
        E.Axis = Axis();
        E.Arrow = Arrow();
        break;
    case TEventKind::ArrowMove:
    case TEventKind::ArrowRelease:
        E.Arrow = Arrow();
        break;
    case TEventKind::Tick:
    case TEventKind::Cancel:
        E.Axis = Axis();
        break;
    case TEventKind::LostRelease:
        break;
    }
    return E;
}

} // namespace surface_fuzz
