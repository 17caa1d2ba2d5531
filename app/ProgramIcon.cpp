/*
 * Builds a multi-size icon by scaling the one picture straight to each side length, never from an
 * already scaled copy, so that no size inherits another's rounding.
 */
#include "ProgramIcon.h"

#include "IconSides.h"

#include <QPixmap>

namespace {

// An icon without transparent pixels stays without an alpha channel.
QImage As32Bit(const QImage& Picture) {
    return Picture.convertToFormat(Picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

} // namespace

QImage NearestNeighbour(const QImage& Picture, int Side) {
    // Converting first gives source and result the same 32-bit format, so pixel and setPixel pass
    // colours on unchanged; in a palette format setPixel would expect an index.
    const QImage Source = As32Bit(Picture);
    QImage Scaled(Side, Side, Source.format());
    for (int y = 0; y < Side; ++y) {
        const int SourceY = controls::NearestSourceIndex(y, Source.height(), Side);
        for (int x = 0; x < Side; ++x) {
            Scaled.setPixel(
                x, y, Source.pixel(controls::NearestSourceIndex(x, Source.width(), Side), SourceY));
        }
    }
    return Scaled;
}

QIcon ProgramIcon(const QImage& Picture) {
    QIcon Icon;
    for (const int Side : controls::WindowIconSides) {
        Icon.addPixmap(QPixmap::fromImage(NearestNeighbour(Picture, Side)));
    }
    return Icon;
}
