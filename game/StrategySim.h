#pragma once
// Whole games of one card played by a computer level, by the game's rules:
// up to three throws a turn with the level's holds, a five of a kind ending
// the throwing (with its 100 points while the Pindrax box holds 50 or more),
// the joker, and the upper bonus. Seeded, so a run can be repeated exactly.

#include "game/Strategy.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace pindrax::strategy {

// Faces from a seeded 64-bit generator (splitmix64), the same on every machine.
class DiceRng {
public:
    explicit DiceRng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int face();  // uniform 1..6
    double chance();  // uniform in [0, 1): a level's draw for one decision

private:
    std::uint64_t state_;
};

// A player asked for a move the game would not take (a filled box, a fourth
// throw).
struct IllegalMove : std::logic_error {
    using std::logic_error::logic_error;
};

// The costs of a player's decisions are counted in bands: under each of
// these (the first band is the best move, within rounding), then the rest.
inline constexpr std::array<double, 4> CostBands = {1e-9, 1.0, 3.0, 8.0};

struct GameRecord {
    int total = 0;
    bool upperBonus = false;
    int pindraxes = 0;   // five of a kinds thrown
    Card card;
    int decisions = 0;   // keeps, Stands and boxes chosen
    double cost = 0;     // what they gave away against the Expert's best, in all
    double largestCost = 0;
    std::array<int, CostBands.size() + 1> costBands{};
    std::array<int, AbsurdityCount> absurd{};  // absurd choices, by class (Advice::absurd)
};

// Plays one card from `start` (by default empty) to full. `roll` gives each
// free die its face and `chance` a player that draws its number for each
// decision (in the order of the game: a decision comes after the throw it is
// about), by default both from the generator.
GameRecord playGame(const Player &player, DiceRng &rng, const Card &start = Card{});
GameRecord playGame(const Player &player, const std::function<int()> &roll, const std::function<double()> &chance,
                    const Card &start = Card{});

struct Summary {
    int games = 0;
    double mean = 0;
    double stddev = 0;       // of one game's score
    double bonusShare = 0;   // share of games with the upper bonus
    long decisions = 0;
    double costPerDecision = 0;  // the mean cost of a decision
    double costPerGame = 0;      // the mean of a game's costs added up
    double largestCost = 0;
    std::array<long, CostBands.size() + 1> costBands{};
    std::array<long, AbsurdityCount> absurd{};
    double standardError() const;
    // Absurd choices of this class per 1,000 games.
    double absurdPerThousandGames(Absurdity a) const;
    // How far the mean lies from this expected value, in standard errors.
    double standardErrorsFrom(double expected) const;
};

// Game i is played with the generator seeded from (seed, i), so the result
// does not depend on the number of threads (0: one per core). Each game
// starts from `start`.
Summary simulate(const Player &player, int games, std::uint64_t seed, unsigned threads = 1,
                 const Card &start = Card{});

}  // namespace pindrax::strategy
