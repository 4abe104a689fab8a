// The device question, asked of real configurations by the wave player's
// own loader (the sound server's client library in the game's module). The
// test starts its own PulseAudio servers (private runtime folders and home,
// as child processes that die with it): one with a null sink, one with no
// sink at all, one with two sinks, one listening at an odd path, and
// PipeWire's PulseAudio server. Beside them lie a stale socket nobody
// listens on, and listeners that accept and never answer, close at once,
// answer garbage, refuse the authentication, answer out of turn or break
// off. Each row sets the environment a player's desktop might have and asks
// in a fresh process (this program with --ask), as the game does after its
// first paint: the answer comes within the loader's bound, never a hang and
// never a crash, with at most one line of the game's own on standard error
// and nothing of the libraries'; where it is a number of outputs, the sound
// server's own tool (pactl) must count the same in the same environment.

#include "FakeSoundServer.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "game/Game.h"
#include "game/Settings.h"
#include "platform/WaveLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pindrax;
using pindrax::test::FakeServer;
using pindrax::test::listeningSocket;

namespace {

const char *const ClientVariables[] = {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR", "HOME",
                                       "PULSE_CLIENTCONFIG", "PULSE_COOKIE", "XDG_CONFIG_HOME"};

// What a row expects: a number of outputs the server's own tool agrees
// with, none at all, or that the game cannot tell (quietly, where nobody is
// there; with its one line, where a server is there and misbehaves).
enum class Expect { Some, None, CannotTell, Misbehaves };

QString nameOf(Expect e)
{
    switch (e) {
    case Expect::Some: return QStringLiteral("some outputs");
    case Expect::None: return QStringLiteral("no output");
    case Expect::CannotTell: return QStringLiteral("cannot tell, quietly");
    case Expect::Misbehaves: return QStringLiteral("cannot tell, said in one line");
    }
    return {};
}

// Runs in the forked child just before the program is executed, so it must stick to calls that are
// allowed between fork and exec. The kernel then sends SIGKILL to the child when the thread that
// started it ends, even if the test crashes and cleanupTestCase() is never reached.
void dieWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// What --ask printed and said.
struct Asked {
    bool finished = false;
    int count = -2;
    qint64 us = -1;
    QStringList errorLines;
};

}  // namespace

Q_DECLARE_METATYPE(Expect)

class TestSoundServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answerAgreesWithTheServer_data();
    void answerAgreesWithTheServer();
    void askedAsAnotherUser_data();
    void askedAsAnotherUser();
    void loadMeetsTheLateAnswer_data();
    void loadMeetsTheLateAnswer();
    void questionTime();

private:
    bool startServer(const QString &runtime, const QString &socket, const QStringList &modules);
    bool startDaemon(const QString &program, const QStringList &args, const QString &runtime, const QString &readyWhen);
    QString path(const QString &name) const { return dir_->filePath(name); }
    QString userPath(const QString &name) const { return userDir_->filePath(name); }
    // The client environment of a row: every client variable not named is
    // unset, HOME is the servers' home (where their cookie lies) unless named.
    QProcessEnvironment environment(const QStringList &settings, const QString &home) const;
    Asked ask(const QStringList &settings, bool asAnotherUser = false);
    int serversOwnCount(const QStringList &settings, QString *error);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> userDir_;
    std::vector<std::unique_ptr<QProcess>> servers_;
    std::vector<std::unique_ptr<FakeServer>> fakes_;
    std::unique_ptr<test::SilentTcpListener> tcp_;
    QString pulseaudio_;
};

// With -n the server skips its default start-up script, so it has just the modules given here. It
// stays in the foreground, where QProcess can watch and stop it, and neither idleness nor a
// client's request makes it exit between rows.
bool TestSoundServer::startServer(const QString &runtime, const QString &socket, const QStringList &modules)
{
    QStringList args = {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr")};
    // A module and its arguments form a single argument after -L, such as "module-null-sink
    // sink_name=null"; they must not be split.
    for (const QString &m : modules)
        args << QStringLiteral("-L") << m;
    return startDaemon(pulseaudio_, args, runtime, socket);
}

bool TestSoundServer::startDaemon(const QString &program, const QStringList &args, const QString &runtime,
                                  const QString &readyWhen)
{
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto server = std::make_unique<QProcess>();
    server->setProcessEnvironment(test::serverEnvironment(path(QStringLiteral("home")), runtime));
    server->setChildProcessModifier(dieWithParent);
    server->setProcessChannelMode(QProcess::MergedChannels);
    server->start(program, args);
    if (!server->waitForStarted(test::deadline(10000)))
        return false;
    QDeadlineTimer up(test::deadline(10000));
    while (!QFileInfo::exists(readyWhen) && server->state() == QProcess::Running && !up.hasExpired())
        server->waitForFinished(20);
    const bool ready = QFileInfo::exists(readyWhen);
    if (!ready)
        qWarning("%s for %s: %s", qPrintable(program), qPrintable(readyWhen), server->readAll().constData());
    servers_.push_back(std::move(server));
    return ready;
}

void TestSoundServer::initTestCase()
{
    QVERIFY2(!test::programDir().isEmpty(), "PINDRAX_PROGRAM_DIR is not set; run through ctest");
    pulseaudio_ = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    QVERIFY2(!pulseaudio_.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty(),
             "pulseaudio or pactl is missing: scripts/setup.sh installs them (Debian's pulseaudio, pulseaudio-utils)");

    // A short path: socket paths must fit a socket address.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pindrax-ss-XXXXXX"));
    QVERIFY(dir_->isValid());
    for (const char *d : {"home/.config/pulse", "empty", "stale/pulse", "odd", "conf"})
        QVERIFY(QDir().mkpath(path(QString::fromLatin1(d))));

    const QString unix = QStringLiteral("module-native-protocol-unix");
    QVERIFY(startServer(path("one"), path("one/pulse/native"), {QStringLiteral("module-null-sink sink_name=null"), unix}));
    QVERIFY(startServer(path("none"), path("none/pulse/native"), {unix}));
    QVERIFY(startServer(path("two"), path("two/pulse/native"),
                        {QStringLiteral("module-null-sink sink_name=first"),
                         QStringLiteral("module-null-sink sink_name=second"), unix}));
    QVERIFY(startServer(path("oddrun"), path("odd/sound.sock"),
                        {QStringLiteral("module-null-sink sink_name=odd"),
                         unix + QStringLiteral(" socket=") + path("odd/sound.sock")}));

    // The PulseAudio server of PipeWire, as many desktops have it, with no
    // sink configured: it then offers one of its own.
    const QString pipewire = QStandardPaths::findExecutable(QStringLiteral("pipewire"));
    const QString pipewirePulse = QStandardPaths::findExecutable(QStringLiteral("pipewire-pulse"));
    QVERIFY2(!pipewire.isEmpty() && !pipewirePulse.isEmpty(),
             "pipewire-pulse is missing: scripts/setup.sh installs it (Debian's pipewire-pulse)");
    QVERIFY(startDaemon(pipewire, {}, path("pw"), path("pw/pipewire-0")));
    QVERIFY(startDaemon(pipewirePulse, {}, path("pw"), path("pw/pulse/native")));

    // A socket file left behind by a server that is gone.
    const int stale = listeningSocket(path("stale/pulse/native"));
    QVERIFY(stale >= 0);
    ::close(stale);
    using M = FakeServer::Mode;
    for (const auto &[name, mode] : {std::pair{"silent", M::Silent}, {"garbage", M::Garbage}, {"hangs", M::Hangs},
                                     {"refuses", M::RefusesAuth}, {"truncated", M::Truncated},
                                     {"wrongtag", M::WrongTag}, {"unsolicited", M::Unsolicited},
                                     {"listerror", M::ErrorOnList}, {"badlist", M::BadList}}) {
        const QString socket = path(QString::fromLatin1(name) + QStringLiteral(".sock"));
        fakes_.push_back(std::make_unique<FakeServer>(socket, mode));
        QVERIFY(fakes_.back()->ok());
        // The same listener as the per-user socket of a runtime folder.
        const QString runtime = path(QString::fromLatin1(name) + QStringLiteral("-run"));
        QVERIFY(QDir().mkpath(runtime) && QFile::link(socket, runtime + QStringLiteral("/native")));
    }
    tcp_ = std::make_unique<test::SilentTcpListener>();
    QVERIFY(tcp_->ok());

    auto write = [](const QString &file, const QByteArray &text) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };

    // Files of the other user, and a server of root's that anybody can reach.
    userDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pindrax-su-XXXXXX"));
    QVERIFY(userDir_->isValid());
    for (const char *d : {"home", "run", "conf/link.conf.d", "shared"})
        QVERIFY(QDir().mkpath(userPath(QString::fromLatin1(d))));
    QVERIFY(write(userPath("conf/plain.conf"), "; nothing set: the library's own defaults\n"));
    QVERIFY(write(userPath("conf/spawn.conf"), "autospawn = yes\n"));
    QVERIFY(write(userPath("conf/link.conf"), ""));
    QVERIFY(write(userPath("conf/switch"), "autospawn = yes\n"));
    // The switch as a link in the .d folder.
    QVERIFY(QFile::link(userPath("conf/switch"), userPath("conf/link.conf.d/01-enable-autospawn.conf")));
    if (getuid() == 0) {
        for (const QString &f : {QString(), QStringLiteral("home"), QStringLiteral("run"), QStringLiteral("conf"),
                                 QStringLiteral("conf/plain.conf"), QStringLiteral("conf/spawn.conf")}) {
            QVERIFY(::chown(QFile::encodeName(userPath(f)).constData(), 65534, 65534) == 0);
        }
    }
    QFile::setPermissions(userDir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(userPath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(startServer(path("sharedrun"), userPath("shared/native"),
                        {QStringLiteral("module-null-sink sink_name=shared"),
                         unix + QStringLiteral(" socket=") + userPath("shared/native")}));
    QVERIFY(write(path("conf/odd.conf"), "; the odd server\ndefault-server = unix:" + path("odd/sound.sock").toLocal8Bit() + "\n"));
    QVERIFY(write(path("conf/missing.conf"), "default-server = " + path("nobody/here").toLocal8Bit() + "   # gone\n"));
    QVERIFY(write(path("conf/tcp.conf"), "default-server = tcp:127.0.0.1:" + QByteArray::number(tcp_->port()) + "\n"));
    QVERIFY(mkfifo(QFile::encodeName(path("conf/fifo.conf")).constData(), 0600) == 0);
    QVERIFY(mkfifo(QFile::encodeName(path("home/fifo-cookie")).constData(), 0600) == 0);
    QVERIFY(write(path("conf/spawn.conf"), "autospawn = yes\n"));
}

void TestSoundServer::cleanupTestCase()
{
    fakes_.clear();
    tcp_.reset();
    for (auto &s : servers_) {
        s->terminate();
        if (!s->waitForFinished(test::deadline(10000))) {
            s->kill();
            s->waitForFinished(test::deadline(10000));
        }
    }
}

QProcessEnvironment TestSoundServer::environment(const QStringList &settings, const QString &home) const
{
    QProcessEnvironment env = test::clientEnvironment();
    for (const char *v : ClientVariables)
        env.remove(QString::fromLatin1(v));
    // No X server for the library's own look at the root window either.
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    for (const QString &s : settings) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        env.insert(s.left(eq), s.mid(eq + 1));
    }
    return env;
}

Asked TestSoundServer::ask(const QStringList &settings, bool asAnotherUser)
{
    Asked asked;
    QProcess p;
    p.setProcessEnvironment(environment(settings, asAnotherUser ? userPath("home") : path("home")));
    p.setChildProcessModifier(dieWithParent);
    const QString self = QCoreApplication::applicationFilePath();
    if (asAnotherUser && getuid() == 0)
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                            QStringLiteral("--clear-groups"), self, QStringLiteral("--ask")});
    else
        p.start(self, {QStringLiteral("--ask")});
    // Far beyond the loader's own bound of two seconds: only a hang runs out.
    asked.finished = p.waitForFinished(test::deadline(20000));
    if (!asked.finished) {
        p.kill();
        p.waitForFinished(test::deadline(10000));
        return asked;
    }
    asked.finished = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
    if (words.size() == 2) {
        asked.count = words[0].toInt();
        asked.us = words[1].toLongLong();
    }
    asked.errorLines = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return asked;
}

int TestSoundServer::serversOwnCount(const QStringList &settings, QString *error)
{
    QProcess pactl;
    pactl.setProcessEnvironment(environment(settings, path("home")));
    pactl.setChildProcessModifier(dieWithParent);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!pactl.waitForFinished(test::deadline(20000)) || pactl.exitCode() != 0) {
        pactl.kill();
        *error = QStringLiteral("pactl failed: ") + QString::fromLocal8Bit(pactl.readAllStandardError());
        return -1;
    }
    int sinks = 0;
    for (const QByteArray &line : pactl.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            ++sinks;
    return sinks;
}

void TestSoundServer::answerAgreesWithTheServer_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<Expect>("expected");

    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=");
    const QString server = QStringLiteral("PULSE_SERVER=");
    const QString config = QStringLiteral("PULSE_CLIENTCONFIG=");
    // Where the machine has a system-wide server, "nobody at the usual
    // places" is not true; those rows are left out then.
    const bool systemServer = QFileInfo::exists(QStringLiteral("/var/run/pulse/native"));
    auto nobody = [&](const char *name, const QStringList &s) {
        if (!systemServer)
            QTest::newRow(name) << s << Expect::CannotTell;
    };

    nobody("no server at all", {xdg + path("empty")});
    QTest::newRow("server with a null sink") << QStringList{xdg + path("one")} << Expect::Some;
    QTest::newRow("server with no sink") << QStringList{xdg + path("none")} << Expect::None;
    QTest::newRow("server with two sinks") << QStringList{xdg + path("two")} << Expect::Some;
    QTest::newRow("PipeWire's PulseAudio server") << QStringList{xdg + path("pw")} << Expect::Some;
    QTest::newRow("PULSE_SERVER unix: at an odd path")
        << QStringList{xdg + path("empty"), server + "unix:" + path("odd/sound.sock")} << Expect::Some;
    QTest::newRow("PULSE_SERVER a bare path")
        << QStringList{xdg + path("empty"), server + path("odd/sound.sock")} << Expect::Some;
    // Named explicitly, a missing server is not replaced by the usual one.
    QTest::newRow("PULSE_SERVER names a missing socket, a server in the usual place")
        << QStringList{xdg + path("one"), server + "unix:" + path("nobody/here")} << Expect::CannotTell;
    QTest::newRow("PULSE_SERVER a list of servers, the first missing")
        << QStringList{xdg + path("empty"), server + "unix:" + path("nobody/here") + " unix:" + path("odd/sound.sock")}
        << Expect::Some;
    nobody("stale socket, nobody listening", {xdg + path("stale")});
    QTest::newRow("PULSE_RUNTIME_PATH wins over XDG_RUNTIME_DIR")
        << QStringList{xdg + path("none"), "PULSE_RUNTIME_PATH=" + path("one/pulse")} << Expect::Some;
    QTest::newRow("PULSE_RUNTIME_PATH with no sink, XDG_RUNTIME_DIR with one")
        << QStringList{xdg + path("one"), "PULSE_RUNTIME_PATH=" + path("none/pulse")} << Expect::None;
    QTest::newRow("client configuration names the odd server")
        << QStringList{xdg + path("empty"), config + path("conf/odd.conf")} << Expect::Some;
    QTest::newRow("client configuration names a missing server, a server in the usual place")
        << QStringList{xdg + path("one"), config + path("conf/missing.conf")} << Expect::CannotTell;
    QTest::newRow("PULSE_SERVER wins over the configuration")
        << QStringList{xdg + path("empty"), config + path("conf/missing.conf"), server + path("odd/sound.sock")}
        << Expect::Some;
    QTest::newRow("client configuration missing: defaults")
        << QStringList{xdg + path("two"), config + path("conf/absent.conf")} << Expect::Some;
    // The game never starts a server of its own, whatever the configuration asks.
    nobody("autospawn asked for, no server", {xdg + path("empty"), config + path("conf/spawn.conf")});
    QTest::newRow("cookie named by PULSE_COOKIE")
        << QStringList{xdg + path("one"), "PULSE_COOKIE=" + path("home/.config/pulse/cookie")} << Expect::Some;
    nobody("no runtime folder named", {});
    // A FIFO where the library reads its configuration or cookie would hold
    // it for ever: the server is not asked.
    QTest::newRow("client configuration a FIFO")
        << QStringList{xdg + path("one"), config + path("conf/fifo.conf")} << Expect::CannotTell;
    QTest::newRow("cookie a FIFO")
        << QStringList{xdg + path("one"), "PULSE_COOKIE=" + path("home/fifo-cookie")} << Expect::CannotTell;

    // Listeners that are no working server: each is tried both where
    // PULSE_SERVER names it and at the usual per-user place.
    const char *const fakes[][2] = {
        {"silent", "accepts and never answers"}, {"garbage", "answers garbage"},
        {"hangs", "closes at once"}, {"refuses", "refuses the authentication"},
        {"truncated", "sends a truncated reply"}, {"wrongtag", "answers a request never made"},
        {"unsolicited", "sends an event instead of a reply"}, {"listerror", "answers the sink list with an error"},
        {"badlist", "sends a sink list that breaks off"}};
    for (const auto &[file, what] : fakes) {
        const QString socket = path(QString::fromLatin1(file) + QStringLiteral(".sock"));
        QTest::addRow("listener %s (PULSE_SERVER)", what)
            << QStringList{xdg + path("one"), server + "unix:" + socket} << Expect::Misbehaves;
        QTest::addRow("listener %s (runtime path)", what)
            << QStringList{xdg + path("one"), "PULSE_RUNTIME_PATH=" + socket.chopped(5) + "-run"} << Expect::Misbehaves;
    }
    QTest::newRow("PULSE_SERVER tcp:, nobody listening")
        << QStringList{xdg + path("one"), server + "tcp:127.0.0.1:9"} << Expect::CannotTell;
    QTest::newRow("PULSE_SERVER tcp:, never answers")
        << QStringList{xdg + path("one"), server + QStringLiteral("tcp:127.0.0.1:%1").arg(tcp_->port())}
        << Expect::Misbehaves;
    QTest::newRow("client configuration names a TCP server that never answers")
        << QStringList{xdg + path("one"), config + path("conf/tcp.conf")} << Expect::Misbehaves;
}

void TestSoundServer::answerAgreesWithTheServer()
{
    QFETCH(QStringList, settings);
    QFETCH(Expect, expected);

    const Asked asked = ask(settings);
    QVERIFY2(asked.finished, "the question never came back, or its process failed");
    const QString said = asked.errorLines.join(QLatin1Char('\n'));
    qInfo("expected %s; answer %d in %.1f ms; said: %s", qPrintable(nameOf(expected)), asked.count,
          double(asked.us) / 1000.0, said.isEmpty() ? "nothing" : qPrintable(said));
    // At most one line, and that one the game's own.
    QVERIFY2(asked.errorLines.size() <= (expected == Expect::Misbehaves ? 1 : 0), qPrintable(said));
    if (expected == Expect::Misbehaves) {
        QCOMPARE(asked.errorLines.size(), 1);
        QVERIFY2(asked.errorLines[0].startsWith(QLatin1String("Pindrax: "))
                     && asked.errorLines[0].endsWith(QLatin1String("; no wave sound in this run.")),
                 qPrintable(said));
    }
    switch (expected) {
    case Expect::CannotTell:
    case Expect::Misbehaves:
        QCOMPARE(asked.count, -1);
        break;
    case Expect::None:
    case Expect::Some: {
        QString error;
        const int counted = serversOwnCount(settings, &error);
        QVERIFY2(counted >= 0, qPrintable(error));
        QCOMPARE(asked.count, counted);
        QCOMPARE(asked.count > 0, expected == Expect::Some);
        break;
    }
    }
}

void TestSoundServer::askedAsAnotherUser_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<Expect>("expected");
    QTest::addColumn<bool>("needsRoot");
    if (QFileInfo::exists(QStringLiteral("/var/run/pulse/native")))
        QSKIP("this machine has a system-wide server: nobody is never without one");
    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=") + userPath("run");
    const QString config = QStringLiteral("PULSE_CLIENTCONFIG=");
    QTest::newRow("no server, the library's defaults") << QStringList{xdg, config + userPath("conf/plain.conf")}
                                                       << Expect::CannotTell << false;
    // A user (not root) whose configuration asks for a server to be started:
    // the game starts none.
    QTest::newRow("no server, autospawn = yes") << QStringList{xdg, config + userPath("conf/spawn.conf")}
                                                << Expect::CannotTell << false;
    QTest::newRow("no server, autospawn switched on by a link in client.conf.d")
        << QStringList{xdg, config + userPath("conf/link.conf")} << Expect::CannotTell << false;
    // Another user's server, without that user's cookie: refused. The
    // server is the test's own, so its user is another only when the test
    // runs as root and the question as nobody.
    QTest::newRow("root's server") << QStringList{xdg, config + userPath("conf/plain.conf"),
                                                  QStringLiteral("PULSE_SERVER=unix:") + userPath("shared/native")}
                                   << Expect::Misbehaves << true;
}

void TestSoundServer::askedAsAnotherUser()
{
    QFETCH(QStringList, settings);
    QFETCH(Expect, expected);
    QFETCH(bool, needsRoot);
    if (needsRoot && getuid() != 0)
        QSKIP("needs root: the question must come from another user than the server's, and only root can start it so");

    const Asked asked = ask(settings, true);
    // Should the library have started a server after all, it goes (and fails the row).
    QFile pid(userPath("run/pulse/pid"));
    const bool spawned = pid.open(QIODevice::ReadOnly);
    if (spawned) {
        const int server = pid.readAll().trimmed().toInt();
        if (server > 0)
            ::kill(server, SIGTERM);
    }
    QVERIFY2(asked.finished, "the question never came back, or its process failed");
    QVERIFY2(!spawned, "a sound server was started for the game");
    const QString said = asked.errorLines.join(QLatin1Char('\n'));
    qInfo("as uid %d: answer %d; said: %s", getuid() == 0 ? 65534 : int(getuid()), asked.count,
          said.isEmpty() ? "nothing" : qPrintable(said));
    QCOMPARE(asked.count, -1);
    QCOMPARE(asked.errorLines.size(), expected == Expect::Misbehaves ? 1 : 0);
}

namespace {

// The game's rules on a scripted host (its store in memory, its message
// boxes recorded, its sound files those it is told of) whose wave devices
// are the real loader's, against the row's sound server.
struct LoadHost : ScriptedHost {
    explicit LoadHost(const QStringList &files) : wave(test::programDir(), files) {}
    int waveOutDevices() override { return wave.deviceCount(); }
    void askWaveOutDevices(std::function<void(int)> answer) override { wave.whenDevicesKnown(std::move(answer)); }
    bool playWave(const QString &path) override { return wave.play(path); }
    WaveLoader wave;
};

}  // namespace

// The load as the player meets it, with wave sound chosen, the device
// answered by the real client library after the load. Where every sound
// file is there the load does not wait, and the answer, when it comes,
// decides what the exit writes: 1 where the server has no output, the
// player's 3 where it has one or cannot tell (nobody there, or no answer in
// time), and 3 too where the run ends before the answer. Where a file is
// missing the load waits for the answer, since the message depends on it:
// "Sound Error!" once with an output, its event switched off; none where
// there is no output (the run is silent, and 1 is written) or no answer.
void TestSoundServer::loadMeetsTheLateAnswer_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("fileMissing");
    QTest::addColumn<bool>("endsBeforeTheAnswer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("message");
    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=");
    const QString silent = QStringLiteral("PULSE_SERVER=unix:") + path(QStringLiteral("silent.sock"));
    const bool systemServer = QFileInfo::exists(QStringLiteral("/var/run/pulse/native"));
    for (bool missing : {false, true}) {
        const char *files = missing ? "sound5.snd missing" : "every file there";
        QTest::addRow("%s, an output", files) << QStringList{xdg + path("one")} << missing << false << "3" << missing;
        QTest::addRow("%s, a server without an output", files)
            << QStringList{xdg + path("none")} << missing << false << "1" << false;
        if (!systemServer)
            QTest::addRow("%s, no server", files) << QStringList{xdg + path("empty")} << missing << false << "3" << false;
        QTest::addRow("%s, a server that never answers", files)
            << QStringList{xdg + path("one"), silent} << missing << false << "3" << false;
    }
    QTest::newRow("every file there, a server without an output, the run ends before the answer")
        << QStringList{xdg + path("none")} << false << true << "3" << false;
}

void TestSoundServer::loadMeetsTheLateAnswer()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, fileMissing);
    QFETCH(bool, endsBeforeTheAnswer);
    QFETCH(QString, written);
    QFETCH(bool, message);

    const QProcessEnvironment env = environment(settings, path("home"));
    for (const char *v : ClientVariables)
        qunsetenv(v);
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("PULSE_")) || name == QLatin1String("XDG_RUNTIME_DIR")
            || name == QLatin1String("HOME"))
            qputenv(name.toLocal8Bit().constData(), env.value(name).toLocal8Bit());

    const QDir build(test::programDir());
    QStringList files;
    for (int n = 1; n <= 9; ++n)
        files << build.filePath(QStringLiteral("sound%1.snd").arg(n));
    LoadHost host(files);
    host.folder = build.path();
    for (int n = 1; n <= 9; ++n)
        if (!(fileMissing && n == 5))
            host.existingFiles.insert(files[n - 1]);
    host.store[QStringLiteral("Options/Sound")] = QStringLiteral("3");
    GameData data;
    Model model;
    Game game(data, model, host, nullptr);
    game.Load();

    // Every file there: the load has not waited for the answer.
    QCOMPARE(data.WaveDevicesAwaited, !fileMissing);
    QCOMPARE(host.messages.size(), message ? 1 : 0);
    if (message)
        QCOMPARE(host.messages[0].title, QStringLiteral("Sound Error!"));
    if (!endsBeforeTheAnswer) {
        host.wave.preload();  // as the window's first paint does
        QVERIFY2(test::waitUntil([&] { return !data.WaveDevicesAwaited; }, test::deadline(20000)),
                 "the answer never came");
    }
    QVERIFY(SaveSettings(data, host));
    QCOMPARE(host.store.value(QStringLiteral("Options/Sound")), written);
    QCOMPARE(host.store.value(QStringLiteral("Options/Snd4")), message ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(host.messages.size(), message ? 1 : 0);
    for (const char *v : ClientVariables)
        qunsetenv(v);
}

// How long the question takes in a fresh process, from the load's start to
// the answer (the module loaded, the server asked): printed, never judged.
void TestSoundServer::questionTime()
{
    constexpr int Runs = 11;
    for (const auto &[where, runtime] : {std::pair{"live server", "one"}, {"no server", "empty"}, {"PipeWire", "pw"}}) {
        std::vector<qint64> us;
        int answer = -2;
        for (int i = 0; i < Runs; ++i) {
            const Asked asked = ask({QStringLiteral("XDG_RUNTIME_DIR=") + path(QString::fromLatin1(runtime))});
            QVERIFY2(asked.finished && asked.us >= 0, "a timing run failed");
            us.push_back(asked.us);
            answer = asked.count;
        }
        std::sort(us.begin(), us.end());
        qInfo("%s: answer %d, %.2f ms from the load's start (median of %d runs; %.2f to %.2f)", where, answer,
              double(us[us.size() / 2]) / 1000.0, Runs, double(us.front()) / 1000.0, double(us.back()) / 1000.0);
    }
}

// With --ask, the program asks as the game does after its first paint and
// prints the answer and how long it took (in microseconds); a sound is then
// played where there is an output, which must not hold the process either.
int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--ask") == 0) {
        QCoreApplication app(argc, argv);
        const QDir folder(test::programDir());
        QStringList files;
        for (int n = 1; n <= 9; ++n)
            files << folder.filePath(QStringLiteral("sound%1.snd").arg(n));
        WaveLoader loader(folder.path(), files);
        QElapsedTimer t;
        t.start();
        loader.preload();
        const int count = loader.deviceCount();
        const qint64 us = t.nsecsElapsed() / 1000;
        if (count > 0)
            (void)loader.play(files[0]);
        std::printf("%d %lld\n", count, us);
        std::fflush(stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestSoundServer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sound_server.moc"
