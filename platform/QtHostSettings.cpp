// The settings store: our own small line-based file (platform/StoreFile.h)
// rather than QSettings. QSettings' INI reader lets one stray quote or a
// trailing backslash swallow every line after it without reporting anything,
// rebuilds "@Variant(...)" values into Qt objects (a deep one overflows the
// stack), and opens whatever lies at the path, so a FIFO blocks the start
// and a link to /dev/zero is read without end. Here a value ends with its
// line, is only ever text, and only a regular file is opened.
//
// A write keeps what QSettings gave us: the same lock file as before, so a
// game of an earlier version never writes at the same moment, and a new file
// that replaces the old one in a single rename, so a crash or a full disk in
// mid-write leaves the previous file whole. A file that could not be read as
// written is kept beside the new one first.

#include "platform/QtHostServices.h"

#include "platform/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrax {

namespace {

using storefile::Document;
using storefile::FileState;

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// The damaged file under a name of its own beside the store: a second name
// for the same file where the folder allows it (instant, and the file stays
// where it is until the clean one replaces it), else a copy.
bool setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 0; n < 100; ++n) {
        const QString aside = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        if (::linkat(AT_FDCWD, nativePath(path).constData(), AT_FDCWD, nativePath(aside).constData(),
                     AT_SYMLINK_FOLLOW)
            == 0)
            return true;
        if (errno == EEXIST)
            continue;
        return QFile::copy(QFileInfo(path).canonicalFilePath(), aside);
    }
    return false;
}

// A save killed between writing its new file and renaming it leaves that
// file behind as "<store>.XXXXXX" (six random letters). Names a person would
// give a copy of their own ("Pindrax.conf.backup") are all lower case and
// stay untouched.
void removeStaleTemporaries(const QString &path)
{
    const QFileInfo store(path);
    const QString prefix = store.fileName() + QLatin1Char('.');
    const QStringList candidates =
        QDir(store.absolutePath()).entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        const QString suffix = name.mid(prefix.size());
        bool letters = suffix.size() == 6;
        for (QChar c : suffix)
            letters = letters && c.unicode() < 0x80 && c.isLetter();
        if (!letters || suffix == suffix.toLower())
            continue;
        const QString full = store.absolutePath() + QLatin1Char('/') + name;
        struct stat st {};
        if (::lstat(nativePath(full).constData(), &st) == 0 && S_ISREG(st.st_mode))
            QFile::remove(full);
    }
}

// The writer waits a bounded time for the lock: a stale one that cannot be
// removed (a crash in mid-write, then a read-only folder) must not hang the
// game at exit.
constexpr int LockWaitMs = 2000;

}  // namespace

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::filePath(const QString &app)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + app
           + QLatin1Char('/') + app + QStringLiteral(".conf");
}

const QtSettingsStore::Loaded &QtSettingsStore::loaded(const QString &app)
{
    auto it = loaded_.find(app);
    if (it == loaded_.end()) {
        storefile::FileRead file = storefile::readFile(filePath(app));
        it = loaded_.emplace(app, Loaded{file.state != FileState::Unreadable, std::move(file.doc)}).first;
    }
    return it->second;
}

std::optional<QString> QtSettingsStore::read(const QString &app, const QString &section,
                                             const QString &key, const QString &defaultValue)
{
    const Loaded &store = loaded(app);
    if (!store.readable)
        return std::nullopt;
    if (const storefile::Entry *e = store.doc.find(section, key))
        return e->text;
    return defaultValue;
}

void QtSettingsStore::write(const QString &app, const QString &section, const QString &key,
                            const QString &value)
{
    QList<Write> &writes = pending_[app];
    for (Write &w : writes)
        if (w.section == section && w.key == key) {
            w.value = value;
            return;
        }
    writes.append(Write{section, key, value});
}

bool QtSettingsStore::flush()
{
    bool allStored = true;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (flushApp(it.key(), it.value())) {
            it = pending_.erase(it);
        } else {
            allStored = false;
            ++it;
        }
    }
    return allStored;
}

bool QtSettingsStore::flushApp(const QString &app, const QList<Write> &writes)
{
    const QString path = filePath(app);
    // The first save of all creates the folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return false;

    // The file as it is now, not as it was at the start: another run of the
    // game may have written since, and what it kept beside our keys stays.
    storefile::FileRead current = storefile::readFile(path);
    if (current.state == FileState::Unreadable)
        return false;  // not a file we may replace
    Document doc;
    if (current.state == FileState::Read) {
        if (current.doc.damaged) {
            if (!setAside(path))
                return false;
            // None of the damaged file's fragments come back; the copy has them.
        } else {
            doc = std::move(current.doc);
        }
    }
    for (const Write &w : writes)
        doc.set(w.section, w.key, w.value);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = doc.serialise();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    // True exactly when the new file has replaced the old one.
    if (!out.commit())
        return false;
    removeStaleTemporaries(path);
    loaded_[app] = Loaded{true, std::move(doc)};
    return true;
}

}  // namespace pindrax
