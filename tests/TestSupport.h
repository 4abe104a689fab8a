#pragma once
// Small helpers shared by the tests.

#include "game/GameState.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>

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
