/*
 * Turns the bytes of a settings file into a Document and a Document back into bytes. readFile and
 * parse push bytes through a LineSplitter, which hands finished lines to a Parser; the Parser
 * remembers the current section and stores keys with both their raw bytes and the text decodeValue
 * makes of them. A bad line does not stop the reading, it only sets the damaged flag.
 * Document::set encodes just the entry it changes, and serialise writes the stored raw bytes, so
 * untouched values are not encoded anew.
 */
#include "platform/StoreFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/PlainFile.h"

#include <optional>

namespace pindrax::storefile {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The range check comes first because the cast keeps only the low byte: U+0141 would otherwise
// pass as 0x41, the digit 'A'.
bool isHexDigit(char16_t u) { return u < 0x80 && hexValue(static_cast<char>(u)) >= 0; }

// Control characters other than the tab never stand in a line the game
// wrote: it writes them as escapes.
bool hasControlCharacters(QByteArrayView bytes)
{
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t')
            return true;
    }
    return false;
}

// Text that must be exactly what the bytes say, or nothing.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    // The conversion runs when it is assigned to text, so hasError() must be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError() || hasControlCharacters(bytes))
        return std::nullopt;
    return text;
}

QByteArrayView trimmedBlanks(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

}  // namespace

// Walks the value once, adding plain runs, escapes and quoted parts to out. A break of the rules
// clears ok, and the whole value then falls back to its trimmed raw text with asWritten false;
// nothing half decoded gets out.
Value decodeValue(QByteArrayView raw)
{
    QString out;
    bool ok = !hasControlCharacters(raw);
    bool inQuotes = false;
    bool quoted = false;
    qsizetype chopLimit = 0;  // blanks that came from quotes or escapes stay
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);

    const qsizetype n = raw.size();
    qsizetype i = 0;
    while (i < n && isBlank(raw[i]))
        ++i;
    while (ok && i < n) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= n) {  // a backslash at the end of the line escapes nothing
                ok = false;
                break;
            }
            const char e = raw[i++];
            switch (e) {
            case 'a': out += QLatin1Char('\a'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'v': out += QLatin1Char('\v'); break;
            case '"': case '?': case '\'': case '\\': out += QLatin1Char(e); break;
            case 'x': {
                if (i >= n || hexValue(raw[i]) < 0) {
                    ok = false;
                    break;
                }
                char16_t v = 0;
                // Takes as many hex digits as follow and keeps the low 16 bits, so \x41 is "A" but
                // \x41b is U+041B. encodeValue escapes a digit after such an escape for this
                // reason.
                while (i < n && hexValue(raw[i]) >= 0)
                    v = static_cast<char16_t>((v << 4) + hexValue(raw[i++]));
                out += QChar(v);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    char16_t v = static_cast<char16_t>(e - '0');
                    while (i < n && raw[i] >= '0' && raw[i] <= '7')
                        v = static_cast<char16_t>((v << 3) + (raw[i++] - '0'));
                    out += QChar(v);
                } else {
                    ok = false;  // no escape the game ever wrote
                }
            }
            chopLimit = out.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            // Quotes only switch the state, so a value may hold several quoted parts. Blanks after
            // a closing quote are dropped: "a" b reads as ab.
            inQuotes = !inQuotes;
            if (!inQuotes)
                while (i < n && isBlank(raw[i]))
                    ++i;
            chopLimit = out.size();
        } else {
            qsizetype j = i + 1;
            while (j < n && raw[j] != '\\' && raw[j] != '"')
                ++j;
            out += utf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (inQuotes || utf8.hasError())
        ok = false;
    if (!ok) {
        // Not what the game writes: the line's text stands as it is.
        return {QString::fromUtf8(trimmedBlanks(raw)), false};
    }
    // Only a value without quotes loses its trailing blanks, and only back to chopLimit: after a\t
    // and two blanks, out holds four characters and is cut to two, keeping the tab.
    if (!quoted) {
        qsizetype end = out.size();
        while (end > chopLimit && (out[end - 1] == QLatin1Char(' ') || out[end - 1] == QLatin1Char('\t')))
            --end;
        out.truncate(end);
    }
    // A text that begins with "@" is written with a second one in front.
    if (out.startsWith(QLatin1String("@@")))
        out.remove(0, 1);
    return {out, true};
}

QByteArray encodeValue(const QString &text)
{
    QString s = text;
    // decodeValue takes one "@" off a leading pair, so "@x" must go out as "@@x" and "@@x" as
    // "@@@x".
    if (s.startsWith(QLatin1Char('@')))
        s.prepend(QLatin1Char('@'));
    QByteArray r;
    r.reserve(s.size() * 3 / 2);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    // Lives across the loop because it gets one UTF-16 unit per call: it holds back the first half
    // of a surrogate pair and writes the character when the second arrives.
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        // After \0 or a \x escape, a hex digit would be read as part of it. U+0001 followed by
        // "ab" becomes \x1\x61\x62: the flag stays set, as each new \x has the same problem.
        if (escapeNextIfDigit && isHexDigit(u)) {
            r += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (u) {
        case 0: r += "\\0"; escapeNextIfDigit = true; break;
        case '\a': r += "\\a"; break;
        case '\b': r += "\\b"; break;
        case '\f': r += "\\f"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        case '\v': r += "\\v"; break;
        case '"': case '\\': r += '\\'; r += static_cast<char>(u); break;
        default:
            if (u <= 0x1F) {
                r += "\\x" + QByteArray::number(u, 16);
                escapeNextIfDigit = true;
            } else {
                r += utf8(QStringView(s).sliced(i, 1));
            }
        }
    }
    // Parser::line and decodeValue trim blanks at the ends, so a space there survives only in
    // quotes. A tab needs no check, it is already written as \t.
    if (needsQuotes || (!r.isEmpty() && (r.front() == ' ' || r.back() == ' '))) {
        r.prepend('"');
        r.append('"');
    }
    return r;
}

// ---- the document ------------------------------------------------------------

const Entry *Document::find(const QString &section, const QString &key) const
{
    const auto at = index.constFind(section);
    if (at == index.constEnd())
        return nullptr;
    for (const Entry &e : sections[*at].entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void Document::set(const QString &section, const QString &key, const QString &text)
{
    auto at = index.constFind(section);
    if (at == index.constEnd()) {
        // List and index change together, as find() reaches a section only through the index. The
        // target pointer is taken after this, since append can move the list.
        sections.append(Section{section, {}});
        at = index.insert(section, sections.size() - 1);
    }
    Section *target = &sections[*at];
    for (Entry &e : target->entries)
        if (e.key == key) {
            e.text = text;
            e.raw = encodeValue(text);
            return;
        }
    target->entries.append(Entry{key, encodeValue(text), text});
}

QByteArray Document::serialise() const
{
    QByteArray out;
    for (const Section &s : sections) {
        if (s.name.isEmpty() && s.entries.isEmpty())
            continue;
        if (!s.name.isEmpty()) {
            if (!out.isEmpty())
                out += '\n';
            out += '[' + s.name.toUtf8() + "]\n";
        }
        for (const Entry &e : s.entries)
            out += e.key.toUtf8() + '=' + e.raw + '\n';
    }
    return out;
}

// ---- reading -------------------------------------------------------------------

Parser::Parser() = default;

Section *Parser::current()
{
    if (section_ == Nowhere)
        return nullptr;
    // serialise writes the nameless section without a header, so it must stand first or its keys
    // would read back under the section above.
    if (section_ == NoSection) {
        // Only ever before the first header, so nothing is in front of it.
        doc_.sections.prepend(Section{});
        doc_.index.insert(QString(), 0);
        section_ = 0;
    }
    return &doc_.sections[section_];
}

void Parser::line(QByteArrayView line)
{
    if (first_) {
        first_ = false;
        if (line.startsWith("\xEF\xBB\xBF"))  // an editor's byte-order mark
            line = line.sliced(3);
    }
    line = trimmedBlanks(line);
    if (line.isEmpty() || line.front() == ';' || line.front() == '#')
        return;

    if (line.front() == '[') {
        const qsizetype close = line.indexOf(']');
        QByteArrayView name = close < 0 ? line.sliced(1) : line.sliced(1, close - 1);
        if (close < 0 || !trimmedBlanks(line.sliced(close + 1)).isEmpty())
            doc_.damaged = true;  // still the section the line names, as before
        const std::optional<QString> text = strictUtf8(name);
        if (!text || text->isEmpty()) {
            // Its keys belong to no section we could name: they are dropped.
            doc_.damaged = true;
            section_ = Nowhere;
            return;
        }
        // A header seen before goes on with that section, found by name at
        // once: a file of many headers must not cost their square.
        if (const auto seen = doc_.index.constFind(*text); seen != doc_.index.constEnd()) {
            section_ = *seen;
            return;
        }
        doc_.sections.append(Section{*text, {}});
        section_ = doc_.sections.size() - 1;
        doc_.index.insert(*text, section_);
        return;
    }

    // The first "=" splits the line, so a=b=c is key a with the value b=c; a line that has none,
    // or begins with one, is damage.
    const qsizetype equals = line.indexOf('=');
    const std::optional<QString> key =
        equals > 0 ? strictUtf8(trimmedBlanks(line.first(equals))) : std::nullopt;
    if (!key || key->isEmpty()) {
        doc_.damaged = true;
        return;
    }
    const QByteArrayView raw = line.sliced(equals + 1);
    Value value = decodeValue(raw);
    if (!value.asWritten)
        doc_.damaged = true;
    Section *s = current();
    if (!s) {
        doc_.damaged = true;
        return;
    }
    const QPair<qsizetype, QString> where(section_, *key);
    if (const auto seen = keys_.constFind(where); seen != keys_.constEnd()) {
        // A key given twice: the later line counts, as it always has; the
        // copy kept aside holds the other.
        doc_.damaged = true;
        Entry &e = s->entries[*seen];
        e.raw = raw.toByteArray();
        e.text = value.text;
        return;
    }
    keys_.insert(where, s->entries.size());
    s->entries.append(Entry{*key, raw.toByteArray(), value.text});
}

namespace {

// Splits what is read into lines, passing over any line longer than the
// limit without ever holding it.
class LineSplitter {
public:
    explicit LineSplitter(Parser &p) : p_(p) {}

    // False once the kept lines have reached their limit.
    bool feed(QByteArrayView bytes)
    {
        // Bytes may come in pieces of any size: an unfinished line stays in line_ until the next
        // call, so the caller must end the last one with endLine(). "\r\n" ends a line twice, and
        // the empty line between is ignored.
        while (!bytes.isEmpty()) {
            qsizetype end = 0;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
                ++end;
            take(bytes.first(end));
            if (end == bytes.size())
                return true;
            if (!endLine())
                return false;
            bytes = bytes.sliced(end + 1);
        }
        return true;
    }
    bool endLine()
    {
        bool more = true;
        if (overlong_) {
            p_.skipped();
        } else if (!line_.isEmpty()) {
            // Counted before the parser sees it, so comment lines weigh too; empty and overlong
            // ones do not. The line that crosses KeepLimit is dropped, earlier ones stay.
            kept_ += line_.size();
            if (kept_ > KeepLimit) {
                p_.skipped();
                more = false;
            } else {
                p_.line(line_);
            }
        }
        line_.clear();
        overlong_ = false;
        return more;
    }

private:
    void take(QByteArrayView part)
    {
        if (overlong_)
            return;
        // Checked before appending, so line_ never grows past LineLimit: 65536 bytes still fit,
        // one more drops the line, and endLine() reports it once.
        if (line_.size() + part.size() > LineLimit) {
            overlong_ = true;
            line_ = QByteArray();
            return;
        }
        line_ += part;
    }

    Parser &p_;
    QByteArray line_;
    bool overlong_ = false;
    qsizetype kept_ = 0;
};

}  // namespace

Document parse(QByteArrayView bytes)
{
    Parser parser;
    LineSplitter lines(parser);
    if (lines.feed(bytes))
        lines.endLine();
    return parser.finish();
}

FileRead readFile(const QString &path)
{
    plainfile::Reader file;
    const plainfile::Look found = file.open(path);
    if (found.kind == plainfile::Kind::Absent)
        return {FileState::Absent, {}, {}};
    if (found.kind != plainfile::Kind::Regular)
        return {FileState::Unreadable, {}, found.what};

    Parser parser;
    LineSplitter lines(parser);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qsizetype scanned = 0;
    bool more = true;
    while (more) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return {FileState::Unreadable, {}, QStringLiteral("unreadable")};
        if (got == 0) {
            more = lines.endLine();
            break;
        }
        scanned += got;
        more = lines.feed(QByteArrayView(chunk.constData(), got));
        // The limit is looked at after each chunk; full chunks of 64 KiB reach 8 MiB after 128
        // reads. One more byte tells a file of exactly that size, whose last line is then ended,
        // from a longer one, whose unfinished line is left out.
        if (more && scanned >= ScanLimit) {
            char probe = 0;
            if (file.read(&probe, 1) > 0)
                parser.skipped();  // the rest of an endless file stays unread
            else
                lines.endLine();
            break;
        }
    }
    return {FileState::Read, parser.finish(), {}};
}

}  // namespace pindrax::storefile
