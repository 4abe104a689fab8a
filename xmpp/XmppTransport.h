#pragma once
// A table over XMPP: a multi-user chat room (XEP-0045) made non-anonymous,
// persistent and archived, its archive (XEP-0313) read in order after every
// join, direct invitations (XEP-0249), and the limits on what the room may
// hand to the game. The connection itself is the XmppClient's, which this
// rejoins after every reconnection.

#include "online/TableTransport.h"
#include "xmpp/XmppClient.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace pindrax::xmpp {

// What a room may hand on, per sender. A message over the size, or over
// the rate, is dropped and reported (dropped()); nothing else happens to
// the table.
struct Limits {
    int largestMessage = 16384;   // bytes of the message's text (the game's element and the chat line)
    double messagesPerSecond = 20;  // sustained, per sender
    int burst = 40;               // messages a sender may send at once before the rate applies
    int longestChatLine = 1000;   // characters of a chat line passed on (the rest is cut)
};

enum class Drop { TooLarge, TooFast, Malformed };

class XmppTransport : public online::TableTransport {
    Q_OBJECT
public:
    explicit XmppTransport(XmppClient *client, QObject *parent = nullptr);
    ~XmppTransport() override;

    void setLimits(const Limits &l) { limits_ = l; }
    const Limits &limits() const { return limits_; }

    // TableTransport
    void join(const QString &roomJid, const QString &nick) override;
    void send(const QByteArray &payload, const QString &body) override;
    void invite(const QString &bareJid, const QString &reason) override;
    void leave() override;
    QString ownBareJid() const override { return client_->ownBareJid(); }

    // Opens a new table: a room named `name` (a fresh name when empty) on
    // `service` (the account's own conference service, found by service
    // discovery, when empty), configured for a game and joined as `nick`.
    // roomReady() or roomFailed().
    void createRoom(const QString &name, const QString &service, const QString &nick);
    // The account's own conference service; conferenceService() or roomFailed().
    void findConferenceService();

    void changeNick(const QString &nick);
    QString roomJid() const { return room_; }
    QString nick() const { return nick_; }
    bool inRoom() const { return inRoom_; }
    QList<online::Occupant> occupants() const;

    // Messages sent but not yet seen come back from the room.
    int pending() const { return int(outbox_.size()); }

signals:
    void conferenceService(const QString &jid);
    void roomReady(const QString &roomJid, bool created);
    void roomFailed(const QString &reason);
    // A message the room passed on and this client did not: who sent it,
    // why, and how many since the last report (at most one a second each).
    void dropped(const QString &nick, const QString &bareJid, pindrax::xmpp::Drop why, int count);
    // We are no longer at the table (kicked, the room went away).
    void removed(const QString &reason);

private:
    struct Outgoing { QString originId; QByteArray payload; QString body; };
    struct Bucket { double tokens = 0; qint64 lastMs = 0; int droppedSince = 0; qint64 reportedMs = -1000000; Drop last{}; };

    void signedIn();
    void connectionLost(const QString &text);
    void enterRoom();
    void presence(const Stanza &p);
    void messageStanza(const Stanza &m);
    void groupchat(const Stanza &m, bool fromArchive, const QString &archiveId);
    void queryArchive();
    void archiveDone();
    void deliver(const online::RoomMessage &m);
    void transmit(const Outgoing &o);
    void configureRoom(bool announce);
    bool allowed(const QString &nick, const QString &bareJid);
    void report(const QString &nick, const QString &bareJid, Drop why);
    QString plainLine(const QString &body) const;

    XmppClient *client_;
    Limits limits_;
    QString room_;
    QString nick_;
    QString wantedNick_;
    bool wanted_ = false;      // we want to be in the room (rejoin after a reconnection)
    bool inRoom_ = false;
    bool creating_ = false;    // createRoom: configure it when the room says it is new
    bool replaying_ = false;   // the archive is being read; live messages wait
    QString queryId_;
    QString lastStanzaId_;     // the last of the room's messages handed on
    QSet<QString> seenIds_;    // stanza-ids handed on during this join's replay
    QList<online::RoomMessage> heldLive_;
    QHash<QString, online::Occupant> occupants_;  // by nick
    QList<Outgoing> outbox_;
    QHash<QString, Bucket> buckets_;
    QElapsedTimer clock_;
};

}  // namespace pindrax::xmpp
