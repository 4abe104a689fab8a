#pragma once
// A table played straight into the state machine, without clients or a room:
// every participant's messages written as its client would write them (its
// own numbering, its links from its own chain) and taken in turn. For the
// tests that play many games and for the benchmark.

#include "online/Table.h"

#include <random>

namespace pindrax::test {

class DirectTable {
public:
    // The moves of the seat on turn, chosen from what the table shows.
    struct Policy {
        // After a throw with throws left: Stand (nullopt) or the holds of the next throw.
        std::function<std::optional<std::array<bool, 5>>(const online::TableGame &, std::mt19937 &)> keep;
        // The box to score.
        std::function<int(const online::TableGame &, std::mt19937 &)> box;
    };

    // Participants 0 (the host) to n-1; seat i is played by participant i % n,
    // or by the host's computer where `computers` says so. The participant
    // `varied` has a chain of another seed than the seed gives it.
    DirectTable(int participants, int seats, unsigned seed, std::vector<bool> computers = {}, int varied = -1)
        : rng_(seed)
    {
        for (int p = 0; p < participants; ++p) {
            jids_.append(QStringLiteral("p%1@example.org").arg(p));
            seq_.push_back(0);
            chains_.emplace_back(online::sha256(QByteArray::number(seed) + "/" + QByteArray::number(p)
                                                + (p == varied ? "'" : "")));
        }
        post(0, kind(online::MessageKind::Open));
        for (int p = 0; p < participants; ++p) {
            online::Message a = kind(online::MessageKind::Arrive);
            a.digest = chains_[static_cast<std::size_t>(p)].commitment();
            post(p, a);
        }
        for (int s = 0; s < seats; ++s) {
            online::Message m = kind(online::MessageKind::Seat);
            m.seat = s;
            if (static_cast<std::size_t>(s) < computers.size() && computers[static_cast<std::size_t>(s)])
                m.level = online::Level::Good;
            else
                m.to = jids_[s % participants];
            post(0, m);
        }
        online::Message start = kind(online::MessageKind::Start);
        start.game = QString::fromLatin1(online::sha256(QByteArray::number(seed)).left(16).toHex());
        start.level = online::Level::Good;
        // The host first, then every holder in the order of its first seat.
        start.participants.append(jids_[0]);
        for (int s = 0; s < seats; ++s) {
            const online::SeatHolder &h = table.seats()[static_cast<std::size_t>(s)];
            if (!h.level && !start.participants.contains(h.jid))
                start.participants.append(h.jid);
        }
        for (int s = 0; s < seats; ++s) {
            const online::SeatHolder &h = table.seats()[static_cast<std::size_t>(s)];
            online::StartSeat seat;
            if (h.level)
                seat.level = h.level;
            else
                seat.participant = static_cast<int>(start.participants.indexOf(h.jid));
            start.seats.push_back(seat);
        }
        post(0, start);
        gameId_ = start.game;
    }

    online::Table table;
    int refused = 0;
    long messages = 0;

    // Plays the game to its end; the number of throws.
    int play(const Policy &policy)
    {
        int throws = 0;
        while (table.inGame()) {
            const online::TableGame &g = *table.game();
            const int player = participantOf(g.playerOf(g.current));
            switch (g.phase) {
            case online::TablePhase::WaitingForNext:
                post(player, move(online::MessageKind::Continue, g.current));
                break;
            case online::TablePhase::BeforeThrow:
                throwDice(player, g.current, {});
                ++throws;
                break;
            case online::TablePhase::Throwing: {
                const auto keep = policy.keep(g, rng_);
                if (!keep) {
                    post(player, move(online::MessageKind::Stand, g.current));
                } else {
                    throwDice(player, g.current, *keep);
                    ++throws;
                }
                break;
            }
            case online::TablePhase::ChoosingBox: {
                online::Message m = move(online::MessageKind::Box, g.current);
                m.box = policy.box(g, rng_);
                post(player, m);
                break;
            }
            default:
                return throws;
            }
        }
        return throws;
    }

    std::vector<online::TableEvent> post(int who, online::Message m)
    {
        m.seq = ++seq_[static_cast<std::size_t>(who)];
        online::RoomMessage r;
        r.nick = QStringLiteral("P%1").arg(who);
        r.bareJid = jids_[who];
        r.payload = online::encode(m);
        const auto events = table.apply(r);
        ++messages;
        if (events.size() == 1 && events.front().kind == online::TableEvent::Kind::Refused)
            ++refused;
        return events;
    }

    // The messages of the game, for a test to post as it likes.
    online::Message kind(online::MessageKind k) const
    {
        online::Message m;
        m.kind = k;
        m.game = gameId_;
        return m;
    }
    online::Message move(online::MessageKind k, int seat) const
    {
        online::Message m = kind(k);
        m.seat = seat;
        return m;
    }
    int participantOf(const QString &jid) const { return static_cast<int>(jids_.indexOf(jid)); }
    const QString &jid(int participant) const { return jids_[participant]; }
    // The holds announced, and every link the round waits for given.
    void throwDice(int player, int seat, const std::array<bool, 5> &held)
    {
        online::Message m = move(online::MessageKind::Throw, seat);
        m.held = held;
        post(player, m);
        revealAll();
    }
    void revealAll()
    {
        const online::TableGame &g = *table.game();
        if (g.phase != online::TablePhase::Rolling)
            return;
        const std::vector<int> required = g.required;
        for (int p : required) {
            const int who = participantOf(g.participants[static_cast<std::size_t>(p)].jid);
            online::Message r = kind(online::MessageKind::Reveal);
            r.round = table.game()->round;
            r.digest = chains_[static_cast<std::size_t>(who)].link(r.round);
            post(who, r);
        }
    }

private:

    std::mt19937 rng_;
    QStringList jids_;
    std::vector<quint64> seq_;
    std::vector<online::HashChain> chains_;
    QString gameId_;
};

// Holds the face shown most (five of a kind comes often); scores three or
// more of a face in its upper box while that is empty (the upper bonus comes
// often), else the empty box that scores most; stands on nothing.
inline DirectTable::Policy greedyPolicy()
{
    DirectTable::Policy p;
    p.keep = [](const online::TableGame &g, std::mt19937 &) -> std::optional<std::array<bool, 5>> {
        std::array<int, 7> count{};
        for (int f : g.dice)
            ++count[static_cast<std::size_t>(f)];
        int best = 1;
        for (int f = 2; f <= 6; ++f)
            if (count[static_cast<std::size_t>(f)] >= count[static_cast<std::size_t>(best)])
                best = f;
        std::array<bool, 5> held{};
        for (std::size_t i = 0; i < 5; ++i)
            held[i] = g.dice[i] == best;
        return held;
    };
    p.box = [](const online::TableGame &g, std::mt19937 &) {
        const online::rules::Card &card = g.cards[static_cast<std::size_t>(g.current)];
        std::array<int, 7> count{};
        for (int f : g.dice)
            ++count[static_cast<std::size_t>(f)];
        for (int f = 6; f >= 1; --f)
            if (count[static_cast<std::size_t>(f)] >= 3 && count[static_cast<std::size_t>(f)] < 5
                && !card.box[static_cast<std::size_t>(f - 1)])
                return f - 1;
        int best = -1;
        int bestValue = -1;
        for (int b = 0; b < online::rules::BoxCount; ++b) {
            if (card.box[static_cast<std::size_t>(b)])
                continue;
            const int v = online::rules::boxValue(b, g.dice, g.joker);
            if (v > bestValue) {
                best = b;
                bestValue = v;
            }
        }
        return best;
    };
    return p;
}

// Random holds and Stands, and a random empty box.
inline DirectTable::Policy randomPolicy()
{
    DirectTable::Policy p;
    p.keep = [](const online::TableGame &, std::mt19937 &rng) -> std::optional<std::array<bool, 5>> {
        std::uniform_int_distribution<int> d(0, 9);
        if (d(rng) < 2)
            return std::nullopt;
        std::array<bool, 5> held{};
        for (bool &h : held)
            h = d(rng) < 4;
        return held;
    };
    p.box = [](const online::TableGame &g, std::mt19937 &rng) {
        std::vector<int> empty;
        const online::rules::Card &card = g.cards[static_cast<std::size_t>(g.current)];
        for (int b = 0; b < online::rules::BoxCount; ++b)
            if (!card.box[static_cast<std::size_t>(b)])
                empty.push_back(b);
        return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(rng)];
    };
    return p;
}

}  // namespace pindrax::test
