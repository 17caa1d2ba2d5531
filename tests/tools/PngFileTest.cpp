#include "PngFile.h"
#include "PngRead.h"
#include "TempDir.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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
const std::vector<png_byte> ColourBytes{255,  0,    0,    0,   255, 0,   0,    0,    255,
                                        0x12, 0x34, 0x56, 255, 255, 255, 0xAB, 0xCD, 0xEF};

png_image EmptyImage() {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    return Image;
}

// The writer's stream, closed however the test ends.
struct TStream {
    TStream(const std::string& Path, const char* Mode) : File(std::fopen(Path.c_str(), Mode)) {}
    ~TStream() {
        if (File != nullptr) {
            std::fclose(File);
        }
    }
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    std::FILE* File;
};

TEST(WritePng, StoresEightBitRgbInRowOrderAsLibpngReadsIt) {
    const TTempDir Dir;
    const std::string Path = (Dir / "c.png").string();
    {
        const TStream Out(Path, "wb");
        ASSERT_NE(Out.File, nullptr);
        ASSERT_EQ(WritePng(Out.File, Colours.data(), 3, 2), std::nullopt);
    }

    png_image Image = EmptyImage();
    ASSERT_NE(png_image_begin_read_from_file(&Image, Path.c_str()), 0) << Image.message;
    EXPECT_EQ(Image.width, 3u);
    EXPECT_EQ(Image.height, 2u);
    // The file's own format: colour, no alpha, no 16-bit channels, no palette.
    EXPECT_EQ(Image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    ASSERT_NE(png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr), 0) << Image.message;
    EXPECT_EQ(Bytes, ColourBytes);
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
    ASSERT_TRUE(std::holds_alternative<TPicture>(Decoded)) << std::get<std::string>(Decoded);
    const TPicture& Png = std::get<TPicture>(Decoded);
    EXPECT_EQ(Png.Width, 3);
    EXPECT_EQ(Png.Height, 2);
    std::vector<std::uint32_t> Opaque = Colours;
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
        EXPECT_EQ(WritePng(In.File, Colours.data(), 3, 2), std::strerror(EBADF));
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

} // namespace
