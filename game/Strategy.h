#pragma once
// The computer's play: an exact optimal strategy ("Expert") for one score
// card, and a simpler human-like one ("Casual"). Plain C++ with no window
// code, so the game can ask from any thread and the tests and the command-line
// tool can call it directly.
//
// Expert maximises the expected final score of one card under the game's own
// rules: thirteen boxes, the upper bonus of 35 at 63, a five of a kind ending
// the throwing at once on any throw, 100 more for every five of a kind thrown
// while the Pindrax box holds 50 or more, and the joker (the Pindrax box filled
// and the upper box of the thrown face filled: Full House, Low Straight and
// High Straight score full value). Its values come from a table of every
// turn-start state (which boxes are filled, the upper total capped at 63, the
// Pindrax box empty / 0 / 50 or more), worked out once by dynamic programming
// and kept in the user's cache folder.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pindrax::strategy {

// Runs work on the given number of threads, the calling one among them (it
// is told so), and returns once every one has finished.
void onThreads(unsigned threads, const std::function<void(bool callingThread)> &work);

// The thirteen boxes in card order.
enum class Box : int {
    Ones, Twos, Threes, Fours, Fives, Sixes,
    ThreeOfAKind, FourOfAKind, FullHouse, LowStraight, HighStraight, Pindrax, Chance,
};
constexpr int BoxCount = 13;
constexpr int DiceCount = 5;

using Dice = std::array<int, DiceCount>;  // faces 1..6, in the order on the table

// A score card as the game holds it: each box empty or its value. The Pindrax
// box holds 50 plus 100 for every later five of a kind.
struct Card {
    std::array<std::optional<int>, BoxCount> boxes{};

    bool filled(Box b) const { return boxes[static_cast<int>(b)].has_value(); }
    int value(Box b) const { return boxes[static_cast<int>(b)].value_or(0); }
    void set(Box b, int v) { boxes[static_cast<int>(b)] = v; }
    bool complete() const;
    int upperTotal() const;   // sum of the upper boxes filled so far
    bool upperBonus() const;  // all six upper boxes filled and adding up to 63 or more
    int total() const;        // the running score: every box plus the upper bonus
    // Whether these dice, just thrown, are a joker: five of a kind with the
    // Pindrax box filled (0 included) and the upper box of their face filled.
    bool joker(const Dice &dice) const;
};

// Five of a kind.
bool isPindrax(const Dice &dice);

// What the box would score with these dice now, the joker as the throw sets it.
int scoreNow(const Card &card, const Dice &dice, Box box);

// The value of a box for these dice, with the joker given explicitly.
int boxValue(Box box, const Dice &dice, bool joker);

// The name of a box as the card shows it ("Full House").
const char *boxName(Box box);

// What to do next.
struct Advice {
    bool chooseBox = false;          // choose a box now (Stand while throws remain)
    std::array<bool, DiceCount> hold{};  // when throwing: the dice to hold, by position
    Box box = Box::Ones;             // when choosing (Stand included): the box
    int boxValue = 0;                // and what it scores with these dice
    // Expert: the expected final score of the card from here under optimal
    // play, the points already on the card included. Casual leaves it empty.
    std::optional<double> expectedFinal;
};

// ---- the table of turn-start values -----------------------------------------------

class Table {
public:
    // Raised whenever the rules or the file layout change: an older cache is
    // then computed afresh.
    static constexpr std::uint32_t FormatVersion = 1;

    Table();

    // Computes every turn-start value. `threads` 0 means one per core.
    // `progress` is called from the calling thread with fractions from 0 to 1.
    // Returns false, leaving the table not ready, when `cancel` becomes true.
    bool compute(unsigned threads = 0, const std::function<void(double)> &progress = {},
                 const std::atomic<bool> *cancel = nullptr);

    // Reads a table saved by save(); false (and the table unchanged) when the
    // file is missing, damaged or from another version, when `cancel`
    // becomes true meanwhile, or when the path holds something that is not
    // a regular file (a FIFO, a device, a folder: never opened so that it
    // could block; `problem` then says what it is).
    bool load(const std::string &path, const std::atomic<bool> *cancel = nullptr, std::string *problem = nullptr);
    // Writes the table to the path through a temporary file and a rename, so a
    // reader never sees half a table; only a regular file or nothing is
    // replaced (platform/PlainFile.h). False, with `problem` saying why,
    // when it could not be written.
    bool save(const std::string &path, std::string *problem = nullptr) const;

    // The cache file: $XDG_CACHE_HOME/Pindrax/strategy-v<version>.bin, or
    // under ~/.cache when XDG_CACHE_HOME is unset or not absolute; empty when
    // neither is known.
    static std::string defaultCachePath();

    // Loads the cache, or computes the table and stores it there. Meant to run
    // in a worker thread, on a table that no other thread reads until it has
    // returned; progress and cancel as for compute(), and a cancel is seen
    // within a few milliseconds at any point of the load and the work. When
    // the table could not be stored (the path holds something that is not a
    // file, which is then left alone, or the write failed), `note` gets a
    // line for the user.
    enum class Source { Loaded, Computed, Cancelled };
    Source loadOrCompute(const std::string &path, unsigned threads = 0,
                         const std::function<void(double)> &progress = {},
                         const std::atomic<bool> *cancel = nullptr, std::string *note = nullptr);

    // Whether every turn-start value is there. Only a ready table may be read
    // from several threads at once.
    bool ready() const { return ready_; }

    // The points still to come from the start of a turn on this card, under
    // optimal play. On a table that is not ready the needed values are worked
    // out on demand (quick for a card with few empty boxes; not thread-safe).
    double turnStartValue(const Card &card) const;

    std::size_t stateCount() const { return values_.size(); }
    std::size_t bytes() const { return values_.size() * sizeof(double); }

    // Internal: the value of a state by its index, worked out on demand.
    double valueAt(std::size_t index) const;

private:
    void solveOne(std::size_t index) const;

    mutable std::vector<double> values_;  // NaN where not yet computed
    bool ready_ = false;
};

// ---- the two computer levels ------------------------------------------------------

// `throwsMade` is the throw of the turn the dice come from, 1 to 3; pass 3
// whenever the game is choosing a box (after the third throw, a five of a
// kind or Stand). A five of a kind is always a choice: the throwing has ended,
// and its 100 points, when due, are already on the card. With 0 the turn has
// not begun: the advice is to throw, holding nothing; so it is too, without an
// expected score, for faces outside 1 to 6. The card must not be complete.
class Player {
public:
    virtual ~Player() = default;
    virtual Advice advise(const Card &card, const Dice &dice, int throwsMade) const = 0;
    virtual const char *name() const = 0;
};

// The best possible play.
class Expert : public Player {
public:
    explicit Expert(const Table &table) : table_(table) {}
    Advice advise(const Card &card, const Dice &dice, int throwsMade) const override;
    const char *name() const override { return "Expert"; }

    // The expected final score of the card under optimal play from the start
    // of a turn (before its first throw).
    double expectedFinal(const Card &card) const;

private:
    void chooseBest(const Card &card, const Dice &dice, Advice &advice) const;
    const Table &table_;
};

// Plays sensibly but clearly below the best: holds the dice that make the
// most of a pattern still open on the card, stands on a made pattern, and
// takes the box that scores most now. Deterministic given card and dice.
class Casual : public Player {
public:
    Advice advise(const Card &card, const Dice &dice, int throwsMade) const override;
    const char *name() const override { return "Casual"; }

    // The exact expected final score of Casual's play from the start of a
    // turn on this card: the same dynamic programming as the table, with
    // Casual's choices in place of the best ones. A few seconds of work from
    // an empty card (threads 0: one per core), little for a fuller one.
    double expectedFinal(const Card &from = Card{}, unsigned threads = 0) const;
};

}  // namespace pindrax::strategy
