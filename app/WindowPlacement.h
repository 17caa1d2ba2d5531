#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// controls::PlaceOnScreen in Qt's types: where a top-level window of Size goes whose designed
// top-left corner is Designed, on a screen whose area for windows is Available.
QPoint PlaceOnScreen(QPoint Designed, QSize Size, const QRect& Available);
