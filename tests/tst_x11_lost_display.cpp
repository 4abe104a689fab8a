// The display goes away while the game works out the Expert's table: the X
// server of its own that the game runs on is killed while the table's worker
// runs (after a hint was asked for, with the status line at "Working out the
// best play"). Qt's display connection then ends the process with exit(),
// whose handlers take the program's statics down; the worker must be gone
// before that, so the run ends with Qt's status 1, never with a crash (or,
// in the sanitizer build, a report of memory used after it was freed).
//
// The game gets one processor, so that the table takes seconds to work out.

#include "OwnDisplay.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sched.h>

using namespace pindrax;

namespace {

QString xdotool(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(test::deadline(10000))) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The process's threads now.
qsizetype threads(qint64 pid)
{
    return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

}  // namespace

class TestLostDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void displayGoneWhileTheTableIsWorkedOut_data();
    void displayGoneWhileTheTableIsWorkedOut();
};

void TestLostDisplay::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs Xvfb and xdotool (scripts/setup.sh installs them)");
}

void TestLostDisplay::displayGoneWhileTheTableIsWorkedOut_data()
{
    QTest::addColumn<int>("afterMs");  // from the worker's start to the display's end
    // Early in the work, and well into it.
    QTest::newRow("at once") << 0;
    QTest::newRow("a tenth of a second in") << 100;
    QTest::newRow("a quarter of a second in") << 250;
    QTest::newRow("half a second in") << 500;
    QTest::newRow("a second in") << 1000;
}

void TestLostDisplay::displayGoneWhileTheTableIsWorkedOut()
{
    QFETCH(int, afterMs);
    QProcess server;
    const QString number = test::detail::startServer(server);
    QVERIFY2(!number.isEmpty(), "no X server of its own");
    QTemporaryDir home;
    QDir().mkpath(home.filePath("config/Pindrax"));
    {
        QFile f(home.filePath("config/Pindrax/Pindrax.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\nSound=1\n");
    }
    const QString cache = home.filePath("cache/Pindrax/strategy-v1.bin");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QLatin1Char(':') + number);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.remove("SESSION_MANAGER");
    QProcess game;
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::SeparateChannels);
    // One processor: the table then takes seconds instead of a fraction.
    game.setChildProcessModifier([] {
        cpu_set_t one;
        CPU_ZERO(&one);
        cpu_set_t mine;
        if (sched_getaffinity(0, sizeof mine, &mine) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &mine)) {
                    CPU_SET(c, &one);
                    break;
                }
        sched_setaffinity(0, sizeof one, &one);
    });
    game.start(QDir(test::programDir()).filePath("pindrax"), {});
    QVERIFY(game.waitForStarted(test::deadline(10000)));
    struct Stop {
        QProcess &p;
        ~Stop()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(5000);
            }
        }
    } stopGame{game}, stopServer{server};

    QString window;
    QElapsedTimer clock;
    clock.start();
    while (window.isEmpty() && clock.elapsed() < test::deadline(20000)) {
        window = xdotool({"search", "--onlyvisible", "--pid", QString::number(game.processId())}, env).section('\n', 0, 0);
        QTest::qWait(50);
    }
    QVERIFY2(!window.isEmpty(), "the game's window never showed");
    xdotool({"windowfocus", window}, env);
    QTest::qWait(200);
    const qsizetype before = threads(game.processId());
    // The Game menu's Hint: the table is wanted, and worked out by a worker
    // thread (the only new one).
    xdotool({"key", "h"}, env);
    QTRY_VERIFY2_WITH_TIMEOUT(threads(game.processId()) > before, "the table's worker never started",
                              test::deadline(10000));
    if (afterMs > 0)
        QTest::qWait(afterMs);
    QVERIFY2(!QFile::exists(cache), "the table was ready before the display went: nothing was shown");

    server.kill();
    QVERIFY2(game.waitForFinished(test::deadline(30000)), "the game did not end with its display");
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable("the game crashed: " + err));
    QVERIFY2(!err.contains("Sanitizer") && !err.contains("runtime error"), qPrintable(err));
    QCOMPARE(game.exitCode(), 1);  // as Qt ends a run whose display broke
    // What the worker left: nothing, or the whole table.
    QVERIFY(!QFile::exists(cache) || QFileInfo(cache).size() > 4000000);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestLostDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_lost_display.moc"
