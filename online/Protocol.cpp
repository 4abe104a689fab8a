/*
 * Translates the table's messages to and from small XML elements and limits how fast a sender may
 * send. Writing puts the common attributes first and then those of the message's kind. Reading
 * works in stages: size, element and namespace, common fields, fields of the kind, then the
 * children or the end of the element; the first stage that fails names the refusal. A message is
 * handed over only when the whole document has been read. The name tables serve both directions,
 * so what one side writes the other can look up.
 */
#include "online/Protocol.h"

#include "online/FairDice.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace pindrax::online {

namespace {

struct KindName {
    MessageKind kind;
    const char *name;
};
// Searched by kind for writing and by name for reading. A kind without an entry here would be
// written with an empty name and could not be read at all.
constexpr std::array<KindName, 15> KindNames = {{
    {MessageKind::Open, "open"},       {MessageKind::Arrive, "arrive"}, {MessageKind::Seat, "seat"},
    {MessageKind::Start, "start"},     {MessageKind::Throw, "throw"},   {MessageKind::Reveal, "reveal"},
    {MessageKind::Stand, "stand"},     {MessageKind::Box, "box"},       {MessageKind::Undo, "undo"},
    {MessageKind::Continue, "continue"}, {MessageKind::Gone, "gone"},   {MessageKind::Replace, "replace"},
    {MessageKind::Back, "back"},       {MessageKind::Out, "out"},       {MessageKind::Refused, "refused"},
}};

struct RefusalName {
    Refusal reason;
    const char *code;
};
// These codes travel in Refused messages, while refusalText gives the words for the screen.
// Changing a code changes the protocol; changing a text does not.
constexpr std::array<RefusalName, 15> RefusalCodes = {{
    {Refusal::TooLarge, "large"},      {Refusal::Garbage, "garbage"},    {Refusal::LaterVersion, "version"},
    {Refusal::Malformed, "malformed"}, {Refusal::Anonymous, "anonymous"}, {Refusal::Replayed, "replayed"},
    {Refusal::Muted, "muted"},         {Refusal::NotHost, "host"},       {Refusal::NotSeated, "seated"},
    {Refusal::NotYourSeat, "seat"},    {Refusal::OutOfTurn, "turn"},     {Refusal::AgainstRules, "rules"},
    {Refusal::LinkMismatch, "link"},   {Refusal::WrongGame, "game"},     {Refusal::NotAllowed, "allowed"},
}};

// The position is the numeric value of the Level, in both directions, so this order must follow
// the enumeration.
constexpr std::array<const char *, 4> LevelCodes = {"beginner", "casual", "good", "expert"};

// The kinds that carry a game id and belong to a running game. Start has an id too, but callers
// test for it separately. A newly added kind counts as in the game unless it is listed here.
bool inGame(MessageKind k)
{
    switch (k) {
    case MessageKind::Open:
    case MessageKind::Arrive:
    case MessageKind::Seat:
    case MessageKind::Start:
    case MessageKind::Refused:
        return false;
    default:
        return true;
    }
}

// The kinds with a `seat` attribute. Seat itself is not among them: it carries its number as `n`.
bool hasSeat(MessageKind k)
{
    return k == MessageKind::Throw || k == MessageKind::Stand || k == MessageKind::Box || k == MessageKind::Undo
           || k == MessageKind::Continue;
}

// Lower-case hexadecimal of exactly `bytes` bytes.
std::optional<QByteArray> hexOf(QStringView text, int bytes)
{
    // A missing attribute reads as empty text and fails here, so callers need no separate test for
    // it. For 16 bytes the text must have 32 characters.
    if (text.size() != bytes * 2)
        return std::nullopt;
    // Each character is tested because fromHex skips those that are not hexadecimal and would
    // return fewer bytes without complaint. Capitals are refused, so a value has just one
    // spelling.
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

// A decimal without sign or leading zero, from 1 to `largest`.
std::optional<quint64> numberOf(QStringView text, quint64 largest)
{
    // Sixteen digits stay far below the limit of 64 bits, so the sum below cannot overflow before
    // it is compared with `largest`. Refusing a leading zero also refuses 0 itself, which is why
    // seats and participants are numbered from 1 in the text.
    if (text.isEmpty() || text.size() > 16 || text.front() == u'0')
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
    }
    if (value > largest)
        return std::nullopt;
    return value;
}

// `largest` must not be negative, since it is converted to an unsigned number; the result then
// always fits an int.
std::optional<int> intOf(QStringView text, int largest)
{
    const auto n = numberOf(text, static_cast<quint64>(largest));
    if (!n)
        return std::nullopt;
    return static_cast<int>(*n);
}

bool plausibleJid(const QString &jid)
{
    // A slash would begin the resource part of an address, so only bare addresses pass.
    if (jid.isEmpty() || jid.size() > limits::JidChars || jid.contains(u'/'))
        return false;
    // Blanks must be kept out because the `who` list of an Out message is separated by them.
    return std::none_of(jid.begin(), jid.end(), [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

QString heldText(const std::array<bool, rules::DiceCount> &held)
{
    QString text;
    for (bool h : held)
        text += h ? u'1' : u'0';
    return text;
}

// Holds the stream by reference, so the attributes are those of the element the stream stands on
// at the moment of the call. readStart relies on this: one Reader serves the outer element and
// then each child.
struct Reader {
    QXmlStreamReader &xml;
    QStringView attr(const char *name) const { return xml.attributes().value(QLatin1String(name)); }
    bool has(const char *name) const { return xml.attributes().hasAttribute(QLatin1String(name)); }
};

}  // namespace

QString refusalText(Refusal reason)
{
    switch (reason) {
    case Refusal::TooLarge: return QCoreApplication::translate("Table", "Too Large");
    case Refusal::Garbage: return QCoreApplication::translate("Table", "Not A Message Of The Table");
    case Refusal::LaterVersion: return QCoreApplication::translate("Table", "Of A Later Version Of The Table");
    case Refusal::Malformed: return QCoreApplication::translate("Table", "Incomplete Or Damaged");
    case Refusal::Anonymous: return QCoreApplication::translate("Table", "Sender Not Named By The Room");
    case Refusal::Replayed: return QCoreApplication::translate("Table", "Sent Before Or Out Of Order");
    case Refusal::Muted: return QCoreApplication::translate("Table", "Sender Is Out Of This Game");
    case Refusal::NotHost: return QCoreApplication::translate("Table", "Only The Host May Do That");
    case Refusal::NotSeated: return QCoreApplication::translate("Table", "Sender Does Not Sit At The Table");
    case Refusal::NotYourSeat: return QCoreApplication::translate("Table", "Not The Sender's Seat");
    case Refusal::OutOfTurn: return QCoreApplication::translate("Table", "Out Of Turn");
    case Refusal::AgainstRules: return QCoreApplication::translate("Table", "Against The Rules");
    case Refusal::LinkMismatch: return QCoreApplication::translate("Table", "Link Does Not Match The Commitment");
    case Refusal::WrongGame: return QCoreApplication::translate("Table", "From Another Game");
    case Refusal::NotAllowed: return QCoreApplication::translate("Table", "Sender May Not Do That");
    }
    return {};
}

// The name and the reason are put in by one call of arg, so a `%1` or `%2` inside a name is not
// replaced in turn.
QString refusalLine(const QString &name, Refusal reason)
{
    return QCoreApplication::translate("Table", "Message From %1 Refused:  %2").arg(name, refusalText(reason));
}

QString refusalCode(Refusal reason)
{
    for (const RefusalName &r : RefusalCodes)
        if (r.reason == reason)
            return QLatin1String(r.code);
    return {};
}

// Only an exact code matches. An unknown one gives no value, and readFields then refuses the
// message as malformed.
std::optional<Refusal> refusalOfCode(const QString &code)
{
    for (const RefusalName &r : RefusalCodes)
        if (code == QLatin1String(r.code))
            return r.reason;
    return std::nullopt;
}

QString levelCode(Level level)
{
    // There is no range check: the level must be one of the four positions of the table.
    return QLatin1String(LevelCodes[static_cast<std::size_t>(level)]);
}

std::optional<Level> levelOfCode(const QString &code)
{
    for (std::size_t i = 0; i < LevelCodes.size(); ++i)
        if (code == QLatin1String(LevelCodes[i]))
            return static_cast<Level>(i);
    return std::nullopt;
}

QString kindName(MessageKind kind)
{
    for (const KindName &k : KindNames)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return {};
}

// Names are compared as plain text, so spellings that differ only in case have to become one.
// Decoding applies this to each name it stores; encoding writes names as they are given.
QString normalJid(const QString &jid)
{
    return jid.toCaseFolded();
}

// ---- writing ----------------------------------------------------------------

QByteArray encode(const Message &m)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    const QString ns = QLatin1String(Namespace);
    // Declared ahead of the element, so that it and its children are written without a prefix.
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, kindName(m.kind));
    xml.writeAttribute(QStringLiteral("seq"), QString::number(m.seq));
    if (inGame(m.kind) || m.kind == MessageKind::Start)
        xml.writeAttribute(QStringLiteral("game"), m.game);
    // Seats count from 0 in memory and from 1 in the text: seat 0 is written as 1, and readFields
    // takes the one off again.
    if (hasSeat(m.kind))
        xml.writeAttribute(QStringLiteral("seat"), QString::number(m.seat + 1));
    switch (m.kind) {
    case MessageKind::Open:
    case MessageKind::Stand:
    case MessageKind::Undo:
    case MessageKind::Continue:
    case MessageKind::Back:
        break;
    case MessageKind::Arrive:
        // `digest` has two uses: the commitment in an Arrive, a round's link in a Reveal.
        xml.writeAttribute(QStringLiteral("commit"), QString::fromLatin1(m.digest.toHex()));
        break;
    case MessageKind::Seat:
        xml.writeAttribute(QStringLiteral("n"), QString::number(m.seat + 1));
        // At most one of the three is written, in this order of precedence, because the reader
        // refuses a seat with two. With none of them the element has only its number, which the
        // reader accepts.
        if (m.free)
            xml.writeAttribute(QStringLiteral("free"), QStringLiteral("1"));
        else if (m.level)
            xml.writeAttribute(QStringLiteral("level"), levelCode(*m.level));
        else if (!m.to.isEmpty())
            xml.writeAttribute(QStringLiteral("to"), m.to);
        break;
    case MessageKind::Start:
        // A Start without a level is written as Good, since the reader insists on the attribute.
        xml.writeAttribute(QStringLiteral("level"), levelCode(m.level.value_or(Level::Good)));
        xml.writeAttribute(QStringLiteral("link"), QString::number(m.linkWaitMs));
        xml.writeAttribute(QStringLiteral("gone"), QString::number(m.goneWaitMs));
        // The participants go before the seats: a seat names its player by position in this list,
        // and readStart refuses a `p` that follows a seat.
        for (const QString &p : m.participants) {
            xml.writeStartElement(ns, QStringLiteral("p"));
            xml.writeAttribute(QStringLiteral("jid"), p);
            xml.writeEndElement();
        }
        for (std::size_t i = 0; i < m.seats.size(); ++i) {
            xml.writeStartElement(ns, QStringLiteral("seat"));
            xml.writeAttribute(QStringLiteral("n"), QString::number(i + 1));
            if (m.seats[i].level)
                xml.writeAttribute(QStringLiteral("level"), levelCode(*m.seats[i].level));
            else
                xml.writeAttribute(QStringLiteral("p"), QString::number(m.seats[i].participant + 1));
            xml.writeEndElement();
        }
        break;
    case MessageKind::Throw:
        xml.writeAttribute(QStringLiteral("held"), heldText(m.held));
        break;
    case MessageKind::Reveal:
        xml.writeAttribute(QStringLiteral("round"), QString::number(m.round));
        xml.writeAttribute(QStringLiteral("link"), QString::fromLatin1(m.digest.toHex()));
        break;
    case MessageKind::Box:
        xml.writeAttribute(QStringLiteral("box"), rules::boxCode(m.box));
        break;
    case MessageKind::Gone:
    case MessageKind::Replace:
        // An empty list gives an empty name here, which the reader would refuse as malformed.
        xml.writeAttribute(QStringLiteral("who"), m.who.value(0));
        break;
    case MessageKind::Out:
        // Several names share one attribute, parted by single blanks; the reader splits at each
        // blank.
        xml.writeAttribute(QStringLiteral("who"), m.who.join(u' '));
        xml.writeAttribute(QStringLiteral("reason"), m.outReason == OutReason::Flood ? QStringLiteral("flood") : QStringLiteral("link"));
        if (m.outReason == OutReason::Link)
            xml.writeAttribute(QStringLiteral("round"), QString::number(m.round));
        break;
    case MessageKind::Refused:
        xml.writeAttribute(QStringLiteral("who"), m.who.value(0));
        xml.writeAttribute(QStringLiteral("reason"), refusalCode(m.refusal));
        // 0 stands for no number and is left out, as numberOf would not accept it.
        if (m.refusedSeq > 0)
            xml.writeAttribute(QStringLiteral("of"), QString::number(m.refusedSeq));
        break;
    }
    xml.writeEndElement();
    return out;
}

// ---- reading ----------------------------------------------------------------

namespace {

std::optional<Refusal> readFields(Reader r, Message &m);
std::optional<Refusal> readStart(QXmlStreamReader &xml, Message &m);

}  // namespace

// Returns either a message or a refusal. The message is set in the last step only, so none of the
// early returns hands out a half-filled one.
Decoded decode(const QByteArray &payload)
{
    Decoded d;
    // Tested before the parser is set up, so an oversized payload costs no parsing.
    if (payload.size() > limits::PayloadBytes) {
        d.refusal = Refusal::TooLarge;
        return d;
    }
    QXmlStreamReader xml(payload);
    // Every token before the element: only the declaration, blanks and comments.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            break;
        if (token == QXmlStreamReader::StartDocument || token == QXmlStreamReader::Comment
            || (token == QXmlStreamReader::Characters && xml.isWhitespace()))
            continue;
        // A DTD (and with it any entity of its own), text, or an error.
        d.refusal = Refusal::Garbage;
        return d;
    }
    // The loop can also end because the input did, without an element having been found.
    if (xml.tokenType() != QXmlStreamReader::StartElement) {
        d.refusal = Refusal::Garbage;
        return d;
    }
    const QStringView ns = xml.namespaceUri();
    if (ns != QLatin1String(Namespace)) {
        static const QLatin1String family("urn:pindrax:table:");
        // The namespace ends in the version: `urn:pindrax:table:2` gives 2 and is reported as a
        // later version. Endings such as `02`, `0` or `x` are no number to numberOf and count as
        // garbage, like any foreign namespace.
        const auto later = ns.startsWith(family) ? numberOf(ns.mid(family.size()), 1000000) : std::nullopt;
        d.refusal = later && *later > 1 ? Refusal::LaterVersion : Refusal::Garbage;
        return d;
    }
    Message m;
    bool known = false;
    for (const KindName &k : KindNames)
        if (xml.name() == QLatin1String(k.name)) {
            m.kind = k.kind;
            known = true;
        }
    // An unknown name in the right namespace is garbage, whereas a known one with bad fields is
    // malformed.
    if (!known) {
        d.refusal = Refusal::Garbage;
        return d;
    }
    Reader r{xml};
    const auto seq = numberOf(r.attr("seq"), limits::LargestSeq);
    if (!seq) {
        d.refusal = Refusal::Malformed;
        return d;
    }
    // Stored in the result right away, so that a refusal from any later step can still say which
    // message it concerns.
    m.seq = d.seq = *seq;
    // Has to run before the next readNext, which would move the stream off this element and its
    // attributes.
    if (auto refused = readFields(r, m)) {
        d.refusal = *refused;
        return d;
    }
    if (m.kind == MessageKind::Start) {
        if (auto refused = readStart(xml, m)) {
            d.refusal = *refused;
            return d;
        }
    } else {
        // No children: the element ends here.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Comment || (token == QXmlStreamReader::Characters && xml.isWhitespace()))
                continue;
            // Broken XML is garbage; well-formed text or a child element where none belongs is
            // malformed.
            d.refusal = token == QXmlStreamReader::Invalid ? Refusal::Garbage : Refusal::Malformed;
            return d;
        }
    }
    // Nothing but blanks and comments after it.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Comment
            || (token == QXmlStreamReader::Characters && xml.isWhitespace()))
            continue;
        d.refusal = Refusal::Garbage;
        return d;
    }
    // The reader also reports its end after an error, so leaving the loop does not by itself prove
    // that the document was complete.
    if (xml.hasError()) {
        d.refusal = Refusal::Garbage;
        return d;
    }
    d.message = std::move(m);
    return d;
}

namespace {

// Reads the attributes by kind and returns a refusal, or nothing when all is well. On a refusal
// `m` may be partly filled; decode then drops it.
std::optional<Refusal> readFields(Reader r, Message &m)
{
    if (inGame(m.kind) || m.kind == MessageKind::Start) {
        // The conversion serves only to check the form, 32 hexadecimal digits; the id is kept as
        // text.
        const auto game = hexOf(r.attr("game"), 16);
        if (!game)
            return Refusal::Malformed;
        m.game = r.attr("game").toString();
    }
    if (hasSeat(m.kind)) {
        const auto seat = intOf(r.attr("seat"), limits::Seats);
        if (!seat)
            return Refusal::Malformed;
        m.seat = *seat - 1;
    }
    switch (m.kind) {
    case MessageKind::Open:
    case MessageKind::Stand:
    case MessageKind::Undo:
    case MessageKind::Continue:
    case MessageKind::Back:
    // The other attributes of a Start are read in readStart, together with its children.
    case MessageKind::Start:
        break;
    case MessageKind::Arrive: {
        const auto commit = hexOf(r.attr("commit"), DigestBytes);
        if (!commit)
            return Refusal::Malformed;
        m.digest = *commit;
        break;
    }
    case MessageKind::Seat: {
        const auto n = intOf(r.attr("n"), limits::Seats);
        if (!n)
            return Refusal::Malformed;
        m.seat = *n - 1;
        // None of the three is allowed and leaves the seat's fields at their defaults; two or more
        // would contradict each other.
        const int ways = int(r.has("free")) + int(r.has("level")) + int(r.has("to"));
        if (ways > 1)
            return Refusal::Malformed;
        if (r.has("free")) {
            // Only the value 1 counts, so `free` with a 0 is refused and not read as a seat that
            // is taken.
            if (r.attr("free") != u"1")
                return Refusal::Malformed;
            m.free = true;
        } else if (r.has("level")) {
            m.level = levelOfCode(r.attr("level").toString());
            if (!m.level)
                return Refusal::Malformed;
        } else if (r.has("to")) {
            m.to = normalJid(r.attr("to").toString());
            if (!plausibleJid(m.to))
                return Refusal::Malformed;
        }
        break;
    }
    case MessageKind::Throw: {
        const QStringView held = r.attr("held");
        if (held.size() != rules::DiceCount)
            return Refusal::Malformed;
        // One character per die, in the order of the dice: `10010` holds the first and the fourth.
        for (int i = 0; i < rules::DiceCount; ++i) {
            if (held[i] != u'0' && held[i] != u'1')
                return Refusal::Malformed;
            m.held[static_cast<std::size_t>(i)] = held[i] == u'1';
        }
        break;
    }
    case MessageKind::Reveal: {
        // Round 0 would be the commitment, which is never revealed as a link; intOf refuses it
        // along with rounds past the chain.
        const auto round = intOf(r.attr("round"), HashChain::Length);
        const auto link = hexOf(r.attr("link"), DigestBytes);
        if (!round || !link)
            return Refusal::Malformed;
        m.round = *round;
        m.digest = *link;
        break;
    }
    case MessageKind::Box:
        m.box = rules::boxOfCode(r.attr("box").toString());
        if (m.box < 0)
            return Refusal::Malformed;
        break;
    case MessageKind::Gone:
    case MessageKind::Replace:
    case MessageKind::Refused: {
        // Folded first and checked after, so the check applies to the form that is stored.
        const QString who = normalJid(r.attr("who").toString());
        if (!plausibleJid(who))
            return Refusal::Malformed;
        m.who = {who};
        if (m.kind == MessageKind::Refused) {
            const auto reason = refusalOfCode(r.attr("reason").toString());
            if (!reason)
                return Refusal::Malformed;
            m.refusal = *reason;
            // The number of the refused message is optional, but when it is present it must be a
            // valid one.
            if (r.has("of")) {
                const auto of = numberOf(r.attr("of"), limits::LargestSeq);
                if (!of)
                    return Refusal::Malformed;
                m.refusedSeq = *of;
            }
        }
        break;
    }
    case MessageKind::Out: {
        // Splitting an empty text gives one empty part, so a missing attribute is caught by
        // plausibleJid below, as are two blanks in a row.
        const QStringList who = r.attr("who").toString().split(u' ');
        if (who.isEmpty() || who.size() > limits::Participants)
            return Refusal::Malformed;
        for (const QString &w : who) {
            const QString jid = normalJid(w);
            // Compared after folding, so the same name in two spellings counts as a repeat.
            if (!plausibleJid(jid) || m.who.contains(jid))
                return Refusal::Malformed;
            m.who.append(jid);
        }
        if (r.attr("reason") == u"flood") {
            m.outReason = OutReason::Flood;
        } else if (r.attr("reason") == u"link") {
            m.outReason = OutReason::Link;
            // Only a broken link has a round to name; for a flood the attribute is not looked at.
            const auto round = intOf(r.attr("round"), HashChain::Length);
            if (!round)
                return Refusal::Malformed;
            m.round = *round;
        } else {
            return Refusal::Malformed;
        }
        break;
    }
    }
    return std::nullopt;
}

// Reads the outer element's attributes first, while the stream still stands on it, and then its
// children one at a time. The end of the element is consumed here, as decode does itself for the
// other kinds.
std::optional<Refusal> readStart(QXmlStreamReader &xml, Message &m)
{
    Reader r{xml};
    m.level = levelOfCode(r.attr("level").toString());
    const auto link = intOf(r.attr("link"), limits::LongestWaitMs);
    const auto gone = intOf(r.attr("gone"), limits::LongestWaitMs);
    // intOf has already applied the upper limit; the shortest wait has to be tested here.
    if (!m.level || !link || !gone || *link < limits::ShortestWaitMs || *gone < limits::ShortestWaitMs)
        return Refusal::Malformed;
    m.linkWaitMs = *link;
    m.goneWaitMs = *gone;
    const QLatin1String ns(Namespace);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // This is the end of the Start itself, because the loop further down consumes the end of
        // each child.
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Comment || (token == QXmlStreamReader::Characters && xml.isWhitespace()))
            continue;
        if (token != QXmlStreamReader::StartElement)
            return token == QXmlStreamReader::Invalid ? Refusal::Garbage : Refusal::Malformed;
        if (xml.namespaceUri() != ns)
            return Refusal::Malformed;
        if (xml.name() == u"p") {
            const QString jid = normalJid(r.attr("jid").toString());
            // Once a seat has been read the list of participants is closed, so the numbers in the
            // seats refer to a list that no longer changes.
            if (!plausibleJid(jid) || m.participants.contains(jid) || m.participants.size() >= limits::Participants
                || !m.seats.empty())
                return Refusal::Malformed;
            m.participants.append(jid);
        } else if (xml.name() == u"seat") {
            // Seats are listed in their order, from the first.
            const auto n = intOf(r.attr("n"), limits::Seats);
            // After two seats only 3 is accepted. This rules out gaps and repeats, and intOf rules
            // out more than the permitted seats.
            if (!n || *n != static_cast<int>(m.seats.size()) + 1)
                return Refusal::Malformed;
            StartSeat seat;
            // Equal means both or neither: a seat is played either by a level or by a participant.
            if (r.has("level") == r.has("p"))
                return Refusal::Malformed;
            if (r.has("level")) {
                seat.level = levelOfCode(r.attr("level").toString());
                if (!seat.level)
                    return Refusal::Malformed;
            } else {
                const auto p = intOf(r.attr("p"), limits::Participants);
                // With two participants listed, 3 is refused here; what passes is stored counting
                // from 0 and is a valid index into the list.
                if (!p || *p > m.participants.size())
                    return Refusal::Malformed;
                seat.participant = *p - 1;
            }
            m.seats.push_back(seat);
        } else {
            return Refusal::Malformed;
        }
        // The child ends at once.
        while (!xml.atEnd()) {
            const auto inner = xml.readNext();
            if (inner == QXmlStreamReader::EndElement)
                break;
            if (inner == QXmlStreamReader::Comment || (inner == QXmlStreamReader::Characters && xml.isWhitespace()))
                continue;
            // A child with text or an element inside is refused, broken XML again as garbage.
            return inner == QXmlStreamReader::Invalid ? Refusal::Garbage : Refusal::Malformed;
        }
    }
    // Even a game with computer levels in every seat needs a participant.
    if (m.seats.empty() || m.participants.isEmpty())
        return Refusal::Malformed;
    return std::nullopt;
}

}  // namespace

// ---- the rate -------------------------------------------------------------------

bool SenderRate::admit(const QString &jid, qint64 nowMs)
{
    // Each sender has a bucket of tokens that fills with time and pays one token per admitted
    // message.
    auto it = buckets_.find(jid);
    if (it == buckets_.end()) {
        it = buckets_.insert(jid, Bucket{});
        // The clock of a new sender starts with this message, so its first refill adds nothing.
        it->lastMs = nowMs;
    }
    Bucket &b = *it;
    // A clock set back counts as no time passed. The stored time still follows it, so the refill
    // goes on from the new time.
    const qint64 since = std::max<qint64>(0, nowMs - b.lastMs);
    b.lastMs = nowMs;
    // Half a second adds half of MessagesPerSecond. Fractions are kept, so that messages close
    // together still build up credit, and Burst caps what a long silence can save.
    b.tokens = std::min<double>(limits::Burst, b.tokens + double(since) * limits::MessagesPerSecond / 1000.0);
    // A refused message costs no token, so the credit gathered so far remains for the next one.
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace pindrax::online
