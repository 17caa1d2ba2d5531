#include "PngFile.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace render {

namespace {

constexpr std::uint32_t RgbMask = 0xFFFFFFu;
constexpr int BitDepth = 1;

// Chosen by timing every filter, zlib level and strategy on the program's pictures from 358 x 313
// to 3840 x 2160: one-bit rows compress best unfiltered (a filter only scatters their packed
// bits); above level 2 zlib takes twice the time and more for a few per cent of bytes.
constexpr int CompressionLevel = 2;
constexpr int RowFilter = PNG_FILTER_NONE;

// What the stream and libpng report while a PNG is written.
struct TWriteState {
    std::FILE* File = nullptr;
    int Errno = 0;
    // libpng's message for a fault of its own; it names no system cause.
    char Message[128] = "";
};

std::size_t RowBytes(std::size_t Width) {
    return (Width * BitDepth + 7) / 8;
}

// Eight pixels to a byte, the leftmost in the highest bit; white (any colour but black) is 1.
void PackRow(const std::uint32_t* Pixels, std::size_t Width, png_byte* Row) {
    for (std::size_t Byte = 0; 8 * Byte < Width; ++Byte) {
        const std::size_t First = 8 * Byte;
        const std::size_t End = std::min(Width, First + 8);
        unsigned Bits = 0;
        for (std::size_t K = First; K < End; ++K) {
            Bits |= static_cast<unsigned>((Pixels[K] & RgbMask) != 0) << (7 - (K - First));
        }
        Row[Byte] = static_cast<png_byte>(Bits);
    }
}

// libpng's callbacks. A fault leaves through png_error's jump back into EncodeRows; nothing on
// the way has a destructor to run.
void WriteBytes(png_structp Png, png_bytep Data, std::size_t Length) {
    auto* State = static_cast<TWriteState*>(png_get_io_ptr(Png));
    errno = 0;
    if (std::fwrite(Data, 1, Length, State->File) != Length) {
        State->Errno = errno != 0 ? errno : EIO;
        png_error(Png, "write error");
    }
}

void FlushBytes(png_structp Png) {
    auto* State = static_cast<TWriteState*>(png_get_io_ptr(Png));
    errno = 0;
    if (std::fflush(State->File) != 0) {
        State->Errno = errno != 0 ? errno : EIO;
        png_error(Png, "write error");
    }
}

void KeepError(png_structp Png, png_const_charp Message) {
    auto* State = static_cast<TWriteState*>(png_get_error_ptr(Png));
    std::snprintf(State->Message, sizeof State->Message, "%s", Message);
    png_longjmp(Png, 1);
}

void IgnoreWarning(png_structp /*Png*/, png_const_charp /*Message*/) {}

void SetHeader(png_structp Png, png_infop Info, png_uint_32 Width, png_uint_32 Height) {
    png_set_IHDR(Png, Info, Width, Height, BitDepth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(Png, PNG_FILTER_TYPE_BASE, RowFilter);
    png_set_compression_level(Png, CompressionLevel);
    // The canvas's colours are screen colours, as the window shows them.
    png_set_sRGB(Png, Info, PNG_sRGB_INTENT_PERCEPTUAL);
}

// The PNG itself: header, rows, end. Kept free of objects with destructors, as libpng reports
// faults by a long jump to the setjmp below. False on a fault, with State saying why.
bool EncodeRows(TWriteState& State, const std::uint32_t* Pixels, png_uint_32 Width,
                png_uint_32 Height, png_byte* Row) {
    png_structp Png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &State, KeepError, IgnoreWarning);
    if (Png == nullptr) {
        std::snprintf(State.Message, sizeof State.Message, "out of memory");
        return false;
    }
    png_infop Info = png_create_info_struct(Png);
    if (Info == nullptr) {
        png_destroy_write_struct(&Png, nullptr);
        std::snprintf(State.Message, sizeof State.Message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(Png)) != 0) {
        png_destroy_write_struct(&Png, &Info);
        return false;
    }
    png_set_write_fn(Png, &State, WriteBytes, FlushBytes);
    SetHeader(Png, Info, Width, Height);
    png_write_info(Png, Info);
    for (png_uint_32 Y = 0; Y < Height; ++Y) {
        PackRow(Pixels + static_cast<std::size_t>(Y) * Width, Width, Row);
        png_write_row(Png, Row);
    }
    png_write_end(Png, Info);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

} // namespace

std::optional<std::string> WritePng(std::FILE* File, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height) {
    if (Width <= 0 || Height <= 0) {
        return "a PNG needs a width and a height of at least 1";
    }
    std::vector<png_byte> Row(RowBytes(static_cast<std::size_t>(Width)));
    TWriteState State;
    State.File = File;
    if (EncodeRows(State, Pixels, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height),
                   Row.data())) {
        return std::nullopt;
    }
    // The system's reason names the cause (a full disc, say); libpng's only says it failed.
    return State.Errno != 0 ? std::string(std::strerror(State.Errno)) : std::string(State.Message);
}

} // namespace render
