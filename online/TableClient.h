#pragma once
// One client at a table: the table's state machine fed from a room, and what
// this client has to send. It replays the room (the archive, then live), and
// once it is in step sends what falls to it: its links when a round waits for
// them, its return after it has been gone, the naming of a refusal that is its
// to name, and for the host the table's clock (a participant gone, replaced,
// out for a withheld link or a flood). The moves of the seat on turn are sent
// when this client plays it; a move takes effect when the room sends it back,
// in the room's order, as everyone else's does.

#include "online/FairDice.h"
#include "online/Protocol.h"
#include "online/Table.h"
#include "online/TableTransport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>

#include <deque>
#include <optional>

namespace pindrax::online {

class TableClient : public QObject {
    Q_OBJECT
public:
    explicit TableClient(TableTransport &transport, QObject *parent = nullptr);

    // A seed of a chain this client made before (kept by the caller, as
    // seedMade gave it), so that after a restart it can still give its links.
    void addSeed(const QByteArray &seed);
    void join(const QString &roomJid, const QString &nick);
    void leave();

    const Table &table() const { return table_; }
    QString ownJid() const;
    // In the room with the archive replayed: in step with the table.
    bool live() const { return live_; }
    bool isHost() const;
    // Whether this client can give its links in the game in play.
    bool hasChain() const;

    // Between games. Each returns whether the message went out: false where
    // the table would refuse it.
    bool open();
    bool arrive();
    bool takeSeat(int seat);
    bool freeSeat(int seat);
    bool assignSeat(int seat, const QString &jid);  // the host
    bool computerSeat(int seat, Level level);       // the host
    bool start(Level level = Level::Good, int linkWaitMs = limits::LinkWaitMs, int goneWaitMs = limits::GoneWaitMs);

    // The seat on turn when this client is to move for it: a seat of its own,
    // or (the host) a computer's, with its level.
    struct Turn {
        int seat = -1;
        std::optional<Level> computer;
    };
    std::optional<Turn> turnHere() const;
    bool canUndo() const;
    // The moves. False where the table would refuse the move, or while the
    // last one has not come back from the room.
    bool throwDice(const std::array<bool, rules::DiceCount> &held);
    bool stand();
    bool score(int box);
    bool undo();
    bool continueClick();
    bool chat(const QString &text);

signals:
    void changed();
    // Every event of the table, the archive's too (event.fromArchive).
    void tableEvent(const pindrax::online::TableEvent &event);
    // A chain was made: its seed is this client's to keep until the game
    // has ended.
    void seedMade(const QByteArray &seed);

private:
    void onJoined(const QList<Occupant> &present);
    void onMessage(const RoomMessage &m);
    void onArchiveReplayed();
    void onOffline();
    void take(const RoomMessage &m);
    void duties();
    void hostDuties();
    quint64 nextSeq() const;
    bool send(Message m, const QString &body = {});
    bool sendChecked(Message m);
    bool move(MessageKind kind, int seat);
    QSet<QString> jidsInRoom() const;

    TableTransport &transport_;
    Table table_;
    bool inRoom_ = false;
    bool live_ = false;
    std::deque<RoomMessage> inbox_;
    bool taking_ = false;
    QString nick_;
    QHash<QByteArray, HashChain> chains_;  // by commitment
    quint64 highestSent_ = 0;
    quint64 pendingMove_ = 0;  // a move sent and not yet back from the room
    QString revealedGame_;     // the last round this client gave its link for
    int revealedRound_ = 0;
    bool backSent_ = false;
    QHash<QString, QString> occupants_;  // nick -> bare JID
    std::vector<TableEvent> toName_;     // refusals not yet named in the room

    // The host's clock.
    SenderRate rate_;
    QElapsedTimer clock_;
    QSet<QString> goneSent_;
    QSet<QString> goneTimed_;
    QSet<QString> replaceSent_;
    QSet<QString> outSent_;
    QString linkTimedGame_;
    int linkTimedRound_ = 0;
};

}  // namespace pindrax::online
