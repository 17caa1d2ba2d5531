// The raster canvas against pictures drawn through the platform's own graphics layer, stored
// under data/ with a README that says how each was drawn: single lines in every direction, both
// ways, pixel for pixel, and whole plots outside the handle circles, whose pixels the platform
// does not define.
#include "ImageDiff.h"
#include "PlotState.h"
#include "PngRead.h"
#include "RasterCanvas.h"
#include "Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using plot::TRasterCanvas;
using plot::test::PictureOf;
using plot::test::SamePicture;
using plot::test::TPalette;
using plot::test::TPicture;

constexpr std::uint32_t White = TRasterCanvas::Pack(plot::clWhite);
constexpr std::uint32_t Black = TRasterCanvas::Pack(plot::clBlack);

const TPalette& Palette() {
    static const TPalette P{{'.', White}, {'#', Black}};
    return P;
}

// A stored picture in the canvas's pixel layout, or an empty one with a failure recorded.
TPicture ReadReference(const std::string& Name) {
    const std::string Path = std::string(RASTER_REFERENCE_DIR) + "/" + Name;
    auto Read = plot::test::ReadPng(Path);
    if (const auto* Reason = std::get_if<std::string>(&Read)) {
        ADD_FAILURE() << Path << ": " << *Reason;
        return {};
    }
    return std::get<TPicture>(std::move(Read));
}

// ---------------------------------------------------------------------------------------------
// Every line with |dx|, |dy| <= 12 from the centre of its own 27 x 27 cell, in a framed field:
// 224 of these directions meet exact ties.

struct TLinesCase {
    const char* File;
    bool TowardsTheCentre;
};

void PrintTo(const TLinesCase& Case, std::ostream* Out) {
    *Out << Case.File;
}

constexpr std::int32_t LinesSide = 677;
constexpr std::int32_t Reach = 12;
constexpr std::int32_t Cell = 27;

TPicture DrawLines(bool TowardsTheCentre) {
    TRasterCanvas Canvas(LinesSide, LinesSide);
    Canvas.SetBrushColor(plot::clWhite);
    Canvas.Rectangle(0, 0, LinesSide, LinesSide);
    for (std::int32_t Row = 0; Row <= 2 * Reach; ++Row) {
        for (std::int32_t Column = 0; Column <= 2 * Reach; ++Column) {
            const std::int32_t Cx = 1 + Cell * Column + Reach + 1;
            const std::int32_t Cy = 1 + Cell * Row + Reach + 1;
            const std::int32_t Ex = Cx + Column - Reach;
            const std::int32_t Ey = Cy + Row - Reach;
            if (TowardsTheCentre) {
                Canvas.MoveTo(Ex, Ey);
                Canvas.LineTo(Cx, Cy);
            } else {
                Canvas.MoveTo(Cx, Cy);
                Canvas.LineTo(Ex, Ey);
            }
        }
    }
    return PictureOf(Canvas);
}

class RasterReferenceLines : public testing::TestWithParam<TLinesCase> {};

TEST_P(RasterReferenceLines, EqualPixelForPixel) {
    const TPicture Expected = ReadReference(GetParam().File);
    ASSERT_EQ(Expected.Width, LinesSide);
    ASSERT_EQ(Expected.Height, LinesSide);
    EXPECT_TRUE(SamePicture(DrawLines(GetParam().TowardsTheCentre), Expected,
                            std::string("reference_") + GetParam().File, Palette()));
}

INSTANTIATE_TEST_SUITE_P(BothWays, RasterReferenceLines,
                         testing::Values(TLinesCase{"lines-from-centre.png", false},
                                         TLinesCase{"lines-to-centre.png", true}),
                         [](const auto& Info) {
                             return std::string(Info.param.TowardsTheCentre ? "ToCentre"
                                                                            : "FromCentre");
                         });

// ---------------------------------------------------------------------------------------------
// The field at the default handles for three grid counts.

struct TPlotCase {
    const char* File;
    std::int32_t NX, NY;
};

void PrintTo(const TPlotCase& Case, std::ostream* Out) {
    *Out << Case.File;
}

// The reference's pixels put into the picture inside each handle's box, so that only the pixels
// outside the boxes are compared.
void TakeHandleBoxes(TPicture& Picture, const TPicture& Reference, const plot::TPlotState& S) {
    for (const plot::TPoint& H : S.Handles) {
        for (std::int32_t Y = H.Y - S.HandleRadius; Y < H.Y + S.HandleRadius; ++Y) {
            for (std::int32_t X = H.X - S.HandleRadius; X < H.X + S.HandleRadius; ++X) {
                if (Picture.Holds(X, Y)) {
                    Picture.Set(X, Y, Reference.At(X, Y));
                }
            }
        }
    }
}

class RasterReferencePlot : public testing::TestWithParam<TPlotCase> {};

TEST_P(RasterReferencePlot, EqualsOutsideTheHandleBoxes) {
    const TPlotCase& Case = GetParam();
    const TPicture Expected = ReadReference(Case.File);
    ASSERT_EQ(Expected.Width, plot::FieldWidth);
    ASSERT_EQ(Expected.Height, plot::FieldHeight);
    plot::TPlotState S;
    plot::ApplyDefaults(S, Case.NX, Case.NY);
    TRasterCanvas Canvas(plot::FieldWidth, plot::FieldHeight);
    plot::DrawPlot(S, Canvas);
    TPicture Actual = PictureOf(Canvas);
    TakeHandleBoxes(Actual, Expected, S);
    EXPECT_TRUE(SamePicture(Actual, Expected, std::string("reference_") + Case.File, Palette()));
}

INSTANTIATE_TEST_SUITE_P(
    DefaultHandles, RasterReferencePlot,
    testing::Values(TPlotCase{"default.png", plot::StartGridCount, plot::StartGridCount},
                    TPlotCase{"grid-1x1.png", 1, 1}, TPlotCase{"grid-50x50.png", 50, 50}),
    [](const auto& Info) {
        return "Grid" + std::to_string(Info.param.NX) + "x" + std::to_string(Info.param.NY);
    });

} // namespace
