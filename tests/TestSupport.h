#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace pindrax::test {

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
