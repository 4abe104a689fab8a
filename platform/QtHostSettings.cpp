// The settings store: our own small line-based file (platform/StoreFile.h)
// rather than QSettings. QSettings' INI reader lets one stray quote or a
// trailing backslash swallow every line after it without reporting anything,
// rebuilds "@Variant(...)" values into Qt objects (a deep one overflows the
// stack), and opens whatever lies at the path, so a FIFO blocks the start
// and a link to /dev/zero is read without end. Here a value ends with its
// line, is only ever text, and only a regular file is opened
// (platform/PlainFile.h), the lock file included.
//
// A write keeps what QSettings gave us: the same lock file as before, so a
// game of an earlier version never writes at the same moment, and a new file
// that replaces the old one in a single rename, so a crash or a full disk in
// mid-write leaves the previous file whole. A file that could not be read as
// written is kept beside the new one first.

#include "platform/QtHostServices.h"

#include "platform/PlainFile.h"
#include "platform/UserFolders.h"
#include "platform/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
        if (plainfile::look(aside).kind != plainfile::Kind::Absent || QFileInfo(aside).isSymLink())
            continue;
        if (::linkat(AT_FDCWD, nativePath(path).constData(), AT_FDCWD, nativePath(aside).constData(),
                     AT_SYMLINK_FOLLOW)
            == 0)
            return true;
        if (errno == EEXIST)
            continue;
        const plainfile::Contents old = plainfile::readAll(path, storefile::ScanLimit);
        return old.look.kind == plainfile::Kind::Regular && old.whole
               && plainfile::replace(aside, old.bytes).done;
    }
    return false;
}


}  // namespace

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::filePath(const QString &app)
{
    return userfolders::base("XDG_CONFIG_HOME", QStringLiteral(".config")) + QLatin1Char('/') + app + QLatin1Char('/') + app + QStringLiteral(".conf");
}

void QtSettingsStore::tell(const QString &path, const QString &what)
{
    // Once per thing and run: every write would otherwise say it again.
    const QString line = QStringLiteral("Pindrax: %1 is %2, not a file; the settings are not stored there.")
                             .arg(QDir::toNativeSeparators(path), what);
    if (told_.contains(line))
        return;
    told_.insert(line);
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

const QtSettingsStore::Loaded &QtSettingsStore::loaded(const QString &app)
{
    auto it = loaded_.find(app);
    if (it == loaded_.end()) {
        storefile::FileRead file = storefile::readFile(filePath(app));
        if (file.state == FileState::Unreadable && !file.what.isEmpty())
            tell(filePath(app), file.what);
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

bool QtSettingsStore::has(const QString &app, const QString &section, const QString &key)
{
    const Loaded &store = loaded(app);
    return store.readable && store.doc.find(section, key) != nullptr;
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
    const QStringList apps = pending_.keys();
    for (const QString &app : apps)
        allStored = update(app, {}) && allStored;
    return allStored;
}

std::unique_ptr<QLockFile> QtSettingsStore::lock(const QString &path)
{
    // The first save of all creates the folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QLockFile opens the lock file to read who holds it: a FIFO there would
    // block it, a link to /dev/zero feed it without end. So only a plain
    // lock file of its own, or none, is let near it.
    const QString lockPath = path + QStringLiteral(".lock");
    const plainfile::Look found = plainfile::look(lockPath);
    if (found.link || (found.kind != plainfile::Kind::Absent && found.kind != plainfile::Kind::Regular)) {
        tell(lockPath, found.link && found.kind == plainfile::Kind::Regular ? QStringLiteral("a link") : found.what);
        return nullptr;
    }
    // (One too large to be a lock that cannot be removed: the save fails,
    // and says so.)
    if (!plainfile::removeOversizedLock(lockPath))
        return nullptr;
    auto held = std::make_unique<QLockFile>(lockPath);
    if (!held->tryLock(lockWaitMs_))
        return nullptr;
    return held;
}

bool QtSettingsStore::update(const QString &app, const std::function<void()> &body)
{
    const QString path = filePath(app);
    const std::unique_ptr<QLockFile> held = lock(path);
    if (!held)
        return false;

    // The file as it is now, not as it was at the start: another run of the
    // game may have written since, and what it kept beside our keys stays.
    storefile::FileRead current = storefile::readFile(path);
    if (current.state == FileState::Unreadable) {
        if (!current.what.isEmpty())
            tell(path, current.what);
        return false;  // not a file we may replace
    }
    const bool damaged = current.state == FileState::Read && current.doc.damaged;
    loaded_[app] = Loaded{true, std::move(current.doc)};
    if (body)
        body();

    const auto pending = pending_.find(app);
    if (pending == pending_.end() || pending->isEmpty()) {
        pending_.remove(app);
        return true;  // nothing to write
    }
    Document doc;
    if (damaged) {
        if (!setAside(path))
            return false;
        // None of the damaged file's fragments come back; the copy has them.
    } else {
        doc = loaded_[app].doc;
    }
    for (const Write &w : *pending)
        doc.set(w.section, w.key, w.value);

    // True exactly when the new file has replaced the old one.
    const plainfile::Replaced replaced = plainfile::replace(path, doc.serialise());
    if (!replaced.done) {
        if (!plainfile::replaceable(replaced.look))
            tell(path, replaced.look.what);
        return false;
    }
    pending_.remove(app);
    plainfile::removeStaleTemporaries(path);
    loaded_[app] = Loaded{true, std::move(doc)};
    return true;
}

}  // namespace pindrax
