/*
 * Checks that pictures of 32-bit pixels keep their colours through WritePng and ReadPng, and that
 * the file takes the expected PNG form. Libpng's own calls write the file that ReadPng decodes and
 * read those that WritePng made, so an error shared by the two cannot hide itself. One table of
 * TFormCase rows drives both PngForm tests, one through a written file and one through
 * ChoosePngForm alone. Only the low 24 bits of a pixel, 0xRRGGBB, count: several builders vary the
 * top byte, and decoded pixels carry 0xFF there.
 */
#include "PngFile.h"
#include "PlotState.h"
#include "PngColours.h"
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
using render::ChoosePngForm;
using render::PlainPngForm;
using render::TPngForm;
using render::WritePng;
using tooltest::TTempDir;

// 3 x 2 pixels whose channels all differ; the last one has a top byte that must not matter.
const std::vector<std::uint32_t> Colours{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                         0xFF123456u, 0xFFFFFFFFu, 0x00ABCDEFu};
// Colours as packed RGB rows hold them: red, green, blue and no top byte, so 0x00ABCDEF ends the
// list as AB, CD, EF.
const std::vector<png_byte> ColourBytes{255,  0,    0,    0,   255, 0,   0,    0,    255,
                                        0x12, 0x34, 0x56, 255, 255, 255, 0xAB, 0xCD, 0xEF};

// libpng's simplified API wants the structure zeroed and its version set before the first call
// that uses it.
png_image EmptyImage() {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    return Image;
}

// The writer's stream, closed however the test ends.
struct TStream {
    // A failed open leaves File null, so each test asserts that it is not null before writing.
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

// More colours than a palette holds: 257 distinct ones on a 20 x 13 picture whose top bytes vary.
std::vector<std::uint32_t> ManyColours() {
    std::vector<std::uint32_t> Pixels;
    // K runs to 259, so the last three pixels repeat the colours of the first three under other
    // top bytes: pixel 1 is 0x010A0B0C and pixel 258 is 0x020A0B0C. The 257 colours are one more
    // than the 256 a palette can hold.
    for (std::uint32_t K = 0; K < 20 * 13; ++K) {
        Pixels.push_back((K * 0x01000000u) | (((K % 257) * 0x0A0B0Cu) & 0xFFFFFFu));
    }
    return Pixels;
}

std::vector<png_byte> RgbBytesOf(const std::vector<std::uint32_t>& Pixels) {
    std::vector<png_byte> Bytes;
    for (const std::uint32_t P : Pixels) {
        // Each cast keeps the low eight bits of the shifted value, which drops the top byte:
        // 0x020A0B0C gives 0A, 0B, 0C.
        Bytes.insert(Bytes.end(), {static_cast<png_byte>(P >> 16), static_cast<png_byte>(P >> 8),
                                   static_cast<png_byte>(P)});
    }
    return Bytes;
}

TEST(WritePng, StoresEightBitRgbInRowOrderAsLibpngReadsIt) {
    const TTempDir Dir;
    const std::string Path = (Dir / "c.png").string();
    const std::vector<std::uint32_t> Pixels = ManyColours();
    {
        // Leaving the block closes the stream and so flushes what is still buffered; reading the
        // file before that could find it cut off.
        const TStream Out(Path, "wb");
        ASSERT_NE(Out.File, nullptr);
        ASSERT_EQ(WritePng(Out.File, Pixels.data(), 20, 13), std::nullopt);
    }

    png_image Image = EmptyImage();
    ASSERT_NE(png_image_begin_read_from_file(&Image, Path.c_str()), 0) << Image.message;
    EXPECT_EQ(Image.width, 20u);
    EXPECT_EQ(Image.height, 13u);
    // The file's own format: colour, no alpha, no 16-bit channels, no palette.
    EXPECT_EQ(Image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    // Image.format stays as the file gave it, so nothing is converted and the buffer takes 20 x 13
    // x 3 = 780 bytes. The row stride of 0 below means rows packed without gaps.
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    ASSERT_NE(png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr), 0) << Image.message;
    EXPECT_EQ(Bytes, RgbBytesOf(Pixels));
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
    // ReadPng returns either a picture or a reason. The reason is fetched only when the assertion
    // fails, since std::get throws on the alternative that is not held.
    ASSERT_TRUE(std::holds_alternative<TPicture>(Decoded)) << std::get<std::string>(Decoded);
    const TPicture& Png = std::get<TPicture>(Decoded);
    EXPECT_EQ(Png.Width, 3);
    EXPECT_EQ(Png.Height, 2);
    std::vector<std::uint32_t> Opaque = Colours;
    // The file holds no alpha, so the decoder must fill in the top byte: 0x00ABCDEF comes back as
    // 0xFFABCDEF.
    Opaque.back() |= 0xFF000000u;
    EXPECT_EQ(Png.Pixels, Opaque);
}

// The writer never opens, closes or removes a file: the caller's output file does that.
TEST(WritePng, FailureGivesTheSystemsReasonAndLeavesTheStreamToTheCaller) {
    const TTempDir Dir;
    const std::string Path = (Dir / "old.png").string();
    std::ofstream(Path) << "old";
    {
        // Open for reading only, so that every write fails.
        const TStream In(Path, "rb");
        ASSERT_NE(In.File, nullptr);
        // The stream is open for reading only, so writing fails with EBADF, and the system's text
        // for that error must come back as the reason.
        EXPECT_EQ(WritePng(In.File, Colours.data(), 3, 2), std::strerror(EBADF));
        // A width of 0 must give a reason too, whose wording is left open. Both calls use the same
        // stream, so the first must not have closed it.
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

    // This file opens but holds no PNG signature, so the failure comes from decoding and not from
    // the file system.
    const auto TextPath = Dir / "text.png";
    std::ofstream(TextPath) << "not a picture\n";
    const auto Text = ReadPng(TextPath.string());
    ASSERT_TRUE(std::holds_alternative<std::string>(Text));
    EXPECT_FALSE(std::get<std::string>(Text).empty());
}

// Count distinct colours, none of them black or white but the first when Count is 1, laid out
// over a Width-wide picture one after the other and again, with top bytes that vary.
std::vector<std::uint32_t> DistinctColours(std::uint32_t Count, std::size_t PixelCount) {
    std::vector<std::uint32_t> Pixels;
    for (std::uint32_t K = 0; K < PixelCount; ++K) {
        const std::uint32_t C = K % Count;
        // The factor 0x010305 is odd, so its multiples differ in their low 24 bits for the counts
        // used here. A carry into the top byte does no harm: C = 256 gives 0x01132530, which is
        // the colour 0x132530. Every colour appears only if PixelCount is at least Count, as with
        // 23 x 13 = 299 pixels for 257 colours.
        Pixels.push_back(((K * 37u) << 24) | (0x102030u + C * 0x010305u));
    }
    return Pixels;
}

std::vector<std::uint32_t> Repeated(std::vector<std::uint32_t> Colours, std::size_t PixelCount) {
    std::vector<std::uint32_t> Pixels;
    for (std::size_t K = 0; K < PixelCount; ++K) {
        // Stepping by 7/3 in whole numbers mixes runs with changes: two colours alternate in runs
        // of three, while three colours start 0, 2, 1, 1, 0, 2, 2. Colours must not be empty, as
        // its size is the divisor.
        Pixels.push_back(Colours[(K * 7 / 3) % Colours.size()]);
    }
    return Pixels;
}

// A picture, the form its PNG must take (colour type and bit depth in the file's header) and the
// form's description.
struct TFormCase {
    const char* Name;
    std::int32_t Width;
    std::int32_t Height;
    // Gets the number of pixels, Width x Height, and must return exactly that many, since the
    // tests pass the result on with those sides.
    std::function<std::vector<std::uint32_t>(std::size_t)> Make;
    TPngForm::TKind Kind;
    int ColourType;
    // Bits for one grey sample, palette index or colour channel. A PNG palette index takes 1, 2, 4
    // or 8 bits, so five colours need 4, as 2 bits reach only four.
    int BitDepth;
    // Entries expected in TPngForm::Colours: 0 for grey and for plain RGB, which need no palette.
    std::size_t PaletteSize;
};

void PrintTo(const TFormCase& C, std::ostream* Out) {
    *Out << C.Name;
}

// GoogleTest builds the test's full name from this, so names must be unique within the table and
// free of blanks and punctuation.
std::string CaseName(const testing::TestParamInfo<TFormCase>& Info) {
    return Info.param.Name;
}

class PngForm : public testing::TestWithParam<TFormCase> {
  protected:
    std::vector<std::uint32_t> Pixels() const {
        const TFormCase& C = GetParam();
        return C.Make(static_cast<std::size_t>(C.Width) * static_cast<std::size_t>(C.Height));
    }
};

// Works on its own copy, so the caller's picture keeps its varied top bytes.
std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> Pixels) {
    for (std::uint32_t& P : Pixels) {
        P |= 0xFF000000u;
    }
    return Pixels;
}

// The colour type and bit depth that the file's header states: the byte after the width, height
// and depth of IHDR, the first chunk after the 8-byte signature.
struct THeaderForm {
    // No PNG header holds -1, so a file too short to have a header matches no case.
    int ColourType = -1;
    int BitDepth = -1;
};

THeaderForm HeaderFormOf(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    // The signature takes 8 bytes, the chunk's length and type 8, width and height 8; that puts
    // the depth at byte 24 and the colour type at byte 25.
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
        // An empty result equals no picture in the table, so a file that cannot be opened fails
        // the comparison.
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
        // The transformations must be set before this call, which brings Info up to date with
        // them. Only then does the row size cover three bytes a pixel, such as 39 for a width of
        // 13.
        png_read_update_info(Png, Info);
        const png_uint_32 Width = png_get_image_width(Png, Info);
        const png_uint_32 Height = png_get_image_height(Png, Info);
        std::vector<png_byte> Row(png_get_rowbytes(Png, Info));
        for (png_uint_32 Y = 0; Y < Height; ++Y) {
            png_read_row(Png, Row.data(), nullptr);
            for (png_uint_32 X = 0; X < Width; ++X) {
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

TEST_P(PngForm, TakesTheSmallestExactFormAndDecodesToTheSamePixels) {
    const TFormCase& C = GetParam();
    const std::vector<std::uint32_t> Picture = Pixels();
    const TTempDir Dir;
    const std::string Path = (Dir / "f.png").string();
    {
        const TStream Out(Path, "wb");
        ASSERT_NE(Out.File, nullptr);
        ASSERT_EQ(WritePng(Out.File, Picture.data(), C.Width, C.Height), std::nullopt);
    }

    const THeaderForm Header = HeaderFormOf(Path);
    EXPECT_EQ(Header.ColourType, C.ColourType);
    EXPECT_EQ(Header.BitDepth, C.BitDepth);
    const auto Decoded = ReadPng(Path);
    ASSERT_TRUE(std::holds_alternative<TPicture>(Decoded)) << std::get<std::string>(Decoded);
    EXPECT_EQ(std::get<TPicture>(Decoded).Width, C.Width);
    EXPECT_EQ(std::get<TPicture>(Decoded).Height, C.Height);
    // The file does not keep the picture's top bytes, so both readers are compared with its opaque
    // copy.
    EXPECT_EQ(std::get<TPicture>(Decoded).Pixels, Opaque(Picture));
    EXPECT_EQ(ReadThroughRows(Path), Opaque(Picture));
}

TEST_P(PngForm, ChosenAsThePlainRuleChoosesIt) {
    const TFormCase& C = GetParam();
    const std::vector<std::uint32_t> Picture = Pixels();
    const TPngForm Form = ChoosePngForm(Picture.data(), Picture.size());
    // PlainPngForm is the reference for the whole form, palette order included. The checks below
    // tie the result to the table as well, so a mistake common to both functions still shows.
    EXPECT_EQ(Form, PlainPngForm(Picture.data(), Picture.size()));
    EXPECT_EQ(Form.Kind, C.Kind);
    EXPECT_EQ(Form.BitDepth, C.BitDepth);
    EXPECT_EQ(Form.Colours.size(), C.PaletteSize);
}

// The program's own picture: black lines and circles on white in a black frame.
std::vector<std::uint32_t> DefaultPlot(std::size_t /*PixelCount*/) {
    // The pixel count is ignored because the canvas has the field's fixed size; the table row must
    // therefore use FieldWidth and FieldHeight.
    plot::TPlotState S;
    plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
    plot::TRasterCanvas Canvas(plot::FieldWidth, plot::FieldHeight);
    plot::DrawPlot(S, Canvas);
    return {Canvas.Pixels(), Canvas.Pixels() + plot::FieldWidth * plot::FieldHeight};
}

std::function<std::vector<std::uint32_t>(std::size_t)> Distinct(std::uint32_t Count) {
    // Count is captured by value because the table keeps the function and calls it long after this
    // one has returned.
    return [Count](std::size_t PixelCount) { return DistinctColours(Count, PixelCount); };
}

std::function<std::vector<std::uint32_t>(std::size_t)> Of(std::vector<std::uint32_t> Colours) {
    return [Colours](std::size_t PixelCount) { return Repeated(Colours, PixelCount); };
}

using enum TPngForm::TKind;
constexpr int Grey = PNG_COLOR_TYPE_GRAY;
constexpr int Indexed = PNG_COLOR_TYPE_PALETTE;
constexpr int Colour = PNG_COLOR_TYPE_RGB;

// Widths that leave part of the last byte of a row unused at every bit depth.
INSTANTIATE_TEST_SUITE_P(
    Table, PngForm,
    testing::ValuesIn(std::vector<TFormCase>{
        {"OnlyWhite", 9, 3, Of({0xFFFFFFFFu, 0x00FFFFFFu}), BlackAndWhite, Grey, 1, 0},
        {"OnlyBlack", 9, 3, Of({0xFF000000u, 0x12000000u}), BlackAndWhite, Grey, 1, 0},
        {"BlackAndWhite", 13, 5, Of({0xFF000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}), BlackAndWhite, Grey,
         1, 0},
        {"OneOtherColour", 9, 3, Of({0xFF808080u}), Palette, Indexed, 1, 1},
        {"TwoOtherColours", 13, 5, Distinct(2), Palette, Indexed, 1, 2},
        {"BlackAndRed", 13, 5, Of({0xFF000000u, 0xFFFF0000u}), Palette, Indexed, 1, 2},
        {"ThreeColours", 11, 5, Of({0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu}), Palette, Indexed, 2,
         3},
        {"FourColours", 11, 5, Distinct(4), Palette, Indexed, 2, 4},
        {"FiveColours", 11, 5, Distinct(5), Palette, Indexed, 4, 5},
        {"SixteenColours", 7, 5, Distinct(16), Palette, Indexed, 4, 16},
        {"SeventeenColours", 7, 5, Distinct(17), Palette, Indexed, 8, 17},
        {"FullPalette", 23, 13, Distinct(256), Palette, Indexed, 8, 256},
        {"OneColourTooMany", 23, 13, Distinct(257), Rgb, Colour, 8, 0},
        {"TheDefaultPlot", plot::FieldWidth, plot::FieldHeight, DefaultPlot, BlackAndWhite, Grey, 1,
         0},
    }),
    CaseName);

// The palette lists the colours as they first appear, so that the same picture always gives the
// same bytes.
TEST(ChoosePngForm, ListsThePaletteInTheOrderOfFirstAppearance) {
    // Five pixels but three colours: 0x00FF0000 and 0xFFFF0000 differ only in the top byte and
    // share the second entry, and the repeated green adds none.
    const std::vector<std::uint32_t> Picture{0xFF00FF00u, 0x00FF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                             0xFFFF0000u};
    const TPngForm Form = ChoosePngForm(Picture.data(), Picture.size());
    EXPECT_EQ(Form.Colours, (std::vector<std::uint32_t>{0x00FF00u, 0xFF0000u, 0x0000FFu}));
}

} // namespace
