#pragma once
// The table's protocol (docs/online-protocol.md): the messages of a table in
// the namespace urn:pindrax:table:1, their codec, the limits a client holds
// what it receives to, and the reasons it refuses a message for.

#include "online/TableRules.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace pindrax::online {

// A message in a later, incompatible version of the protocol comes in
// urn:pindrax:table:2 and so on, which this version refuses as such.
inline constexpr char Namespace[] = "urn:pindrax:table:1";

namespace limits {
constexpr int PayloadBytes = 16 * 1024;  // the game's element, as XML text
constexpr int BodyBytes = 4096;          // a chat line or a notice, as UTF-8
constexpr int JidChars = 2047;           // a bare JID written in a message
constexpr int Seats = 6;
constexpr int Participants = Seats + 1;  // every seat's holder and the host
// Messages per second a sender may send, after a burst of so many at once.
constexpr int MessagesPerSecond = 10;
constexpr int Burst = 30;
// The waits a start may give, in milliseconds.
constexpr int ShortestWaitMs = 100;
constexpr int LongestWaitMs = 3600 * 1000;
constexpr int LinkWaitMs = 60 * 1000;    // the table's own choice, unless the host gives one
constexpr int GoneWaitMs = 120 * 1000;
constexpr quint64 LargestSeq = (quint64(1) << 53) - 1;
}  // namespace limits

// Why a client refused a message. Every client refuses the same messages for
// the same reasons; the reason is named in the status line and in the room.
enum class Refusal {
    TooLarge,        // past the largest message
    Garbage,         // not a message of the table
    LaterVersion,    // of a later version of the protocol
    Malformed,       // a part missing or wrong
    Anonymous,       // the room does not say who sent it
    Replayed,        // its number is not above the sender's last: sent before, or out of order
    Muted,           // its sender is out of this game
    NotHost,         // only the table's host may send it
    NotSeated,       // its sender does not sit at the table (has not arrived, is not in the game)
    NotYourSeat,     // for a seat its sender does not play
    OutOfTurn,       // not the time for it
    AgainstRules,    // a move the rules do not allow
    LinkMismatch,    // a link that does not follow the sender's commitment
    WrongGame,       // for another game
    NotAllowed,      // its sender may not send it (a notice that is not the sender's to give)
};
QString refusalText(Refusal reason);  // "Out Of Turn"
// The status line's and the room's words: "Message From bob Refused:  Out Of Turn".
QString refusalLine(const QString &name, Refusal reason);
QString refusalCode(Refusal reason);  // on the wire: "turn"
std::optional<Refusal> refusalOfCode(const QString &code);

// The computer levels a seat can be played by.
enum class Level { Beginner, Casual, Good, Expert };
QString levelCode(Level level);  // "beginner", "casual", "good", "expert"
std::optional<Level> levelOfCode(const QString &code);

enum class MessageKind {
    Open,      // the table is opened: its sender is the host
    Arrive,    // a participant arrives, with its commitment for the next game
    Seat,      // a seat taken or freed by a participant, or assigned by the host
    Start,     // the host starts a game: its id, seats and participants
    Throw,     // the seat's holds are announced and the dice asked for
    Reveal,    // a participant's link for a round
    Stand,
    Box,
    Undo,
    Continue,  // the continue click of the seat now on turn
    Gone,      // the host: a participant has left the room; the table waits for it
    Replace,   // the host: a participant gone longer than the table's limit is played by the table's level
    Back,      // a participant gone or replaced is back
    Out,       // the host: participants are out of this game (a withheld link, a flood)
    Refused,   // the table names a refused message in the room
};
QString kindName(MessageKind kind);  // the element's name: "throw"

enum class OutReason { Link, Flood };

// A seat of a start: a participant (its index in the start's list) or a
// computer level.
struct StartSeat {
    int participant = -1;
    std::optional<Level> level;
};

// One message of the table. Seats and boxes count from 0 here and from 1
// (seats) or by code (boxes) on the wire.
struct Message {
    MessageKind kind = MessageKind::Open;
    quint64 seq = 0;       // the sender's own numbering, rising with each message it sends
    QString game;          // the game's id, in every message of a game
    int seat = -1;
    std::array<bool, rules::DiceCount> held{};
    int round = 0;
    QByteArray digest;     // Arrive: the commitment; Reveal: the link (32 bytes)
    int box = -1;
    QString to;            // Seat: the participant the host gives it to
    std::optional<Level> level;  // Seat: the computer that plays it; Start: the table's level
    bool free = false;     // Seat: freed
    QStringList who;       // Gone, Replace, Refused: one participant; Out: one or more
    OutReason outReason = OutReason::Link;
    Refusal refusal = Refusal::Garbage;  // Refused: why
    quint64 refusedSeq = 0;              // Refused: the refused message's number, 0 when it had none
    // Start
    QStringList participants;
    std::vector<StartSeat> seats;
    int linkWaitMs = limits::LinkWaitMs;
    int goneWaitMs = limits::GoneWaitMs;
};

// The message as the game's element, XML text in the table's namespace.
QByteArray encode(const Message &m);

// The message of a payload, or why it is refused. Checks its size, its form,
// the namespace and version, and every field's range; not whether it fits
// the table (Table::apply does that).
struct Decoded {
    std::optional<Message> message;
    Refusal refusal = Refusal::Garbage;
    quint64 seq = 0;  // the number read so far, 0 when none could be
};
Decoded decode(const QByteArray &payload);

// A bare JID as the table compares it: case folded, as XMPP's own rules fold
// both the local part and the domain.
QString normalJid(const QString &jid);

// The limit of messages per second per sender: a bucket of Burst messages
// that fills again at MessagesPerSecond. The clock is the caller's.
class SenderRate {
public:
    // Whether the sender's message at this time is within the limit.
    bool admit(const QString &jid, qint64 nowMs);
    void forget(const QString &jid) { buckets_.remove(jid); }

private:
    struct Bucket {
        double tokens = limits::Burst;
        qint64 lastMs = 0;
    };
    QHash<QString, Bucket> buckets_;
};

}  // namespace pindrax::online
