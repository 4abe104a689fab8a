// The table's state machine and its clients, in a room in memory: whole games
// of two to six seats played by scripted participants, the same on every
// client and on one that replays the room afterwards, and as the game at one
// window plays them; every attack a peer can make refused, named and changing
// nothing; a link withheld, a participant gone and back, a client restarted.

#include "GameTable.h"
#include "TableBots.h"
#include "TableDriver.h"
#include "online/Table.h"

#include <QTest>

using namespace pindrax;
using namespace pindrax::test;
using namespace pindrax::online;

Q_DECLARE_METATYPE(pindrax::online::Refusal)

namespace {

const QString Room = QStringLiteral("table@rooms.example.org");

QString jid(int peer)
{
    return TestTable::jidOf(peer);
}

const TableGame &hostGame(TestTable &t)
{
    return *t.peers[0].client->table().game();
}

// Whether every client in the room has the same table; the first that differs otherwise.
QString differing(TestTable &t)
{
    QByteArray first;
    for (std::size_t i = 0; i < t.peers.size(); ++i) {
        const Peer &p = t.peers[i];
        if (!p.transport->inRoom())
            continue;
        const QByteArray fp = p.client->table().fingerprint();
        if (first.isEmpty())
            first = fp;
        else if (fp != first)
            return QStringLiteral("client %1 differs").arg(i);
    }
    return {};
}

RoomMessage as(int peer, const QByteArray &payload, const QString &body = {})
{
    RoomMessage m;
    m.nick = TestTable::nickOf(peer);
    m.bareJid = jid(peer);
    m.payload = payload;
    m.body = body;
    return m;
}

Message inGame(TestTable &t, int peer, MessageKind kind, int seat = -1)
{
    Message m;
    m.kind = kind;
    m.seq = t.peers[0].client->table().lastSeq(jid(peer)) + 1;
    m.game = hostGame(t).id;
    m.seat = seat;
    return m;
}

// The payloads of the room's messages of one kind from one sender.
std::vector<RoomMessage> sent(TestTable &t, const QString &from, MessageKind kind)
{
    std::vector<RoomMessage> found;
    for (const RoomMessage &m : t.room.archive) {
        const Decoded d = decode(m.payload);
        if (m.bareJid == from && d.message && d.message->kind == kind)
            found.push_back(m);
    }
    return found;
}

// The game as the game at one window plays it: the same moves through the
// handlers a click calls, the dice as the table made them. Every box comes
// to the value the table gave it, and every card to the same total.
void agreesWithTheGameAtOneWindow(const TableGame &g)
{
    const int n = static_cast<int>(g.seats.size());
    GameTable t(n);
    for (const TableEvent &e : g.history) {
        switch (e.kind) {
        case TableEvent::Kind::Holds:
            for (int i = 0; i < DiceCount; ++i)
                if (t.model.die(i).held != e.held[static_cast<std::size_t>(i)])
                    t.game.cmdHold_Click(i);
            break;
        case TableEvent::Kind::Thrown: {
            Dice d{};
            std::copy(e.dice.begin(), e.dice.end(), d.begin());
            t.throwDice(d);
            QCOMPARE(t.faces(), d);
            QCOMPARE(t.game.jokerActive(), e.joker);
            QCOMPARE(t.model.phase() == Phase::ChoosingBox, g.seats.size() > 0 && (e.turnThrow == 3 || rules::fiveOfAKind(e.dice)));
            break;
        }
        case TableEvent::Kind::Stood:
            t.game.cmdStand_Click();
            break;
        case TableEvent::Kind::Boxed:
            QCOMPARE(t.game.currentPlayer(), e.seat);
            t.game.Box_Click(BoxCells[static_cast<std::size_t>(e.box)]);
            QCOMPARE(t.data.Cards[static_cast<std::size_t>(e.seat)][BoxCells[static_cast<std::size_t>(e.box)]], std::optional<int>(e.value));
            break;
        case TableEvent::Kind::Undone:
            QVERIFY(t.model.undoAvailable());
            t.game.Undo();
            break;
        case TableEvent::Kind::Continued:
            t.game.pnlClick_Click();
            break;
        default:
            break;
        }
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(t.model.phase(), Phase::GameOver);
    for (int p = 0; p < n; ++p) {
        const rules::Card &card = g.cards[static_cast<std::size_t>(p)];
        for (int b = 0; b < rules::BoxCount; ++b)
            QCOMPARE(t.data.Cards[static_cast<std::size_t>(p)][BoxCells[static_cast<std::size_t>(b)]], card.box[static_cast<std::size_t>(b)]);
        QCOMPARE(t.data.Cards[static_cast<std::size_t>(p)][CellGrandTot], std::optional<int>(card.total()));
    }
}

// Plays until `ready` holds at a moment when nothing moves (every bot
// paused at its next move, the room empty).
bool playUntil(TestTable &t, const std::function<bool()> &ready)
{
    bool armed = true;
    QMetaObject::Connection c = QObject::connect(t.peers[0].client.get(), &TableClient::changed, [&] {
        if (armed && ready()) {
            armed = false;
            t.pauseAll();
        }
    });
    bool reached = false;
    for (int tries = 0; tries < 400 && !reached; ++tries) {
        armed = true;
        t.resumeAll();
        waitUntil([&] { return !armed || t.allOver(); }, deadline(20000));
        t.pauseAll();
        t.settle();
        reached = ready();
        if (t.allOver())
            break;
    }
    QObject::disconnect(c);
    return reached;
}

std::vector<SeatPlan> plan(const QList<int> &seats)
{
    std::vector<SeatPlan> p;
    for (int s : seats)
        p.push_back(s >= 0 ? SeatPlan::person(s) : SeatPlan::computer(static_cast<Level>(-s - 1)));
    return p;
}

}  // namespace

class TestOnlineTable : public QObject {
    Q_OBJECT
private slots:
    void wholeGames_data();
    void wholeGames();
    void scoresAsAtOneWindow();
    void everyLinkMakesTheDice();
    void undoUntilTheNextThrow();
    void seatReturnsAtTheEndOfItsTurn();
    void attacks_data();
    void attacks();
    void flood();
    void withheldLink();
    void goneAndBackWithinTheLimit();
    void goneLongerThanTheLimit();
    void restartedClientResumes_data();
    void restartedClientResumes();
    void nicknameChangedMidGame();
    void chatLines();
    void seatsBeforeTheGame();
    void nextGame();
};

// ---- whole games ---------------------------------------------------------------------

void TestOnlineTable::wholeGames_data()
{
    QTest::addColumn<int>("clients");
    QTest::addColumn<QList<int>>("seats");  // a client's number, or -1 to -4 for a computer from Beginner to Expert
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("two seats, two people") << 2 << QList<int>{0, 1} << 1u;
    QTest::newRow("three seats, an Expert among them") << 2 << QList<int>{0, -4, 1} << 2u;
    QTest::newRow("four seats, the host second") << 3 << QList<int>{1, 0, 2, -2} << 3u;
    QTest::newRow("five seats") << 4 << QList<int>{0, 1, -1, 2, 3} << 4u;
    QTest::newRow("six seats, the host in two") << 5 << QList<int>{0, 1, 2, 3, 4, 0} << 5u;
    QTest::newRow("six people") << 6 << QList<int>{0, 1, 2, 3, 4, 5} << 6u;
    QTest::newRow("six seats, four of them computers") << 2 << QList<int>{-1, 0, -2, 1, -3, -4} << 7u;
}

void TestOnlineTable::wholeGames()
{
    QFETCH(int, clients);
    QFETCH(QList<int>, seats);
    QFETCH(unsigned, seed);
    TestTable t;
    QVERIFY(t.setUp(clients, plan(seats), 60000, 120000, seed));
    for (Peer &p : t.peers)
        p.bot->undoChance = 0.25;
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    const TableGame &g = hostGame(t);
    QCOMPARE(g.seats.size(), std::size_t(seats.size()));
    int undos = 0;
    for (const Peer &p : t.peers) {
        QCOMPARE(p.client->table().refusalCount(), 0);
        undos += p.bot->undos;
    }
    QVERIFY(undos > 0);
    for (const rules::Card &card : g.cards)
        QVERIFY(card.full());
    // Every throw had every participant's link, and every move came from the
    // one who plays the seat: its holder, or the host for a computer.
    for (const TableEvent &e : g.history) {
        if (e.kind == TableEvent::Kind::Boxed || e.kind == TableEvent::Kind::Holds)
            QCOMPARE(e.jid, seats[e.seat] >= 0 ? jid(seats[e.seat]) : jid(0));
    }
    const int rounds = g.round;
    QCOMPARE(rounds, g.throwNumber);
    for (const GameParticipant &p : g.participants)
        QCOMPARE(p.lastRound, rounds);
    // A client that comes afterwards replays the room to the same table, and
    // so does a table that takes the archive by itself.
    Peer &late = t.add(clients, 99);
    late.client->join(Room, QStringLiteral("Latecomer"));
    QCOMPARE(late.client->table().fingerprint(), t.peers[0].client->table().fingerprint());
    Table replayed;
    for (const RoomMessage &m : t.room.archive)
        replayed.apply(m);
    QCOMPARE(replayed.fingerprint(), t.peers[0].client->table().fingerprint());
    // The game at one window, given the same moves and dice, scores the same.
    agreesWithTheGameAtOneWindow(g);
}

// Many games played straight into the state machine, by a policy that makes
// five of a kind often (and so the joker and the bonus), and by one at
// random: each comes out as the game at one window plays it.
void TestOnlineTable::scoresAsAtOneWindow()
{
    int fives = 0, jokers = 0, bonuses = 0, upperBonuses = 0;
    for (unsigned game = 0; game < 160; ++game) {
        const bool greedy = game % 4 != 3;
        const int seats = 1 + static_cast<int>(game % (greedy ? 3 : 6));
        DirectTable t(1 + static_cast<int>(game % 3), seats, 500 + game, {false, game % 2 == 1});
        t.play(greedy ? greedyPolicy() : randomPolicy());
        QCOMPARE(t.refused, 0);
        QCOMPARE(t.table.phase(), TablePhase::GameOver);
        const TableGame &g = *t.table.game();
        for (const TableEvent &e : g.history) {
            if (e.kind != TableEvent::Kind::Thrown || !rules::fiveOfAKind(e.dice))
                continue;
            ++fives;
            jokers += e.joker;
            bonuses += e.value > 0;
        }
        for (const rules::Card &c : g.cards)
            upperBonuses += c.upperBonus.value_or(0) > 0;
        agreesWithTheGameAtOneWindow(g);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(jokers > 10 && bonuses > 10 && upperBonuses > 10,
             qPrintable(QStringLiteral("%1 five of a kind, %2 jokers, %3 bonuses, %4 upper bonuses")
                            .arg(fives).arg(jokers).arg(bonuses).arg(upperBonuses)));
}

namespace {

// The reason a move was refused for, or nothing where it was taken.
std::optional<Refusal> refusal(const std::vector<TableEvent> &events)
{
    if (events.size() == 1 && events.front().kind == TableEvent::Kind::Refused)
        return events.front().reason;
    return std::nullopt;
}

}  // namespace

// Every participant's chain makes the dice, the host's as much as anyone's:
// with one chain changed and everything else the same, the first throw of a
// game comes out otherwise (five dice agree by chance once in 7,776).
void TestOnlineTable::everyLinkMakesTheDice()
{
    for (int varied = 0; varied < 3; ++varied) {
        int same = 0;
        for (unsigned seed = 0; seed < 30; ++seed) {
            DirectTable plain(3, 3, seed);
            DirectTable other(3, 3, seed, {}, varied);
            plain.throwDice(0, 0, {});
            other.throwDice(0, 0, {});
            QCOMPARE(plain.refused + other.refused, 0);
            same += plain.table.game()->dice == other.table.game()->dice;
        }
        QVERIFY2(same <= 2, qPrintable(QStringLiteral("participant %1: %2 of 30 the same").arg(varied).arg(same)));
    }
}

// Undo takes back the scorer's own last box, until the next click of the
// throw button: with one seat the next throw, with more the continue click.
void TestOnlineTable::undoUntilTheNextThrow()
{
    using K = MessageKind;
    DirectTable one(1, 1, 7);
    one.throwDice(0, 0, {});
    QCOMPARE(refusal(one.post(0, one.move(K::Stand, 0))), std::nullopt);
    Message box = one.move(K::Box, 0);
    box.box = 12;
    QCOMPARE(refusal(one.post(0, box)), std::nullopt);
    QVERIFY(one.table.game()->cards[0].box[12]);
    QCOMPARE(refusal(one.post(0, one.move(K::Undo, 0))), std::nullopt);
    QVERIFY(!one.table.game()->cards[0].box[12]);
    QCOMPARE(one.table.phase(), TablePhase::ChoosingBox);
    // Once only: the box scored again is there to stay after the next throw.
    QCOMPARE(refusal(one.post(0, one.move(K::Undo, 0))), std::optional(Refusal::OutOfTurn));
    box.box = 11;
    QCOMPARE(refusal(one.post(0, box)), std::nullopt);
    one.throwDice(0, 0, {});
    QCOMPARE(refusal(one.post(0, one.move(K::Undo, 0))), std::optional(Refusal::OutOfTurn));
    QVERIFY(one.table.game()->cards[0].box[11]);

    DirectTable two(2, 2, 8);
    two.throwDice(0, 0, {});
    two.post(0, two.move(K::Stand, 0));
    box = two.move(K::Box, 0);
    box.box = 3;
    QCOMPARE(refusal(two.post(0, box)), std::nullopt);
    QCOMPARE(two.table.phase(), TablePhase::WaitingForNext);
    QCOMPARE(refusal(two.post(1, two.move(K::Undo, 0))), std::optional(Refusal::NotYourSeat));
    QCOMPARE(refusal(two.post(0, two.move(K::Undo, 0))), std::nullopt);
    QCOMPARE(two.table.game()->current, 0);
    QCOMPARE(refusal(two.post(0, box)), std::nullopt);
    QCOMPARE(refusal(two.post(1, two.move(K::Continue, 1))), std::nullopt);
    QCOMPARE(refusal(two.post(0, two.move(K::Undo, 0))), std::optional(Refusal::OutOfTurn));
    QVERIFY(two.table.game()->cards[0].box[3]);
}

// A seat whose holder is replaced is the host's computer's; back in the
// middle of the seat's turn, its holder takes it again when the turn ends,
// and cannot take back the computer's box.
void TestOnlineTable::seatReturnsAtTheEndOfItsTurn()
{
    using K = MessageKind;
    DirectTable t(2, 2, 9);
    t.throwDice(0, 0, {});
    t.post(0, t.move(K::Stand, 0));
    Message box = t.move(K::Box, 0);
    box.box = 12;
    t.post(0, box);
    Message gone = t.kind(K::Gone);
    gone.who = {t.jid(1)};
    Message replace = gone;
    replace.kind = K::Replace;
    QCOMPARE(refusal(t.post(1, replace)), std::optional(Refusal::NotHost));
    QCOMPARE(refusal(t.post(0, replace)), std::optional(Refusal::AgainstRules));  // not gone yet
    QCOMPARE(refusal(t.post(0, gone)), std::nullopt);
    QCOMPARE(refusal(t.post(0, replace)), std::nullopt);
    QVERIFY(t.table.game()->seats[1].byComputer);
    QCOMPARE(refusal(t.post(1, t.move(K::Continue, 1))), std::optional(Refusal::NotYourSeat));
    QCOMPARE(refusal(t.post(0, t.move(K::Continue, 1))), std::nullopt);
    // The dice do without the one who is gone.
    t.throwDice(0, 1, {});
    QCOMPARE(t.table.game()->phase, TablePhase::Throwing);
    QCOMPARE(t.table.game()->participants[1].lastRound, 1);
    QCOMPARE(refusal(t.post(1, t.kind(K::Back))), std::nullopt);
    QVERIFY(t.table.game()->seats[1].returnPending);
    QCOMPARE(refusal(t.post(1, t.move(K::Stand, 1))), std::optional(Refusal::NotYourSeat));
    QCOMPARE(refusal(t.post(0, t.move(K::Stand, 1))), std::nullopt);
    box = t.move(K::Box, 1);
    box.box = 12;
    QCOMPARE(refusal(t.post(0, box)), std::nullopt);
    QVERIFY(!t.table.game()->seats[1].byComputer);
    QCOMPARE(refusal(t.post(1, t.move(K::Undo, 1))), std::optional(Refusal::OutOfTurn));
    QCOMPARE(refusal(t.post(0, t.move(K::Continue, 0))), std::nullopt);
    // From the next round on its link counts again.
    Message throwing = t.move(K::Throw, 0);
    t.post(0, throwing);
    QCOMPARE(t.table.game()->required, (std::vector<int>{0, 1}));
    t.revealAll();
    QCOMPARE(t.table.game()->participants[1].lastRound, t.table.game()->round);
    QCOMPARE(t.refused, 5);
}

// ---- attacks --------------------------------------------------------------------------

namespace {

// The attacker is the third client, on seat 3 (index 2); the host holds
// seat 1, the second client seat 2, and the host's computer seat 4.
constexpr int Attacker = 2;

struct Attack {
    const char *name;
    Refusal reason;
    std::function<bool(TestTable &)> ready;
    std::function<RoomMessage(TestTable &)> make;
    std::function<void(TestTable &)> before = {};   // before the game moves towards it
    std::function<void(TestTable &)> prelude = {};  // just before it, accepted
    std::function<void(TestTable &)> after = {};    // once refused, what lets the game go on
    bool named = true;  // named in the room (a sender the room does not name cannot be)
};

bool phaseIs(TestTable &t, TablePhase phase, int seat = -1)
{
    const auto &g = t.peers[0].client->table().game();
    return g && g->phase == phase && (seat < 0 || g->current == seat);
}

QByteArray padded(const QByteArray &payload, int size)
{
    return payload + "<!--" + QByteArray(size - payload.size() - 7, 'x') + "-->";
}

void withholdReveals(TestTable &t, bool withhold)
{
    MemoryTransport &tr = *t.peers[Attacker].transport;
    if (withhold)
        tr.outgoing = [](const QByteArray &payload, const QString &) { return !payload.contains("<reveal"); };
    else
        tr.outgoing = nullptr;
}

// The attacker's own link, given after all.
void revealForReal(TestTable &t)
{
    withholdReveals(t, false);
    Message m = inGame(t, Attacker, MessageKind::Reveal);
    m.round = hostGame(t).round;
    m.digest = HashChain(t.peers[Attacker].seeds.last()).link(m.round);
    t.room.post(as(Attacker, encode(m)));
}

const std::vector<Attack> &attackList()
{
    static const std::vector<Attack> list = {
        {"garbage", Refusal::Garbage, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow); },
         [](TestTable &) { return as(Attacker, "<<<this is no message of the table"); }},
        {"another namespace", Refusal::Garbage, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow); },
         [](TestTable &t) {
             QByteArray p = encode(inGame(t, Attacker, MessageKind::Throw, Attacker));
             return as(Attacker, p.replace("urn:pindrax:table:1", "urn:example:dice"));
         }},
        {"a later version", Refusal::LaterVersion, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) {
             QByteArray p = encode(inGame(t, Attacker, MessageKind::Throw, Attacker));
             return as(Attacker, p.replace("urn:pindrax:table:1", "urn:pindrax:table:2"));
         }},
        {"a message too large", Refusal::TooLarge, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) {
             return as(Attacker, padded(encode(inGame(t, Attacker, MessageKind::Throw, Attacker)), limits::PayloadBytes + 1));
         }},
        {"a chat line too long", Refusal::TooLarge, [](TestTable &t) { return phaseIs(t, TablePhase::Throwing); },
         [](TestTable &) { return as(Attacker, {}, QString(limits::BodyBytes + 1, u'x')); }},
        {"a sender the room does not name", Refusal::Anonymous,
         [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) {
             RoomMessage m = as(Attacker, encode(inGame(t, Attacker, MessageKind::Throw, Attacker)));
             m.bareJid.clear();
             m.nick = QStringLiteral("Mallory");
             return m;
         },
         {}, {}, {}, false},
        {"a forged link", Refusal::LinkMismatch,
         [](TestTable &t) { return t.peers[0].client->table().linkDue(jid(Attacker)); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Reveal);
             m.round = hostGame(t).round;
             m.digest = sha256("any thirty-two bytes will do");
             return as(Attacker, encode(m));
         },
         [](TestTable &t) { withholdReveals(t, true); }, {}, revealForReal},
        {"the link of a later round", Refusal::LinkMismatch,
         [](TestTable &t) { return t.peers[0].client->table().linkDue(jid(Attacker)); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Reveal);
             m.round = hostGame(t).round;
             m.digest = HashChain(t.peers[Attacker].seeds.last()).link(m.round + 1);
             return as(Attacker, encode(m));
         },
         [](TestTable &t) { withholdReveals(t, true); }, {}, revealForReal},
        {"a link before the holds", Refusal::OutOfTurn, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Reveal);
             m.round = hostGame(t).round + 1;
             m.digest = sha256("early");
             return as(Attacker, encode(m));
         }},
        {"a move for another's seat", Refusal::NotYourSeat, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, 1); },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Throw, 1))); }},
        {"a move for the host's computer", Refusal::NotYourSeat, [](TestTable &t) { return phaseIs(t, TablePhase::Throwing, 3); },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Stand, 3))); }},
        {"a move out of turn", Refusal::OutOfTurn, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, 0); },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Throw, Attacker))); }},
        {"Stand before the first throw", Refusal::OutOfTurn, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Stand, Attacker))); }},
        {"dice held on the first throw", Refusal::AgainstRules,
         [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Throw, Attacker);
             m.held = {true, false, true, false, false};
             return as(Attacker, encode(m));
         }},
        {"a box already scored", Refusal::AgainstRules,
         [](TestTable &t) {
             return phaseIs(t, TablePhase::ChoosingBox, Attacker)
                    && std::any_of(hostGame(t).cards[Attacker].box.begin(), hostGame(t).cards[Attacker].box.end(),
                                   [](const std::optional<int> &b) { return b.has_value(); });
         },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Box, Attacker);
             const auto &card = hostGame(t).cards[Attacker];
             m.box = static_cast<int>(std::find_if(card.box.begin(), card.box.end(), [](const std::optional<int> &b) { return b.has_value(); })
                                      - card.box.begin());
             return as(Attacker, encode(m));
         }},
        {"Undo of another's box", Refusal::NotYourSeat,
         [](TestTable &t) { return phaseIs(t, TablePhase::WaitingForNext) && hostGame(t).undoOpen && hostGame(t).undoSeat == 1; },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Undo, 1))); }},
        {"Undo with none open", Refusal::OutOfTurn,
         [](TestTable &t) { return phaseIs(t, TablePhase::Throwing, 0) && !hostGame(t).undoOpen; },
         [](TestTable &t) { return as(Attacker, encode(inGame(t, Attacker, MessageKind::Undo, Attacker))); }},
        {"the host's word from a participant", Refusal::NotHost, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Gone);
             m.who = {jid(1)};
             return as(Attacker, encode(m));
         }},
        {"a move of another game", Refusal::WrongGame, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, Attacker); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Throw, Attacker);
             m.game = QStringLiteral("ffffffffffffffffffffffffffffffff");
             return as(Attacker, encode(m));
         }},
        {"a seat taken in the game", Refusal::OutOfTurn, [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Seat, 5);
             return as(Attacker, encode(m));
         }},
        {"a notice that is not its to give", Refusal::NotAllowed, [](TestTable &t) { return phaseIs(t, TablePhase::Throwing); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Refused);
             m.who = {jid(1)};
             m.refusal = Refusal::LinkMismatch;
             return as(Attacker, encode(m));
         }},
        {"another's box again", Refusal::Replayed, [](TestTable &t) { return phaseIs(t, TablePhase::WaitingForNext); },
         [](TestTable &t) {
             RoomMessage m = t.room.archive.back();
             for (const RoomMessage &r : t.room.archive)
                 if (r.payload.contains("<box "))
                     m = r;
             m.fromArchive = false;
             return m;
         }},
        {"its own move again", Refusal::Replayed,
         [](TestTable &t) { return phaseIs(t, TablePhase::BeforeThrow, 0) && !sent(t, jid(Attacker), MessageKind::Box).empty(); },
         [](TestTable &t) { return sent(t, jid(Attacker), MessageKind::Box).back(); }},
        {"a message after a later one", Refusal::Replayed, [](TestTable &t) { return phaseIs(t, TablePhase::Throwing); },
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Arrive);
             m.seq -= 1;
             m.digest = sha256("the first of two");
             return as(Attacker, encode(m));
         },
         {},
         [](TestTable &t) {
             Message m = inGame(t, Attacker, MessageKind::Arrive);
             m.seq += 1;
             m.digest = sha256("the second of two");
             t.room.post(as(Attacker, encode(m)));
         }},
    };
    return list;
}

}  // namespace

void TestOnlineTable::attacks_data()
{
    QTest::addColumn<int>("which");
    for (std::size_t i = 0; i < attackList().size(); ++i)
        QTest::newRow(attackList()[i].name) << static_cast<int>(i);
}

void TestOnlineTable::attacks()
{
    QFETCH(int, which);
    const Attack &attack = attackList()[static_cast<std::size_t>(which)];
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker), SeatPlan::computer(Level::Good)},
                    60000, 120000, static_cast<unsigned>(10 + which)));
    if (attack.before)
        attack.before(t);
    QVERIFY(playUntil(t, [&] { return attack.ready(t); }));
    if (attack.prelude) {
        attack.prelude(t);
        t.settle();
    }
    QCOMPARE(differing(t), QString());

    // Every client's table just before and just after the attack.
    const RoomMessage m = attack.make(t);
    const QString offender = m.bareJid.isEmpty() ? m.nick : normalJid(m.bareJid);
    std::vector<QByteArray> before, after;
    std::vector<QMetaObject::Connection> watching;
    std::vector<int> refusals(t.peers.size(), 0);
    for (std::size_t i = 0; i < t.peers.size(); ++i) {
        before.push_back(t.peers[i].client->table().fingerprint());
        after.emplace_back();
        TableClient *c = t.peers[i].client.get();
        watching.push_back(QObject::connect(c, &TableClient::tableEvent, [&, i, c](const TableEvent &e) {
            if (e.kind != TableEvent::Kind::Refused)
                return;
            ++refusals[i];
            QCOMPARE(e.jid, offender);
            QCOMPARE(e.reason, attack.reason);
            after[i] = c->table().fingerprint();
        }));
    }
    const int from = t.room.delivered();
    t.room.post(m);
    t.settle();
    for (auto &c : watching)
        QObject::disconnect(c);
    for (std::size_t i = 0; i < t.peers.size(); ++i) {
        QCOMPARE(refusals[i], 1);
        QCOMPARE(after[i], before[i]);
    }
    // Named in the room by the host, in words any client of the room shows.
    int notices = 0;
    const QString judge = t.peers[0].client->table().judgeFor(offender);
    for (int k = from + 1; k < t.room.delivered(); ++k) {
        const RoomMessage &r = t.room.archive[static_cast<std::size_t>(k)];
        const Decoded d = decode(r.payload);
        if (!d.message || d.message->kind != MessageKind::Refused)
            continue;
        ++notices;
        QCOMPARE(r.bareJid, judge);
        QCOMPARE(d.message->who, QStringList{normalJid(offender)});
        QCOMPARE(d.message->refusal, attack.reason);
        QCOMPARE(r.body, refusalLine(m.nick, attack.reason));
    }
    QCOMPARE(notices, attack.named ? 1 : 0);

    if (attack.after) {
        attack.after(t);
        t.settle();
    }
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    for (const Peer &p : t.peers)
        QCOMPARE(p.client->table().refusalCount(), 1);
    QCOMPARE(hostGame(t).participants[Attacker].presence, Presence::Present);
}

// Thousands of messages at once from one participant: the host puts it out,
// the table's level plays its seat, the rest of the flood changes nothing,
// and the room hears of it once for each reason.
void TestOnlineTable::flood()
{
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker)}, 60000, 120000, 31));
    QVERIFY(playUntil(t, [&] { return phaseIs(t, TablePhase::BeforeThrow, 1) && hostGame(t).history.size() > 20; }));
    for (int i = 0; i < 3000; ++i) {
        switch (i % 3) {
        case 0:
            t.room.post(as(Attacker, "<<<flood"));
            break;
        case 1:
            t.room.post(as(Attacker, {}, QStringLiteral("spam %1").arg(i)));
            break;
        default:
            t.room.post(as(Attacker, encode(inGame(t, Attacker, MessageKind::Throw, Attacker))));
            break;
        }
    }
    t.settle();
    QCOMPARE(differing(t), QString());
    const TableGame &g = hostGame(t);
    QCOMPARE(g.participants[Attacker].presence, Presence::Out);
    QVERIFY(g.seats[Attacker].byComputer);
    QVERIFY(t.peers[1].client->table().muted(jid(Attacker)));
    const auto outs = sent(t, jid(0), MessageKind::Out);
    QCOMPARE(outs.size(), std::size_t(1));
    QCOMPARE(decode(outs.front().payload).message->outReason, OutReason::Flood);
    // What it sends after that is refused unread, and puts it out no further.
    const std::vector<int> refusedBefore = [&] {
        std::vector<int> n;
        for (const Peer &p : t.peers)
            n.push_back(p.client->table().refusalCount());
        return n;
    }();
    const std::size_t historyBefore = hostGame(t).history.size();
    const int roundBefore = hostGame(t).round;
    for (int i = 0; i < 500; ++i)
        t.room.post(as(Attacker, i % 2 ? QByteArray("<<<flood") : encode(inGame(t, Attacker, MessageKind::Throw, Attacker))));
    t.settle();
    QCOMPARE(differing(t), QString());
    QCOMPARE(hostGame(t).history.size(), historyBefore);
    QCOMPARE(hostGame(t).round, roundBefore);
    for (std::size_t i = 0; i < t.peers.size(); ++i) {
        QCOMPARE(t.peers[i].client->table().refusalCount(), refusedBefore[i] + 500);
        QCOMPARE(t.peers[i].client->table().recentRefusals().back().reason, Refusal::Muted);
    }
    QCOMPARE(sent(t, jid(0), MessageKind::Out).size(), std::size_t(1));
    // Named in the room once for each reason: not a message, out of turn, out of the game.
    QVERIFY(sent(t, jid(0), MessageKind::Refused).size() <= 3);

    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    // Its seat's boxes after the flood were the host's computer's.
    bool outSeen = false;
    int byComputer = 0;
    for (const TableEvent &e : hostGame(t).history) {
        outSeen = outSeen || e.kind == TableEvent::Kind::Out;
        if (outSeen && e.kind == TableEvent::Kind::Boxed && e.seat == Attacker) {
            QCOMPARE(e.jid, jid(0));
            ++byComputer;
        }
    }
    QVERIFY(byComputer > 0);
    Peer &late = t.add(7, 7);
    late.client->join(Room, QStringLiteral("Latecomer"));
    QCOMPARE(late.client->table().fingerprint(), t.peers[0].client->table().fingerprint());
}

// A participant that stops giving its links: the round waits the table's
// limit for it, then is made again from the others' next links, and the
// table's level plays its seat to the end of the game.
void TestOnlineTable::withheldLink()
{
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker)}, 300, 120000, 41));
    int reveals = 0;
    t.peers[Attacker].transport->outgoing = [&reveals](const QByteArray &payload, const QString &) {
        return !payload.contains("<reveal") || ++reveals <= 12;
    };
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    const TableGame &g = hostGame(t);
    QCOMPARE(g.participants[Attacker].presence, Presence::Out);
    QCOMPARE(g.participants[Attacker].lastRound, 12);
    QVERIFY(g.seats[Attacker].byComputer);
    // The round it withheld was never thrown: the next round made the dice,
    // from the links of those still in the dice.
    int outRound = 0;
    bool thrownAfter = false;
    for (const TableEvent &e : g.history) {
        if (e.kind == TableEvent::Kind::Out) {
            QCOMPARE(e.jid, jid(Attacker));
            QCOMPARE(e.outReason, OutReason::Link);
            outRound = e.round;
            QCOMPARE(outRound, 14);
        }
        if (e.kind == TableEvent::Kind::Thrown) {
            QVERIFY(e.round != 13);
            if (outRound && !thrownAfter) {
                QCOMPARE(e.round, outRound);
                thrownAfter = true;
            }
        }
        if (outRound && e.kind == TableEvent::Kind::Boxed && e.seat == Attacker)
            QCOMPARE(e.jid, jid(0));
    }
    QVERIFY(thrownAfter);
    QCOMPARE(g.round, g.throwNumber + 1);
    QCOMPARE(g.participants[0].lastRound, g.round);
    QCOMPARE(g.participants[1].lastRound, g.round);
}

// Gone for less than the table's limit: the dice do without it, its seat's
// turn waits for it, and back in the room it replays and plays on.
void TestOnlineTable::goneAndBackWithinTheLimit()
{
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker)}, 60000, 60000, 51));
    QVERIFY(playUntil(t, [&] { return phaseIs(t, TablePhase::BeforeThrow, 0) && hostGame(t).history.size() > 30; }));
    t.peers[Attacker].transport->drop();
    t.settle();
    QCOMPARE(hostGame(t).participants[Attacker].presence, Presence::Gone);
    // The others play on, throws and all, until the gone one's turn.
    t.resumeAll();
    QVERIFY(waitUntil([&] { return phaseIs(t, TablePhase::WaitingForNext, Attacker) && t.room.idle(); }, deadline(20000)));
    const int roundsWhileGone = hostGame(t).round;
    QCOMPARE(differing(t), QString());
    QVERIFY(hostGame(t).participants[Attacker].lastRound < roundsWhileGone);
    t.peers[Attacker].client->join(Room, TestTable::nickOf(Attacker));
    t.settle();
    QCOMPARE(differing(t), QString());
    QCOMPARE(hostGame(t).participants[Attacker].presence, Presence::Present);
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    std::vector<TableEvent::Kind> kinds;
    for (const TableEvent &e : hostGame(t).history)
        if (e.kind == TableEvent::Kind::Gone || e.kind == TableEvent::Kind::Replaced || e.kind == TableEvent::Kind::Back
            || e.kind == TableEvent::Kind::Out)
            kinds.push_back(e.kind);
    QCOMPARE(kinds, (std::vector<TableEvent::Kind>{TableEvent::Kind::Gone, TableEvent::Kind::Back}));
    for (const TableEvent &e : hostGame(t).history)
        if (e.kind == TableEvent::Kind::Boxed && e.seat == Attacker)
            QCOMPARE(e.jid, jid(Attacker));
    for (const Peer &p : t.peers)
        QCOMPARE(p.client->table().refusalCount(), 0);
}

// Gone for longer than the limit: the table's level plays the seat, and the
// participant takes it back when it returns, at the end of the turn in play.
void TestOnlineTable::goneLongerThanTheLimit()
{
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker)}, 60000, 300, 61));
    QVERIFY(playUntil(t, [&] { return phaseIs(t, TablePhase::BeforeThrow, 0) && hostGame(t).history.size() > 30; }));
    t.peers[Attacker].transport->drop();
    auto boxesOfSeatBy = [&](const QString &who) {
        int n = 0;
        bool replaced = false;
        for (const TableEvent &e : hostGame(t).history) {
            replaced = replaced || e.kind == TableEvent::Kind::Replaced;
            n += replaced && e.kind == TableEvent::Kind::Boxed && e.seat == Attacker && e.jid == who;
        }
        return n;
    };
    QVERIFY(playUntil(t, [&] { return boxesOfSeatBy(jid(0)) >= 2; }));
    QCOMPARE(hostGame(t).participants[Attacker].presence, Presence::Replaced);
    QVERIFY(t.peers[0].client->table().inGame());
    t.peers[Attacker].client->join(Room, TestTable::nickOf(Attacker));
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    std::vector<TableEvent::Kind> kinds;
    for (const TableEvent &e : hostGame(t).history)
        if (e.kind == TableEvent::Kind::Gone || e.kind == TableEvent::Kind::Replaced || e.kind == TableEvent::Kind::Back)
            kinds.push_back(e.kind);
    QCOMPARE(kinds, (std::vector<TableEvent::Kind>{TableEvent::Kind::Gone, TableEvent::Kind::Replaced, TableEvent::Kind::Back}));
    QVERIFY(boxesOfSeatBy(jid(Attacker)) > 0);
    QVERIFY(!hostGame(t).seats[Attacker].byComputer);
    // After the return every box of its seat is its own again.
    bool back = false;
    bool turnDone = false;
    for (const TableEvent &e : hostGame(t).history) {
        if (e.kind == TableEvent::Kind::Back)
            back = true;
        else if (back && e.kind == TableEvent::Kind::Boxed && e.seat == Attacker) {
            if (turnDone)
                QCOMPARE(e.jid, jid(Attacker));
            turnDone = true;
        }
    }
}

// A client killed in the middle of a game and started again with the seed it
// kept: it replays the room to the same table and goes on giving its links;
// the host's also goes on keeping the clock and playing its computer.
void TestOnlineTable::restartedClientResumes_data()
{
    QTest::addColumn<int>("who");
    QTest::newRow("a participant") << Attacker;
    QTest::newRow("the host") << 0;
}

void TestOnlineTable::restartedClientResumes()
{
    QFETCH(int, who);
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(Attacker), SeatPlan::person(1), SeatPlan::computer(Level::Casual)},
                    60000, 60000, 71));
    QVERIFY(playUntil(t, [&] { return phaseIs(t, TablePhase::Throwing, 2) && hostGame(t).history.size() > 40; }));
    const QList<QByteArray> kept = t.peers[static_cast<std::size_t>(who)].seeds;
    Peer &old = t.peers[static_cast<std::size_t>(who)];
    old.bot.reset();
    old.client.reset();
    old.transport.reset();
    t.settle();

    old.transport = std::make_unique<MemoryTransport>(t.room, jid(who));
    old.client = std::make_unique<TableClient>(*old.transport);
    old.bot = std::make_unique<Bot>(*old.client, 72);
    for (const QByteArray &seed : kept)
        old.client->addSeed(seed);
    old.client->join(Room, TestTable::nickOf(who));
    const int other = who == 0 ? 1 : 0;
    QCOMPARE(old.client->table().fingerprint(), t.peers[static_cast<std::size_t>(other)].client->table().fingerprint());
    QVERIFY(old.client->hasChain());
    QCOMPARE(old.client->isHost(), who == 0);
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    const TableGame &g = hostGame(t);
    QCOMPARE(g.participants[static_cast<std::size_t>(who == 0 ? 0 : 1)].presence, Presence::Present);
    for (const GameParticipant &p : g.participants)
        QCOMPARE(p.lastRound, g.round);
    for (const Peer &p : t.peers)
        QCOMPARE(p.client->table().refusalCount(), 0);
}

// A nickname is only a name: the table goes by the JID the room reports.
void TestOnlineTable::nicknameChangedMidGame()
{
    TestTable t;
    QVERIFY(t.setUp(3, {SeatPlan::person(0), SeatPlan::person(1), SeatPlan::person(Attacker)}, 60000, 60000, 81));
    QVERIFY(playUntil(t, [&] { return phaseIs(t, TablePhase::BeforeThrow, 1) && hostGame(t).history.size() > 20; }));
    const QByteArray before = t.peers[0].client->table().fingerprint();
    t.peers[1].transport->changeNick(QStringLiteral("Someone <b>Else</b>"));
    t.settle();
    QCOMPARE(t.peers[0].client->table().fingerprint(), before);
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    for (const Peer &p : t.peers) {
        QCOMPARE(p.client->table().refusalCount(), 0);
        QCOMPARE(p.client->table().nick(jid(1)), QStringLiteral("Someone <b>Else</b>"));
    }
    QCOMPARE(hostGame(t).participants[1].presence, Presence::Present);
}

// Chat is plain text with its sender's name as the room gives it: markup
// stays text, a line from the room itself is a line too, and none of it
// changes the table.
void TestOnlineTable::chatLines()
{
    TestTable t;
    QVERIFY(t.setUp(2, {SeatPlan::person(0), SeatPlan::person(1)}, 60000, 60000, 85));
    std::vector<TableEvent> lines;
    QObject::connect(t.peers[0].client.get(), &TableClient::tableEvent, [&lines](const TableEvent &e) {
        if (e.kind == TableEvent::Kind::Chat || e.kind == TableEvent::Kind::Refused)
            lines.push_back(e);
    });
    const QByteArray before = t.peers[0].client->table().fingerprint();
    QVERIFY(t.peers[1].client->chat(QStringLiteral("<a href='file:///etc/passwd'>nice</a> & good luck")));
    RoomMessage fromRoom;
    fromRoom.body = QStringLiteral("This room is now non-anonymous");
    t.room.post(fromRoom);
    RoomMessage nothing;
    nothing.bareJid = jid(1);
    t.room.post(nothing);
    t.settle();
    QCOMPARE(lines.size(), std::size_t(2));
    QCOMPARE(lines[0].kind, TableEvent::Kind::Chat);
    QCOMPARE(lines[0].jid, jid(1));
    QCOMPARE(lines[0].nick, TestTable::nickOf(1));
    QCOMPARE(lines[0].text, QStringLiteral("<a href='file:///etc/passwd'>nice</a> & good luck"));
    QCOMPARE(lines[1].kind, TableEvent::Kind::Chat);
    QVERIFY(lines[1].jid.isEmpty());
    QCOMPARE(t.peers[0].client->table().fingerprint(), before);
    QCOMPARE(t.peers[0].client->table().refusalCount(), 0);
    QVERIFY(!t.peers[1].client->chat(QString(limits::BodyBytes + 1, u'x')));
}

// Before the game: seats taken by participants and assigned by the host,
// and a start that does not match the seats refused.
void TestOnlineTable::seatsBeforeTheGame()
{
    TestTable t;
    for (int i = 0; i < 3; ++i)
        t.add(i, 90u + static_cast<unsigned>(i));
    for (int i = 0; i < 3; ++i)
        t.peers[static_cast<std::size_t>(i)].client->join(Room, TestTable::nickOf(i));
    TableClient &host = *t.peers[0].client;
    TableClient &bob = *t.peers[1].client;
    TableClient &carol = *t.peers[2].client;
    // Nothing before the table is opened, and then only the host opens it.
    QVERIFY(!bob.takeSeat(0));
    QVERIFY(host.open());
    t.settle();
    QVERIFY(!bob.open());
    QCOMPARE(host.table().host(), jid(0));
    // A seat is taken by one who has arrived, and not from another.
    QVERIFY(!bob.takeSeat(1));
    QVERIFY(bob.arrive() && carol.arrive() && host.arrive());
    t.settle();
    QVERIFY(bob.takeSeat(1));
    t.settle();
    QVERIFY(!carol.takeSeat(1));
    QVERIFY(!carol.freeSeat(1));
    QVERIFY(!carol.computerSeat(2, Level::Expert));
    QVERIFY(carol.takeSeat(0));
    t.settle();
    QCOMPARE(host.table().seats()[0].jid, jid(2));
    QCOMPARE(host.table().seats()[1].jid, jid(1));
    // The host moves people and seats computers.
    QVERIFY(host.assignSeat(0, jid(0)));
    QVERIFY(host.assignSeat(3, jid(2)));
    QVERIFY(host.computerSeat(2, Level::Beginner));
    t.settle();
    QCOMPARE(host.table().seats()[2].level, std::optional<Level>(Level::Beginner));
    // A start that does not match the seats is refused by every client.
    Message start;
    start.kind = MessageKind::Start;
    start.seq = host.table().lastSeq(jid(0)) + 1;
    start.game = QStringLiteral("00000000000000000000000000000001");
    start.level = Level::Good;
    start.participants = {jid(0), jid(1)};
    start.seats = {{0, std::nullopt}, {1, std::nullopt}};
    t.room.post(as(0, encode(start)));
    t.settle();
    for (const Peer &p : t.peers) {
        QCOMPARE(p.client->table().phase(), TablePhase::Gathering);
        QCOMPARE(p.client->table().recentRefusals().back().reason, Refusal::AgainstRules);
    }
    QVERIFY(!bob.start());
    QVERIFY(host.start());
    t.settle();
    QCOMPARE(differing(t), QString());
    const TableGame &g = hostGame(t);
    QCOMPARE(g.seats.size(), std::size_t(4));
    QCOMPARE(g.participants.size(), std::size_t(3));
    QCOMPARE(g.participants[0].jid, jid(0));
    QVERIFY(g.seats[2].byComputer);
    QCOMPARE(g.seats[2].level, Level::Beginner);
    // The commitments are spent: each must arrive again for the next game,
    // and with a chain of its own that no game has used.
    QVERIFY(host.table().arrival(jid(1)).isEmpty());
    QVERIFY(!host.assignSeat(4, jid(1)));
    Message again;
    again.kind = MessageKind::Arrive;
    again.seq = host.table().lastSeq(jid(1)) + 1;
    again.digest = g.participants[2].commitment;
    t.room.post(as(1, encode(again)));
    t.settle();
    for (const Peer &p : t.peers)
        QCOMPARE(p.client->table().recentRefusals().back().reason, Refusal::AgainstRules);
    QVERIFY(host.table().arrival(jid(1)).isEmpty());
}

// The next game at the same table: everyone arrives again with a new chain,
// and the host starts it with the seats as they stand.
void TestOnlineTable::nextGame()
{
    TestTable t;
    QVERIFY(t.setUp(2, {SeatPlan::person(1), SeatPlan::person(0)}, 60000, 60000, 95));
    QVERIFY(t.playToEnd());
    t.settle();
    const QString first = hostGame(t).id;
    t.pauseAll();
    QVERIFY(!t.peers[0].client->start());  // nobody has arrived for it
    for (Peer &p : t.peers)
        QVERIFY(p.client->arrive());
    t.settle();
    QVERIFY(t.peers[0].client->start());
    t.settle();
    QVERIFY(hostGame(t).id != first);
    QCOMPARE(hostGame(t).cards[0].total(), 0);
    QCOMPARE(hostGame(t).seats[0].jid, jid(1));
    QVERIFY(t.playToEnd());
    t.settle();
    QCOMPARE(differing(t), QString());
    QVERIFY(hostGame(t).cards[0].full());
    for (const Peer &p : t.peers) {
        QCOMPARE(p.client->table().refusalCount(), 0);
        QCOMPARE(p.seeds.size(), 2);
    }
    Peer &late = t.add(5, 5);
    late.client->join(Room, QStringLiteral("Latecomer"));
    QCOMPARE(late.client->table().fingerprint(), t.peers[0].client->table().fingerprint());
}

QTEST_GUILESS_MAIN(TestOnlineTable)
#include "tst_online_table.moc"
