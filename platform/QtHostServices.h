#pragma once
// The real host's settings store and wave player. QtHost owns one of each and
// forwards its settings and wave calls to them.

#include "platform/StoreFile.h"

#include <QMap>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QSoundEffect;

namespace pindrax {

// The per-user store: ~/.config/<app>/<app>.conf (under $XDG_CONFIG_HOME when
// set), one "[Section]" per section, every value kept as text. The file is
// read at the first read of a run; a file that is not a regular one (a FIFO,
// a device, a folder, a dangling link) fails every read and is never written.
class QtSettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore();
    QtSettingsStore(const QtSettingsStore &) = delete;
    QtSettingsStore &operator=(const QtSettingsStore &) = delete;

    // The stored text, the default when the key is absent, nothing when the
    // stored value cannot be read as text.
    std::optional<QString> read(const QString &app, const QString &section, const QString &key,
                                const QString &defaultValue);
    // Held until the next flush.
    void write(const QString &app, const QString &section, const QString &key, const QString &value);
    // Replaces the file in one step with everything written so far; false
    // when it could not, and the previous file is then left as it was.
    bool flush();

    // Where the store of an application lives.
    static QString filePath(const QString &app);

private:
    struct Loaded {
        bool readable = true;
        storefile::Document doc;
    };
    const Loaded &loaded(const QString &app);
    struct Write {
        QString section, key, value;
    };
    bool flushApp(const QString &app, const QList<Write> &writes);

    std::map<QString, Loaded> loaded_;
    QMap<QString, QList<Write>> pending_;  // app -> writes in the order made
};

// Wave playback through Qt Multimedia's own audio output: no media framework
// is loaded, and playing never blocks.
class QtWavePlayer {
public:
    QtWavePlayer();
    ~QtWavePlayer();
    QtWavePlayer(const QtWavePlayer &) = delete;
    QtWavePlayer &operator=(const QtWavePlayer &) = delete;

    int deviceCount();
    // Starts the file and returns at once; false when there is nothing to
    // play it on or no such file. A file already playing starts again.
    bool play(const QString &path);

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace pindrax
