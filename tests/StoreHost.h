#pragma once
// The scripted host with its settings going to the real store on disk, and
// what the tests of that store share.

#include "ScriptedHost.h"
#include "game/GameState.h"
#include "platform/QtHostServices.h"

#include <QFile>
#include <QMap>
#include <QSettings>

namespace pindrax::test {

class StoreHost : public ScriptedHost {
public:
    QtSettingsStore real;
    std::optional<QString> readSetting(const QString &app, const QString &section, const QString &key,
                                       const QString &defaultValue) override
    {
        return real.read(app, section, key, defaultValue);
    }
    void writeSetting(const QString &app, const QString &section, const QString &key,
                      const QString &value) override
    {
        real.write(app, section, key, value);
    }
    bool flushSettings() override { return real.flush(); }
    bool hasSetting(const QString &app, const QString &section, const QString &key) override
    {
        return real.has(app, section, key);
    }
    bool updateSettings(const QString &app, const std::function<void()> &update) override
    {
        return real.update(app, update);
    }
};

// Game data as it stands before the load: red dice, so that a colour read
// from the store shows.
inline GameData beforeLoad()
{
    GameData d;
    d.State.DiceColour = 3;
    return d;
}

// A settings file as the earlier version's reader (QSettings' INI parser)
// sees it, read from a copy so that the reader's lock never touches the
// file itself. Empty when the file cannot be copied.
inline QMap<QString, QString> iniReading(const QString &path, const QString &copy)
{
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return {};
    QSettings s(copy, QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &k : s.allKeys())
        values.insert(k, s.value(k).toString());
    return values;
}

}  // namespace pindrax::test
