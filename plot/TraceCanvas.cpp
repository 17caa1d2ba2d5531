/*
 * Turns drawing calls into plain text on the caller's stream, one line per call with the arguments
 * as given, neither clipped nor checked.
 */
#include "TraceCanvas.h"

namespace plot {

void TTraceCanvas::SetBrushColor(TColor Color) {
    // The cast to int makes the stream print a number such as 255 even where a channel is a byte
    // type, which it would write as a character.
    Out_ << "brush " << int{Color.R} << ' ' << int{Color.G} << ' ' << int{Color.B} << '\n';
}

void TTraceCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    Out_ << "rect " << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << '\n';
}

void TTraceCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    Out_ << "ellipse " << X1 << ' ' << Y1 << ' ' << X2 << ' ' << Y2 << '\n';
}

void TTraceCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
    Out_ << "move " << X << ' ' << Y << '\n';
}

void TTraceCanvas::LineTo(std::int32_t X, std::int32_t Y) {
    Out_ << "line " << X << ' ' << Y << '\n';
}

} // namespace plot
