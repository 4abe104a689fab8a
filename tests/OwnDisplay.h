#pragma once
// Runs a test program on an X server of its own (and, when asked, under a
// window manager), for tests that need the keyboard focus or a window
// manager: on the X server the test script shares between tests running at
// the same time, another test's window may take the focus at any moment.
//
//     int main(int argc, char **argv)
//     {
//         if (!test::onOwnDisplay())
//             return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
//         ... the tests ...
//     }

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace pindrax::test {

enum class WindowManager { None, Openbox };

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
    prop.waitForFinished(5000);
    return prop.readAllStandardOutput().contains("window id");
}

// Connects to display :number as any client would (xprop, through Xlib and
// the same socket search as the game's) and says whether it was let in.
inline bool displayAnswers(const QString &number)
{
    QProcess prop;
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), QLatin1Char(':') + number, QStringLiteral("-root"),
                                         QStringLiteral("_XKB_RULES_NAMES")});
    return prop.waitForFinished(10000) && prop.exitStatus() == QProcess::NormalExit && prop.exitCode() == 0;
}

// Starts Xvfb on a display of its own and returns its number, or an empty
// string. The numbers are chosen well away from :0 and from where xvfb-run
// starts counting (:99), and each is tried for real: a display whose
// abstract socket belongs to an X server outside this machine's view of
// /tmp (a container sharing the host's network) takes the connection and
// refuses it, so such a number is passed over.
inline QString startServer(QProcess &server)
{
    const int base = 400 + int(QCoreApplication::applicationPid() % 400);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QString number = QString::number(base + attempt * 7);
        // -displayfd 1 prints the number once the server takes connections;
        // a number in use makes it exit instead.
        server.start(QStringLiteral("Xvfb"), {QLatin1Char(':') + number, QStringLiteral("-displayfd"),
                                              QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        if (!server.waitForStarted(5000)) {
            std::fprintf(stderr, "could not start Xvfb\n");
            return {};
        }
        while (!server.canReadLine() && server.waitForReadyRead(10000)) {
        }
        if (QString::fromLocal8Bit(server.readLine()).trimmed() == number && displayAnswers(number))
            return number;
        server.kill();
        server.waitForFinished(5000);
    }
    std::fprintf(stderr, "Xvfb found no display of its own\n");
    return {};
}

}  // namespace detail

// Starts Xvfb (and the window manager), runs this program again on it with
// the same arguments, and returns that run's exit code; a run longer than
// childMs counts as failed.
inline int runOnOwnDisplay(int argc, char **argv, WindowManager wm, int childMs = 240000)
{
    QCoreApplication app(argc, argv);
    QProcess server;
    const QString number = detail::startServer(server);
    if (number.isEmpty())
        return 1;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess manager;
    int status = 1;
    bool ready = true;
    if (wm == WindowManager::Openbox) {
        manager.setProcessEnvironment(env);
        manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ready = manager.waitForStarted(5000);
        if (!ready)
            std::fprintf(stderr, "could not start openbox (scripts/setup.sh installs it)\n");
        QElapsedTimer waited;
        waited.start();
        while (ready && !detail::windowManagerRuns(env) && waited.elapsed() < 10000)
            QThread::msleep(50);
    }
    if (ready) {
        QProcess child;
        env.insert(QStringLiteral("PINDRAX_OWN_DISPLAY"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        if (child.waitForFinished(childMs) && child.exitStatus() == QProcess::NormalExit)
            status = child.exitCode();
    }
    if (manager.state() != QProcess::NotRunning) {
        manager.terminate();
        manager.waitForFinished(5000);
    }
    server.terminate();
    server.waitForFinished(5000);
    return status;
}

}  // namespace pindrax::test
