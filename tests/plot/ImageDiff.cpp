/*
 * Compares pictures pixel by pixel for tests and turns a mismatch into a readable report. A test
 * takes its actual picture from a canvas and its expected one from ASCII art or from a cropped,
 * mirrored or transposed picture, then hands both to SamePicture. On a mismatch that function
 * saves both as PPM files, then describes either the differing sizes or the differing pixels, with
 * art for small pictures. The palette links characters and pixel values in both directions. The
 * helpers that build pictures return new ones and leave their input unchanged.
 */
#include "ImageDiff.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plot::test {

namespace {

// Pictures up to this size are small enough to read as ASCII art in a failure message.
constexpr std::int32_t MaxArtWidth = 120;
constexpr std::int32_t MaxArtHeight = 80;

// Turns a test name into one plain file name: "Grid/5x5" becomes "Grid_5x5", where the slash would
// otherwise have named a directory. The cast is needed because isalnum is undefined for negative
// char values.
std::string SafeFileName(const std::string& Name) {
    std::string Safe = Name;
    std::replace_if(
        Safe.begin(), Safe.end(),
        [](char C) { return !(std::isalnum(static_cast<unsigned char>(C)) || C == '-'); }, '_');
    return Safe;
}

// Leading zeros are not shown: 0x0000FF prints as 0xFF.
std::string Hex(std::uint32_t Pixel) {
    std::ostringstream Out;
    Out << "0x" << std::hex << std::uppercase << Pixel;
    return Out.str();
}

// Walks both buffers by A's length, so the sizes must already be known to match.
std::size_t CountDifferences(const TPicture& A, const TPicture& B) {
    std::size_t Count = 0;
    for (std::size_t I = 0; I < A.Pixels.size(); ++I) {
        Count += A.Pixels[I] != B.Pixels[I] ? 1 : 0;
    }
    return Count;
}

// Scans row by row, so the pixel reported has the lowest Y, and the lowest X within that row.
// Needs pictures of equal size.
std::string FirstDifference(const TPicture& Actual, const TPicture& Expected) {
    for (std::int32_t Y = 0; Y < Actual.Height; ++Y) {
        for (std::int32_t X = 0; X < Actual.Width; ++X) {
            if (Actual.At(X, Y) != Expected.At(X, Y)) {
                return "first at (" + std::to_string(X) + ", " + std::to_string(Y) + "): actual " +
                       Hex(Actual.At(X, Y)) + ", expected " + Hex(Expected.At(X, Y));
            }
        }
    }
    return {};
}

} // namespace

// Takes a copy, so later drawing on the canvas leaves the picture as it was. The canvas must
// supply Width times Height pixels in one unbroken run.
TPicture PictureOf(const TRasterCanvas& Canvas) {
    TPicture P(Canvas.Width(), Canvas.Height(), 0);
    std::copy_n(Canvas.Pixels(), P.Pixels.size(), P.Pixels.begin());
    return P;
}

// The first row sets the width, and no rows at all give a 0 by 0 picture. If the palette lists a
// character twice, its first entry wins.
TPicture PictureFromArt(const std::vector<std::string>& Rows, const TPalette& Palette) {
    const auto W = Rows.empty() ? 0 : static_cast<std::int32_t>(Rows.front().size());
    TPicture P(W, static_cast<std::int32_t>(Rows.size()), 0);
    for (std::int32_t Y = 0; Y < P.Height; ++Y) {
        // Checked before the row is read, since the loop below indexes it up to W. A longer row is
        // refused too, not cut off.
        if (static_cast<std::int32_t>(Rows[Y].size()) != W) {
            throw std::invalid_argument("ragged ASCII art in row " + std::to_string(Y));
        }
        for (std::int32_t X = 0; X < W; ++X) {
            const auto Entry = std::find_if(Palette.begin(), Palette.end(),
                                            [&](const auto& E) { return E.first == Rows[Y][X]; });
            if (Entry == Palette.end()) {
                throw std::invalid_argument(std::string("no colour for '") + Rows[Y][X] + "'");
            }
            P.Set(X, Y, Entry->second);
        }
    }
    return P;
}

// Looks the palette up by colour, so characters that share a colour all come out as the first of
// them. The indent sets the art off in the message and is not part of the picture.
std::string PictureToArt(const TPicture& Picture, const TPalette& Palette) {
    std::string Art;
    for (std::int32_t Y = 0; Y < Picture.Height; ++Y) {
        Art += "    ";
        for (std::int32_t X = 0; X < Picture.Width; ++X) {
            const auto Entry = std::find_if(Palette.begin(), Palette.end(), [&](const auto& E) {
                return E.second == Picture.At(X, Y);
            });
            Art += Entry == Palette.end() ? '?' : Entry->first;
        }
        Art += '\n';
    }
    return Art;
}

// The caller keeps the rectangle inside the picture, as nothing is clipped here: X = 2 and W = 3
// read columns 2, 3 and 4.
TPicture Crop(const TPicture& Picture, std::int32_t X, std::int32_t Y, std::int32_t W,
              std::int32_t H) {
    TPicture P(W, H, 0);
    for (std::int32_t Row = 0; Row < H; ++Row) {
        for (std::int32_t Col = 0; Col < W; ++Col) {
            P.Set(Col, Row, Picture.At(X + Col, Y + Row));
        }
    }
    return P;
}

TPicture MirrorLeftRight(const TPicture& Picture) {
    TPicture P = Picture;
    for (std::int32_t Y = 0; Y < P.Height; ++Y) {
        for (std::int32_t X = 0; X < P.Width; ++X) {
            // Reads from Picture, not P: at width 4, column 3 needs the old column 0, which P has
            // already overwritten.
            P.Set(X, Y, Picture.At(P.Width - 1 - X, Y));
        }
    }
    return P;
}

TPicture MirrorTopBottom(const TPicture& Picture) {
    TPicture P = Picture;
    for (std::int32_t Y = 0; Y < P.Height; ++Y) {
        for (std::int32_t X = 0; X < P.Width; ++X) {
            P.Set(X, Y, Picture.At(X, P.Height - 1 - Y));
        }
    }
    return P;
}

// Width and height change places: a 3 by 2 picture becomes 2 by 3, and doing it twice restores the
// original.
TPicture Transpose(const TPicture& Picture) {
    TPicture P(Picture.Height, Picture.Width, 0);
    for (std::int32_t Y = 0; Y < P.Height; ++Y) {
        for (std::int32_t X = 0; X < P.Width; ++X) {
            P.Set(X, Y, Picture.At(Y, X));
        }
    }
    return P;
}

std::string SavePpm(const TPicture& Picture, const std::string& FileName) {
    const std::filesystem::path Dir = std::filesystem::absolute("raster-failures");
    std::filesystem::create_directories(Dir);
    const std::filesystem::path Path = Dir / FileName;
    // Binary mode keeps a colour byte of 0x0A from being expanded to two bytes where text mode
    // translates line ends. An existing file of that name is replaced.
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << Picture.Width << ' ' << Picture.Height << "\n255\n";
    for (const std::uint32_t Pixel : Picture.Pixels) {
        // Writes red, green, blue: 0x123456 gives the bytes 12 34 56. Bits above the low 24 are
        // dropped, so pixels that differ only there look alike in the files.
        const char Rgb[3] = {static_cast<char>((Pixel >> 16) & 0xFF),
                             static_cast<char>((Pixel >> 8) & 0xFF),
                             static_cast<char>(Pixel & 0xFF)};
        Out.write(Rgb, sizeof Rgb);
    }
    return Path.string();
}

testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected,
                                     const std::string& Name, const TPalette& Palette) {
    // A match returns before any file is written.
    if (Actual == Expected) {
        return testing::AssertionSuccess();
    }
    const std::string Base = SafeFileName(Name);
    testing::AssertionResult Failure = testing::AssertionFailure();
    Failure << "pictures differ for " << Name << '\n'
            << "  actual:   " << SavePpm(Actual, Base + "-actual.ppm") << '\n'
            << "  expected: " << SavePpm(Expected, Base + "-expected.ppm") << '\n';
    // Must return before the pixel comparison below, which uses one picture's bounds for both. The
    // files are already saved by now, so a wrong size can be looked at too.
    if (Actual.Width != Expected.Width || Actual.Height != Expected.Height) {
        return Failure << "  size " << Actual.Width << 'x' << Actual.Height << ", expected "
                       << Expected.Width << 'x' << Expected.Height << '\n';
    }
    Failure << "  " << CountDifferences(Actual, Expected) << " pixels differ, "
            << FirstDifference(Actual, Expected) << '\n';
    // The sizes are equal here, so testing Actual covers both. A picture of exactly 120 by 80 is
    // still drawn.
    if (Actual.Width <= MaxArtWidth && Actual.Height <= MaxArtHeight) {
        Failure << "  actual:\n"
                << PictureToArt(Actual, Palette) << "  expected:\n"
                << PictureToArt(Expected, Palette);
    }
    return Failure;
}

} // namespace plot::test
