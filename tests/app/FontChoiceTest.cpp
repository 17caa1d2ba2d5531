#include "FontChoice.h"
#include "TestMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QObject>
#include <QTest>

class FontChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void installedFamiliesAreThoseTheDatabaseHasFamilyByFamily_data();
    void installedFamiliesAreThoseTheDatabaseHasFamilyByFamily();
    void missingFamiliesArePassedOverForTheFirstInstalledOne();
    void fittingFontChoosesAsTheWholeSearchDoes_data();
    void fittingFontChoosesAsTheWholeSearchDoes();
};

void FontChoiceTest::installedFamiliesAreThoseTheDatabaseHasFamilyByFamily_data() {
    QTest::addColumn<QStringList>("Families");
    QTest::newRow("designed") << DesignedFontFamilies();
    QTest::newRow("none installed")
        << QStringList{QStringLiteral("No Such Family"), QStringLiteral("MS Sans Serif")};
    QTest::newRow("other case") << QStringList{QStringLiteral("liberation SANS"),
                                               QStringLiteral("DEJAVU sans")};
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("every installed one, then a missing one")
        << (QFontDatabase::families() << QStringLiteral("No Such Family"));
}

// The list read once for the run answers as the database does when asked for each family.
void FontChoiceTest::installedFamiliesAreThoseTheDatabaseHasFamilyByFamily() {
    QFETCH(QStringList, Families);
    QCOMPARE(InstalledFamilies(Families), PlainInstalledFamilies(Families));
    // Asked again, the list read before still answers the same.
    QCOMPARE(InstalledFamilies(Families), PlainInstalledFamilies(Families));
}

void FontChoiceTest::missingFamiliesArePassedOverForTheFirstInstalledOne() {
    const QStringList Installed = InstalledFamilies(DesignedFontFamilies());
    QVERIFY2(!Installed.isEmpty(), "none of the designed families is installed");
    const QStringList Families{QStringLiteral("No Such Family"), Installed.front()};
    const QFont Font = FittingFont(Families, 16, {QStringLiteral("Wide enough")}, 215);
    QCOMPARE(QFontInfo(Font).family(), Installed.front());
    QCOMPARE(Font.stretch(), int(QFont::Unstretched));
}

void FontChoiceTest::fittingFontChoosesAsTheWholeSearchDoes_data() {
    QTest::addColumn<QStringList>("Families");
    QTest::addColumn<int>("PixelSize");
    QTest::addColumn<QStringList>("Texts");
    QTest::addColumn<int>("MaxWidth");
    const QStringList Captions{QStringLiteral("Количество точек по оси \u0425="),
                               QStringLiteral("Количество точек по оси Y=")};
    const QStringList Missing{QStringLiteral("No Such Family")};
    QTest::newRow("window font") << DesignedFontFamilies() << 10 << QStringList{} << 0;
    QTest::newRow("labels") << DesignedFontFamilies() << 16 << Captions << 215;
    QTest::newRow("labels condensed to fit") << DesignedFontFamilies() << 16 << Captions << 170;
    QTest::newRow("nothing fits") << DesignedFontFamilies() << 16 << Captions << 20;
    QTest::newRow("first family missing")
        << (Missing + DesignedFontFamilies()) << 16 << Captions << 215;
    QTest::newRow("no family installed") << Missing << 16 << Captions << 215;
}

void FontChoiceTest::fittingFontChoosesAsTheWholeSearchDoes() {
    QFETCH(QStringList, Families);
    QFETCH(int, PixelSize);
    QFETCH(QStringList, Texts);
    QFETCH(int, MaxWidth);
    const QFont Chosen = FittingFont(Families, PixelSize, Texts, MaxWidth);
    const QFont Plain = PlainFittingFont(Families, PixelSize, Texts, MaxWidth);
    QCOMPARE(Chosen.families(), Plain.families());
    QCOMPARE(Chosen.stretch(), Plain.stretch());
    QCOMPARE(Chosen.pixelSize(), PixelSize);
    QCOMPARE(Chosen, Plain);
}

SURFACE_QTEST_MAIN(FontChoiceTest)
#include "FontChoiceTest.moc"
