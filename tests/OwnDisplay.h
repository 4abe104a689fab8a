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

}  // namespace detail

// Starts Xvfb (and the window manager), runs this program again on it with
// the same arguments, and returns that run's exit code.
inline int runOnOwnDisplay(int argc, char **argv, WindowManager wm)
{
    QCoreApplication app(argc, argv);
    // -displayfd 1 prints the number of the display the server took.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted(5000)) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    while (!server.canReadLine() && server.waitForReadyRead(10000)) {
    }
    const QString number = QString::fromLocal8Bit(server.readLine()).trimmed();
    if (number.isEmpty()) {
        std::fprintf(stderr, "Xvfb named no display\n");
        return 1;
    }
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
        if (child.waitForFinished(240000) && child.exitStatus() == QProcess::NormalExit)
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
