#include "PngFile.h"

#include "PngColours.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace render {

namespace {

constexpr std::size_t BytesPerRgb = 3;
constexpr std::uint32_t RgbMask = 0xFFFFFFu;

// Chosen by timing every filter, zlib level and strategy on the program's pictures from 358 x 313
// to 3840 x 2160 and on a smooth colour gradient: indexed and one-bit rows compress best
// unfiltered (a filter only scatters their packed bits), RGB rows best by their left neighbour;
// above level 2 zlib takes twice the time and more for a few per cent of bytes.
constexpr int CompressionLevel = 2;
constexpr int IndexedRowFilter = PNG_FILTER_NONE;
constexpr int RgbRowFilter = PNG_FILTER_SUB;

// What the stream and libpng report while a PNG is written.
struct TWriteState {
    std::FILE* File = nullptr;
    int Errno = 0;
    // libpng's message for a fault of its own; it names no system cause.
    char Message[128] = "";
};

// What one row of the picture becomes, and the buffer it is packed into.
struct TRowPacking {
    const TPngForm* Form = nullptr;
    const TColourIndex* Index = nullptr;
    png_byte* Row = nullptr;
};

std::size_t RowBytes(const TPngForm& Form, std::size_t Width) {
    if (Form.Kind == TPngForm::TKind::Rgb) {
        return BytesPerRgb * Width;
    }
    return (Width * static_cast<std::size_t>(Form.BitDepth) + 7) / 8;
}

void ToRgbRow(const std::uint32_t* Pixels, std::size_t Width, png_byte* Row) {
    for (std::size_t K = 0; K < Width; ++K) {
        Row[BytesPerRgb * K] = static_cast<png_byte>(Pixels[K] >> 16);
        Row[BytesPerRgb * K + 1] = static_cast<png_byte>(Pixels[K] >> 8);
        Row[BytesPerRgb * K + 2] = static_cast<png_byte>(Pixels[K]);
    }
}

// Eight pixels to a byte, the leftmost in the highest bit; white (any colour but black, in a
// black-and-white picture) is 1.
void ToBlackAndWhiteRow(const std::uint32_t* Pixels, std::size_t Width, png_byte* Row) {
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

// Palette indices of Depth bits, packed from the highest bit of each byte down.
void ToIndexRow(const TColourIndex& Index, int Depth, const std::uint32_t* Pixels,
                std::size_t Width, png_byte* Row) {
    const std::size_t PerByte = 8 / static_cast<std::size_t>(Depth);
    std::memset(Row, 0, (Width + PerByte - 1) / PerByte);
    // Runs of one colour are looked up once.
    std::uint32_t Previous = Pixels[0] & RgbMask;
    unsigned Found = static_cast<unsigned>(Index.Find(Previous));
    for (std::size_t K = 0; K < Width; ++K) {
        const std::uint32_t Rgb = Pixels[K] & RgbMask;
        if (Rgb != Previous) {
            Previous = Rgb;
            Found = static_cast<unsigned>(Index.Find(Rgb));
        }
        const auto Shift = static_cast<unsigned>(8 - Depth * static_cast<int>(K % PerByte + 1));
        Row[K / PerByte] = static_cast<png_byte>(Row[K / PerByte] | (Found << Shift));
    }
}

void PackRow(const TRowPacking& Packing, const std::uint32_t* Pixels, std::size_t Width) {
    switch (Packing.Form->Kind) {
    case TPngForm::TKind::BlackAndWhite:
        ToBlackAndWhiteRow(Pixels, Width, Packing.Row);
        break;
    case TPngForm::TKind::Palette:
        ToIndexRow(*Packing.Index, Packing.Form->BitDepth, Pixels, Width, Packing.Row);
        break;
    case TPngForm::TKind::Rgb:
        ToRgbRow(Pixels, Width, Packing.Row);
        break;
    }
}

std::vector<png_color> PaletteOf(const TPngForm& Form) {
    std::vector<png_color> Palette;
    for (const std::uint32_t Rgb : Form.Colours) {
        Palette.push_back({static_cast<png_byte>(Rgb >> 16), static_cast<png_byte>(Rgb >> 8),
                           static_cast<png_byte>(Rgb)});
    }
    return Palette;
}

int ColourTypeOf(const TPngForm& Form) {
    switch (Form.Kind) {
    case TPngForm::TKind::BlackAndWhite:
        return PNG_COLOR_TYPE_GRAY;
    case TPngForm::TKind::Palette:
        return PNG_COLOR_TYPE_PALETTE;
    case TPngForm::TKind::Rgb:
        break;
    }
    return PNG_COLOR_TYPE_RGB;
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

void SetHeader(png_structp Png, png_infop Info, const TPngForm& Form, png_uint_32 Width,
               png_uint_32 Height, const std::vector<png_color>& Palette) {
    png_set_IHDR(Png, Info, Width, Height, Form.BitDepth, ColourTypeOf(Form), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!Palette.empty()) {
        png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
    }
    png_set_filter(Png, PNG_FILTER_TYPE_BASE,
                   Form.Kind == TPngForm::TKind::Rgb ? RgbRowFilter : IndexedRowFilter);
    png_set_compression_level(Png, CompressionLevel);
    // The canvas's colours are screen colours, as the window shows them.
    png_set_sRGB(Png, Info, PNG_sRGB_INTENT_PERCEPTUAL);
}

// The PNG itself: header, rows, end. Kept free of objects with destructors, as libpng reports
// faults by a long jump to the setjmp below. False on a fault, with State saying why.
bool EncodeRows(TWriteState& State, const std::uint32_t* Pixels, png_uint_32 Width,
                png_uint_32 Height, const TRowPacking& Packing,
                const std::vector<png_color>& Palette) {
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
    SetHeader(Png, Info, *Packing.Form, Width, Height, Palette);
    png_write_info(Png, Info);
    for (png_uint_32 Y = 0; Y < Height; ++Y) {
        PackRow(Packing, Pixels + static_cast<std::size_t>(Y) * Width, Width);
        png_write_row(Png, Packing.Row);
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
    const std::size_t W = static_cast<std::size_t>(Width);
    const TPngForm Form = ChoosePngForm(Pixels, W * static_cast<std::size_t>(Height));
    TColourIndex Index;
    for (const std::uint32_t Rgb : Form.Colours) {
        Index.Add(Rgb);
    }
    std::vector<png_byte> Row(RowBytes(Form, W));
    const std::vector<png_color> Palette = PaletteOf(Form);
    TWriteState State;
    State.File = File;
    if (EncodeRows(State, Pixels, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height),
                   {&Form, &Index, Row.data()}, Palette)) {
        return std::nullopt;
    }
    // The system's reason names the cause (a full disc, say); libpng's only says it failed.
    return State.Errno != 0 ? std::string(std::strerror(State.Errno)) : std::string(State.Message);
}

} // namespace render
