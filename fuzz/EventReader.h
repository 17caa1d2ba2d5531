#pragma once

#include "Event.h"

#include <cstddef>
#include <cstdint>

namespace surface_fuzz {

// Reads a fuzzer input as a sequence of events. Each event is a kind byte (taken modulo 11) and
// its fields, integers little-endian; bytes past the end of the input read as zero, so every input
// decodes and the last event may be cut short:
//   0 press          button:u8  x:i32 y:i32
//   1 move                      x:i32 y:i32
//   2 release        button:u8  x:i32 y:i32
//   3 spin           axis:u8 (even x, odd y)  value:i32
//   4 paint          width:u16  height:u16    (each: the top 4 bits pick a bound from 1 to 1024,
//                                              see FieldSide, the low 12 bits modulo bound + 1)
//   5 arrow press    axis:u8  arrow:u8
//   6 arrow move     arrow:u8
//   7 arrow release  arrow:u8
//   8 tick           axis:u8
//   9 cancel         axis:u8
//  10 lost release
// A button byte is taken modulo 3: left, right, middle; an arrow byte modulo 3: none, up, down.
class TEventReader {
  public:
    TEventReader(const std::uint8_t* Data, std::size_t Size) : Data_(Data), Size_(Size) {}

    bool AtEnd() const { return Pos_ >= Size_; }
    TEvent Next();

  private:
    std::uint8_t Byte();
    std::uint16_t Word();
    std::int32_t Int32();
    std::int32_t FieldSide();
    TMouseButton Button();
    TArrowPart Arrow();
    plot::TGridAxis Axis();

    const std::uint8_t* Data_;
    std::size_t Size_;
    std::size_t Pos_ = 0;
};

} // namespace surface_fuzz
