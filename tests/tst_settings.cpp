// The options and the high-score table through the settings seam: what a load
// makes of every kind of stored text, and that a save writes the forty keys;
// the players' own section beside them.

#include "ScriptedHost.h"
#include "TestSupport.h"
#include "scores/HighScoreTable.h"
#include "platform/Format.h"
#include "game/Settings.h"

#include <QRegularExpression>
#include <QTest>

using namespace pindrax;

namespace {

// What memory holds when the load starts: everything 0 or empty, except the
// red dice the main window sets just before.
GameData beforeLoad()
{
    // The colour starts at 3 so a test can tell a colour that was kept from one that was set. A
    // stored "blue" leaves this 3 standing, while a missing key or a number outside 1 to 3 turns
    // it into 1. With 0 here the two outcomes of a bad value could not be told apart as kept or
    // replaced.
    GameData d;
    d.State.DiceColour = 3;
    return d;
}

}  // namespace

// Qt Test passes row values through QVariant, so the optional must be a declared metatype before
// it can be a column. The macro specialises a template at global scope and has to stay outside the
// unnamed namespace.
Q_DECLARE_METATYPE(std::optional<Int16>)

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, and first calls the slot of the same name with
    // "_data" added to get the rows. Renaming one of a pair without the other cuts the test off
    // from its rows. Tests that need a host build their own, so none relies on one that ran before
    // it.
    void textToInt16_data();
    void textToInt16();

    void firstRunOnEmptyStore_data();
    void firstRunOnEmptyStore();
    void soundMethod_data();
    void soundMethod();
    void soundSwitch_data();
    void soundSwitch();
    void diceColour_data();
    void diceColour();
    void badHighScoreKeysCostOnlyTheirOwnValue();
    void aFailingHostCostsOnlyThatValue();

    void saveWritesTheFortyKeysAsText();
    void firstExitWritesTheDefaults();
    void everyKeyRoundTrips();
    void failedWriteKeepsThePreviousStore();
    void anotherRunsScoresOutliveOurWrites_data();
    void anotherRunsScoresOutliveOurWrites();
    void tableWithoutKeysGetsThisRunsTable();
    void clearedHereIsStoredAsCleared();
    void shownTableCatchesUpWithTheStore();
    void noAnswerAboutDevicesKeepsTheStoredMethod();

    void playersAsTheStoreHoldsThem_data();
    void playersAsTheStoreHoldsThem();
    void acceptedPlayersAreStoredBesideTheFortyKeys();
    void playersNobodyAcceptedStayAsStored();
    void playersFailingToReadSeatNobody();

    void formatDate_data();
    void formatDate();
    void formatThousands_data();
    void formatThousands();
};

void TestSettings::textToInt16_data()
{
    // O(0) and O() are different answers: the first is a number that was read, the second says the
    // text is no number. The callers depend on that, since a colour of "0" becomes 1 while a
    // colour of "blue" stays at 3.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Int16>>("expected");
    using O = std::optional<Int16>;
    QTest::newRow("zero") << "0" << O(0);
    QTest::newRow("three") << "3" << O(3);
    QTest::newRow("lowest") << "-32768" << O(-32768);
    QTest::newRow("highest") << "32767" << O(32767);
    // One step past either end must give no value and must not wrap round: 32768 squeezed into 16
    // bits would come back as -32768 and look like a real score.
    QTest::newRow("one above") << "32768" << O();
    QTest::newRow("one below") << "-32769" << O();
    QTest::newRow("huge") << "99999999999999999999999" << O();
    QTest::newRow("letters") << "abc" << O();
    QTest::newRow("empty") << "" << O();
    QTest::newRow("blanks only") << "   " << O();
    QTest::newRow("surrounding blanks") << " 12 " << O(12);
    QTest::newRow("tab and newline") << "\t7\n" << O(7);
    QTest::newRow("plus sign") << "+5" << O(5);
    QTest::newRow("minus zero") << "-0" << O(0);
    QTest::newRow("leading zeros") << "007" << O(7);
    QTest::newRow("sign alone") << "-" << O();
    // Blanks are dropped around the number but not inside it, so " 12 " gives 12 while "- 5" and
    // "1 2" give nothing. Text is taken whole or not at all: "12abc" does not yield 12, nor does
    // "3.0" yield 3.
    QTest::newRow("blank after sign") << "- 5" << O();
    QTest::newRow("decimal") << "2.5" << O();
    QTest::newRow("whole decimal") << "3.0" << O();
    QTest::newRow("exponent") << "1e3" << O();
    QTest::newRow("hex") << "0x10" << O();
    QTest::newRow("trailing text") << "12abc" << O();
    QTest::newRow("two numbers") << "1 2" << O();
    // A digit to Unicode, but not one of 0 to 9, so it has to be refused.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663") << O();
}

void TestSettings::textToInt16()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Int16>, expected);
    // The namespace is spelled out because inside this class the plain name finds the test slot,
    // which hides the function under test. The date and thousands tests need the same.
    QCOMPARE(pindrax::textToInt16(text), expected);
}

void TestSettings::firstRunOnEmptyStore_data()
{
    // A device count of -1 stands for a host that cannot answer. It is treated like 0 here: wave
    // sound, method 3, is chosen only when a device is known to exist.
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("method");
    QTest::newRow("wave device") << 1 << 3;
    QTest::newRow("no wave device") << 0 << 1;
    QTest::newRow("host cannot tell") << -1 << 1;
}

void TestSettings::firstRunOnEmptyStore()
{
    QFETCH(int, devices);
    QFETCH(int, method);
    ScriptedHost host;
    host.devices = devices;
    GameData d = beforeLoad();
    // The callback takes a snapshot in the middle of the load. The starting values are ones the
    // load must not leave behind: 0 is no colour, and "untouched" would remain if the callback
    // never ran.
    int marks = 0;
    Int16 colourWhenMarked = 0;
    QString firstNameWhenMarked = "untouched";
    LoadSettings(d, host, [&] {
        ++marks;
        colourWhenMarked = d.State.DiceColour;
        firstNameWhenMarked = d.Scores[1].Name;
    });

    // SoundMethod is 3 or 1 by the row's device count, whereas the eight switches default to 1
    // either way. The extra parentheses around the braces keep the preprocessor from splitting the
    // list at its commas into several macro arguments.
    QCOMPARE(d.State.SoundMethod, Int16(method));
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(d.State.DiceColour, Int16(1));
    // The menu is marked right after the colour read, before the table loads.
    QCOMPARE(marks, 1);
    // These two together fix the order of the load. The colour has already gone from 3 to 1 when
    // the callback runs, while the first name is still empty and becomes "Pindrax" only
    // afterwards.
    QCOMPARE(colourWhenMarked, Int16(1));
    QCOMPARE(firstNameWhenMarked, QString());
    // The table is counted from 1 to 10, in memory as well as in the key names.
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(d.Scores[p].Score, Int16(0));
        QCOMPARE(d.Scores[p].Date, QString());
        QCOMPARE(d.Scores[p].Name, QString("Pindrax"));
    }
    QVERIFY(host.messages.isEmpty());
}

// Stored "Sound", or a failing read (null text), against the device count.
void TestSettings::soundMethod_data()
{
    // The words in angle brackets are never stored; soundMethod() turns them into a missing key or
    // a failing read. The rows follow one rule: "1" and "2" stand as stored, and whatever else is
    // found becomes 3 with a wave device and 1 without. So "7" with no device ends as 1, and
    // "40000", which does not fit 16 bits, counts as no number.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("method");
    const QString absent = "<absent>";
    const QString failing = "<read fails>";
    QTest::newRow("absent") << absent << 1 << 3;
    QTest::newRow("absent, no device") << absent << 0 << 1;
    QTest::newRow("none") << "1" << 1 << 1;
    QTest::newRow("speaker") << "2" << 1 << 2;
    // The speaker needs no wave device, so a count of 0 must not change a stored 2.
    QTest::newRow("speaker, no device check") << "2" << 0 << 2;
    QTest::newRow("wave") << "3" << 1 << 3;
    QTest::newRow("wave, no device") << "3" << 0 << 1;
    QTest::newRow("wave, host cannot tell") << "3" << -1 << 1;
    QTest::newRow("zero") << "0" << 1 << 3;
    QTest::newRow("zero, no device") << "0" << 0 << 1;
    QTest::newRow("not a number") << "loud" << 1 << 3;
    QTest::newRow("not a number, no device") << "loud" << 0 << 1;
    QTest::newRow("read fails") << failing << 1 << 3;
    QTest::newRow("read fails, no device") << failing << 0 << 1;
    QTest::newRow("out of 16 bits") << "40000" << 1 << 3;
    QTest::newRow("above range") << "4" << 1 << 3;
    QTest::newRow("above range, no device") << "7" << 0 << 1;
    QTest::newRow("negative") << "-1" << 1 << 3;
    QTest::newRow("blanks around") << " 2 " << 1 << 2;
}

void TestSettings::soundMethod()
{
    QFETCH(QString, stored);
    QFETCH(int, devices);
    QFETCH(int, method);
    ScriptedHost host;
    host.devices = devices;
    if (stored == "<read fails>")
        host.failingReads.insert("Options/Sound");
    else if (stored != "<absent>")
        host.store.insert("Options/Sound", stored);
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QCOMPARE(d.State.SoundMethod, Int16(method));
}

void TestSettings::soundSwitch_data()
{
    // A missing switch and a bad one go different ways: no key means on (1), but a failing read or
    // text that is no 16-bit number means 0. A number that does fit is kept as it is, so 2 and -5
    // are not brought back to 0 or 1.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("Snd0 off") << 0 << "0" << 0;
    QTest::newRow("Snd7 on") << 7 << "1" << 1;
    QTest::newRow("Snd3 read fails") << 3 << "<read fails>" << 0;
    QTest::newRow("Snd5 not a number") << 5 << "yes" << 0;
    QTest::newRow("Snd2 stray 2 kept") << 2 << "2" << 2;
    QTest::newRow("Snd6 negative kept") << 6 << "-5" << -5;
    QTest::newRow("Snd1 out of 16 bits") << 1 << "65536" << 0;
}

void TestSettings::soundSwitch()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    ScriptedHost host;
    const QString key = QString("Options/Snd%1").arg(index);
    if (stored == "<read fails>")
        host.failingReads.insert(key);
    else
        host.store.insert(key, stored);
    GameData d = beforeLoad();
    LoadSettings(d, host);
    // Only the key under test is in the store, so the other seven switches must show the default
    // 1. That proves a bad switch does not spill over to its neighbours, nor to the method and the
    // colour checked below.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(d.Sound[i], Int16(i == index ? expected : 1));
    QCOMPARE(d.State.SoundMethod, Int16(3));
    QCOMPARE(d.State.DiceColour, Int16(1));
}

void TestSettings::diceColour_data()
{
    // There are three outcomes. A missing key gives 1; a value that cannot be read as a 16-bit
    // number leaves the 3 that beforeLoad() set; a number outside 1 to 3 gives 1. So "99999" keeps
    // 3 because it does not fit, while "4" fits, is out of range and becomes 1.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("colour");
    QTest::newRow("absent") << "<absent>" << 1;
    QTest::newRow("white") << "1" << 1;
    QTest::newRow("green") << "2" << 2;
    QTest::newRow("red") << "3" << 3;
    QTest::newRow("not a number") << "blue" << 3;
    QTest::newRow("empty text") << "" << 3;
    QTest::newRow("read fails") << "<read fails>" << 3;
    QTest::newRow("out of 16 bits") << "99999" << 3;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("four") << "4" << 1;
    QTest::newRow("negative") << "-2" << 1;
}

void TestSettings::diceColour()
{
    QFETCH(QString, stored);
    QFETCH(int, colour);
    ScriptedHost host;
    if (stored == "<read fails>")
        host.failingReads.insert("Options/Colour");
    else if (stored != "<absent>")
        host.store.insert("Options/Colour", stored);
    GameData d = beforeLoad();
    // Zero is not an expected colour in the rows, so a callback that is never called fails the
    // last check. The callback must also see the final colour, after the range check and not
    // before it.
    Int16 marked = 0;
    LoadSettings(d, host, [&] { marked = d.State.DiceColour; });
    QCOMPARE(d.State.DiceColour, Int16(colour));
    QCOMPARE(marked, Int16(colour));
}

void TestSettings::badHighScoreKeysCostOnlyTheirOwnValue()
{
    ScriptedHost host;
    // A full, good table comes first, with scores from 399 down to 390 and dates padded to two
    // digits, such as "03 Dec 26". Then single keys are spoiled, so that whatever differs from the
    // pattern can be put down to one key.
    for (int p = 1; p <= 10; ++p) {
        host.store.insert(QString("HighScores/%1Sc").arg(p), QString::number(400 - p));
        host.store.insert(QString("HighScores/%1Dt").arg(p), QString("%1 Dec 26").arg(p, 2, 10, QChar('0')));
        host.store.insert(QString("HighScores/%1Nm").arg(p), QString("Name %1").arg(p));
    }
    host.store.insert("HighScores/3Sc", "lots");
    host.store.insert("HighScores/4Sc", "32768");
    // These three keys still hold good text in the store, and only reading them fails. The load
    // must then give 0 or an empty text. It does not fall back to "Pindrax", which is for a name
    // with no key at all.
    host.failingReads.insert("HighScores/5Sc");
    host.failingReads.insert("HighScores/6Dt");
    host.failingReads.insert("HighScores/7Nm");
    GameData d = beforeLoad();
    LoadSettings(d, host);

    for (int p = 1; p <= 10; ++p) {
        // Three kinds of bad score, no number (3), out of 16 bits (4) and a failing read (5), end
        // alike in 0, while name and date of the same entry survive.
        const bool scoreBad = p == 3 || p == 4 || p == 5;
        QCOMPARE(d.Scores[p].Score, Int16(scoreBad ? 0 : 400 - p));
        QCOMPARE(d.Scores[p].Date, p == 6 ? QString() : QString("%1 Dec 26").arg(p, 2, 10, QChar('0')));
        QCOMPARE(d.Scores[p].Name, p == 7 ? QString() : QString("Name %1").arg(p));
    }
    // The tenth entry uses "10Sc", "10Dt" and "10Nm", not "1" and "0".
    QCOMPARE(d.Scores[10].Name, QString("Name 10"));
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 1, 1, 1, 1, 1, 1}));
}

void TestSettings::aFailingHostCostsOnlyThatValue()
{
    ScriptedHost host;
    host.store.insert("Options/Sound", "3");
    host.store.insert("Options/Colour", "2");
    host.store.insert("HighScores/2Nm", "Bo");
    // Entry 1 has a name whose read fails and entry 10 has no name key, which is why one ends
    // empty and the other as "Pindrax". Entry 2 has a name but neither score nor date, showing
    // that the three keys of an entry are read independently.
    host.failingReads = {"Options/Snd2", "HighScores/1Nm"};
    host.devices = -1;  // the host cannot tell
    GameData d = beforeLoad();
    bool marked = false;
    LoadSettings(d, host, [&] { marked = true; });
    QCOMPARE(d.State.SoundMethod, Int16(1));  // no answer about devices: no wave sound
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 0, 1, 1, 1, 1, 1}));
    QCOMPARE(d.State.DiceColour, Int16(2));
    QVERIFY(marked);
    QCOMPARE(d.Scores[1].Name, QString());
    QCOMPARE(d.Scores[1].Score, Int16(0));
    QCOMPARE(d.Scores[2].Name, QString("Bo"));
    QCOMPARE(d.Scores[10].Name, QString("Pindrax"));
}

void TestSettings::saveWritesTheFortyKeysAsText()
{
    ScriptedHost host;
    GameData d;
    d.State.SoundMethod = 2;
    d.Sound = {1, 0, 1, 0, 1, 1, 0, 1};
    d.State.DiceColour = 3;
    // The store is empty, so the save has no stored table to respect and writes this one whole,
    // though none of its entries is marked as made by this run. The scores run from 993 (1000 - 7)
    // to 937 (1000 - 63); the tenth is then set below zero to see the sign written.
    for (int p = 1; p <= 10; ++p)
        d.Scores[p] = {QString("N%1").arg(p), QString("D%1").arg(p), Int16(1000 - 7 * p)};
    d.Scores[10].Score = -12;
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(host.flushes, 1);

    QStringList written = host.store.keys();
    QStringList expected = test::fortyKeys();
    // Both lists are sorted because the comparison goes by position, and the order of the store's
    // keys is not what is being tested.
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);

    QCOMPARE(host.store["Options/Sound"], QString("2"));
    const QStringList switches = {"1", "0", "1", "0", "1", "1", "0", "1"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(host.store[QString("Options/Snd%1").arg(i)], switches[i]);
    QCOMPARE(host.store["Options/Colour"], QString("3"));
    QCOMPARE(host.store["HighScores/1Sc"], QString("993"));
    QCOMPARE(host.store["HighScores/1Dt"], QString("D1"));
    QCOMPARE(host.store["HighScores/1Nm"], QString("N1"));
    QCOMPARE(host.store["HighScores/9Sc"], QString("937"));
    QCOMPARE(host.store["HighScores/10Sc"], QString("-12"));
    QCOMPARE(host.store["HighScores/10Dt"], QString("D10"));
    QCOMPARE(host.store["HighScores/10Nm"], QString("N10"));
}

void TestSettings::firstExitWritesTheDefaults()
{
    ScriptedHost host;
    host.devices = 0;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QVERIFY(SaveSettings(d, host));
    // One method, eight switches, one colour and ten entries of three keys each: 1 + 8 + 1 + 30 =
    // 40. No players were accepted, so no further section adds to the count.
    QCOMPARE(host.store.size(), 40);
    // No device: the exit writes "1", so later runs stay silent.
    QCOMPARE(host.store["Options/Sound"], QString("1"));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(host.store[QString("Options/Snd%1").arg(i)], QString("1"));
    QCOMPARE(host.store["Options/Colour"], QString("1"));
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(host.store[QString("HighScores/%1Sc").arg(p)], QString("0"));
        QCOMPARE(host.store[QString("HighScores/%1Dt").arg(p)], QString(""));
        QCOMPARE(host.store[QString("HighScores/%1Nm").arg(p)], QString("Pindrax"));
    }
}

void TestSettings::everyKeyRoundTrips()
{
    ScriptedHost host;
    GameData saved;
    saved.State.SoundMethod = 2;
    saved.Sound = {0, 1, 1, 0, 0, 1, 0, 1};
    saved.State.DiceColour = 2;
    // The names are picked to upset a text format: separators, quotes, leading and doubled blanks,
    // letters outside ASCII. The empty second name matters too: it must come back empty, since
    // "Pindrax" stands in only for a missing key.
    const QStringList names = {"Ann", "",       "Zoë Ångström", "a=b;c",      "\"quoted\"",
                               "  two  blanks  ", "Pindrax",      "x,y",        "1234567890123456789012345",
                               "日本"};
    for (int p = 1; p <= 10; ++p)
        saved.Scores[p] = {names[p - 1], pindrax::formatDate(QDate(2026, p, 28)), Int16(32767 - p * 1000)};
    QVERIFY(SaveSettings(saved, host));

    // Starting from beforeLoad() puts 3 in the colour, so the 2 compared below can only have come
    // out of the store.
    GameData loaded = beforeLoad();
    LoadSettings(loaded, host);
    QCOMPARE(loaded.State.SoundMethod, saved.State.SoundMethod);
    QCOMPARE(loaded.Sound, saved.Sound);
    QCOMPARE(loaded.State.DiceColour, saved.State.DiceColour);
    QCOMPARE(loaded.Scores, saved.Scores);

    // Saving what was loaded changes nothing.
    const auto before = host.store;
    QVERIFY(SaveSettings(loaded, host));
    QCOMPARE(host.store, before);
}

void TestSettings::failedWriteKeepsThePreviousStore()
{
    ScriptedHost host;
    GameData d;
    d.State.SoundMethod = 3;
    d.State.DiceColour = 1;
    QVERIFY(SaveSettings(d, host));
    const auto previous = host.store;

    d.State.DiceColour = 2;
    // The score is entered as one this run made. The store already holds a full table by now, and
    // without that mark the later save would leave the stored table as it is.
    test::ownHighScore(d, 1, {"Eve", "20 Dec 26", 250});
    host.writesFail = true;
    QVERIFY(!SaveSettings(d, host));
    QCOMPARE(host.store, previous);

    // The next unload writes everything again.
    host.writesFail = false;
    QVERIFY(SaveSettings(d, host));
    // The failed save must not use up what it could not write: both the colour and Eve's score
    // reach the store at the next try. The flush count is 3 because each of the three saves tried
    // one, the failed one included.
    QCOMPARE(host.store.size(), 40);
    QCOMPARE(host.store["Options/Colour"], QString("2"));
    QCOMPARE(host.store["HighScores/1Nm"], QString("Eve"));
    QCOMPARE(host.flushes, 3);
}

namespace {

// The store as another run of the game left it: its table, entries
// "name score date" from the top.
void storeTable(ScriptedHost &host, const QStringList &rows)
{
    // All thirty table keys are written on each call, so rows from an earlier call do not linger;
    // places past the end of the list get "Pindrax", 0 and no date. A row is split at blanks: "Bob
    // 500 02 Jan 26" gives the name "Bob", the score "500", and the rest joined again as "02 Jan
    // 26". A name must therefore be a single word.
    for (int p = 1; p <= 10; ++p) {
        const QStringList f = p <= rows.size() ? rows[p - 1].split(' ') : QStringList{"Pindrax", "0", ""};
        host.store[QString("HighScores/%1Nm").arg(p)] = f[0];
        host.store[QString("HighScores/%1Sc").arg(p)] = f[1];
        host.store[QString("HighScores/%1Dt").arg(p)] = f.mid(2).join(' ');
    }
}

QStringList storedRows(const ScriptedHost &host, int count)
{
    // Builds the rows in the form storeTable() takes. An entry without a date keeps the blank
    // before it, which is why the expected text is "Pindrax 0 " with a blank at the end.
    QStringList rows;
    for (int p = 1; p <= count; ++p)
        rows << host.store.value(QString("HighScores/%1Nm").arg(p)) + ' ' + host.store.value(QString("HighScores/%1Sc").arg(p))
                    + ' ' + host.store.value(QString("HighScores/%1Dt").arg(p));
    return rows;
}

}  // namespace

void TestSettings::anotherRunsScoresOutliveOurWrites_data()
{
    QTest::addColumn<bool>("ourScore");
    QTest::addColumn<QStringList>("expected");
    // Idle here: our exit writes back nothing of the table we read at the start.
    QTest::newRow("this run made no score") << false << QStringList{"Bob 500 02 Jan 26", "Old 100 01 Jan 26", "Pindrax 0 "};
    QTest::newRow("this run made one") << true
                                       << QStringList{"Bob 500 02 Jan 26", "Ann 300 03 Jan 26", "Old 100 01 Jan 26"};
}

void TestSettings::anotherRunsScoresOutliveOurWrites()
{
    QFETCH(bool, ourScore);
    QFETCH(QStringList, expected);
    ScriptedHost host;
    storeTable(host, {"Old 100 01 Jan 26"});
    GameData d = beforeLoad();
    LoadSettings(d, host);
    // The other run names Bob's score after our load.
    storeTable(host, {"Bob 500 02 Jan 26", "Old 100 01 Jan 26"});
    // This run still holds a table with Old on top and knows nothing of Bob. The save has to start
    // from the table now in the store and put only Ann into it: 500, 300, 100. Writing the table
    // in memory instead would lose Bob.
    if (ourScore)
        test::ownHighScore(d, 1, {"Ann", "03 Jan 26", 300});
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 3), expected);
    // Written again (the unload after the name's own write): nothing twice.
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 3), expected);

    // The other run writes again, from what it holds: its own entry is there
    // already, ours it puts in once more only if it had lost it.
    host.beforeUpdate = [&] { host.store["HighScores/5Nm"] = "Cy"; host.store["HighScores/5Sc"] = "5"; };
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 3), expected);
    // Cy stays in fifth place with 5 points although the fourth entry has 0. The save takes the
    // store's order as it finds it and does not sort the table again.
    QCOMPARE(host.store["HighScores/5Nm"], QString("Cy"));
}

void TestSettings::tableWithoutKeysGetsThisRunsTable()
{
    // Something else rewrote the store without any high-score key: the table
    // this run knows is the best copy there is.
    ScriptedHost host;
    storeTable(host, {"Old 100 01 Jan 26", "Older 50 01 Jan 25"});
    GameData d = beforeLoad();
    LoadSettings(d, host);
    test::ownHighScore(d, 1, {"Ann", "03 Jan 26", 300});
    QVERIFY(SaveSettings(d, host));
    // The whole store is replaced, leaving no high-score key. Older was never this run's own
    // score, yet it must come back as well: with no stored table to merge into, the complete table
    // in memory is written, not just the run's own entries.
    host.store = {{"Options/Sound", "1"}};
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 4), (QStringList{"Ann 300 03 Jan 26", "Old 100 01 Jan 26", "Older 50 01 Jan 25", "Pindrax 0 "}));
}

void TestSettings::clearedHereIsStoredAsCleared()
{
    ScriptedHost host;
    storeTable(host, {"Old 100 01 Jan 26"});
    GameData d = beforeLoad();
    LoadSettings(d, host);
    test::ownHighScore(d, 1, {"Ann", "03 Jan 26", 300});
    QVERIFY(SaveSettings(d, host));
    // Cleared here: the store's table gives way to the cleared one, and the
    // entry made before the clear does not come back.
    clearHighScores(d.Scores);
    // Clearing takes three steps that belong together. The table is emptied, the list of own
    // scores is dropped so that Ann is not merged in again, and the flag tells the save to replace
    // the stored table, which would otherwise win.
    d.OwnScores.clear();
    d.ScoresCleared = true;
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 2), (QStringList{"Pindrax 0 ", "Pindrax 0 "}));
    // The successful save takes the flag back. If it stayed set, the next save would write the
    // cleared table over Bob's score as well.
    QVERIFY(!d.ScoresCleared);
    // From then on, another run's later score is kept like any other.
    storeTable(host, {"Bob 500 02 Jan 26"});
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(storedRows(host, 1), QStringList{"Bob 500 02 Jan 26"});
}

void TestSettings::shownTableCatchesUpWithTheStore()
{
    ScriptedHost host;
    storeTable(host, {"Old 100 01 Jan 26"});
    GameData d = beforeLoad();
    LoadSettings(d, host);
    test::ownHighScore(d, 1, {"Ann", "03 Jan 26", 300});
    QVERIFY(SaveSettings(d, host));
    storeTable(host, {"Bob 500 02 Jan 26", "Ann 300 03 Jan 26", "Old 100 01 Jan 26"});
    const auto store = host.store;
    // The return value says whether the shown table changed: true when Bob appears, false on the
    // second call with the same store. Note the order in an entry, name, date, score, which
    // differs from the rows given to storeTable().
    QVERIFY(RefreshHighScores(d, host));
    QCOMPARE(d.Scores[1], (HighScoreEntry{"Bob", "02 Jan 26", 500}));
    QCOMPARE(d.Scores[2], (HighScoreEntry{"Ann", "03 Jan 26", 300}));
    QCOMPARE(host.store, store);  // reading writes nothing
    QVERIFY(!RefreshHighScores(d, host));  // nothing new
    // A store that cannot be read leaves the table as it is.
    host.updatesFail = true;
    // The stored table is emptied on purpose. A refresh that got through would put "Pindrax" in
    // the first place, so Bob still being there shows that the table was left alone.
    storeTable(host, {});
    QVERIFY(!RefreshHighScores(d, host));
    QCOMPARE(d.Scores[1].Name, QString("Bob"));
}

void TestSettings::noAnswerAboutDevicesKeepsTheStoredMethod()
{
    ScriptedHost host;
    host.store["Options/Sound"] = "3";
    host.devices = -1;  // the host gave up asking
    GameData d = beforeLoad();
    LoadSettings(d, host);
    // The method used in this run and the one in the store part ways here: 1 is what the run plays
    // with, but the save must not write it over the 3. Only a definite count of 0, as in the
    // second half, turns the stored choice into "1".
    QCOMPARE(d.State.SoundMethod, Int16(1));  // no wave sound in this run
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(host.store["Options/Sound"], QString("3"));  // the player's choice stays
    // A host that says there is no device: "1" from then on, until the player chooses again.
    ScriptedHost none;
    none.store["Options/Sound"] = "3";
    none.devices = 0;
    GameData n = beforeLoad();
    LoadSettings(n, none);
    QVERIFY(SaveSettings(n, none));
    QCOMPARE(none.store["Options/Sound"], QString("1"));
}

namespace {

// A [Players] section as a person may have left it: "key=value" pairs.
void storePlayers(ScriptedHost &host, const QStringList &pairs)
{
    // Only the keys named are written and others stay, unlike storeTable(). Each pair is split at
    // its first "=", so a value may contain further ones.
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        host.store.insert(QStringLiteral("Players/") + pair.left(eq), pair.mid(eq + 1));
    }
}

QString seatsOf(const PlayerSetup &p)
{
    // Names and seats are indexed from 0 while the keys count from 1, so index 0 belongs to Name1
    // and Seat1. The number after the slash is the seat's value: 0 for a person, then 1 to 4 for
    // Beginner, Casual, Good and Expert.
    QStringList out;
    for (int i = 0; i < p.count; ++i)
        out << p.names[std::size_t(i)] + QLatin1Char('/') + QString::number(int(p.seats[std::size_t(i)]));
    return out.join(QLatin1Char(' '));
}

}  // namespace

void TestSettings::playersAsTheStoreHoldsThem_data()
{
    QTest::addColumn<QStringList>("section");
    QTest::addColumn<QString>("seated");  // "name/seat" of each seated player; "-" for no players stored
    const QStringList three = {"Name1=Ann", "Seat1=Person", "Name2=Bo", "Seat2=Expert", "Name3=Cy", "Seat3=Casual"};
    QTest::newRow("as written") << (QStringList{"Count=3"} + three) << "Ann/0 Bo/4 Cy/2";
    QTest::newRow("no section") << QStringList{} << "-";
    // The Count key decides whether players are stored at all; names and seats without it count as
    // nothing.
    QTest::newRow("names without a count") << three << "-";
    QTest::newRow("count only") << QStringList{"Count=2"} << "Player 1/0 Player 2/0";
    QTest::newRow("count no number") << (QStringList{"Count=three"} + three) << "Ann/0";
    QTest::newRow("count empty") << (QStringList{"Count="} + three) << "Ann/0";
    QTest::newRow("count zero") << (QStringList{"Count=0"} + three) << "Ann/0";
    QTest::newRow("count negative") << (QStringList{"Count=-4"} + three) << "Ann/0";
    // A count above six is cut to six, so Name7 and Seat9 are ignored. That holds for numbers that
    // can be read: the 99999999999 in the next row is too big to be one and gives a single player,
    // like "three" does.
    QTest::newRow("too many players") << (QStringList{"Count=12", "Name7=Extra", "Seat9=Expert"} + three)
                                      << "Ann/0 Bo/4 Cy/2 Player 4/0 Player 5/0 Player 6/0";
    QTest::newRow("count beyond any number") << (QStringList{"Count=99999999999"} + three) << "Ann/0";
    QTest::newRow("seat words in any case")
        << QStringList{"Count=4", "Seat1=expert", "Seat2= GOOD ", "Seat3=beginner", "Seat4=Casual"}
        << "Expert 1/4 Good 2/3 Beginner 3/1 Casual 4/2";
    QTest::newRow("an unknown seat word seats a person")
        << QStringList{"Count=3", "Name1=Hal", "Seat1=Robot", "Seat2=", "Seat3=Expert Computer"}
        << "Hal/0 Player 2/0 Player 3/0";
    QTest::newRow("empty and blank names") << QStringList{"Count=3", "Name1=", "Name2=   ", "Seat2=Good", "Seat3=Expert"}
                                           << "Player 1/0 Good 2/3 Expert 3/4";
    QTest::newRow("a huge name") << QStringList{"Count=1", "Name1=" + QString(5000, QLatin1Char('z'))} << "Zzzzzzzzzz/0";
    // Names are tidied, not refused. The line break becomes a blank, and letters after the first
    // character of a word are made small, which turns "Ann" inside the markup into "ann".
    QTest::newRow("markup and a line break")
        << QStringList{"Count=2", "Name1=<i>Ann</i>", "Name2=Bo\nBob"} << "<i>ann</i>/0 Bo Bob/0";
}

void TestSettings::playersAsTheStoreHoldsThem()
{
    QFETCH(QStringList, section);
    QFETCH(QString, seated);
    ScriptedHost host;
    storePlayers(host, section);
    const std::optional<PlayerSetup> players = LoadPlayers(host);
    QCOMPARE(players ? seatsOf(*players) : QStringLiteral("-"), seated);
    // The forty keys read as they would without the section.
    GameData with = beforeLoad(), without = beforeLoad();
    LoadSettings(with, host);
    ScriptedHost bare;
    LoadSettings(without, bare);
    QCOMPARE(with.Scores, without.Scores);
    QCOMPARE(with.State.SoundMethod, without.State.SoundMethod);
}

void TestSettings::acceptedPlayersAreStoredBesideTheFortyKeys()
{
    ScriptedHost host;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    PlayerSetup players;
    players.count = 3;
    players.names = {"Ann", "Expert 2", "Player 3", "Stale", "", ""};
    players.seats = {Seat::Person, Seat::Expert, Seat::Good, Seat::Casual, Seat::Person, Seat::Person};
    d.Players = players;
    QVERIFY(SaveSettings(d, host));
    QStringList keys = host.store.keys();
    QCOMPARE(keys.filter(QRegularExpression("^(Options|HighScores)/")).size(), 40);
    // One count plus a name and a seat for each of six places: 1 + 6 * 2 = 13. The number of keys
    // does not shrink with the count of 3.
    QCOMPARE(keys.filter(QRegularExpression("^Players/")).size(), 13);
    QCOMPARE(host.store["Players/Count"], QString("3"));
    QCOMPARE(host.store["Players/Name1"], QString("Ann"));
    QCOMPARE(host.store["Players/Seat1"], QString("Person"));
    // A seat's own name is kept as none: it follows the language of the run.
    QCOMPARE(host.store["Players/Name2"], QString(""));
    QCOMPARE(host.store["Players/Seat2"], QString("Expert"));
    // Not its seat's own: "Player 3" at a Good computer's seat was typed.
    QCOMPARE(host.store["Players/Name3"], QString("Player 3"));
    QCOMPARE(host.store["Players/Seat3"], QString("Good"));
    // The seats beyond the count are written as they stand.
    QCOMPARE(host.store["Players/Name4"], QString("Stale"));
    QCOMPARE(host.store["Players/Seat4"], QString("Casual"));

    const std::optional<PlayerSetup> back = LoadPlayers(host);
    QVERIFY(back);
    // "Expert 2" was stored as an empty name and is built again from seat and place on loading.
    // "Player 3" had to be stored, because the name made up for a Good seat there would have been
    // "Good 3".
    QCOMPARE(seatsOf(*back), QString("Ann/0 Expert 2/4 Player 3/3"));
}

void TestSettings::playersNobodyAcceptedStayAsStored()
{
    // A run that has not accepted players writes the store's own again, as
    // the store holds them at that moment (another run may have just
    // written them), damage and all.
    ScriptedHost host;
    // The section is damaged on purpose. Had the save written back what a load makes of it, the
    // count would have become 6 and Robot a person; the checks below want the raw text unchanged.
    storePlayers(host, {"Count=9", "Name1=<b>X</b>", "Seat1=Robot"});
    GameData d = beforeLoad();
    LoadSettings(d, host);
    // The hook adds Name2 after the load, so finding it afterwards shows that the save works from
    // the store's present content and not from a copy taken at the start.
    host.beforeUpdate = [&host] { storePlayers(host, {"Name2=Newer"}); };
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(host.store["Players/Count"], QString("9"));
    QCOMPARE(host.store["Players/Name1"], QString("<b>X</b>"));
    QCOMPARE(host.store["Players/Seat1"], QString("Robot"));
    QCOMPARE(host.store["Players/Name2"], QString("Newer"));
    // Nothing stored, nothing written: the store keeps its forty keys alone.
    ScriptedHost fresh;
    GameData e = beforeLoad();
    LoadSettings(e, fresh);
    QVERIFY(SaveSettings(e, fresh));
    QCOMPARE(fresh.store.size(), 40);
}

void TestSettings::playersFailingToReadSeatNobody()
{
    ScriptedHost host;
    storePlayers(host, {"Count=3", "Name1=Ann"});
    // A count that cannot be read gives no players at all, unlike a count that is read but is no
    // number, which still seats one.
    host.failingReads << "Players/Count";
    QVERIFY(!LoadPlayers(host));
    // The assignment replaces the set, so Count can be read again. The name Ann is still stored,
    // but with its read failing the place gets "Player 1", and the unreadable second seat goes to
    // a person.
    host.failingReads = {"Players/Name1", "Players/Seat2"};
    const std::optional<PlayerSetup> players = LoadPlayers(host);
    QVERIFY(players);
    QCOMPARE(seatsOf(*players), QString("Player 1/0 Player 2/0 Player 3/0"));
}

void TestSettings::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Day and year have two digits each, padded with a zero, so 2009 is written "09". A default
    // QDate is invalid and gives an empty text, the same text the table holds for an entry without
    // a date.
    QTest::newRow("december") << QDate(2026, 12, 20) << "20 Dec 26";
    QTest::newRow("one-digit day") << QDate(2027, 3, 5) << "05 Mar 27";
    QTest::newRow("january") << QDate(2030, 1, 31) << "31 Jan 30";
    QTest::newRow("year 2000") << QDate(2000, 9, 1) << "01 Sep 00";
    QTest::newRow("year 2009") << QDate(2009, 5, 15) << "15 May 09";
    QTest::newRow("invalid") << QDate() << "";
}

void TestSettings::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(pindrax::formatDate(date), text);
}

void TestSettings::formatThousands_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Rounding comes before grouping: 999.5 becomes 1000 and so gains a comma. Halves go up, as
    // 1,234,568 shows. Whatever rounds to zero gives an empty text and not "0", so 0.4 prints
    // nothing.
    QTest::newRow("memory in Kb") << 2150400.0 / 1024 << "2,100";
    QTest::newRow("3,145,728 bytes") << 3145728.0 / 1024 << "3,072";
    QTest::newRow("rounds up") << 1234567.5 << "1,234,568";
    QTest::newRow("rounds down") << 999.4 << "999";
    QTest::newRow("three digits") << 999.5 << "1,000";
    QTest::newRow("small") << 7.0 << "7";
    QTest::newRow("exact million") << 1000000.0 << "1,000,000";
    QTest::newRow("beyond the pattern") << 12345678901.0 << "12,345,678,901";
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("rounds to zero") << 0.4 << "";
    QTest::newRow("negative") << -1234.0 << "-1,234";
}

void TestSettings::formatThousands()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(pindrax::formatThousands(value), text);
}

// This main function creates a QCoreApplication only, so the tests run without a display. The moc
// file is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
