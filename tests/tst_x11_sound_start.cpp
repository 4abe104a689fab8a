// The real program started against sound servers that are not there or do
// not work: nobody at the socket, a socket nobody listens on, a listener
// that takes the connection and never answers, one that closes it at once,
// one that answers garbage; each where the sound library looks by itself
// (the runtime folder) and where PULSE_SERVER names it. With wave sound
// chosen in the store, the window shows all the same, the run has
// no wave sound, at most one line of the game's own says so on standard
// error (nothing of the sound library's), and the store keeps the player's
// choice of wave sound for the next run.
//
// And against a real server, an install with a sound file missing: the
// message about it comes before the main window, as the load has it, only
// where the server has an output; where it has none the window comes
// without it, and the exit stores that there is no sound.

#include "FakeSoundServer.h"
#include "RealGame.h"
#include "StoreHost.h"
#include "TestSupport.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

using namespace pindrax;
using test::FakeServer;
using test::RealGame;

class TestSoundStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenServerNeverHoldsTheStart_data();
    void brokenServerNeverHoldsTheStart();
    void missingFileIsToldBeforeTheWindow_data();
    void missingFileIsToldBeforeTheWindow();
};

void TestSoundStart::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (the test script runs it under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing (scripts/setup.sh installs it)");
}

void TestSoundStart::brokenServerNeverHoldsTheStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("named");  // by PULSE_SERVER, else at the runtime folder's place
    for (const char *kind : {"no server", "dead socket", "never answers", "closes at once", "answers garbage"})
        for (bool named : {false, true})
            QTest::addRow("%s, %s", kind, named ? "PULSE_SERVER" : "runtime folder") << QString(kind) << named;
    // Over TCP: the client library waits for it, and the game gives up on
    // it after two seconds, while its window is long there.
    QTest::newRow("TCP, never answers, PULSE_SERVER") << "TCP" << true;
}

void TestSoundStart::brokenServerNeverHoldsTheStart()
{
    QFETCH(QString, kind);
    QFETCH(bool, named);
    QTemporaryDir world;  // the game's own runtime folder and home
    const QString runtime = world.filePath("runtime");
    QVERIFY(QDir().mkpath(runtime + "/pulse"));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir().mkpath(world.filePath("home")));
    const QString socket = named ? world.filePath("odd.sock") : runtime + "/pulse/native";

    std::unique_ptr<FakeServer> server;
    std::unique_ptr<test::SilentTcpListener> tcp;
    QString serverName = "unix:" + socket;
    if (kind == "TCP") {
        tcp = std::make_unique<test::SilentTcpListener>();
        QVERIFY(tcp->ok());
        serverName = QString("tcp:127.0.0.1:%1").arg(tcp->port());
    } else if (kind == "dead socket") {
        const int fd = test::listeningSocket(socket);
        QVERIFY(fd >= 0);
        ::close(fd);  // the socket stays, nobody listens
    } else if (kind != "no server") {
        const FakeServer::Mode mode = kind == "never answers"  ? FakeServer::Mode::Silent
                                      : kind == "closes at once" ? FakeServer::Mode::Hangs
                                                                 : FakeServer::Mode::Garbage;
        server = std::make_unique<FakeServer>(socket, mode);
        QVERIFY(server->ok());
    }

    RealGame game(test::targetsFromTheProgramsOwnLayout());
    QVERIFY(game.seedStore("[Options]\nSound=3\nSnd0=1\n"));
    QMap<QString, QString> env{{"XDG_RUNTIME_DIR", runtime},
                               {"HOME", world.filePath("home")},
                               {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                               {"PULSE_RUNTIME_PATH", ""},
                               {"PULSE_CLIENTCONFIG", ""},
                               {"PULSE_COOKIE", ""},
                               {"PULSE_SERVER", named ? serverName : QString()}};
    QVERIFY2(game.start(env), "the game's window never showed");
    // (How long the start takes is bench_startup's to measure; the window
    // coming at all, while the server still holds its answer back, is what
    // counts here.)
    qInfo("window after %lld ms", game.startedToWindowMs());
    // No message about sound files either. (Asked again while the answer is
    // not one window: a busy X server may answer a search with nothing.)
    QStringList shown;
    QVERIFY2(test::waitUntil([&] { return (shown = game.windows()).size() == 1; }, test::deadline(20000)),
             qPrintable(QStringLiteral("windows shown: %1").arg(shown.join(QLatin1Char(' ')))));

    QCOMPARE(::kill(static_cast<pid_t>(game.process().processId()), SIGTERM), 0);
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the game did not end at SIGTERM");
    QCOMPARE(game.process().exitCode(), 128 + SIGTERM);
    const QStringList lines = game.standardError().split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() <= 1, qPrintable(lines.join('\n')));
    if (!lines.isEmpty())
        QVERIFY2(lines[0].startsWith("Pindrax: ") && lines[0].contains("no wave sound"), qPrintable(lines[0]));
    // The player chose wave sound; a run that could not play it does not
    // unchoose it.
    QTemporaryDir scratch;
    const auto stored = test::iniReading(game.confPath(), scratch.filePath("copy.conf"));
    QCOMPARE(stored.value("Options/Sound"), QString("3"));
}

void TestSoundStart::missingFileIsToldBeforeTheWindow_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("a server with an output") << true;
    QTest::newRow("a server without an output") << false;
}

void TestSoundStart::missingFileIsToldBeforeTheWindow()
{
    QFETCH(bool, output);
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    QVERIFY2(!pulseaudio.isEmpty(), "pulseaudio is missing: scripts/setup.sh installs it");
    // A short path: the server's socket path must fit a socket address.
    QTemporaryDir world(QDir::tempPath() + "/pindrax-mf-XXXXXX");
    const QString runtime = world.filePath("run");
    const QString home = world.filePath("home");
    const QString install = world.filePath("game");
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(home) && QDir().mkpath(install));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // The program, its wave player and its sound files but sound5.snd: an
    // install with a file missing (the program finds its files beside itself).
    const QDir build(test::programDir());
    QStringList copied{"pindrax", "pindrax-wave.so"};
    for (int n = 1; n <= 9; ++n)
        if (n != 5)
            copied << QString("sound%1.snd").arg(n);
    for (const QString &f : copied)
        QVERIFY2(QFile::copy(build.filePath(f), QDir(install).filePath(f)), qPrintable(f));

    QProcess server;
    server.setProcessEnvironment(test::serverEnvironment(home, runtime));
    server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-L", "module-native-protocol-unix"};
    if (output)
        args << "-L" << "module-null-sink sink_name=null";
    server.start(pulseaudio, args);
    QVERIFY(server.waitForStarted(test::deadline(10000)));
    QVERIFY2(test::waitUntil([&] { return QFileInfo::exists(runtime + "/pulse/native"); }, test::deadline(10000)),
             server.readAll().constData());

    RealGame game(test::targetsFromTheProgramsOwnLayout());
    QVERIFY(game.seedStore("[Options]\nSound=3\n"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", game.configHome());
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    for (const char *v : {"SESSION_MANAGER", "PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG", "PULSE_COOKIE"})
        env.remove(v);
    program.setProcessEnvironment(env);
    program.start(QDir(install).filePath("pindrax"), {});
    QVERIFY(program.waitForStarted(test::deadline(10000)));
    // The program's visible windows by their titles.
    auto titles = [&] {
        QStringList t;
        const QString ids = test::xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId())});
        for (const QString &id : ids.split('\n', Qt::SkipEmptyParts))
            t << test::xdotool({"getwindowname", id});
        return t;
    };
    QStringList shown;
    QVERIFY2(test::waitUntil([&] { return !(shown = titles()).isEmpty(); }, test::deadline(30000)),
             "no window came");
    const QString first = output ? "Sound Error!" : "Pindrax";
    QCOMPARE(shown, QStringList{first});
    // While the message waits for its answer, the main window stays away;
    // the signal takes the message as answered and ends the run.
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    QVERIFY2(program.waitForFinished(test::deadline(10000)), "the game did not end at SIGTERM");
    QCOMPARE(program.exitCode(), 128 + SIGTERM);
    QTemporaryDir scratch;
    const auto stored = test::iniReading(game.confPath(), scratch.filePath("copy.conf"));
    QCOMPARE(stored.value("Options/Sound"), QString(output ? "3" : "1"));
    QCOMPARE(stored.value("Options/Snd4"), QString(output ? "0" : "1"));
    server.terminate();
    server.waitForFinished(test::deadline(10000));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSoundStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_sound_start.moc"
