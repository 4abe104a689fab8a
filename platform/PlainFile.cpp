#include "platform/PlainFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindrax::plainfile {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// The words are made to follow "it is" or "a link to", so they carry their own article.
QString kindName(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What stands at the path, and for a regular file the file itself (through
// any link), so that an open can be held against it.
struct Found {
    Look look;
    bool link = false;
    // Meaningful when look.kind is Regular: its inode and device identify the file, and its mode
    // is what replace() carries over.
    struct stat target {};
};

// lstat comes first so that a link is seen as a link; stat then follows it. A link to a regular
// file counts as Regular with the link flag set.
Found find(const QByteArray &path)
{
    Found f;
    struct stat own {};
    if (::lstat(path.constData(), &own) != 0) {
        // errno is saved at once, since building the texts below may change it.
        const int e = errno;
        if (e == ENOENT)
            f.look.kind = Kind::Absent;
        else if (e == ENOTDIR)
            f.look = {Kind::Unreachable, false, QStringLiteral("on a path through something that is not a folder")};
        else
            f.look = {Kind::Unreachable, false, QStringLiteral("out of reach (%1)").arg(errorText(e))};
        return f;
    }
    f.target = own;
    if (S_ISLNK(own.st_mode)) {
        f.link = true;
        f.look.link = true;
        if (::stat(path.constData(), &f.target) != 0) {
            const int e = errno;
            // A link to nothing is NotAFile rather than Absent, so appendLines does not take the
            // path for a free one and create a file there.
            f.look.kind = Kind::NotAFile;
            f.look.what = e == ENOENT ? QStringLiteral("a link to nothing")
                                      : QStringLiteral("a link that cannot be followed (%1)").arg(errorText(e));
            return f;
        }
        if (!S_ISREG(f.target.st_mode)) {
            f.look.kind = Kind::NotAFile;
            f.look.what = QStringLiteral("a link to ") + kindName(f.target.st_mode);
            return f;
        }
    } else if (!S_ISREG(own.st_mode)) {
        f.look.kind = Kind::NotAFile;
        f.look.what = kindName(own.st_mode);
        return f;
    }
    f.look.kind = Kind::Regular;
    return f;
}

// write() may take less than it is offered, so the loop moves on by what was taken. With at most 1
// MiB a call, 2.5 MiB needs at least three calls. On false, errno is still that of the failed
// write, and the callers report it; part of the bytes may already be in the file.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The temporaries of the game's earlier versions, which wrote their own.
constexpr const char *TemporaryMark = ".pindrax-save-";
constexpr int TemporaryHexDigits = 8;
constexpr qint64 StaleAfterSeconds = 3600;

// Where a replace really writes: the file a link ends at, else the path.
QString replaceTarget(const QString &path, bool link)
{
    if (!link)
        return path;
    // A rename onto the link's own path would replace the link and leave its file untouched, hence
    // the resolved path. Empty means that it could not be resolved.
    char resolved[PATH_MAX];
    if (!::realpath(native(path).constData(), resolved))
        return QString();
    return QFile::decodeName(resolved);
}

}  // namespace

Look look(const QString &path) { return find(native(path)).look; }

// ---- reading ---------------------------------------------------------------------

Reader::~Reader() { close(); }

void Reader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

Look Reader::open(const QString &path)
{
    // Lets one Reader be opened again without leaking the earlier descriptor, and leaves it closed
    // when this open fails.
    close();
    const QByteArray name = native(path);
    const Found f = find(name);
    if (f.look.kind != Kind::Regular)
        return f.look;
    // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has taken the file's place
    // since find(), and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        return {Kind::Unreachable, f.link, QStringLiteral("unreadable (%1)").arg(errorText(e))};
    }
    // Device and inode together identify a file. For a link, f.target describes the file at its
    // end, which is also what open() reached.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != f.target.st_ino
        || opened.st_dev != f.target.st_dev) {
        ::close(fd);
        return {Kind::NotAFile, f.link, QStringLiteral("changed into something else while it was opened")};
    }
    fd_ = fd;
    size_ = opened.st_size;
    return f.look;
}

// Gives the number of bytes read, 0 at the end of the file, and -1 on an error or when nothing is
// open. It may be less than max, so callers loop.
qint64 Reader::read(char *into, qint64 max)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, into, static_cast<size_t>(std::min<qint64>(max, 1 << 30)));
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -1;
    }
}

bool Reader::seek(qint64 offset)
{
    return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

Contents readAll(const QString &path, qint64 limit)
{
    Contents c;
    Reader r;
    c.look = r.open(path);
    if (c.look.kind != Kind::Regular)
        return c;
    // The size is only a hint: a file may grow while it is read.
    c.bytes.reserve(static_cast<qsizetype>(std::min(r.size(), limit) + 1));
    char chunk[64 * 1024];
    // Reading goes on at exactly the limit, to learn whether more follows. With full chunks and a
    // limit of 100000, a file of 150000 bytes gives 65536, then 131072; that is cut to 100000 and
    // marked not whole. A file of exactly 100000 meets the end instead and is not marked.
    while (c.bytes.size() <= limit) {
        const qint64 n = r.read(chunk, static_cast<qint64>(sizeof chunk));
        if (n < 0) {
            c.look = {Kind::Unreachable, c.look.link, QStringLiteral("unreadable")};
            // A part read before the error is dropped, so that it cannot be mistaken for the file.
            c.bytes.clear();
            return c;
        }
        if (n == 0)
            break;
        c.bytes.append(chunk, static_cast<qsizetype>(n));
    }
    if (c.bytes.size() > limit) {
        c.bytes.truncate(static_cast<qsizetype>(limit));
        c.whole = false;
    }
    return c;
}

Contents readTail(const QString &path, qint64 limit)
{
    Contents c;
    Reader r;
    c.look = r.open(path);
    if (c.look.kind != Kind::Regular)
        return c;
    const qint64 from = std::max<qint64>(0, r.size() - limit);
    if (!r.seek(from)) {
        c.look = {Kind::Unreachable, c.look.link, QStringLiteral("unreadable")};
        return c;
    }
    c.whole = from == 0;
    // As far as the size said when the file was opened: what a writer adds
    // meanwhile is left for the next read.
    const qint64 wanted = std::min(r.size(), limit);
    c.bytes.resize(static_cast<qsizetype>(wanted));
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = r.read(c.bytes.data() + got, std::min<qint64>(wanted - got, 1 << 20));
        if (n < 0) {
            c.look = {Kind::Unreachable, c.look.link, QStringLiteral("unreadable")};
            c.bytes.clear();
            return c;
        }
        if (n == 0)
            break;  // cut short meanwhile
        got += n;
    }
    c.bytes.truncate(static_cast<qsizetype>(got));
    return c;
}

// ---- replacing -------------------------------------------------------------------

bool isOurTemporaryName(const QString &fileName, const QString &targetName)
{
    // For the target history.txt, history.txt.pindrax-save-4711-00c0ffee leaves 4711-00c0ffee: the
    // dash is at 4, and 13 - 4 - 1 gives the 8 hex digits asked for.
    const QString prefix = targetName + QLatin1String(TemporaryMark);
    if (!fileName.startsWith(prefix))
        return false;
    const QString rest = fileName.mid(prefix.size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    // Ten digits hold the largest process number an int can, 2147483647.
    if (dash < 1 || dash > 10 || rest.size() - dash - 1 != TemporaryHexDigits)
        return false;
    for (qsizetype i = 0; i < dash; ++i)
        if (rest[i] < QLatin1Char('0') || rest[i] > QLatin1Char('9'))
            return false;
    // Capitals are refused because replace() writes its hex digits in lower case.
    for (qsizetype i = dash + 1; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

Replaced replace(const QString &path, QByteArrayView bytes, Durability durability)
{
    Replaced r;
    const Found f = find(native(path));
    r.look = f.look;
    if (!replaceable(f.look)) {
        r.why = QStringLiteral("it is ") + f.look.what;
        return r;
    }
    const QString target = replaceTarget(path, f.link);
    if (target.isEmpty()) {
        r.why = QStringLiteral("its link cannot be followed");
        return r;
    }
    // Qt's own safe replace: the new contents go to a temporary beside the
    // target (unnamed while it is written, where the file system offers
    // that, so a save killed half-way leaves nothing behind), and are
    // renamed over the target on commit, with the old file's permissions.
    // It is given the file a link ends at, which this rule has followed.
    //
    // Qt 6.4's QSaveFile commits what it has when a write fails part-way (a
    // full disk, a file-size limit: the first write() is short, the next
    // fails) and reports success, and it ignores a failed sync: the file
    // would be replaced by a truncated one. So it is written unbuffered, in
    // one call whose count must be every byte, and synced here, where a
    // failure cancels the whole replace.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.why = QStringLiteral("its folder cannot take a new file (%1)").arg(file.errorString());
        return r;
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int e = errno;
        file.cancelWriting();
        r.why = QStringLiteral("it could not be written (%1)").arg(errorText(e));
        return r;
    }
    if (durability == Durability::Synced && ::fdatasync(file.handle()) != 0) {
        const int e = errno;
        file.cancelWriting();
        r.why = QStringLiteral("it could not be written to the disk (%1)").arg(errorText(e));
        return r;
    }
    // Once more just before the rename, which would replace whatever stands there.
    const Found now = find(native(target));
    if (!replaceable(now.look)) {
        file.cancelWriting();
        r.why = QStringLiteral("it became %1").arg(now.look.what);
        return r;
    }
    if (!file.commit()) {
        r.why = QStringLiteral("it could not be replaced (%1)").arg(file.errorString());
        return r;
    }
    r.done = true;
    if (durability == Durability::Synced) {
        const QString folder = QFileInfo(target).absolutePath();
        const int dir = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            (void)::fsync(dir);
            ::close(dir);
        }
    }
    return r;
}

// Unlike replace(), this writes into the existing file, so its inode, mode and links stay as they
// are.
Replaced appendLines(const QString &path, QByteArrayView lines, Durability durability)
{
    Replaced r;
    const QByteArray name = native(path);
    const Found f = find(name);
    r.look = f.look;
    if (f.look.kind == Kind::Absent)
        return replace(path, lines, durability);  // made whole, in one rename
    if (f.look.kind != Kind::Regular) {
        r.why = QStringLiteral("it is ") + f.look.what;
        return r;
    }
    // Read as well, for the last byte there is.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.why = QStringLiteral("it cannot be written (%1)").arg(errorText(errno));
        return r;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != f.target.st_ino
        || opened.st_dev != f.target.st_dev) {
        ::close(fd);
        r.why = QStringLiteral("it changed into something else while it was opened");
        return r;
    }
    // The length to cut back to on failure. Another writer's lines added meanwhile would be cut as
    // well, so appends must not overlap; HistoryFile holds its lock around this call.
    const off_t before = opened.st_size;
    QByteArray bytes;
    // An unfinished last line is closed first, so that the new text does not run on from it:
    // adding "c\n" to "a\nb" writes "\nc\n". An empty file, or one whose last byte cannot be read,
    // gets no extra break.
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1)
        last = '\n';
    if (last != '\n')
        bytes += '\n';
    bytes += lines;
    // The texts passed in still hold %1: the error is filled in here, from the errno saved before
    // ftruncate and close can change it.
    auto fail = [&](const QString &why) {
        const int e = errno;
        // Nothing of ours stays behind: the file as it was.
        const bool cutBack = ::ftruncate(fd, before) == 0;
        ::close(fd);
        r.why = why.arg(errorText(e));
        if (!cutBack)
            r.why += QStringLiteral(", and what was written of them stays at its end");
        return r;
    };
    if (!writeAll(fd, bytes))
        return fail(QStringLiteral("it could not be written (%1)"));
    if (durability == Durability::Synced && ::fdatasync(fd) != 0)
        return fail(QStringLiteral("it could not be written to the disk (%1)"));
    if (::close(fd) != 0) {
        r.why = QStringLiteral("it could not be written (%1)").arg(errorText(errno));
        return r;
    }
    r.done = true;
    return r;
}

bool removeOversizedLock(const QString &lockPath)
{
    const QByteArray name = native(lockPath);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= MaxLockFileBytes)
        return true;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

void removeStaleTemporaries(const QString &path)
{
    const Found f = find(native(path));
    if (f.look.kind != Kind::Regular)
        return;
    // replace() puts its temporaries beside the file a link ends at, so they are looked for there.
    const QString target = replaceTarget(path, f.link);
    if (target.isEmpty())
        return;
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir folder(info.absolutePath());
    // The wildcard is a coarse filter that would also let through a name ending in -old;
    // isOurTemporaryName decides. Hidden is needed because the temporaries of a dot file are dot
    // files too.
    const QStringList candidates = folder.entryList({name + QLatin1String(TemporaryMark) + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &candidate : candidates) {
        if (!isOurTemporaryName(candidate, name))
            continue;
        const QByteArray full = native(folder.filePath(candidate));
        struct stat st {};
        if (::lstat(full.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // For history.txt the number starts at 11 + 14 = 25. The search for the dash starts there
        // as well, past the dashes in the mark and any in the file's name.
        const qsizetype at = name.size() + qsizetype(std::strlen(TemporaryMark));
        const long pid = candidate.mid(at, candidate.indexOf(QLatin1Char('-'), at) - at).toLong();
        // A save under way belongs to a process that still runs, and takes
        // a moment; an hour-old one is stale even if its number has been
        // given to another process since.
        const bool running = pid > 0 && pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        // Signal 0 delivers nothing and merely asks whether the process exists; EPERM means that
        // it does, under another user. With its process running, a temporary 3600 seconds old
        // stays and one of 3601 goes.
        if (!running || now - static_cast<qint64>(st.st_mtime) > StaleAfterSeconds)
            ::unlink(full.constData());
    }
}

}  // namespace pindrax::plainfile
