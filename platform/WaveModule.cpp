// The wave player module: playback through Qt Multimedia's own audio output
// (QSoundEffect), no media framework loaded, playing never blocks. The sound
// files carry the game's own ".snd" name but are RIFF WAVE inside;
// QSoundEffect recognises them by their content, so the name does not matter.

#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstring>
#include <map>
#include <memory>

namespace pindrax {

namespace {

// Qt Multimedia's audio back end reports a missing sound server or device, and
// a file it cannot decode, as plain warnings in the default category, so no
// logging rule can reach them. On a machine without sound they would greet
// the player at every start; the game already treats those cases as "no wave
// sound", so exactly these messages are dropped and every other one passes.
QtMessageHandler previousHandler = nullptr;

bool isAudioBackendNoise(const QMessageLogContext &context, const QString &text)
{
    if (context.category && std::strcmp(context.category, "default") != 0)
        return false;
    // Text streamed to qWarning() as a string comes in quotes.
    const QStringView message = text.startsWith(QLatin1Char('"')) ? QStringView(text).sliced(1) : QStringView(text);
    static const char *const prefixes[] = {
        "PulseAudioService:",    "No audio device detected", "QSoundEffect(qaudio):",
        "QSample:",              "QAudioSink:",              "Failed to get server information",
        "Failed to get sink information",
    };
    for (const char *prefix : prefixes)
        if (message.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

void filterAudioBackendNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtDebugMsg || type == QtInfoMsg)
        && isAudioBackendNoise(context, message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

void installNoiseFilter()
{
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(filterAudioBackendNoise);
        return true;
    }();
    (void)installed;
}

class QtWavePlayer final : public WavePlayer {
public:
    QtWavePlayer()
    {
        // Before the first device query, which is what connects to the sound server.
        installNoiseFilter();
    }

    int deviceCount() override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }
    bool play(const QString &path) override;

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

bool QtWavePlayer::play(const QString &path)
{
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        if (!QFileInfo(path).isFile() || deviceCount() < 1)
            return false;
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        found = effects_.emplace(path, std::move(effect)).first;
    }
    // Loading is asynchronous; QSoundEffect starts the sound once it is ready.
    // Nothing waits for it to end: without a device it never reports an end.
    found->second->play();
    return true;
}

}  // namespace

}  // namespace pindrax

extern "C" Q_DECL_EXPORT pindrax::WavePlayer *pindrax_create_wave_player()
{
    return new pindrax::QtWavePlayer;
}

extern "C" Q_DECL_EXPORT int pindrax_count_wave_outputs()
{
    // Before the first question, which is what connects to the sound server.
    pindrax::installNoiseFilter();
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}
