#pragma once
// Small helpers shared by the tests.

#include "game/GameState.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <QTest>

#include <cmath>
#include <ctime>
#include <cstdlib>
#include <functional>

namespace pindrax::test {

// Every deadline a test waits to is written as the time it may need on a slow
// machine (a sanitizer build on two busy cores) and goes through deadline(),
// which multiplies it by PINDRAX_TEST_TIME_FACTOR: a positive number, 1 when
// unset or not a number. A wait is always a poll for the state it needs, so a
// larger factor only costs time when something is wrong.
inline double timeFactor()
{
    static const double factor = [] {
        const QByteArray text = qgetenv("PINDRAX_TEST_TIME_FACTOR");
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) && value > 0 ? value : 1.0;
    }();
    return factor;
}

inline int deadline(int ms)
{
    const double scaled = ms * timeFactor();
    return scaled >= 2e9 ? 2000000000 : static_cast<int>(scaled);
}

// Polls `condition` until it holds or `ms` (already a deadline()) pass, the
// event loop running meanwhile; whether it came to hold.
inline bool waitUntil(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer until(ms);
    while (!condition()) {
        if (until.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The processor time this thread has used so far, in milliseconds. A bound
// on how much work a call does (against a cost that would grow with the
// square of its input) is put on it, never on the wall clock, which a busy
// machine stretches without any fault of the code; waiting for a disk or a
// lock costs it nothing.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The environment for a server a test starts (a sound server, PipeWire):
// this process's, with the server's own home and runtime folder, and nothing
// through which it could find, register on or play through a session of the
// person running the tests: no session bus (an address of a transport that
// does not exist, which also keeps libdbus from starting a bus for the X
// display), no display, no sound server named.
inline QProcessEnvironment serverEnvironment(const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "PULSE_SERVER",
                             "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG", "PULSE_COOKIE", "PIPEWIRE_REMOTE",
                             "PIPEWIRE_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// The environment for a client of such a server (a recorder, a helper
// program asking for devices): this process's, with no session bus either.
inline QProcessEnvironment clientEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    return env;
}

// The build folder where the program, its sound files and its help file lie.
inline QString programDir()
{
    return QString::fromLocal8Bit(qgetenv("PINDRAX_PROGRAM_DIR"));
}

inline QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("PINDRAX_SOURCE_DIR"));
}

// Whether a library whose file name holds `name` is mapped into this process.
inline bool libraryLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// A high score this run has made and named, as the game leaves it: in the
// table at its position and among the run's own entries, which every write
// of the store puts into the table the store holds then.
inline void ownHighScore(GameData &d, int position, const HighScoreEntry &entry)
{
    insertHighScore(d.Scores, position, entry.Score, entry.Date);
    d.Scores[position].Name = entry.Name;
    d.OwnScores.push_back({entry.Score, entry.Date, entry.Name, entry.Name, false});
}

// The forty keys of the settings store as "Section/Key", sorted.
inline QStringList fortyKeys()
{
    QStringList keys = {
        "Options/Sound", "Options/Snd0", "Options/Snd1", "Options/Snd2", "Options/Snd3",
        "Options/Snd4", "Options/Snd5", "Options/Snd6", "Options/Snd7", "Options/Colour",
        "HighScores/1Sc", "HighScores/1Dt", "HighScores/1Nm", "HighScores/2Sc", "HighScores/2Dt",
        "HighScores/2Nm", "HighScores/3Sc", "HighScores/3Dt", "HighScores/3Nm", "HighScores/4Sc",
        "HighScores/4Dt", "HighScores/4Nm", "HighScores/5Sc", "HighScores/5Dt", "HighScores/5Nm",
        "HighScores/6Sc", "HighScores/6Dt", "HighScores/6Nm", "HighScores/7Sc", "HighScores/7Dt",
        "HighScores/7Nm", "HighScores/8Sc", "HighScores/8Dt", "HighScores/8Nm", "HighScores/9Sc",
        "HighScores/9Dt", "HighScores/9Nm", "HighScores/10Sc", "HighScores/10Dt", "HighScores/10Nm"};
    keys.sort();
    return keys;
}

}  // namespace pindrax::test
