#pragma once
// The computer's play: an exact optimal strategy ("Expert") for one score
// card, and levels below it that err the way people do, by choosing now and
// then a move the Expert values a little lower. Plain C++ with no window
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
#include <cmath>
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
    // play, the points already on the card included. A level leaves it empty.
    std::optional<double> expectedFinal;
    // What the move gives away against the Expert's best (Choice::cost): 0
    // for the Expert.
    double cost = 0;
    // The absurd choices the move is (absurdities(), a bit per Absurdity):
    // never the Expert's.
    unsigned absurd = 0;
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

// ---- the value of every move -------------------------------------------------------

// One move open to the player after a throw, with the Expert's value of it:
// the expected final score of the card (the points already on it included)
// when this move is made and best play follows. What a move costs is the
// best value less its own; the Expert's move costs nothing.
struct Choice {
    enum class Kind { Keep, Stand, Box };
    Kind kind = Kind::Box;
    // Keep: the dice held for the next throw. A keep is the faces held, not
    // their places: of two 4s, holding the first or the second is the same
    // move, listed once, with the leftmost dice of each face held. `kept[f]`
    // is how many dice showing f are held (f = 1..6), `held` how many in all;
    // holding all five and throwing is a move too (it only spends a throw).
    std::array<bool, DiceCount> hold{};
    std::array<int, 7> kept{};
    int held = 0;
    // Box (Stand leaves the box to the choice that follows): the box and what
    // it scores with these dice.
    Box box = Box::Ones;
    int boxValue = 0;

    double value = 0;  // the expected final score after this move
    double cost = 0;   // the best value here less this one: 0 for the best, never below
    // What the move throws away of what the dice show, whatever it is
    // worth: a bit per Absurdity (see throwsAway).
    unsigned throwsAway = 0;
};

// Every move open in a situation, each once.
struct Choices {
    // True when the throwing has ended (the third throw, a five of a kind, or
    // a complete card): the moves are the empty boxes in card order. Else
    // the moves are Stand, then every keep, most dice first.
    bool choosingBox = false;
    int throwsLeft = 0;
    // The best value: the Expert's expected final score here. Before the
    // first throw of a turn (throwsMade 0) there is no move to choose, and it
    // is the expected final score of the turn ahead; on a complete card it is
    // the card's total; with faces outside 1 to 6 it is NaN.
    double best = 0;
    std::vector<Choice> moves;
};

// ---- choices a person would call absurd ---------------------------------------------
//
// What a person sees on the table and would never throw away while it is
// worth keeping. A move shows one of these patterns by what it does with the
// dice, whatever it costs (throwsAway); it is an absurd choice of that class
// when best play does without the pattern there (some move within 1e-9 of
// the best does not show it) and the move costs more than the best
// (absurdities). So best play is never absurd, and a pattern that best play
// needs (three 1s dropped for a straight, a full house thrown again for
// sixes) is no absurd choice.
enum class Absurdity : int {
    // Throwing again with a low straight (four in a row) on the table, its
    // box empty, without holding four in a row.
    BreaksLowStraight,
    // Throwing again with a high straight on the table, its box empty.
    BreaksHighStraight,
    // Throwing again with a full house on the table, its box empty.
    BreaksFullHouse,
    // Throwing again holding fewer than three of a face the dice show three
    // or more times.
    BreaksThreeOfAKind,
    // A box that scores 0 while another empty box would score.
    ZeroWhileABoxScores,
    // A full house, a straight or five of a kind on the table, its box empty
    // and scoring, put into a box that scores less.
    ScoresAMadeCombinationForLess,
    // Throwing again with five of a kind on the table. The rules end the
    // throwing at five of a kind, so no player can: a class that stays empty.
    RethrowsFiveOfAKind,
    // Throwing all five again on the last turn with three of a kind on the
    // table and Three of a Kind the only empty box.
    RethrowsAllOnTheLastTurnWithThreeOfAKind,
};
inline constexpr int AbsurdityCount = 8;
// How a report names the class: "breaks a made low straight".
const char *absurdityName(Absurdity a);
constexpr unsigned bit(Absurdity a) { return 1u << static_cast<int>(a); }

// The patterns this move shows with these dice (a bit per Absurdity).
// Expert::choices fills in every move's.
unsigned throwsAway(const Card &card, const Dice &dice, const Choices &choices, const Choice &move);

// The absurd choices the move at this index of the choices is (a bit per
// Absurdity): each pattern it shows that best play does without there, when
// it costs more than the best.
unsigned absurdities(const Choices &choices, std::size_t move);

// ---- the computer levels ----------------------------------------------------------

// `throwsMade` is the throw of the turn the dice come from, 1 to 3; pass 3
// whenever the game is choosing a box (after the third throw, a five of a
// kind or Stand). A five of a kind is always a choice: the throwing has ended,
// and its 100 points, when due, are already on the card. With 0 the turn has
// not begun: the advice is to throw, holding nothing; so it is too, without an
// expected score, for faces outside 1 to 6. The card must not be complete.
//
// A player that draws (drawsChance()) takes one number in [0, 1) from the
// game's dice generator for every decision it makes after a throw (its keep
// or Stand, and then its box), and decides by it; the others ignore it. The
// same card, dice and number give the same advice.
class Player {
public:
    virtual ~Player() = default;
    virtual Advice advise(const Card &card, const Dice &dice, int throwsMade, double chance) const = 0;
    virtual bool drawsChance() const { return false; }
    virtual const char *name() const = 0;
};

// The best possible play.
class Expert : public Player {
public:
    explicit Expert(const Table &table) : table_(table) {}
    Advice advise(const Card &card, const Dice &dice, int throwsMade) const;
    Advice advise(const Card &card, const Dice &dice, int throwsMade, double) const override
    {
        return advise(card, dice, throwsMade);
    }
    const char *name() const override { return "Expert"; }

    // The expected final score of the card under optimal play from the start
    // of a turn (before its first throw).
    double expectedFinal(const Card &card) const;

    // The value of every move open after this throw (`throwsMade` as for
    // advise), from the same numbers the advice is decided by: the value of
    // the advised move is `best`. One turn's keeps are worked out, as for one
    // advice: some hundreds of kept-dice values. So along a game the values
    // add up exactly: the final score is the empty card's expected score,
    // plus for every throw the best value after it less the value of the
    // move before it (its luck), less the cost of every move made.
    Choices choices(const Card &card, const Dice &dice, int throwsMade) const;

private:
    void chooseBest(const Card &card, const Dice &dice, Advice &advice) const;
    const Table &table_;
};

// How a level below the Expert errs: as a person does, where the choice is
// close, and hardly ever where it is plain.
//
// After each throw it looks at every move open (Stand and each distinct keep
// of fewer than five dice, or each empty box) and at how much worse each looks
// than the best: its cost by the Expert's values, plus a surcharge for a move
// that throws away what the dice show (breaks a made straight, full house or
// three of a kind, scores 0 while a box scores, puts a made combination where
// it scores less: Absurdity's first six patterns). The surcharge for a
// pattern is `surcharge` less what the best move without the pattern costs,
// nothing from there on: full where best play keeps what is made, gone where
// keeping it would cost `surcharge` or more.
//
// Of the moves by how much worse they look, d (0 for the one that looks
// best), every move but that one weighs (1 - max(d, its cost) / bound) ^
// power, nothing from the bound on, and the one that looks best weighs 1 + W
// (g / gap)^2, where W is what the others weigh together and g how much worse
// the next one looks (its max(d, cost)). The level takes each move with its
// weight's share. So the chance of leaving the best move is W / (1 + W (1 +
// (g / gap)^2)): below 1 / (1 + (g / gap)^2) however many moves are open,
// large where the next move is as good, small where it is plainly worse; tied
// moves weigh 1 each. A move costing the bound or more is never taken (a
// surcharge up to the bound keeps the best-looking move below it too), and
// with a surcharge of the bound no absurd choice ever is.
//
// With gap and surcharge 0 the best move weighs 1 like the others and the
// weights follow the costs alone: the rule the levels played by before
// (FormerLevelRules), kept for comparison.
struct LevelRule {
    const char *name;
    double bound;
    int power;
    double gap;        // 0: the best move weighs 1
    double surcharge;  // 0: none
};

inline constexpr LevelRule BeginnerLevel{"Beginner", 15.0, 5, 4.0, 10.0};
inline constexpr LevelRule CasualLevel{"Casual", 9.0, 5, 1.5, 9.0};
inline constexpr LevelRule GoodLevel{"Good", 6.0, 5, 1.0, 6.0};
// From the easiest.
inline constexpr std::array<LevelRule, 3> LevelRules = {BeginnerLevel, CasualLevel, GoodLevel};
// The same levels by the weights of the costs alone, as they played before.
inline constexpr std::array<LevelRule, 3> FormerLevelRules = {
    LevelRule{"Beginner", 15.0, 5, 0.0, 0.0}, LevelRule{"Casual", 9.0, 5, 0.0, 0.0}, LevelRule{"Good", 6.0, 5, 0.0, 0.0}};

class Level : public Player {
public:
    // Reads the Expert's values from the table, which must outlive the level.
    Level(const Table &table, const LevelRule &rule);

    // The move whose share of the weights holds `chance` (0 <= chance < 1),
    // in the order of Expert::choices; `cost` says what it gives away and
    // `absurd` which absurd choices it is. When it stands, the box is the
    // next decision (throwsMade 3).
    Advice advise(const Card &card, const Dice &dice, int throwsMade, double chance) const override;
    bool drawsChance() const override { return true; }
    const char *name() const override { return rule_.name; }
    const LevelRule &rule() const { return rule_; }

    // The weight of a move that looks this much worse than the best-looking
    // one, the best-looking one apart. From the bound on, bound - worse is
    // never above 0, so the weight is exactly 0.
    static double weightOf(double worse, double bound, double inverseBound, int power)
    {
        // (y + |y|) / 2: y above 0, else 0, without a branch.
        const double y = (bound - worse) * inverseBound;
        const double x = 0.5 * (y + std::fabs(y));
        double w = 1.0;
        for (int i = 0; i < power; ++i)
            w *= x;
        return w;
    }
    // How much worse than its cost a move looks for its patterns, for each of
    // the choices, in their order (holding all five and throwing, which a
    // level never does, is no move of its own and gets 0).
    std::vector<double> surcharges(const Choices &choices) const;
    // The probability of each of these moves, in their order (0 for holding
    // all five and throwing).
    std::vector<double> probabilities(const Choices &choices) const;

    // The exact expected final score of the level's play from the start of a
    // turn on this card: the table's dynamic programming with the level's
    // mixture of moves in place of the best one, over a table of the level's
    // own. From an empty card that is the work of several Expert tables
    // (threads 0: one per core; a table that is not ready is read on demand,
    // on one thread), little for a fuller card.
    double expectedFinal(const Card &from = Card{}, unsigned threads = 0) const;

private:
    const Table &table_;
    Expert expert_;
    LevelRule rule_;
    double inverseBound_;
    double inverseGap_;  // 0 for no gap
};

}  // namespace pindrax::strategy
