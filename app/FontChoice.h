#pragma once

#include <QFont>
#include <QStringList>

// The window was laid out in "MS Sans Serif", which Linux does not have. These are the families
// asked for, in order: the designed one, then sans families with its proportions.
QStringList DesignedFontFamilies();

// The families of Families that the font database has, in their order. Asking the database for a
// family runs the font configuration's alias rules every time, which costs about as much as
// measuring a text; so each family is asked for once in a run, and the answer kept.
QStringList InstalledFamilies(const QStringList& Families);

// The plain rule that InstalledFamilies stands for: the database asked for every family each time.
QStringList PlainInstalledFamilies(const QStringList& Families);

// A font PixelSize pixels high from the first installed family in Families in which every one of
// Texts fits into MaxWidth pixels. When none fits at its normal width, the first family that fits
// when condensed, at the least condensing that does. With no text or no width limit, the first
// installed family.
QFont FittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                  int MaxWidth);

// The same choice made by the plain rule: the whole search, every family asked for afresh.
// FittingFont asks only for the families up to the first installed one when that one fits at its
// normal width, as the window's designed font does.
QFont PlainFittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                       int MaxWidth);

// Whether the text, drawn in the font from x = 0, stays left of MaxWidth, its glyphs' overhang
// included.
bool TextFits(const QFont& Font, const QString& Text, int MaxWidth);
