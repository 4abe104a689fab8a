#pragma once
// The settings file itself: "[Section]" headers and "key=value" lines, read
// one line at a time. A value is what follows its "=" up to the end of that
// line, nothing more: a quote or a backslash can never carry it into the next
// line. Within the line, the quoting and escapes that earlier versions of the
// game wrote ("\"", "\\", "\n", "\x41", a value in double quotes, a doubled
// "@" in front) are undone, so their files read back to the same text. No
// value is ever rebuilt into anything but text.
//
// A file is "damaged" when a line had to be skipped, a value did not read as
// written, a key came twice or part of the file was left unread. The store
// then keeps a copy of the whole file before it writes a clean one.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace pindrax::storefile {

// At most this much of the file's lines is kept; a line longer than
// LineLimit is passed over as damage, and reading stops after ScanLimit.
constexpr qsizetype KeepLimit = 1024 * 1024;
constexpr qsizetype LineLimit = 64 * 1024;
constexpr qsizetype ScanLimit = 8 * 1024 * 1024;

struct Entry {
    QString key;
    QByteArray raw;  // the value as it stands in the file
    QString text;    // what it means
};

struct Section {
    QString name;  // empty for the lines before the first header
    QList<Entry> entries;
};

struct Document {
    QList<Section> sections;
    bool damaged = false;
    // Where each section stands in `sections`, by name: a file of many
    // sections must not cost their square to read or to write.
    QHash<QString, qsizetype> index;

    const Entry *find(const QString &section, const QString &key) const;
    // Replaces the value in place, or adds it at the end of its section.
    void set(const QString &section, const QString &key, const QString &text);
    // The file's bytes: every section with its lines, in the order they came.
    QByteArray serialise() const;
};

struct Value {
    QString text;
    bool asWritten = true;  // false when quoting, escapes or UTF-8 were broken
};

// The value part of a line (after the "="), without its line end.
Value decodeValue(QByteArrayView raw);
// The form written for a text; decodeValue gives the text back unchanged.
QByteArray encodeValue(const QString &text);

// Builds a Document from lines fed one by one.
class Parser {
public:
    Parser();
    void line(QByteArrayView line);  // one line, without its line end
    void skipped() { doc_.damaged = true; }  // a line that could not be taken in
    Document finish() { return std::move(doc_); }

private:
    Section *current();
    Document doc_;
    // The section the next key goes to; NoSection before the first header,
    // Nowhere after a header that could not be read.
    static constexpr qsizetype NoSection = -1, Nowhere = -2;
    qsizetype section_ = NoSection;
    // (section, key) -> entry: one table for the whole file, so that many
    // small sections cost no table each.
    QHash<QPair<qsizetype, QString>, qsizetype> keys_;
    bool first_ = true;
};

// A whole file's bytes, split at "\n", "\r\n" and "\r".
Document parse(QByteArrayView bytes);

enum class FileState { Absent, Read, Unreadable };
struct FileRead {
    FileState state = FileState::Absent;
    Document doc;
    QString what;  // when Unreadable: what stands there ("a FIFO", ...)
};

// Reads the file at path without ever blocking, by the rule of
// platform/PlainFile.h: only a regular file (also behind a symbolic link) is
// opened; a FIFO, a device, a folder, a dangling link or a file that cannot
// be opened is Unreadable.
FileRead readFile(const QString &path);

}  // namespace pindrax::storefile
