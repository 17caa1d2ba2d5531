// scale_icon SOURCE SIDE OUTPUT.png: the program's icon at SIDE x SIDE pixels for the desktop's
// icon theme. Every pixel of the result is the source pixel under its centre (nearest neighbour),
// so the enlarged icon keeps the hard edges and the 16 colours of the 32 x 32 original.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LargestSide = 1024;

// The source column (or row) whose pixel covers the centre of destination column D.
int SourceIndex(int D, int SourceSide, int Side) {
    return static_cast<int>((2LL * D + 1) * SourceSide / (2LL * Side));
}

QImage NearestNeighbour(const QImage& Source, int Side) {
    QImage Scaled(Side, Side, Source.format());
    for (int y = 0; y < Side; ++y) {
        const int SourceY = SourceIndex(y, Source.height(), Side);
        for (int x = 0; x < Side; ++x) {
            Scaled.setPixel(x, y, Source.pixel(SourceIndex(x, Source.width(), Side), SourceY));
        }
    }
    return Scaled;
}

int Fail(const char* Message, const char* Argument) {
    std::fprintf(stderr, "scale_icon: %s: %s\n", Message, Argument);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon SOURCE SIDE OUTPUT.png\n");
        return 2;
    }
    const QImage Source(QString::fromLocal8Bit(argv[1]));
    if (Source.isNull()) {
        return Fail("cannot read the icon", argv[1]);
    }
    char* End = nullptr;
    const long Side = std::strtol(argv[2], &End, 10);
    if (*End != '\0' || Side < 1 || Side > LargestSide) {
        return Fail("not a side between 1 and 1024", argv[2]);
    }
    // An icon without transparent pixels stays without an alpha channel.
    const QImage Source32 = Source.convertToFormat(Source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32);
    if (!NearestNeighbour(Source32, static_cast<int>(Side))
             .save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        return Fail("cannot write", argv[3]);
    }
    return 0;
}
