#pragma once
// A player's game held against perfect play. From the record of the game
// and the Expert's values (game/Strategy.h), every point of the game gets
// the expected final score under optimal play from there on: 254.585750
// before the first throw of an empty card, the card's total after its last
// box. A throw moves it up or down (its luck: the best value after the
// throw less the value of the move before it); a choice keeps it level or
// lowers it (its cost: the best move's value less the chosen one's). So the
// final score is the start plus the luck less the cost, to the last
// rounding of the sums.
//
// Plain arithmetic on the record; the texts are the windows' business.

#include "game/PlayRecord.h"
#include "game/Strategy.h"

#include <QString>
#include <optional>
#include <vector>

namespace pindrax::review {

// A choice the player made after a throw.
struct Decision {
    enum class Kind { Keep, Stand, Box };
    Kind kind = Kind::Box;
    int turn = 0;         // 0 to 12
    int throwNumber = 1;  // the throw it followed, 1 to 3
    strategy::Card card;  // the card as it stood (a bonus of that throw included)
    strategy::Dice dice{};
    // Keep: the dice held for the next throw, by position.
    std::array<bool, DiceCount> held{};
    // Box: the box and what it scored.
    strategy::Box box = strategy::Box::Ones;
    int boxValue = 0;
    double value = 0;  // the expected final score after it
    double cost = 0;   // what it gave away against the best move
    // The best move here; when that is Stand, also the best box after it.
    strategy::Choice best;
    std::optional<strategy::Choice> bestBoxAfterStand;
};

// One point of the curve: after a throw, or after a choice.
struct Point {
    double x = 0;      // turns: turn t (0-based) spans t to t + 1
    double value = 0;  // the expected final score there
};

struct TurnFigures {
    std::optional<strategy::Box> box;  // the box scored, once it is
    int boxValue = 0;
    double luck = 0;
    double cost = 0;
    double valueAfter = 0;  // the expected final score at the turn's last point
    int throws = 0;
};

struct PlayerReview {
    QString name;
    Seat seat = Seat::Person;
    double start = 0;  // before the first throw
    double luck = 0;   // of every throw, added up
    double cost = 0;   // of every choice, added up
    double now = 0;    // the last point: the final score once the card is full
    int score = 0;     // the points on the card
    bool complete = false;
    int bonuses = 0;   // five of a kinds that brought 100
    std::vector<Point> curve;
    std::vector<Decision> decisions;
    std::vector<TurnFigures> turns;
};

// The review of one player's record. The Expert's table must be ready.
PlayerReview reviewPlayer(const PlayerRecord &record, const strategy::Expert &expert);

// Every player's, in seat order.
std::vector<PlayerReview> reviewGame(const PlayRecord &record, const strategy::Expert &expert);

// The decisions that cost something, costliest first (ties in the order played).
std::vector<const Decision *> costliest(const PlayerReview &review, std::size_t atMost);

// Which of the engine's moves the dice held for the next throw are.
const strategy::Choice *keepOf(const strategy::Choices &choices, const strategy::Dice &dice,
                               const std::array<bool, DiceCount> &held);

}  // namespace pindrax::review
