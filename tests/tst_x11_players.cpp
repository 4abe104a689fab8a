// The players come back at the next start of the real program: set up in
// Player Options from the keyboard through the X server, the game left at
// its EXIT, and started again on the same store, the player buttons read as
// a screen reader reads them. The store keeps its forty keys as they were,
// a name nobody typed comes back in the next run's language, and a section
// damaged by hand seats players all the same and stays as it was.

#include "OwnDisplay.h"
#include "RealGame.h"
#include "StoreHost.h"
#include "TestSupport.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace pindrax;
using test::RealGame;

namespace {

// Keys one after another, to whatever has the keyboard ("Tab Down").
void press(RealGame &game, const QString &keys)
{
    for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        game.key(k);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of one section of the file, as they stand.
QList<QByteArray> sectionLines(const QByteArray &file, const QByteArray &section)
{
    QList<QByteArray> lines;
    bool in = false;
    for (const QByteArray &l : file.split('\n')) {
        if (l.startsWith('['))
            in = l == '[' + section + ']';
        else if (in && !l.isEmpty())
            lines << l;
    }
    return lines;
}

}  // namespace

class TestPlayersRemembered : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playersComeBackAtTheNextStart();
    void damagedSectionStillSeats_data();
    void damagedSectionStillSeats();

private:
    // The player buttons once they read `expected`; says what they read when
    // they never do.
    bool playersRead(RealGame &game, const QStringList &expected);
    void exitWithTheKey(RealGame &game);

    test::Targets targets_;
    QTemporaryDir scratch_;
    int copies_ = 0;
};

void TestPlayersRemembered::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (the test runs itself on one of its own)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing (scripts/setup.sh installs it)");
    targets_ = test::targetsFromTheProgramsOwnLayout();
}

bool TestPlayersRemembered::playersRead(RealGame &game, const QStringList &expected)
{
    QStringList seen;
    if (test::waitUntil([&] { return (seen = game.reader().players()) == expected; }, test::deadline(20000)))
        return true;
    qWarning("the player buttons read \"%s\", not \"%s\"", qPrintable(seen.join(QStringLiteral(" | "))),
             qPrintable(expected.join(QStringLiteral(" | "))));
    return false;
}

void TestPlayersRemembered::exitWithTheKey(RealGame &game)
{
    // Ctrl+Q, as the EXIT button (which moves with the number of players)
    // does; no box scored: nothing to ask.
    game.key(QStringLiteral("ctrl+q"), game.mainWindow());
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the game did not end at its Exit");
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

void TestPlayersRemembered::playersComeBackAtTheNextStart()
{
    QTemporaryDir config;
    RealGame first(targets_);
    first.shareConfig(config.path());
    QVERIFY(first.seedStore(test::beatableStore()));
    const auto seeded = test::iniReading(first.confPath(), scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    QVERIFY2(first.start(), "the game's window never showed");
    QVERIFY(playersRead(first, {QStringLiteral("Player 1/")}));

    // Player Options from the Game menu; four players, three of them
    // named, a computer on each of the last three seats.
    first.key(QStringLiteral("alt+g"), first.mainWindow());
    first.key(QStringLiteral("m"));
    QVERIFY(test::waitUntil([&] { return first.reader().windowNames().contains(QStringLiteral("Player Options")); },
                            test::deadline(20000)));
    const QString options = first.waitForOtherWindow(test::deadline(20000));
    QVERIFY2(!options.isEmpty(), "Player Options never showed on the X server");
    QVERIFY(first.focus(options));
    press(first, QStringLiteral("Tab Tab Down Down Down Tab"));  // from Accept to the count, then the first name
    first.type(QStringLiteral("ann"));
    first.key(QStringLiteral("Tab"));
    first.type(QStringLiteral("bo"));
    first.key(QStringLiteral("Tab"));
    first.type(QStringLiteral("cy"));
    // The fourth name is left as it is; the seats: a person, the Expert,
    // the Casual and the Good computer.
    press(first, QStringLiteral("Tab Tab Tab End Tab Down Down Tab Down Down Down"));
    first.key(QStringLiteral("alt+a"));
    QVERIFY(test::waitUntil([&] { return !first.reader().windowNames().contains(QStringLiteral("Player Options")); },
                            test::deadline(20000)));
    const QStringList seated = {QStringLiteral("Ann/"), QStringLiteral("Bo/Expert computer player"),
                                QStringLiteral("Cy/Casual computer player"), QStringLiteral("Good 4/Good computer player")};
    QVERIFY(playersRead(first, seated));
    exitWithTheKey(first);
    if (QTest::currentTestFailed())
        return;

    // The players' own section beside the forty keys, which read as before.
    const QByteArray stored = fileBytes(first.confPath());
    QCOMPARE(sectionLines(stored, "Players"),
             (QList<QByteArray>{"Count=4", "Name1=Ann", "Seat1=Person", "Name2=Bo", "Seat2=Expert", "Name3=Cy",
                                "Seat3=Casual", "Name4=", "Seat4=Good", "Name5=", "Seat5=Person", "Name6=", "Seat6=Person"}));
    auto landed = test::iniReading(first.confPath(), scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    QCOMPARE(landed.size(), 40 + 13);
    for (const QString &key : test::fortyKeys())
        if (seeded.contains(key))
            QCOMPARE(landed.value(key), seeded.value(key));

    // The next start seats them again, and the first of them throws.
    RealGame second(targets_);
    second.shareConfig(config.path());
    QVERIFY2(second.start(), "the game's window never showed at the second start");
    QVERIFY(playersRead(second, seated));
    const QString ready = second.status();
    second.clickThrow();
    QVERIFY(second.waitForStatusOtherThan(ready, "the throw"));
    QVERIFY2(second.status().startsWith(QLatin1String("Ann,  Hold Required Dice")), qPrintable(second.status()));
    second.stop();

    // In German, the name nobody typed is the German one; the typed ones
    // stay as typed. The German words are the game's own translation's.
    QTranslator de;
    QVERIFY(de.load(QDir(builtInTranslations()).filePath(QStringLiteral("pindrax_de.qm"))));
    const auto german = [&de](const char *context, const char *text) { return de.translate(context, text); };
    QVERIFY(german("Players", "Good %1") != QLatin1String("Good %1"));
    RealGame inGerman(targets_);
    inGerman.shareConfig(config.path());
    QVERIFY2(inGerman.start({{QStringLiteral("LANGUAGE"), QStringLiteral("de")}}), "the German game's window never showed");
    QVERIFY(playersRead(inGerman, {QStringLiteral("Ann/"), QStringLiteral("Bo/") + german("pindrax::frmPindrax", "Expert computer player"),
                                   QStringLiteral("Cy/") + german("pindrax::frmPindrax", "Casual computer player"),
                                   german("Players", "Good %1").arg(4) + QLatin1Char('/')
                                       + german("pindrax::frmPindrax", "Good computer player")}));
    inGerman.stop();
}

void TestPlayersRemembered::damagedSectionStillSeats_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QStringList>("seated");
    QTest::addColumn<bool>("keptAside");  // the file as a whole counts as damaged
    QTest::newRow("hand-edited")
        << QByteArray("Count=12\nName1=" + QByteArray(60, 'x') + "<b>\nName2=bo\\nBOB\nSeat2=Robot\nSeat3=expert\n"
                      "Name4=\nName5=<i>Ed</i>\nSeat5=GOOD\nName7=Seventh\n")
        << QStringList{QStringLiteral("Xxxxxxxxxx/"), QStringLiteral("Bo Bob/"), QStringLiteral("Expert 3/Expert computer player"),
                       QStringLiteral("Player 4/"), QStringLiteral("<i>ed</i>/Good computer player"), QStringLiteral("Player 6/")}
        << false;
    QTest::newRow("no count") << QByteArray("Name1=Ann\nSeat1=Expert\n") << QStringList{QStringLiteral("Player 1/")} << false;
    QTest::newRow("count no number") << QByteArray("Count=lots\nName1=Ann\nName2=Bo\n") << QStringList{QStringLiteral("Ann/")}
                                     << false;
    // A line past the reader's limit is passed over, and the file kept aside.
    QTest::newRow("a name line too long to read")
        << QByteArray("Count=2\nName1=" + QByteArray(70 * 1024, 'y') + "\nName2=Bo\nSeat2=Casual\n")
        << QStringList{QStringLiteral("Player 1/"), QStringLiteral("Bo/Casual computer player")} << true;
}

void TestPlayersRemembered::damagedSectionStillSeats()
{
    QFETCH(QByteArray, section);
    QFETCH(QStringList, seated);
    QFETCH(bool, keptAside);
    QTemporaryDir config;
    RealGame game(targets_);
    game.shareConfig(config.path());
    const QByteArray seed = test::beatableStore() + "\n[Players]\n" + section;
    QVERIFY(game.seedStore(seed));
    QVERIFY2(game.start(), "the game's window never showed");
    QVERIFY(playersRead(game, seated));
    exitWithTheKey(game);
    if (QTest::currentTestFailed())
        return;
    const QStringList copies = QDir(config.path() + QStringLiteral("/Pindrax")).entryList({"Pindrax.conf.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    // Nobody opened Player Options: the section stays as the person left it
    // (but for the line that could not be read at all).
    QList<QByteArray> expected = sectionLines(seed, "Players");
    if (keptAside)
        expected.removeIf([](const QByteArray &l) { return l.size() > 64 * 1024; });
    QList<QByteArray> after = sectionLines(fileBytes(game.confPath()), "Players");
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, expected);
}

int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));  // as the program itself
    TestPlayersRemembered test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_players.moc"
