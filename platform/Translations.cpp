#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace pindrax {

namespace {

// A translation is a few tens of kilobytes; anything far larger under its
// name is not one.
constexpr qint64 MaxTranslationSize = 4 * 1024 * 1024;

// A translation read into memory first: only a plain file is read (a pipe or
// a device under the name could hang the start), and the translator works on
// the bytes kept here for as long as it lives.
class Translation : public QTranslator {
public:
    explicit Translation(QObject *parent) : QTranslator(parent) {}

    bool loadFile(const QString &path)
    {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() <= 0 || info.size() > MaxTranslationSize)
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes_ = file.read(MaxTranslationSize + 1);
        if (bytes_.isEmpty() || bytes_.size() > MaxTranslationSize)
            return false;
        // The translator checks the file's marks and the length of every block.
        return load(reinterpret_cast<const uchar *>(bytes_.constData()), int(bytes_.size()));
    }

private:
    QByteArray bytes_;
};

struct Installed {
    QPointer<Translation> game;
    QPointer<Translation> qt;
    QString language;
};

Installed &installed()
{
    static Installed i;
    return i;
}

void removeInstalled()
{
    Installed &i = installed();
    delete i.game;
    delete i.qt;
    i.language.clear();
}

// "de-DE" -> "de_DE", "de"; "de" -> "de".
QStringList candidates(const QString &uiLanguage)
{
    QString name = uiLanguage;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names = {name};
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    if (cut > 0)
        names << name.left(cut);
    return names;
}

bool isEnglish(const QString &uiLanguage)
{
    return uiLanguage == QLatin1String("C") || uiLanguage == QLatin1String("en")
           || uiLanguage.startsWith(QLatin1String("en-")) || uiLanguage.startsWith(QLatin1String("en_"));
}

}  // namespace

QString translationsFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("translations"));
}

QString installTranslations(const QString &folder, const QStringList &languages)
{
    removeInstalled();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return {};
    for (const QString &ui : languages) {
        if (isEnglish(ui))
            return {};
        for (const QString &language : candidates(ui)) {
            auto *game = new Translation(app);
            if (!game->loadFile(QDir(folder).filePath(QStringLiteral("pindrax_%1.qm").arg(language)))) {
                delete game;
                continue;
            }
            QCoreApplication::installTranslator(game);
            Installed &i = installed();
            i.game = game;
            i.language = language;
            // Qt's own in the same language, so that a message box never
            // speaks two; without it Qt's buttons stay English.
            const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
            for (const QString &qtLanguage : candidates(language)) {
                auto *qt = new Translation(app);
                if (qt->loadFile(QDir(qtFolder).filePath(QStringLiteral("qtbase_%1.qm").arg(qtLanguage)))) {
                    QCoreApplication::installTranslator(qt);
                    i.qt = qt;
                    break;
                }
                delete qt;
            }
            return language;
        }
    }
    return {};
}

QString gameLanguage()
{
    return installed().language;
}

QString fileInLanguage(const QString &fileName, const QString &language)
{
    if (language.isEmpty())
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot);
    return stem + QLatin1Char('_') + language + suffix;
}

}  // namespace pindrax
