#include "SvgCanvas.h"

#include <algorithm>
#include <array>

namespace render {

namespace {

// The pen the canvas interface promises: black, one pixel wide.
constexpr plot::TColor PenColor = plot::clBlack;

// A length or coordinate counted in half pixels, written exactly: an integer, or one and ".5".
// Every value of the document is one, and 64 bits hold twice any 32-bit coordinate and any box.
struct THalves {
    std::int64_t Count;
};

std::ostream& operator<<(std::ostream& Out, THalves Value) {
    const std::int64_t Magnitude = Value.Count < 0 ? -Value.Count : Value.Count;
    if (Value.Count < 0) {
        Out << '-';
    }
    Out << Magnitude / 2;
    if (Magnitude % 2 != 0) {
        Out << ".5";
    }
    return Out;
}

// The centre of the pixel at Coordinate.
THalves PixelCentre(std::int32_t Coordinate) {
    return {2 * std::int64_t{Coordinate} + 1};
}

struct THex {
    plot::TColor Color;
};

std::ostream& operator<<(std::ostream& Out, THex Value) {
    constexpr std::array<char, 16> Digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    Out << '#';
    for (const std::uint8_t Channel : {Value.Color.R, Value.Color.G, Value.Color.B}) {
        Out << Digits[Channel >> 4] << Digits[Channel & 0xF];
    }
    return Out;
}

// A box given by two corners in either order, as the canvas takes it: columns Left..Right-1 and
// rows Top..Bottom-1.
struct TBox {
    std::int64_t Left, Top, Right, Bottom;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Every pixel of a box this thin is on its outer ring.
    bool AllOutline() const { return Width() <= 2 || Height() <= 2; }
};

TBox NormalizeBox(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// The fill of a box with an inside is the brush, inside the outline that the document's stroke
// draws; a box that is all outline is filled with the pen and has no stroke.
void WritePaint(std::ostream& Out, const TBox& Box, plot::TColor Brush) {
    if (Box.AllOutline()) {
        Out << " fill=\"" << THex{PenColor} << "\" stroke=\"none\"/>\n";
    } else {
        Out << " fill=\"" << THex{Brush} << "\"/>\n";
    }
}

} // namespace

TSvgCanvas::TSvgCanvas(std::ostream& Out, std::int32_t Width, std::int32_t Height)
    : Out_(Out), Width_(Width), Height_(Height) {
    Out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << Width_
         << "\" height=\"" << Height_ << "\" viewBox=\"0 0 " << Width_ << ' ' << Height_
         << "\" shape-rendering=\"crispEdges\" stroke=\"" << THex{PenColor}
         << "\" stroke-width=\"1\" stroke-linecap=\"butt\">\n";
}

void TSvgCanvas::End() {
    Out_ << "</svg>\n";
}

// A stroke is centred on its path, so the outline of the outer ring runs through the centres of
// the box's outermost pixels; a box that is all outline is its own full size.
void TSvgCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    const TBox Box = NormalizeBox(X1, Y1, X2, Y2);
    if (Box.Empty()) {
        return;
    }
    const std::int64_t Inset = Box.AllOutline() ? 0 : 1;
    Out_ << "<rect x=\"" << THalves{2 * Box.Left + Inset} << "\" y=\""
         << THalves{2 * Box.Top + Inset} << "\" width=\"" << THalves{2 * (Box.Width() - Inset)}
         << "\" height=\"" << THalves{2 * (Box.Height() - Inset)} << '"';
    WritePaint(Out_, Box, Brush_);
}

// The same for the inscribed ellipse: the stroke's centre line half a pixel inside the box.
void TSvgCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    const TBox Box = NormalizeBox(X1, Y1, X2, Y2);
    if (Box.Empty()) {
        return;
    }
    const std::int64_t Inset = Box.AllOutline() ? 0 : 1;
    Out_ << "<ellipse cx=\"" << THalves{Box.Left + Box.Right} << "\" cy=\""
         << THalves{Box.Top + Box.Bottom} << "\" rx=\"" << THalves{Box.Width() - Inset}
         << "\" ry=\"" << THalves{Box.Height() - Inset} << '"';
    WritePaint(Out_, Box, Brush_);
}

void TSvgCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
    PenX_ = X;
    PenY_ = Y;
}

void TSvgCanvas::LineTo(std::int32_t X, std::int32_t Y) {
    if (X != PenX_ || Y != PenY_) {
        Out_ << "<line x1=\"" << PixelCentre(PenX_) << "\" y1=\"" << PixelCentre(PenY_)
             << "\" x2=\"" << PixelCentre(X) << "\" y2=\"" << PixelCentre(Y) << "\"/>\n";
    }
    PenX_ = X;
    PenY_ = Y;
}

} // namespace render
