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

private:
    std::uint64_t state_;
};

// A player asked for a move the game would not take (a filled box, a fourth
// throw).
struct IllegalMove : std::logic_error {
    using std::logic_error::logic_error;
};

struct GameRecord {
    int total = 0;
    bool upperBonus = false;
    int pindraxes = 0;   // five of a kinds thrown
    Card card;
};

// Plays one card from empty to full. `roll` gives each free die its face,
// by default from the generator.
GameRecord playGame(const Player &player, DiceRng &rng);
GameRecord playGame(const Player &player, const std::function<int()> &roll);

struct Summary {
    int games = 0;
    double mean = 0;
    double stddev = 0;       // of one game's score
    double bonusShare = 0;   // share of games with the upper bonus
    double standardError() const;
};

// Game i is played with the generator seeded from (seed, i), so the result
// does not depend on the number of threads (0: one per core).
Summary simulate(const Player &player, int games, std::uint64_t seed, unsigned threads = 1);

}  // namespace pindrax::strategy
