#include "ProgramIcon.h"

#include <QPixmap>

namespace {

// The source column (or row) whose pixel covers the centre of destination column D.
int SourceIndex(int D, int SourceSide, int Side) {
    return static_cast<int>((2LL * D + 1) * SourceSide / (2LL * Side));
}

// An icon without transparent pixels stays without an alpha channel.
QImage As32Bit(const QImage& Picture) {
    return Picture.convertToFormat(Picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

} // namespace

QImage NearestNeighbour(const QImage& Picture, int Side) {
    const QImage Source = As32Bit(Picture);
    QImage Scaled(Side, Side, Source.format());
    for (int y = 0; y < Side; ++y) {
        const int SourceY = SourceIndex(y, Source.height(), Side);
        for (int x = 0; x < Side; ++x) {
            Scaled.setPixel(x, y, Source.pixel(SourceIndex(x, Source.width(), Side), SourceY));
        }
    }
    return Scaled;
}

QIcon ProgramIcon(const QImage& Picture) {
    QIcon Icon;
    for (const int Side : WindowIconSides) {
        Icon.addPixmap(QPixmap::fromImage(NearestNeighbour(Picture, Side)));
    }
    return Icon;
}
