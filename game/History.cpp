/*
 * Writes a finished game as one line of text, reads such lines back, and edits or summarises a
 * whole text of them. A line counts as a game only once readLine has checked each field and
 * replayed its turns to the stored score; parse, isKept, turnsOf and withoutPlayer all judge lines
 * through it. Entries carry offsets into the text and Stats carries pointers into the entries, so
 * the text and the Read must stay unchanged while those are in use. Nothing here keeps state
 * between calls or touches a file: edits return a new text.
 */
#include "game/History.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pindrax::history {

namespace st = strategy;

namespace {

constexpr QByteArrayView Tag = "P1";
constexpr int FieldCount = 8;
constexpr int MaxScore = 2000;    // more than thirteen boxes can hold (1575)
constexpr double MaxCost = 10000;  // far more than a game can give away

// These words are stored in the lines and matched exactly, case included. Changing one makes the
// lines already written with it read as damaged.
constexpr std::array<std::pair<Seat, const char *>, 5> SeatWords = {{
    {Seat::Person, "Person"},
    {Seat::Beginner, "Beginner"},
    {Seat::Casual, "Casual"},
    {Seat::Good, "Good"},
    {Seat::Expert, "Expert"},
}};

// Escaping keeps a tab or line break in a name from splitting the field or the line: a tab becomes
// \x09. The backslash itself becomes \x5C, so a backslash in a stored name always starts an
// escape. Bytes of 0x80 and above pass through as UTF-8.
QByteArray escapedName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Gives -1 for anything but a hex digit. Lower case is accepted too, although escapedName writes
// upper case.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes escapedName byte by byte and decodes UTF-8 only at the end, since an escape stands for
// one byte and not for a character. A raw control byte, a broken escape, invalid UTF-8, an empty
// name or one that is too long gives nothing.
std::optional<QString> nameOf(QByteArrayView field)
{
    QByteArray utf8;
    utf8.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return std::nullopt;  // written escaped, never as it is
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // An escape takes four characters, so the index i + 3 must still lie inside the field.
        if (i + 3 >= field.size() || field[i + 1] != 'x')
            return std::nullopt;
        const int high = hexDigit(field[i + 2]), low = hexDigit(field[i + 3]);
        if (high < 0 || low < 0)
            return std::nullopt;
        utf8 += static_cast<char>(high * 16 + low);
        // Skips the x and the two digits; the loop's own step passes the backslash.
        i += 3;
    }
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = decode(utf8);
    if (decode.hasError() || name.isEmpty() || name.size() > MaxNameLength)
        return std::nullopt;
    return name;
}

// Accepts plain digits only, within low..high, and no sign or spaces. A leading zero is refused,
// so each number has one spelling: "7" passes, "07" does not.
std::optional<int> wholeNumber(QByteArrayView field, int low, int high)
{
    // Nine digits at most keep n within an int: 999999999 still fits.
    if (field.isEmpty() || field.size() > 9)
        return std::nullopt;
    int n = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high || (field.size() > 1 && field[0] == '0'))
        return std::nullopt;
    return n;
}

// Digits, a point and up to six more digits: the form the game writes.
std::optional<double> costOf(QByteArrayView field)
{
    const qsizetype point = field.indexOf('.');
    // At least one digit is needed on each side of the point: "0.5" passes, ".5", "5." and "5" do
    // not. A second point fails the digit test below.
    if (point < 1 || field.size() - point - 1 < 1 || field.size() - point - 1 > 6)
        return std::nullopt;
    for (qsizetype i = 0; i < field.size(); ++i)
        if (i != point && (field[i] < '0' || field[i] > '9'))
            return std::nullopt;
    bool ok = false;
    const double cost = field.toDouble(&ok);
    if (!ok || !std::isfinite(cost) || cost < 0 || cost > MaxCost)
        return std::nullopt;
    return cost;
}

// "2026-12-21T10:15:30", a date and time that exist.
bool finishedFormOk(QByteArrayView f)
{
    if (f.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const char c = f[i];
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (separator) {
            if (c != (i == 10 ? 'T' : (i < 10 ? '-' : ':')))
                return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // Each of these positions has just been found to hold a digit, so the sums need no further
    // check.
    const int month = (f[5] - '0') * 10 + (f[6] - '0');
    const int day = (f[8] - '0') * 10 + (f[9] - '0');
    const int hour = (f[11] - '0') * 10 + (f[12] - '0');
    const int minute = (f[14] - '0') * 10 + (f[15] - '0');
    const int second = (f[17] - '0') * 10 + (f[18] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 && second < 60;
}

// A tag of a later form: "P" and a number above 1.
bool laterTag(QByteArrayView tag)
{
    if (tag.size() < 2 || tag[0] != 'P')
        return false;
    // Starting at 2 leaves this form's own "P1" out, and the refusal of leading zeros leaves "P02"
    // out as well.
    const std::optional<int> n = wholeNumber(tag.sliced(1), 2, 999999);
    return n.has_value();
}

// The fields of a line, or nothing when they are not eight.
bool splitFields(QByteArrayView line, std::array<QByteArrayView, FieldCount> &fields)
{
    int n = 0;
    qsizetype from = 0;
    // Runs one step past the last character so that the end of the line closes the last field.
    // Empty fields count: seven tabs always make eight fields. The fields are views into the line,
    // whose bytes must outlive them.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            // A ninth field is refused before it could be written past the array.
            if (n == FieldCount)
                return false;
            fields[n++] = line.sliced(from, i - from);
            from = i + 1;
        }
    }
    return n == FieldCount;
}

enum class LineKind { Ours, Later, Damaged, Blank };

// Fills e, and turns when given, only when the result is Ours; otherwise both are left as they
// were. The line's place in the text is not known here, so parse sets lineStart and lineLength.
LineKind readLine(QByteArrayView line, Entry &e, std::vector<TurnRecord> *turns = nullptr)
{
    if (line.isEmpty())
        return LineKind::Blank;
    if (line.size() > MaxLineBytes)
        return LineKind::Damaged;
    std::array<QByteArrayView, FieldCount> f;
    const qsizetype tab = line.indexOf('\t');
    // Tested before the fields are split, because a later form may have another number of fields
    // and would otherwise count as damaged.
    if (tab > 0 && laterTag(line.first(tab)))
        return LineKind::Later;
    if (!splitFields(line, f) || f[0] != Tag || !finishedFormOk(f[1]))
        return LineKind::Damaged;
    const std::optional<Seat> seat = seatOfWord(f[2]);
    const std::optional<int> players = wholeNumber(f[3], 1, MaxPlayers);
    const std::optional<int> score = wholeNumber(f[4], 0, MaxScore);
    if (!seat || !players || !score)
        return LineKind::Damaged;
    std::optional<double> cost;
    if (f[5] != "-") {
        cost = costOf(f[5]);
        if (!cost)
            return LineKind::Damaged;
    }
    std::optional<QString> name = nameOf(f[6]);
    if (!name)
        return LineKind::Damaged;
    std::optional<std::vector<TurnRecord>> played = decodeTurns(f[7]);
    if (!played || played->size() != st::BoxCount)
        return LineKind::Damaged;
    PlayerRecord record;
    record.turns = std::move(*played);
    const st::Card card = record.card();
    // The score field must equal what the replayed turns come to, so changing one without the
    // other makes the line damaged.
    if (card.total() != *score)
        return LineKind::Damaged;
    e.finished = QString::fromLatin1(f[1]);
    e.name = std::move(*name);
    e.seat = *seat;
    e.players = *players;
    e.score = *score;
    e.cost = cost;
    e.upperBonus = card.upperBonus();
    e.fives = 0;
    // Looks at every throw and not just the last of a turn, so one turn can add more than one.
    for (const TurnRecord &t : record.turns)
        for (const ThrowRecord &thrown : t.throws)
            e.fives += st::isPindrax(thrown.dice) ? 1 : 0;
    // Moved out last, since the loop above still reads the turns.
    if (turns)
        *turns = std::move(record.turns);
    return LineKind::Ours;
}

// Calls `each` with every line of the text (without its line break) and
// where it starts.
template <typename Each>
void forEachLine(const QByteArray &text, Each &&each)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        const void *nl = std::memchr(data + at, '\n', static_cast<std::size_t>(size - at));
        const qsizetype end = nl ? static_cast<const char *>(nl) - data : size;
        qsizetype length = end - at;
        // A line break written as CR LF reads the same.
        if (length > 0 && data[at + length - 1] == '\r')
            --length;
        each(QByteArrayView(data + at, length), at, end);
        at = end + 1;
    }
}

QByteArray fixed6(double x)
{
    return QByteArray::number(x, 'f', 6);
}

}  // namespace

const char *seatWord(Seat seat)
{
    for (const auto &[s, word] : SeatWords)
        if (s == seat)
            return word;
    return "Person";
}

std::optional<Seat> seatOfWord(QByteArrayView word)
{
    for (const auto &[s, w] : SeatWords)
        if (word == QByteArrayView(w))
            return s;
    return std::nullopt;
}

// The score is worked out from the turns by the same card() that readLine checks against, so the
// two agree. For the line to read back, the record needs thirteen turns and a name of 1 to
// MaxNameLength characters, and `finished` its 19-character form.
QByteArray line(const PlayerRecord &record, const QString &finished, int players, std::optional<double> cost)
{
    QByteArray out;
    out.reserve(512);
    out += Tag;
    out += '\t';
    out += finished.toLatin1();
    out += '\t';
    out += seatWord(record.seat);
    out += '\t';
    out += QByteArray::number(players);
    out += '\t';
    out += QByteArray::number(record.card().total());
    out += '\t';
    out += cost ? fixed6(*cost) : QByteArray("-");
    out += '\t';
    out += escapedName(record.name);
    out += '\t';
    out += encodeTurns(record.turns);
    out += '\n';
    return out;
}

Read parse(const QByteArray &text)
{
    Read r;
    // Only a guess at the number of lines, to spare reallocations; a wrong guess does no harm.
    r.entries.reserve(static_cast<std::size_t>(text.size() / 400 + 1));
    forEachLine(text, [&r](QByteArrayView line, qsizetype start, qsizetype) {
        Entry e;
        switch (readLine(line, e)) {
        case LineKind::Ours:
            e.lineStart = start;
            e.lineLength = line.size();
            r.entries.push_back(std::move(e));
            break;
        case LineKind::Later: ++r.later; break;
        case LineKind::Damaged: ++r.damaged; break;
        case LineKind::Blank: break;
        }
    });
    return r;
}

bool isKept(QByteArrayView line)
{
    // As the lines are read: a line break written as CR LF reads the same.
    if (line.endsWith('\r'))
        line.chop(1);
    Entry e;
    const LineKind kind = readLine(line, e);
    return kind == LineKind::Ours || kind == LineKind::Later;
}

// Entries do not hold their turns, so the line is read again from its place. The text must be the
// one the entry was parsed from: after an edit the offsets may point elsewhere.
std::optional<std::vector<TurnRecord>> turnsOf(const QByteArray &text, const Entry &entry)
{
    if (entry.lineStart < 0 || entry.lineStart + entry.lineLength > text.size())
        return std::nullopt;
    Entry again;
    std::vector<TurnRecord> turns;
    if (readLine(QByteArrayView(text).sliced(entry.lineStart, entry.lineLength), again, &turns) != LineKind::Ours)
        return std::nullopt;
    return turns;
}

std::vector<Player> players(const Read &read)
{
    std::vector<Player> all;
    for (const Entry &e : read.entries) {
        const Player p{e.name, e.seat};
        // Name and seat together make a player, so a person and an Expert both called "Ann" are
        // listed separately.
        if (std::find(all.begin(), all.end(), p) == all.end())
            all.push_back(p);
    }
    std::stable_sort(all.begin(), all.end(), [](const Player &a, const Player &b) {
        if ((a.seat == Seat::Person) != (b.seat == Seat::Person))
            return a.seat == Seat::Person;
        const int byName = QString::localeAwareCompare(a.name, b.name);
        if (byName != 0)
            return byName < 0;
        return static_cast<int>(a.seat) < static_cast<int>(b.seat);
    });
    return all;
}

// Returns all zeros and no entries for a player without games, before any division by their
// number.
Stats stats(const Read &read, const Player &player)
{
    Stats s;
    std::int64_t sum = 0, squares = 0;
    int bonus = 0;
    double cost = 0;
    for (const Entry &e : read.entries) {
        if (e.name != player.name || e.seat != player.seat)
            continue;
        // Points into read.entries, so the Read must outlive the Stats and its vector must not
        // grow or move meanwhile.
        s.entries.push_back(&e);
        if (s.games == 0) {
            s.best = e.score;
            s.worst = e.score;
        }
        ++s.games;
        sum += e.score;
        squares += static_cast<std::int64_t>(e.score) * e.score;
        s.best = std::max(s.best, e.score);
        s.worst = std::min(s.worst, e.score);
        bonus += e.upperBonus ? 1 : 0;
        s.fives += e.fives;
        if (e.cost) {
            ++s.costed;
            cost += *e.cost;
        }
    }
    if (s.games == 0)
        return s;
    const double n = s.games;
    s.mean = static_cast<double>(sum) / n;
    if (s.games > 1) {
        // n * sum of squares - sum^2, in whole numbers: exact.
        const double spread = static_cast<double>(static_cast<std::int64_t>(s.games) * squares - sum * sum);
        // The sample deviation, dividing by n - 1. For scores 200 and 220, spread is 2 * 88400 -
        // 420 * 420 = 400, and 400 / (2 * 1) = 200 gives about 14.14.
        s.stddev = std::sqrt(std::max(0.0, spread) / (n * (n - 1)));
    }
    s.bonusShare = bonus / n;
    if (s.costed > 0)
        s.meanCost = cost / s.costed;
    if (s.costed >= 4) {
        std::vector<double> last;
        // Walks back from the newest game, passing over those without a cost, until twenty costs
        // are found; the reverse below puts the oldest first again.
        for (auto it = s.entries.rbegin(); it != s.entries.rend() && last.size() < 20; ++it)
            if ((*it)->cost)
                last.push_back(*(*it)->cost);
        std::reverse(last.begin(), last.end());
        const std::size_t half = last.size() / 2;
        // With an odd count the oldest is left out, so both halves are alike.
        const std::size_t from = last.size() - 2 * half;
        double earlier = 0, later = 0;
        for (std::size_t i = 0; i < half; ++i) {
            earlier += last[from + i];
            later += last[from + half + i];
        }
        // With costs 9, 6, 4, 3, 1 the 9 is left out; the halves add up to 10 and 4, so the trend
        // is (4 - 10) / 2 = -3 over 4 games.
        s.trend = (later - earlier) / static_cast<double>(half);
        s.trendGames = static_cast<int>(2 * half);
    }
    return s;
}

QByteArray withoutPlayer(const QByteArray &text, const Player &player)
{
    QByteArray out;
    out.reserve(text.size());
    forEachLine(text, [&](QByteArrayView line, qsizetype start, qsizetype end) {
        Entry e;
        // Only valid lines of this form can match, so damaged, later and blank lines stay in the
        // text.
        if (readLine(line, e) == LineKind::Ours && e.name == player.name && e.seat == player.seat)
            return;
        out += QByteArrayView(text).sliced(start, end - start);
        // A last line that had no line break gains one here.
        out += '\n';
    });
    return out;
}

// Takes the line without its break. A line that does not split into eight fields also comes back
// unchanged. The cost must lie within 0..MaxCost, or the new line reads as damaged.
QByteArray withCost(QByteArrayView line, double cost)
{
    std::array<QByteArrayView, FieldCount> f;
    if (!splitFields(line, f) || f[5] != "-")
        return line.toByteArray();
    QByteArray out;
    out.reserve(line.size() + 12);
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            out += '\t';
        // The temporary from fixed6 lives until the end of this statement, which is long enough
        // for the append; a view of it kept in a variable would dangle.
        out += i == 5 ? QByteArrayView(fixed6(cost)) : f[i];
    }
    return out;
}

QByteArray replaceLines(const QByteArray &text, const std::vector<std::pair<QByteArray, QByteArray>> &lines)
{
    QHash<QByteArray, QByteArray> by;
    by.reserve(static_cast<qsizetype>(lines.size()));
    // When a line is listed twice, the later replacement wins.
    for (const auto &[was, now] : lines)
        by.insert(was, now);
    QByteArray out;
    out.reserve(text.size() + static_cast<qsizetype>(lines.size()) * 12);
    forEachLine(text, [&](QByteArrayView line, qsizetype start, qsizetype end) {
        if (!by.isEmpty()) {
            // Lines are matched by their whole text, so every identical copy in the text is
            // replaced. A replaced line ends in a plain LF even where it had CR LF.
            const auto it = by.constFind(line.toByteArray());
            if (it != by.constEnd()) {
                out += *it;
                out += '\n';
                return;
            }
        }
        out += QByteArrayView(text).sliced(start, end - start);
        out += '\n';
    });
    return out;
}

// A count of zero or less gives an empty result; a width of zero or less gives `count` empty bins,
// avoiding a division by zero.
std::vector<int> bins(const std::vector<int> &scores, int from, int width, int count)
{
    std::vector<int> b(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (count <= 0 || width <= 0)
        return b;
    for (int score : scores) {
        // With from 100, width 50 and count 4, 149 falls in bin 0, 150 in bin 1 and 400 in bin 3,
        // as 6 is capped. Scores below `from` are caught first, since 40 would otherwise give
        // index -1.
        const int i = score < from ? 0 : std::min((score - from) / width, count - 1);
        ++b[static_cast<std::size_t>(i)];
    }
    return b;
}

}  // namespace pindrax::history
