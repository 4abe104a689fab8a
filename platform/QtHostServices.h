#pragma once
// The real host's settings store. QtHost owns one and forwards its settings
// calls to it.

#include "platform/StoreFile.h"

#include <QMap>
#include <QString>
#include <map>
#include <optional>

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

}  // namespace pindrax
