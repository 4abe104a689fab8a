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

// One step of the curve after its start: a throw, or a choice after it.
struct Step {
    enum class Kind { Throw, Choice };
    Kind kind = Kind::Throw;
    int turn = 0;         // 0 to 12
    int throwNumber = 1;  // the throw, or the throw the choice followed
    strategy::Dice dice{};
    int decision = -1;  // a choice's place in PlayerReview::decisions
    double value = 0;   // the expected final score after it
    double luck = 0;    // a throw's
    double cost = 0;    // a choice's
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
    std::vector<Step> steps;  // steps[i] is the curve's point i + 1
    std::vector<Decision> decisions;
    std::vector<TurnFigures> turns;
};

// A review's figures as shown with `places` decimals, in units of
// 10^-places, rounded so that what is shown adds up exactly: the start, plus
// every throw's luck, less every choice's cost, comes to the expected score
// after each step, to each turn's, and at the end to the final score of a
// full card (else to the expected score now). The running sums of luck and
// of cost are what is rounded, each step showing what it adds to them: a
// step reads at most one last digit off its own figure and never with the
// other sign, and every sum shown (a turn's, the game's) is the true sum
// rounded. Where the rounded start, luck and cost still miss the final
// score by a last digit, the one of luck and cost that is nearer giving way
// does, from its last step on.
struct ShownFigures {
    int places = 1;
    qint64 start = 0;
    std::vector<qint64> luck, cost, value;  // per step: its own luck and cost, the expected score after it
    std::vector<qint64> turnLuck, turnCost, turnValue;  // per turn
    qint64 totalLuck = 0, totalCost = 0, now = 0;
    // A decision's cost as its step shows it.
    qint64 decisionCost(std::size_t decision) const;
    std::vector<std::size_t> stepOfDecision;
};
ShownFigures shownFigures(const PlayerReview &review, int places);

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
