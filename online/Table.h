#pragma once
// The table's state machine. It takes the room's messages one by one, in the
// room's order (the archive, then what comes live), and keeps what they make
// of the table: the host, who has arrived with which commitment, the seats
// and who holds them, and the game in play: its participants and their
// chains, every throw's holds and dice, Stand, the boxes, Undo, the continue
// click and who is on turn. A message that does not fit is refused with its
// reason and changes nothing. It knows no clock and no network: every client
// that takes the same messages comes to the same table.

#include "online/FairDice.h"
#include "online/Protocol.h"
#include "online/TableRules.h"
#include "online/TableTransport.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pindrax::online {

enum class TablePhase {
    Gathering,       // no game yet: arrivals and seats
    BeforeThrow,     // the seat on turn is to make its first throw
    Rolling,         // the holds are announced; the round waits for the participants' links
    Throwing,        // after the first or second throw: hold and throw again, or Stand
    ChoosingBox,
    WaitingForNext,  // the continue click of the seat now on turn
    GameOver,
};

enum class Presence {
    Present,
    Gone,      // left the room; the table waits for it, and the dice do without it
    Replaced,  // gone past the table's limit: the table's level plays its seats until it is back
    Out,       // out of this game (withheld a link, flooded): the table's level plays its seats to the end
};

// A seat as it stands between games: free, a participant's, or a computer's.
struct SeatHolder {
    QString jid;
    std::optional<Level> level;
    bool isFree() const { return jid.isEmpty() && !level; }
    bool operator==(const SeatHolder &) const = default;
};

struct GameParticipant {
    QString jid;
    QByteArray commitment;
    int lastRound = 0;     // the round of the last link it revealed, 0 before its first
    QByteArray lastLink;   // that link; the commitment before the first
    Presence presence = Presence::Present;
};

struct GameSeat {
    QString jid;               // its holder; empty for a computer's seat
    Level level = Level::Good; // the computer that plays it: its own, or the table's for a person replaced or out
    bool byComputer = false;   // played by the host's computer now
    bool returnPending = false;  // its holder is back in the middle of its turn: the seat returns at the turn's end
};

// What happened, for the windows, the history and the tests: one record per
// change of the table, in the room's order.
struct TableEvent {
    enum class Kind {
        Opened, Arrived, SeatChanged, Started,
        Holds,      // holds announced, the round opened
        Revealed,   // a participant's link for the open round taken
        Thrown,     // the dice of a throw
        Stood, Boxed, Undone, Continued, GameOver,
        Gone, Replaced, Back, Out,
        Chat, Notice, Refused,
    };
    Kind kind = Kind::Opened;
    QString jid;               // who sent it (Refused: the offender, or its nickname where the room
                               // does not name it; Gone, Replaced, Out: the participant named; Chat:
                               // empty where the room does not name the sender)
    QString nick;
    int seat = -1;
    int box = -1;
    int value = 0;             // Boxed: the box's value; Thrown: the five-of-a-kind bonus
    int round = 0;
    int turnThrow = 0;         // Thrown: the turn's first, second or third throw
    rules::Faces dice{};
    std::array<bool, rules::DiceCount> held{};
    bool joker = false;        // Thrown: the joker is on
    Refusal reason = Refusal::Garbage;  // Refused, Notice
    quint64 seq = 0;           // Refused: the refused message's number, when it had one
    OutReason outReason = OutReason::Link;
    QString text;              // Chat: the line (plain text)
    bool announce = false;     // Refused: the table names it in the room (not yet named for this sender and reason)
    bool fromArchive = false;
};

struct TableGame {
    QString id;
    QString host;
    Level level = Level::Good;  // plays the seats of participants replaced or out
    int linkWaitMs = limits::LinkWaitMs;
    int goneWaitMs = limits::GoneWaitMs;
    std::vector<GameParticipant> participants;
    std::vector<GameSeat> seats;
    std::vector<rules::Card> cards;

    TablePhase phase = TablePhase::BeforeThrow;
    int current = 0;            // the seat on turn
    int turnThrows = 0;         // the throws of this turn so far
    rules::Faces dice{};        // 0 before the game's first throw
    std::array<bool, rules::DiceCount> held{};  // the holds of the throw asked for or last made
    bool joker = false;
    int throwNumber = 0;        // the game's throws asked for so far
    int round = 0;              // the last round opened
    std::vector<int> required;  // the participants whose links the open round waits for
    std::vector<QByteArray> links;  // each participant's link in the open round, empty until revealed

    bool undoOpen = false;
    int undoSeat = -1;
    rules::Card undoCard;
    bool undoJoker = false;

    std::vector<TableEvent> history;  // the game's accepted events, from its start

    int participantOf(const QString &jid) const;
    // Who moves for the seat now: its holder, or the host for a computer.
    QString playerOf(int seat) const;
    std::vector<QString> missingLinks() const;
};

class Table {
public:
    // Takes the room's next message. The events it made, or a single Refused.
    std::vector<TableEvent> apply(const RoomMessage &m);

    QString host() const { return host_; }
    // The seats as they stand for the next game.
    const std::array<SeatHolder, limits::Seats> &seats() const { return seats_; }
    // The commitment a participant has arrived with for the next game, if any.
    QByteArray arrival(const QString &jid) const { return arrivals_.value(jid); }
    // Everyone who has arrived, in the order of their first arrival.
    const QStringList &arrived() const { return arrivedOrder_; }
    bool inGame() const { return game_ && game_->phase != TablePhase::GameOver; }
    const std::optional<TableGame> &game() const { return game_; }
    TablePhase phase() const { return game_ ? game_->phase : TablePhase::Gathering; }
    bool muted(const QString &jid) const { return muted_.contains(jid); }
    quint64 lastSeq(const QString &jid) const { return lastSeq_.value(jid); }
    QString nick(const QString &jid) const { return nicks_.value(jid, jid); }

    // Whose message names a refusal of this sender's in the room: the host;
    // for the host's, the first other participant of the game (or the first
    // other to arrive, between games). Empty before the table is opened.
    QString judgeFor(const QString &offender) const;

    // Whether the open round waits for this participant's link.
    bool linkDue(const QString &jid) const;
    Presence presence(const QString &jid) const;

    // The refusals so far: how many, and the last ones.
    int refusalCount() const { return refusalCount_; }
    const std::vector<TableEvent> &recentRefusals() const { return refusals_; }

    // A digest of everything the messages made of the table but the
    // refusals (which change nothing): equal on every client that took the
    // same messages.
    QByteArray fingerprint() const;

private:
    struct Result {
        std::vector<TableEvent> events;
        std::optional<Refusal> refusal;
    };
    Result applyMessage(const Message &m, const QString &jid, const QString &nick);
    Result applySeat(const Message &m, const QString &jid);
    Result applyStart(const Message &m, const QString &jid);
    Result applyInGame(const Message &m, const QString &jid);
    Result applyMove(const Message &m, const QString &jid);
    Result applyReveal(const Message &m, const QString &jid);
    Result applyHost(const Message &m, const QString &jid);
    Result applyBack(const QString &jid);
    void openRound(TableGame &g);
    void makeDice(TableGame &g, std::vector<TableEvent> &events);
    void endTurn(TableGame &g, std::vector<TableEvent> &events);
    TableEvent refuse(const QString &jid, const QString &nick, quint64 seq, Refusal reason, bool known);

    QString host_;
    std::array<SeatHolder, limits::Seats> seats_{};
    QHash<QString, QByteArray> arrivals_;
    QStringList arrivedOrder_;
    QSet<QByteArray> usedCommitments_;  // of the games started
    QSet<QString> pastGames_;
    QSet<QString> muted_;
    QHash<QString, quint64> lastSeq_;
    QHash<QString, QString> nicks_;
    std::optional<TableGame> game_;

    int refusalCount_ = 0;
    std::vector<TableEvent> refusals_;  // the last ones
    QHash<QString, QSet<int>> named_;  // the reasons named for each sender since its last accepted message
};

QString phaseName(TablePhase phase);

}  // namespace pindrax::online
