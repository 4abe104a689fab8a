/*
 * Plays whole cards with a given player and gathers statistics over many of them. One game is a
 * loop over turns: throw the free dice, ask the player, and fill a box, until the card is
 * complete. For many games, threads draw game numbers from a shared counter, and each number gives
 * its own generator, so a game comes out the same on whichever thread it runs. Each worker adds to
 * a tally of its own, and the tallies are merged into one summary once the work is over.
 */
#include "game/StrategySim.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pindrax::strategy {

std::uint64_t DiceRng::next()
{
    // The state only ever moves by this fixed odd step, wrapping at 64 bits, so it passes through
    // every 64-bit value before it repeats. The lines below mix a copy and leave the state alone.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The product stays below 6 x 2^53, which fits in 64 bits, so the shift leaves 0 to 5 and the face
// is 1 to 6.
int DiceRng::face()
{
    // The top 53 bits as a fraction in [0, 1), times six.
    return 1 + static_cast<int>(((next() >> 11) * 6u) >> 53);
}

double DiceRng::chance()
{
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

GameRecord playGame(const Player &player, DiceRng &rng, const Card &start)
{
    return playGame(player, [&rng] { return rng.face(); }, [&rng] { return rng.chance(); }, start);
}

GameRecord playGame(const Player &player, const std::function<int()> &roll, const std::function<double()> &chance,
                    const Card &start)
{
    GameRecord g;
    Card &card = g.card;
    card = start;
    // Every question to the player goes through here, so the counts miss none. A number is drawn
    // only for a player that uses one; for the others the generator serves the dice alone.
    auto decide = [&](const Dice &dice, int throws) {
        const Advice a = player.advise(card, dice, throws, player.drawsChance() ? chance() : 0.0);
        ++g.decisions;
        g.cost += a.cost;
        g.largestCost = std::max(g.largestCost, a.cost);
        std::size_t band = 0;
        // Finds the first limit the cost lies under: 0.5 passes 1e-9 and stops at 1.0, band 1. A
        // cost of 8.0 passes all four and lands in band 4, the one without a limit.
        while (band < CostBands.size() && a.cost >= CostBands[band])
            ++band;
        ++g.costBands[band];
        // The mask has one bit per class, so a single decision can count in several classes.
        for (int c = 0; c < AbsurdityCount; ++c)
            g.absurd[c] += (a.absurd >> c) & 1u;
        return a;
    };
    while (!card.complete()) {
        Dice dice{};
        // Nothing is held at first, so the first pass throws all five dice.
        std::array<bool, DiceCount> hold{};
        int throws = 0;
        for (;;) {
            for (int i = 0; i < DiceCount; ++i)
                if (!hold[i])
                    dice[i] = roll();
            ++throws;
            // Tested before the player is asked, so a five of a kind ends the throwing even on the
            // first throw. The 100 points go onto the box's own value, 50 to 150 and then 250, and
            // the turn still has to fill a box below.
            if (isPindrax(dice)) {
                ++g.pindraxes;
                if (card.value(Box::Pindrax) >= 50)
                    card.set(Box::Pindrax, card.value(Box::Pindrax) + 100);
                break;
            }
            if (throws == 3)
                break;
            const Advice a = decide(dice, throws);
            if (a.chooseBox)
                break;  // Stand
            hold = a.hold;
        }
        // Asked as if three throws were made, whatever the real number, because only a box is a
        // valid answer now. A turn ended by a Stand therefore counts two decisions, the Stand and
        // the box.
        const Advice a = decide(dice, 3);
        if (!a.chooseBox)
            throw IllegalMove(std::string(player.name()) + " wants to throw after the throwing has ended");
        if (card.filled(a.box))
            throw IllegalMove(std::string(player.name()) + " chose the filled box " + boxName(a.box));
        // The score is worked out on the card as it was before this box is filled. Filling one box
        // a turn is what brings the outer loop to its end.
        card.set(a.box, scoreNow(card, dice, a.box));
    }
    g.total = card.total();
    g.upperBonus = card.upperBonus();
    return g;
}

double Summary::standardError() const
{
    // With a deviation of 60 over 900 games this is 60 / 30 = 2.
    return games > 0 ? stddev / std::sqrt(static_cast<double>(games)) : 0.0;
}

double Summary::absurdPerThousandGames(Absurdity a) const
{
    return games > 0 ? 1000.0 * static_cast<double>(absurd[static_cast<int>(a)]) / games : 0.0;
}

double Summary::standardErrorsFrom(double expected) const
{
    const double se = standardError();
    // One game, or games that all scored alike, have no standard error; the answer is then 0
    // instead of a division by zero.
    return se > 0 ? (mean - expected) / se : 0.0;
}

Summary simulate(const Player &player, int games, std::uint64_t seed, unsigned threads, const Card &start)
{
    // The library may report 0 cores when it cannot tell, hence the lower limit of one.
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // The statistics run along with the games, in the same few numbers
    // whatever their count: exact integer sums per thread (game totals are
    // whole numbers), so that neither the number of threads nor the order
    // the games finish in can change a digit of the result.
    constexpr int CostBits = 40;
    struct Tally {
        std::int64_t games = 0, sum = 0, squares = 0, bonus = 0;
        long decisions = 0;
        // A game's cost in units of 2^-40 points: whole numbers again, so
        // their sum is exact in any order (a game costs far below 2^23 points).
        __extension__ __int128 cost = 0;
        double largestCost = 0;
        std::array<long, CostBands.size() + 1> costBands{};
        std::array<long, AbsurdityCount> absurd{};
    };
    std::vector<Tally> tallies(threads);
    std::atomic<unsigned> nextTally{0};
    // The number of the next game to play. Threads take numbers as they become free, so long games
    // do not hold up the rest.
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto play = [&](Tally &tally) {
        for (int i; (i = next.fetch_add(1)) < games;) {
            // The first generator only scrambles seed and game number; its output seeds the one
            // that plays. Counting from i + 1 keeps game 0 from using the bare seed.
            DiceRng seeder(seed ^ (0x632be59bd9b4e019ull * static_cast<std::uint64_t>(i + 1)));
            DiceRng rng(seeder.next());
            const GameRecord r = playGame(player, rng, start);
            ++tally.games;
            tally.sum += r.total;
            tally.squares += static_cast<std::int64_t>(r.total) * r.total;
            tally.bonus += r.upperBonus ? 1 : 0;
            tally.decisions += r.decisions;
            tally.largestCost = std::max(tally.largestCost, r.largestCost);
            for (std::size_t b = 0; b < tally.costBands.size(); ++b)
                tally.costBands[b] += r.costBands[b];
            for (std::size_t c = 0; c < tally.absurd.size(); ++c)
                tally.absurd[c] += r.absurd[c];
            // Rounded once per game, before any adding, so the sum does not depend on how the
            // games were shared out.
            tally.cost += static_cast<std::int64_t>(std::llround(std::ldexp(r.cost, CostBits)));
        }
    };
    auto work = [&] {
        // Each call claims its own slot and so needs no lock to write to it. There are `threads`
        // slots, which is the most calls this can take.
        Tally &tally = tallies[nextTally.fetch_add(1)];
        try {
            play(tally);
        } catch (...) {
            std::lock_guard lock(failureLock);
            failure = std::current_exception();
            // Moves the counter to its end, so the other threads finish the game they are in and
            // find no further one.
            next = games;
        }
    };
    onThreads(threads, [&work](bool) { work(); });
    // Raised again on the calling thread before anything is merged, so a failed run gives no
    // partial summary.
    if (failure)
        std::rethrow_exception(failure);

    Summary s;
    s.games = games;
    if (games <= 0)
        return s;
    std::int64_t sum = 0, squares = 0, bonus = 0;
    __extension__ __int128 costUnits = 0;
    for (const Tally &t : tallies) {
        costUnits += t.cost;
        sum += t.sum;
        squares += t.squares;
        bonus += t.bonus;
        s.decisions += t.decisions;
        s.largestCost = std::max(s.largestCost, t.largestCost);
        for (std::size_t b = 0; b < s.costBands.size(); ++b)
            s.costBands[b] += t.costBands[b];
        for (std::size_t c = 0; c < s.absurd.size(); ++c)
            s.absurd[c] += t.absurd[c];
    }
    const std::int64_t n = games;
    s.mean = static_cast<double>(sum) / static_cast<double>(n);
    if (n > 1) {
        // n * sum of squares - sum^2 is exact in 128 bits: the variance is
        // rounded once, at the end.
        __extension__ using Wide = __int128;
        // Scores of 200 and 220 give 2 x 88400 - 420 x 420 = 400; divided by 2 x 1 that is a
        // variance of 200, a deviation of about 14.1.
        const Wide spread = Wide(n) * squares - Wide(sum) * sum;
        s.stddev = std::sqrt(static_cast<double>(spread) / (static_cast<double>(n) * static_cast<double>(n - 1)));
    }
    s.bonusShare = static_cast<double>(bonus) / static_cast<double>(n);
    const double cost = std::ldexp(static_cast<double>(costUnits), -CostBits);
    s.costPerGame = cost / static_cast<double>(n);
    s.costPerDecision = s.decisions > 0 ? cost / static_cast<double>(s.decisions) : 0.0;
    return s;
}

}  // namespace pindrax::strategy
