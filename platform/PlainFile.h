#pragma once
// The one rule for every file the game and its tools read or replace (the
// settings store and its lock, the history, the strategy cache, the help
// file, the sound files): only a regular file is read, and
// only a regular file or nothing is replaced. Anything else at the path (a
// FIFO, whose open blocks until a writer comes; a device such as /dev/zero,
// which never ends, or /dev/null, which a replace by rename would take away
// from the whole system; a folder; a socket; a link to nothing) is left
// exactly as it is and reported as that file's own failure.
//
// A symbolic link counts as what it points to: a link to a regular file is
// read through, and replacing it replaces the file it points to, in that
// file's own folder, so the link stays (a player who keeps the settings
// among other dotfiles keeps the link).
//
// The checks: lstat and stat before anything is opened; then the open with
// O_NONBLOCK, so that a FIFO put there in between cannot hold the caller;
// then fstat on what was opened, which must be the very file looked at and
// still regular. A replace goes through QSaveFile once the path has passed
// the checks: a temporary beside the target (unnamed while it is written
// where the file system offers that, else "<name>.XXXXXX"), synced, then
// renamed over the target, the path checked once more just before. Qt Core
// and POSIX only, so the core library, the strategy tool and the windows
// share it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pindrax::plainfile {

// What stands at a path.
enum class Kind {
    Absent,       // nothing, not even a link
    Regular,      // a regular file, or a link that ends at one
    NotAFile,     // a FIFO, a device, a folder, a socket, a link to nothing or to one of those
    Unreachable,  // it cannot even be looked at (a folder on the way that may not be searched)
};

struct Look {
    Kind kind = Kind::Absent;
    bool link = false;  // the path itself is a symbolic link
    // For anything but Absent and Regular, what it is, for a message:
    // "a FIFO", "a character device", "a folder", "a link to nothing", ...
    QString what;
};

// Looks at the path without opening anything.
Look look(const QString &path);

// A regular file opened for reading, never blocking: the file at the path
// when the check said it was regular, or nothing.
class Reader {
public:
    Reader() = default;
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Kind::Regular when the file is open; else what stands there, with
    // `what` saying why it was not opened.
    Look open(const QString &path);
    bool isOpen() const { return fd_ >= 0; }
    qint64 size() const { return size_; }
    // Up to `max` bytes; 0 at the end, -1 on an error.
    qint64 read(char *into, qint64 max);
    // The next read begins at this offset; false when it cannot.
    bool seek(qint64 offset);
    void close();

private:
    int fd_ = -1;
    qint64 size_ = 0;
};

struct Contents {
    Look look;          // Regular when the bytes were read
    QByteArray bytes;
    bool whole = true;  // false when the file is longer than the limit asked
};

// The whole file, up to `limit` bytes.
Contents readAll(const QString &path, qint64 limit);

// The last `limit` bytes of the file (`whole` false when it is longer),
// read from there in pieces: what lies before them costs nothing, however
// large the file.
Contents readTail(const QString &path, qint64 limit);

// Whether a replace may go ahead: Absent or Regular as look() says; the rest
// is left alone.
inline bool replaceable(const Look &l) { return l.kind == Kind::Absent || l.kind == Kind::Regular; }

enum class Durability {
    Synced,  // the data on the disk before the rename, and the rename itself after it
    Cached,  // a cache that can be worked out again: no wait for the rename to reach the disk
};

struct Replaced {
    bool done = false;  // true exactly when the new file has taken the path's place
    Look look;          // what stood at the path
    QString why;        // when not done: a short reason for a message
};

// Replaces the file at the path (or creates it) with these bytes, in one
// rename, keeping the old file's permissions. The folder must exist.
Replaced replace(const QString &path, QByteArrayView bytes, Durability durability = Durability::Synced);

// Adds whole lines at the end of the file at the path (or creates it with
// them): a last line the file holds without its line break gets one first,
// so that a line cut short by a crash stays a line of its own. Synced, the
// lines are on the disk when it returns. When they cannot all be written
// (a full disk), the file is cut back to what it held before. The caller
// holds whatever lock the file's writers share.
Replaced appendLines(const QString &path, QByteArrayView lines, Durability durability = Durability::Synced);

// Removes what the game's earlier versions left behind when a replace of
// this path ended in mid-write (they wrote temporaries of their own,
// "<name>.pindrax-save-<pid>-<8 hex digits>"): only files so named for this
// very path, regular, whose process is gone or which are an hour old (an
// earlier version may still run beside this one). Nothing else in the
// folder is touched: a temporary QSaveFile names "<name>.XXXXXX" (only
// where the file system cannot keep it unnamed, and only a save killed
// between its write and its rename leaves one) cannot be told from a
// player's own "Pindrax.conf.Backup", and stays.
void removeStaleTemporaries(const QString &path);

// QLockFile reads the lines of a lock file whole, without a bound, at every
// try to take the lock, to learn who holds it. A regular file at a lock's
// path far larger than any lock it writes (its process, application, host
// and boot, a line each) is no lock of anyone's: a sparse one of gigabytes
// would be read into memory again and again. Such a file is removed, so
// that the lock can be taken afresh; false when one stands there and cannot
// be removed. Whatever else stands there is the caller's to judge.
constexpr qint64 MaxLockFileBytes = 64 * 1024;
bool removeOversizedLock(const QString &lockPath);

// Whether a file name is one of the earlier versions' temporaries for this file, for tests and messages.
bool isOurTemporaryName(const QString &fileName, const QString &targetName);

}  // namespace pindrax::plainfile
