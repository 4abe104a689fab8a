/*
 * Keeps the state of one table by applying the room's messages to it one at a time. Table::apply
 * is the way in: it normalises the sender, refuses what cannot be judged, decodes the payload and
 * passes the message to applyMessage, which routes it to the handlers for seats, starts, moves,
 * links and the host's decisions. Each handler finishes its checks before it changes anything, so
 * a refusal leaves seats and game as they were. A throw takes two steps: the announcement opens a
 * round, and the last link due in that round makes the dice.
 */
#include "online/Table.h"

#include <QCryptographicHash>

#include <algorithm>

namespace pindrax::online {

namespace {

// How many refusals refusals_ holds; refuse drops the oldest beyond this.
constexpr std::size_t RecentRefusals = 64;

// BeforeThrow does not count, since nothing has been thrown yet in that turn. applyBack relies on
// this to decide whether a seat can change hands at once.
bool midTurn(TablePhase phase)
{
    return phase == TablePhase::Rolling || phase == TablePhase::Throwing || phase == TablePhase::ChoosingBox;
}

// Chooses what apply keeps in the game's history, which fingerprint then hashes. Revealed, chat,
// seat changes, notices and refusals stay out of it.
bool belongsToGame(TableEvent::Kind kind)
{
    using K = TableEvent::Kind;
    switch (kind) {
    case K::Started: case K::Holds: case K::Thrown: case K::Stood: case K::Boxed: case K::Undone:
    case K::Continued: case K::GameOver: case K::Gone: case K::Replaced: case K::Back: case K::Out:
        return true;
    default:
        return false;
    }
}

// An event left without a JID gets the sender's in apply, so handlers name one only when it
// matters to them.
TableEvent event(TableEvent::Kind kind, const QString &jid = {}, int seat = -1)
{
    TableEvent e;
    e.kind = kind;
    e.jid = jid;
    e.seat = seat;
    return e;
}

}  // namespace

QString phaseName(TablePhase phase)
{
    switch (phase) {
    case TablePhase::Gathering: return QStringLiteral("gathering");
    case TablePhase::BeforeThrow: return QStringLiteral("before-throw");
    case TablePhase::Rolling: return QStringLiteral("rolling");
    case TablePhase::Throwing: return QStringLiteral("throwing");
    case TablePhase::ChoosingBox: return QStringLiteral("choosing-box");
    case TablePhase::WaitingForNext: return QStringLiteral("waiting-for-next");
    case TablePhase::GameOver: return QStringLiteral("game-over");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new phase lacks a name.
    return {};
}

// ---- the game ---------------------------------------------------------------------

int TableGame::participantOf(const QString &jid) const
{
    // The comparison is exact, so the JID must already be normalised. The index found is also the
    // participant's place in links and the number stored in required.
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (participants[i].jid == jid)
            return static_cast<int>(i);
    return -1;
}

QString TableGame::playerOf(int seat) const
{
    // The empty name for a seat outside the game matches no sender of a move, because apply
    // refuses a payload without a JID.
    if (seat < 0 || seat >= static_cast<int>(seats.size()))
        return {};
    const GameSeat &s = seats[static_cast<std::size_t>(seat)];
    // The host sends the moves of each computer seat, including a person's seat while byComputer
    // is set; the seat keeps that person's JID for the return.
    return s.byComputer || s.jid.isEmpty() ? host : s.jid;
}

std::vector<QString> TableGame::missingLinks() const
{
    std::vector<QString> missing;
    // links is only filled while a round is open; makeDice empties it, so indexing it in another
    // phase would run past its end.
    if (phase != TablePhase::Rolling)
        return missing;
    for (int p : required)
        if (links[static_cast<std::size_t>(p)].isEmpty())
            missing.push_back(participants[static_cast<std::size_t>(p)].jid);
    return missing;
}

// ---- taking a message -------------------------------------------------------------

std::vector<TableEvent> Table::apply(const RoomMessage &rm)
{
    // Host, seats, arrivals, numbers and mutes are all compared by this folded form; the raw JID
    // must not be used past this point.
    const QString jid = normalJid(rm.bareJid);
    auto refused = [&](quint64 seq, Refusal reason) {
        TableEvent e = refuse(jid.isEmpty() ? rm.nick : jid, rm.nick, seq, reason, !jid.isEmpty());
        e.fromArchive = rm.fromArchive;
        return std::vector<TableEvent>{e};
    };
    // UTF-8 takes at least a byte for each UTF-16 unit: the cheap test first.
    const bool tooLarge = rm.payload.size() > limits::PayloadBytes || rm.body.size() > limits::BodyBytes
                          || rm.body.toUtf8().size() > limits::BodyBytes;
    // A message with neither payload nor text is passed over without an event and without counting
    // as a refusal.
    if (rm.payload.isEmpty() && rm.body.isEmpty())
        return {};
    if (tooLarge)
        return refused(0, Refusal::TooLarge);
    // A chat line is only shown, as plain text, under the name the room gives.
    if (rm.payload.isEmpty()) {
        if (!jid.isEmpty() && muted_.contains(jid))
            return refused(0, Refusal::Muted);
        TableEvent e = event(TableEvent::Kind::Chat, jid);
        e.nick = rm.nick;
        e.text = rm.body;
        e.fromArchive = rm.fromArchive;
        return {e};
    }
    // A move is judged by who sent it: without the sender's JID, nothing can be.
    if (jid.isEmpty())
        return refused(0, Refusal::Anonymous);
    // This comes before decoding, so a sender who is out costs no parsing and gets Muted whatever
    // the payload holds.
    if (muted_.contains(jid))
        return refused(0, Refusal::Muted);
    const Decoded d = decode(rm.payload);
    if (!d.message)
        return refused(d.seq, d.refusal);
    const Message &m = *d.message;
    // Numbers may skip but not repeat or fall: after 7, both 7 and 5 are refused and 9 is taken.
    // An unknown sender reads as 0, so a first message needs at least 1.
    if (m.seq <= lastSeq_.value(jid))
        return refused(m.seq, Refusal::Replayed);
    Result r = applyMessage(m, jid, rm.nick);
    if (r.refusal)
        return refused(m.seq, *r.refusal);
    // Only an accepted message gets here. A refused one does not use up its number, and does not
    // reopen the announcing of refusals already named.
    lastSeq_[jid] = m.seq;
    nicks_[jid] = rm.nick;
    named_.remove(jid);
    for (TableEvent &e : r.events) {
        if (e.jid.isEmpty())
            e.jid = jid;
        // An event may concern someone other than the sender, such as a participant the host
        // reports gone. The name is then the one last seen with that JID, or the JID itself.
        e.nick = nicks_.value(e.jid, e.jid);
        e.fromArchive = rm.fromArchive;
        // applyStart has set game_ by now, so a new game's history begins with its own Started
        // event.
        if (game_ && belongsToGame(e.kind))
            game_->history.push_back(e);
    }
    return r.events;
}

TableEvent Table::refuse(const QString &jid, const QString &nick, quint64 seq, Refusal reason, bool known)
{
    TableEvent e = event(TableEvent::Kind::Refused, jid);
    e.nick = nick;
    e.seq = seq;
    e.reason = reason;
    // Named once for each sender and reason until the sender's next accepted
    // message: a flood of the same fault is one line in the room. A sender
    // the room does not name is named only in each status line, by the name
    // it goes by there: the room cannot be told who it was.
    if (!known) {
        e.announce = false;
    } else {
        QSet<int> &named = named_[jid];
        e.announce = !named.contains(static_cast<int>(reason));
        named.insert(static_cast<int>(reason));
    }
    // This total keeps rising while refusals_ holds the latest 64, so the two part at the 65th
    // refusal.
    ++refusalCount_;
    refusals_.push_back(e);
    if (refusals_.size() > RecentRefusals)
        refusals_.erase(refusals_.begin());
    return e;
}

Table::Result Table::applyMessage(const Message &m, const QString &jid, const QString &)
{
    if (m.kind == MessageKind::Open) {
        // The host is fixed by the first opening. A second one is out of turn from the host and
        // NotHost from anyone else.
        if (!host_.isEmpty())
            return {{}, jid == host_ ? Refusal::OutOfTurn : Refusal::NotHost};
        host_ = jid;
        return {{event(TableEvent::Kind::Opened)}, {}};
    }
    // Nothing before the table is opened: the first opening names its host.
    if (host_.isEmpty())
        return {{}, Refusal::OutOfTurn};
    switch (m.kind) {
    case MessageKind::Arrive: {
        // A chain used in a game before is known to everyone who saw its
        // links; one another participant has arrived with is not the sender's.
        // A later arrival takes the place of the sender's earlier one, so
        // that arriving again and again costs the table nothing.
        if (usedCommitments_.contains(m.digest)
            || std::any_of(arrivals_.cbegin(), arrivals_.cend(), [&m](const QByteArray &c) { return c == m.digest; }))
            return {{}, Refusal::AgainstRules};
        arrivals_[jid] = m.digest;
        // Arriving again keeps the first place in the order, which judgeFor reads when it looks
        // for someone to judge the host.
        if (!arrivedOrder_.contains(jid))
            arrivedOrder_.append(jid);
        return {{event(TableEvent::Kind::Arrived)}, {}};
    }
    case MessageKind::Seat:
        return applySeat(m, jid);
    case MessageKind::Start:
        return applyStart(m, jid);
    case MessageKind::Refused: {
        // Exactly one participant may name a given offender's refusals, so the room gets one
        // notice and not one from every client.
        if (judgeFor(m.who.value(0)) != jid)
            return {{}, Refusal::NotAllowed};
        TableEvent e = event(TableEvent::Kind::Notice, m.who.value(0));
        e.reason = m.refusal;
        e.seq = m.refusedSeq;
        return {{e}, {}};
    }
    default:
        return applyInGame(m, jid);
    }
}

Table::Result Table::applySeat(const Message &m, const QString &jid)
{
    // Seats stay fixed during a game, because the game took its own copy of them at the start.
    if (inGame())
        return {{}, Refusal::OutOfTurn};
    // The index is used without a check here, so the seat number must have passed decode's range
    // check.
    SeatHolder &seat = seats_[static_cast<std::size_t>(m.seat)];
    const bool isHost = jid == host_;
    if (m.free) {
        if (!isHost && seat.jid != jid)
            return {{}, Refusal::NotYourSeat};
        seat = {};
    } else if (m.level) {
        if (!isHost)
            return {{}, Refusal::NotHost};
        seat = {QString(), m.level};
    } else if (!m.to.isEmpty()) {
        if (!isHost)
            return {{}, Refusal::NotHost};
        // Only someone who has arrived can be seated; otherwise a start could never find a
        // commitment for that seat's holder.
        if (!arrivedOrder_.contains(m.to))
            return {{}, Refusal::AgainstRules};
        seat = {m.to, std::nullopt};
    } else {
        if (!arrivedOrder_.contains(jid))
            return {{}, Refusal::NotSeated};
        // A participant takes a free seat; the host any seat.
        if (!seat.isFree() && !isHost && seat.jid != jid)
            return {{}, Refusal::AgainstRules};
        seat = {jid, std::nullopt};
    }
    return {{event(TableEvent::Kind::SeatChanged, jid, m.seat)}, {}};
}

Table::Result Table::applyStart(const Message &m, const QString &jid)
{
    if (jid != host_)
        return {{}, Refusal::NotHost};
    if (inGame())
        return {{}, Refusal::OutOfTurn};
    if (pastGames_.contains(m.game))
        return {{}, Refusal::AgainstRules};
    // The seats as they stand, from the first, and the others free.
    const std::size_t count = m.seats.size();
    // The host takes part even without a seat, so its links go into every throw. This is why the
    // participants can outnumber the seats by one.
    QSet<QString> expected{host_};
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        const SeatHolder &held = seats_[i];
        // Held seats must run from the first without a gap. With seats 0, 1 and 3 held, a start of
        // two seats fails at seat 3, and a start of four fails at the free seat 2.
        if (i >= count) {
            if (!held.isFree())
                return {{}, Refusal::AgainstRules};
            continue;
        }
        const StartSeat &given = m.seats[i];
        const bool same = given.level ? held.jid.isEmpty() && held.level == given.level
                                      : !held.level && held.jid == m.participants.value(given.participant);
        // The test for a free seat is needed as well: a participant index outside the list gives
        // an empty name, which would equal the empty name of a free seat.
        if (held.isFree() || !same)
            return {{}, Refusal::AgainstRules};
        if (!held.jid.isEmpty())
            expected.insert(held.jid);
    }
    // The participants: every holder and the host, each with a commitment
    // for this game.
    if (QSet<QString>(m.participants.begin(), m.participants.end()) != expected)
        return {{}, Refusal::AgainstRules};
    for (const QString &p : m.participants)
        if (arrivals_.value(p).isEmpty() || muted_.contains(p))
            return {{}, Refusal::AgainstRules};

    TableGame g;
    g.id = m.game;
    g.host = host_;
    g.level = m.level.value_or(Level::Good);
    g.linkWaitMs = m.linkWaitMs;
    g.goneWaitMs = m.goneWaitMs;
    for (const QString &p : m.participants) {
        GameParticipant gp;
        gp.jid = p;
        // Taking the commitment out of arrivals_ spends it: each participant must arrive again
        // with a new one before the next game. It also serves as the last link, the value the
        // first revealed link is checked against.
        gp.commitment = gp.lastLink = arrivals_.take(p);
        usedCommitments_.insert(gp.commitment);
        g.participants.push_back(gp);
    }
    for (const StartSeat &s : m.seats) {
        GameSeat seat;
        if (s.level) {
            seat.level = *s.level;
            seat.byComputer = true;
        } else {
            seat.jid = m.participants.value(s.participant);
            // A person's seat carries the table's level too, ready for the computer that plays it
            // if the person is replaced or out.
            seat.level = g.level;
        }
        g.seats.push_back(seat);
    }
    // Cards and seats share their index, one card for each seat.
    g.cards.assign(count, rules::Card{});
    g.phase = TablePhase::BeforeThrow;
    // The id is spent as soon as the game starts, whether or not the game is ever finished.
    pastGames_.insert(g.id);
    game_ = std::move(g);
    return {{event(TableEvent::Kind::Started)}, {}};
}

Table::Result Table::applyInGame(const Message &m, const QString &jid)
{
    // A message for a game already replaced by a newer one, or sent before the first start, ends
    // here.
    if (!game_ || m.game != game_->id)
        return {{}, Refusal::WrongGame};
    // A finished game stays in game_ for reading but takes no further message, so the box that
    // ends the game cannot be undone.
    if (game_->phase == TablePhase::GameOver)
        return {{}, Refusal::OutOfTurn};
    switch (m.kind) {
    case MessageKind::Reveal:
        return applyReveal(m, jid);
    case MessageKind::Gone:
    case MessageKind::Replace:
    case MessageKind::Out:
        return applyHost(m, jid);
    case MessageKind::Back:
        return applyBack(jid);
    default:
        return applyMove(m, jid);
    }
}

Table::Result Table::applyMove(const Message &m, const QString &jid)
{
    TableGame &g = *game_;
    const int seat = m.seat;
    if (seat >= static_cast<int>(g.seats.size()))
        return {{}, Refusal::AgainstRules};
    const auto s = static_cast<std::size_t>(seat);

    // Undo is handled ahead of the turn check because endTurn has already moved current on: after
    // seat 0 boxes in a game of three, current is 1 while seat 0 may still undo.
    if (m.kind == MessageKind::Undo) {
        // Only the scorer's own last box, while it is a person's.
        if (g.seats[s].jid != jid || g.seats[s].byComputer)
            return {{}, Refusal::NotYourSeat};
        if (!g.undoOpen || g.undoSeat != seat)
            return {{}, Refusal::OutOfTurn};
        // The dice need no restoring: the next Throw closes the undo before a die can change, so
        // they are still those of the undone box.
        g.cards[s] = g.undoCard;
        g.joker = g.undoJoker;
        g.current = seat;
        g.phase = TablePhase::ChoosingBox;
        g.undoOpen = false;
        return {{event(TableEvent::Kind::Undone, jid, seat)}, {}};
    }
    if (g.playerOf(seat) != jid)
        return {{}, Refusal::NotYourSeat};
    if (seat != g.current)
        return {{}, Refusal::OutOfTurn};

    std::vector<TableEvent> events;
    switch (m.kind) {
    case MessageKind::Throw: {
        if (g.phase != TablePhase::BeforeThrow && g.phase != TablePhase::Throwing)
            return {{}, Refusal::OutOfTurn};
        // The first throw of a turn throws all five.
        const bool anyHeld = std::any_of(m.held.begin(), m.held.end(), [](bool h) { return h; });
        if (g.phase == TablePhase::BeforeThrow && anyHeld)
            return {{}, Refusal::AgainstRules};
        // Each round uses one more link of every required chain, so no throw can be announced once
        // round has reached the chain's length.
        if (g.round >= HashChain::Length)
            return {{}, Refusal::AgainstRules};
        g.undoOpen = false;
        g.held = m.held;
        // Counts announced throws, while round also rises when a round is made again. If throw 5
        // loses a participant in round 5, it is made in round 6 and is still throw 5.
        ++g.throwNumber;
        openRound(g);
        g.phase = TablePhase::Rolling;
        TableEvent e = event(TableEvent::Kind::Holds, jid, seat);
        e.held = g.held;
        e.round = g.round;
        events.push_back(e);
        break;
    }
    case MessageKind::Stand:
        if (g.phase != TablePhase::Throwing)
            return {{}, Refusal::OutOfTurn};
        g.phase = TablePhase::ChoosingBox;
        events.push_back(event(TableEvent::Kind::Stood, jid, seat));
        break;
    case MessageKind::Box: {
        if (g.phase != TablePhase::ChoosingBox)
            return {{}, Refusal::OutOfTurn};
        rules::Card &card = g.cards[s];
        // A box scored with 0 is filled as well; the test is whether it holds a value, not how
        // large the value is.
        if (card.box[static_cast<std::size_t>(m.box)])
            return {{}, Refusal::AgainstRules};
        // Card and joker must be copied before the scoring below changes them. A bonus entered
        // when the dice were thrown is already in this copy, so Undo does not take it back.
        g.undoCard = card;
        g.undoJoker = g.joker;
        // The value has to be worked out while the joker still stands; the next step clears it.
        const int value = rules::boxValue(m.box, g.dice, g.joker);
        // The joker is for the box of its throw; Undo brings it back.
        g.joker = false;
        rules::scoreBox(card, m.box, value);
        TableEvent e = event(TableEvent::Kind::Boxed, jid, seat);
        e.box = m.box;
        e.value = value;
        events.push_back(e);
        endTurn(g, events);
        break;
    }
    case MessageKind::Continue:
        if (g.phase != TablePhase::WaitingForNext)
            return {{}, Refusal::OutOfTurn};
        g.phase = TablePhase::BeforeThrow;
        g.undoOpen = false;
        events.push_back(event(TableEvent::Kind::Continued, jid, seat));
        break;
    default:
        return {{}, Refusal::Garbage};
    }
    return {events, {}};
}

void Table::endTurn(TableGame &g, std::vector<TableEvent> &events)
{
    const int scorer = g.current;
    GameSeat &seat = g.seats[static_cast<std::size_t>(scorer)];
    // Read before a pending return is settled below. Otherwise a box the computer chose would open
    // an undo for the person who gets the seat back.
    const bool byPerson = !seat.byComputer;
    if (seat.returnPending) {
        seat.byComputer = false;
        seat.returnPending = false;
    }
    const int count = static_cast<int>(g.seats.size());
    // Seats play in turn from the first, so when the last seat's card is full the others are full
    // too.
    if (scorer == count - 1 && g.cards[static_cast<std::size_t>(scorer)].full()) {
        g.phase = TablePhase::GameOver;
        g.undoOpen = false;
        events.push_back(event(TableEvent::Kind::GameOver, g.host));
        // Being out lasts to the end of the game.
        muted_.clear();
        return;
    }
    // Undo is there for a person's slip, until the next click of the throw
    // button (the continue click, or with one seat the next throw).
    g.undoOpen = byPerson;
    g.undoSeat = scorer;
    // In a game of three, seat 2 is followed by seat 0. A single seat follows itself and goes
    // straight to BeforeThrow, as there is nobody to wait for.
    g.current = (scorer + 1) % count;
    g.turnThrows = 0;
    g.phase = count < 2 ? TablePhase::BeforeThrow : TablePhase::WaitingForNext;
}

void Table::openRound(TableGame &g)
{
    ++g.round;
    // The list is fixed when the round opens. Someone who comes back during it is not asked for a
    // link until the next round.
    g.required.clear();
    for (std::size_t i = 0; i < g.participants.size(); ++i) {
        const GameParticipant &p = g.participants[i];
        // The host is always required, so the list is never empty. Dice are made only when a link
        // arrives, and a round waiting for nobody would never end.
        if (p.presence == Presence::Present || p.jid == g.host)
            g.required.push_back(static_cast<int>(i));
    }
    // One empty entry for each participant, required or not, so that links can be indexed by
    // participant. Empty means not yet revealed.
    g.links.assign(g.participants.size(), QByteArray());
}

Table::Result Table::applyReveal(const Message &m, const QString &jid)
{
    TableGame &g = *game_;
    const int p = g.participantOf(jid);
    if (p < 0)
        return {{}, Refusal::NotSeated};
    if (g.phase != TablePhase::Rolling || m.round != g.round)
        return {{}, Refusal::OutOfTurn};
    const auto pi = static_cast<std::size_t>(p);
    // A link is taken once, and only from a participant the round waits for; a second one for the
    // same round is out of turn.
    if (std::find(g.required.begin(), g.required.end(), p) == g.required.end() || !g.links[pi].isEmpty())
        return {{}, Refusal::OutOfTurn};
    GameParticipant &gp = g.participants[pi];
    // lastRound goes along because a participant may have missed rounds: one who revealed for
    // round 3 and is next asked in round 7 is checked from the link of round 3.
    if (!linkFollows(m.digest, m.round, gp.lastLink, gp.lastRound))
        return {{}, Refusal::LinkMismatch};
    gp.lastRound = m.round;
    gp.lastLink = m.digest;
    g.links[pi] = m.digest;
    TableEvent e = event(TableEvent::Kind::Revealed, jid);
    e.round = m.round;
    std::vector<TableEvent> events{e};
    // The link that completes the round makes the dice in the same step, so Thrown follows the
    // last Revealed.
    if (g.missingLinks().empty())
        makeDice(g, events);
    return {events, {}};
}

void Table::makeDice(TableGame &g, std::vector<TableEvent> &events)
{
    std::vector<RevealedLink> links;
    // The links go in by participant index, not in the order they arrived, so every client feeds
    // diceOf the same list.
    for (int p : g.required)
        links.push_back({g.participants[static_cast<std::size_t>(p)].jid, g.links[static_cast<std::size_t>(p)]});
    const rules::Faces faces = diceOf(g.id, g.throwNumber, g.round, links);
    // Faces come for held dice too and are passed over. With 6 2 3 6 1 on the table, the two sixes
    // held and faces 4 4 5 2 3, the result is 6 4 5 6 3.
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (!g.held[i])
            g.dice[i] = faces[i];
    ++g.turnThrows;
    // Every throw starts without the joker; five of a kind may turn it on.
    g.joker = false;
    TableEvent e = event(TableEvent::Kind::Thrown, g.playerOf(g.current), g.current);
    rules::Card &card = g.cards[static_cast<std::size_t>(g.current)];
    if (rules::fiveOfAKind(g.dice)) {
        // The joker is decided on the card as it stands before the bonus call on the next line.
        g.joker = rules::jokerOn(card, g.dice);
        e.value = rules::addFiveOfAKindBonus(card);
        // Five of a kind ends the throwing at once, even on the first throw of the turn.
        g.phase = TablePhase::ChoosingBox;
    } else {
        // After throws 1 and 2 the player may throw again or stand; the third leaves only the
        // choice of a box.
        g.phase = g.turnThrows >= 3 ? TablePhase::ChoosingBox : TablePhase::Throwing;
    }
    e.dice = g.dice;
    e.held = g.held;
    e.round = g.round;
    e.turnThrow = g.turnThrows;
    e.joker = g.joker;
    events.push_back(e);
    g.required.clear();
    g.links.clear();
}

Table::Result Table::applyHost(const Message &m, const QString &jid)
{
    TableGame &g = *game_;
    if (jid != g.host)
        return {{}, Refusal::NotHost};
    std::vector<TableEvent> events;
    if (m.kind == MessageKind::Gone || m.kind == MessageKind::Replace) {
        const QString who = m.who.value(0);
        const int p = g.participantOf(who);
        // The host cannot report itself gone, and so keeps its presence and its place in every
        // round.
        if (p < 0 || who == g.host)
            return {{}, Refusal::AgainstRules};
        GameParticipant &gp = g.participants[static_cast<std::size_t>(p)];
        if (m.kind == MessageKind::Gone) {
            // Present, Gone, Replaced is the only order allowed here. Neither step alters the open
            // round: a link still due from the participant stays due.
            if (gp.presence != Presence::Present)
                return {{}, Refusal::AgainstRules};
            gp.presence = Presence::Gone;
            events.push_back(event(TableEvent::Kind::Gone, who));
        } else {
            if (gp.presence != Presence::Gone)
                return {{}, Refusal::AgainstRules};
            gp.presence = Presence::Replaced;
            for (GameSeat &s : g.seats)
                if (s.jid == who) {
                    s.byComputer = true;
                    // Cancels a return still waiting for the end of a turn; otherwise endTurn
                    // would hand the seat to someone who has left again.
                    s.returnPending = false;
                }
            events.push_back(event(TableEvent::Kind::Replaced, who));
        }
        return {events, {}};
    }

    // Out: a withheld link, or a flood.
    bool reopen = false;
    // The whole list is checked before anyone is put out, so one wrong name refuses the message
    // without muting the others.
    for (const QString &who : m.who) {
        if (who == g.host || muted_.contains(who))
            return {{}, Refusal::AgainstRules};
        const int p = g.participantOf(who);
        const bool due = p >= 0 && linkDue(who);
        // A link can be called withheld only in the current round and only while it is due. A
        // flood needs neither, and may concern someone who is not in the game.
        if (m.outReason == OutReason::Link && (m.round != g.round || !due))
            return {{}, Refusal::AgainstRules};
        // A participant put out for a flood may also owe a link. The round has to be made again
        // then too, or it would wait for a muted sender.
        reopen = reopen || due;
    }
    for (const QString &who : m.who) {
        muted_.insert(who);
        const int p = g.participantOf(who);
        if (p >= 0) {
            g.participants[static_cast<std::size_t>(p)].presence = Presence::Out;
            for (GameSeat &s : g.seats)
                if (s.jid == who) {
                    s.byComputer = true;
                    s.returnPending = false;
                }
        }
        TableEvent e = event(TableEvent::Kind::Out, who);
        e.outReason = m.outReason;
        events.push_back(e);
    }
    // The round that waited for them is made again from everyone else's next
    // links, which nobody knows yet: whoever withholds its link gets a throw
    // nobody could foresee, never the one it saw coming.
    if (reopen) {
        // No link is left for another round, so the open throw can never be made and the game ends
        // where it stands.
        if (g.round >= HashChain::Length) {
            g.phase = TablePhase::GameOver;
            events.push_back(event(TableEvent::Kind::GameOver, g.host));
            muted_.clear();
        } else {
            openRound(g);
            // The Out events carry the number of the new round, the one the remaining participants
            // now reveal for.
            for (TableEvent &e : events)
                e.round = g.round;
        }
    }
    return {events, {}};
}

Table::Result Table::applyBack(const QString &jid)
{
    TableGame &g = *game_;
    const int p = g.participantOf(jid);
    if (p < 0)
        return {{}, Refusal::NotSeated};
    GameParticipant &gp = g.participants[static_cast<std::size_t>(p)];
    // Someone who is out cannot return to this game, and someone present has nothing to come back
    // from.
    if (gp.presence != Presence::Gone && gp.presence != Presence::Replaced)
        return {{}, Refusal::OutOfTurn};
    gp.presence = Presence::Present;
    // Its seats come back at once, but one in the middle of its turn, which
    // the computer finishes.
    for (std::size_t i = 0; i < g.seats.size(); ++i) {
        GameSeat &s = g.seats[i];
        if (s.jid != jid || !s.byComputer)
            continue;
        // endTurn completes this return after the computer's box. Before the first throw of a turn
        // the seat changes hands at once.
        if (static_cast<int>(i) == g.current && midTurn(g.phase))
            s.returnPending = true;
        else
            s.byComputer = false;
    }
    return {{event(TableEvent::Kind::Back, jid)}, {}};
}

// ---- reading -----------------------------------------------------------------------

QString Table::judgeFor(const QString &offender) const
{
    if (host_.isEmpty())
        return {};
    if (offender != host_)
        return host_;
    // The host's own faults are judged by the first other participant in the start's list, or by
    // the first other arrival when there is no game. Both orders come from the messages, so
    // clients that applied the same ones agree on the judge.
    if (game_)
        for (const GameParticipant &p : game_->participants)
            if (p.jid != host_)
                return p.jid;
    for (const QString &a : arrivedOrder_)
        if (a != host_)
            return a;
    return {};
}

bool Table::linkDue(const QString &jid) const
{
    // The phase is tested first because links is empty between rounds and must not be indexed
    // then.
    if (!game_ || game_->phase != TablePhase::Rolling)
        return false;
    const int p = game_->participantOf(jid);
    return p >= 0 && std::find(game_->required.begin(), game_->required.end(), p) != game_->required.end()
           && game_->links[static_cast<std::size_t>(p)].isEmpty();
}

Presence Table::presence(const QString &jid) const
{
    if (!game_)
        return Presence::Present;
    const int p = game_->participantOf(jid);
    // Someone who is not in the game counts as present, the same answer as when there is no game.
    return p >= 0 ? game_->participants[static_cast<std::size_t>(p)].presence : Presence::Present;
}

// Hashes the state that accepted messages build up, so clients can compare tables. Names, refusals
// and whether an event came from the archive are left out, since they can differ between clients
// that agree on the game.
QByteArray Table::fingerprint() const
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    auto add = [&h](const QString &s) {
        h.addData(s.toUtf8());
        // The separator ends each value, so that "ab" then "c" hashes differently from "a" then
        // "bc".
        h.addData(QByteArrayView("\x1f", 1));
    };
    auto num = [&add](qint64 n) { add(QString::number(n)); };
    // QHash and QSet list their contents in no fixed order, which can differ between two runs.
    // Without sorting, equal tables could give different fingerprints.
    auto sorted = [](auto keys) {
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    add(host_);
    for (const SeatHolder &s : seats_) {
        add(s.jid);
        // Levels count from 0, so -1 can stand for a seat without a computer.
        num(s.level ? static_cast<int>(*s.level) : -1);
    }
    for (const QString &jid : sorted(arrivals_.keys())) {
        add(jid);
        add(QString::fromLatin1(arrivals_.value(jid).toHex()));
    }
    add(arrivedOrder_.join(u' '));
    // Only the number of used commitments goes in, not the commitments themselves.
    num(usedCommitments_.size());
    add(sorted(pastGames_.values()).join(u' '));
    add(sorted(muted_.values()).join(u' '));
    for (const QString &jid : sorted(lastSeq_.keys())) {
        add(jid);
        num(static_cast<qint64>(lastSeq_.value(jid)));
    }
    if (game_) {
        const TableGame &g = *game_;
        add(g.id);
        add(g.host);
        num(static_cast<int>(g.level));
        num(g.linkWaitMs);
        num(g.goneWaitMs);
        for (const GameParticipant &p : g.participants) {
            add(p.jid);
            add(QString::fromLatin1(p.commitment.toHex()));
            num(p.lastRound);
            add(QString::fromLatin1(p.lastLink.toHex()));
            num(static_cast<int>(p.presence));
        }
        for (const GameSeat &s : g.seats) {
            add(s.jid);
            num(static_cast<int>(s.level));
            num(s.byComputer);
            num(s.returnPending);
        }
        auto card = [&](const rules::Card &c) {
            for (const auto &b : c.box)
                num(b ? *b : -1);
            num(c.upperBonus ? *c.upperBonus : -1);
        };
        for (const rules::Card &c : g.cards)
            card(c);
        num(static_cast<int>(g.phase));
        num(g.current);
        num(g.turnThrows);
        for (std::size_t i = 0; i < g.dice.size(); ++i) {
            num(g.dice[i]);
            num(g.held[i]);
        }
        num(g.joker);
        num(g.throwNumber);
        num(g.round);
        for (int p : g.required)
            num(p);
        for (const QByteArray &l : g.links)
            add(QString::fromLatin1(l.toHex()));
        num(g.undoOpen);
        num(g.undoSeat);
        card(g.undoCard);
        num(g.undoJoker);
        // Events are hashed in the order they were applied, so two games that reach the same cards
        // by different moves still differ.
        for (const TableEvent &e : g.history) {
            num(static_cast<int>(e.kind));
            add(e.jid);
            num(e.seat);
            num(e.box);
            num(e.value);
            num(e.round);
            num(e.turnThrow);
            for (std::size_t i = 0; i < e.dice.size(); ++i) {
                num(e.dice[i]);
                num(e.held[i]);
            }
            num(e.joker);
            num(static_cast<int>(e.outReason));
        }
    }
    return h.result();
}

}  // namespace pindrax::online
