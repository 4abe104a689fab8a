// The table's messages on the wire: every kind written and read back, every
// kind of damage refused for its reason, and the limit of messages per second.

#include "online/FairDice.h"
#include "online/Protocol.h"

#include <QTest>

using namespace pindrax::online;

// Message structs go through encode() and decode() and are compared field by field, while payloads
// written by hand go straight to decode(), to be read or refused for a stated reason. samples()
// feeds both halves of the round trip: the data function makes a row of each index, and the test
// builds the list again and picks that index, so the list must come out the same each time. The
// last two tests hold the size limit to the exact byte and drive SenderRate with made-up times
// instead of a clock. Declaring Refusal as a metatype lets it be a column of test data.
Q_DECLARE_METATYPE(pindrax::online::Refusal)

namespace {

// This same id is spelled out in the hand-written payloads. A shorter one, such as 0123, is
// refused as Malformed.
const QString Game = QStringLiteral("0123456789abcdef0123456789abcdef");

// Sets what the samples have in common; the caller adds the fields of its kind. Game is filled in
// even for kinds that do not carry it on the wire.
Message base(MessageKind kind)
{
    Message m;
    m.kind = kind;
    m.seq = 41;
    m.game = Game;
    return m;
}


}  // namespace

// Qt Test runs the private slots. One whose name ends in _data fills a table, and the slot of the
// same name without that ending runs once for each of its rows.
class TestOnlineProtocol : public QObject {
    Q_OBJECT
private slots:
    void everyKindReadsBack_data();
    void everyKindReadsBack();
    void prefixedNamespace();
    void refused_data();
    void refused();
    void largestMessage();
    void rateOfOneSender();
};

// One message of every kind, and of every form a kind takes.
std::vector<std::pair<const char *, Message>> samples()
{
    const QByteArray link = sha256("a link");
    std::vector<std::pair<const char *, Message>> all;
    all.emplace_back("open", base(MessageKind::Open));
    Message arrive = base(MessageKind::Arrive);
    arrive.digest = link;
    all.emplace_back("arrive", arrive);
    // Seats count from 0 here and from 1 on the wire: 5 is the sixth and last seat, since a wire
    // seat of 7 is refused.
    Message take = base(MessageKind::Seat);
    take.seat = 5;
    all.emplace_back("seat taken", take);
    Message to = take;
    // Moves to the lowest index, so that a seat of 0 is also seen to survive. The JID is in lower
    // case because decoding folds it, and capitals would not compare equal.
    to.seat = 0;
    to.to = QStringLiteral("bob@example.org");
    all.emplace_back("seat given", to);
    Message computer = take;
    computer.level = Level::Beginner;
    all.emplace_back("seat for a computer", computer);
    // Copied from take and not from computer: a seat message with both free and a level is
    // refused.
    Message freed = take;
    freed.free = true;
    all.emplace_back("seat freed", freed);
    Message start = base(MessageKind::Start);
    start.level = Level::Expert;
    // The two waits differ, so an exchange of the attributes would show.
    start.linkWaitMs = 30000;
    start.goneWaitMs = 90000;
    start.participants = {QStringLiteral("host@example.org"), QStringLiteral("bob@example.net")};
    // The first member is an index into participants, from 0: the first seat is bob's and the
    // third the host's. The middle seat has no participant, hence -1, and carries a level instead.
    start.seats = {{1, std::nullopt}, {-1, Level::Casual}, {0, std::nullopt}};
    all.emplace_back("start", start);
    Message throwing = base(MessageKind::Throw);
    throwing.seat = 2;
    // The pattern is not the same read backwards, so holds written in reverse order would be
    // caught.
    throwing.held = {true, false, true, true, false};
    all.emplace_back("throw", throwing);
    Message reveal = base(MessageKind::Reveal);
    // The highest round that must decode; refused_data has 257 turned down.
    reveal.round = 256;
    reveal.digest = link;
    all.emplace_back("reveal", reveal);
    Message box = base(MessageKind::Box);
    box.seat = 5;
    box.box = 8;
    all.emplace_back("box", box);
    for (auto [name, k] : {std::pair{"stand", MessageKind::Stand}, std::pair{"undo", MessageKind::Undo},
                           std::pair{"continue", MessageKind::Continue}}) {
        Message m = base(k);
        m.seat = 1;
        all.emplace_back(name, m);
    }
    Message gone = base(MessageKind::Gone);
    gone.who = {QStringLiteral("bob@example.net")};
    all.emplace_back("gone", gone);
    Message replace = gone;
    replace.kind = MessageKind::Replace;
    all.emplace_back("replace", replace);
    all.emplace_back("back", base(MessageKind::Back));
    Message out = base(MessageKind::Out);
    out.who = {QStringLiteral("bob@example.net"), QStringLiteral("carol@example.com")};
    out.outReason = OutReason::Link;
    // Goes with the missing link. The flood sample below leaves round at its default, which must
    // come back unchanged as well.
    out.round = 17;
    all.emplace_back("out for a link", out);
    Message flood = base(MessageKind::Out);
    flood.who = {QStringLiteral("mallory@example.com")};
    flood.outReason = OutReason::Flood;
    all.emplace_back("out for a flood", flood);
    Message refusedNotice = base(MessageKind::Refused);
    refusedNotice.who = {QStringLiteral("mallory@example.com")};
    refusedNotice.refusal = Refusal::LinkMismatch;
    // This is 2^53 - 1. One more, used as a seq, is refused in refused_data.
    refusedNotice.refusedSeq = 9007199254740991ULL;
    all.emplace_back("refused", refusedNotice);
    return all;
}

void TestOnlineProtocol::everyKindReadsBack_data()
{
    QTest::addColumn<int>("which");
    const auto all = samples();
    QSet<int> kinds;
    for (const auto &sample : all)
        kinds.insert(static_cast<int>(sample.second.kind));
    // Holds the samples to every kind, provided the enumerators run from 0 without gaps and
    // Refused stays the last. A kind put in before it without a sample makes the count fall short;
    // one added after it would go unnoticed.
    QCOMPARE(kinds.size(), static_cast<int>(MessageKind::Refused) + 1);
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].first) << static_cast<int>(i);
}

void TestOnlineProtocol::everyKindReadsBack()
{
    QFETCH(int, which);
    const Message m = samples()[static_cast<std::size_t>(which)].second;
    const QByteArray payload = encode(m);
    const Decoded d = decode(payload);
    QVERIFY2(d.message, payload.constData());
    const Message &r = *d.message;
    QCOMPARE(r.kind, m.kind);
    QCOMPARE(r.seq, m.seq);
    // These four kinds carry no game. Their samples had one set by base(), so an empty id here
    // shows that it did not travel.
    const bool hasGame = m.kind != MessageKind::Open && m.kind != MessageKind::Arrive && m.kind != MessageKind::Seat
                         && m.kind != MessageKind::Refused;
    QCOMPARE(r.game, hasGame ? Game : QString());
    QCOMPARE(r.seat, m.seat);
    QCOMPARE(r.held, m.held);
    QCOMPARE(r.round, m.round);
    QCOMPARE(r.digest, m.digest);
    QCOMPARE(r.box, m.box);
    QCOMPARE(r.to, m.to);
    QCOMPARE(r.level, m.level);
    QCOMPARE(r.free, m.free);
    QCOMPARE(r.who, m.who);
    QCOMPARE(r.outReason, m.outReason);
    // No other sample sets these two fields, so they are compared for this kind alone.
    if (m.kind == MessageKind::Refused) {
        QCOMPARE(r.refusal, m.refusal);
        QCOMPARE(r.refusedSeq, m.refusedSeq);
    }
    QCOMPARE(r.participants, m.participants);
    // Must come before the loop, which indexes r.seats by the size of m.seats: a failed QCOMPARE
    // leaves the function.
    QCOMPARE(r.seats.size(), m.seats.size());
    for (std::size_t i = 0; i < m.seats.size(); ++i) {
        QCOMPARE(r.seats[i].participant, m.seats[i].participant);
        QCOMPARE(r.seats[i].level, m.seats[i].level);
    }
    if (m.kind == MessageKind::Start) {
        QCOMPARE(r.linkWaitMs, m.linkWaitMs);
        QCOMPARE(r.goneWaitMs, m.goneWaitMs);
    }
    // On the wire it is one element in the table's namespace, with no text
    // another client would show.
    QVERIFY(payload.startsWith("<" + kindName(m.kind).toLatin1() + " xmlns=\"urn:pindrax:table:1\""));
}

// The element may come with a prefix, as an XMPP library may write it.
void TestOnlineProtocol::prefixedNamespace()
{
    // encode() writes the namespace without a prefix, so the round trip does not reach this form.
    const Decoded d = decode(QByteArrayLiteral(
        "<t:throw xmlns:t='urn:pindrax:table:1' seq='3' game='0123456789abcdef0123456789abcdef' seat='2' held='00100'/>"));
    QVERIFY(d.message);
    QCOMPARE(d.message->kind, MessageKind::Throw);
    QCOMPARE(d.message->seat, 1);
    // The outer parentheses keep the macro from taking the commas between the braces as separate
    // arguments.
    QCOMPARE(d.message->held, (std::array<bool, 5>{false, false, true, false, false}));
    // And JIDs are compared as XMPP folds them.
    const Decoded g = decode(QByteArrayLiteral(
        "<gone xmlns='urn:pindrax:table:1' seq='3' game='0123456789abcdef0123456789abcdef' who='Bob@Example.ORG'/>"));
    QVERIFY(g.message);
    QCOMPARE(g.message->who, QStringList{QStringLiteral("bob@example.org")});
}

// Garbage stands for payloads that are not one well-formed, known element of the table's
// namespace, and Malformed for a known element with wrong contents. A row should break one rule
// only, or it no longer shows which one was caught.
void TestOnlineProtocol::refused_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<Refusal>("reason");
    const QByteArray g = "game='0123456789abcdef0123456789abcdef'";
    // Gives every payload the column's type, QByteArray. A bare literal streamed into a row would
    // be stored as a QString and not match the column.
    auto el = [](const QByteArray &text) { return text; };
    QTest::newRow("not XML") << el("<<<this is not a message") << Refusal::Garbage;
    QTest::newRow("plain text") << el("throw the dice") << Refusal::Garbage;
    QTest::newRow("unclosed") << el("<open xmlns='urn:pindrax:table:1' seq='1'>") << Refusal::Garbage;
    QTest::newRow("no namespace") << el("<open seq='1'/>") << Refusal::Garbage;
    QTest::newRow("another namespace") << el("<open xmlns='urn:example:dice' seq='1'/>") << Refusal::Garbage;
    QTest::newRow("a later version") << el("<open xmlns='urn:pindrax:table:2' seq='1'/>") << Refusal::LaterVersion;
    QTest::newRow("version 0") << el("<open xmlns='urn:pindrax:table:0' seq='1'/>") << Refusal::Garbage;
    QTest::newRow("unknown element") << el("<cheat xmlns='urn:pindrax:table:1' seq='1'/>") << Refusal::Garbage;
    QTest::newRow("a DTD with an entity")
        << el("<!DOCTYPE open [<!ENTITY a 'aaaaaaaaaa'>]><open xmlns='urn:pindrax:table:1' seq='1'>&a;</open>")
        << Refusal::Garbage;
    QTest::newRow("an entity never declared") << el("<open xmlns='urn:pindrax:table:1' seq='1'>&a;</open>") << Refusal::Garbage;
    QTest::newRow("two elements") << el("<open xmlns='urn:pindrax:table:1' seq='1'/><open xmlns='urn:pindrax:table:1' seq='2'/>")
                                  << Refusal::Garbage;
    QTest::newRow("text after it") << el("<open xmlns='urn:pindrax:table:1' seq='1'/>and more") << Refusal::Garbage;
    // Unlike text after the element, this is still well-formed XML, so the fault lies in the
    // contents and the reason changes from Garbage to Malformed.
    QTest::newRow("text inside") << el("<open xmlns='urn:pindrax:table:1' seq='1'>hello</open>") << Refusal::Malformed;
    QTest::newRow("a child where none belongs")
        << el("<stand xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='1'><seat n='1'/></stand>") << Refusal::Malformed;
    QTest::newRow("no number") << el("<open xmlns='urn:pindrax:table:1'/>") << Refusal::Malformed;
    QTest::newRow("number 0") << el("<open xmlns='urn:pindrax:table:1' seq='0'/>") << Refusal::Malformed;
    QTest::newRow("number with a leading zero") << el("<open xmlns='urn:pindrax:table:1' seq='01'/>") << Refusal::Malformed;
    QTest::newRow("negative number") << el("<open xmlns='urn:pindrax:table:1' seq='-1'/>") << Refusal::Malformed;
    QTest::newRow("number past 2^53") << el("<open xmlns='urn:pindrax:table:1' seq='9007199254740992'/>") << Refusal::Malformed;
    QTest::newRow("no game") << el("<stand xmlns='urn:pindrax:table:1' seq='1' seat='1'/>") << Refusal::Malformed;
    QTest::newRow("short game id") << el("<stand xmlns='urn:pindrax:table:1' seq='1' game='0123' seat='1'/>") << Refusal::Malformed;
    QTest::newRow("seat 0") << el("<stand xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='0'/>") << Refusal::Malformed;
    QTest::newRow("seat 7") << el("<stand xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='7'/>") << Refusal::Malformed;
    QTest::newRow("four holds") << el("<throw xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='1' held='0101'/>") << Refusal::Malformed;
    QTest::newRow("holds not 0 or 1") << el("<throw xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='1' held='01201'/>")
                                      << Refusal::Malformed;
    QTest::newRow("no box") << el("<box xmlns='urn:pindrax:table:1' seq='1' " + g + " seat='1' box='7'/>") << Refusal::Malformed;
    QTest::newRow("link in capitals")
        << el("<reveal xmlns='urn:pindrax:table:1' seq='1' " + g + " round='1' link='" + sha256("x").toHex().toUpper() + "'/>")
        << Refusal::Malformed;
    QTest::newRow("short link") << el("<reveal xmlns='urn:pindrax:table:1' seq='1' " + g + " round='1' link='abcd'/>")
                                << Refusal::Malformed;
    QTest::newRow("round past the chain")
        << el("<reveal xmlns='urn:pindrax:table:1' seq='1' " + g + " round='257' link='" + sha256("x").toHex() + "'/>")
        << Refusal::Malformed;
    QTest::newRow("a seat both taken and freed") << el("<seat xmlns='urn:pindrax:table:1' seq='1' n='1' free='1' level='good'/>")
                                                 << Refusal::Malformed;
    QTest::newRow("an unknown level") << el("<seat xmlns='urn:pindrax:table:1' seq='1' n='1' level='grandmaster'/>")
                                      << Refusal::Malformed;
    QTest::newRow("a JID with a resource") << el("<seat xmlns='urn:pindrax:table:1' seq='1' n='1' to='bob@example.org/phone'/>")
                                           << Refusal::Malformed;
    // Seats have to be numbered without a gap: 1 and then 3 is refused.
    QTest::newRow("start: a seat missing")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='60000' gone='60000'>"
              "<p jid='a@x'/><seat n='1' p='1'/><seat n='3' p='1'/></start>")
        << Refusal::Malformed;
    QTest::newRow("start: a participant not listed")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='60000' gone='60000'>"
              "<p jid='a@x'/><seat n='1' p='2'/></start>")
        << Refusal::Malformed;
    // The two JIDs differ only in case, so repeats have to be looked for after folding.
    QTest::newRow("start: a participant twice")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='60000' gone='60000'>"
              "<p jid='a@x'/><p jid='A@x'/><seat n='1' p='1'/></start>")
        << Refusal::Malformed;
    QTest::newRow("start: seven seats")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='60000' gone='60000'><p jid='a@x'/>"
              "<seat n='1' p='1'/><seat n='2' p='1'/><seat n='3' p='1'/><seat n='4' p='1'/><seat n='5' p='1'/>"
              "<seat n='6' p='1'/><seat n='7' p='1'/></start>")
        << Refusal::Malformed;
    QTest::newRow("start: a wait too short")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='10' gone='60000'>"
              "<p jid='a@x'/><seat n='1' p='1'/></start>")
        << Refusal::Malformed;
    QTest::newRow("start: no seat")
        << el("<start xmlns='urn:pindrax:table:1' seq='1' " + g + " level='good' link='60000' gone='60000'><p jid='a@x'/></start>")
        << Refusal::Malformed;
    QTest::newRow("out: no reason") << el("<out xmlns='urn:pindrax:table:1' seq='1' " + g + " who='a@x'/>") << Refusal::Malformed;
    // who is a list separated by spaces. The reason is a valid one, which leaves the repeated name
    // as the fault.
    QTest::newRow("out: the same twice")
        << el("<out xmlns='urn:pindrax:table:1' seq='1' " + g + " who='a@x a@x' reason='flood'/>") << Refusal::Malformed;
    QTest::newRow("a notice of no reason")
        << el("<refused xmlns='urn:pindrax:table:1' seq='1' who='a@x' reason='because'/>") << Refusal::Malformed;
}

void TestOnlineProtocol::refused()
{
    QFETCH(QByteArray, payload);
    QFETCH(Refusal, reason);
    const Decoded d = decode(payload);
    QVERIFY2(!d.message, payload.constData());
    QCOMPARE(d.refusal, reason);
}

void TestOnlineProtocol::largestMessage()
{
    // A message padded with a comment to exactly the limit is read; a byte more is not.
    const QByteArray head = "<open xmlns='urn:pindrax:table:1' seq='1'/><!--";
    // XML allows a comment after the root element, though not text, so the padding changes the
    // size and nothing else.
    const QByteArray tail = "-->";
    QByteArray fits = head + QByteArray(limits::PayloadBytes - head.size() - tail.size(), 'x') + tail;
    QCOMPARE(fits.size(), limits::PayloadBytes);
    QVERIFY(decode(fits).message);
    const QByteArray over = head + QByteArray(limits::PayloadBytes - head.size() - tail.size() + 1, 'x') + tail;
    QCOMPARE(decode(over).refusal, Refusal::TooLarge);
    QVERIFY(!decode(over).message);
}

void TestOnlineProtocol::rateOfOneSender()
{
    SenderRate rate;
    const QString a = QStringLiteral("a@x");
    const QString b = QStringLiteral("b@x");
    // A burst, all at once, then nothing more at that moment.
    for (int i = 0; i < limits::Burst; ++i)
        QVERIFY(rate.admit(a, 1000));
    QVERIFY(!rate.admit(a, 1000));
    // Another sender has a bucket of its own.
    QVERIFY(rate.admit(b, 1000));
    // The bucket fills again at the rate: one message each 100 ms.
    QVERIFY(!rate.admit(a, 1050));
    // At one message per 100 ms, half a message has come back by 1050 and one and a half by 1150.
    // One is admitted, and the half left over is too little for the next.
    QVERIFY(rate.admit(a, 1150));
    QVERIFY(!rate.admit(a, 1150));
    // Ten a second, for a minute, are always within the limit.
    SenderRate steady;
    for (int i = 0; i < 600; ++i)
        QVERIFY(steady.admit(a, 5000 + i * 100));
    // Twenty a second are not, once the burst is spent.
    SenderRate fast;
    int admitted = 0;
    for (int i = 0; i < 200; ++i)
        admitted += fast.admit(a, 5000 + i * 50);
    QVERIFY(admitted < 200);
    // The 200 calls span 199 * 50 = 9,950 ms, in which 99 whole messages come back, so about Burst
    // + 99 are admitted. The lower bound leaves some slack; the upper one needs a Burst of at most
    // 100.
    QVERIFY(admitted >= limits::Burst + 90);
}

QTEST_GUILESS_MAIN(TestOnlineProtocol)
#include "tst_online_protocol.moc"
