#pragma once
// The file of finished games, one line each (game/History.h says what a line
// holds): ~/.local/share/Pindrax/history.txt, under $XDG_DATA_HOME when that
// is an absolute path. Kept with the care of the settings store:
//
// - every reader and writer of the file, in this run or another, takes the
//   same lock first (a lock file beside it, of the kind the store uses);
//   whoever cannot have it within a few seconds gives up instead of waiting
//   on;
// - only a regular file (or a link to one) is read, appended to or
//   replaced; a FIFO, a device, a folder or a link to nothing is left as it
//   is (platform/PlainFile.h), and said once on standard error;
// - a game's lines are added in one write and synced to the disk before the
//   lock goes; a full disk cuts the file back to what it held;
// - an append that would take the file past its cap writes it afresh, in
//   one rename, with the new lines after the newest whole lines of the old
//   ones that fit in less and are worth keeping (as the caller says): the
//   oldest games go first, and a damaged line, junk or zeros go whatever
//   their size, so the new lines are the file's last and read back;
// - a read gives the newest whole lines within the cap, read from the end
//   of the file, so a file of any size (a long line of junk, a sparse file
//   of gigabytes) costs no more than the cap to read;
// - whatever edits the file (clearing a name, adding the costs worked out
//   later) reads it afresh under the lock as a read does, and replaces it
//   with the edit of that in one rename (what lay before, which no read
//   reaches, goes with it).
//
// Qt Core and POSIX only, like the file rule it stands on.

#include "platform/PlainFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace pindrax {

class HistoryFile {
public:
    struct Limits {
        qint64 capBytes = 8 << 20;   // an append that would take the file past this, and a read...
        qint64 keepBytes = 6 << 20;  // ...: the file is written afresh with the newest lines that fit in this
        int lockWaitMs = 5000;
    };
    // Which old lines are worth keeping when the file is written afresh
    // (given without their line break); none given: every one that is not empty.
    using Keeps = std::function<bool(QByteArrayView line)>;

    explicit HistoryFile(QString path = defaultPath());
    HistoryFile(QString path, Limits limits);
    ~HistoryFile();
    HistoryFile(const HistoryFile &) = delete;
    HistoryFile &operator=(const HistoryFile &) = delete;

    static QString defaultPath();
    const QString &path() const { return path_; }

    struct Text {
        bool readable = false;  // absent counts as readable and empty
        QByteArray bytes;       // whole lines, the newest last
        bool whole = true;      // false when the file is longer than the cap: only its newest lines
    };
    Text read();
    // Adds whole lines (each with its line break). False when they could
    // not be stored: the file is then as it was.
    bool append(QByteArrayView lines, const Keeps &keeps = {});
    // Replaces the file with edit(what a read gives now). False when it
    // could not be read or replaced; an edit that changes nothing writes
    // nothing.
    bool rewrite(const std::function<QByteArray(const QByteArray &)> &edit);

private:
    std::unique_ptr<QLockFile> lock();
    // The newest whole lines of the file within `room` bytes.
    struct Newest {
        plainfile::Look look;
        QByteArray bytes;
        bool whole = true;
    };
    Newest newest(qint64 room);
    void tell(const QString &what);

    QString path_;
    Limits limits_;
    QSet<QString> told_;
};

}  // namespace pindrax
