#pragma once
// The computer at the table: the next move of a computer player, one move at
// a time, as the same calls a person's clicks make; the hint a person can ask
// for; and the strategy table the Expert level and the hints read, loaded or
// worked out once in a worker thread so that the window never waits on it.
//
// Pacing the moves is the window's business; nothing here waits.

#include "game/Game.h"
#include "game/Strategy.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pindrax {

// Whether the turn in play belongs to a computer player: from the start of
// its turn to the end of its box (the hand-over to the next player excluded).
bool computerOnTurn(const Game &game);

struct ComputerMove {
    enum class Kind { None, Throw, Hold, Stand, Box, Continue };
    Kind kind = Kind::None;
    int index = -1;  // Hold: the die whose hold changes; Box: the card cell
    bool operator==(const ComputerMove &) const = default;
};

// The move the computer makes next at this level: a hold that differs from
// the level's choice (one die at a time), then the throw; Stand; the box; the
// continue click when the next player is a computer. None when no move is the
// computer's to make. `level` may be null while the table it needs is not
// ready; only the continue click is then known. A level that draws decides
// by `chance`, its number for the decision in play (see needsChance): the
// same number, drawn once, until that decision is made.
ComputerMove nextComputerMove(const Game &game, const strategy::Player *level, double chance = 0.0);

// Whether the computer's next move at this level is a decision it takes a
// number for from the game's random source: a level that draws, with the
// dice thrown (holds or Stand, or the box).
bool needsChance(const Game &game, const strategy::Player *level);

// The best move now for the person on turn, with the expected final score of
// the card under optimal play: "Hint: hold dice 1, 3, 4 (4 4 4) and throw  -
// expected final score 231.4". The dice are named by their places, as the
// keys 1 to 5 and the dice on the table count them, with their faces; among
// dice of the same face the ones already held are named first, and "only"
// says that a die held now is to be let go. `hold` is the dice to hold, by
// place, when the move is a throw. The text is empty when no hint is
// offered (see hintOffered).
struct Hint {
    QString text;
    bool throwsAgain = false;            // the move holds dice (or none) and throws
    std::array<bool, DiceCount> hold{};  // then: the dice to hold, by place
};
Hint hint(const Game &game, const strategy::Expert &expert);
inline QString hintText(const Game &game, const strategy::Expert &expert) { return hint(game, expert).text; }

// A hint is offered while a person is throwing or choosing a box.
bool hintOffered(const Game &game);

// What an empty box would score with the dice on the table, exactly as a
// click on it would score it now (the joker included).
int boxScoreNow(const Game &game, int cell);

// The Expert's table, from the user's cache folder or worked out afresh (and
// then cached) in a worker thread. Nothing is allocated or started before
// prepare(); signals arrive in the thread of the receiver. A cache path that
// holds something other than a file leaves the table to this run alone, with
// a line on standard error.
class StrategyTable : public QObject {
    Q_OBJECT
public:
    explicit StrategyTable(std::string cachePath = strategy::Table::defaultCachePath(),
                           QObject *parent = nullptr);
    ~StrategyTable() override;

    // Starts the worker the first time; later calls do nothing.
    void prepare();
    bool started() const { return started_; }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Share of the work done, 0 to 1.
    double progress() const { return progress_.load(std::memory_order_relaxed); }
    // Waits for the worker; for tools and tests that have nothing else to do.
    void waitUntilReady();
    // Cancels the worker and waits for it to go, which takes a few
    // milliseconds at any point of its load or work; the table is then
    // never ready. Every way out of the program comes here first: the
    // destructor, and an exit handler for a run ended by exit().
    void stop();

    // Only once ready().
    const strategy::Expert &expert() const { return *expert_; }
    // Who plays a seat: its level, or null for a person or before ready().
    const strategy::Player *player(Seat seat) const;

signals:
    void progressed(double share);
    void tableReady();

private:
    std::string path_;
    std::unique_ptr<strategy::Table> table_;
    std::unique_ptr<strategy::Expert> expert_;
    std::vector<strategy::Level> levels_;  // from the easiest
    std::thread worker_;
    bool started_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> ready_{false};
    std::atomic<double> progress_{0.0};
};

}  // namespace pindrax
