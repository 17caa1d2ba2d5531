// make_icon_pixels SOURCE OUTPUT.cpp: the definition of ProgramIconPixels (ProgramIconPixels.h),
// the program's icon at every window icon side, scaled from SOURCE by the icon's own nearest
// neighbour rule when the program is built.
#include "IconSides.h"
#include "ProgramIcon.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>

namespace {

// Writes one icon as an array named after its width, such as Side16, the name that the table in
// main refers to. The pixels are read as whole 32-bit words, so Icon must have a 32-bit format.
void WriteArray(std::ofstream& Out, const QImage& Icon) {
    Out << "constexpr std::uint32_t Side" << Icon.width() << "[] = {";
    for (int y = 0; y < Icon.height(); ++y) {
        const auto* Row = reinterpret_cast<const std::uint32_t*>(Icon.constScanLine(y));
        for (int x = 0; x < Icon.width(); ++x) {
            // The text takes 12 characters and a terminating null, so 16 bytes are enough.
            char Hex[16];
            std::snprintf(Hex, sizeof Hex, "0x%08Xu,", Row[x]);
            // A new line starts at every eighth pixel and, since x restarts at 0, at every row.
            Out << ((x % 8) == 0 ? "\n    " : " ") << Hex;
        }
    }
    Out << "\n};\n\n";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon_pixels SOURCE OUTPUT.cpp\n");
        return 2;
    }
    const QImage Source(QString::fromLocal8Bit(argv[1]));
    if (Source.isNull()) {
        std::fprintf(stderr, "make_icon_pixels: cannot read the icon: %s\n", argv[1]);
        return 1;
    }
    std::ofstream Out(argv[2]);
    Out << "// Made by make_icon_pixels from the program's icon picture when the program is "
           "built.\n"
        << "#include \"ProgramIconPixels.h\"\n\nnamespace {\n\n";
    bool HasAlpha = false;
    for (const int Side : controls::WindowIconSides) {
        const QImage Icon = NearestNeighbour(Source, Side);
        // One flag serves the whole table: the last side's value is written for each entry.
        HasAlpha = Icon.hasAlphaChannel();
        WriteArray(Out, Icon);
    }
    Out << "} // namespace\n\n"
        << "const std::array<TIconPixels, controls::WindowIconSides.size()> ProgramIconPixels{{\n";
    for (const int Side : controls::WindowIconSides) {
        Out << "    {" << Side << ", " << (HasAlpha ? "true" : "false") << ", Side" << Side
            << "},\n";
    }
    Out << "}};\n";
    // Closing flushes what is still buffered, so the check below also catches a late write error.
    // A failed open shows up there too, because the stream stays in its failed state.
    Out.close();
    if (!Out) {
        std::fprintf(stderr, "make_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
