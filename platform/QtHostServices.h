#pragma once
// The real host's settings store. QtHost owns one and forwards its settings
// calls to it.

#include "platform/StoreFile.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLockFile;

namespace pindrax {

// The per-user store: ~/.config/<app>/<app>.conf (under $XDG_CONFIG_HOME when
// that is an absolute path), one "[Section]" per section, every value kept as
// text. The file is read at the first read of a run and again at every
// update; a file that is not a regular one (a FIFO, a device, a folder, a
// dangling link) fails every read and is never written, and so does every
// write while the lock file is anything but a plain file or absent. Either
// is told once on standard error.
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
    bool has(const QString &app, const QString &section, const QString &key);
    // Held until the next flush.
    void write(const QString &app, const QString &section, const QString &key, const QString &value);
    // Replaces the file in one step with everything written so far; false
    // when it could not, and the previous file is then left as it was.
    bool flush();
    // Under the store's lock: reads the file afresh, runs body (whose reads
    // see the file as it is now), then writes what was written so far (if
    // anything) in one step. False when the lock could not be had or the
    // file could not be read or replaced.
    bool update(const QString &app, const std::function<void()> &body);

    // Where the store of an application lives.
    static QString filePath(const QString &app);

    // How long a write waits for another run's lock: a bounded time, since
    // a stale lock that cannot be removed (a crash in mid-write, then a
    // read-only folder) must not hang the game at exit.
    void setLockWaitMs(int ms) { lockWaitMs_ = ms; }

private:
    struct Loaded {
        bool readable = true;
        storefile::Document doc;
    };
    const Loaded &loaded(const QString &app);
    struct Write {
        QString section, key, value;
    };
    std::unique_ptr<QLockFile> lock(const QString &path);
    void tell(const QString &path, const QString &what);

    std::map<QString, Loaded> loaded_;
    QMap<QString, QList<Write>> pending_;  // app -> writes in the order made
    QSet<QString> told_;
    int lockWaitMs_ = 2000;
};

}  // namespace pindrax
