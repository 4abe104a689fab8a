// The settings file as people and earlier versions leave it: damaged lines
// that cost only their own key, things at the file's place that are no file,
// files written by the earlier version's writer, a stale temporary file of an
// interrupted save, the store behind a symbolic link, and the players' own
// section through earlier versions' writers and a damaged file.

#include "TestSupport.h"
#include "ScriptedHost.h"
#include "StoreHost.h"
#include "TestSupport.h"
#include "platform/QtHostServices.h"
#include "game/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pindrax;
using pindrax::test::StoreHost;
using pindrax::test::beforeLoad;

namespace {

using Entries = std::array<HighScoreEntry, 11>;  // 1..10

// The table every damaged file below starts from.
Entries baseEntries()
{
    Entries e;
    for (int p = 1; p <= 10; ++p)
        e[p] = {QString("Player%1").arg(p), QString("%1 Dec 26").arg(p, 2, 10, QChar('0')), Int16(1100 - 100 * p)};
    return e;
}

QList<QByteArray> baseLines()
{
    QList<QByteArray> lines = {"[Options]", "Sound=1"};
    for (int i = 0; i < 8; ++i)
        lines << QByteArray("Snd") + QByteArray::number(i) + "=" + (i % 3 == 0 ? "0" : "1");
    lines << "Colour=2" << "" << "[HighScores]";
    const Entries e = baseEntries();
    for (int p = 1; p <= 10; ++p) {
        lines << QByteArray::number(p) + "Sc=" + QByteArray::number(e[p].Score);
        lines << QByteArray::number(p) + "Dt=" + e[p].Date.toUtf8();
        lines << QByteArray::number(p) + "Nm=" + e[p].Name.toUtf8();
    }
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\n")
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + end;
    return out;
}

// The base file with one line replaced, or lines put in after it.
QByteArray replaced(const QByteArray &line, const QByteArray &by)
{
    QList<QByteArray> lines = baseLines();
    const qsizetype at = lines.indexOf(line);
    Q_ASSERT(at >= 0);
    lines[at] = by;
    return joined(lines);
}
QByteArray insertedAfter(const QByteArray &line, const QList<QByteArray> &extra)
{
    QList<QByteArray> lines = baseLines();
    qsizetype at = lines.indexOf(line);
    Q_ASSERT(at >= 0);
    for (const QByteArray &l : extra)
        lines.insert(++at, l);
    return joined(lines);
}

// A serialised Qt list nested `depth` deep, as QSettings writes it: each
// level the list's type id (9) and a count of 1; an integer 1 inside.
QByteArray nestedVariant(int depth)
{
    QByteArray v = "@Variant(";
    for (int i = 0; i < depth; ++i)
        v += "\\0\\0\\0\\t\\0\\0\\0\\x1";
    return v + "\\0\\0\\0\\x2\\0\\0\\0\\x1)";
}

QByteArray junk()
{
    QByteArray j;
    for (int c = 0; c < 256; ++c)
        if (c != '\n' && c != '\r')
            j += static_cast<char>(c);
    return j + j;
}

// Text from a literal that may hold NUL characters.
template <std::size_t N>
QString stringOf(const char (&utf8)[N])
{
    return QString::fromUtf8(utf8, N - 1);
}

}  // namespace

Q_DECLARE_METATYPE(Entries)

class TestSettingsFile : public QObject {
    Q_OBJECT

public:
    explicit TestSettingsFile(QString configHome) : configHome_(std::move(configHome)) {}

private slots:
    void init();
    void cleanup() { init(); }

    void damagedLineCostsOnlyItsOwnKey_data();
    void damagedLineCostsOnlyItsOwnKey();
    void notAFileNeverHangsAndIsLeftAlone_data();
    void notAFileNeverHangsAndIsLeftAlone();
    void storeBehindALinkIsWrittenThroughIt();
    void earlierVersionsFilesReadBack_data();
    void earlierVersionsFilesReadBack();
    void staleTemporaryFilesGoAtTheNextSave_data();
    void staleTemporaryFilesGoAtTheNextSave();
    void anyShapeOfAMebibyteIsQuick_data();
    void anyShapeOfAMebibyteIsQuick();
    void lockThatIsNoFileNeverHangs_data();
    void lockThatIsNoFileNeverHangs();
    void playersOutliveEveryEarlierWriter();
    void playersOutliveADamagedFile();
    void lockTooLargeToBeOneIsNone();

private:
    // The players section's lines as they stand in the file.
    QList<QByteArray> playersLines(const QByteArray &file) const
    {
        QList<QByteArray> lines;
        bool in = false;
        for (const QByteArray &l : file.split('\n')) {
            if (l.startsWith('['))
                in = l == "[Players]";
            else if (in && !l.isEmpty())
                lines << l;
        }
        return lines;
    }
    QString folder() const { return configHome_ + "/Pindrax"; }
    QString confPath() const { return folder() + "/Pindrax.conf"; }
    void writeConf(const QByteArray &bytes)
    {
        QDir().mkpath(folder());
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList damagedCopies() const
    {
        return QDir(folder()).entryList({"Pindrax.conf.damaged-*"}, QDir::Files);
    }
    // The file as the earlier version's reader (QSettings' INI parser) sees it.
    QMap<QString, QString> landedReading(const QString &path)
    {
        return test::iniReading(path, scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    }

    QString configHome_;
    QTemporaryDir scratch_;
    int copies_ = 0;
};

void TestSettingsFile::init()
{
    QFile::remove(confPath());  // a link or a FIFO, which removeRecursively leaves to the last
    QFile::remove(confPath() + ".lock");
    QDir(folder()).removeRecursively();
}

void TestSettingsFile::damagedLineCostsOnlyItsOwnKey_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Entries>("expected");
    QTest::addColumn<bool>("keptAside");

    const Entries base = baseEntries();
    auto with = [&](int p, const HighScoreEntry &e) {
        Entries x = base;
        x[p] = e;
        return x;
    };

    QTest::newRow("unmatched quote")
        << replaced("3Nm=Player3", "3Nm=\"Player3") << with(3, {"\"Player3", base[3].Date, base[3].Score}) << true;
    QTest::newRow("trailing backslash")
        << replaced("3Nm=Player3", "3Nm=Player3\\") << with(3, {"Player3\\", base[3].Date, base[3].Score}) << true;
    QTest::newRow("quote opening in mid-value")
        << replaced("4Nm=Player4", "4Nm=Bo \"the best") << with(4, {"Bo \"the best", base[4].Date, base[4].Score})
        << true;
    QTest::newRow("unknown escape")
        << replaced("4Nm=Player4", "4Nm=C:\\games") << with(4, {"C:\\games", base[4].Date, base[4].Score}) << true;
    // Never rebuilt into a Qt object: the score is text that is no number.
    QTest::newRow("deep @Variant")
        << replaced("5Sc=600", "5Sc=" + nestedVariant(3500)) << with(5, {base[5].Name, base[5].Date, 0}) << false;
    QTest::newRow("@Variant 200000 deep, longer than a line may be")
        << replaced("5Sc=600", "5Sc=" + nestedVariant(200000)) << with(5, {base[5].Name, base[5].Date, 0}) << true;
    QTest::newRow("huge @Variant")
        << replaced("6Sc=500", "6Sc=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)")
        << with(6, {base[6].Name, base[6].Date, 0}) << false;
    QTest::newRow("@Variant as a name")
        << replaced("6Nm=Player6", "6Nm=@Variant(\\0\\0\\0\\n)")
        << with(6, {stringOf("@Variant(\0\0\0\n)"), base[6].Date, base[6].Score}) << false;
    QTest::newRow("binary junk in the middle") << insertedAfter("5Nm=Player5", {junk()}) << base << true;
    QTest::newRow("control character in a name")
        << replaced("7Nm=Player7", "7Nm=Pla\x01yer7") << with(7, {stringOf("Pla\x01yer7"), base[7].Date, base[7].Score})
        << true;
    QTest::newRow("invalid UTF-8 in a name")
        << replaced("7Nm=Player7", "7Nm=Pl\xff\xfeyer7") << with(7, {"Pl\uFFFD\uFFFDyer7", base[7].Date, base[7].Score})
        << true;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + joined(baseLines()) << base << false;
    QTest::newRow("CRLF line ends") << joined(baseLines(), "\r\n") << base << false;
    QTest::newRow("2 MiB line") << insertedAfter("5Nm=Player5", {"Note=" + QByteArray(2 * 1024 * 1024, 'x')}) << base
                                << true;
    QTest::newRow("2 MiB of NUL bytes in one line")
        << insertedAfter("5Nm=Player5", {QByteArray(2 * 1024 * 1024, '\0')}) << base << true;
    // The later line counts, as it always did; the copy kept aside has both.
    QTest::newRow("duplicate keys") << insertedAfter("10Nm=Player10", {"7Sc=123"})
                                    << with(7, {base[7].Name, base[7].Date, 123}) << true;
    QByteArray wrongSection = insertedAfter("Colour=2", {"8Sc=31000", "8Nm=Intruder"});
    wrongSection.replace("10Nm=Player10\n", "10Nm=Player10\nSound=3\nColour=1\n");
    wrongSection += "[Elsewhere]\n1Sc=32000\n";
    QTest::newRow("keys in the wrong section") << wrongSection << base << false;
    QTest::newRow("unreadable section header")
        << insertedAfter("10Nm=Player10", {"[High\xffScores]", "1Sc=32000", "1Nm=Intruder"}) << base << true;
    QList<QByteArray> others;
    for (int i = 0; i < 60000; ++i)
        others << "Other" + QByteArray::number(i) + "=v";
    // Each key looked up once, not against every key before it.
    QTest::newRow("sixty thousand other keys") << insertedAfter("Colour=2", others) << base << false;
    QTest::newRow("a line that is no setting") << insertedAfter("2Dt=02 Dec 26", {"just some words"}) << base << true;
    QTest::newRow("key without a name") << insertedAfter("2Dt=02 Dec 26", {"=300"}) << base << true;
}

void TestSettingsFile::damagedLineCostsOnlyItsOwnKey()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Entries, expected);
    QFETCH(bool, keptAside);
    writeConf(bytes);

    GameData d = beforeLoad();
    {
        StoreHost host;
        // Linear in the file, whatever it holds: well under a second of
        // work even in the sanitizer build, where sixty thousand keys each
        // looked up against every key before it took minutes.
        const double cpu = test::threadCpuMs();
        LoadSettings(d, host);
        QVERIFY2(test::threadCpuMs() - cpu < test::deadline(10000),
                 qPrintable(QString("the load worked %1 ms").arg(test::threadCpuMs() - cpu)));
        QCOMPARE(d.State.SoundMethod, Int16(1));
        QCOMPARE(d.Sound, (SoundEnabled{0, 1, 1, 0, 1, 1, 0, 1}));
        QCOMPARE(d.State.DiceColour, Int16(2));
        for (int p = 1; p <= 10; ++p)
            QCOMPARE(d.Scores[p], expected[p]);

        QVERIFY(SaveSettings(d, host));  // no false alarm either
    }
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(bytesOf(folder() + "/" + copies[0]), bytes);

    // The new file holds every entry as loaded, for this version and for
    // the earlier one's reader, and it is clean: the next save keeps no copy.
    const auto landed = landedReading(confPath());
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(landed.value(QString("HighScores/%1Nm").arg(p)), expected[p].Name);
        QCOMPARE(landed.value(QString("HighScores/%1Sc").arg(p)), QString::number(expected[p].Score));
    }
    StoreHost again;
    GameData reloaded = beforeLoad();
    LoadSettings(reloaded, again);
    for (int p = 1; p <= 10; ++p)
        QCOMPARE(reloaded.Scores[p], expected[p]);
    QVERIFY(SaveSettings(reloaded, again));
    QCOMPARE(damagedCopies(), copies);
}

void TestSettingsFile::notAFileNeverHangsAndIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a FIFO") << "linkfifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("dangling link") << "dangling";
}

void TestSettingsFile::notAFileNeverHangsAndIsLeftAlone()
{
    QFETCH(QString, kind);
    QDir().mkpath(folder());
    const QByteArray path = QFile::encodeName(confPath());
    const QByteArray fifo = QFile::encodeName(folder() + "/pipe");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    if (kind == "linkfifo") {
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QCOMPARE(::symlink(fifo.constData(), path.constData()), 0);
    }
    if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(confPath() + "/inside"));
    if (kind == "dangling")
        QCOMPARE(::symlink("nowhere.conf", path.constData()), 0);
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);
    const QStringList entries = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    QElapsedTimer clock;
    clock.start();
    StoreHost host;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    // Every read failed: what memory held stays (silent, red dice, no names).
    QCOMPARE(d.State.SoundMethod, Int16(3));
    QCOMPARE(d.Sound, (SoundEnabled{0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(d.State.DiceColour, Int16(3));
    QCOMPARE(d.Scores[1], (HighScoreEntry{"", "", 0}));

    // The exit cannot store anything (and says so), and leaves the thing alone.
    d.Scores[1] = {"Eve", "20 Dec 26", 250};
    QVERIFY(!SaveSettings(d, host));
    QVERIFY2(clock.elapsed() < test::deadline(10000), qPrintable(QString("%1 ms").arg(clock.elapsed())));
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
}

void TestSettingsFile::storeBehindALinkIsWrittenThroughIt()
{
    QDir().mkpath(folder());
    const QString target = folder() + "/mine.conf";
    QFile t(target);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write(joined(baseLines()));
    t.close();
    QCOMPARE(::symlink("mine.conf", QFile::encodeName(confPath()).constData()), 0);

    StoreHost host;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QCOMPARE(d.Scores[3], baseEntries()[3]);
    test::ownHighScore(d, 1, {"Eve", "20 Dec 26", 1200});
    QVERIFY(SaveSettings(d, host));
    QVERIFY(QFileInfo(confPath()).isSymLink());
    QCOMPARE(landedReading(target).value("HighScores/1Nm"), QString("Eve"));
    QCOMPARE(damagedCopies(), QStringList());
}

void TestSettingsFile::earlierVersionsFilesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Ann";
    QTest::newRow("double quotes") << "say \"hi\"";
    QTest::newRow("quote first") << "\"Ace";
    QTest::newRow("backslashes") << "C:\\games\\";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("equals") << "a=b";
    QTest::newRow("comma") << "Smith, John";
    QTest::newRow("all of them") << "\"x\"=\\;,y";
    QTest::newRow("leading blanks") << "   Ann";
    QTest::newRow("trailing blanks") << "Ann   ";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("tab inside") << "a\tb";
    QTest::newRow("control character before a hex digit") << stringOf("a\x01" "f");
    QTest::newRow("at sign first") << "@Variant(x)";
    QTest::newRow("two at signs") << "@@x";
    QTest::newRow("hash first") << "#1";
    QTest::newRow("semicolon first") << ";x";
    QTest::newRow("bracket") << "[HighScores]";
    QTest::newRow("non-ASCII") << "Zoë Ångström-Łukasz";
    QTest::newRow("other scripts") << "日本語 Ελένη";
    QTest::newRow("emoji") << "Ace 🎲";
    QTest::newRow("empty") << "";
    QTest::newRow("25 characters") << "ABCDEFGHIJKLMNOPQRSTUVWXY";
}

void TestSettingsFile::earlierVersionsFilesReadBack()
{
    QFETCH(QString, name);
    QDir().mkpath(folder());
    {
        // The earlier version's writer: QSettings in its INI format, every
        // value a string, as its SaveSettings wrote them.
        QSettings landed(confPath(), QSettings::IniFormat);
        landed.setValue("Options/Sound", "2");
        for (int i = 0; i < 8; ++i)
            landed.setValue(QString("Options/Snd%1").arg(i), i == 4 ? "0" : "1");
        landed.setValue("Options/Colour", "3");
        for (int p = 1; p <= 10; ++p) {
            landed.setValue(QString("HighScores/%1Sc").arg(p), QString::number(900 - p));
            landed.setValue(QString("HighScores/%1Dt").arg(p), p == 2 ? name : QString("20 Dec 26"));
            landed.setValue(QString("HighScores/%1Nm").arg(p), p == 1 || p == 10 ? name : QString("P%1").arg(p));
        }
        landed.sync();
        QCOMPARE(landed.status(), QSettings::NoError);
    }
    const QByteArray written = bytesOf(confPath());

    GameData d = beforeLoad();
    StoreHost host;
    LoadSettings(d, host);
    QCOMPARE(d.State.SoundMethod, Int16(2));
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 1, 1, 0, 1, 1, 1}));
    QCOMPARE(d.State.DiceColour, Int16(3));
    QCOMPARE(d.Scores[1].Name, name);
    QCOMPARE(d.Scores[10].Name, name);
    QCOMPARE(d.Scores[2].Date, name);
    QCOMPARE(d.Scores[5], (HighScoreEntry{"P5", "20 Dec 26", 895}));

    QVERIFY(SaveSettings(d, host));
    QCOMPARE(damagedCopies(), QStringList());
    // This version writes every value as the earlier one did, so that one
    // reads this version's file back the same, too.
    const QByteArray ours = bytesOf(confPath());
    for (const QByteArray &key : {QByteArray("1Nm="), QByteArray("10Nm="), QByteArray("2Dt=")}) {
        const auto lineOf = [&key](const QByteArray &file) {
            for (const QByteArray &l : file.split('\n'))
                if (l.startsWith(key))
                    return l;
            return QByteArray();
        };
        QCOMPARE(lineOf(ours), lineOf(written));
    }
    const auto landed = landedReading(confPath());
    QCOMPARE(landed.value("HighScores/1Nm"), name);
    QCOMPARE(landed.value("HighScores/2Dt"), name);
    QCOMPARE(landed.value("Options/Sound"), QString("2"));
}

namespace {

PlayerSetup threePlayers()
{
    PlayerSetup p;
    p.count = 3;
    p.names = {QString("Zoë \"x\""), QString("A=b;c"), QString("Casual 3"), QString(), QString(), QString()};
    p.seats = {Seat::Person, Seat::Expert, Seat::Casual, Seat::Person, Seat::Person, Seat::Person};
    return p;
}

// What the builds before the players' section wrote at their exit: the
// forty keys, through the same store, and nothing else.
bool saveAsTheBuildBefore(StoreHost &host, const GameData &d)
{
    return host.updateSettings("Pindrax", [&] {
        host.writeSetting("Pindrax", "Options", "Sound", QString::number(d.State.SoundMethod));
        for (int i = 0; i < 8; ++i)
            host.writeSetting("Pindrax", "Options", QString("Snd%1").arg(i), QString::number(d.Sound[std::size_t(i)]));
        host.writeSetting("Pindrax", "Options", "Colour", QString::number(d.State.DiceColour));
        for (int p = 1; p <= 10; ++p) {
            host.writeSetting("Pindrax", "HighScores", QString("%1Sc").arg(p), QString::number(d.Scores[p].Score));
            host.writeSetting("Pindrax", "HighScores", QString("%1Dt").arg(p), d.Scores[p].Date);
            host.writeSetting("Pindrax", "HighScores", QString("%1Nm").arg(p), d.Scores[p].Name);
        }
    });
}

}  // namespace

void TestSettingsFile::playersOutliveEveryEarlierWriter()
{
    writeConf(joined(baseLines()));
    GameData d = beforeLoad();
    {
        StoreHost host;
        LoadSettings(d, host);
        d.Players = threePlayers();
        QVERIFY(SaveSettings(d, host));
    }
    const QByteArray ours = bytesOf(confPath());
    const QList<QByteArray> section = playersLines(ours);
    QCOMPARE(section.size(), 13);
    QVERIFY(section.contains("Name2=\"A=b;c\""));
    QVERIFY(section.contains("Name3="));  // the seat's own name

    // The earlier reader finds its forty keys as this build wrote them; the
    // section is keys it never asks for.
    QMap<QString, QString> landed = landedReading(confPath());
    QCOMPARE(landed.size(), 40 + 13);
    QCOMPARE(landed.value("HighScores/1Nm"), baseEntries()[1].Name);
    QCOMPARE(landed.value("Players/Name1"), QString("Zoë \"x\""));

    // The build before this one: it writes its forty keys, and the section
    // stays, line for line.
    d.State.DiceColour = 3;
    d.Scores[1].Name = "Renamed";
    {
        StoreHost before;
        QVERIFY(saveAsTheBuildBefore(before, d));
    }
    QCOMPARE(playersLines(bytesOf(confPath())), section);
    QCOMPARE(damagedCopies(), QStringList());
    // The earlier version's writer (QSettings) keeps every group it read.
    {
        QSettings earlier(confPath(), QSettings::IniFormat);
        earlier.setValue("Options/Sound", "2");
        earlier.sync();
        QCOMPARE(earlier.status(), QSettings::NoError);
    }
    StoreHost host;
    GameData again = beforeLoad();
    LoadSettings(again, host);
    QCOMPARE(again.State.SoundMethod, Int16(2));
    QCOMPARE(again.State.DiceColour, Int16(3));
    QCOMPARE(again.Scores[1].Name, QString("Renamed"));
    const std::optional<PlayerSetup> players = LoadPlayers(host);
    QVERIFY(players);
    PlayerSetup expected = threePlayers();
    for (int i = 3; i < MaxPlayers; ++i)
        expected.names[std::size_t(i)] = QString("Player %1").arg(i + 1);
    QCOMPARE(players->names, expected.names);
    QCOMPARE(players->seats, expected.seats);
    QCOMPARE(players->count, 3);
}

void TestSettingsFile::playersOutliveADamagedFile()
{
    // A damaged high-score line: the file is kept aside and written clean,
    // by a run that never opened Player Options; the players stay.
    writeConf(insertedAfter("3Nm=Player3", {"no equals sign here"})
              + "\n[Players]\nCount=2\nName1=Ann\nSeat1=Person\nName2=\nSeat2=Good\n");
    GameData d = beforeLoad();
    StoreHost host;
    LoadSettings(d, host);
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(damagedCopies().size(), 1);
    QCOMPARE(playersLines(bytesOf(confPath())),
             (QList<QByteArray>{"Count=2", "Name1=Ann", "Seat1=Person", "Name2=", "Seat2=Good"}));
    StoreHost next;
    const std::optional<PlayerSetup> players = LoadPlayers(next);
    QVERIFY(players);
    QCOMPARE(players->count, 2);
    QCOMPARE(players->names[0], QString("Ann"));
    QCOMPARE(players->names[1], QString("Good 2"));
}

// A process number nobody uses now: a child that has come and gone.
static long goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void TestSettingsFile::staleTemporaryFilesGoAtTheNextSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");  // "file", "link" or "folder"
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    const QString ours = "Pindrax.conf.pindrax-save-%1-0123abcd";
    const QString gone = QString::number(goneProcess());
    const QString running = QString::number(::getppid());
    // What a save of ours that was killed before its rename leaves behind.
    QTest::newRow("ours, its run is gone") << ours.arg(gone) << "file" << 0 << true;
    // Another game writing the same store at this moment.
    QTest::newRow("ours, its run still runs") << ours.arg(running) << "file" << 0 << false;
    // Its number has been given to another process since.
    QTest::newRow("ours, two hours old") << ours.arg(running) << "file" << 7200 << true;
    QTest::newRow("named as ours, a link") << ours.arg(gone) << "link" << 0 << false;
    QTest::newRow("named as ours, a folder") << ours.arg(gone) << "folder" << 0 << false;
    QTest::newRow("ours, of another file") << QString("Other.conf.pindrax-save-%1-0123abcd").arg(gone) << "file" << 0 << false;
    QTest::newRow("ours, one digit more") << QString("Pindrax.conf.pindrax-save-%1-0123abcde").arg(gone) << "file" << 0 << false;
    QTest::newRow("ours, upper-case digits") << QString("Pindrax.conf.pindrax-save-%1-0123ABCD").arg(gone) << "file" << 0 << false;
    // The player's own copies, whatever their case, and what an earlier
    // version's writer may have left (no one can tell those two apart).
    for (const char *own : {"Pindrax.conf.backup", "Pindrax.conf.Backup", "Pindrax.conf.BACKUP", "Pindrax.conf.OldOne",
                            "Pindrax.conf.QzXkWp", "Pindrax.conf.XXXXXX"})
        QTest::newRow(own) << own << "file" << 7200 << false;
    QTest::newRow("a damaged file kept aside") << "Pindrax.conf.damaged-20261220-101010" << "file" << 7200 << false;
}

void TestSettingsFile::staleTemporaryFilesGoAtTheNextSave()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    writeConf(joined(baseLines()));
    const QString stale = folder() + "/" + name;
    if (kind == "file")
        QVERIFY(QFile::copy(confPath(), stale));
    if (kind == "link")
        QCOMPARE(::symlink("Pindrax.conf", QFile::encodeName(stale).constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(stale));
    if (ageSeconds > 0) {
        const QDateTime then = QDateTime::currentDateTime().addSecs(-ageSeconds);
        QFile f(stale);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(then, QFileDevice::FileModificationTime));
    }

    StoreHost host;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QVERIFY(QFileInfo(stale).exists() || QFileInfo(stale).isSymLink());  // a load touches nothing
    QVERIFY(SaveSettings(d, host));
    QCOMPARE(!(QFileInfo(stale).exists() || QFileInfo(stale).isSymLink()), removed);
    QVERIFY(QFile::exists(confPath()));
    // The save left no temporary of its own either.
    QStringList left = QDir(folder()).entryList({"Pindrax.conf.pindrax-save-*"}, QDir::AllEntries | QDir::System);
    left.removeAll(name);
    QCOMPARE(left, QStringList());
}

void TestSettingsFile::anyShapeOfAMebibyteIsQuick_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray base = joined(baseLines());
    constexpr int MiB = 1024 * 1024;
    auto fill = [&](const std::function<QByteArray(int)> &line) {
        QByteArray b = base;
        for (int i = 0; b.size() < MiB; ++i)
            b += line(i);
        return b;
    };
    // Each header looked up at once, not against every one before it.
    QTest::newRow("empty sections") << fill([](int i) { return "[S" + QByteArray::number(i) + "]\n"; });
    QTest::newRow("sections of one key") << fill([](int i) { return "[S" + QByteArray::number(i) + "]\nk=v\n"; });
    QTest::newRow("one header again and again") << fill([](int) { return QByteArray("[HighScores]\n"); });
    QTest::newRow("keys, all different") << fill([](int i) { return "Other" + QByteArray::number(i) + "=v\n"; });
    QTest::newRow("one key again and again") << fill([](int) { return QByteArray("Colour=2\n"); });
    QTest::newRow("escapes") << fill([](int) { return "Note=" + QByteArray(60000 / 4, 'x').replace("x", "\\x41") + "\n"; });
    QTest::newRow("quotes") << fill([](int) { return "Note=" + QByteArray(30000, '"') + "\n"; });
    QTest::newRow("blank lines") << fill([](int) { return QByteArray("\n"); });
    QTest::newRow("comments") << fill([](int) { return QByteArray(";\n"); });
    QTest::newRow("one long line") << base + "Note=" + QByteArray(MiB, 'x') + "\n";
}

void TestSettingsFile::anyShapeOfAMebibyteIsQuick()
{
    // The start reads the store before the window shows, and every save
    // writes it back whole: a mebibyte of any shape is a moment's work
    // (about a tenth of a second in the normal build, where a cost growing
    // with the square of the sections took a quarter of a minute; a few
    // times that in the sanitizer build, where the same square cost takes
    // minutes). The bound is on the processor time the work takes, which a
    // busy machine leaves as it is.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int BoundMs = 30000;
#else
    constexpr int BoundMs = 5000;
#endif
    QFETCH(QByteArray, bytes);
    writeConf(bytes);
    double cpu = test::threadCpuMs();
    const auto worked = [&cpu] {
        const double now = test::threadCpuMs();
        const double ms = now - cpu;
        cpu = now;
        return ms;
    };
    GameData d = beforeLoad();
    StoreHost host;
    LoadSettings(d, host);
    const double load = worked();
    QVERIFY(SaveSettings(d, host));
    const double save = worked();
    GameData again = beforeLoad();
    StoreHost next;
    LoadSettings(again, next);
    const double reload = worked();
    qInfo("processor time: load %.0f ms, save %.0f ms, next load %.0f ms", load, save, reload);
    for (double ms : {load, save, reload})
        QVERIFY2(ms < test::deadline(BoundMs), qPrintable(QString("%1 ms").arg(ms)));
    QCOMPARE(again.Scores[3], baseEntries()[3]);
}

void TestSettingsFile::lockThatIsNoFileNeverHangs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("dangling link") << "dangling";
    // QLockFile would take it for a stale lock and remove the link.
    QTest::newRow("link to a file") << "link";
}

void TestSettingsFile::lockThatIsNoFileNeverHangs()
{
    // QLockFile opens the lock file to see who holds it: a FIFO there blocks
    // the open, /dev/zero never ends. Every write fails at once instead, the
    // store and the thing stay as they were, and a read is not touched.
    QFETCH(QString, kind);
    writeConf(joined(baseLines()));
    const QString lock = confPath() + ".lock";
    const QByteArray p = QFile::encodeName(lock);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(p.constData(), 0600), 0);
    if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(lock));
    if (kind == "dangling")
        QCOMPARE(::symlink("nowhere", p.constData()), 0);
    if (kind == "link") {
        QFile other(folder() + "/other");
        QVERIFY(other.open(QIODevice::WriteOnly));
        QCOMPARE(::symlink("other", p.constData()), 0);
    }
    struct stat before {};
    QCOMPARE(::lstat(p.constData(), &before), 0);
    const QByteArray old = bytesOf(confPath());

    // A write that went to wait for such a lock would wait far longer than
    // the test lets it: refused at once, it comes straight back.
    QElapsedTimer clock;
    clock.start();
    StoreHost host;
    host.real.setLockWaitMs(600000);
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QCOMPARE(d.Scores[3], baseEntries()[3]);
    test::ownHighScore(d, 1, {"Eve", "20 Dec 26", 1200});
    QVERIFY(!SaveSettings(d, host));
    QVERIFY(!RefreshHighScores(d, host));
    QVERIFY2(clock.elapsed() < test::deadline(60000), "the write waited for the lock");
    struct stat after {};
    QCOMPARE(::lstat(p.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(bytesOf(confPath()), old);
}

// A regular file of 2 GB (sparse) where the lock lies is no lock of
// anyone's (QLockFile would read it whole at every try): it goes, and the
// high score is stored.
void TestSettingsFile::lockTooLargeToBeOneIsNone()
{
    writeConf(joined(baseLines()));
    const QString lock = confPath() + ".lock";
    {
        QFile big(lock);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(2) << 30));
    }
    StoreHost host;
    host.real.setLockWaitMs(2000);
    GameData d = beforeLoad();
    LoadSettings(d, host);
    test::ownHighScore(d, 1, {"Eve", "20 Dec 26", 1200});
    const double cpu = test::threadCpuMs();
    QVERIFY(SaveSettings(d, host));
    QVERIFY2(test::threadCpuMs() - cpu < 1000, qPrintable(QString::number(test::threadCpuMs() - cpu)));
    QVERIFY(!QFileInfo::exists(lock) || QFileInfo(lock).size() <= 1024);
    GameData again = beforeLoad();
    StoreHost reader;
    LoadSettings(again, reader);
    QCOMPARE(again.Scores[1].Name, QStringLiteral("Eve"));
}

int main(int argc, char **argv)
{
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QGuiApplication app(argc, argv);
    TestSettingsFile test(config.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_file.moc"
