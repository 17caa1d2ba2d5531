/*
 * Chooses a font for a set of texts: families are narrowed to the installed ones, then tried at
 * ever narrower stretches until all the texts fit a width. FittingFont first tries a short way
 * through cached answers and falls back on the full search; PlainFittingFont goes straight to that
 * search with uncached ones. Both wait for the font configuration, and for the database thread if
 * one was started, before they ask about a family.
 */
#include "FontChoice.h"

#include "ControlsText.h"
#include "FontConfigWarmUp.h"
#include "FormTexts.h"
#include "ReadAhead.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Empty until ReadFontDatabaseAhead runs and set from then on, which is how a second call knows to
// do nothing.
std::unique_ptr<TReadAhead> DatabaseReading;

// The font database as far as ReadFontDatabaseAhead has begun filling it: filled.
void AwaitFontDatabase() {
    if (DatabaseReading) {
        DatabaseReading->Wait();
    }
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

// The search: every stretch from the normal width down, and at each the families in order.
QFont FittingAmong(QStringList Candidates, int PixelSize, const QStringList& Texts, int MaxWidth) {
    if (Candidates.isEmpty()) {
        // Whatever the system offers for a sans font.
        Candidates << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    constexpr std::array Stretches{QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed,
                                   QFont::ExtraCondensed, QFont::UltraCondensed};
    // Width outranks family order: a later family at its normal width is taken before an earlier
    // one that has to be condensed.
    for (const int Stretch : Stretches) {
        for (const QString& Family : Candidates) {
            const QFont Font = FontOf(Family, PixelSize, Stretch);
            if (AllFit(Font, Texts, MaxWidth)) {
                return Font;
            }
        }
    }
    // Nothing fits: the first candidate at the narrowest stretch is returned, so the caller can
    // get a font in which a text exceeds MaxWidth.
    return FontOf(Candidates.front(), PixelSize, QFont::UltraCondensed);
}

} // namespace

void ReadFontDatabaseAhead() {
    if (DatabaseReading) {
        return;
    }
    DatabaseReading = std::make_unique<TReadAhead>([] {
        AwaitFontConfiguration();
        QFontDatabase::families();
    });
}

QStringList InstalledFamilies(const QStringList& Families) {
    // Each family's answer, kept for the run: the window asks for the same families for every
    // font it sets.
    static QHash<QString, bool> Known;
    AwaitFontConfiguration();
    AwaitFontDatabase();
    QStringList Installed;
    for (const QString& Family : Families) {
        auto It = Known.find(Family);
        if (It == Known.end()) {
            // A missing family is kept as false, so it is not asked for again either; a font
            // installed later goes unnoticed until the next run.
            It = Known.insert(Family, QFontDatabase::hasFamily(Family));
        }
        if (*It) {
            Installed << Family;
        }
    }
    return Installed;
}

QStringList PlainInstalledFamilies(const QStringList& Families) {
    AwaitFontConfiguration();
    AwaitFontDatabase();
    QStringList Installed;
    for (const QString& Family : Families) {
        if (QFontDatabase::hasFamily(Family)) {
            Installed << Family;
        }
    }
    return Installed;
}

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
    // The advance is a width, but right() is the last pixel column, counted from 0: with MaxWidth
    // 50 an advance of 50 passes, while the glyphs may reach column 49 at most.
    return Metrics.horizontalAdvance(Text) <= MaxWidth &&
           Metrics.boundingRect(Text).right() < MaxWidth;
}

QFont PlainFittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                       int MaxWidth) {
    return FittingAmong(PlainInstalledFamilies(Families), PixelSize, Texts, MaxWidth);
}

QFont FittingFont(const QStringList& Families, int PixelSize, const QStringList& Texts,
                  int MaxWidth) {
    // The designed case: the first installed family fits at its normal width, and the families
    // after it are never asked for.
    for (const QString& Family : Families) {
        if (!InstalledFamilies({Family}).isEmpty()) {
            const QFont Font = FontOf(Family, PixelSize, QFont::Unstretched);
            if (AllFit(Font, Texts, MaxWidth)) {
                return Font;
            }
            // The first installed family is too wide. The full search below measures it again and
            // then goes on, which keeps the result equal to PlainFittingFont's.
            break;
        }
    }
    return FittingAmong(InstalledFamilies(Families), PixelSize, Texts, MaxWidth);
}

void WithApplicationFont(const QFont& Font, const std::function<void()>& Make) {
    struct TGiveBack {
        QFont Own = QGuiApplication::font();
        ~TGiveBack() { QGuiApplication::setFont(Own); }
    } GiveBack;
    QFont StandIn = Font;
    StandIn.setKerning(!Font.kerning());
    QGuiApplication::setFont(StandIn);
    Make();
}
