#include "sound/Sound.h"

#include <QDir>

namespace pindrax {

namespace {

constexpr int EventCount = 8;
// Speaker beeps per event 1..8: the two fanfares get a long burst, clearing
// the holds a double beep.
constexpr int BeepCounts[EventCount] = {1, 1, 1, 10, 10, 2, 1, 1};

bool switchedOn(Int16 event, const GameData &data)
{
    return event >= 1 && event <= EventCount && data.Sound[static_cast<std::size_t>(event - 1)] == 1;
}

}  // namespace

QString soundFilePath(Host &host, int n)
{
    return QDir(host.programFolder()).filePath(QStringLiteral("sound%1.snd").arg(n));
}

void PlaySoundEvent(Int16 event, const GameData &data, Host &host)
{
    const Int16 method = data.State.SoundMethod;
    if (method == 2) {
        if (!switchedOn(event, data))
            return;
        for (int i = 0; i < BeepCounts[event - 1]; ++i)
            host.beep();
    } else if (method == 3) {
        if (!switchedOn(event, data))
            return;
        // A sound that cannot be played is not worth interrupting the game for.
        try {
            (void)host.playWave(soundFilePath(host, event));
        } catch (...) {
        }
    }
}

void CheckSoundFiles(GameData &data, Host &host)
{
    if (data.State.SoundMethod != 3)
        return;
    bool missing = false;
    for (int n = 1; n <= EventCount; ++n) {
        bool exists = false;
        try {
            exists = host.fileExists(soundFilePath(host, n));
        } catch (...) {
        }
        if (!exists) {
            data.Sound[static_cast<std::size_t>(n - 1)] = 0;
            missing = true;
        }
    }
    if (missing)
        host.messageBox(QStringLiteral("Cannot find all the sound files.\r"
                                       "Some or all sound effects may not play.\r"
                                       "If this problem persists, try re-installing Pindrax."),
                        MsgBoxStyle::Exclamation, QStringLiteral("Sound Error!"));
}

}  // namespace pindrax
