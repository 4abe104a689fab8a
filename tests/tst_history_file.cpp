// The history file on a real file system: lines added and read back, a line
// cut short by a crash kept a line of its own, nothing that is not a file
// opened or replaced (a FIFO, a device, a folder, a link to nothing, also at
// the lock's place) and never a wait on one, the cap dropping the oldest
// games first, a file longer than the cap read from its end, the cut
// keeping only whole lines a game can be read from whatever came before
// (junk with or without breaks, zeros, a sparse file of 2 GB), a full disk
// leaving the file as it was, a lock that another process holds given up on
// in time, and two real processes finishing games at the same moment
// without a line lost or torn.
//
// A full disk is a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored) in
// a child process: a write past it fails as on a full disk (EFBIG rather
// than ENOSPC), after writing what fits, which is the case that needs the
// cut back. A small file system of its own needs root, which the suite
// does not.

#include "GameTable.h"
#include "NotAFile.h"
#include "TestSupport.h"
#include "game/ExpertScores.h"
#include "game/History.h"
#include "platform/HistoryFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pindrax;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray numberedLines(const char *tag, int from, int to, int width = 0)
{
    QByteArray out;
    for (int i = from; i < to; ++i)
        out += QByteArray(tag) + ' ' + QByteArray::number(i).rightJustified(width, '0') + '\n';
    return out;
}

// Runs `work` in a child process and gives its exit status, or -1 when it
// did not end within the deadline (it is then killed): so a call that
// would block on a FIFO fails the test instead of hanging it.
int inChild(const std::function<int()> &work, int ms = 10000)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clock.elapsed() < test::deadline(ms)) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        ::usleep(2000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// The file-size limit of a full disk, for the rest of this (child) process.
void diskFullAt(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

QStringList entriesOf(const QString &folder)
{
    QStringList e = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    e.removeAll(QStringLiteral("history.txt.lock"));
    return e;
}

struct Standing {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    bool operator==(const Standing &) const = default;
};
Standing standing(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_mode, st.st_ino};
}

// One finished game of the test table's full card, as the game's end writes it.
QByteArray gameLine(const QString &name)
{
    test::GameTable t({name});
    t.game.NewGame(NewGameQuestion::DontAsk);
    for (const auto &[cell, dice] : test::FullCard)
        t.scoreTurn(cell, dice);
    return t.host.history;
}

// The child of twoGamesFinishAtOnce: "path tag count cap" in the environment.
int writer(const QByteArray &job)
{
    const QList<QByteArray> a = job.split(' ');
    if (a.size() != 4)
        return 2;
    HistoryFile::Limits limits;
    if (a[3].toLongLong() > 0) {
        limits.capBytes = a[3].toLongLong();
        limits.keepBytes = limits.capBytes * 2 / 3;
    }
    limits.lockWaitMs = 60000;
    HistoryFile file(QFile::decodeName(a[0]), limits);
    const QByteArray line = gameLine(QStringLiteral("Writer"));
    const int count = a[2].toInt();
    for (int i = 0; i < count; ++i) {
        QByteArray mine = line;
        mine.replace("\tWriter\t", "\t" + a[1] + ' ' + QByteArray::number(i) + '\t');
        if (!file.append(mine))
            return 1;
    }
    return 0;
}

}  // namespace

class TestHistoryFile : public QObject {
    Q_OBJECT
private slots:
    void linesAreAddedAndRead();
    void aLineCutShortStaysALineOfItsOwn();
    void thePlaceUnderTheDataFolder();
    void whatIsNoFileIsLeftAlone_data();
    void whatIsNoFileIsLeftAlone();
    void theCapDropsTheOldestFirst();
    void aLongFileIsReadFromItsEnd();
    void theCutKeepsWholeLinesWorthKeeping_data();
    void theCutKeepsWholeLinesWorthKeeping();
    void aFullDiskLeavesTheFileAsItWas_data();
    void aFullDiskLeavesTheFileAsItWas();
    void aLockHeldElsewhereIsGivenUpOn();
    void aLockTooLargeToBeOneIsNone();
    void twoGamesFinishAtOnce_data();
    void twoGamesFinishAtOnce();
    void expertScoresFollowTheFileRule();
};

void TestHistoryFile::linesAreAddedAndRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pindrax/history.txt"));
    HistoryFile file(path);
    HistoryFile::Text t = file.read();
    QVERIFY(t.readable);
    QVERIFY(t.bytes.isEmpty());
    QVERIFY2(!QFileInfo::exists(dir.filePath(QStringLiteral("Pindrax"))), "a read made the folder");
    QVERIFY(file.append(numberedLines("a", 0, 2)));
    QVERIFY(file.append(numberedLines("b", 0, 1)));
    t = file.read();
    QVERIFY(t.readable && t.whole);
    QCOMPARE(t.bytes, numberedLines("a", 0, 2) + numberedLines("b", 0, 1));
    QCOMPARE(contents(path), t.bytes);
    // A rewrite sees the file as it is and replaces it whole.
    QVERIFY(file.rewrite([](const QByteArray &now) { return QByteArray(now).replace("a 1\n", ""); }));
    QCOMPARE(contents(path), QByteArray("a 0\nb 0\n"));
    // An edit that changes nothing writes nothing.
    const Standing before = standing(path);
    QVERIFY(file.rewrite([](const QByteArray &now) { return now; }));
    QCOMPARE(standing(path), before);
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("Pindrax"))), QStringList{QStringLiteral("history.txt")});
}

void TestHistoryFile::aLineCutShortStaysALineOfItsOwn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    const QByteArray game = gameLine(QStringLiteral("Ann"));
    put(path, game + game.left(40));  // a crash in mid-line
    HistoryFile file(path);
    QVERIFY(file.append(game));
    QCOMPARE(contents(path), game + game.left(40) + '\n' + game);
    const history::Read read = history::parse(file.read().bytes);
    QCOMPARE(read.entries.size(), std::size_t(2));
    QCOMPARE(read.damaged, 1);
}

void TestHistoryFile::thePlaceUnderTheDataFolder()
{
    const QByteArray xdg = qgetenv("XDG_DATA_HOME"), home = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/data");
    QCOMPARE(HistoryFile::defaultPath(), QStringLiteral("/somewhere/data/Pindrax/history.txt"));
    // Not an absolute path: as if unset.
    qputenv("XDG_DATA_HOME", "relative/data");
    qputenv("HOME", "/home/ann");
    QCOMPARE(HistoryFile::defaultPath(), QStringLiteral("/home/ann/.local/share/Pindrax/history.txt"));
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(HistoryFile::defaultPath(), QStringLiteral("/home/ann/.local/share/Pindrax/history.txt"));
    qputenv("XDG_DATA_HOME", xdg);
    qputenv("HOME", home);
}

void TestHistoryFile::whatIsNoFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("atLock");  // at the lock file's place instead of the history's
    for (const char *kind : {"FIFO", "link to a FIFO", "link to /dev/zero", "link to /dev/null", "folder",
                             "dangling link", "socket"})
        QTest::addRow("%s", kind) << kind << false;
    for (const char *kind : {"FIFO", "link to /dev/zero", "folder", "link to a file"})
        QTest::addRow("lock: %s", kind) << kind << true;
}

// Whatever stands there is never opened to be read or written, never
// replaced, and never waited on; the history is then not kept, and says so.
void TestHistoryFile::whatIsNoFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(bool, atLock);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    const QString place = atLock ? path + QStringLiteral(".lock") : path;
    test::makeNotAFile(kind, place, dir.path());
    if (QTest::currentTestFailed())
        return;
    const Standing before = standing(place);
    const QStringList entries = entriesOf(dir.path());
    const Standing devNull = standing(QStringLiteral("/dev/null"));
    const QByteArray game = gameLine(QStringLiteral("Ann"));

    // Each step in a child with a deadline: a wait on the FIFO fails it.
    HistoryFile::Limits limits;
    limits.lockWaitMs = 200;
    const int status = inChild([&] {
        HistoryFile file(path, limits);
        const HistoryFile::Text t = file.read();
        if (!atLock && (t.readable || !t.bytes.isEmpty()))
            return 3;
        if (file.append(game))
            return 4;
        if (file.rewrite([](const QByteArray &) { return QByteArray("replaced\n"); }))
            return 5;
        return 0;
    });
    QVERIFY2(status != -1, "it waited on what stands there");
    QCOMPARE(status, 0);
    QCOMPARE(standing(place), before);
    QCOMPARE(entriesOf(dir.path()), entries);
    QCOMPARE(standing(QStringLiteral("/dev/null")), devNull);
    if (kind == "link to a file")
        QCOMPARE(contents(dir.filePath("elsewhere")), QByteArray("someone else's\n"));
    if (atLock)
        QVERIFY(!QFileInfo::exists(path));
}

void TestHistoryFile::theCapDropsTheOldestFirst()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    HistoryFile::Limits limits;
    limits.capBytes = 1000;
    limits.keepBytes = 600;
    HistoryFile file(path, limits);
    qint64 largest = 0;
    for (int i = 0; i < 300; ++i) {
        QVERIFY(file.append(numberedLines("game", i, i + 1, 4)));  // "game 0001\n": 10 bytes
        const QByteArray now = contents(path);
        largest = std::max<qint64>(largest, now.size());
        QVERIFY2(now.size() <= limits.capBytes, qPrintable(QString::number(now.size())));
        // The newest games, whole and in order, up to the last one.
        QVERIFY(now.endsWith(numberedLines("game", i, i + 1, 4)));
        const int first = now.left(9).mid(5).toInt();
        QCOMPARE(now, numberedLines("game", first, i + 1, 4));
    }
    QVERIFY(largest > limits.keepBytes);  // it did fill up to the cap before it was cut
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("history.txt")});
}

// A file longer than the cap, whatever made it so: a read gives its newest
// whole lines within the cap, a rewrite edits those, an append cuts it.
void TestHistoryFile::aLongFileIsReadFromItsEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    HistoryFile::Limits limits;
    limits.capBytes = 100;
    limits.keepBytes = 50;
    const QByteArray long_ = numberedLines("old", 0, 40, 4);  // 360 bytes, 9 a line
    put(path, long_);
    HistoryFile file(path, limits);
    const HistoryFile::Text t = file.read();
    QVERIFY(t.readable);
    QVERIFY(!t.whole);
    QCOMPARE(t.bytes, numberedLines("old", 29, 40, 4));  // the 11 lines that end within 100 bytes
    // The newest 100 bytes begin a line: that line is whole, and read.
    put(path, numberedLines("old", 0, 40, 5));  // 10 a line
    QCOMPARE(file.read().bytes, numberedLines("old", 30, 40, 5));
    put(path, long_);
    QVERIFY(file.rewrite([](const QByteArray &now) { return QByteArray(now).replace("old 0039", "OLD 0039"); }));
    QCOMPARE(contents(path), numberedLines("old", 29, 39, 4) + "OLD 0039\n");
    put(path, long_);
    QVERIFY(file.append("new\n"));
    QCOMPARE(contents(path), numberedLines("old", 35, 40, 4) + "new\n");  // 45 + 4 bytes of the 50 kept
}

void TestHistoryFile::theCutKeepsWholeLinesWorthKeeping_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("large");  // the real limits, and a sparse file of 2 GB before the rest
    for (const char *before : {"junk without a break", "lines of junk", "zeros", "games among junk", "games",
                               "games, the last cut short", "games, with CR LF"})
        QTest::newRow(before) << before << false;
    QTest::newRow("2 GB of zeros") << "zeros" << true;
    QTest::newRow("2 GB of zeros, then games") << "games" << true;
}

// Past the cap, an append writes the file afresh with its new lines after
// the newest old ones that fit and that the game can read (as
// history::isKept says, which the game gives): whatever lay before, the
// new game is the last line, and every line left is a game.
void TestHistoryFile::theCutKeepsWholeLinesWorthKeeping()
{
    QFETCH(QString, before);
    QFETCH(bool, large);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    HistoryFile::Limits limits;
    if (!large) {
        limits.capBytes = 40000;
        limits.keepBytes = 30000;
    }
    const QByteArray ann = gameLine(QStringLiteral("Ann")), bob = gameLine(QStringLiteral("Bob"));
    QByteArray old;
    const qint64 size = large ? qint64(limits.capBytes) + (limits.capBytes >> 3) : 3 * limits.capBytes;
    while (old.size() < size) {
        if (before == "junk without a break")
            old += "#!junk~";
        else if (before == "lines of junk")
            old += "P1\tjunk " + QByteArray::number(old.size()) + '\n';
        else if (before == "zeros")
            old += QByteArray(4096, '\0');
        else if (before == "games among junk")
            old += ann + "\x01\x02 junk\n" + bob + "\n\n" + QByteArray(700, 'x') + '\n';
        else if (before == "games, with CR LF")
            old += ann.chopped(1) + "\r\n" + bob.chopped(1) + "\r\n";
        else
            old += ann + bob;
    }
    if (before == "games, the last cut short")
        old += ann.left(100);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (large) {
            // A hole of 2 GB first: no disk, and nothing but zeros to read.
            QVERIFY(f.resize(qint64(2) << 30));
            QVERIFY(f.seek(f.size()));
        }
        if (large && before == "zeros")
            QVERIFY(f.resize(f.size() + old.size()));  // all of it a hole
        else
            QCOMPARE(f.write(old), old.size());
    }
    if (large)
        old.prepend('\0');  // the hole ends in a zero, not a line break
    // What the cut must leave: the whole lines worth keeping among the old
    // ones that begin within the room the new game leaves (each a game of
    // the form the game writes; neither junk nor blank).
    const QByteArray game = gameLine(QStringLiteral("Cy"));
    const qsizetype room = qsizetype(limits.keepBytes) - game.size();
    qsizetype at = 0;
    if (old.size() > room) {
        const qsizetype cut = old.size() - room;
        const qsizetype nl = old.indexOf('\n', cut - 1);
        at = nl < 0 ? old.size() : nl + 1;
    }
    QByteArray expected;
    for (qsizetype nl; (nl = old.indexOf('\n', at)) >= 0; at = nl + 1) {
        const QByteArrayView line = QByteArrayView(old).sliced(at, nl - at);
        if (line.startsWith("P1\t20") && !line.contains("junk"))
            expected += line.toByteArray() + '\n';
    }

    HistoryFile file(path, limits);
    QVERIFY(file.append(game, history::isKept));
    QVERIFY2(QFileInfo(path).size() <= limits.keepBytes, qPrintable(QString::number(QFileInfo(path).size())));
    const QByteArray now = contents(path);
    QVERIFY2(now.endsWith(game), qPrintable(QString::number(now.size())));
    QCOMPARE(now, expected + game);
    // Read back: every game the file keeps, the new one last.
    const history::Read read = history::parse(file.read().bytes);
    QCOMPARE(read.damaged, 0);
    QCOMPARE(qsizetype(read.entries.size()), expected.count('\n') + 1);
    QCOMPARE(read.entries.back().name, QStringLiteral("Cy"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("history.txt")});
}

void TestHistoryFile::aFullDiskLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("room");  // bytes the disk takes in all
    QTest::newRow("an append that fits in part") << "append" << 950;
    QTest::newRow("an append with no room at all") << "append" << 900;
    QTest::newRow("the cap's new file") << "cap" << 500;
    QTest::newRow("a rewrite") << "rewrite" << 950;
    QTest::newRow("the first game of a new file") << "first" << 100;
}

void TestHistoryFile::aFullDiskLeavesTheFileAsItWas()
{
    QFETCH(QString, step);
    QFETCH(int, room);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    const QByteArray old = numberedLines("old", 0, 100, 4);  // 900 bytes
    if (step != "first")
        put(path, old);
    const QStringList entries = entriesOf(dir.path());
    const QByteArray game = gameLine(QStringLiteral("Ann"));
    const int status = inChild([&] {
        HistoryFile::Limits limits;
        if (step == "cap") {
            limits.capBytes = 1000;
            limits.keepBytes = 800;
        }
        HistoryFile file(path, limits);
        diskFullAt(static_cast<rlim_t>(room));
        const bool done = step == "rewrite"
                              ? file.rewrite([&](const QByteArray &now) { return now + game; })
                              : file.append(game);
        return done ? 1 : 0;
    });
    QCOMPARE(status, 0);  // it said the game could not be kept
    if (step == "first")
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(contents(path), old);
    QCOMPARE(entriesOf(dir.path()), entries);  // no temporary left behind
    // With room again, the same step goes through.
    HistoryFile::Limits limits;
    if (step == "cap") {
        limits.capBytes = 1000;
        limits.keepBytes = 800;
    }
    HistoryFile file(path, limits);
    QVERIFY(step == "rewrite" ? file.rewrite([&](const QByteArray &now) { return now + game; }) : file.append(game));
    QVERIFY(contents(path).endsWith(game));
}

void TestHistoryFile::aLockHeldElsewhereIsGivenUpOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    put(path, "a 0\n");
    int toChild[2], fromChild[2];
    QCOMPARE(::pipe(toChild), 0);
    QCOMPARE(::pipe(fromChild), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    if (holder == 0) {
        QLockFile lock(path + QStringLiteral(".lock"));
        const bool held = lock.tryLock(1000);
        char c = held ? 'y' : 'n';
        (void)!::write(fromChild[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);  // until told to let go
        ::_exit(0);
    }
    char answer = 0;
    QCOMPARE(::read(fromChild[0], &answer, 1), ssize_t(1));
    QCOMPARE(answer, 'y');
    HistoryFile::Limits limits;
    limits.lockWaitMs = 300;
    HistoryFile file(path, limits);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!file.append("a 1\n"));
    QVERIFY(!file.rewrite([](const QByteArray &) { return QByteArray(); }));
    // A reader reads all the same.
    QCOMPARE(file.read().bytes, QByteArray("a 0\n"));
    QVERIFY2(clock.elapsed() < test::deadline(5000), qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(contents(path), QByteArray("a 0\n"));
    const char go = 'g';
    QCOMPARE(::write(toChild[1], &go, 1), ssize_t(1));
    int status = 0;
    ::waitpid(holder, &status, 0);
    ::close(toChild[0]), ::close(toChild[1]), ::close(fromChild[0]), ::close(fromChild[1]);
    QVERIFY(file.append("a 1\n"));
    QCOMPARE(contents(path), QByteArray("a 0\na 1\n"));
}

// A regular file of 2 GB (sparse) where the lock lies: no lock of anyone's,
// which QLockFile would read whole at every try (2 GB and ten seconds for a
// wait of five). It goes, and the game is kept, under a lock of its own.
void TestHistoryFile::aLockTooLargeToBeOneIsNone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    put(path, "a 0\n");
    {
        QFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QVERIFY(lock.resize(qint64(2) << 30));
    }
    HistoryFile::Limits limits;
    limits.lockWaitMs = 2000;
    HistoryFile file(path, limits);
    const double cpu = test::threadCpuMs();
    QVERIFY(file.append("a 1\n"));
    QCOMPARE(contents(path), QByteArray("a 0\na 1\n"));
    QVERIFY2(QFileInfo(path + QStringLiteral(".lock")).size() <= 1024 || !QFileInfo::exists(path + QStringLiteral(".lock")),
             qPrintable(QString::number(QFileInfo(path + QStringLiteral(".lock")).size())));
    // Bound on a cost, not a measurement: reading the 2 GB takes seconds.
    QVERIFY2(test::threadCpuMs() - cpu < 1000, qPrintable(QString::number(test::threadCpuMs() - cpu)));
}

void TestHistoryFile::twoGamesFinishAtOnce_data()
{
    QTest::addColumn<qint64>("cap");
    QTest::newRow("without the cap") << qint64(0);
    QTest::newRow("at the cap") << qint64(20000);
}

// Two running games, each a real process of its own, each finishing one
// game after another as fast as it can on the same history: every game
// arrives whole, none is lost but to the cap, each process's in its order.
void TestHistoryFile::twoGamesFinishAtOnce()
{
    QFETCH(qint64, cap);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pindrax/history.txt"));
    const int count = 60;
    QProcess a, b;
    for (auto [process, tag] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PINDRAX_HISTORY_WRITER"),
                   QStringLiteral("%1 %2 %3 %4").arg(path, QLatin1String(tag)).arg(count).arg(cap));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QCoreApplication::applicationFilePath(), {});
    }
    for (QProcess *process : {&a, &b}) {
        QVERIFY(process->waitForFinished(test::deadline(120000)));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    const QByteArray text = contents(path);
    const history::Read read = history::parse(text);
    QCOMPARE(read.damaged, 0);
    QVERIFY(text.endsWith('\n'));
    std::map<QString, std::vector<int>> seen;
    for (const history::Entry &e : read.entries) {
        const QStringList words = e.name.split(' ');
        QCOMPARE(words.size(), 2);
        seen[words[0]].push_back(words[1].toInt());
    }
    bool interleaved = false;
    for (std::size_t i = 1; i < read.entries.size(); ++i)
        interleaved = interleaved || read.entries[i].name[0] != read.entries[i - 1].name[0];
    qInfo("%zu games in the file, %s", read.entries.size(), interleaved ? "the two runs' in turn" : "one run's after the other's");
    for (const char *tag : {"A", "B"}) {
        const std::vector<int> &mine = seen[QLatin1String(tag)];
        QVERIFY(!mine.empty());
        // In order, the newest last, none twice or missing in between.
        QCOMPARE(mine.back(), count - 1);
        for (std::size_t i = 1; i < mine.size(); ++i)
            QCOMPARE(mine[i], mine[i - 1] + 1);
        if (cap == 0)
            QCOMPARE(int(mine.size()), count);
    }
    if (cap > 0) {
        QVERIFY(text.size() <= cap);
        QVERIFY(int(read.entries.size()) < 2 * count);
    }
    QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{QStringLiteral("history.txt")});
}

// The Expert's scores beside the strategy table keep the same rule.
void TestHistoryFile::expertScoresFollowTheFileRule()
{
    QTemporaryDir dir;
    ScoreDistribution d;
    d.games = 3;
    d.seed = 9;
    d.counts = {0, 0, 1, 2};
    const std::string file = dir.filePath(QStringLiteral("cache/Pindrax/expert.txt")).toStdString();
    QVERIFY(d.save(file));
    const auto back = ScoreDistribution::load(file, 3, 9);
    QVERIFY(back);
    QCOMPARE(back->counts, d.counts);
    QVERIFY(!ScoreDistribution::load(file, 4, 9));  // other games
    QVERIFY(!ScoreDistribution::load(file, 3, 8));
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int status = inChild([&] {
        if (ScoreDistribution::load(fifo.toStdString(), 3, 9))
            return 3;
        return d.save(fifo.toStdString()) ? 4 : 0;
    });
    QCOMPARE(status, 0);
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    // A full disk: the old file stays.
    const QByteArray before = contents(QString::fromStdString(file));
    ScoreDistribution big = d;
    big.games = 100000;
    big.counts.assign(1500, 66);
    QCOMPARE(inChild([&] {
                 diskFullAt(2000);
                 return big.save(file) ? 1 : 0;
             }),
             0);
    QCOMPARE(contents(QString::fromStdString(file)), before);
    QCOMPARE(QDir(QFileInfo(QString::fromStdString(file)).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("expert.txt")});
}

int main(int argc, char **argv)
{
    if (const QByteArray job = qgetenv("PINDRAX_HISTORY_WRITER"); !job.isEmpty())
        return writer(job);
    QCoreApplication app(argc, argv);
    TestHistoryFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history_file.moc"
