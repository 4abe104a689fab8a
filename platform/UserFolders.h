// The folders of the person running the game, by the desktop's base-directory
// rules.
#pragma once

#include <QString>

namespace pindrax::userfolders {

// $HOME when it is an absolute path, else the account's home from the
// password database, else the root folder.
QString home();

// The base folder that `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME ...) names,
// or `underHome` (".config", ".local/share" ...) in the home folder when it
// is unset or not an absolute path: a relative value is ignored, so that it
// never puts a file under whatever folder the game was started from.
QString base(const char *variable, const QString &underHome);

}  // namespace pindrax::userfolders
