#pragma once

#include <QFont>
#include <QStringList>

// The window was laid out in "MS Sans Serif", which Linux does not have. These are the families
// asked for, in order: the designed one, then sans families with its proportions.
QStringList DesignedFontFamilies();

// A font PixelSize pixels high from the first installed family in Families in which every one of
// Texts fits into MaxWidth pixels. When none fits at its normal width, the first family that fits
// when condensed, at the least condensing that does; when none fits at all, the first installed
// family at its most condensed. With no text, the first installed family; with no family
// installed, the system's general font.
QFont FittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                  int MaxWidth);

// Whether the text, drawn in the font from x = 0, stays left of MaxWidth, its glyphs' overhang
// included.
bool TextFits(const QFont& Font, const QString& Text, int MaxWidth);
