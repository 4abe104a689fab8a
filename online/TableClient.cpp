/*
 * Joins a player's client to the table's room: it feeds the room's messages into the table's state
 * machine, does the duties that fall to this client, and sends the player's moves. Messages queue
 * in the inbox, are applied one at a time, become events for the listeners, and then set off
 * duties such as revealing a link, reporting back or, for the host, timing out others. A move
 * takes effect when the room hands it back, and until then pendingMove_ holds further moves off.
 * Joining resets the table, the archive is replayed into it, and only then does the client go live
 * and act by itself.
 */
#include "online/TableClient.h"

#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

namespace pindrax::online {

namespace {

// The most refusals a judge names at once after replaying the room: older
// ones have been named before, or are long past.
constexpr std::size_t NamedAtOnce = 16;

QString freshGameId()
{
    // Four 32-bit words from the system's generator are 16 bytes, which give an id of 32 hex
    // digits.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words.data()), 16).toHex());
}

}  // namespace

TableClient::TableClient(TableTransport &transport, QObject *parent)
    : QObject(parent), transport_(transport)
{
    clock_.start();
    connect(&transport_, &TableTransport::joined, this, &TableClient::onJoined);
    connect(&transport_, &TableTransport::message, this, &TableClient::onMessage);
    connect(&transport_, &TableTransport::archiveReplayed, this, &TableClient::onArchiveReplayed);
    connect(&transport_, &TableTransport::offline, this, &TableClient::onOffline);
    connect(&transport_, &TableTransport::occupantEntered, this, [this](const Occupant &o) {
        occupants_.insert(o.nick, normalJid(o.bareJid));
    });
    connect(&transport_, &TableTransport::occupantLeft, this, [this](const Occupant &o) {
        occupants_.remove(o.nick);
        // A departure comes as a transport signal and not as a room message, so no take() follows
        // to run the duties. The occupant is removed first, because hostDuties() compares the
        // participants with who is still in the room.
        if (live_ && isHost())
            hostDuties();
    });
    connect(&transport_, &TableTransport::nickChanged, this, [this](const QString &from, const QString &to) {
        // The jid moves along to the new nick, so a rename does not look like a departure. This
        // client finds its own rename by jid.
        const QString jid = occupants_.take(from);
        occupants_.insert(to, jid);
        if (normalJid(jid) == ownJid())
            nick_ = to;
    });
}

// Brings back a chain from a seed, filed under its commitment, since that is how a game's
// participant entry is matched to its chain. A seed that makes no valid chain is dropped silently.
void TableClient::addSeed(const QByteArray &seed)
{
    HashChain chain(seed);
    if (chain.isValid())
        chains_.insert(chain.commitment(), chain);
}

void TableClient::join(const QString &roomJid, const QString &nick)
{
    nick_ = nick;
    transport_.join(roomJid, nick);
}

// The table is kept as it was last seen; it is replaced at the next join.
void TableClient::leave()
{
    transport_.leave();
    inRoom_ = live_ = false;
    emit changed();
}

QString TableClient::ownJid() const
{
    return normalJid(transport_.ownBareJid());
}

// The host is empty until the table is opened. Without the first test, an own jid that is empty as
// well would pass for the host.
bool TableClient::isHost() const
{
    return !table_.host().isEmpty() && table_.host() == ownJid();
}

// False when this client is no participant of the game, or is one but holds no chain for the
// commitment it entered with, in which case duties() has no link to reveal.
bool TableClient::hasChain() const
{
    const auto &g = table_.game();
    if (!g)
        return false;
    const int p = g->participantOf(ownJid());
    return p >= 0 && chains_.contains(g->participants[static_cast<std::size_t>(p)].commitment);
}

// ---- the room ---------------------------------------------------------------------

// Every (re)entry replays the whole room into a fresh table: the archive is
// the game, and what this client knew before is only what it read there.
void TableClient::onJoined(const QList<Occupant> &present)
{
    // Everything tied to the old reading of the room goes with the old table. The chains and
    // highestSent_ stay: the chains are needed to reveal links in a game found in the archive, and
    // the number keeps a later message from reusing one already sent.
    table_ = Table();
    inRoom_ = true;
    live_ = false;
    inbox_.clear();
    pendingMove_ = 0;
    backSent_ = false;
    revealedGame_.clear();
    revealedRound_ = 0;
    toName_.clear();
    occupants_.clear();
    for (const Occupant &o : present)
        occupants_.insert(o.nick, normalJid(o.bareJid));
    goneSent_.clear();
    goneTimed_.clear();
    replaceSent_.clear();
    outSent_.clear();
    linkTimedGame_.clear();
    linkTimedRound_ = 0;
    rate_ = SenderRate();
    emit changed();
}

void TableClient::onOffline()
{
    // The pending move is given up, since its answer may not come over this connection. If it did
    // reach the room, the replay after the next join shows it.
    inRoom_ = live_ = false;
    pendingMove_ = 0;
    emit changed();
}

void TableClient::onArchiveReplayed()
{
    // Must be set before duties(), which does nothing while the client is not live. With 20
    // refusals waiting, the erase below drops the 4 oldest and keeps 16.
    live_ = true;
    // Only the last ones are named again: a flood in the archive stays one
    // line per sender and reason.
    if (toName_.size() > NamedAtOnce)
        toName_.erase(toName_.begin(), toName_.end() - NamedAtOnce);
    duties();
    emit changed();
}

void TableClient::onMessage(const RoomMessage &m)
{
    inbox_.push_back(m);
    // A transport that hands a message over from inside send() finds it
    // queued here, in its order.
    if (taking_)
        return;
    taking_ = true;
    while (!inbox_.empty()) {
        // The message is moved out and popped before it is taken, because take() can send, and a
        // transport that answers at once then appends to this same queue.
        const RoomMessage next = std::move(inbox_.front());
        inbox_.pop_front();
        take(next);
    }
    taking_ = false;
}

// Applies one message, then works in a fixed order: the host's flood check, the bookkeeping of
// what was sent, the events for listeners, and last the duties. Listeners are thus told only after
// the table and the pending move are up to date.
void TableClient::take(const RoomMessage &m)
{
    const QString me = ownJid();
    const QString sender = normalJid(m.bareJid);
    const std::vector<TableEvent> events = table_.apply(m);
    // The limit of messages per second is the host's to hold the table to:
    // judged on what comes live, by one clock, and written into the room, so
    // that every client, and one replaying the archive later, does the same.
    // It counts what the game does not take as a move: refused messages,
    // chat, notices, arrivals; the moves are bounded by the game itself.
    const bool move = !events.empty() && events.front().kind != TableEvent::Kind::Refused
                      && events.front().kind != TableEvent::Kind::Chat && events.front().kind != TableEvent::Kind::Notice
                      && events.front().kind != TableEvent::Kind::Arrived;
    // The order of the tests matters: admit() is reached only for another sender's live message
    // that is no move, in a game this client hosts, so archived messages and moves are not put to
    // the limit. outSent_ keeps a continuing flood from bringing a second Out before the first
    // comes back.
    if (!move && !m.fromArchive && live_ && isHost() && table_.inGame() && !sender.isEmpty() && sender != me
        && !rate_.admit(sender, clock_.elapsed()) && !table_.muted(sender) && !outSent_.contains(sender)) {
        Message out;
        out.kind = MessageKind::Out;
        out.game = table_.game()->id;
        out.who = {sender};
        out.outReason = OutReason::Flood;
        if (send(out))
            outSent_.insert(sender);
    }

    for (const TableEvent &e : events) {
        if (e.kind == TableEvent::Kind::Refused) {
            // The table refused the move this client was waiting on, so the player may try again.
            // The number is compared because an older message of its own may be the one refused.
            if (e.jid == me && e.seq == pendingMove_)
                pendingMove_ = 0;
            if (e.announce)
                toName_.push_back(e);
        } else if (e.kind == TableEvent::Kind::Notice) {
            // Someone has named this refusal in the room already, so it is taken off the list,
            // both during the replay and live.
            toName_.erase(std::remove_if(toName_.begin(), toName_.end(),
                                         [&e](const TableEvent &r) { return r.jid == e.jid && r.reason == e.reason; }),
                          toName_.end());
        } else if (e.kind == TableEvent::Kind::Gone || e.kind == TableEvent::Kind::Back) {
            // The table now records the absence or the return itself, so the mark of a sent Gone
            // has done its work; a later departure can be reported again.
            goneSent_.remove(e.jid);
            if (e.kind == TableEvent::Kind::Back)
                replaceSent_.remove(e.jid);
        } else if (e.kind == TableEvent::Kind::Started || e.kind == TableEvent::Kind::GameOver) {
            // These marks hold for one game; left standing, they would keep the host from acting
            // on the same person in the next.
            outSent_.clear();
            goneSent_.clear();
            replaceSent_.clear();
        }
    }
    // The room has passed the pending move: with move 7 pending, a last number of 7 or more for
    // this client means its answer is in.
    if (pendingMove_ && table_.lastSeq(me) >= pendingMove_)
        pendingMove_ = 0;
    // Once the table counts this client as present, a later absence may be answered with a new
    // Back.
    if (table_.presence(me) == Presence::Present)
        backSent_ = false;
    for (const TableEvent &e : events)
        emit tableEvent(e);
    if (live_)
        duties();
    emit changed();
}

// Several nicks can share one jid, and the set merges them: someone who is in the room twice and
// closes one client is still in it.
QSet<QString> TableClient::jidsInRoom() const
{
    QSet<QString> jids;
    for (const QString &jid : occupants_)
        jids.insert(jid);
    return jids;
}

// ---- what falls to this client -------------------------------------------------------

void TableClient::duties()
{
    if (!live_)
        return;
    const QString me = ownJid();
    const auto &g = table_.game();
    // Its link, once the holds are announced and not before.
    if (g && table_.linkDue(me) && !(revealedGame_ == g->id && revealedRound_ == g->round)) {
        // linkDue() stays true until the reveal comes back through the room, and messages from
        // others may run the duties again before that. The remembered game and round keep the link
        // from being sent twice; they are set only when send() went through, so a failed one is
        // tried again.
        const int p = g->participantOf(me);
        const auto chain = chains_.constFind(g->participants[static_cast<std::size_t>(p)].commitment);
        if (chain != chains_.constEnd()) {
            Message reveal;
            reveal.kind = MessageKind::Reveal;
            reveal.game = g->id;
            reveal.round = g->round;
            reveal.digest = chain->link(g->round);
            if (send(reveal)) {
                revealedGame_ = g->id;
                revealedRound_ = g->round;
            }
        }
    }
    // Back after being gone.
    if (table_.inGame() && !backSent_
        && (table_.presence(me) == Presence::Gone || table_.presence(me) == Presence::Replaced)) {
        Message back;
        back.kind = MessageKind::Back;
        back.game = g->id;
        backSent_ = send(back);
    }
    // The refusals that are this client's to name in the room.
    const std::vector<TableEvent> pending = std::exchange(toName_, {});
    // The list was emptied into a local copy first, so refusals that arrive while these are sent
    // do not disturb the loop. Those that another client is to name are dropped here.
    for (const TableEvent &r : pending) {
        if (table_.judgeFor(r.jid) != me)
            continue;
        Message notice;
        notice.kind = MessageKind::Refused;
        notice.who = {r.jid};
        notice.refusal = r.reason;
        notice.refusedSeq = r.seq;
        send(notice, refusalLine(r.nick.isEmpty() ? r.jid : r.nick, r.reason));
    }
    if (isHost())
        hostDuties();
}

// Runs after each live message taken and after each departure, so every step must bear repetition:
// the sets of what was sent or timed make each act happen once.
void TableClient::hostDuties()
{
    if (!live_ || !table_.inGame())
        return;
    const TableGame &g = *table_.game();
    const QString me = ownJid();
    const QSet<QString> inRoom = jidsInRoom();
    for (const GameParticipant &p : g.participants) {
        if (p.jid == me)
            continue;
        // Gone as soon as it has left the room: the dice do without it from
        // the next round on, and its seat's turn waits for it.
        if (p.presence == Presence::Present && !inRoom.contains(p.jid) && !goneSent_.contains(p.jid)) {
            Message gone;
            gone.kind = MessageKind::Gone;
            gone.game = g.id;
            gone.who = {p.jid};
            if (send(gone))
                goneSent_.insert(p.jid);
        }
        // Played by the table's level once gone for longer than the limit.
        if (p.presence == Presence::Gone && !goneTimed_.contains(p.jid)) {
            // One timer runs per absent participant. It captures the jid and the game's id by
            // value, since the game may have changed or ended by the time it fires.
            goneTimed_.insert(p.jid);
            const QString jid = p.jid;
            const QString game = g.id;
            QTimer::singleShot(g.goneWaitMs, this, [this, jid, game] {
                // All conditions are tested again when the wait is over: the person may be back,
                // the game finished or another begun, or this client offline.
                goneTimed_.remove(jid);
                const auto &now = table_.game();
                if (!live_ || !now || now->id != game || !table_.inGame()
                    || table_.presence(jid) != Presence::Gone || replaceSent_.contains(jid))
                    return;
                Message replace;
                replace.kind = MessageKind::Replace;
                replace.game = game;
                replace.who = {jid};
                if (send(replace))
                    replaceSent_.insert(jid);
            });
        }
    }
    // A round that waits too long for a link goes on without whoever withholds it.
    if (g.phase == TablePhase::Rolling && !(linkTimedGame_ == g.id && linkTimedRound_ == g.round)) {
        // Game and round together name the timer. One set for round 5 that fires when round 6 is
        // open finds another number and does nothing.
        linkTimedGame_ = g.id;
        linkTimedRound_ = g.round;
        const QString game = g.id;
        const int round = g.round;
        QTimer::singleShot(g.linkWaitMs, this, [this, game, round] {
            const auto &now = table_.game();
            if (!live_ || !now || now->id != game || now->phase != TablePhase::Rolling || now->round != round)
                return;
            Message out;
            out.kind = MessageKind::Out;
            out.game = game;
            out.round = round;
            out.outReason = OutReason::Link;
            // Who is missing is asked now and not when the timer was set, so links that came in
            // meanwhile count. The host does not put itself out, and if nobody is left to name,
            // nothing is sent.
            for (const QString &jid : now->missingLinks())
                if (jid != ownJid() && !table_.muted(jid))
                    out.who.append(jid);
            if (!out.who.isEmpty())
                send(out);
        });
    }
}

// ---- sending ---------------------------------------------------------------------------

quint64 TableClient::nextSeq() const
{
    // Takes the higher of what the table has seen and what was sent but has not come back. With 12
    // seen and 14 sent the next is 15; after a restart, the replayed archive supplies the number.
    return std::max(table_.lastSeq(ownJid()), highestSent_) + 1;
}

// True means handed to the transport, not accepted by the table. The number is recorded before the
// transport gets the message, since that call may bring messages back before it returns.
bool TableClient::send(Message m, const QString &body)
{
    if (!inRoom_)
        return false;
    m.seq = nextSeq();
    highestSent_ = m.seq;
    transport_.send(encode(m), body);
    return true;
}

// Sent only where the table as it stands would take it: a click that the
// rules do not allow stays on this machine.
bool TableClient::sendChecked(Message m)
{
    if (!live_)
        return false;
    m.seq = nextSeq();
    // The trial runs on a copy, so the real table changes only by what the room delivers. Passing
    // it is no promise: another message may come first in the room's order and make this one
    // unfit. send() then gives the same number again, as nothing was sent in between.
    Table trial = table_;
    RoomMessage rm;
    rm.nick = nick_;
    rm.bareJid = transport_.ownBareJid();
    rm.payload = encode(m);
    const std::vector<TableEvent> events = trial.apply(rm);
    if (events.size() == 1 && events.front().kind == TableEvent::Kind::Refused)
        return false;
    return send(m);
}

bool TableClient::move(MessageKind kind, int seat)
{
    if (pendingMove_ || !table_.game())
        return false;
    Message m;
    m.kind = kind;
    m.game = table_.game()->id;
    m.seat = seat;
    // send() leaves the move's number in highestSent_. Kept as pending, it turns away a second
    // click until the room has answered the first.
    return sendChecked(m) && (pendingMove_ = highestSent_, true);
}

bool TableClient::open()
{
    Message m;
    m.kind = MessageKind::Open;
    return sendChecked(m);
}

bool TableClient::arrive()
{
    if (!live_)
        return false;
    HashChain chain = HashChain::fresh();
    Message m;
    m.kind = MessageKind::Arrive;
    m.digest = chain.commitment();
    if (!sendChecked(m))
        return false;
    // The chain is kept only if its commitment went out. The seed is handed to the listeners
    // because the chain can be rebuilt from it with addSeed(); without it, a restarted client
    // could not reveal its links.
    chains_.insert(chain.commitment(), chain);
    emit seedMade(chain.seed());
    return true;
}

// The four seat calls send the same kind of message and differ in one field: none for oneself,
// free, a jid, or a computer's level. Who may do which is left to the table's trial.
bool TableClient::takeSeat(int seat)
{
    Message m;
    m.kind = MessageKind::Seat;
    m.seat = seat;
    return sendChecked(m);
}

bool TableClient::freeSeat(int seat)
{
    Message m;
    m.kind = MessageKind::Seat;
    m.seat = seat;
    m.free = true;
    return sendChecked(m);
}

bool TableClient::assignSeat(int seat, const QString &jid)
{
    Message m;
    m.kind = MessageKind::Seat;
    m.seat = seat;
    m.to = normalJid(jid);
    return sendChecked(m);
}

bool TableClient::computerSeat(int seat, Level level)
{
    Message m;
    m.kind = MessageKind::Seat;
    m.seat = seat;
    m.level = level;
    return sendChecked(m);
}

// Seats refer to participants by index. If H hosts and the seats are B, a computer, H, B, the
// participants are H, B and the seats read 1, the level, 0, 1. The host is listed even without a
// seat.
bool TableClient::start(Level level, int linkWaitMs, int goneWaitMs)
{
    if (!isHost())
        return false;
    Message m;
    m.kind = MessageKind::Start;
    m.game = freshGameId();
    m.level = level;
    m.linkWaitMs = linkWaitMs;
    m.goneWaitMs = goneWaitMs;
    // The host first, then every holder in the order of its first seat.
    m.participants.append(table_.host());
    for (const SeatHolder &s : table_.seats()) {
        // The list ends at the first free seat; if that is the very first one, it stays empty and
        // no start is sent.
        if (s.isFree())
            break;
        StartSeat seat;
        if (s.level) {
            seat.level = s.level;
        } else {
            if (!m.participants.contains(s.jid))
                m.participants.append(s.jid);
            seat.participant = static_cast<int>(m.participants.indexOf(s.jid));
        }
        m.seats.push_back(seat);
    }
    if (m.seats.empty())
        return false;
    return sendChecked(m);
}

// The seat this client may move for now, if any. For a computer's seat playerOf() names the host,
// so the host gets that turn too, with the level filled in to tell it from a person's. While a
// round waits for links, or a move for its answer, there is none.
std::optional<TableClient::Turn> TableClient::turnHere() const
{
    if (!live_ || !table_.inGame() || pendingMove_)
        return std::nullopt;
    const TableGame &g = *table_.game();
    if (g.phase == TablePhase::Rolling || g.playerOf(g.current) != ownJid())
        return std::nullopt;
    Turn t;
    t.seat = g.current;
    const GameSeat &seat = g.seats[static_cast<std::size_t>(g.current)];
    if (seat.byComputer || seat.jid.isEmpty())
        t.computer = seat.level;
    return t;
}

bool TableClient::canUndo() const
{
    if (!live_ || !table_.inGame() || pendingMove_)
        return false;
    const TableGame &g = *table_.game();
    // Goes by the seat that made the undoable move, not the seat on turn, so it can hold when the
    // turn has moved on. A seat the computer plays now is excluded even if this client holds it.
    return g.undoOpen && g.seats[static_cast<std::size_t>(g.undoSeat)].jid == ownJid()
           && !g.seats[static_cast<std::size_t>(g.undoSeat)].byComputer;
}

bool TableClient::throwDice(const std::array<bool, rules::DiceCount> &held)
{
    // turnHere() also covers a pending move and a missing game, so the game can be read below
    // without another test.
    const auto turn = turnHere();
    if (!turn)
        return false;
    Message m;
    m.kind = MessageKind::Throw;
    m.game = table_.game()->id;
    m.seat = turn->seat;
    m.held = held;
    return sendChecked(m) && (pendingMove_ = highestSent_, true);
}

bool TableClient::stand()
{
    const auto turn = turnHere();
    return turn && move(MessageKind::Stand, turn->seat);
}

bool TableClient::score(int box)
{
    const auto turn = turnHere();
    if (!turn)
        return false;
    // Built here because move() carries no box. Whether the box is open to this seat is decided by
    // the trial in sendChecked().
    Message m;
    m.kind = MessageKind::Box;
    m.game = table_.game()->id;
    m.seat = turn->seat;
    m.box = box;
    return sendChecked(m) && (pendingMove_ = highestSent_, true);
}

bool TableClient::undo()
{
    // canUndo() must come first: it makes sure there is a game before the undo seat is read from
    // it.
    return canUndo() && move(MessageKind::Undo, table_.game()->undoSeat);
}

bool TableClient::continueClick()
{
    const auto turn = turnHere();
    return turn && table_.game()->phase == TablePhase::WaitingForNext && move(MessageKind::Continue, turn->seat);
}

bool TableClient::chat(const QString &text)
{
    // Needs only the room, not a finished replay. The length is measured in UTF-8 bytes, not
    // characters, so an accented letter counts as two or more.
    if (!inRoom_ || text.isEmpty() || text.toUtf8().size() > limits::BodyBytes)
        return false;
    // The empty payload marks a plain line: it carries no message and uses up no number.
    transport_.send({}, text);
    return true;
}

}  // namespace pindrax::online
