#include "FontChoice.h"
#include "TestMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QObject>
#include <QTest>

#include <stdexcept>

class FontChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void theDatabaseReadAheadHoldsTheFamiliesAskedForLater();
    void installedFamiliesAreThoseTheDatabaseHasFamilyByFamily_data();
    void installedFamiliesAreThoseTheDatabaseHasFamilyByFamily();
    void missingFamiliesArePassedOverForTheFirstInstalledOne();
    void fittingFontChoosesAsTheWholeSearchDoes_data();
    void fittingFontChoosesAsTheWholeSearchDoes();
    void theApplicationFontStandsInWhileMakingAndIsGivenBack();
};

// The program reads the font database ahead on a thread of its own before it asks for a family;
// every case below asks of the database filled that way, as the program does.
void FontChoiceTest::initTestCase() {
    ReadFontDatabaseAhead();
}

// Asked for while the thread may still be filling it, and asked to read ahead again, the database
// knows each installed family and none that is missing.
void FontChoiceTest::theDatabaseReadAheadHoldsTheFamiliesAskedForLater() {
    ReadFontDatabaseAhead();
    const QStringList Installed = InstalledFamilies(DesignedFontFamilies());
    QVERIFY(!Installed.isEmpty());
    QVERIFY(!InstalledFamilies({QStringLiteral("No Such Family")}).size());
    QVERIFY(QFontDatabase::families().contains(Installed.front()));
    QCOMPARE(Installed, PlainInstalledFamilies(DesignedFontFamilies()));
}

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

// While Make runs, what has no font of its own is made in a font the same engine serves, yet
// unequal to the font, so that a line edit taking the font lays its text out again; after, also
// after an error, the application has its own font again.
void FontChoiceTest::theApplicationFontStandsInWhileMakingAndIsGivenBack() {
    const QFont Own = QGuiApplication::font();
    const QFont Font = FittingFont(DesignedFontFamilies(), 10, {}, 0);
    QVERIFY(QFontInfo(Font).family() != QFontInfo(Own).family() ||
            QFontInfo(Font).pixelSize() != QFontInfo(Own).pixelSize());
    QFont Seen;
    WithApplicationFont(Font, [&] { Seen = QFont(); });
    QCOMPARE(QFontInfo(Seen).family(), QFontInfo(Font).family());
    QCOMPARE(QFontInfo(Seen).pixelSize(), QFontInfo(Font).pixelSize());
    QCOMPARE(QFontInfo(Seen).style(), QFontInfo(Font).style());
    QVERIFY(Seen != Font);
    QCOMPARE(QGuiApplication::font(), Own);

    bool Thrown = false;
    try {
        WithApplicationFont(Font, [] { throw std::runtime_error("no window"); });
    } catch (const std::runtime_error&) {
        Thrown = true;
    }
    QVERIFY(Thrown);
    QCOMPARE(QGuiApplication::font(), Own);
}

SURFACE_QTEST_MAIN(FontChoiceTest)
#include "FontChoiceTest.moc"
