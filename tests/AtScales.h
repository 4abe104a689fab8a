// Tests that look at windows at each scale a desktop uses: the program runs
// itself once per scale (QT_SCALE_FACTOR 1, 1.5 and 2), each run in a process
// of its own on the same display.
#pragma once

#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace pindrax::test {

inline constexpr const char *ScaleVariable = "PINDRAX_TEST_SCALE";

// The scale of this run (1 outside the runs per scale).
inline qreal scale()
{
    return qEnvironmentVariable(ScaleVariable, QStringLiteral("1")).toDouble();
}

// With PINDRAX_SHOTS set to a folder, the window as drawn at this scale, for
// a person to look at: <what>-x<scale>.png.
inline void saveShot(QWidget *w, const QString &what)
{
    const QString folder = qEnvironmentVariable("PINDRAX_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(QStringLiteral("%1-x%2.png").arg(what, QString::number(scale()))));
}

// The test's main(): within a run at one scale it runs the tests of `Test`;
// else it starts that run for each scale, `more` adding to each run's
// environment, and counts the runs that failed.
template <typename Test>
int runAtEveryScale(int argc, char **argv, const std::function<void(QProcessEnvironment &)> &more = {})
{
    if (qEnvironmentVariableIsSet(ScaleVariable)) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));  // as the game sets it
        Test test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    int failed = 0;
    // The three runs share one bound, within the test's own limit: the first
    // run may work out what the others then read (the Expert's table, its
    // simulated games), which on two busy cores under the sanitizers takes
    // minutes.
    const QDeadlineTimer runs(deadline(540000));
    for (const char *s : {"1", "1.5", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ScaleVariable), QLatin1String(s));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(s));
        env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
        if (more)
            more(env);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        const bool finished = child.waitForFinished(int(std::max<qint64>(runs.remainingTime(), 1000)));
        if (!finished) {
            std::fprintf(stderr, "scale %s did not finish within the runs' bound of %lld s\n", s,
                         static_cast<long long>(deadline(540000) / 1000));
            child.kill();
            child.waitForFinished(deadline(10000));
        }
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "scale %s failed\n", s);
            ++failed;
        }
    }
    return failed;
}

}  // namespace pindrax::test
