#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

// The window was laid out in "MS Sans Serif", which Linux does not have. These are the families
// asked for, in order: the designed one, then sans families with its proportions.
QStringList DesignedFontFamilies();

// Fills the toolkit's font database on a thread of its own, once the font configuration is read,
// while the window makes what needs no font (its accessibility bridge waits on the session bus
// meanwhile). The database's functions are safe on any thread, and the first question asked of
// it waits for the filling; InstalledFamilies also waits for the thread itself. Once the
// application object is made.
void ReadFontDatabaseAhead();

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

// Runs Make with Font standing in as the application's font, and gives the application its font
// back after, also when Make throws. A line edit lays out its empty text in the application's font
// while it is made, before it takes its own: the desktop's default font is a family alias, and
// that one layout cost the font database a fallback search and a font engine of its own (about
// 1 ms of the start), where with Font it finds the engine the line edit then uses anyway. The
// stand-in is Font with its kerning the other way: the same engine serves it (kerning is not part
// of which engine serves a font), and as a font unequal to Font it has the line edit lay its text
// out again, for its own screen, once it takes Font. The font given back is set rather than the
// desktop's, so it no longer follows a change of the desktop's font while the program runs; only
// what has no font of its own (an error box) shows that.
void WithApplicationFont(const QFont& Font, const std::function<void()>& Make);
