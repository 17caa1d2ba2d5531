/*
 * Builds the window icon from one picture, scaled to each side in WindowIconSides by copying whole
 * pixels, so no colours are blended. Each size is made straight from the original picture.
 */
#include "ProgramIcon.h"

#include "IconSides.h"

#include <QPixmap>

#include <vector>

namespace {

// An icon without transparent pixels stays without an alpha channel.
QImage As32Bit(const QImage& Picture) {
    return Picture.convertToFormat(Picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

} // namespace

QImage NearestNeighbour(const QImage& Picture, int Side) {
    const QImage Source = As32Bit(Picture);
    QImage Scaled(Side, Side, Source.format());
    // The source column for each target column is the same in every row, so it is worked out once.
    std::vector<int> SourceX(static_cast<std::size_t>(Side));
    for (int x = 0; x < Side; ++x) {
        SourceX[static_cast<std::size_t>(x)] =
            controls::NearestSourceIndex(x, Source.width(), Side);
    }
    for (int y = 0; y < Side; ++y) {
        const auto* From = reinterpret_cast<const QRgb*>(
            Source.constScanLine(controls::NearestSourceIndex(y, Source.height(), Side)));
        // Scaled has the format of Source, 32 bits a pixel, so pixels can be copied as QRgb values
        // without conversion.
        auto* To = reinterpret_cast<QRgb*>(Scaled.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            To[x] = From[SourceX[static_cast<std::size_t>(x)]];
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
