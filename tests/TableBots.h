#pragma once
// Scripted participants for the table's tests: each plays the seats its
// client is to move for (its own, and the host's computers) with moves drawn
// from a seeded generator, through the client's own calls, as a window's
// clicks would make them; and a table of several such clients in a room in
// memory, set up the way people would: the host opens it, everyone arrives,
// the host seats them and starts.

#include "MemoryRoom.h"
#include "TestSupport.h"
#include "online/TableClient.h"

#include <QTimer>

#include <deque>
#include <memory>
#include <random>

namespace pindrax::test {

using online::Level;
using online::TableClient;
using online::TableEvent;
using online::TablePhase;

class Bot : public QObject {
public:
    Bot(TableClient &client, unsigned seed) : client_(client), rng_(seed)
    {
        connect(&client_, &TableClient::changed, this, [this] { later(); });
        connect(&client_, &TableClient::tableEvent, this, [this](const TableEvent &e) {
            // An Undo is made at once on seeing one's own box come back, so
            // that the room has it before anyone's continue click.
            if (!paused && !e.fromArchive && e.kind == TableEvent::Kind::Boxed && client_.canUndo() && chance(undoChance))
                undos += client_.undo() ? 1 : 0;
        });
    }
    bool paused = false;
    double undoChance = 0.1;
    int moves = 0;
    int undos = 0;

    void resume()
    {
        paused = false;
        later();
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    void later()
    {
        if (scheduled_)
            return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            act();
        });
    }
    void act()
    {
        if (paused)
            return;
        const auto turn = client_.turnHere();
        if (!turn)
            return;
        const online::TableGame &g = *client_.table().game();
        bool sent = false;
        switch (g.phase) {
        case TablePhase::WaitingForNext:
            sent = client_.continueClick();
            break;
        case TablePhase::BeforeThrow:
            sent = client_.throwDice({});
            break;
        case TablePhase::Throwing:
            if (chance(0.2)) {
                sent = client_.stand();
            } else {
                std::array<bool, online::rules::DiceCount> held{};
                for (bool &h : held)
                    h = chance(0.4);
                sent = client_.throwDice(held);
            }
            break;
        case TablePhase::ChoosingBox: {
            std::vector<int> empty;
            const auto &card = g.cards[static_cast<std::size_t>(g.current)];
            for (int b = 0; b < online::rules::BoxCount; ++b)
                if (!card.box[static_cast<std::size_t>(b)])
                    empty.push_back(b);
            if (!empty.empty())
                sent = client_.score(empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng_)]);
            break;
        }
        default:
            break;
        }
        moves += sent ? 1 : 0;
    }

    TableClient &client_;
    std::mt19937 rng_;
    bool scheduled_ = false;
};

// A seat of a table being set up: a participant's (its number among the
// clients) or a computer's.
struct SeatPlan {
    int client = -1;
    Level level = Level::Good;
    static SeatPlan person(int c) { return {c, Level::Good}; }
    static SeatPlan computer(Level l) { return {-1, l}; }
};

struct Peer {
    std::unique_ptr<MemoryTransport> transport;
    std::unique_ptr<TableClient> client;
    std::unique_ptr<Bot> bot;
    QList<QByteArray> seeds;  // what the client gave to be kept
};

struct TestTable {
    MemoryRoom room;
    std::deque<Peer> peers;  // peers[0] is the host (a deque: a peer stays where it is as others are added)

    static QString jidOf(int i) { return QStringLiteral("player%1@example.org").arg(i); }
    static QString nickOf(int i) { return QStringLiteral("Player %1").arg(i); }

    Peer &add(int i, unsigned seed)
    {
        Peer p;
        p.transport = std::make_unique<MemoryTransport>(room, jidOf(i));
        p.client = std::make_unique<TableClient>(*p.transport);
        p.bot = std::make_unique<Bot>(*p.client, seed);
        p.bot->paused = true;
        peers.push_back(std::move(p));
        Peer &added = peers.back();
        QObject::connect(added.client.get(), &TableClient::seedMade, added.client.get(),
                         [&seeds = added.seeds](const QByteArray &s) { seeds.append(s); });
        return added;
    }

    // Sets the table up and starts its game; the bots wait to be resumed.
    bool setUp(int clients, const std::vector<SeatPlan> &seats, int linkWaitMs = 60000, int goneWaitMs = 120000,
               unsigned seed = 1)
    {
        for (int i = 0; i < clients; ++i)
            add(i, seed * 1000 + static_cast<unsigned>(i));
        TableClient &host = *peers[0].client;
        for (int i = 0; i < clients; ++i)
            peers[static_cast<std::size_t>(i)].client->join(QStringLiteral("table@rooms.example.org"), nickOf(i));
        if (!host.open())
            return false;
        room.deliverNow();
        for (Peer &p : peers)
            if (!p.client->arrive())
                return false;
        room.deliverNow();
        for (std::size_t s = 0; s < seats.size(); ++s) {
            const bool ok = seats[s].client < 0 ? host.computerSeat(static_cast<int>(s), seats[s].level)
                                                : host.assignSeat(static_cast<int>(s), jidOf(seats[s].client));
            if (!ok)
                return false;
            room.deliverNow();
        }
        if (!host.start(Level::Good, linkWaitMs, goneWaitMs))
            return false;
        room.deliverNow();
        return host.table().inGame();
    }
    void resumeAll()
    {
        for (Peer &p : peers)
            p.bot->resume();
    }
    void pauseAll()
    {
        for (Peer &p : peers)
            p.bot->paused = true;
    }
    // Lets every queued message and every bot's move that is already due
    // run, and the room deliver what they sent, until nothing moves.
    void settle()
    {
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            room.deliverNow();
            QCoreApplication::processEvents();
            if (room.idle())
                break;
        }
    }
    bool allOver() const
    {
        for (const Peer &p : peers)
            if (p.transport->inRoom() && p.client->table().phase() != TablePhase::GameOver)
                return false;
        return true;
    }
    bool playToEnd(int ms = deadline(60000))
    {
        resumeAll();
        return waitUntil([this] { return allOver(); }, ms);
    }
};

}  // namespace pindrax::test
