/*
 * Finds the home and base folders from the environment, taking only absolute paths; base falls
 * back on home.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace pindrax::userfolders {

QString home()
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return QFile::decodeName(home);
    struct passwd pw {};
    struct passwd *found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with found still null. pw_dir may point into buffer, so it
    // is decoded before returning.
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QFile::decodeName(found->pw_dir);
    return QDir::rootPath();
}

QString base(const char *variable, const QString &underHome)
{
    const QByteArray value = qgetenv(variable);
    if (value.startsWith('/'))
        return QFile::decodeName(value);
    return home() + QLatin1Char('/') + underHome;
}

}  // namespace pindrax::userfolders
