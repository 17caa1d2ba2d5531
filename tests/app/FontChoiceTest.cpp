/*
 * Checks FittingFont, which picks a family and a stretch so that texts fit a width, against an
 * exhaustive search written here. Installed cuts the wanted families down to those the machine
 * has, At builds a candidate font, and AllFit measures it with TextFits. The data-driven test
 * walks the candidates in order of preference with these helpers, so its expectations follow the
 * fonts of the machine it runs on.
 */
#include "FontChoice.h"
#include "TestMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <array>

class FontChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void aDesignedFamilyIsInstalled();
    void missingFamiliesArePassedOverForTheFirstInstalledOne();
    void theFirstFamilyThatFitsAtTheLeastCondensingIsChosen_data();
    void theFirstFamilyThatFitsAtTheLeastCondensingIsChosen();
    void withoutAnyInstalledFamilyTheSystemFontServes();
};

namespace {

// Ordered from widest to narrowest, 100 down to 50 in Qt's values: Rank takes the position as the
// degree of condensing, and the search below walks it front to back.
constexpr std::array Stretches{QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed,
                               QFont::ExtraCondensed, QFont::UltraCondensed};

// Keeps the order and spelling of the given list, so front() is the most preferred family that is
// present.
QStringList Installed(const QStringList& Families) {
    QStringList Found;
    for (const QString& Family : Families) {
        if (QFontDatabase::hasFamily(Family)) {
            Found << Family;
        }
    }
    return Found;
}

QFont At(const QString& Family, int PixelSize, int Stretch) {
    QFont Font;
    Font.setFamilies({Family});
    Font.setPixelSize(PixelSize);
    Font.setStretch(Stretch);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

// An empty list of texts fits any width, even 0, which the "window font" row relies on.
bool AllFit(const QFont& Font, const QStringList& Texts, int MaxWidth) {
    for (const QString& Text : Texts) {
        if (!TextFits(Font, Text, MaxWidth)) {
            return false;
        }
    }
    return true;
}

// Position in Stretches: 0 for Unstretched, 4 for UltraCondensed. A stretch that is not listed
// gives 5, the array's size, so a caller must rule that out before using the result as an index.
int Rank(int Stretch) {
    return static_cast<int>(std::find(Stretches.begin(), Stretches.end(), Stretch) -
                            Stretches.begin());
}

} // namespace

void FontChoiceTest::aDesignedFamilyIsInstalled() {
    QVERIFY2(!Installed(DesignedFontFamilies()).isEmpty(),
             "none of the designed families is installed");
}

void FontChoiceTest::missingFamiliesArePassedOverForTheFirstInstalledOne() {
    const QStringList Found = Installed(DesignedFontFamilies());
    QVERIFY(!Found.isEmpty());
    const QStringList Families{QStringLiteral("No Such Family"), Found.front()};
    const QFont Font = FittingFont(Families, 16, {QStringLiteral("Wide enough")}, 215);
    // QFontInfo tells which family the system really matched; the QFont itself would only repeat
    // the request.
    QCOMPARE(QFontInfo(Font).family(), Found.front());
    QCOMPARE(Font.stretch(), int(QFont::Unstretched));
}

void FontChoiceTest::theFirstFamilyThatFitsAtTheLeastCondensingIsChosen_data() {
    QTest::addColumn<QStringList>("Families");
    QTest::addColumn<int>("PixelSize");
    QTest::addColumn<QStringList>("Texts");
    QTest::addColumn<int>("MaxWidth");
    const QStringList Captions{QStringLiteral("Количество точек по оси \u0425="),
                               QStringLiteral("Количество точек по оси Y=")};
    const QStringList Missing{QStringLiteral("No Such Family")};
    // With no texts to measure, the first installed family must come back unstretched.
    QTest::newRow("window font") << DesignedFontFamilies() << 10 << QStringList{} << 0;
    QTest::newRow("labels") << DesignedFontFamilies() << 16 << Captions << 215;
    QTest::newRow("labels condensed to fit") << DesignedFontFamilies() << 16 << Captions << 170;
    QTest::newRow("nothing fits") << DesignedFontFamilies() << 16 << Captions << 20;
    QTest::newRow("first family missing")
        << (Missing + DesignedFontFamilies()) << 16 << Captions << 215;
    QTest::newRow("other case") << QStringList{QStringLiteral("liberation SANS"),
                                               QStringLiteral("DEJAVU sans")}
                                << 16 << Captions << 215;
}

// The chosen font is of the asked size; every text fits in it, and in no family before it at its
// stretch nor in any family at a wider one. Where nothing fits, it is the first installed family
// at its most condensed.
void FontChoiceTest::theFirstFamilyThatFitsAtTheLeastCondensingIsChosen() {
    QFETCH(QStringList, Families);
    QFETCH(int, PixelSize);
    QFETCH(QStringList, Texts);
    QFETCH(int, MaxWidth);
    const QStringList Found = Installed(Families);
    QVERIFY(!Found.isEmpty());
    const QFont Chosen = FittingFont(Families, PixelSize, Texts, MaxWidth);
    QCOMPARE(Chosen.pixelSize(), PixelSize);
    QCOMPARE(Chosen.families().size(), qsizetype(1));
    const QString Family = Chosen.families().front();
    QVERIFY2(Found.contains(Family), qPrintable(Family));
    const int Chose = Rank(Chosen.stretch());
    QVERIFY(Chose < int(Stretches.size()));
    if (!AllFit(Chosen, Texts, MaxWidth)) {
        QCOMPARE(Family, Found.front());
        QCOMPARE(Chosen.stretch(), int(QFont::UltraCondensed));
        // Giving up is right only if no candidate would have served, so each installed family is
        // tried at all five stretches.
        for (const int Stretch : Stretches) {
            for (const QString& Other : Found) {
                QVERIFY(!AllFit(At(Other, PixelSize, Stretch), Texts, MaxWidth));
            }
        }
        return;
    }
    for (int K = 0; K <= Chose; ++K) {
        for (const QString& Other : Found) {
            // At the chosen stretch only the families before the chosen one matter; later ones may
            // fit too. If the second family was chosen at SemiCondensed, rank 1, every family is
            // tried at 100, then just the first at 87.
            if (K == Chose && Other == Family) {
                break;
            }
            QVERIFY2(!AllFit(At(Other, PixelSize, Stretches[K]), Texts, MaxWidth),
                     qPrintable(Other + QStringLiteral(" fits earlier")));
        }
    }
}

void FontChoiceTest::withoutAnyInstalledFamilyTheSystemFontServes() {
    const QFont Chosen =
        FittingFont({QStringLiteral("No Such Family")}, 16, {QStringLiteral("Wide enough")}, 215);
    // The font must name the system's general family, not the missing one that was asked for.
    QCOMPARE(Chosen.families(),
             QStringList{QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    QCOMPARE(Chosen.pixelSize(), 16);
}

SURFACE_QTEST_MAIN(FontChoiceTest)
#include "FontChoiceTest.moc"
