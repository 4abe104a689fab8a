// The table's transport over XMPP against a real Prosody the test starts on
// 127.0.0.1: signing in (right and wrong), registration, a table's room from
// its creation to its archive, invitations, names, leaving, a lost server
// and its return, and what a peer or a server that misbehaves can do.
#include "Prosody.h"
#include "TestSupport.h"
#include "xmpp/XmppClient.h"
#include "xmpp/XmppTransport.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pindrax;
using namespace pindrax::xmpp;
using test::deadline;
using test::waitUntil;

namespace {

// Drives real clients through the table transport and checks what each one is told. A Player joins
// one client to one transport, and its signal handlers copy every report into plain lists and
// counters, which the tests poll with waitUntil. initTestCase starts one certificate authority and
// one server that the test functions share, so a test that stops or pauses the server has to bring
// it back for the next. newAccount numbers the accounts to keep them apart, and table() puts a
// host and a guest into a new room. misbehavingServer uses a bare socket in place of the server.
constexpr const char *kTableNs = "urn:pindrax:table:1";

// Single quotes here, double quotes in moveNumber: that function reads payloads as the transport
// reports them, not this string itself.
QByteArray move(int n) { return QByteArray("<move xmlns='urn:pindrax:table:1' n='") + QByteArray::number(n) + "'/>"; }
// Reads the number between the quotes after n=, or gives -1 when there is no such attribute. With
// n="42" found at position at, the digits start at at + 3 and the length is the closing quote's
// position minus that, so 2. Text that is no number comes out as 0, as toInt does.
int moveNumber(const QByteArray &payload)
{
    const qsizetype at = payload.indexOf("n=\"");
    return at < 0 ? -1 : payload.mid(at + 3, payload.indexOf('"', at + 3) - at - 3).toInt();
}

// One person at the table: a client, its transport, and all it was told.
struct Player {
    XmppClient client;
    // Declared after client because it is built from its address; members go in reverse order, so
    // the transport is destroyed while its client still exists.
    XmppTransport table{&client};
    QString jid;
    QList<online::RoomMessage> messages;
    // present is replaced at each join by the list that came with it, while entered and left only
    // grow.
    QList<online::Occupant> present, entered, left;
    QList<QPair<QString, QString>> renames;
    QStringList offline, roomFailures;
    QList<std::tuple<QString, QString, QString>> invitations;
    // Nick, reason and number of messages, one entry for each report; a single report can stand
    // for several messages, which is why dropped() adds the counts up.
    QList<std::tuple<QString, Drop, int>> drops;
    // Counted rather than flagged, so that a test can tell a return from the first arrival: after
    // a reconnect it waits for replays to reach 2.
    int joins = 0, replays = 0, onlines = 0;
    bool created = false, ready = false;
    // None means that nothing has failed yet. It is not reset, so after one failure a later
    // signIn() on the same Player stops waiting at once.
    Failure failure = Failure::None;
    QString failureText;

    Player()
    {
        Timing t;
        t.connectMs = deadline(10000);
        t.requestMs = deadline(20000);
        // Short retry steps let the reconnecting tests see several attempts within about a second.
        t.firstRetryMs = 200;
        t.lastRetryMs = 1500;
        client.setTiming(t);
        // The handlers capture this and last as long as the client and the transport that emit,
        // both members of the same Player. Only the latest failure is kept.
        QObject::connect(&client, &XmppClient::failed, [this](Failure f, const QString &text) { failure = f; failureText = text; });
        QObject::connect(&table, &online::TableTransport::online, [this] { ++onlines; });
        QObject::connect(&table, &online::TableTransport::offline, [this](const QString &r) { offline << r; });
        QObject::connect(&table, &online::TableTransport::joined, [this](const QList<online::Occupant> &p) { present = p; ++joins; });
        QObject::connect(&table, &online::TableTransport::archiveReplayed, [this] { ++replays; });
        QObject::connect(&table, &online::TableTransport::message, [this](const online::RoomMessage &m) { messages << m; });
        QObject::connect(&table, &online::TableTransport::occupantEntered, [this](const online::Occupant &o) { entered << o; });
        QObject::connect(&table, &online::TableTransport::occupantLeft, [this](const online::Occupant &o) { left << o; });
        QObject::connect(&table, &online::TableTransport::nickChanged, [this](const QString &a, const QString &b) { renames << qMakePair(a, b); });
        QObject::connect(&table, &online::TableTransport::invited, [this](const QString &r, const QString &f, const QString &why) {
            invitations << std::make_tuple(r, f, why);
        });
        QObject::connect(&table, &XmppTransport::roomReady, [this](const QString &, bool c) { ready = true; created = c; });
        QObject::connect(&table, &XmppTransport::roomFailed, [this](const QString &r) { roomFailures << r; });
        QObject::connect(&table, &XmppTransport::dropped, [this](const QString &nick, const QString &, Drop why, int count) {
            drops << std::make_tuple(nick, why, count);
        });
    }
    // Adds up messages, not reports: two reports of 3 and 5 for the same reason give 8.
    int dropped(Drop why) const
    {
        int n = 0;
        for (const auto &d : drops)
            if (std::get<1>(d) == why)
                n += std::get<2>(d);
        return n;
    }
    // The move numbers in order of arrival. Plain chat lines have no payload and are skipped; a
    // payload without a number shows as -1.
    QList<int> moves() const
    {
        QList<int> out;
        for (const auto &m : messages)
            if (!m.payload.isEmpty())
                out << moveNumber(m.payload);
        return out;
    }
};

}  // namespace

class TestXmpp : public QObject {
    Q_OBJECT

    QString dir_;
    std::unique_ptr<test::TestAuthority> ca_;
    // Built from *ca_, and declared after it so that it is also destroyed first.
    std::unique_ptr<test::Prosody> server_;
    int accounts_ = 0;

    // Builds the account data without touching the server. The password follows from the user
    // name, so a test can sign in again as someone it knows only by name. Server and port are
    // given outright, so domains such as a.test need no name lookup. It reads ca_ and server_, so
    // initTestCase must have run.
    Account account(const QString &user, const QString &domain = QStringLiteral("a.test"))
    {
        Account a;
        a.jid = user + QLatin1Char('@') + domain;
        a.password = QStringLiteral("secret-") + user;
        a.server = QStringLiteral("127.0.0.1");
        a.port = server_->c2sPort();
        a.caFile = ca_->caFile();
        return a;
    }

    // A new account on the server, made by in-band registration.
    Account newAccount(const char *name)
    {
        // The counter goes up on each call and is shared by all the tests: "host" with the counter
        // at 4 becomes host5, whatever name the call before used.
        const Account a = account(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(++accounts_));
        XmppClient c;
        QSignalSpy done(&c, &XmppClient::registered);
        QSignalSpy failed(&c, &XmppClient::failed);
        c.registerAccount(a);
        // Either signal ends the wait. A failure is only logged and the account is returned all
        // the same, so the caller notices when its sign-in fails. If neither signal came, the
        // logged reason is an empty value.
        if (!waitUntil([&] { return done.size() + failed.size() > 0; }, deadline(20000)) || done.isEmpty())
            qWarning() << "registration of" << a.jid << "failed:" << (failed.isEmpty() ? QVariant() : failed.first().at(1));
        return a;
    }

    // True only if signedIn arrived. A reported failure ends the wait early instead of using up
    // the whole deadline.
    bool signIn(Player &p, const Account &a)
    {
        p.jid = a.jid;
        QSignalSpy in(&p.client, &XmppClient::signedIn);
        p.client.signIn(a);
        return waitUntil([&] { return !in.isEmpty() || p.failure != Failure::None; }, deadline(20000)) && !in.isEmpty();
    }

    // Two players at a new table of the first.
    bool table(Player &host, Player &guest, QString *room = nullptr)
    {
        if (!signIn(host, newAccount("host")) || !signIn(guest, newAccount("guest")))
            return false;
        host.table.createRoom(QString(), QString(), QStringLiteral("Host"));
        // The guest may join only once the room stands, so this waits for the host's own archive
        // replay, the last step of its entry that the tests look at. A room failure ends the wait
        // early.
        if (!waitUntil([&] { return host.replays > 0 || !host.roomFailures.isEmpty(); }, deadline(20000)) || host.replays == 0)
            return false;
        guest.table.join(host.table.roomJid(), QStringLiteral("Guest"));
        if (room)
            *room = host.table.roomJid();
        // Both sides have to be done: the guest has its replay and the host has seen exactly one
        // arrival. Tests rely on this when they take host.entered.first() to be the guest.
        return waitUntil([&] { return guest.replays > 0 && host.entered.size() == 1; }, deadline(20000));
    }

private slots:
    // Runs once before the tests; if a check in here fails, Qt Test runs none of them.
    void initTestCase()
    {
        dir_ = QDir::tempPath() + QStringLiteral("/xmpp");
        ca_ = std::make_unique<test::TestAuthority>(dir_ + QStringLiteral("/ca"));
        QVERIFY(ca_->make());
        server_ = std::make_unique<test::Prosody>(dir_ + QStringLiteral("/server"),
            QList<test::Prosody::Host>{{QStringLiteral("a.test"), {}},
                                       // served here, with a certificate for another name
                                       {QStringLiteral("wrongname.test"), {QStringLiteral("elsewhere.test")}}},
            *ca_);
        QString why;
        QVERIFY2(server_->start(&why), qPrintable(why));
    }

    void cleanupTestCase() { server_.reset(); }

    // An empty user stands for the account registered for that row, and an empty password for that
    // account's own. An empty domain is used only together with a user, which then becomes the
    // whole address.
    void signIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("trustTestAuthority");
        QTest::addColumn<bool>("serverThere");
        QTest::addColumn<int>("failure");
        QTest::newRow("right password") << "" << "a.test" << "" << true << true << int(Failure::None);
        QTest::newRow("wrong password") << "" << "a.test" << "not-it" << true << true << int(Failure::WrongPassword);
        // Expected to look the same as a wrong password.
        QTest::newRow("no such account") << "nobody" << "a.test" << "x" << true << true << int(Failure::WrongPassword);
        QTest::newRow("server does not serve the domain") << "" << "nowhere.test" << "" << true << true << int(Failure::UnknownServer);
        QTest::newRow("certificate for another name") << "" << "wrongname.test" << "" << true << true << int(Failure::CertificateName);
        QTest::newRow("authority not trusted") << "" << "a.test" << "" << false << true << int(Failure::CertificateUntrusted);
        QTest::newRow("nothing listening") << "" << "a.test" << "" << true << false << int(Failure::Unreachable);
        QTest::newRow("not an address") << "no-at-sign" << "" << "" << true << true << int(Failure::BadAddress);
    }
    void signIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, domain);
        QFETCH(QString, password);
        QFETCH(bool, trustTestAuthority);
        QFETCH(bool, serverThere);
        QFETCH(int, failure);
        Account a = newAccount("sign");
        if (!user.isEmpty())
            a.jid = domain.isEmpty() ? user : user + QLatin1Char('@') + domain;
        else
            a.jid = a.jid.section(QLatin1Char('@'), 0, 0) + QLatin1Char('@') + domain;
        if (!password.isEmpty())
            a.password = password;
        // Without this file the client has no reason to accept the authority that signed the
        // server's certificate.
        if (!trustTestAuthority)
            a.caFile.clear();
        // Moves the port away from the running server to one where nothing listens.
        if (!serverThere)
            a.port = test::freePort();
        Player p;
        QSignalSpy in(&p.client, &XmppClient::signedIn);
        p.client.signIn(a);
        QVERIFY(waitUntil([&] { return !in.isEmpty() || p.failure != Failure::None; }, deadline(30000)));
        // Compared as integers so that a mismatch prints both values.
        QCOMPARE(int(p.failure), failure);
        if (failure == int(Failure::None)) {
            QVERIFY(p.client.isOnline());
            // The client's own address may carry a resource, so only the bare part is compared.
            QCOMPARE(bareJid(p.client.ownJid()), a.jid);
            return;
        }
        QVERIFY(in.isEmpty());
        QVERIFY(!p.client.isOnline());
        // The extra name is passed only for the row about the certificate's name, since the
        // message there has to say which name the certificate does hold.
        QCOMPARE(p.failureText, describeFailure(Failure(failure), jidDomain(a.jid),
                                                failure == int(Failure::CertificateName) ? QStringLiteral("elsewhere.test") : QString()));
        // A refusal is final: no attempt after it.
        QTest::qWait(500);
        // The 500 ms just waited are longer than the first retry step of 200 ms set in Player, so
        // a scheduled retry would have had time to begin.
        QCOMPARE(int(p.client.state()), int(XmppClient::State::Offline));
        QVERIFY(in.isEmpty());
    }

    void registration()
    {
        const Account a = newAccount("reg");
        XmppClient again;
        QSignalSpy failed(&again, &XmppClient::failed);
        QSignalSpy done(&again, &XmppClient::registered);
        // The very same account a second time: the server has to refuse it and the client has to
        // name the reason.
        again.registerAccount(a);
        QVERIFY(waitUntil([&] { return !failed.isEmpty() || !done.isEmpty(); }, deadline(20000)));
        QVERIFY(done.isEmpty());
        QCOMPARE(failed.first().at(0).value<Failure>(), Failure::NameTaken);
        Player p;
        QVERIFY(signIn(p, a));
        // Waited for rather than checked at once, because stream management may be settled only
        // after signedIn.
        QVERIFY(waitUntil([&] { return p.client.streamManagement(); }, deadline(10000)));
    }

    void roomFromCreationToArchive()
    {
        Player host, guest;
        QString room;
        QVERIFY(table(host, guest, &room));
        QVERIFY(host.ready && host.created);
        QVERIFY(room.endsWith(QStringLiteral("@conference.a.test")));
        // Everyone sees everyone's real address.
        QCOMPARE(host.entered.first().nick, QStringLiteral("Guest"));
        QCOMPARE(host.entered.first().bareJid, guest.jid);
        // The guest's list includes the guest itself.
        QCOMPARE(guest.present.size(), 2);
        for (const online::Occupant &o : guest.present)
            QCOMPARE(o.bareJid, o.nick == QLatin1String("Host") ? host.jid : guest.jid);

        // The room as made: non-anonymous, persistent, archived.
        Stanza iq(xmpp_iq_new(guest.client.context(), "get", "info"), true);
        iq.setAttr("to", room);
        iq.addElement("query", "http://jabber.org/protocol/disco#info");
        QStringList features;
        bool answered = false;
        // The answer comes through the event loop, so the lambda fills the two locals while
        // waitUntil below is running.
        guest.client.request(iq, [&](const Stanza &r) {
            answered = true;
            for (const Stanza &f : r.child("query").children())
                features << f.attr("var");
        });
        QVERIFY(waitUntil([&] { return answered; }, deadline(20000)));
        for (const char *f : {"muc_nonanonymous", "muc_persistent", "urn:xmpp:mam:2", "muc_open", "muc_unmoderated"})
            QVERIFY2(features.contains(QLatin1String(f)), f);

        // Moves from both, each seen by both in one order; more than one
        // page of the archive.
        for (int i = 0; i < 60; ++i)
            (i % 3 == 2 ? guest : host).table.send(move(i), i == 5 ? QStringLiteral("good luck") : QString());
        // Every third move, 2, 5, 8 and so on, came from the guest, so 20 are the guest's and 40
        // the host's. Each side also gets its own messages back from the room, hence 60 for both.
        QVERIFY(waitUntil([&] { return host.messages.size() == 60 && guest.messages.size() == 60; }, deadline(30000)));
        // The two connections race, so the order need not be 0 to 59. What must hold is that the
        // room gave both the same order.
        QCOMPARE(host.moves(), guest.moves());
        for (int i = 0; i < 60; ++i) {
            const online::RoomMessage &m = guest.messages.at(i);
            QCOMPARE(m.bareJid, m.nick == QLatin1String("Host") ? host.jid : guest.jid);
            QVERIFY(!m.stanzaId.isEmpty());
            QVERIFY(!m.fromArchive);
            // The text went with move 5, which may sit at another index, so the move number
            // decides and not i.
            QCOMPARE(m.body, moveNumber(m.payload) == 5 ? QStringLiteral("good luck") : QString());
        }
        // Nothing the host sent is still waiting to come back.
        QCOMPARE(host.table.pending(), 0);

        // Leaving, and coming back to the whole game from the archive.
        guest.table.leave();
        // The nick has to be free before the next player asks for it.
        QVERIFY(waitUntil([&] { return host.left.size() == 1; }, deadline(20000)));
        QCOMPARE(host.left.first().bareJid, guest.jid);
        Player later;
        // The guest's account again, rebuilt from its user name; the guest's first client only
        // left the room and is still signed in.
        QVERIFY(signIn(later, account(guest.jid.section(QLatin1Char('@'), 0, 0))));
        later.table.join(room, QStringLiteral("Guest"));
        QVERIFY(waitUntil([&] { return later.replays == 1; }, deadline(30000)));
        // Checked without another wait: archiveReplayed must come after the last archived message.
        QCOMPARE(later.messages.size(), 60);
        QCOMPARE(later.moves(), guest.moves());
        for (int i = 0; i < 60; ++i) {
            QVERIFY(later.messages.at(i).fromArchive);
            // A message has the same id live and from the archive, and so can be recognised as the
            // same one. The order must match too, as the comparison goes index by index.
            QCOMPARE(later.messages.at(i).stanzaId, guest.messages.at(i).stanzaId);
            QCOMPARE(later.messages.at(i).bareJid, guest.messages.at(i).bareJid);
            QCOMPARE(later.messages.at(i).nick, guest.messages.at(i).nick);
        }
        // and live after it
        host.table.send(move(60), QString());
        QVERIFY(waitUntil([&] { return later.messages.size() == 61; }, deadline(20000)));
        QVERIFY(!later.messages.last().fromArchive);
    }

    void invitationAndNames()
    {
        Player host, guest;
        QString room;
        QVERIFY(table(host, guest, &room));
        Player friendly;
        QVERIFY(signIn(friendly, newAccount("friend")));
        // The tags in the reason must reach the friend as plain text, neither removed nor escaped.
        host.table.invite(friendly.jid, QStringLiteral("A game? <b>now</b>"));
        QVERIFY(waitUntil([&] { return !friendly.invitations.isEmpty(); }, deadline(20000)));
        QCOMPARE(std::get<0>(friendly.invitations.first()), room);
        QCOMPARE(std::get<1>(friendly.invitations.first()), host.jid);
        QCOMPARE(std::get<2>(friendly.invitations.first()), QStringLiteral("A game? <b>now</b>"));

        guest.table.changeNick(QStringLiteral("Gus"));
        QVERIFY(waitUntil([&] { return host.renames.size() == 1 && guest.renames.size() == 1; }, deadline(20000)));
        QCOMPARE(host.renames.first(), qMakePair(QStringLiteral("Guest"), QStringLiteral("Gus")));
        QCOMPARE(guest.table.nick(), QStringLiteral("Gus"));
        QVERIFY(host.entered.size() == 1);  // a rename is not an arrival
        guest.table.send(move(1), QString());
        QVERIFY(waitUntil([&] { return host.messages.size() == 1; }, deadline(20000)));
        // After the rename the message shows the new nick, while the bare address still ties it to
        // the same person.
        QCOMPARE(host.messages.first().nick, QStringLiteral("Gus"));
        QCOMPARE(host.messages.first().bareJid, guest.jid);

        // A name someone at the table has: refused, said in words.
        friendly.table.join(room, QStringLiteral("Host"));
        QVERIFY(waitUntil([&] { return !friendly.roomFailures.isEmpty(); }, deadline(20000)));
        // The refusal must leave the friend outside the room, not only report an error.
        QVERIFY(!friendly.table.inRoom());
    }

    // The server stopped and started again: both come back by themselves,
    // rejoin, and get what they missed once; what was sent meanwhile goes once.
    void serverStoppedAndStarted()
    {
        Player host, guest;
        QString room;
        QVERIFY(table(host, guest, &room));
        host.table.send(move(1), QString());
        QVERIFY(waitUntil([&] { return guest.messages.size() == 1; }, deadline(20000)));
        server_->stop();
        QVERIFY(waitUntil([&] { return !host.offline.isEmpty() && !guest.offline.isEmpty(); }, deadline(20000)));
        // The first report is the one about the loss itself; failed attempts afterwards could add
        // others.
        QCOMPARE(host.offline.first(), describeFailure(Failure::ServerGone, QStringLiteral("a.test")));
        host.table.send(move(2), QString());  // while the server is away
        QTest::qWait(1000);                   // a few attempts fail meanwhile
        QString why;
        QVERIFY2(server_->start(&why), qPrintable(why));
        // The first replay came from table(), the second shows that the player has rejoined and
        // caught up.
        QVERIFY(waitUntil([&] { return host.replays == 2 && guest.replays == 2; }, deadline(30000)));
        QCOMPARE(host.onlines, 2);
        // The archive still holds move 1, which both had already seen, so it must not show up a
        // second time. Move 2 was sent into the gap and has to arrive without being sent again by
        // the test.
        QVERIFY(waitUntil([&] { return guest.moves() == QList<int>({1, 2}) && host.moves() == QList<int>({1, 2}); }, deadline(20000)));
        // Leaves time for a late duplicate; the check above would pass just before one came in.
        QTest::qWait(300);
        QCOMPARE(guest.moves(), QList<int>({1, 2}));
        QCOMPARE(host.table.pending(), 0);
    }

    // A server that hangs keeps its connections open and answers nothing:
    // the keep-alive finds out, and the client comes back when it does.
    void hungServer()
    {
        Player p;
        // Starts from the Player's own timing, so the short retry steps stay in force.
        Timing t = p.client.timing();
        t.keepAliveMs = 400;
        t.keepAliveAnswerMs = 600;
        p.client.setTiming(t);
        QVERIFY(signIn(p, newAccount("hang")));
        server_->pause();
        const bool lost = waitUntil([&] { return !p.offline.isEmpty(); }, deadline(20000));
        // Resumed before the result is checked: a failing QVERIFY returns from the function and
        // would leave the server paused for the tests that follow.
        server_->resume();
        QVERIFY(lost);
        // Timeout and not ServerGone, because the connection was never closed, only left
        // unanswered.
        QCOMPARE(p.offline.first(), describeFailure(Failure::Timeout, QStringLiteral("a.test")));
        QVERIFY(waitUntil([&] { return p.client.isOnline(); }, deadline(30000)));
    }

    // An idle connection at a table costs no wake-up between keep-alives.
    void idleWakesForNothing()
    {
        Player host, guest;
        QVERIFY(table(host, guest));
        host.table.send(move(1), QString());
        QVERIFY(waitUntil([&] { return guest.messages.size() == 1; }, deadline(20000)));
        QTest::qWait(500);  // the acknowledgements settle
        // The counts may stand still only if no keep-alive falls into the 3000 ms window, so the
        // default interval has to be longer than that.
        const quint64 hostBefore = host.client.wakeUps(), guestBefore = guest.client.wakeUps();
        QTest::qWait(3000);
        QCOMPARE(host.client.wakeUps(), hostBefore);
        QCOMPARE(guest.client.wakeUps(), guestBefore);
        // and it is awake: a move goes through at once
        guest.table.send(move(2), QString());
        QVERIFY(waitUntil([&] { return host.messages.size() == 2; }, deadline(20000)));
        // Shows that the counter does move, without which the two equal counts above would prove
        // little.
        QVERIFY(host.client.wakeUps() > hostBefore);
    }

    // What a peer at the table can send that the game must not take.
    void peerSendingGarbage()
    {
        Player host, guest;
        QString room;
        QVERIFY(table(host, guest, &room));
        xmpp_ctx_t *ctx = guest.client.context();
        // Sends through the client directly and so goes round the checks in the transport's own
        // send(), which would refuse some of these. The QVERIFY inside returns only from the
        // lambda.
        auto groupchat = [&](const QByteArray &inner) {
            Stanza m = Stanza::fromXml(ctx, "<message xmlns='jabber:client' type='groupchat'>" + inner + "</message>");
            QVERIFY(!m.isNull());
            m.setAttr("to", room);
            m.addElement("store", "urn:xmpp:hints");
            guest.client.send(m);
        };
        groupchat("<move xmlns='urn:other:game' n='1'/>");                             // not the game's: nothing
        groupchat(move(2) + move(3));                                                 // two moves in one: dropped
        groupchat("<body>line\nwith controls \xe2\x80\xae and &lt;b&gt;markup&lt;/b&gt;</body>");  // a chat line, plain
        groupchat("<body>" + QByteArray(40000, 'x') + "</body>");                      // too large: dropped
        // A good move sent last serves as the end marker: messages from one sender arrive in
        // order, so once move 4 is there the host has dealt with the others.
        groupchat(move(4));
        QVERIFY(waitUntil([&] { return host.moves().contains(4); }, deadline(20000)));
        QCOMPARE(host.moves(), QList<int>({4}));
        // The chat line and move 4, nothing else.
        QCOMPARE(host.messages.size(), 2);
        // The line break and the control character each become one space. The latter already had a
        // space on either side, which makes the three in a row.
        QCOMPARE(host.messages.first().body, QStringLiteral("line with controls   and <b>markup</b>"));
        // A drop can be reported later than the messages around it, so this waits. The element of
        // the other namespace counts under neither reason.
        QVERIFY(waitUntil([&] { return host.dropped(Drop::Malformed) == 1 && host.dropped(Drop::TooLarge) == 1; }, deadline(5000)));
        for (const auto &d : host.drops)
            QCOMPARE(std::get<0>(d), QStringLiteral("Guest"));
        // Our own sending refuses what is not one element of the game's namespace.
        guest.table.send("<move xmlns='urn:other:game'/>", QString());
        guest.table.send("<unclosed xmlns='urn:pindrax:table:1'>", QString());
        // Checked at once, with no wait: a refused payload must not enter the queue at all.
        QCOMPARE(guest.table.pending(), 0);
    }

    // Thousands of messages a second from one peer: the client takes what the
    // limit lets through, drops and reports the rest, and stays at the table.
    void flood()
    {
        Player host, guest;
        QVERIFY(table(host, guest));
        // Taken from the host's transport, so the test follows the limits if they change.
        Limits l = host.table.limits();
        const int total = 3000;
        for (int i = 0; i < total; ++i)
            guest.table.send(move(i), QString());
        // The guest gets all of its own messages back, so the limit must not cut into what a
        // player sent itself.
        QVERIFY(waitUntil([&] { return guest.messages.size() == total; }, deadline(120000)));
        // Every message is either taken or counted as dropped; one lost without a report would
        // keep the sum below 3000.
        QVERIFY(waitUntil([&] { return host.messages.size() + host.dropped(Drop::TooFast) == total; }, deadline(20000)));
        QVERIFY(host.dropped(Drop::TooFast) > 0);
        QVERIFY(host.messages.size() >= l.burst);
        // What it took is in order.
        QList<int> got = host.moves();
        // Gaps are expected where messages were dropped, so only the order is checked, not the
        // full sequence.
        QVERIFY(std::is_sorted(got.begin(), got.end()));
        // and the table goes on
        QTest::qWait(int(1000 * l.burst / l.messagesPerSecond));
        // Taken after the pause, so that exactly one more message is expected.
        const int before = int(host.messages.size());
        guest.table.send(move(total), QString());
        QVERIFY(waitUntil([&] { return host.messages.size() == before + 1; }, deadline(20000)));
    }

    // A server that answers with garbage, or goes silent in the middle of
    // the handshake: a clear failure, nothing hung.
    void misbehavingServer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("failure");
        static const char garbage[] = "\x16\x03\x01 this is not XML at all \x00\xff";
        // The bytes contain a zero, so the length is passed explicitly; the minus one leaves out
        // the terminator the compiler adds.
        QTest::newRow("garbage") << QByteArray(garbage, sizeof garbage - 1) << int(Failure::Other);
        // The go-ahead for TLS follows the features in the same write, without waiting to be
        // asked. After it nothing more is sent, so the client's handshake gets no answer and its
        // connection limit has to end the attempt.
        QTest::newRow("silent after starting TLS")
            << QByteArray("<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                          "id='1' from='a.test' version='1.0'><stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'>"
                          "<required/></starttls></stream:features><proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>")
            << int(Failure::Timeout);
    }
    void misbehavingServer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, failure);
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname below writes the
        // chosen port back into the same structure.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0);
        QVERIFY(::listen(listener, 4) == 0);
        QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&a), &len) == 0);
        QList<int> peers;
        QSocketNotifier accept(listener, QSocketNotifier::Read);
        connect(&accept, &QSocketNotifier::activated, this, [&] {
            const int s = ::accept(listener, nullptr, nullptr);
            if (s < 0)
                return;
            // Kept open until the client has given up; closing earlier would look like a lost
            // connection instead of silence.
            peers << s;
            // It answers once, whatever it is asked.
            QTimer::singleShot(100, this, [s, answer] { (void)!::write(s, answer.constData(), size_t(answer.size())); });
        });
        Player p;
        Timing t = p.client.timing();
        // Well below the 30000 ms waited further down, so that the client's own limit ends the
        // silent case and not the test's.
        t.connectMs = 3000;
        p.client.setTiming(t);
        Account acc = account(QStringLiteral("someone"));
        acc.port = ntohs(a.sin_port);
        p.client.signIn(acc);
        // The result is kept and the sockets are closed first, because a failing QVERIFY would
        // return and leave them open.
        const bool ended = waitUntil([&] { return p.failure != Failure::None; }, deadline(30000));
        for (int s : peers)
            ::close(s);
        ::close(listener);
        QVERIFY(ended);
        QCOMPARE(int(p.failure), failure);
        QVERIFY(!p.failureText.isEmpty());
    }
};

// Creates a QCoreApplication, which gives the event loop the sockets and timers need without
// requiring a display.
QTEST_GUILESS_MAIN(TestXmpp)
#include "tst_xmpp.moc"
