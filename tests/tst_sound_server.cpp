// The sound server probe against real configurations. The test starts its own
// PulseAudio servers (private runtime folders and home, as child processes
// that die with it): one with a null sink, one with no sink at all, one with
// two sinks, one listening at an odd path, and PipeWire's PulseAudio server. Beside them lie a stale socket
// nobody listens on, a listener that accepts and never answers, and one that
// answers garbage. Each row sets the environment a player's desktop might
// have, asks the probe in this process, and where the probe says None or
// Some, asks Qt Multimedia in a fresh process with the same environment: its
// count must agree (0 for None, at least 1 for Some).

#include "FakeSoundServer.h"
#include "platform/SoundServer.h"
#include "TestSupport.h"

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
#include <atomic>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pindrax;
using pindrax::test::FakeServer;
using pindrax::test::listeningSocket;

Q_DECLARE_METATYPE(SoundOutputs)

namespace {

const char *const ProbedVariables[] = {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR", "HOME",
                                       "PULSE_CLIENTCONFIG", "PULSE_COOKIE"};

QString nameOf(SoundOutputs o)
{
    switch (o) {
    case SoundOutputs::None: return QStringLiteral("None");
    case SoundOutputs::Some: return QStringLiteral("Some");
    case SoundOutputs::Unknown: return QStringLiteral("Unknown");
    }
    return {};
}

void dieWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

}  // namespace

class TestSoundServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void probeAgreesWithQt_data();
    void probeAgreesWithQt();
    void probeAsAnotherUser_data();
    void probeAsAnotherUser();
    void probeTime();

private:
    // Starts a server whose own runtime folder is `runtime`; true once the
    // socket at `socket` is there.
    bool startServer(const QString &runtime, const QString &socket, const QStringList &modules);
    bool startDaemon(const QString &program, const QStringList &args, const QString &runtime, const QString &readyWhen);
    QString path(const QString &name) const { return dir_->filePath(name); }
    void applyEnvironment(const QStringList &settings);
    int qtOutputs(const QStringList &settings, QString *error);

    // Runs this test program with --probe, or Qt's counter, as a user who is
    // not root (nobody, when the test runs as root).
    QProcess *startAsUser(const QString &program, const QStringList &arguments, const QStringList &settings);
    QString userPath(const QString &name) const { return userDir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> userDir_;
    std::unique_ptr<QProcess> asUser_;
    std::vector<std::unique_ptr<QProcess>> servers_;
    std::vector<std::unique_ptr<FakeServer>> fakes_;
    QList<QPair<QByteArray, std::optional<QByteArray>>> saved_;
    QString pulseaudio_;
};

bool TestSoundServer::startServer(const QString &runtime, const QString &socket, const QStringList &modules)
{
    QStringList args = {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr")};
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
    pulseaudio_ = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    QVERIFY2(!pulseaudio_.isEmpty(), "pulseaudio is missing: scripts/setup.sh installs it (Debian's pulseaudio)");
    for (const char *v : ProbedVariables)
        saved_.append({v, qEnvironmentVariableIsSet(v) ? std::optional<QByteArray>(qgetenv(v)) : std::nullopt});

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

    auto write = [](const QString &file, const QByteArray &text) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };

    // Files of the other user, and a server of root's that anybody can reach.
    userDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pindrax-su-XXXXXX"));
    QVERIFY(userDir_->isValid());
    for (const char *d : {"home", "run", "conf/spawn.conf.d", "conf/link.conf.d", "conf/dangling.conf.d", "shared"})
        QVERIFY(QDir().mkpath(userPath(QString::fromLatin1(d))));
    QVERIFY(write(userPath("conf/plain.conf"), "; nothing set: the library's own defaults\n"));
    QVERIFY(write(userPath("conf/spawn.conf"), "autospawn = yes\n"));
    QVERIFY(write(userPath("conf/link.conf"), ""));
    QVERIFY(write(userPath("conf/dangling.conf"), ""));
    QVERIFY(write(userPath("conf/switch"), "autospawn = yes\n"));
    // The switch as a link in the .d folder, set and unset.
    QVERIFY(QFile::link(userPath("conf/switch"), userPath("conf/link.conf.d/01-enable-autospawn.conf")));
    QVERIFY(QFile::link(userPath("conf/gone"), userPath("conf/dangling.conf.d/01-enable-autospawn.conf")));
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
    QVERIFY(write(path("conf/tcp.conf"), "default-server = tcp:127.0.0.1:4713\n"));
    QVERIFY(mkfifo(QFile::encodeName(path("conf/fifo.conf")).constData(), 0600) == 0);
    QVERIFY(write(path("conf/spawn.conf"), "autospawn = yes\n"));
}

void TestSoundServer::cleanup()
{
    for (const auto &[name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void TestSoundServer::cleanupTestCase()
{
    asUser_.reset();
    fakes_.clear();
    for (auto &s : servers_) {
        s->terminate();
        if (!s->waitForFinished(test::deadline(10000))) {
            s->kill();
            s->waitForFinished(test::deadline(10000));
        }
    }
}

// Settings are "NAME=value"; every probed variable not named is unset, HOME
// is the servers' home (where their cookie lies) unless named.
void TestSoundServer::applyEnvironment(const QStringList &settings)
{
    for (const char *v : ProbedVariables)
        qunsetenv(v);
    qputenv("HOME", path(QStringLiteral("home")).toLocal8Bit());
    for (const QString &s : settings) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        qputenv(s.left(eq).toLocal8Bit().constData(), s.mid(eq + 1).toLocal8Bit());
    }
}

int TestSoundServer::qtOutputs(const QStringList &settings, QString *error)
{
    applyEnvironment(settings);
    QProcess qt;
    qt.setProcessEnvironment(test::clientEnvironment());
    qt.setChildProcessModifier(dieWithParent);
    qt.start(QStringLiteral(QT_AUDIO_OUTPUTS), {});
    if (!qt.waitForFinished(test::deadline(20000))) {
        qt.kill();
        qt.waitForFinished(test::deadline(10000));
        *error = QStringLiteral("Qt's count did not come within 20 s");
        return -1;
    }
    bool ok = false;
    const int n = qt.readAllStandardOutput().trimmed().toInt(&ok);
    if (!ok || qt.exitCode() != 0) {
        *error = QStringLiteral("Qt's helper failed: ") + QString::fromLocal8Bit(qt.readAllStandardError());
        return -1;
    }
    return n;
}

void TestSoundServer::probeAgreesWithQt_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<SoundOutputs>("expected");

    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=");
    const QString server = QStringLiteral("PULSE_SERVER=");
    const QString config = QStringLiteral("PULSE_CLIENTCONFIG=");
    // Where the machine has a system-wide server, "nobody at the usual
    // places" is not true; those rows are left out then.
    const bool systemServer = QFileInfo::exists(QStringLiteral("/var/run/pulse/native"));
    auto none = [&](const char *name, const QStringList &s) {
        if (!systemServer)
            QTest::newRow(name) << s << SoundOutputs::None;
    };

    none("no server at all", {xdg + path("empty")});
    QTest::newRow("server with a null sink") << QStringList{xdg + path("one")} << SoundOutputs::Some;
    none("server with no sink", {xdg + path("none")});
    QTest::newRow("server with two sinks") << QStringList{xdg + path("two")} << SoundOutputs::Some;
    QTest::newRow("PipeWire's PulseAudio server") << QStringList{xdg + path("pw")} << SoundOutputs::Some;
    QTest::newRow("PULSE_SERVER unix: at an odd path")
        << QStringList{xdg + path("empty"), server + "unix:" + path("odd/sound.sock")} << SoundOutputs::Some;
    QTest::newRow("PULSE_SERVER a bare path")
        << QStringList{xdg + path("empty"), server + path("odd/sound.sock")} << SoundOutputs::Some;
    // Named explicitly, a missing server is not replaced by the usual one.
    QTest::newRow("PULSE_SERVER names a missing socket, a server in the usual place")
        << QStringList{xdg + path("one"), server + "unix:" + path("nobody/here")} << SoundOutputs::None;
    none("stale socket, nobody listening", {xdg + path("stale")});
    QTest::newRow("PULSE_RUNTIME_PATH wins over XDG_RUNTIME_DIR")
        << QStringList{xdg + path("none"), "PULSE_RUNTIME_PATH=" + path("one/pulse")} << SoundOutputs::Some;
    none("PULSE_RUNTIME_PATH with no sink, XDG_RUNTIME_DIR with one",
         {xdg + path("one"), "PULSE_RUNTIME_PATH=" + path("none/pulse")});
    QTest::newRow("client configuration names the odd server")
        << QStringList{xdg + path("empty"), config + path("conf/odd.conf")} << SoundOutputs::Some;
    QTest::newRow("client configuration names a missing server, a server in the usual place")
        << QStringList{xdg + path("one"), config + path("conf/missing.conf")} << SoundOutputs::None;
    QTest::newRow("PULSE_SERVER wins over the configuration")
        << QStringList{xdg + path("empty"), config + path("conf/missing.conf"), server + path("odd/sound.sock")}
        << SoundOutputs::Some;
    QTest::newRow("client configuration missing: defaults")
        << QStringList{xdg + path("two"), config + path("conf/absent.conf")} << SoundOutputs::Some;
    // Root is never given a server of its own by the library.
    if (getuid() == 0)
        none("autospawn asked for, as root, no server", {xdg + path("empty"), config + path("conf/spawn.conf")});
    else
        QTest::newRow("autospawn asked for, no server")
            << QStringList{xdg + path("empty"), config + path("conf/spawn.conf")} << SoundOutputs::Unknown;
    QTest::newRow("cookie named by PULSE_COOKIE")
        << QStringList{xdg + path("one"), "PULSE_COOKIE=" + path("home/.config/pulse/cookie")} << SoundOutputs::Some;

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
            << QStringList{xdg + path("one"), server + "unix:" + socket} << SoundOutputs::Unknown;
        QTest::addRow("listener %s (runtime path)", what)
            << QStringList{xdg + path("one"), "PULSE_RUNTIME_PATH=" + socket.chopped(5) + "-run"} << SoundOutputs::Unknown;
    }
    QTest::newRow("PULSE_SERVER tcp:") << QStringList{xdg + path("one"), server + "tcp:127.0.0.1:4713"}
                                       << SoundOutputs::Unknown;
    QTest::newRow("PULSE_SERVER a list of servers")
        << QStringList{xdg + path("empty"), server + "unix:" + path("nobody/here") + " unix:" + path("odd/sound.sock")}
        << SoundOutputs::Unknown;
    QTest::newRow("PULSE_SERVER a host name") << QStringList{xdg + path("one"), server + "localhost"}
                                              << SoundOutputs::Unknown;
    QTest::newRow("client configuration names a TCP server")
        << QStringList{xdg + path("one"), config + path("conf/tcp.conf")} << SoundOutputs::Unknown;
    QTest::newRow("no runtime folder named")
        << QStringList{} << SoundOutputs::Unknown;
    // Not read at all, so never waited on.
    QTest::newRow("client configuration a FIFO")
        << QStringList{xdg + path("one"), config + path("conf/fifo.conf")} << SoundOutputs::Unknown;
}

void TestSoundServer::probeAgreesWithQt()
{
    QFETCH(QStringList, settings);
    QFETCH(SoundOutputs, expected);

    constexpr int Deadline = 300;
    applyEnvironment(settings);
    QElapsedTimer t;
    t.start();
    const SoundOutputs probed = probeSoundOutputs(Deadline);
    // It gives up on a server that holds its answer back (its own bound is
    // Deadline); a probe that waited for the answer would never come back.
    const qint64 took = t.elapsed();
    QVERIFY2(took < test::deadline(20000), qPrintable(QStringLiteral("the probe took %1 ms").arg(took)));

    QString judged = QStringLiteral("not asked");
    if (probed != SoundOutputs::Unknown) {
        QString error;
        const int count = qtOutputs(settings, &error);
        QVERIFY2(count >= 0, qPrintable(error));
        judged = QString::number(count);
        QVERIFY2((probed == SoundOutputs::Some) == (count > 0),
                 qPrintable(QStringLiteral("the probe says %1, Qt counts %2 outputs").arg(nameOf(probed)).arg(count)));
    }
    qInfo("probe %s in %lld ms; Qt's count %s", qPrintable(nameOf(probed)), took, qPrintable(judged));
    QCOMPARE(nameOf(probed), nameOf(expected));
}

QProcess *TestSoundServer::startAsUser(const QString &program, const QStringList &arguments, const QStringList &settings)
{
    QProcessEnvironment env = test::clientEnvironment();
    for (const char *v : ProbedVariables)
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("HOME"), userPath("home"));
    for (const QString &s : settings) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        env.insert(s.left(eq), s.mid(eq + 1));
    }
    asUser_ = std::make_unique<QProcess>();
    asUser_->setProcessEnvironment(env);
    asUser_->setChildProcessModifier(dieWithParent);
    if (getuid() == 0)
        asUser_->start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                              QStringLiteral("--clear-groups"), program}
                                                      + arguments);
    else
        asUser_->start(program, arguments);
    return asUser_.get();
}

void TestSoundServer::probeAsAnotherUser_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<SoundOutputs>("expected");
    QTest::addColumn<bool>("needsRoot");
    if (QFileInfo::exists(QStringLiteral("/var/run/pulse/native")))
        QSKIP("this machine has a system-wide server: nobody is never without one");
    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=") + userPath("run");
    const QString config = QStringLiteral("PULSE_CLIENTCONFIG=");
    QTest::newRow("no server, the library's defaults") << QStringList{xdg, config + userPath("conf/plain.conf")}
                                                       << SoundOutputs::None << false;
    QTest::newRow("no server, autospawn = yes") << QStringList{xdg, config + userPath("conf/spawn.conf")}
                                                << SoundOutputs::Unknown << false;
    QTest::newRow("no server, autospawn switched on by a link in client.conf.d")
        << QStringList{xdg, config + userPath("conf/link.conf")} << SoundOutputs::Unknown << false;
    QTest::newRow("no server, the autospawn link dangling")
        << QStringList{xdg, config + userPath("conf/dangling.conf")} << SoundOutputs::None << false;
    // Another user's server, without that user's cookie: refused. The
    // server is the test's own, so its user is another only when the test
    // runs as root and the probe as nobody.
    QTest::newRow("root's server") << QStringList{xdg, config + userPath("conf/plain.conf"),
                                                  QStringLiteral("PULSE_SERVER=unix:") + userPath("shared/native")}
                                   << SoundOutputs::Unknown << true;
}

void TestSoundServer::probeAsAnotherUser()
{
    QFETCH(QStringList, settings);
    QFETCH(SoundOutputs, expected);
    QFETCH(bool, needsRoot);
    if (needsRoot && getuid() != 0)
        QSKIP("needs root: the probe must run as another user than the server's, and only root can start it so");

    QProcess *probe = startAsUser(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe")}, settings);
    QVERIFY2(probe->waitForFinished(test::deadline(10000)) && probe->exitCode() == 0,
             qPrintable(QStringLiteral("the probe as another user failed: ") + probe->readAllStandardError()));
    const QString probed = QString::fromLatin1(probe->readAllStandardOutput().trimmed());

    QString judged = QStringLiteral("not asked");
    if (probed != nameOf(SoundOutputs::Unknown)) {
        QProcess *qt = startAsUser(QStringLiteral(QT_AUDIO_OUTPUTS), {}, settings);
        const bool finished = qt->waitForFinished(test::deadline(20000));
        const QByteArray out = qt->readAllStandardOutput().trimmed();
        // Should the library have started a server after all, it goes.
        QFile pid(userPath("run/pulse/pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const int spawned = pid.readAll().trimmed().toInt();
            if (spawned > 0)
                ::kill(spawned, SIGTERM);
        }
        QVERIFY2(finished, "Qt's count did not come within 20 s");
        bool ok = false;
        const int count = out.toInt(&ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("Qt's helper failed: ") + qt->readAllStandardError()));
        judged = QString::number(count);
        QVERIFY2((probed == nameOf(SoundOutputs::Some)) == (count > 0),
                 qPrintable(QStringLiteral("the probe says %1, Qt counts %2 outputs").arg(probed).arg(count)));
    }
    qInfo("probe as uid %d: %s; Qt's count %s", getuid() == 0 ? 65534 : int(getuid()), qPrintable(probed),
          qPrintable(judged));
    QCOMPARE(probed, nameOf(expected));
}

// How long a probe takes, printed, never judged: the median of many calls in
// this process, and side by side with Qt's own answer, the first question in
// a fresh process on each side (the probe's run of this program with
// --probe-time, Qt's counter with --time; neither counts the start of the
// process or the loading of libraries), the two run in turn.
void TestSoundServer::probeTime()
{
    constexpr int Calls = 201;
    constexpr int Runs = 21;
    auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return double(v[v.size() / 2]);
    };
    auto firstQuestion = [this](const QString &program, const QString &argument, const QStringList &settings,
                                QByteArray *answer) -> qint64 {
        applyEnvironment(settings);
        QProcess p;
        p.setChildProcessModifier(dieWithParent);
        p.start(program, {argument});
        if (!p.waitForFinished(test::deadline(20000)))
            return -1;
        const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 2)
            return -1;
        *answer = words[0];
        return words[1].toLongLong();
    };
    for (const auto &[where, runtime] : {std::pair{"live server", "one"}, {"no server", "empty"}}) {
        const QStringList settings{QStringLiteral("XDG_RUNTIME_DIR=") + path(QString::fromLatin1(runtime))};
        applyEnvironment(settings);
        std::vector<qint64> inProcess;
        for (int i = 0; i < Calls; ++i) {
            QElapsedTimer t;
            t.start();
            (void)probeSoundOutputs();
            inProcess.push_back(t.nsecsElapsed());
        }
        std::vector<qint64> probeFirst, qtFirst;
        QByteArray probeAnswer, qtAnswer;
        for (int i = 0; i < Runs; ++i) {
            probeFirst.push_back(firstQuestion(QCoreApplication::applicationFilePath(), QStringLiteral("--probe-time"),
                                               settings, &probeAnswer));
            qtFirst.push_back(firstQuestion(QStringLiteral(QT_AUDIO_OUTPUTS), QStringLiteral("--time"), settings,
                                            &qtAnswer));
        }
        QVERIFY2(*std::min_element(probeFirst.begin(), probeFirst.end()) >= 0
                     && *std::min_element(qtFirst.begin(), qtFirst.end()) >= 0,
                 "a timing run failed");
        const double p = median(probeFirst);
        const double q = median(qtFirst);
        qInfo("%s: probe %.3f ms median of %d calls in one process; first question in a fresh process, median of "
              "%d: probe %.3f ms (%s), Qt %.3f ms (%s outputs), Qt / probe %.1f",
              where, median(inProcess) / 1e6, Calls, Runs, p / 1e3, probeAnswer.constData(), q / 1e3,
              qtAnswer.constData(), p > 0 ? q / p : 0.0);
    }
}

// With --probe, the program only prints the probe's answer: the test runs it
// so as another user. With --probe-time, the time of that one call as well.
int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--probe") == 0) {
        std::printf("%s\n", qPrintable(nameOf(probeSoundOutputs())));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--probe-time") == 0) {
        QElapsedTimer t;
        t.start();
        const SoundOutputs answer = probeSoundOutputs();
        const qint64 ns = t.nsecsElapsed();
        std::printf("%s %lld\n", qPrintable(nameOf(answer)), ns / 1000);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestSoundServer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sound_server.moc"
