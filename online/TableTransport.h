#pragma once
// The table's one way to the network: the online core speaks to a room
// through this and nothing else, so that it can be tested against a room of
// its own in memory and played over any transport that keeps the room's
// order (xmpp/XmppTransport.h is the real one).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace pindrax::online {

struct Occupant { QString nick; QString bareJid; };          // bareJid empty when the room hides it
struct RoomMessage {
    QString nick;          // the sender's nickname in the room
    QString bareJid;       // the sender's real bare JID as the room reports it (non-anonymous room)
    QString stanzaId;      // the room's own id of the message (XEP-0359 stanza-id by the room), if any
    QString body;          // plain text, as a person's client would show it (chat), or empty
    QByteArray payload;    // the game's own element (namespace urn:pindrax:table:1) as XML text, or empty
    bool fromArchive = false;
};
class TableTransport : public QObject {
    Q_OBJECT
public:
    virtual void join(const QString &roomJid, const QString &nick) = 0;  // enter; then the archive is replayed
    virtual void send(const QByteArray &payload, const QString &body) = 0;  // one groupchat message
    virtual void invite(const QString &bareJid, const QString &reason) = 0;
    virtual void leave() = 0;
    virtual QString ownBareJid() const = 0;
signals:
    void online();                              // signed in (again)
    void offline(const QString &reason);        // connection lost or refused, in words for the status line
    void joined(const QList<Occupant> &present);// in the room; the archive follows, then archiveReplayed()
    void occupantEntered(const Occupant &who);
    void occupantLeft(const Occupant &who);
    void nickChanged(const QString &from, const QString &to);
    void message(const RoomMessage &m);         // archive first (fromArchive), then live, in the room's order
    void archiveReplayed();
    void invited(const QString &roomJid, const QString &fromBareJid, const QString &reason);
};
}
