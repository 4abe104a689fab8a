// What the XMPP transport costs, against a Prosody of its own on 127.0.0.1:
// the wake-ups of this process (every thread) while two clients sit idle at
// a table, and how many messages a second one client takes from another
// with the limits lifted. It prints figures and never fails.
#include "Prosody.h"
#include "xmpp/XmppClient.h"
#include "xmpp/XmppTransport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace pindrax;
using namespace pindrax::xmpp;

namespace {
// Adds up the context switches of each thread the process has at that moment, voluntary and forced
// alike. The kernel's counters run from a thread's start, so one reading means little: main takes
// one before and one after the idle stretch and prints the difference.
long long switches()
{
    long long total = 0;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile f(tasks.next() + QStringLiteral("/status"));
        // A thread can end between the listing and the open; its status file is then gone and it
        // adds nothing to the sum.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    test::TestAuthority ca(dir.path() + QStringLiteral("/ca"));
    ca.make();
    test::Prosody server(dir.path() + QStringLiteral("/server"), {{QStringLiteral("a.test"), {}}}, ca);
    QString why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(why));
        return 1;
    }
    // Registers the user through a client of its own that lives only for this call, then hands
    // back the details for the real client to sign in with. A failure also sets done, so a refused
    // registration ends the wait at once instead of using up the 20 seconds.
    auto account = [&](const QString &user) {
        Account a{user + QStringLiteral("@a.test"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), server.c2sPort(), ca.caFile()};
        XmppClient c;
        bool done = false;
        QObject::connect(&c, &XmppClient::registered, [&] { done = true; });
        QObject::connect(&c, &XmppClient::failed, [&] { done = true; });
        c.registerAccount(a);
        test::waitUntil([&] { return done; }, 20000);
        return a;
    };
    XmppClient hostClient, guestClient;
    XmppTransport host(&hostClient), guest(&guestClient);
    Limits open;
    open.messagesPerSecond = 1e9;
    open.burst = 1000000000;
    // The limits are lifted on the host because it is the receiving side of the message run below.
    host.setLimits(open);
    hostClient.signIn(account(QStringLiteral("host")));
    guestClient.signIn(account(QStringLiteral("guest")));
    test::waitUntil([&] { return hostClient.isOnline() && guestClient.isOnline(); }, 20000);
    // One counter serves both sides: it reaches 1 once the host is in its new room and 2 once the
    // guest has joined. The guest joins only after the first, when the host's room address is
    // there to read.
    int replays = 0;
    QObject::connect(&host, &online::TableTransport::archiveReplayed, [&] { ++replays; });
    QObject::connect(&guest, &online::TableTransport::archiveReplayed, [&] { ++replays; });
    host.createRoom(QString(), QString(), QStringLiteral("Host"));
    test::waitUntil([&] { return replays == 1; }, 20000);
    guest.join(host.roomJid(), QStringLiteral("Guest"));
    test::waitUntil([&] { return replays == 2; }, 20000);
    // Lets the traffic of the join die down, so that it is not counted as idle wake-ups.
    QTest::qWait(1000);

    const int idleSeconds = 20;
    const long long s0 = switches();
    const quint64 w0 = hostClient.wakeUps() + guestClient.wakeUps();
    // The loop itself, not QTest::qWait (which wakes every 10 ms to look).
    QEventLoop idle;
    QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("idle at a table, %d s: %lld wake-ups of the process (all threads, the event loop's own waits included), "
                "%llu of the two connections\n",
                idleSeconds, switches() - s0, static_cast<unsigned long long>(hostClient.wakeUps() + guestClient.wakeUps() - w0));
    std::fflush(stdout);

    const int total = 5000;
    int got = 0;
    QElapsedTimer clock;
    QObject::connect(&host, &online::TableTransport::message, [&] {
        // The clock starts at the first arrival, which leaves out the delay before it: 5000
        // messages with 2 s from first to last give 2500 a second.
        if (got++ == 0)
            clock.start();
    });
    for (int i = 0; i < total; ++i)
        guest.send("<move xmlns='urn:pindrax:table:1' n='" + QByteArray::number(i) + "'/>", QString());
    test::waitUntil([&] { return got == total; }, 120000);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::printf("one sender's %d messages through the room: %d received in %.2f s, %.0f messages a second\n",
                total, got, seconds, seconds > 0 ? got / seconds : 0.0);
    return 0;
}
