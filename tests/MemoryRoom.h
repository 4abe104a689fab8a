#pragma once
// A room in memory for the table's tests: what a multi-user chat room does
// for the table (one order for every message, reflected to everyone in it,
// its sender included, and kept in an archive that a client entering gets
// first), with the faults a room or a peer can bring: a message held back and
// sent later (reordered), sent again (replayed), never sent (withheld), a
// peer dropping out and coming back, a nickname changed on the way.

#include "online/TableTransport.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace pindrax::test {

class MemoryTransport;

class MemoryRoom : public QObject {
public:
    // Everything the room has delivered, in its order.
    std::vector<online::RoomMessage> archive;
    std::vector<MemoryTransport *> present;

    // What goes in, from a client or from a test: delivered to everyone in
    // the room in the order it came, as soon as the event loop runs.
    void post(const online::RoomMessage &m)
    {
        queue_.push_back(m);
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                scheduled_ = false;
                deliverNow();
            });
        }
    }
    // Delivers what is queued, and what that makes the clients send, until
    // nothing is left.
    void deliverNow();
    bool idle() const { return queue_.empty(); }
    int delivered() const { return static_cast<int>(archive.size()); }

private:
    std::deque<online::RoomMessage> queue_;
    bool scheduled_ = false;
    bool delivering_ = false;
    int ids_ = 0;
};

class MemoryTransport : public online::TableTransport {
public:
    MemoryTransport(MemoryRoom &room, const QString &bareJid) : room_(room), jid_(bareJid) {}
    ~MemoryTransport() override { leave(); }

    // What this peer sends, before it reaches the room: false keeps it from
    // the room (a peer that withholds, a link cut on the way).
    std::function<bool(const QByteArray &payload, const QString &body)> outgoing;

    void join(const QString &, const QString &nick) override
    {
        if (inRoom_)
            return;
        nick_ = nick;
        QList<online::Occupant> occupants;
        for (MemoryTransport *t : room_.present)
            occupants.append({t->nick_, t->jid_});
        occupants.append({nick_, jid_});
        for (MemoryTransport *t : room_.present)
            emit t->occupantEntered({nick_, jid_});
        room_.present.push_back(this);
        inRoom_ = true;
        emit online();
        emit joined(occupants);
        for (const online::RoomMessage &m : room_.archive) {
            online::RoomMessage old = m;
            old.fromArchive = true;
            emit message(old);
        }
        emit archiveReplayed();
    }
    void send(const QByteArray &payload, const QString &body) override
    {
        if (!inRoom_ || (outgoing && !outgoing(payload, body)))
            return;
        ++sent;
        room_.post({nick_, jid_, {}, body, payload, false});
    }
    void invite(const QString &, const QString &) override {}
    void leave() override
    {
        if (!inRoom_)
            return;
        inRoom_ = false;
        std::erase(room_.present, this);
        for (MemoryTransport *t : room_.present)
            emit t->occupantLeft({nick_, jid_});
    }
    QString ownBareJid() const override { return jid_; }

    // The connection lost: out of the room, as the others see it.
    void drop()
    {
        leave();
        emit offline(QStringLiteral("connection lost"));
    }
    void changeNick(const QString &to)
    {
        const QString from = nick_;
        nick_ = to;
        for (MemoryTransport *t : room_.present)
            emit t->nickChanged(from, to);
    }
    void deliver(const online::RoomMessage &m)
    {
        if (inRoom_)
            emit message(m);
    }
    bool inRoom() const { return inRoom_; }
    const QString &nick() const { return nick_; }
    int sent = 0;

private:
    MemoryRoom &room_;
    QString jid_;
    QString nick_;
    bool inRoom_ = false;
};

inline void MemoryRoom::deliverNow()
{
    if (delivering_)
        return;
    delivering_ = true;
    while (!queue_.empty()) {
        online::RoomMessage m = std::move(queue_.front());
        queue_.pop_front();
        m.stanzaId = QString::number(++ids_);
        archive.push_back(m);
        const std::vector<MemoryTransport *> now = present;
        for (MemoryTransport *t : now)
            t->deliver(m);
    }
    delivering_ = false;
}

}  // namespace pindrax::test
