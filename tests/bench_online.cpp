// How many throws a second the table's state machine and the fair dice
// sustain, never a test: whole games of six seats played straight into one
// table (every message written, read and judged, every link checked, the
// dice made), then the same through six clients in a room in memory (every
// client judging every message), against SHA-256 alone in the same run.
//
//   bench_online [games]

#include "TableBots.h"
#include "TableDriver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <cstdio>

using namespace pindrax;
using namespace pindrax::test;

namespace {

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    // SHA-256 alone: what a link's check costs at the least.
    {
        QByteArray v(32, 'x');
        QElapsedTimer t;
        t.start();
        const int n = 2000000;
        for (int i = 0; i < n; ++i)
            v = QCryptographicHash::hash(v, QCryptographicHash::Sha256);
        std::printf("sha-256 of 32 bytes:            %10.0f a second\n", n / seconds(t));
    }
    // The dice of a round of seven participants.
    {
        std::vector<online::RevealedLink> links;
        for (int p = 0; p < 7; ++p)
            links.push_back({QStringLiteral("participant%1@example.org").arg(p), online::sha256(QByteArray::number(p))});
        QElapsedTimer t;
        t.start();
        const int n = 500000;
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += online::diceOf(QStringLiteral("0123456789abcdef0123456789abcdef"), i, i, links)[0];
        std::printf("dice of 7 links:                %10.0f a second (%d)\n", n / seconds(t), sum % 7);
    }
    // A chain made at a participant's arrival.
    {
        QElapsedTimer t;
        t.start();
        const int n = 2000;
        int valid = 0;
        for (int i = 0; i < n; ++i)
            valid += online::HashChain(online::sha256(QByteArray::number(i))).isValid();
        std::printf("chains of %d links made:       %10.0f a second (%d)\n", online::HashChain::Length, n / seconds(t), valid);
    }
    // Whole games of six seats and six participants, straight into one table.
    {
        long throws = 0, messages = 0;
        int refused = 0;
        QElapsedTimer t;
        t.start();
        for (int g = 0; g < games; ++g) {
            DirectTable table(6, 6, static_cast<unsigned>(g));
            throws += table.play(randomPolicy());
            messages += table.messages;
            refused += table.refused;
        }
        const double s = seconds(t);
        std::printf("one table, 6 seats, 6 people:   %10.0f throws a second, %.0f messages a second "
                    "(%d games, %ld throws, %d refused)\n",
                    double(throws) / s, double(messages) / s, games, throws, refused);
    }
    // The same through six clients and a room in memory: each client takes
    // every message, and each move is tried on a copy of the table first.
    {
        long throws = 0;
        const int roomGames = std::max(1, games / 20);
        QElapsedTimer t;
        t.start();
        for (int g = 0; g < roomGames; ++g) {
            TestTable table;
            std::vector<SeatPlan> seats;
            for (int s = 0; s < 6; ++s)
                seats.push_back(SeatPlan::person(s));
            if (!table.setUp(6, seats, 600000, 600000, static_cast<unsigned>(g + 1))) {
                std::printf("the table could not be set up\n");
                return 1;
            }
            table.resumeAll();
            while (!table.allOver())
                QCoreApplication::processEvents();
            throws += table.peers[0].client->table().game()->throwNumber;
        }
        const double s = seconds(t);
        std::printf("six clients in a room:          %10.0f throws a second (%d games, %ld throws)\n",
                    double(throws) / s, roomGames, throws);
    }
    return 0;
}
