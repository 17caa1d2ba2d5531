/*
 * Checks the PNG writer and the tests' own PNG reader against libpng, so that a mistake in one is
 * not hidden by the same mistake in the other. The writer gets canvas pixels and an open stream;
 * its file is then read back through libpng's simplified interface, its row interface or ReadPng
 * and compared with the pixels as AsWritten reduces them. ReadPng also gets a file that libpng
 * wrote by itself. A written stream is closed at the end of an inner block before the file is
 * read, because stdio may hold bytes in its buffer until then.
 */
#include "PngFile.h"
#include "PlotState.h"
#include "PngRead.h"
#include "RasterCanvas.h"
#include "Renderer.h"
#include "TempDir.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using plot::test::ReadPng;
using plot::test::TPicture;
using render::WritePng;
using tooltest::TTempDir;

// 3 x 2 pixels whose channels all differ; the last one has a top byte that must not matter.
const std::vector<std::uint32_t> Colours{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                         0xFF123456u, 0xFFFFFFFFu, 0x00ABCDEFu};
// Colours as libpng takes them: red, green and blue, one byte each, row after row, so 0xFF123456
// becomes 0x12, 0x34, 0x56. A change in one table needs the same change in the other.
const std::vector<png_byte> ColourBytes{255,  0,    0,    0,   255, 0,   0,    0,    255,
                                        0x12, 0x34, 0x56, 255, 255, 255, 0xAB, 0xCD, 0xEF};

// libpng's simplified interface needs the whole structure zeroed and its version set before the
// first call, and refuses an image with another version.
png_image EmptyImage() {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    return Image;
}

// The writer's stream, closed however the test ends.
struct TStream {
    // A failed open leaves File null, and the tests assert on that before they hand the stream to
    // the writer.
    TStream(const std::string& Path, const char* Mode) : File(std::fopen(Path.c_str(), Mode)) {}
    ~TStream() {
        if (File != nullptr) {
            std::fclose(File);
        }
    }
    // A copy would close the same FILE a second time.
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    std::FILE* File;
};

// What a one-bit grey PNG holds for a pixel: black stays black, any other colour is white.
std::uint32_t AsWritten(std::uint32_t Pixel) {
    // The top byte is masked off first and brightness plays no part: 0x12000000 is black, while
    // 0xFF000001, almost black, is white.
    return (Pixel & 0xFFFFFFu) == 0 ? 0xFF000000u : 0xFFFFFFFFu;
}

// Works on its own copy, so the caller's picture keeps the colours it was written from.
std::vector<std::uint32_t> AsWritten(std::vector<std::uint32_t> Pixels) {
    for (std::uint32_t& P : Pixels) {
        P = AsWritten(P);
    }
    return Pixels;
}

// Black, white and other colours on a 20 x 13 picture whose top bytes vary.
std::vector<std::uint32_t> MixedPixels() {
    std::vector<std::uint32_t> Pixels;
    for (std::uint32_t K = 0; K < 20 * 13; ++K) {
        // The | 1 keeps the third kind of pixel from ever being black: K = 2 gives 0x141618 | 1 =
        // 0x141619.
        const std::uint32_t Rgb = K % 3 == 0 ? 0 : K % 3 == 1 ? 0xFFFFFFu : (K * 0x0A0B0Cu) | 1u;
        // The top byte runs from 0 to 255 and starts again at 0 for K = 256; the unsigned product
        // wraps by definition.
        Pixels.push_back((K * 0x01000000u) | (Rgb & 0xFFFFFFu));
    }
    return Pixels;
}

// At one bit a pixel, a row of 20 takes two and a half bytes, so a writer that ran rows together
// without padding would shift every row after the first.
TEST(WritePng, StoresOneBitGreyInRowOrderAsLibpngReadsIt) {
    const TTempDir Dir;
    const std::string Path = (Dir / "c.png").string();
    const std::vector<std::uint32_t> Pixels = MixedPixels();
    {
        const TStream Out(Path, "wb");
        ASSERT_NE(Out.File, nullptr);
        ASSERT_EQ(WritePng(Out.File, Pixels.data(), 20, 13), std::nullopt);
    }

    png_image Image = EmptyImage();
    ASSERT_NE(png_image_begin_read_from_file(&Image, Path.c_str()), 0) << Image.message;
    EXPECT_EQ(Image.width, 20u);
    EXPECT_EQ(Image.height, 13u);
    // The file's own format: grey, no alpha, no palette.
    EXPECT_EQ(Image.format, static_cast<png_uint_32>(PNG_FORMAT_GRAY));
    // The format stays as libpng found it, 8-bit grey, so this is one byte per pixel, 260 in all.
    // libpng widens the one-bit samples: black arrives as 0 and white as 255.
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    ASSERT_NE(png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr), 0) << Image.message;
    std::vector<png_byte> Expected;
    for (const std::uint32_t P : Pixels) {
        Expected.push_back(AsWritten(P) == 0xFF000000u ? 0 : 255);
    }
    EXPECT_EQ(Bytes, Expected);
}

TEST(ReadPng, DecodesAFileThatLibpngWroteIntoCanvasPixels) {
    const TTempDir Dir;
    const std::string Path = (Dir / "l.png").string();
    png_image Image = EmptyImage();
    Image.width = 3;
    Image.height = 2;
    Image.format = PNG_FORMAT_RGB;
    ASSERT_NE(png_image_write_to_file(&Image, Path.c_str(), 0, ColourBytes.data(), 0, nullptr), 0)
        << Image.message;

    const auto Decoded = ReadPng(Path);
    // The text after << is evaluated only when the check fails, that is when the variant does hold
    // the string; on success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<TPicture>(Decoded)) << std::get<std::string>(Decoded);
    const TPicture& Png = std::get<TPicture>(Decoded);
    EXPECT_EQ(Png.Width, 3);
    EXPECT_EQ(Png.Height, 2);
    std::vector<std::uint32_t> Opaque = Colours;
    // An RGB file stores no alpha, so the last colour, written from 0x00ABCDEF, must come back
    // opaque as 0xFFABCDEF.
    Opaque.back() |= 0xFF000000u;
    EXPECT_EQ(Png.Pixels, Opaque);
}

// The writer never opens, closes or removes a file: the caller's output file does that.
TEST(WritePng, FailureGivesTheSystemsReasonAndLeavesTheStreamToTheCaller) {
    const TTempDir Dir;
    const std::string Path = (Dir / "old.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is opened again.
    std::ofstream(Path) << "old";
    {
        // Open for reading only, so that every write fails.
        const TStream In(Path, "rb");
        ASSERT_NE(In.File, nullptr);
        EXPECT_EQ(WritePng(In.File, Colours.data(), 3, 2), std::strerror(EBADF));
        // A picture of zero width must fail as well; any reason will do here.
        EXPECT_NE(WritePng(In.File, Colours.data(), 0, 2), std::nullopt);
    }
    std::ifstream Kept(Path);
    std::string Text;
    Kept >> Text;
    EXPECT_EQ(Text, "old");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"old.png"});
}

TEST(ReadPng, FailureGivesAReason) {
    const TTempDir Dir;
    const auto Missing = ReadPng((Dir / "none.png").string());
    ASSERT_TRUE(std::holds_alternative<std::string>(Missing));
    EXPECT_FALSE(std::get<std::string>(Missing).empty());

    const auto TextPath = Dir / "text.png";
    std::ofstream(TextPath) << "not a picture\n";
    const auto Text = ReadPng(TextPath.string());
    ASSERT_TRUE(std::holds_alternative<std::string>(Text));
    EXPECT_FALSE(std::get<std::string>(Text).empty());
}

std::vector<std::uint32_t> Repeated(std::vector<std::uint32_t> Colours, std::size_t PixelCount) {
    std::vector<std::uint32_t> Pixels;
    for (std::size_t K = 0; K < PixelCount; ++K) {
        // K * 7 / 3 in whole numbers gives 0, 2, 4, 7, 9, 11, so two colours come in runs of three
        // instead of simply alternating. An empty Colours would make this a remainder by zero.
        Pixels.push_back(Colours[(K * 7 / 3) % Colours.size()]);
    }
    return Pixels;
}

// A picture for the writer, and its size.
struct TPictureCase {
    const char* Name;
    std::int32_t Width;
    std::int32_t Height;
    // Gets Width * Height and must return that many pixels, since the writer is given only a
    // pointer to them.
    std::function<std::vector<std::uint32_t>(std::size_t)> Make;
};

void PrintTo(const TPictureCase& C, std::ostream* Out) {
    *Out << C.Name;
}

std::string CaseName(const testing::TestParamInfo<TPictureCase>& Info) {
    // GoogleTest makes this part of the test's name, so it must be unique in the table and hold
    // only letters and digits.
    return Info.param.Name;
}

class PngPicture : public testing::TestWithParam<TPictureCase> {
  protected:
    std::vector<std::uint32_t> Pixels() const {
        const TPictureCase& C = GetParam();
        return C.Make(static_cast<std::size_t>(C.Width) * static_cast<std::size_t>(C.Height));
    }
};

// The colour type and bit depth that the file's header states: the byte after the width, height
// and depth of IHDR, the first chunk after the 8-byte signature.
struct THeaderForm {
    // No PNG header holds -1, so a file too short to read fails both header checks.
    int ColourType = -1;
    int BitDepth = -1;
};

THeaderForm HeaderFormOf(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of height put the
    // depth at index 24 and the colour type at 25.
    std::vector<char> Head(26);
    In.read(Head.data(), static_cast<std::streamsize>(Head.size()));
    if (!In) {
        return {};
    }
    return {static_cast<unsigned char>(Head[25]), static_cast<unsigned char>(Head[24])};
}

// A second reader beside the tests' own: libpng's row interface, every form expanded to 8-bit RGB
// by its own transformations.
std::vector<std::uint32_t> ReadThroughRows(const std::string& Path) {
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr) {
        // An empty result differs from any picture in the table, so a file that cannot be opened
        // fails the comparison.
        return {};
    }
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    std::vector<std::uint32_t> Pixels;
    if (setjmp(png_jmpbuf(Png)) == 0) {
        png_init_io(Png, File);
        png_read_info(Png, Info);
        png_set_expand(Png);
        png_set_gray_to_rgb(Png);
        // Must follow the transformations and precede png_get_rowbytes, which would otherwise give
        // the packed size: 2 bytes instead of 27 for a row of 9 pixels.
        png_read_update_info(Png, Info);
        const png_uint_32 Width = png_get_image_width(Png, Info);
        const png_uint_32 Height = png_get_image_height(Png, Info);
        std::vector<png_byte> Row(png_get_rowbytes(Png, Info));
        for (png_uint_32 Y = 0; Y < Height; ++Y) {
            png_read_row(Png, Row.data(), nullptr);
            for (png_uint_32 X = 0; X < Width; ++X) {
                // Counts on exactly three bytes per pixel, which holds for grey or RGB without
                // transparency.
                Pixels.push_back(0xFF000000u | (std::uint32_t{Row[3 * X]} << 16) |
                                 (std::uint32_t{Row[3 * X + 1]} << 8) | Row[3 * X + 2]);
            }
        }
        png_read_end(Png, nullptr);
    }
    png_destroy_read_struct(&Png, &Info, nullptr);
    std::fclose(File);
    return Pixels;
}

TEST_P(PngPicture, IsOneBitGreyAndDecodesToBlackAndWhite) {
    const TPictureCase& C = GetParam();
    const std::vector<std::uint32_t> Picture = Pixels();
    const TTempDir Dir;
    const std::string Path = (Dir / "f.png").string();
    {
        const TStream Out(Path, "wb");
        ASSERT_NE(Out.File, nullptr);
        ASSERT_EQ(WritePng(Out.File, Picture.data(), C.Width, C.Height), std::nullopt);
    }

    const THeaderForm Header = HeaderFormOf(Path);
    EXPECT_EQ(Header.ColourType, PNG_COLOR_TYPE_GRAY);
    EXPECT_EQ(Header.BitDepth, 1);
    const auto Decoded = ReadPng(Path);
    ASSERT_TRUE(std::holds_alternative<TPicture>(Decoded)) << std::get<std::string>(Decoded);
    EXPECT_EQ(std::get<TPicture>(Decoded).Width, C.Width);
    EXPECT_EQ(std::get<TPicture>(Decoded).Height, C.Height);
    EXPECT_EQ(std::get<TPicture>(Decoded).Pixels, AsWritten(Picture));
    EXPECT_EQ(ReadThroughRows(Path), AsWritten(Picture));
}

// The program's own picture: black lines and circles on white in a black frame.
std::vector<std::uint32_t> DefaultPlot(std::size_t /*PixelCount*/) {
    plot::TPlotState S;
    plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
    plot::TRasterCanvas Canvas(plot::FieldWidth, plot::FieldHeight);
    plot::DrawPlot(S, Canvas);
    // Copies the pixels out while Canvas still owns them.
    return {Canvas.Pixels(), Canvas.Pixels() + plot::FieldWidth * plot::FieldHeight};
}

std::function<std::vector<std::uint32_t>(std::size_t)> Of(std::vector<std::uint32_t> Colours) {
    // The colours are captured by value, because the function is called long after Of has
    // returned.
    return [Colours](std::size_t PixelCount) { return Repeated(Colours, PixelCount); };
}

// Widths that leave part of the last byte of a row unused, and that fill it exactly.
INSTANTIATE_TEST_SUITE_P(Table, PngPicture,
                         testing::ValuesIn(std::vector<TPictureCase>{
                             {"OnlyWhite", 9, 3, Of({0xFFFFFFFFu, 0x00FFFFFFu})},
                             {"OnlyBlack", 9, 3, Of({0xFF000000u, 0x12000000u})},
                             {"BlackAndWhite", 13, 5, Of({0xFF000000u, 0xFFFFFFFFu, 0x7FFFFFFFu})},
                             {"OnePixel", 1, 1, Of({0xFF000000u})},
                             {"WholeBytes", 16, 2, Of({0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu})},
                             {"OneBitOver", 17, 3, Of({0xFFFFFFFFu, 0xFF000000u})},
                             {"OtherColoursAreWhite", 11, 5,
                              Of({0xFF000000u, 0xFF808080u, 0xFF000001u, 0x00FF0000u})},
                             {"TheDefaultPlot", plot::FieldWidth, plot::FieldHeight, DefaultPlot},
                         }),
                         CaseName);

} // namespace
