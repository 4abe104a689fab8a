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
// - a file grown past its cap is written afresh, in one rename, with only
//   the newest lines that fit in less: the oldest games go first;
// - whatever edits the whole file (clearing a name, adding the costs worked
//   out later) reads it afresh under the lock and replaces it in one rename,
//   and only when it has been read whole.
//
// Qt Core and POSIX only, like the file rule it stands on.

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
        qint64 capBytes = 8 << 20;    // an append that would take the file past this...
        qint64 keepBytes = 6 << 20;   // ...writes it afresh with the newest lines that fit in this
        qint64 readLimit = 32 << 20;  // no more is read; a longer file is only ever appended to
        int lockWaitMs = 5000;
    };

    explicit HistoryFile(QString path = defaultPath());
    HistoryFile(QString path, Limits limits);
    ~HistoryFile();
    HistoryFile(const HistoryFile &) = delete;
    HistoryFile &operator=(const HistoryFile &) = delete;

    static QString defaultPath();
    const QString &path() const { return path_; }

    struct Text {
        bool readable = false;  // absent counts as readable and empty
        QByteArray bytes;
        bool whole = true;      // false when the file is longer than the read limit
    };
    Text read();
    // Adds whole lines (each with its line break). False when they could
    // not be stored: the file is then as it was.
    bool append(QByteArrayView lines);
    // Replaces the file with edit(what it holds now). False when it could
    // not be read whole or replaced; an edit that changes nothing writes
    // nothing.
    bool rewrite(const std::function<QByteArray(const QByteArray &)> &edit);

private:
    std::unique_ptr<QLockFile> lock();
    void tell(const QString &what);

    QString path_;
    Limits limits_;
    QSet<QString> told_;
};

}  // namespace pindrax
