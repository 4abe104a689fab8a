#include "platform/HistoryFile.h"

#include "platform/PlainFile.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <unistd.h>

namespace pindrax {

namespace {

// The old lines worth keeping, each with its line break: whole lines only
// (a last one without its break was cut short).
QByteArray keptLines(const QByteArray &text, const HistoryFile::Keeps &keeps)
{
    QByteArray kept;
    kept.reserve(text.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype nl = text.indexOf('\n', at);
        if (nl < 0)
            break;
        const QByteArrayView line = QByteArrayView(text).sliced(at, nl - at);
        if (keeps ? keeps(line) : !line.isEmpty()) {
            kept += line;
            kept += '\n';
        }
        at = nl + 1;
    }
    return kept;
}

}  // namespace

HistoryFile::HistoryFile(QString path) : HistoryFile(std::move(path), Limits{}) {}

HistoryFile::HistoryFile(QString path, Limits limits) : path_(std::move(path)), limits_(limits) {}

HistoryFile::~HistoryFile() = default;

QString HistoryFile::defaultPath()
{
    return userfolders::base("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/Pindrax/history.txt");
}

void HistoryFile::tell(const QString &what)
{
    const QString line = QStringLiteral("Pindrax: the history of games %1 %2.").arg(QDir::toNativeSeparators(path_), what);
    if (told_.contains(line))
        return;
    told_.insert(line);
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

std::unique_ptr<QLockFile> HistoryFile::lock()
{
    // The lock file is opened to read who holds it: only a plain one of
    // its own, or none, is let near it.
    const QString lockPath = path_ + QStringLiteral(".lock");
    const plainfile::Look found = plainfile::look(lockPath);
    if (found.link || (found.kind != plainfile::Kind::Absent && found.kind != plainfile::Kind::Regular)) {
        tell(QStringLiteral("is not kept: its lock %1 is %2")
                 .arg(lockPath, found.kind == plainfile::Kind::Regular ? QStringLiteral("a link") : found.what));
        return nullptr;
    }
    if (!plainfile::removeOversizedLock(lockPath)) {
        tell(QStringLiteral("is not kept: its lock %1 is too large to be one, and stays").arg(lockPath));
        return nullptr;
    }
    auto held = std::make_unique<QLockFile>(lockPath);
    if (!held->tryLock(limits_.lockWaitMs)) {
        tell(QStringLiteral("could not be locked (%1)").arg(lockPath));
        return nullptr;
    }
    return held;
}

HistoryFile::Newest HistoryFile::newest(qint64 room)
{
    // One byte more, to see whether the first of them begins a line.
    plainfile::Contents c = plainfile::readTail(path_, room + 1);
    Newest n{c.look, std::move(c.bytes), c.whole};
    if (!n.whole) {
        const qsizetype nl = n.bytes.indexOf('\n');
        n.bytes.remove(0, nl < 0 ? n.bytes.size() : nl + 1);
    }
    return n;
}

HistoryFile::Text HistoryFile::read()
{
    Text t;
    // Nothing there yet: no lock file is made for it either.
    if (!QFileInfo(path_).absoluteDir().exists()) {
        t.readable = true;
        return t;
    }
    // Under the lock when it can be had, so that no line is read half
    // written; without it all the same (a reader changes nothing).
    const std::unique_ptr<QLockFile> held = lock();
    const Newest c = newest(limits_.capBytes);
    switch (c.look.kind) {
    case plainfile::Kind::Absent:
        t.readable = true;
        break;
    case plainfile::Kind::Regular:
        t.readable = true;
        t.bytes = c.bytes;
        t.whole = c.whole;
        break;
    default:
        tell(QStringLiteral("is %1, not a file: it is not read").arg(c.look.what));
        break;
    }
    return t;
}

bool HistoryFile::append(QByteArrayView lines, const Keeps &keeps)
{
    if (lines.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const std::unique_ptr<QLockFile> held = lock();
    if (!held)
        return false;
    plainfile::Reader sizing;
    const plainfile::Look found = sizing.open(path_);
    const qint64 size = sizing.isOpen() ? sizing.size() : 0;
    sizing.close();
    if (!plainfile::replaceable(found)) {
        tell(QStringLiteral("is %1, not a file: the game is not kept there").arg(found.what));
        return false;
    }
    if (size + lines.size() > limits_.capBytes) {
        // The oldest games go, in one rename, so that the file keeps its
        // cap; and whatever is not worth keeping among the newest, so that
        // the new lines follow whole lines only.
        const Newest old = newest(std::max<qint64>(0, limits_.keepBytes - lines.size()));
        if (old.look.kind == plainfile::Kind::Regular) {
            QByteArray kept = keptLines(old.bytes, keeps);
            kept += lines;
            plainfile::removeStaleTemporaries(path_);
            const plainfile::Replaced r = plainfile::replace(path_, kept);
            if (!r.done)
                tell(QStringLiteral("could not be written afresh: %1").arg(r.why));
            return r.done;
        }
        // Gone or changed meanwhile: added to as it is now, if it can be.
    }
    const plainfile::Replaced r = plainfile::appendLines(path_, lines);
    if (!r.done)
        tell(QStringLiteral("could not take the game: %1").arg(r.why));
    return r.done;
}

bool HistoryFile::rewrite(const std::function<QByteArray(const QByteArray &)> &edit)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const std::unique_ptr<QLockFile> held = lock();
    if (!held)
        return false;
    const Newest c = newest(limits_.capBytes);
    if (c.look.kind == plainfile::Kind::Absent) {
        const QByteArray now = edit(QByteArray());
        return now.isEmpty() || plainfile::replace(path_, now).done;
    }
    if (c.look.kind != plainfile::Kind::Regular) {
        tell(QStringLiteral("is %1, not a file: it is not written").arg(c.look.what));
        return false;
    }
    const QByteArray now = edit(c.bytes);
    if (now == c.bytes)
        return true;
    plainfile::removeStaleTemporaries(path_);
    const plainfile::Replaced r = plainfile::replace(path_, now);
    if (!r.done)
        tell(QStringLiteral("could not be written afresh: %1").arg(r.why));
    return r.done;
}

}  // namespace pindrax
