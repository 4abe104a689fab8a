#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QString>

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

}  // namespace pindrax::test
