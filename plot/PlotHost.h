#pragma once

#include <cstdint>

namespace plot {

// Pointer shapes, numbered as in the toolkit the program was designed on; neither Qt nor X uses
// these numbers, and the window maps them to shapes of its own.
using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHandPoint = -21;

// What the interaction logic asks of the window that hosts the field.
class TPlotHost {
  public:
    virtual ~TPlotHost() = default;

    // The pointer shape of the whole window.
    virtual void SetCursor(TCursor Cursor) = 0;
    // Runs the field's paint handler now, synchronously, and brings the result to the screen.
    virtual void PaintNow() = 0;
};

} // namespace plot
