#pragma once
// Runs a test program on an X server of its own (and, when asked, under a
// window manager, and in a D-Bus session of its own with the accessibility
// bus that screen readers use), for tests that need the keyboard focus, a
// window manager or assistive technology: on the X server the test script
// shares between tests running at the same time, another test's window may
// take the focus at any moment.
//
//     int main(int argc, char **argv)
//     {
//         if (!test::onOwnDisplay())
//             return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
//         ... the tests ...
//     }

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace pindrax::test {

enum class WindowManager { None, Openbox };
// With a session bus of the test's own, the AT-SPI bus beside it: its
// address is the child's DBUS_SESSION_BUS_ADDRESS.
enum class SessionBus { None, WithAccessibility };

inline bool onOwnDisplay()
{
    return qEnvironmentVariableIsSet("PINDRAX_OWN_DISPLAY");
}

namespace detail {

inline bool windowManagerRuns(const QProcessEnvironment &env)
{
    QProcess prop;
    prop.setProcessEnvironment(env);
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    prop.waitForFinished(deadline(10000));
    return prop.readAllStandardOutput().contains("window id");
}

// Connects to display :number as any client would (xprop, through Xlib and
// the same socket search as the game's) and says whether it was let in.
inline bool displayAnswers(const QString &number)
{
    QProcess prop;
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), QLatin1Char(':') + number, QStringLiteral("-root"),
                                         QStringLiteral("_XKB_RULES_NAMES")});
    return prop.waitForFinished(deadline(10000)) && prop.exitStatus() == QProcess::NormalExit && prop.exitCode() == 0;
}

// The inodes of the sockets listening at the abstract address of display
// :number ("@/tmp/.X11-unix/X<number>", where X clients look first). The
// abstract addresses belong to the network's namespace, not to a folder: a
// container or chroot that shares the network with other machinery sees
// their X servers there, though not their lock files in its /tmp.
inline QStringList abstractListeners(const QString &number)
{
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray path = "@/tmp/.X11-unix/X" + number.toLatin1();
    QStringList inodes;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Num RefCount Protocol Flags Type St Inode Path; listening: flags 00010000
        if (f.size() >= 8 && f[7] == path && f[3] == "00010000")
            inodes << QString::fromLatin1(f[6]);
    }
    return inodes;
}

// Whether process `pid` holds the socket of one of these inodes.
inline bool holdsSocket(qint64 pid, const QStringList &inodes)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        for (const QString &inode : inodes)
            if (target.endsWith(QStringLiteral("socket:[") + inode + QLatin1Char(']')))
                return true;
    }
    return false;
}

// Starts Xvfb on a display of its own and returns its number, or an empty
// string. The numbers are chosen well away from :0 and from where the test
// script's own server starts counting (:99); a number whose abstract
// address another X server holds is passed over, and the one taken is
// checked for real: the server listens at its abstract address itself, and a
// client (xprop, through Xlib and the same socket search as the game's) is
// let in.
inline QString startServer(QProcess &server, const QString &screen = QStringLiteral("1024x768x24"))
{
    const int base = 400 + int(QCoreApplication::applicationPid() % 400);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QString number = QString::number(base + attempt * 7);
        if (!abstractListeners(number).isEmpty())
            continue;
        // -displayfd 1 prints the number once the server takes connections;
        // a number in use makes it exit instead. -noreset: the server stays
        // as it is when its last client leaves (the probe below, a test's
        // window between two steps), rather than starting over while the
        // next one connects.
        server.start(QStringLiteral("Xvfb"), {QLatin1Char(':') + number, QStringLiteral("-displayfd"),
                                              QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              screen, QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!server.waitForStarted(deadline(10000))) {
            std::fprintf(stderr, "could not start Xvfb\n");
            return {};
        }
        while (!server.canReadLine() && server.waitForReadyRead(deadline(10000))) {
        }
        const bool up = QString::fromLocal8Bit(server.readLine()).trimmed() == number;
        const QStringList listeners = abstractListeners(number);
        if (up && (listeners.isEmpty() || holdsSocket(server.processId(), listeners)) && displayAnswers(number))
            return number;
        server.kill();
        server.waitForFinished(deadline(10000));
    }
    std::fprintf(stderr, "Xvfb found no display of its own\n");
    return {};
}

// Whether the bus at `address` has an owner for `name` (dbus-send, so that
// this header needs no D-Bus library).
inline bool busNameOwned(const QString &address, const QString &name)
{
    QProcess send;
    send.start(QStringLiteral("dbus-send"), {QStringLiteral("--bus=") + address, QStringLiteral("--print-reply"),
                                             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                                             QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                             QStringLiteral("string:") + name});
    return send.waitForFinished(deadline(10000)) && send.readAllStandardOutput().contains("boolean true");
}

// Starts a session bus and the AT-SPI bus launcher for the display in
// `env`, and puts the session bus's address into `env`. A bus of the test's
// own: nobody else's session can be reached through it, and it goes with
// the test.
inline bool startAccessibilitySession(QProcessEnvironment &env, QProcess &bus, QProcess &launcher)
{
    bus.setProcessEnvironment(env);
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                              QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!bus.waitForStarted(deadline(10000))) {
        std::fprintf(stderr, "could not start dbus-daemon (scripts/setup.sh installs dbus-daemon)\n");
        return false;
    }
    while (!bus.canReadLine() && bus.waitForReadyRead(deadline(10000))) {
    }
    const QString address = QString::fromLocal8Bit(bus.readLine()).trimmed();
    if (address.isEmpty()) {
        std::fprintf(stderr, "dbus-daemon gave no address\n");
        return false;
    }
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    if (!launcher.waitForStarted(deadline(10000))) {
        std::fprintf(stderr, "could not start at-spi-bus-launcher (scripts/setup.sh installs at-spi2-core)\n");
        return false;
    }
    // Programs ask the session bus for the accessibility bus as they start.
    QElapsedTimer waited;
    waited.start();
    while (!busNameOwned(address, QStringLiteral("org.a11y.Bus"))) {
        if (waited.elapsed() > deadline(20000) || launcher.state() != QProcess::Running) {
            std::fprintf(stderr, "the accessibility bus did not come up: %s\n",
                         launcher.readAllStandardError().constData());
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

inline void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(deadline(10000))) {
        p.kill();
        p.waitForFinished(deadline(10000));
    }
}

// Whether the window manager on the display in `env` manages a window
// mapped now: a small window of xmessage's is shown, and the manager must give
// it the state of a managed window (WM_STATE Normal). openbox claims the
// display before it has finished starting, and a window mapped in between
// may never be shown at all; a probe that is not managed in a few seconds
// is taken away and another one tried.
inline bool windowManagerManages(const QProcessEnvironment &env)
{
    const QString title = QStringLiteral("pindrax-window-manager-probe");
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                                             QStringLiteral("+0+0"), QStringLiteral("probe")});
    if (!probe.waitForStarted(deadline(10000)))
        return false;
    bool managed = false;
    QElapsedTimer waited;
    waited.start();
    while (!managed && probe.state() == QProcess::Running && waited.elapsed() < deadline(5000)) {
        QProcess prop;
        prop.setProcessEnvironment(env);
        prop.start(QStringLiteral("xprop"), {QStringLiteral("-name"), title, QStringLiteral("WM_STATE")});
        prop.waitForFinished(deadline(10000));
        managed = prop.readAllStandardOutput().contains("window state: Normal");
        if (!managed)
            QThread::msleep(50);
    }
    stop(probe);
    return managed;
}

// Starts openbox on the display in `env` and waits until it has taken the
// display and manages the windows mapped on it. Should it not come so far,
// it is started once more.
inline bool startWindowManager(const QProcessEnvironment &env, QProcess &manager)
{
    for (int attempt = 1; attempt <= 2; ++attempt) {
        manager.setProcessEnvironment(env);
        manager.setProcessChannelMode(QProcess::ForwardedChannels);
        manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!manager.waitForStarted(deadline(10000))) {
            std::fprintf(stderr, "could not start openbox (scripts/setup.sh installs it)\n");
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        bool ready = false;
        while (!ready && waited.elapsed() < deadline(30000)) {
            if (manager.state() != QProcess::Running) {
                std::fprintf(stderr, "openbox ended (status %d) before it took the display\n", manager.exitCode());
                return false;
            }
            ready = windowManagerRuns(env) && windowManagerManages(env);
            if (!ready)
                QThread::msleep(50);
        }
        if (ready)
            return true;
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(manager.processId()));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(manager.processId()));
        wchan.open(QIODevice::ReadOnly);
        stat.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "openbox did not manage windows within %d ms (attempt %d; waiting in %s; %s)\n",
                     deadline(30000), attempt, wchan.readAll().constData(), stat.readAll().constData());
        stop(manager);
    }
    return false;
}

}  // namespace detail

// Starts Xvfb (and the window manager, and the session bus), runs this
// program again on it with the same arguments, and returns that run's exit
// code. The screen is given as Xvfb takes it, width x height x depth.
inline int runOnOwnDisplay(int argc, char **argv, WindowManager wm, SessionBus session = SessionBus::None,
                           const QString &screen = QStringLiteral("1024x768x24"))
{
    QCoreApplication app(argc, argv);
    QProcess server;
    const QString number = detail::startServer(server, screen);
    if (number.isEmpty())
        return 1;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess manager, bus, launcher;
    int status = 1;
    bool ready = true;
    if (wm == WindowManager::Openbox)
        ready = detail::startWindowManager(env, manager);
    if (ready && session == SessionBus::WithAccessibility)
        ready = detail::startAccessibilitySession(env, bus, launcher);
    if (ready) {
        QProcess child;
        env.insert(QStringLiteral("PINDRAX_OWN_DISPLAY"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        // As long as they take: the world they run in (tests/own_world.sh)
        // keeps their time.
        child.waitForFinished(-1);
        if (child.exitStatus() == QProcess::NormalExit)
            status = child.exitCode();
        if (status != 0 && server.state() != QProcess::Running)
            std::fprintf(stderr, "the X server :%s of these tests ended while they ran (status %d): %s\n",
                         qPrintable(number), server.exitCode(), server.readAllStandardError().constData());
        else if (status != 0)
            std::fprintf(stderr, "the X server :%s of these tests %s; listening at its abstract address: %s%s\n",
                         qPrintable(number), detail::displayAnswers(number) ? "still answers" : "does not answer",
                         qPrintable(detail::abstractListeners(number).join(QLatin1Char(' '))),
                         detail::holdsSocket(server.processId(), detail::abstractListeners(number)) ? " (its own)"
                                                                                                    : " (not its own)");
    }
    detail::stop(launcher);
    detail::stop(bus);
    detail::stop(manager);
    detail::stop(server);
    return status;
}

}  // namespace pindrax::test
