/*
 * Keeps one chat room as the table's channel over an XmppClient: it enters, creates and leaves the
 * room, tracks who is present, and turns room stanzas into message signals. Entering is a chain:
 * presence goes out, our own presence comes back, the archive is paged through, and live messages
 * held meanwhile follow it. What is sent stays in outbox_ until the room shows it again, so a lost
 * connection leads to a resend. wanted_, inRoom_ and replaying_ say where in that chain the
 * transport stands, and incoming traffic passes size and rate limits first.
 */
#include "xmpp/XmppTransport.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

namespace pindrax::xmpp {

namespace {
constexpr const char *kMuc = "http://jabber.org/protocol/muc";
constexpr const char *kMucUser = "http://jabber.org/protocol/muc#user";
constexpr const char *kMucOwner = "http://jabber.org/protocol/muc#owner";
constexpr const char *kMam = "urn:xmpp:mam:2";
constexpr const char *kRsm = "http://jabber.org/protocol/rsm";
constexpr const char *kForward = "urn:xmpp:forward:0";
constexpr const char *kSid = "urn:xmpp:sid:0";
constexpr const char *kHints = "urn:xmpp:hints";
constexpr const char *kConference = "jabber:x:conference";
constexpr const char *kData = "jabber:x:data";
constexpr const char *kDiscoInfo = "http://jabber.org/protocol/disco#info";
constexpr const char *kDiscoItems = "http://jabber.org/protocol/disco#items";
// Elements in this namespace are the payloads: groupchat() accepts at most one in a message, and
// send() refuses an element of any other namespace.
constexpr const char *kTable = "urn:pindrax:table:1";
constexpr int kArchivePage = 50;  // the most a Prosody room gives in one answer by default

QString tr(const char *text) { return QCoreApplication::translate("pindrax::xmpp", text); }

// A status without a readable code gives 0, which none of the checks in presence() look for.
QSet<int> statusCodes(const Stanza &x)
{
    QSet<int> codes;
    for (const Stanza &c : x.children())
        if (c.name() == QLatin1String("status"))
            codes.insert(c.attr("code").toInt());
    return codes;
}

// The condition is the name of the first child of the error in the stanza-error namespace,
// skipping the optional human-readable text: an error holding conflict and text gives "conflict".
// Without such a child the result is empty, and joinRefusal() falls through to its general
// wording.
QString errorCondition(const Stanza &s)
{
    const Stanza error = s.child("error");
    for (const Stanza &c : error.children())
        if (c.ns() == QLatin1String(XMPP_NS_STANZAS_IETF) && c.name() != QLatin1String("text"))
            return c.name();
    return {};
}

QString joinRefusal(const QString &condition)
{
    if (condition == QLatin1String("conflict"))
        return tr("Someone at this table already has this name.");
    if (condition == QLatin1String("not-authorized"))
        return tr("This table asks for a password.");
    if (condition == QLatin1String("forbidden"))
        return tr("You are banned from this table.");
    if (condition == QLatin1String("registration-required"))
        return tr("This table is for its members only.");
    if (condition == QLatin1String("item-not-found") || condition == QLatin1String("not-allowed")
        || condition == QLatin1String("remote-server-not-found"))
        return tr("There is no such table, and none can be opened there.");
    if (condition == QLatin1String("service-unavailable"))
        return tr("This table is full.");
    return tr("The table did not let you in.");
}
}  // namespace

// The base is built without a parent, so the parent is set in the body. The clock must run before
// any stanza arrives, because allowed() and report() measure time from it. A refused sign-in takes
// the same path as a lost connection, so both end in offline().
XmppTransport::XmppTransport(XmppClient *client, QObject *parent) : client_(client)
{
    if (parent)
        setParent(parent);
    clock_.start();
    connect(client_, &XmppClient::signedIn, this, &XmppTransport::signedIn);
    connect(client_, &XmppClient::connectionLost, this, &XmppTransport::connectionLost);
    connect(client_, &XmppClient::failed, this, [this](Failure, const QString &text) { connectionLost(text); });
    connect(client_, &XmppClient::presenceReceived, this, &XmppTransport::presence);
    connect(client_, &XmppClient::messageReceived, this, &XmppTransport::messageStanza);
}

XmppTransport::~XmppTransport() = default;

// The table of occupants has no useful order, so the list is sorted by nick. The comparison is
// case-sensitive: "Zoe" comes before "anna".
QList<online::Occupant> XmppTransport::occupants() const
{
    QList<online::Occupant> list = occupants_.values();
    std::sort(list.begin(), list.end(), [](const online::Occupant &a, const online::Occupant &b) { return a.nick < b.nick; });
    return list;
}

// Runs after the first sign-in and after each reconnection. wanted_ outlives a lost connection, so
// this is where the room is entered again, and also where a join() made while offline takes
// effect.
void XmppTransport::signedIn()
{
    emit online();
    if (wanted_)
        enterRoom();
}

// room_, nick_, wanted_, lastStanzaId_ and outbox_ are kept on purpose: signedIn() needs them to
// resume.
void XmppTransport::connectionLost(const QString &text)
{
    inRoom_ = false;
    replaying_ = false;
    // The held messages had not gone through deliver(), so they have not moved lastStanzaId_; the
    // archive query after the next entry asks for that stretch again.
    heldLive_.clear();
    emit offline(text);
}

void XmppTransport::join(const QString &roomJid, const QString &nick)
{
    room_ = bareJid(roomJid.trimmed()).toLower();
    nick_ = nick;
    wanted_ = true;
    // The archive position and the unsent messages belong to the previous table. An empty position
    // makes queryArchive() read the new room from its beginning.
    lastStanzaId_.clear();
    outbox_.clear();
    if (client_->isOnline())
        enterRoom();
}

// Starts an entry from scratch but keeps lastStanzaId_ and outbox_, which must survive a
// reconnection. The entry is complete only when presence() sees our own presence come back.
// seenIds_ may be emptied because the coming query starts after lastStanzaId_, so it has to cover
// only the overlap of archive and live messages within this entry.
void XmppTransport::enterRoom()
{
    inRoom_ = false;
    replaying_ = false;
    occupants_.clear();
    heldLive_.clear();
    seenIds_.clear();
    Stanza p(xmpp_presence_new(client_->context()), true);
    p.setAttr("to", room_ + QLatin1Char('/') + nick_);
    // The room's own history would repeat the archive: none of it.
    p.addElement("x", kMuc).addElement("history").setAttr("maxstanzas", QStringLiteral("0"));
    client_->send(p);
}

void XmppTransport::leave()
{
    wanted_ = false;
    creating_ = false;
    if (client_->isOnline() && !room_.isEmpty()) {
        Stanza p(xmpp_presence_new(client_->context()), true);
        p.setAttr("to", room_ + QLatin1Char('/') + nick_);
        p.setAttr("type", QStringLiteral("unavailable"));
        client_->send(p);
    }
    // inRoom_ is cleared before the server's answer to our departure comes in, so presence()
    // passes over that answer and does not report a removal.
    inRoom_ = false;
    replaying_ = false;
    occupants_.clear();
    outbox_.clear();
    heldLive_.clear();
}

// Only asks for the new nick. nick_ changes when the room confirms with status 303 in presence();
// if the room refuses, the error is ignored while inRoom_ holds and the old nick stays.
void XmppTransport::changeNick(const QString &nick)
{
    if (!inRoom_ || nick.isEmpty() || nick == nick_)
        return;
    Stanza p(xmpp_presence_new(client_->context()), true);
    p.setAttr("to", room_ + QLatin1Char('/') + nick);
    client_->send(p);
}

void XmppTransport::presence(const Stanza &p)
{
    const QString from = p.from();
    if (room_.isEmpty() || bareJid(from).toLower() != room_)
        return;
    const QString who = jidResource(from);
    const Stanza x = p.child("x", kMucUser);
    const QSet<int> codes = statusCodes(x);
    const Stanza item = x.child("item");
    const QString type = p.type();
    // Status 110 marks our own presence. Where it is absent, both the nick and the real address
    // must be ours, as the nick alone could be held by somebody else.
    const bool self = codes.contains(110) || (who == nick_ && bareJid(item.attr("jid")) == client_->ownBareJid());

    if (type == QLatin1String("error")) {
        // An error counts as a refused entry only while we are still trying to get in. Clearing
        // wanted_ keeps the next signedIn() from trying the same room again. Once inside, an error
        // such as a refused nick change leaves our place as it is.
        if (!inRoom_ && wanted_) {
            wanted_ = false;
            creating_ = false;
            emit roomFailed(joinRefusal(errorCondition(p)));
        }
        return;
    }
    if (who.isEmpty())
        return;

    if (type == QLatin1String("unavailable")) {
        // A change of nick arrives as a departure with status 303 and the new nick in the item.
        // Moving the entry to the new key now means that the available presence that follows finds
        // it known and does not announce a newcomer.
        if (codes.contains(303)) {
            const QString to = item.attr("nick");
            online::Occupant o = occupants_.take(who);
            o.nick = to;
            occupants_.insert(to, o);
            if (self)
                nick_ = to;
            emit nickChanged(who, to);
            return;
        }
        if (self) {
            // Already out, by leave() or by a reconnection under way: nothing to report.
            if (!inRoom_)
                return;
            inRoom_ = false;
            occupants_.clear();
            // Taken out for a fault of the network or a server going down
            // (332, 333): back in as soon as it lets us.
            if (wanted_ && (codes.contains(332) || codes.contains(333))) {
                // The state may have changed within the second: the player may have left, joined
                // another room or got back in through signedIn(). The room captured here is
                // compared with the current one for that reason. If the connection is down at that
                // moment, signedIn() does the re-entry.
                QTimer::singleShot(1000, this, [this, room = room_] {
                    if (wanted_ && room == room_ && !inRoom_ && client_->isOnline())
                        enterRoom();
                });
                return;
            }
            if (wanted_) {
                wanted_ = false;
                // Here the removal is meant, so wanted_ is dropped and no re-entry follows. The
                // status codes are tried before the destroy element, and the general wording stays
                // when none of them is there.
                QString why = tr("You are no longer at the table.");
                if (codes.contains(307))
                    why = tr("You were sent away from the table.");
                else if (codes.contains(301))
                    why = tr("You are banned from this table.");
                else if (!x.child("destroy").isNull())
                    why = tr("The table was closed.");
                emit removed(why);
            }
            return;
        }
        const auto it = occupants_.find(who);
        if (it == occupants_.end())
            return;
        // Copied before the erase, because the iterator no longer points to anything afterwards
        // and the signal still needs the occupant. Departures seen before we are in just correct
        // the list that joined() will carry.
        const online::Occupant gone = *it;
        occupants_.erase(it);
        if (inRoom_)
            emit occupantLeft(gone);
        return;
    }

    // Available: someone present (or come), ourselves last of the list.
    const bool known = occupants_.contains(who);
    // The address is empty when the room does not show real addresses. Whether the nick was known
    // is looked up before this insert; otherwise a newcomer could not be told from someone who
    // merely sent a new presence.
    online::Occupant o{who, bareJid(item.attr("jid"))};
    occupants_.insert(who, o);
    // Our own presence completes the entry. The presences before it filled occupants_ without
    // signals, so joined() hands over the whole list at once, and from then on occupantEntered()
    // tells of changes. nick_ takes what the room gave us, which may differ from what was asked.
    if (self && !inRoom_) {
        nick_ = who;
        if (codes.contains(201)) {
            configureRoom(true);  // the room is locked until it is configured
            return;
        }
        inRoom_ = true;
        // creating_ is still set when createRoom() was asked for a room that existed already:
        // there was no status 201, so roomReady() says false, for entered but not newly made.
        if (creating_) {
            creating_ = false;
            emit roomReady(room_, false);
        }
        emit joined(occupants());
        queryArchive();
        return;
    }
    if (inRoom_ && !known)
        emit occupantEntered(o);
}

// Finishes the entry that presence() broke off at status 201. inRoom_ stays false until the room
// accepts the form, so messages sent meanwhile wait in outbox_ and go out from archiveDone().
void XmppTransport::configureRoom(bool announce)
{
    Stanza iq(xmpp_iq_new(client_->context(), "set", client_->newId().toUtf8().constData()), true);
    iq.setAttr("to", room_);
    Stanza form = iq.addElement("query", kMucOwner).addElement("x", kData);
    form.setAttr("type", QStringLiteral("submit"));
    // The room is left out of public listings (publicroom 0), yet whoever has its address can
    // enter without being a member (membersonly 0).
    const QList<QPair<const char *, QString>> fields = {
        {"FORM_TYPE", QStringLiteral("http://jabber.org/protocol/muc#roomconfig")},
        // Every client must know who plays which seat: real addresses for all.
        {"muc#roomconfig_whois", QStringLiteral("anyone")},
        // The game outlives everyone's absence, and the archive holds it.
        {"muc#roomconfig_persistentroom", QStringLiteral("1")},
        {"muc#roomconfig_enablearchiving", QStringLiteral("1")},
        {"muc#roomconfig_allowinvites", QStringLiteral("1")},
        {"muc#roomconfig_publicroom", QStringLiteral("0")},
        {"muc#roomconfig_membersonly", QStringLiteral("0")},
        {"muc#roomconfig_changesubject", QStringLiteral("0")},
    };
    for (const auto &f : fields) {
        Stanza field = form.addElement("field");
        field.setAttr("var", QString::fromLatin1(f.first));
        field.addTextElement("value", f.second);
    }
    client_->request(iq, [this, announce, room = room_](const Stanza &reply) {
        // join() may have moved on to another room while the form was on its way; its state must
        // not be touched by this answer.
        if (room != room_)
            return;
        // No answer in time counts the same as a refusal. leave() withdraws us from the half-made
        // room and empties the outbox before roomFailed() goes out, so a listener finds the
        // transport already reset.
        if (reply.isNull() || reply.type() != QLatin1String("result")) {
            wanted_ = false;
            creating_ = false;
            leave();
            emit roomFailed(tr("The new table could not be set up on this server."));
            return;
        }
        inRoom_ = true;
        creating_ = false;
        if (announce)
            emit roomReady(room_, true);
        emit joined(occupants());
        queryArchive();
    });
}

// Works in two rounds: the server's domain lists its services, then each service is asked what it
// is. The first that calls itself conference/text is announced through conferenceService();
// without one, roomFailed() is emitted.
void XmppTransport::findConferenceService()
{
    const QString domain = client_->domain();
    Stanza iq(xmpp_iq_new(client_->context(), "get", client_->newId().toUtf8().constData()), true);
    iq.setAttr("to", domain);
    iq.addElement("query", kDiscoItems);
    client_->request(iq, [this](const Stanza &reply) {
        QStringList candidates;
        for (const Stanza &item : reply.child("query", kDiscoItems).children())
            if (item.name() == QLatin1String("item") && !item.attr("jid").isEmpty())
                candidates << item.attr("jid");
        if (candidates.isEmpty()) {
            emit roomFailed(tr("Your server has no service for group chats."));
            return;
        }
        // Shared by the callbacks of all the candidates, which outlive this function. With three
        // candidates and the second a match, found is set there and the third answer merely counts
        // down. Without a match the last answer brings remaining to 0 and reports the failure
        // once. This relies on request() calling back even when no answer comes.
        auto remaining = std::make_shared<int>(int(candidates.size()));
        auto found = std::make_shared<bool>(false);
        for (const QString &jid : candidates) {
            Stanza info(xmpp_iq_new(client_->context(), "get", client_->newId().toUtf8().constData()), true);
            info.setAttr("to", jid);
            info.addElement("query", kDiscoInfo);
            client_->request(info, [this, jid, remaining, found](const Stanza &r) {
                --*remaining;
                if (*found)
                    return;
                for (const Stanza &id : r.child("query", kDiscoInfo).children())
                    if (id.name() == QLatin1String("identity") && id.attr("category") == QLatin1String("conference")
                        && id.attr("type") == QLatin1String("text")) {
                        *found = true;
                        emit conferenceService(jid);
                        return;
                    }
                if (*remaining == 0)
                    emit roomFailed(tr("Your server has no service for group chats."));
            });
        }
    });
}

// Without a service this looks one up first and calls itself again with the result. Creating is
// otherwise just joining: a server opens a room that does not exist and says so with status 201,
// which presence() handles.
void XmppTransport::createRoom(const QString &name, const QString &service, const QString &nick)
{
    if (service.isEmpty()) {
        // The handlers need their own connections to undo them, and these exist only after
        // connect() returns, hence the shared holders. Whichever signal comes first removes both
        // handlers; one left behind would create this room again at some later lookup.
        auto once = std::make_shared<QMetaObject::Connection>();
        auto fail = std::make_shared<QMetaObject::Connection>();
        *once = connect(this, &XmppTransport::conferenceService, this, [=, this](const QString &jid) {
            disconnect(*once);
            disconnect(*fail);
            createRoom(name, jid, nick);
        });
        *fail = connect(this, &XmppTransport::roomFailed, this, [=, this] {
            disconnect(*once);
            disconnect(*fail);
        });
        findConferenceService();
        return;
    }
    QString local = name.trimmed().toLower();
    // A random 64-bit number in base 36, at most 13 characters, makes a clash with an existing
    // room very unlikely.
    if (local.isEmpty())
        local = QStringLiteral("pindrax-%1").arg(QString::number(QRandomGenerator::global()->generate64(), 36));
    join(local + QLatin1Char('@') + service.trimmed().toLower(), nick);
    creating_ = true;
}

// Sorts messages by what they carry, in an order that matters: archive results first, then the two
// forms of invitation, then the room's live chat. Each of the first three ends the handling, so a
// stanza is used for one purpose.
void XmppTransport::messageStanza(const Stanza &m)
{
    const QString from = m.from();
    // The archive's answers come from the room itself, for our query only.
    const Stanza result = m.child("result", kMam);
    if (!result.isNull()) {
        // Anyone can send a message with such an element, so it must come from the bare room
        // address and name the current query. An address with a resource would be an occupant, not
        // the room. What does not match is dropped, including late results of an earlier query.
        if (replaying_ && result.attr("queryid") == queryId_ && bareJid(from).toLower() == room_ && jidResource(from).isEmpty())
            groupchat(result.child("forwarded", kForward).child("message"), true, result.attr("id"));
        return;
    }
    // A direct invitation comes from the inviter, so the sender is the message's own address. It
    // draws on the same allowance as that person's messages at the table when the address is known
    // there.
    const Stanza direct = m.child("x", kConference);
    if (!direct.isNull() && !direct.attr("jid").isEmpty()) {
        const QString sender = bareJid(from);
        if (allowed(QString(), sender))
            emit invited(bareJid(direct.attr("jid")), sender, plainLine(direct.attr("reason")));
        else
            report(QString(), sender, Drop::TooFast);
        return;
    }
    // An invitation passed on by the room: the message comes from the room, and the inviter is
    // named inside the invite element.
    const Stanza invite = m.child("x", kMucUser).child("invite");
    if (!invite.isNull() && jidResource(from).isEmpty()) {
        const QString sender = bareJid(invite.attr("from"));
        if (allowed(QString(), sender))
            emit invited(bareJid(from), sender, plainLine(invite.child("reason").text()));
        return;
    }
    if (m.type() == QLatin1String("groupchat") && bareJid(from).toLower() == room_)
        groupchat(m, false, QString());
}

// Takes live and archived messages alike through the same checks. The sender's address in a
// forwarded message is checked again here, since messageStanza() looked only at the outer stanza.
void XmppTransport::groupchat(const Stanza &m, bool fromArchive, const QString &archiveId)
{
    if (m.isNull() || bareJid(m.from()).toLower() != room_)
        return;
    const QString nick = jidResource(m.from());
    if (nick.isEmpty() || m.type() == QLatin1String("error"))
        return;  // the room's own notices
    const Stanza bodyElement = m.child("body");
    QList<Stanza> payloads;
    for (const Stanza &c : m.children())
        if (c.ns() == QLatin1String(kTable))
            payloads << c;
    if (bodyElement.isNull() && payloads.isEmpty())
        return;  // a subject, a chat state: nothing for the table

    // An archived message must name its sender's address itself, because its nick may belong to
    // someone else by now. For a live one the present occupants are the source. The address stays
    // empty if neither knows it, and the limits then go by nick.
    QString jid;
    if (fromArchive) {
        jid = bareJid(m.child("x", kMucUser).child("item").attr("jid"));
    } else {
        jid = occupants_.value(nick).bareJid;
    }
    if (m.toXml().size() > limits_.largestMessage) {
        report(nick, jid, Drop::TooLarge);
        return;
    }
    if (payloads.size() > 1) {
        report(nick, jid, Drop::Malformed);
        return;
    }
    // The address counts as well as the nick, so messages from another device of this account, or
    // from the archive under a former nick, are ours too. Ours and archived ones do not use up the
    // rate allowance: a full page of history would otherwise exhaust it at once.
    const bool own = nick == nick_ || (!jid.isEmpty() && jid == client_->ownBareJid());
    if (!fromArchive && !own && !allowed(nick, jid)) {
        report(nick, jid, Drop::TooFast);
        return;
    }

    // Ours, come back from the room: no longer waiting to be sent again.
    const QString origin = m.child("origin-id", kSid).attr("id");
    // Requires that the message is ours, since others can see and repeat an origin id. Archived
    // copies count too: after a reconnection they clear what did arrive, before archiveDone()
    // resends the rest.
    if (!origin.isEmpty() && own) {
        outbox_.erase(std::remove_if(outbox_.begin(), outbox_.end(),
                                     [&](const Outgoing &o) { return o.originId == origin; }),
                      outbox_.end());
    }

    online::RoomMessage r;
    r.nick = nick;
    r.bareJid = jid;
    r.fromArchive = fromArchive;
    if (fromArchive) {
        r.stanzaId = archiveId;
    } else {
        // Only an id given by this room is taken. It is the same id the archive uses, which lets
        // deliver() recognise a message that comes both ways.
        for (const Stanza &c : m.children())
            if (c.name() == QLatin1String("stanza-id") && c.ns() == QLatin1String(kSid)
                && c.attr("by").toLower() == room_)
                r.stanzaId = c.attr("id");
    }
    r.body = plainLine(bodyElement.text());
    if (!payloads.isEmpty())
        r.payload = payloads.first().toXml();
    // A live message during the replay has to wait, or it would overtake older ones still to come
    // from the archive.
    if (replaying_ && !fromArchive)
        heldLive_.append(r);
    else
        deliver(r);
}

// If the archive gave id "a7" and the held live copy has "a7" as well, the second is dropped. A
// message without an id cannot be compared and always passes.
void XmppTransport::deliver(const online::RoomMessage &m)
{
    if (!m.stanzaId.isEmpty()) {
        if (seenIds_.contains(m.stanzaId))
            return;  // seen in the archive already
        seenIds_.insert(m.stanzaId);
        // Moves the point from which the next archive query continues, for live messages as well
        // as archived ones.
        lastStanzaId_ = m.stanzaId;
    }
    emit message(m);
}

// Fetches one page and calls itself for the next: 120 messages come as 50, 50 and 20. The messages
// arrive one by one through messageStanza(); the answer to the request closes the page. Each page
// has a new query id, so stragglers of the one before are not accepted.
void XmppTransport::queryArchive()
{
    replaying_ = true;
    queryId_ = client_->newId();
    Stanza iq(xmpp_iq_new(client_->context(), "set", client_->newId().toUtf8().constData()), true);
    iq.setAttr("to", room_);
    Stanza query = iq.addElement("query", kMam);
    query.setAttr("queryid", queryId_);
    Stanza set = query.addElement("set", kRsm);
    set.addTextElement("max", QString::number(kArchivePage));
    // After a reconnection only what came since: the game has the rest.
    if (!lastStanzaId_.isEmpty())
        set.addTextElement("after", lastStanzaId_);
    client_->request(iq, [this, room = room_, q = queryId_](const Stanza &reply) {
        // The answer is stale if the room changed, a newer query started or the replay was broken
        // off by connectionLost() or leave().
        if (room != room_ || q != queryId_ || !replaying_)
            return;
        if (reply.isNull()) {
            // No answer: the connection went (its return rejoins and asks
            // again), or the room is too slow: the game goes on live.
            if (client_->isOnline())
                archiveDone();
            return;
        }
        const Stanza fin = reply.child("fin", kMam);
        if (reply.type() != QLatin1String("result") || fin.isNull()) {
            archiveDone();  // a room without an archive
            return;
        }
        // The page's end counts even if its last messages were not delivered, for example a
        // subject or one that was too large; otherwise the next page would start before them
        // again.
        const QString last = fin.child("set", kRsm).child("last").text();
        if (!last.isEmpty())
            lastStanzaId_ = last;
        // Without a last id there is no new position to continue from, and the same page would be
        // asked for again and again.
        if (fin.attr("complete") != QLatin1String("true") && !last.isEmpty())
            queryArchive();
        else
            archiveDone();
    });
}

// Ends the replay in a fixed order: the signal that history is over, then the held live messages,
// then our own unsent ones. The held list is moved out first, because a listener reacting to a
// message may cause heldLive_ to be changed during the loop.
void XmppTransport::archiveDone()
{
    replaying_ = false;
    queryId_.clear();
    emit archiveReplayed();
    const QList<online::RoomMessage> held = std::exchange(heldLive_, {});
    for (const online::RoomMessage &m : held)
        deliver(m);
    // What we sent and the room never showed goes again, once.
    for (const Outgoing &o : outbox_)
        transmit(o);
}

void XmppTransport::send(const QByteArray &payload, const QString &body)
{
    Outgoing o{client_->newId(), payload, body};
    if (!payload.isEmpty()) {
        // Parsed here as a check before queueing: a bad payload in outbox_ would be tried again
        // after each replay.
        const Stanza element = Stanza::fromXml(client_->context(), payload);
        if (element.isNull() || element.ns() != QLatin1String(kTable)) {
            qWarning("pindrax.xmpp: a payload that is not one element of the table's namespace was not sent");
            return;
        }
    }
    // Queued before it is sent, so the room's echo finds the entry to remove. Outside the room or
    // during a replay it just waits, and archiveDone() sends it.
    outbox_.append(o);
    if (inRoom_ && !replaying_)
        transmit(o);
}

void XmppTransport::transmit(const Outgoing &o)
{
    // The message stays in outbox_, so nothing is lost by returning.
    if (!client_->isOnline())
        return;
    Stanza m(xmpp_message_new(client_->context(), "groupchat", room_.toUtf8().constData(),
                              o.originId.toUtf8().constData()), true);
    if (!o.body.isEmpty())
        m.addTextElement("body", o.body);
    if (!o.payload.isEmpty())
        m.addChild(Stanza::fromXml(client_->context(), o.payload));
    // A message without a chat line is archived only when asked to.
    m.addElement("store", kHints);
    // A resend carries the same id, so the echo of either sending clears the entry in groupchat().
    m.addElement("origin-id", kSid).setAttr("id", o.originId);
    client_->send(m);
}

void XmppTransport::invite(const QString &bareJidTo, const QString &reason)
{
    if (!client_->isOnline() || room_.isEmpty())
        return;
    Stanza m(xmpp_message_new(client_->context(), nullptr, bareJid(bareJidTo).toUtf8().constData(),
                              client_->newId().toUtf8().constData()), true);
    Stanza x = m.addElement("x", kConference);
    x.setAttr("jid", room_);
    if (!reason.isEmpty())
        x.setAttr("reason", reason);
    client_->send(m);
}

// A token bucket for each sender, where a message costs one token. At 2 messages a second, 1500 ms
// of quiet add 3 tokens, but never beyond the burst.
bool XmppTransport::allowed(const QString &nick, const QString &jid)
{
    const QString key = jid.isEmpty() ? QStringLiteral("nick:") + nick : jid;
    Bucket &b = buckets_[key];
    const qint64 now = clock_.elapsed();
    // A bucket not used before starts full, so a sender's first messages are not refused.
    if (b.lastMs == 0 && b.tokens == 0)
        b.tokens = limits_.burst;
    b.tokens = std::min<double>(limits_.burst, b.tokens + double(now - b.lastMs) * limits_.messagesPerSecond / 1000.0);
    // Set on a refusal too, as the time up to now has already been turned into tokens. Fractions
    // stay in the bucket and add up to the next whole one.
    b.lastMs = now;
    if (b.tokens < 1.0)
        return false;
    b.tokens -= 1.0;
    return true;
}

// Tells of drops at most about once a second for each sender. Drops at 5000, 5200 and 5300 ms: the
// first is reported at once with count 1, the second starts an 800 ms timer, the third only
// counts, and at 6000 the timer reports 2.
void XmppTransport::report(const QString &nick, const QString &jid, Drop why)
{
    const QString key = jid.isEmpty() ? QStringLiteral("nick:") + nick : jid;
    Bucket &b = buckets_[key];
    const qint64 now = clock_.elapsed();
    ++b.droppedSince;
    b.last = why;
    if (now - b.reportedMs >= 1000) {
        const int count = std::exchange(b.droppedSince, 0);
        b.reportedMs = now;
        emit dropped(nick, jid, why, count);
        return;
    }
    // The rest of this second's drops are told once it is over.
    if (b.droppedSince == 1)
        QTimer::singleShot(int(1000 - (now - b.reportedMs)), this, [this, key, nick, jid] {
            // Looked up again by key, since a reference from the call that set the timer need not
            // hold once other buckets are added. The count is 0 if a drop just before the timer
            // fired has already reported them all.
            Bucket &later = buckets_[key];
            if (later.droppedSince == 0)
                return;
            const int count = std::exchange(later.droppedSince, 0);
            later.reportedMs = clock_.elapsed();
            emit dropped(nick, jid, later.last, count);
        });
}

// Unwanted characters become one space each, so words stay apart: a line break between "a" and "b"
// gives "a b". The length limit counts UTF-16 units and cuts off the rest.
QString XmppTransport::plainLine(const QString &body) const
{
    QString out;
    out.reserve(std::min<qsizetype>(body.size(), limits_.longestChatLine));
    for (const QChar c : body) {
        if (out.size() >= limits_.longestChatLine)
            break;
        // A chat line is one line of plain text: no control characters, no
        // direction overrides that would turn what others see around.
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069))
            out.append(QLatin1Char(' '));
        else
            out.append(c);
    }
    return out;
}

}  // namespace pindrax::xmpp
