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
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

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
    auto decide = [&](const Dice &dice, int throws) {
        const Advice a = player.advise(card, dice, throws, player.drawsChance() ? chance() : 0.0);
        ++g.decisions;
        g.cost += a.cost;
        g.largestCost = std::max(g.largestCost, a.cost);
        std::size_t band = 0;
        while (band < CostBands.size() && a.cost >= CostBands[band])
            ++band;
        ++g.costBands[band];
        return a;
    };
    while (!card.complete()) {
        Dice dice{};
        std::array<bool, DiceCount> hold{};
        int throws = 0;
        for (;;) {
            for (int i = 0; i < DiceCount; ++i)
                if (!hold[i])
                    dice[i] = roll();
            ++throws;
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
        const Advice a = decide(dice, 3);
        if (!a.chooseBox)
            throw IllegalMove(std::string(player.name()) + " wants to throw after the throwing has ended");
        if (card.filled(a.box))
            throw IllegalMove(std::string(player.name()) + " chose the filled box " + boxName(a.box));
        card.set(a.box, scoreNow(card, dice, a.box));
    }
    g.total = card.total();
    g.upperBonus = card.upperBonus();
    return g;
}

double Summary::standardError() const
{
    return games > 0 ? stddev / std::sqrt(static_cast<double>(games)) : 0.0;
}

double Summary::standardErrorsFrom(double expected) const
{
    const double se = standardError();
    return se > 0 ? (mean - expected) / se : 0.0;
}

Summary simulate(const Player &player, int games, std::uint64_t seed, unsigned threads, const Card &start)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<GameRecord> records(static_cast<std::size_t>(std::max(0, games)));
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto play = [&] {
        for (int i; (i = next.fetch_add(1)) < games;) {
            DiceRng seeder(seed ^ (0x632be59bd9b4e019ull * static_cast<std::uint64_t>(i + 1)));
            DiceRng rng(seeder.next());
            GameRecord r = playGame(player, rng, start);
            records[static_cast<std::size_t>(i)] = r;
        }
    };
    auto work = [&] {
        try {
            play();
        } catch (...) {
            std::lock_guard lock(failureLock);
            failure = std::current_exception();
            next = games;
        }
    };
    onThreads(threads, [&work](bool) { work(); });
    if (failure)
        std::rethrow_exception(failure);

    Summary s;
    s.games = games;
    if (games <= 0)
        return s;
    double sum = 0, cost = 0;
    int bonus = 0;
    for (const auto &r : records) {
        sum += r.total;
        bonus += r.upperBonus ? 1 : 0;
        s.decisions += r.decisions;
        cost += r.cost;
        s.largestCost = std::max(s.largestCost, r.largestCost);
        for (std::size_t b = 0; b < s.costBands.size(); ++b)
            s.costBands[b] += r.costBands[b];
    }
    s.costPerGame = cost / games;
    s.costPerDecision = s.decisions > 0 ? cost / static_cast<double>(s.decisions) : 0.0;
    s.mean = sum / games;
    double sq = 0;
    for (const auto &r : records)
        sq += (r.total - s.mean) * (r.total - s.mean);
    s.stddev = games > 1 ? std::sqrt(sq / (games - 1)) : 0.0;
    s.bonusShare = static_cast<double>(bonus) / games;
    return s;
}

}  // namespace pindrax::strategy
