// The settings store on QSettings in its native (INI) format. QSettings
// already replaces the file atomically (lock file, temporary file, rename), so
// a crash or a full disk in mid-write leaves the previous file whole. What it
// does not do is notice a file it could only half understand: it would write
// back just the fragments it parsed. Such a file is copied aside, under a name
// beside it, before the first write of the run replaces it.

#include "platform/QtHostServices.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

namespace pindrax {

namespace {

std::unique_ptr<QSettings> openStore(const QString &app)
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
    // Only the user's own file: a read must mean what that file says, and
    // nothing from system-wide files may leak into what the game writes back.
    s->setFallbacksEnabled(false);
    return s;
}

// While one of these lives, Qt's own messages are swallowed and counted. Qt
// speaks up on the terminal when a hand-edited value holds a stored type it
// cannot rebuild; such a read fails quietly instead.
class QuietQt {
public:
    QuietQt() : previous_(qInstallMessageHandler(&QuietQt::swallow)) { complaints() = 0; }
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt &) = delete;
    QuietQt &operator=(const QuietQt &) = delete;
    bool complained() const { return complaints() > 0; }

private:
    static int &complaints()
    {
        static int count = 0;
        return count;
    }
    static void swallow(QtMsgType, const QMessageLogContext &, const QString &) { ++complaints(); }
    QtMessageHandler previous_;
};

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// INI values come back as text, except where the file was edited by hand:
// an unquoted comma makes a list, "@ByteArray(...)" bytes.
std::optional<QString> asText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QStringLiteral(", "));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        if (value.isValid() && value.canConvert<QString>())
            return value.toString();
        return std::nullopt;
    }
}

// What QSettings writes is UTF-8 text with every control character escaped;
// anything else in the file came from somewhere else and may matter to
// somebody.
bool bytesLookForeign(const QByteArray &bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError();
}

bool isDamaged(QSettings &store, const QSettings *reader)
{
    // QSettings parses on first use, and records what it met in status().
    (void)store.childGroups();
    if (store.status() != QSettings::NoError)
        return true;
    // The reader parsed the file when the game loaded; unless the file changed
    // since, the writer reuses that parse and cannot have seen any error.
    if (reader && reader->status() != QSettings::NoError)
        return true;
    QFile file(store.fileName());
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return bytesLookForeign(file.readAll());
}

// A copy, not a move: until the clean file has replaced it in one step, the
// damaged file stays where it was.
bool setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QFile::copy(path, path + QStringLiteral(".damaged-") + stamp);
}

// QSettings waits without end for its lock file; a stale one that cannot be
// removed (a crash in mid-write, then a read-only folder) would hang the game
// at exit. Try the lock first, for a bounded time.
bool lockAvailable(const QString &storePath)
{
    // The first save of all creates the folder, as QSettings itself would.
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    QLockFile lock(storePath + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        return false;
    lock.unlock();
    return true;
}

}  // namespace

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::filePath(const QString &app)
{
    return openStore(app)->fileName();
}

QSettings &QtSettingsStore::reader(const QString &app)
{
    std::unique_ptr<QSettings> &s = readers_[app];
    if (!s) {
        s = openStore(app);
        // The file is parsed here, once; what Qt has to say about a damaged
        // one is not for the player's terminal.
        const QuietQt quiet;
        (void)s->childGroups();
    }
    return *s;
}

std::optional<QString> QtSettingsStore::read(const QString &app, const QString &section,
                                             const QString &key, const QString &defaultValue)
{
    QSettings &s = reader(app);
    const QString k = settingsKey(section, key);
    const QuietQt quiet;
    if (!s.contains(k))
        return defaultValue;
    const QVariant value = s.value(k);
    if (quiet.complained())
        return std::nullopt;
    return asText(value);
}

void QtSettingsStore::write(const QString &app, const QString &section, const QString &key,
                            const QString &value)
{
    pending_[app].insert(settingsKey(section, key), value);
}

bool QtSettingsStore::flush()
{
    bool allStored = true;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const QString &app = it.key();
        // A fresh QSettings for every flush: its status() only ever records
        // the first error it meets, so an old one could not report this write.
        auto writer = openStore(app);
        if (!lockAvailable(writer->fileName())) {
            allStored = false;
            ++it;
            continue;
        }
        const auto r = readers_.find(app);
        if (isDamaged(*writer, r == readers_.end() ? nullptr : r->second.get())) {
            writer.reset();
            readers_.erase(app);
            if (!setAside(QtSettingsStore::filePath(app))) {
                allStored = false;
                ++it;
                continue;
            }
            writer = openStore(app);
            writer->clear();  // none of the old file's fragments come back
        }
        for (auto v = it.value().cbegin(); v != it.value().cend(); ++v)
            writer->setValue(v.key(), v.value());
        writer->sync();
        if (writer->status() == QSettings::NoError) {
            it = pending_.erase(it);
        } else {
            allStored = false;
            ++it;
        }
    }
    return allStored;
}

}  // namespace pindrax
