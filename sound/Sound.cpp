#include "sound/Sound.h"

#include <QCoreApplication>
#include <QDir>

namespace pindrax {

namespace {

// Speaker beeps per event 1..8: the two fanfares get a long burst, clearing
// the holds a double beep.
constexpr int BeepCounts[SoundEventCount] = {1, 1, 1, 10, 10, 2, 1, 1};

bool switchedOn(int event, const SoundEnabled &switches)
{
    return event >= 1 && event <= SoundEventCount && switches[static_cast<std::size_t>(event - 1)] == 1;
}

}  // namespace

QString soundFilePath(Host &host, int n)
{
    return QDir(host.dataFolder()).filePath(QStringLiteral("sound%1.snd").arg(n));
}

void PlaySoundEvent(SoundEvent event, Int16 method, const SoundEnabled &switches, Host &host)
{
    const int n = static_cast<int>(event);
    if (method == SoundMethods::Speaker) {
        if (!switchedOn(n, switches))
            return;
        for (int i = 0; i < BeepCounts[n - 1]; ++i)
            host.beep();
    } else if (method == SoundMethods::WaveFiles) {
        if (!switchedOn(n, switches))
            return;
        // A sound that cannot be played is not worth interrupting the game for.
        (void)host.playWave(soundFilePath(host, n));
    }
}

void CheckSoundFiles(Int16 method, SoundEnabled &switches, Host &host)
{
    if (method != SoundMethods::WaveFiles)
        return;
    bool missing = false;
    for (int n = 1; n <= SoundEventCount; ++n) {
        // A test that fails counts as a missing file.
        if (!host.fileExists(soundFilePath(host, n))) {
            switches[static_cast<std::size_t>(n - 1)] = 0;
            missing = true;
        }
    }
    if (missing)
        host.messageBox(QCoreApplication::translate("Sound", "Cannot find all the sound files.\r"
                                       "Some or all sound effects may not play.\r"
                                       "If this problem persists, try re-installing Pindrax."),
                        MsgBoxStyle::Exclamation, QCoreApplication::translate("Sound", "Sound Error!"));
}

}  // namespace pindrax
