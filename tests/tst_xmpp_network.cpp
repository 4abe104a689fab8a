// The table over a network of the test's own: the test moves itself into a
// network namespace of its own and puts each server into another, joined by
// virtual links (so nothing reaches any network but these). A link taken
// down and up again under a table; and two servers that know each other by
// name (server-to-server, certificates from the test's authority) with one
// table on one of them. It needs root for the namespaces: skipped otherwise.
#include "Prosody.h"
#include "TestSupport.h"
#include "xmpp/XmppClient.h"
#include "xmpp/XmppTransport.h"

#include <QFile>
#include <QTest>

#include <memory>

#include <sched.h>
#include <unistd.h>

using namespace pindrax;
using namespace pindrax::xmpp;
using test::deadline;
using test::waitUntil;

namespace {

// The attribute goes out in single quotes, yet moveNumber looks for double ones: it reads payloads
// as they come back from the table, not these bytes.
QByteArray move(int n) { return QByteArray("<move xmlns='urn:pindrax:table:1' n='") + QByteArray::number(n) + "'/>"; }
int moveNumber(const QByteArray &payload)
{
    // For `n="12"`, `at` is the index of the n, the digits begin at at + 3, and the length up to
    // the closing quote is 2. A payload without the attribute gives -1, which matches none of the
    // moves sent.
    const qsizetype at = payload.indexOf("n=\"");
    return at < 0 ? -1 : payload.mid(at + 3, payload.indexOf('"', at + 3) - at - 3).toInt();
}

// One person at the table: a client, its table and a record of what both have signalled, which the
// tests poll through waitUntil. `table` is built on the address of `client`, so `client` has to
// stay declared before it. The connected lambdas hold `this`, so a Player must stay where it was
// constructed.
struct Player {
    XmppClient client;
    XmppTransport table{&client};
    QString jid;
    QList<online::RoomMessage> messages;
    // `present` is replaced at each join, while `entered` grows by one for each arrival.
    QList<online::Occupant> present, entered;
    QStringList offline;
    // Counts finished archive replays. The tests take 1 as "at the table" and 2 as "back after the
    // break".
    int replays = 0;
    // Keeps the last failure and is not reset, so signIn needs a fresh Player to wait properly.
    Failure failure = Failure::None;
    Player()
    {
        Timing t;
        // A link taken down says nothing to the client, so only an unanswered check reveals it.
        // 500 ms and 1000 ms keep that well inside the 20 seconds linkDownAndUp allows.
        t.keepAliveMs = 500;
        t.keepAliveAnswerMs = 1000;
        t.connectMs = deadline(10000);
        t.requestMs = deadline(20000);
        t.firstRetryMs = 200;
        t.lastRetryMs = 1000;
        client.setTiming(t);
        QObject::connect(&client, &XmppClient::failed, [this](Failure f, const QString &) { failure = f; });
        QObject::connect(&table, &online::TableTransport::offline, [this](const QString &r) { offline << r; });
        QObject::connect(&table, &online::TableTransport::joined, [this](const QList<online::Occupant> &p) { present = p; });
        QObject::connect(&table, &online::TableTransport::archiveReplayed, [this] { ++replays; });
        QObject::connect(&table, &online::TableTransport::message, [this](const online::RoomMessage &m) { messages << m; });
        QObject::connect(&table, &online::TableTransport::occupantEntered, [this](const online::Occupant &o) { entered << o; });
    }
    // Numbers in order of arrival with repeats kept, so comparing with {1, 2} catches a lost,
    // doubled or swapped move alike.
    QList<int> moves() const
    {
        QList<int> out;
        for (const auto &m : messages)
            out << moveNumber(m.payload);
        return out;
    }
};

bool ip(const QStringList &args)
{
    QString out;
    const bool ok = test::runTool(QStringLiteral("ip"), args, &out);
    if (!ok)
        qWarning() << "ip" << args << out;
    return ok;
}

}  // namespace

class TestXmppNetwork : public QObject {
    Q_OBJECT

    QString dir_;
    // Namespace names are shared by the whole machine, so the process number keeps two runs apart:
    // process 4321 makes "px4321s1" for server 1.
    QString tag_ = QString::number(getpid());
    QStringList namespaces_;
    std::unique_ptr<test::TestAuthority> ca_;
    int accounts_ = 0;

    // A server's namespace `n` (1, 2, ...) at 10.251.n.2, linked to ours at 10.251.n.1.
    QString serverNamespace(int n)
    {
        const QString ns = QStringLiteral("px%1s%2").arg(tag_).arg(n);
        // The link names need no process number, as they exist only inside the test's own network
        // namespace.
        const QString here = QStringLiteral("px%1h").arg(n), there = QStringLiteral("px%1t").arg(n);
        const QString net = QStringLiteral("10.251.%1.").arg(n);
        if (!ip({"netns", "add", ns}))
            return {};
        // Noted at once, so that cleanupTestCase also removes a namespace whose set-up fails
        // further down.
        namespaces_ << ns;
        const QStringList in = {"netns", "exec", ns, "ip"};
        // The order matters: the pair is made on our side, one end is moved, and only then gets
        // its address, because a move between namespaces drops addresses. The route comes last, as
        // its gateway is reachable only once the link is up. The first failing step ends the chain
        // and the caller gets an empty name.
        if (!ip({"link", "add", here, "type", "veth", "peer", "name", there}) || !ip({"link", "set", there, "netns", ns})
            || !ip({"addr", "add", net + "1/24", "dev", here}) || !ip({"link", "set", here, "up"})
            || !ip(in + QStringList{"addr", "add", net + "2/24", "dev", there}) || !ip(in + QStringList{"link", "set", there, "up"})
            || !ip(in + QStringList{"link", "set", "lo", "up"})
            // the other servers' links are reached through ours
            || !ip(in + QStringList{"route", "add", "10.251.0.0/16", "via", net + "1"}))
            return {};
        return ns;
    }

    Account account(const QString &user, const QString &domain, const QString &address)
    {
        Account a;
        a.jid = user + QLatin1Char('@') + domain;
        a.password = QStringLiteral("pw-") + user;
        a.server = address;
        a.port = 5222;
        a.caFile = ca_->caFile();
        return a;
    }
    // Registers through a client of its own that is gone on return. Success, failure and timeout
    // all return the account, so it is the later signIn that shows whether it works. The running
    // number keeps names distinct across both tests: host1, guest2, then host3.
    Account newAccount(const char *name, const QString &domain, const QString &address)
    {
        const Account a = account(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(++accounts_), domain, address);
        XmppClient c;
        bool done = false;
        connect(&c, &XmppClient::registered, this, [&] { done = true; });
        connect(&c, &XmppClient::failed, this, [&] { done = true; });
        c.registerAccount(a);
        waitUntil([&] { return done; }, deadline(20000));
        return a;
    }
    bool signIn(Player &p, const Account &a)
    {
        p.jid = a.jid;
        p.client.signIn(a);
        // The wait also ends on a failure, so a refused sign-in does not use up the 30 seconds;
        // the second isOnline() tells the two endings apart.
        return waitUntil([&] { return p.client.isOnline() || p.failure != Failure::None; }, deadline(30000)) && p.client.isOnline();
    }

    std::unique_ptr<test::Prosody> server(int n, const QString &domain, const QString &ns, const QString &hosts)
    {
        auto s = std::make_unique<test::Prosody>(dir_ + QStringLiteral("/server%1").arg(n),
                                                 QList<test::Prosody::Host>{{domain, {}}}, *ca_);
        // The server is run through `ip netns exec`, inside its namespace. That is why all servers
        // can use the same two ports.
        s->setAddress(QStringLiteral("10.251.%1.2").arg(n), {"ip", "netns", "exec", ns});
        s->setPorts(5222, 5269);
        s->setHosts(hosts);
        return s;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("making network namespaces needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
            QSKIP("the ip tool (iproute2) is not installed");
        // This process (and what it starts) leaves the machine's network for one of its own.
        QVERIFY2(unshare(CLONE_NEWNET) == 0, "unshare(CLONE_NEWNET) failed");
        // A new network namespace starts with its loopback down.
        QVERIFY(ip({"link", "set", "lo", "up"}));
        // This setting belongs to the network namespace, so it must be written after unshare.
        // Without forwarding, the two servers could not reach each other through our ends of the
        // links.
        QFile forward(QStringLiteral("/proc/sys/net/ipv4/ip_forward"));
        QVERIFY(forward.open(QIODevice::WriteOnly));
        forward.write("1\n");
        forward.close();
        dir_ = QDir::tempPath() + QStringLiteral("/net");
        ca_ = std::make_unique<test::TestAuthority>(dir_ + QStringLiteral("/ca"));
        QVERIFY(ca_->make());
    }

    void cleanupTestCase()
    {
        for (const QString &ns : namespaces_)
            ip({"netns", "del", ns});
    }

    // The link to the server down in the middle of a game, and up again:
    // both come back, and nothing is lost or doubled.
    void linkDownAndUp()
    {
        const QString ns = serverNamespace(1);
        QVERIFY(!ns.isEmpty());
        auto s = server(1, QStringLiteral("a.test"), ns, QString());
        QString why;
        QVERIFY2(s->start(&why), qPrintable(why));
        const QString address = QStringLiteral("10.251.1.2");
        Player host, guest;
        QVERIFY(signIn(host, newAccount("host", QStringLiteral("a.test"), address)));
        QVERIFY(signIn(guest, newAccount("guest", QStringLiteral("a.test"), address)));
        host.table.createRoom(QString(), QString(), QStringLiteral("Host"));
        QVERIFY(waitUntil([&] { return host.replays == 1; }, deadline(20000)));
        guest.table.join(host.table.roomJid(), QStringLiteral("Guest"));
        QVERIFY(waitUntil([&] { return guest.replays == 1; }, deadline(20000)));
        host.table.send(move(1), QString());
        QVERIFY(waitUntil([&] { return guest.moves() == QList<int>{1}; }, deadline(20000)));

        QVERIFY(ip({"link", "set", "px1h", "down"}));
        // Kept in a variable and checked only after the link is up again, so a failure here does
        // not leave it down.
        const bool lost = waitUntil([&] { return !host.offline.isEmpty() && !guest.offline.isEmpty(); }, deadline(20000));
        // Sent while the host is offline: the move has to be held and delivered after the return.
        host.table.send(move(2), QString());
        QTest::qWait(1500);  // attempts fail while the link is down
        QVERIFY(ip({"link", "set", "px1h", "up"}));
        QVERIFY(lost);
        QVERIFY(waitUntil([&] { return host.replays == 2 && guest.replays == 2; }, deadline(60000)));
        QVERIFY(waitUntil([&] { return guest.moves() == QList<int>({1, 2}) && host.moves() == QList<int>({1, 2}); }, deadline(20000)));
        // The wait above ends the moment the lists match; this pause gives a doubled move time to
        // show up.
        QTest::qWait(500);
        QCOMPARE(guest.moves(), QList<int>({1, 2}));
        QCOMPARE(host.moves(), QList<int>({1, 2}));
    }

    // Two servers, one table: players of each at a table on the first.
    void twoServersOneTable()
    {
        const QString nsA = serverNamespace(2), nsB = serverNamespace(3);
        QVERIFY(!nsA.isEmpty() && !nsB.isEmpty());
        // Both servers get the same table of names, so each finds the other and its conference
        // host.
        const QString hosts = QStringLiteral("10.251.2.2 a.test conference.a.test\n10.251.3.2 b.test conference.b.test\n");
        auto a = server(2, QStringLiteral("a.test"), nsA, hosts);
        auto b = server(3, QStringLiteral("b.test"), nsB, hosts);
        QString why;
        QVERIFY2(a->start(&why), qPrintable(why));
        QVERIFY2(b->start(&why), qPrintable(why));
        Player host, guest;
        QVERIFY(signIn(host, newAccount("host", QStringLiteral("a.test"), QStringLiteral("10.251.2.2"))));
        QVERIFY(signIn(guest, newAccount("guest", QStringLiteral("b.test"), QStringLiteral("10.251.3.2"))));
        host.table.createRoom(QString(), QString(), QStringLiteral("Host"));
        QVERIFY(waitUntil([&] { return host.replays == 1; }, deadline(20000)));
        const QString room = host.table.roomJid();
        QVERIFY(room.endsWith(QStringLiteral("@conference.a.test")));
        guest.table.join(room, QStringLiteral("Guest"));
        QVERIFY2(waitUntil([&] { return guest.replays == 1 && host.entered.size() == 1; }, deadline(60000)),
                 qPrintable(b->logText().right(3000)));
        QCOMPARE(host.entered.first().bareJid, guest.jid);
        for (const online::Occupant &o : guest.present)
            QCOMPARE(o.bareJid, o.nick == QLatin1String("Host") ? host.jid : guest.jid);

        // Even numbers come from the host, odd from the guest, without waiting in between. The
        // room settles the order, so the two lists are compared with each other and not with 0 to
        // 9.
        for (int i = 0; i < 10; ++i)
            (i % 2 ? guest : host).table.send(move(i), QString());
        QVERIFY(waitUntil([&] { return host.messages.size() == 10 && guest.messages.size() == 10; }, deadline(30000)));
        QCOMPARE(host.moves(), guest.moves());
        for (const online::RoomMessage &m : host.messages)
            QCOMPARE(m.bareJid, m.nick == QLatin1String("Host") ? host.jid : guest.jid);

        // A player of the other server comes to the table later: the whole game from the archive.
        Player late;
        QVERIFY(signIn(late, newAccount("late", QStringLiteral("b.test"), QStringLiteral("10.251.3.2"))));
        late.table.join(room, QStringLiteral("Late"));
        QVERIFY(waitUntil([&] { return late.replays == 1; }, deadline(60000)));
        // Equal lists also mean ten messages, which the indexing below relies on.
        QCOMPARE(late.moves(), host.moves());
        for (int i = 0; i < 10; ++i) {
            QVERIFY(late.messages.at(i).fromArchive);
            QCOMPARE(late.messages.at(i).bareJid, host.messages.at(i).bareJid);
        }
    }
};

QTEST_GUILESS_MAIN(TestXmppNetwork)
#include "tst_xmpp_network.moc"
