/*
 * Builds the window icon from pixel arrays compiled into the program, one pixmap for each side.
 */
#include "StartIcon.h"

#include "ProgramIconPixels.h"

#include <QImage>
#include <QPixmap>

QIcon StartIcon() {
    QIcon Icon;
    for (const TIconPixels& Size : ProgramIconPixels) {
        // The image borrows the array without copying; at side 16 a row takes 64 bytes.
        const QImage Image(reinterpret_cast<const uchar*>(Size.Pixels), Size.Side, Size.Side,
                           Size.Side * static_cast<qsizetype>(sizeof(std::uint32_t)),
                           Size.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        Icon.addPixmap(QPixmap::fromImage(Image));
    }
    return Icon;
}
