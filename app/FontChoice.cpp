/*
 * Picks a font whose texts fit a given pixel width, trying installed families at ever narrower
 * stretches. FittingFont first drops the families the system lacks, then builds one candidate font
 * at a time and measures every text in it with TextFits, stopping at the first that passes.
 */
#include "FontChoice.h"

#include "ControlsText.h"
#include "FormTexts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace {

QStringList InstalledFamilies(const QStringList& Families) {
    QStringList Installed;
    for (const QString& Family : Families) {
        if (QFontDatabase::hasFamily(Family)) {
            Installed << Family;
        }
    }
    return Installed;
}

QFont FontOf(const QString& Family, int PixelSize, int Stretch) {
    QFont Font;
    Font.setFamilies({Family});
    Font.setPixelSize(PixelSize);
    Font.setStretch(Stretch);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

bool AllFit(const QFont& Font, const QStringList& Texts, int MaxWidth) {
    return std::all_of(Texts.begin(), Texts.end(),
                       [&](const QString& Text) { return TextFits(Font, Text, MaxWidth); });
}

} // namespace

QStringList DesignedFontFamilies() {
    return {QtText(controls::DesignedFontFamily),
            QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"),
            QStringLiteral("Arimo"),
            QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans")};
}

bool TextFits(const QFont& Font, const QString& Text, int MaxWidth) {
    const QFontMetrics Metrics(Font);
    // The advance alone can miss a glyph that leans past its end. right() is the last pixel column
    // covered, hence the strict comparison: with MaxWidth 40, an advance of 40 and a right of 39
    // fit, a right of 40 does not.
    return Metrics.horizontalAdvance(Text) <= MaxWidth &&
           Metrics.boundingRect(Text).right() < MaxWidth;
}

QFont FittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                  int MaxWidth) {
    QStringList Candidates = InstalledFamilies(Families);
    if (Candidates.isEmpty()) {
        // Whatever the system offers for a sans font.
        Candidates << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    // Every stretch from the normal width down, and at each the families in order.
    constexpr std::array Stretches{QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed,
                                   QFont::ExtraCondensed, QFont::UltraCondensed};
    // Stretch is the outer loop, so less condensing beats family order: if the first family fits
    // only at Condensed and the second already at SemiCondensed, the second is chosen.
    for (const int Stretch : Stretches) {
        for (const QString& Family : Candidates) {
            const QFont Font = FontOf(Family, PixelSize, Stretch);
            if (AllFit(Font, Texts, MaxWidth)) {
                return Font;
            }
        }
    }
    // Candidates has at least one entry here, thanks to the fallback above.
    return FontOf(Candidates.front(), PixelSize, QFont::UltraCondensed);
}
