// The computer players: the optimal strategy against a plain exact solver and
// against values worked out by hand, the five-of-a-kind rules inside it, the
// value of every move, the levels below the Expert (their weights, bounds,
// draws and exact scores), the cache file, and whole games played through
// the game's own turn flow.

#include "GameTable.h"
#include "NotAFile.h"
#include "TestSupport.h"
#include "game/ComputerPlay.h"
#include "game/Game.h"
#include "game/Rules.h"
#include "game/Strategy.h"
#include "game/StrategyGame.h"
#include "game/StrategySim.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pindrax;
namespace st = pindrax::strategy;
using st::Box;

namespace {

// ---- cards in a line --------------------------------------------------------------

// A card from the values of its thirteen boxes in card order, -1 for empty.
st::Card card(std::array<int, 13> values)
{
    st::Card c;
    for (int b = 0; b < 13; ++b)
        if (values[b] >= 0)
            c.boxes[b] = values[b];
    return c;
}
constexpr int E = -1;

// ---- a plain exact solver ---------------------------------------------------------
//
// Written the long way round, for cards with few empty boxes: every ordered
// outcome of the free dice is enumerated, the boxes are scored by the game's
// own rules (game/Rules.h), and the card is carried along as it stands, with
// its totals worked out here.

const char *const LowerCodes[7] = {"3K", "4K", "FH", "LS", "HS", "PI", "CH"};

int rulesValue(int box, const std::array<int, 5> &dice, bool joker)
{
    if (box < 6)
        return faceSum(box + 1, dice);
    return diceValue(QLatin1String(LowerCodes[box - 6]), dice, joker);
}

int plainTotal(const st::Card &c)
{
    int sum = 0, upper = 0;
    bool upperFull = true;
    for (int b = 0; b < 13; ++b) {
        sum += c.boxes[b].value_or(0);
        if (b < 6) {
            upper += c.boxes[b].value_or(0);
            upperFull = upperFull && c.boxes[b].has_value();
        }
    }
    return sum + (upperFull && upper >= 63 ? 35 : 0);
}

// ---- what a move throws away, the long way round ----------------------------------
//
// The patterns of strategy::Absurdity, from the faces and the card alone.

std::array<int, 7> facesOf(const std::vector<int> &dice)
{
    std::array<int, 7> n{};
    for (int f : dice)
        ++n[f];
    return n;
}
bool hasRow(const std::array<int, 7> &n, int length)
{
    for (int from = 1; from + length - 1 <= 6; ++from) {
        int f = from;
        while (f < from + length && n[f] > 0)
            ++f;
        if (f == from + length)
            return true;
    }
    return false;
}
bool hasFullHouse(const std::array<int, 7> &n)
{
    return std::count(n.begin() + 1, n.end(), 3) == 1 && std::count(n.begin() + 1, n.end(), 2) == 1;
}
std::vector<int> diceVector(const std::array<int, 5> &d) { return {d.begin(), d.end()}; }

// Throwing again holding `kept` (fewer than five dice) with these dice on the table.
unsigned keepShows(const st::Card &c, const std::array<int, 5> &dice, const std::vector<int> &kept)
{
    const auto n = facesOf(diceVector(dice)), k = facesOf(kept);
    unsigned shows = 0;
    auto set = [&](st::Absurdity a) { shows |= st::bit(a); };
    if (hasRow(n, 4) && !c.boxes[9] && !hasRow(k, 4))
        set(st::Absurdity::BreaksLowStraight);
    if (hasRow(n, 5) && !c.boxes[10])
        set(st::Absurdity::BreaksHighStraight);
    if (hasFullHouse(n) && !c.boxes[8])
        set(st::Absurdity::BreaksFullHouse);
    for (int f = 1; f <= 6; ++f)
        if (n[f] >= 3 && k[f] < 3)
            set(st::Absurdity::BreaksThreeOfAKind);
    if (*std::max_element(n.begin() + 1, n.end()) == 5)
        set(st::Absurdity::RethrowsFiveOfAKind);
    const int empty = int(std::count_if(c.boxes.begin(), c.boxes.end(), [](const auto &b) { return !b; }));
    if (empty == 1 && !c.boxes[6] && *std::max_element(n.begin() + 1, n.end()) >= 3 && kept.empty())
        set(st::Absurdity::RethrowsAllOnTheLastTurnWithThreeOfAKind);
    return shows;
}

// Scoring box `box` with these dice, which score `values` in every box (-1 for a filled one).
unsigned boxShows(const std::array<int, 13> &values, int box)
{
    unsigned shows = 0;
    const bool scores = std::any_of(values.begin(), values.end(), [](int v) { return v > 0; });
    if (values[box] == 0 && scores)
        shows |= st::bit(st::Absurdity::ZeroWhileABoxScores);
    int made = 0;  // Full House, Low Straight, High Straight, Pindrax
    for (int b = 8; b <= 11; ++b)
        made = std::max(made, values[b]);
    if (values[box] < made)
        shows |= st::bit(st::Absurdity::ScoresAMadeCombinationForLess);
    return shows;
}

// The surcharged patterns: all but the two that lie inside them or never happen.
constexpr unsigned Weighed = (1u << 6) - 1;

// A level's choice as its rule says, each move given as (the best play's
// value, the level's value, its patterns): the probability of each, and the
// level's value of the choice. The rule's own sums, written out again.
struct RuleChoice {
    std::vector<double> p;
    double value = 0;
};
// The best value is `top` where given (holding all five is no level's move,
// but its value counts for the best), else the best of the moves.
RuleChoice ruleChoice(const st::LevelRule &rule, const std::vector<std::tuple<double, double, unsigned>> &moves,
                      double top = -1e300)
{
    const std::size_t n = moves.size();
    for (const auto &m : moves)
        top = std::max(top, std::get<0>(m));
    std::vector<double> cost(n), looks(n);
    for (std::size_t i = 0; i < n; ++i)
        cost[i] = top - std::get<0>(moves[i]);
    for (std::size_t i = 0; i < n; ++i) {
        double extra = 0;
        for (int a = 0; a < st::AbsurdityCount; ++a) {
            if (!(std::get<2>(moves[i]) & Weighed & (1u << a)))
                continue;
            double cheapest = 1e300;  // the cheapest move without the pattern
            for (std::size_t j = 0; j < n; ++j)
                if (!(std::get<2>(moves[j]) & (1u << a)))
                    cheapest = std::min(cheapest, cost[j]);
            extra = std::max(extra, rule.surcharge - cheapest);
        }
        looks[i] = cost[i] + extra;
    }
    const std::size_t best = std::size_t(std::min_element(looks.begin(), looks.end()) - looks.begin());
    RuleChoice r;
    r.p.assign(n, 0.0);
    double others = 0, next = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == best)
            continue;
        const double worse = std::max(looks[i] - looks[best], cost[i]);
        next = std::min(next, worse);
        r.p[i] = worse >= rule.bound ? 0.0 : std::pow(1 - worse / rule.bound, rule.power);
        others += r.p[i];
    }
    const double g = rule.gap > 0 ? next / rule.gap : 0.0;
    r.p[best] = others == 0 ? 1.0 : 1.0 + others * g * g;
    const double all = r.p[best] + others;
    for (std::size_t i = 0; i < n; ++i) {
        r.p[i] /= all;
        r.value += r.p[i] * std::get<1>(moves[i]);
    }
    return r;
}

class PlainSolver {
public:
    // Plays the best moves, or when given a level's rule, every move with
    // that level's probability by its rule (ruleChoice), the costs against
    // the best values of a plain solver of its own, among Stand and the
    // distinct keeps of fewer than five dice, or among the empty boxes.
    explicit PlainSolver(const st::LevelRule *level = nullptr) : level_(level)
    {
        if (level)
            best_ = std::make_unique<PlainSolver>();
    }

    // Expected points still to come from the start of a turn.
    double future(const st::Card &c)
    {
        const std::string key = keyOf(c);
        if (auto it = futures_.find(key); it != futures_.end())
            return it->second;
        double v = 0;
        if (!c.complete()) {
            Turn t{c};
            Turn best{c};
            double sum = 0;
            forEachOutcome({}, [&](const std::array<int, 5> &dice) { sum += thrown(t, best, dice, 2); });
            v = sum / 7776.0;
        }
        futures_[key] = v;
        return v;
    }

    // Points from here on when choosing now, and the best box.
    double choose(const st::Card &c, const std::array<int, 5> &dice, int *bestBox = nullptr)
    {
        // The joker as the throw sets it: five of a kind, Pindrax box filled,
        // upper box of the face filled.
        const bool five = std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
        const bool joker = five && c.boxes[11].has_value() && c.boxes[dice[0] - 1].has_value();
        std::vector<std::tuple<double, double, unsigned>> moves;  // the best values, this solver's, the patterns
        std::array<int, 13> values;
        for (int b = 0; b < 13; ++b)
            values[b] = c.boxes[b] ? -1 : rulesValue(b, dice, joker);
        double best = -1e300;
        for (int b = 0; b < 13; ++b) {
            if (c.boxes[b])
                continue;
            st::Card next = c;
            next.boxes[b] = values[b];
            const double points = plainTotal(next) - plainTotal(c);
            const double v = points + future(next);
            moves.emplace_back(level_ ? points + best_->future(next) : v, v, boxShows(values, b));
            if (v > best + 1e-12) {
                best = v;
                if (bestBox)
                    *bestBox = b;
            }
        }
        return level_ ? ruleChoice(*level_, moves).value : best;
    }

    // Points from here on with these dice just thrown and `left` throws to come.
    double afterThrow(const st::Card &c, const std::array<int, 5> &dice, int left)
    {
        Turn t{c};
        Turn best{c};
        return thrown(t, best, dice, left);
    }

    // Points from here on when holding these dice (by position) and throwing the rest.
    double holding(const st::Card &c, const std::array<int, 5> &dice, std::array<bool, 5> hold, int left)
    {
        Turn t{c};
        Turn best{c};
        std::vector<int> kept;
        for (int i = 0; i < 5; ++i)
            if (hold[i])
                kept.push_back(dice[i]);
        return keep(t, best, kept, left);
    }

private:
    // One turn's values by (sorted dice, throws to come); NaN until worked out.
    struct Turn {
        st::Card card;
        std::vector<double> memo = std::vector<double>(2 * 3 * 16807, std::nan(""));
    };

    static std::string keyOf(const st::Card &c)
    {
        // What the future depends on: the filled boxes, the upper sum, and
        // whether the Pindrax box holds 50 or more.
        std::string k;
        for (int b = 0; b < 13; ++b)
            k += c.boxes[b] ? 'x' : '.';
        int upper = 0;
        for (int b = 0; b < 6; ++b)
            upper += c.boxes[b].value_or(0);
        k += std::to_string(upper);
        k += c.boxes[11].value_or(0) >= 50 ? 'P' : '-';
        return k;
    }

    static std::size_t encode(const int *dice, int n, int left, int kind)
    {
        std::array<int, 5> d{};
        std::copy(dice, dice + n, d.begin());
        for (int i = 1; i < n; ++i)  // insertion sort of at most five
            for (int j = i; j > 0 && d[j - 1] > d[j]; --j)
                std::swap(d[j - 1], d[j]);
        std::size_t k = 0;
        for (int i = 0; i < n; ++i)
            k = k * 7 + static_cast<std::size_t>(d[i]);
        return (k * 3 + static_cast<std::size_t>(left)) * 2 + static_cast<std::size_t>(kind);
    }

    template <typename F>
    static void forEachOutcome(const std::vector<int> &kept, F f)
    {
        const int free = 5 - static_cast<int>(kept.size());
        int n = 1;
        for (int i = 0; i < free; ++i)
            n *= 6;
        for (int o = 0; o < n; ++o) {
            std::array<int, 5> dice{};
            int i = 0;
            for (int k : kept)
                dice[i++] = k;
            for (int x = o; i < 5; ++i, x /= 6)
                dice[i] = 1 + x % 6;
            f(dice);
        }
    }

    // `best` is the same turn for the best play's solver (unused by it).
    double thrown(Turn &t, Turn &best, const std::array<int, 5> &dice, int left)
    {
        const std::size_t key = encode(dice.data(), 5, left, 0);
        if (!std::isnan(t.memo[key]))
            return t.memo[key];
        double v;
        const bool five = std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
        if (five) {
            // The throwing ends; 100 more while the Pindrax box holds 50 or more.
            st::Card c = t.card;
            int extra = 0;
            if (c.boxes[11].value_or(0) >= 50) {
                extra = 100;
                c.boxes[11] = *c.boxes[11] + 100;
            }
            v = extra + choose(c, dice);
        } else {
            v = choose(t.card, dice);  // the third throw, or Stand
            if (left > 0) {
                // Stand, then every keep once: the kept faces, not their places.
                std::vector<std::tuple<double, double, unsigned>> moves;
                double top = -1e300;
                if (level_) {
                    moves.emplace_back(best_->choose(t.card, dice), v, 0u);
                    top = std::get<0>(moves.back());
                }
                std::set<std::vector<int>> seen;
                for (int mask = 0; mask < 32; ++mask) {
                    std::vector<int> kept;
                    for (int i = 0; i < 5; ++i)
                        if (mask & (1 << i))
                            kept.push_back(dice[i]);
                    std::sort(kept.begin(), kept.end());
                    if (!seen.insert(kept).second)
                        continue;
                    if (!level_) {
                        v = std::max(v, keep(t, best, kept, left));
                        continue;
                    }
                    const double bestValue = best_->keep(best, best, kept, left);
                    top = std::max(top, bestValue);
                    // Holding all five is a move, never taken, but its value
                    // counts for the best.
                    if (kept.size() < 5)
                        moves.emplace_back(bestValue, keep(t, best, kept, left), keepShows(t.card, dice, kept));
                }
                if (level_)
                    v = ruleChoice(*level_, moves, top).value;
            }
        }
        t.memo[key] = v;
        return v;
    }

    double keep(Turn &t, Turn &best, const std::vector<int> &kept, int left)
    {
        const std::size_t key = encode(kept.data(), static_cast<int>(kept.size()), left, 1);
        if (!std::isnan(t.memo[key]))
            return t.memo[key];
        double sum = 0;
        int n = 0;
        forEachOutcome(kept, [&](const std::array<int, 5> &dice) {
            sum += thrown(t, best, dice, left - 1);
            ++n;
        });
        const double v = sum / n;
        t.memo[key] = v;
        return v;
    }

    const st::LevelRule *level_;
    std::unique_ptr<PlainSolver> best_;
    std::map<std::string, double> futures_;
};

// ---- the game's table --------------------------------------------------------------

st::Card cardInPlay(const Model &m)
{
    return strategyCard(m.card());
}

// One card played by a level through the game's own turn flow: the throw
// button, the hold buttons, Stand and the box click (the celebration window
// stood in for, with its bonus), with the dice scripted from `faces` and
// the level's numbers from `chances`. Any action a person could not take
// ends the game with a negative result.
int playThroughGame(const st::Player &level, const std::function<int()> &faces, const std::function<double()> &chances)
{
    auto chance = [&] { return level.drawsChance() ? chances() : 0.0; };
    test::GameTable t;
    Model &m = t.model;
    for (int turn = 0; turn < 13; ++turn) {
        int throws = 0;
        for (;;) {
            if (!t.throwEnabled())
                return -1000;  // the throw must be offered while throws remain
            test::Dice next{};
            for (int i = 0; i < 5; ++i)
                next[i] = m.die(i).held ? m.die(i).face : faces();
            t.throwDice(next);
            ++throws;
            if (m.phase() == Phase::ChoosingBox)
                break;
            const st::Advice a = level.advise(cardInPlay(m), strategyDice(m), throws, chance());
            if (!t.diceButtons())
                return -1001;  // neither Stand nor a hold can be pressed
            if (a.chooseBox) {
                t.game.cmdStand_Click();
                break;
            }
            for (int i = 0; i < 5; ++i)
                if (m.die(i).held != a.hold[i])
                    t.game.cmdHold_Click(i);
        }
        const st::Dice dice = strategyDice(m);
        const st::Advice a = level.advise(cardInPlay(m), dice, 3, chance());
        const int cell = cellOf(a.box);
        if (!a.chooseBox || !m.isEmpty(cell) || !boxShowsHand(m, cell))
            return -1003;  // a box that cannot be clicked
        if (st::scoreNow(cardInPlay(m), dice, a.box) != a.boxValue)
            return -1004;
        t.game.Box_Click(cell);
        if (m.cell(cell) != a.boxValue)
            return -1005;  // the engine's value of the box is not the game's
    }
    if (m.phase() != Phase::GameOver)
        return -1006;
    return m.cell(CellGrandTot).value_or(-1007);
}

// The Expert and every level below it, from the easiest, on one table.
struct Players {
    explicit Players(const st::Table &table) : expert(table)
    {
        for (const st::LevelRule &rule : st::LevelRules)
            levels.emplace_back(table, rule);
        for (const st::LevelRule &rule : st::FormerLevelRules)
            former.emplace_back(table, rule);
        for (const st::Level &l : levels)
            all.push_back(&l);
        all.push_back(&expert);
    }
    st::Expert expert;
    std::vector<st::Level> levels;
    std::vector<st::Level> former;  // the same levels by the rule they played by before
    std::vector<const st::Player *> all;  // the levels, then the Expert
};

// The whole table, worked out once for every test that needs it.
// The whole table, as the game has it: read from the cache folder, where
// the tests' set-up put it (worked out here when it is not there).
const st::Table &fullTable()
{
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 4);
    return table;
}

QString diceText(const std::array<int, 5> &d)
{
    return QStringLiteral("%1%2%3%4%5").arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3]).arg(d[4]);
}

}  // namespace

using DiceArray = std::array<int, 5>;
using HoldArray = std::array<bool, 5>;
Q_DECLARE_METATYPE(st::Card)
Q_DECLARE_METATYPE(DiceArray)
Q_DECLARE_METATYPE(HoldArray)
Q_DECLARE_METATYPE(st::Box)

class TestStrategy : public QObject {
    Q_OBJECT

private slots:
    void boxValuesAreTheGamesOnEveryThrow();

    void smallCardsMatchThePlainSolver_data();
    void smallCardsMatchThePlainSolver();
    void onesLastHasItsClosedForm();
    void chanceLastOnTheLastThrowIsWorkedOutByHand_data();
    void chanceLastOnTheLastThrowIsWorkedOutByHand();
    void lastBoxIsTheOnlyChoice();
    void choosingOnTheLastThrowWeighsWhatComesAfter();

    void fiveOfAKindEndsTheThrowing();
    void jokerMakesTheStraightsAndFullHouse_data();
    void jokerMakesTheStraightsAndFullHouse();
    void extraHundredIsCountedOnceAtTheThrow();
    void holdingAllFiveIsNeverAdvised();
    void beforeTheFirstThrowTheAdviceIsToThrow();

    void everyMoveIsWorthWhatThePlainSolverSays_data();
    void everyMoveIsWorthWhatThePlainSolverSays();
    void aGameAddsUpToItsStartPlusLuckLessCost();

    void fullTableAgreesWithTheValuesWorkedOutOnDemand();
    void progressRisesToOneAndCancelStops();
    void cacheFileRoundTripsAndRejectsDamage_data();
    void cacheFileRoundTripsAndRejectsDamage();
    void cacheFolderFollowsXdg();
    void unwritableCacheIsNoFailure();
    void cacheThatIsNoFileIsLeftAlone_data();
    void cacheThatIsNoFileIsLeftAlone();
    void cacheThatIsNoFileLeavesTheTableToTheRun_data();
    void cacheThatIsNoFileLeavesTheTableToTheRun();
    void stopEndsTheWorkerAtOnceAtAnyPoint();
    void workSeesACancelBeforeItsNextPiece_data();
    void workSeesACancelBeforeItsNextPiece();
    void toolNamesTheValueItRefuses_data();
    void toolNamesTheValueItRefuses();
    void freshTableThatCannotBeStoredIsAFailure();
    void simulationNeedsNoMemoryPerGame();

    void levelsWeighEveryMoveByTheirRule();
    void levelsStayWithinTheirBounds();
    void absurdChoicesAreRareWhereTheBestIsPlain_data();
    void absurdChoicesAreRareWhereTheBestIsPlain();
    void absurdChoicesAreRareInWholeGames();
    void noLevelMakesTheOldCasualBlunders_data();
    void noLevelMakesTheOldCasualBlunders();
    void aLevelsChoiceReplaysFromItsNumber();
    void levelsExpectedScoreMatchesThePlainSolver_data();
    void levelsExpectedScoreMatchesThePlainSolver();
    void levelsPlayTheGamesRulesThroughItsTurnFlow();
    void levelsScoreInTheirOrder();
    void levelsExactScoresAgreeWithTheirSimulation();
    void toolPrintsEachLevelsExactScoreBesideItsGames();
};

// Every ordered throw, every box, with and without the joker.
void TestStrategy::boxValuesAreTheGamesOnEveryThrow()
{
    int checked = 0;
    for (int o = 0; o < 7776; ++o) {
        std::array<int, 5> d{};
        for (int i = 0, x = o; i < 5; ++i, x /= 6)
            d[i] = 1 + x % 6;
        for (bool joker : {false, true})
            for (int b = 0; b < 13; ++b) {
                const int mine = st::boxValue(static_cast<Box>(b), d, joker);
                if (mine != rulesValue(b, d, joker))
                    QFAIL(qPrintable(QStringLiteral("%1 on %2 (joker %3): %4, the game says %5")
                                         .arg(QLatin1String(st::boxName(static_cast<Box>(b))), diceText(d))
                                         .arg(joker)
                                         .arg(mine)
                                         .arg(rulesValue(b, d, joker))));
                ++checked;
            }
    }
    QCOMPARE(checked, 7776 * 2 * 13);
}

void TestStrategy::smallCardsMatchThePlainSolver_data()
{
    QTest::addColumn<st::Card>("start");
    //                                       1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    QTest::newRow("Chance left, Pindrax 0") << card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    QTest::newRow("Chance left, Pindrax 50") << card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("Ones left, bonus needs three") << card({E, 10, 15, 20, 15, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("Sixes and Chance, bonus in reach") << card({3, 6, 9, 12, 15, E, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("Pindrax and Full House") << card({1, 2, 3, 4, 5, 6, 0, 0, E, 0, 0, E, 0});
    QTest::newRow("straights and Full House, every joker")
        << card({0, 0, 0, 0, 0, 0, 9, 0, E, E, E, 0, 17});
    QTest::newRow("straights, no joker on threes") << card({1, 2, E, 4, 5, 6, 9, 0, 0, E, E, 50, 17});
    QTest::newRow("kinds and Pindrax") << card({1, 2, 3, 4, 5, 6, E, E, 0, 30, 40, E, 17});
    QTest::newRow("Fives, Sixes, Pindrax 150") << card({3, 6, 9, 12, E, E, 20, 0, 25, 30, 40, 150, 22});
}

// The table's values on demand and Expert's choices against the plain solver:
// from the start of the turn, and after each throw of a few sample throws.
void TestStrategy::smallCardsMatchThePlainSolver()
{
    QFETCH(st::Card, start);
    PlainSolver plain;
    st::Table table;  // not computed: the values come on demand
    const st::Expert expert(table);
    const double want = plain.future(start);
    QVERIFY(std::abs(table.turnStartValue(start) - want) < 1e-9);
    QVERIFY(std::abs(expert.expectedFinal(start) - (plainTotal(start) + want)) < 1e-9);

    const std::array<std::array<int, 5>, 6> samples = {{
        {1, 2, 3, 4, 6}, {6, 6, 5, 6, 2}, {3, 3, 1, 1, 5}, {2, 3, 4, 5, 5}, {4, 4, 4, 4, 1}, {6, 1, 5, 2, 2}}};
    for (const auto &dice : samples) {
        for (int throwsMade = 1; throwsMade <= 3; ++throwsMade) {
            const st::Advice a = expert.advise(start, dice, throwsMade);
            QVERIFY(a.expectedFinal.has_value());
            const double best = throwsMade == 3 ? plain.choose(start, dice) : plain.afterThrow(start, dice, 3 - throwsMade);
            const QString where = diceText(dice) + QStringLiteral(" throw %1").arg(throwsMade);
            QVERIFY2(std::abs(*a.expectedFinal - (plainTotal(start) + best)) < 1e-9, qPrintable(where));
            // The advised move itself reaches the best value.
            double got;
            if (a.chooseBox) {
                QVERIFY2(!start.filled(a.box), qPrintable(where));
                st::Card next = start;
                next.set(a.box, rulesValue(static_cast<int>(a.box), dice, false));
                QCOMPARE(a.boxValue, *next.boxes[static_cast<int>(a.box)]);
                got = plainTotal(next) - plainTotal(start) + plain.future(next);
            } else {
                QVERIFY2(throwsMade < 3, qPrintable(where));
                got = plain.holding(start, dice, a.hold, 3 - throwsMade);
            }
            QVERIFY2(std::abs(got - best) < 1e-9, qPrintable(where + QStringLiteral(": %1 instead of %2").arg(got).arg(best)));
        }
    }
}

// Ones as the last box, far from the bonus, Pindrax box 0: hold every one.
// Each die would end a one with chance 1 - (5/6)^3, but a five of a kind of
// another face thrown with all five dice ends the turn early.
void TestStrategy::onesLastHasItsClosedForm()
{
    const st::Card c = card({E, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0});
    const double fiveOther = 5.0 / 7776.0;              // five of a kind of 2..6
    const double noOneYet = std::pow(5.0 / 6.0, 5);     // five dice, no one
    const double free = 5.0 * (1 - std::pow(5.0 / 6.0, 3));
    const double lostFirst = fiveOther * 5.0 * (1 - std::pow(5.0 / 6.0, 2));  // two throws of five dice lost
    const double lostSecond = (noOneYet - fiveOther) * fiveOther * 5.0 / 6.0; // one throw of five dice lost
    const double want = free - lostFirst - lostSecond;
    st::Table table;
    QVERIFY2(std::abs(table.turnStartValue(c) - want) < 1e-12,
             qPrintable(QString::number(table.turnStartValue(c), 'f', 12) + QStringLiteral(" vs ") + QString::number(want, 'f', 12)));

    // Holding the ones and throwing the rest; no ones: throw all five.
    const st::Expert expert(table);
    const st::Advice a = expert.advise(c, {1, 4, 1, 6, 2}, 1);
    QVERIFY(!a.chooseBox);
    QCOMPARE(a.hold, (std::array<bool, 5>{true, false, true, false, false}));
    const st::Advice b = expert.advise(c, {3, 4, 5, 6, 2}, 2);
    QVERIFY(!b.chooseBox);
    QCOMPARE(b.hold, (std::array<bool, 5>{}));
}

void TestStrategy::chanceLastOnTheLastThrowIsWorkedOutByHand_data()
{
    QTest::addColumn<int>("pindrax");
    QTest::addColumn<DiceArray>("dice");
    QTest::addColumn<bool>("stand");
    QTest::addColumn<HoldArray>("hold");
    QTest::addColumn<double>("points");  // still to come
    // One throw left, so no die held by chance can end the turn early: hold
    // the faces above 3.5, the mean of a new die...
    QTest::newRow("hold high faces") << 0 << std::array<int, 5>{6, 1, 5, 2, 6} << false
                                     << std::array<bool, 5>{true, false, true, false, true} << 17 + 2 * 3.5;
    QTest::newRow("stand on four sixes and a five")
        << 0 << std::array<int, 5>{6, 6, 5, 6, 6} << true << std::array<bool, 5>{} << 29.0;
    // ... unless a five of a kind is worth 100 more: throw the five for a
    // one-in-six chance of five sixes.
    QTest::newRow("throw for the extra 100")
        << 50 << std::array<int, 5>{6, 6, 5, 6, 6} << false << std::array<bool, 5>{true, true, false, true, true}
        << 24 + 3.5 + 100.0 / 6;
    QTest::newRow("four of a kind of ones for the extra 100")
        << 50 << std::array<int, 5>{1, 1, 1, 6, 1} << false << std::array<bool, 5>{true, true, true, false, true}
        << 4 + 3.5 + 100.0 / 6;
}

void TestStrategy::chanceLastOnTheLastThrowIsWorkedOutByHand()
{
    QFETCH(int, pindrax);
    QFETCH(DiceArray, dice);
    QFETCH(bool, stand);
    QFETCH(HoldArray, hold);
    QFETCH(double, points);
    const st::Card c = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, pindrax, E});
    st::Table table;
    const st::Advice a = st::Expert(table).advise(c, dice, 2);
    QCOMPARE(a.chooseBox, stand);
    if (stand)
        QCOMPARE(a.box, Box::Chance);
    else
        QCOMPARE(a.hold, hold);
    QVERIFY(std::abs(*a.expectedFinal - (c.total() + points)) < 1e-12);
}

void TestStrategy::lastBoxIsTheOnlyChoice()
{
    st::Table table;
    const st::Expert expert(table);
    const st::Card c = card({3, 6, 9, 12, 15, 18, 20, 0, 25, 30, 40, 50, E});  // upper 63: bonus on the card
    QCOMPARE(c.total(), 63 + 35 + 20 + 25 + 30 + 40 + 50);
    const st::Advice a = expert.advise(c, {2, 2, 3, 3, 3}, 3);
    QVERIFY(a.chooseBox);
    QCOMPARE(a.box, Box::Chance);
    QCOMPARE(a.boxValue, 13);
    QCOMPARE(*a.expectedFinal, double(c.total() + 13));
}

// Full House and Chance left, dice 2-2-3-3-3 after the third throw: Full
// House now for 25 and Chance later, or Chance now for 13 and Full House later.
void TestStrategy::choosingOnTheLastThrowWeighsWhatComesAfter()
{
    const st::Card c = card({1, 2, 3, 4, 5, 6, 9, 0, E, 30, 40, 0, E});
    st::Table table;
    const st::Expert expert(table);
    st::Card fh = c, ch = c;
    fh.set(Box::FullHouse, 25);
    ch.set(Box::Chance, 13);
    const double viaFullHouse = 25 + table.turnStartValue(fh);
    const double viaChance = 13 + table.turnStartValue(ch);
    QVERIFY(viaFullHouse > viaChance);
    const st::Advice a = expert.advise(c, {2, 2, 3, 3, 3}, 3);
    QCOMPARE(a.box, Box::FullHouse);
    QCOMPARE(a.boxValue, 25);
    QVERIFY(std::abs(*a.expectedFinal - (c.total() + viaFullHouse)) < 1e-12);
    // The same dice with throws left: the same choice, as Stand.
    const st::Advice b = expert.advise(c, {2, 2, 3, 3, 3}, 1);
    QVERIFY(b.chooseBox);
    QCOMPARE(b.box, Box::FullHouse);
}

// Five of a kind on the first throw is a choice at once, for every level.
void TestStrategy::fiveOfAKindEndsTheThrowing()
{
    st::Table table;
    const st::Card c = card({1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    // Throwing again would be better without the rule: five 1s make only 5 in Chance.
    const Players players(table);
    for (const st::Player *p : players.all) {
        for (double chance : {0.0, 0.5, 0.999}) {
            const st::Advice a = p->advise(c, {1, 1, 1, 1, 1}, 1, chance);
            QVERIFY2(a.chooseBox, p->name());
            QCOMPARE(a.box, Box::Chance);
            QCOMPARE(a.boxValue, 5);
        }
    }
    // The plain solver agrees that five 1s on the first throw end the turn at 5.
    PlainSolver plain;
    QCOMPARE(plain.afterThrow(c, {1, 1, 1, 1, 1}, 2), 5.0);
}

void TestStrategy::jokerMakesTheStraightsAndFullHouse_data()
{
    QTest::addColumn<st::Card>("start");
    QTest::addColumn<Box>("best");
    QTest::addColumn<int>("value");
    //                                            1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    QTest::newRow("Pindrax 0, fours filled: High Straight 40")
        << card({1, 2, 3, 8, 5, 6, 9, 0, E, E, E, 0, 17}) << Box::HighStraight << 40;
    QTest::newRow("Pindrax 150, fours filled: High Straight 40")
        << card({1, 2, 3, 8, 5, 6, 9, 0, E, E, E, 150, 17}) << Box::HighStraight << 40;
    QTest::newRow("fours empty: no joker, Fours 20")
        << card({1, 2, 3, E, 5, 6, 9, 0, E, E, E, 0, 17}) << Box::Fours << 20;
    QTest::newRow("Pindrax empty: no joker, Pindrax 50")
        << card({1, 2, 3, 8, 5, 6, 9, 0, E, E, E, E, 17}) << Box::Pindrax << 50;
    QTest::newRow("only Full House and Chance: Full House 25")
        << card({1, 2, 3, 8, 5, 6, 9, 0, E, 0, 0, 0, E}) << Box::FullHouse << 25;
}

// Five 4s chosen from: the joker decides what the lower boxes are worth.
void TestStrategy::jokerMakesTheStraightsAndFullHouse()
{
    QFETCH(st::Card, start);
    QFETCH(Box, best);
    QFETCH(int, value);
    st::Table table;
    const st::Advice a = st::Expert(table).advise(start, {4, 4, 4, 4, 4}, 2);
    QVERIFY(a.chooseBox);
    QCOMPARE(a.box, best);
    QCOMPARE(a.boxValue, value);
    const bool joker = start.filled(Box::Pindrax) && start.filled(Box::Fours);
    QCOMPARE(start.joker({4, 4, 4, 4, 4}), joker);
    QCOMPARE(st::scoreNow(start, {4, 4, 4, 4, 4}, Box::LowStraight), joker ? 30 : 0);
    QCOMPARE(st::scoreNow(start, {4, 4, 4, 4, 4}, Box::FullHouse), joker ? 25 : 0);
    PlainSolver plain;
    QVERIFY(std::abs(*a.expectedFinal - (plainTotal(start) + plain.choose(start, {4, 4, 4, 4, 4}))) < 1e-9);
}

// While the Pindrax box holds 50, a five of a kind thrown brings 100 at the
// throw: in the value before the throw, not again once it is on the card.
void TestStrategy::extraHundredIsCountedOnceAtTheThrow()
{
    st::Table table;
    const st::Expert expert(table);
    const st::Card with50 = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 50, E});
    const st::Card with0 = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    // At least the first throw's 6 chances in 7776 of 100 more.
    QVERIFY(table.turnStartValue(with50) > table.turnStartValue(with0) + 100.0 * 6 / 7776);
    // Thrown: the game has written 150; what is left is Chance's 10.
    const st::Card after = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 150, E});
    const st::Advice a = expert.advise(after, {2, 2, 2, 2, 2}, 1);
    QVERIFY(a.chooseBox);
    QCOMPARE(*a.expectedFinal, double(after.total() + 10));
    // One throw to come with four 2s held: a sixth of 100 more.
    const st::Advice b = expert.advise(with50, {2, 2, 2, 2, 1}, 2);
    QVERIFY(!b.chooseBox);
    QCOMPARE(b.hold, (std::array<bool, 5>{true, true, true, true, false}));
    QVERIFY(std::abs(*b.expectedFinal - (with50.total() + 8 + 3.5 + 100.0 / 6)) < 1e-12);
}

// Holding all five and throwing changes no die, so it is never better than
// Stand: the advice is then Stand.
void TestStrategy::holdingAllFiveIsNeverAdvised()
{
    st::Table table;
    const st::Expert expert(table);
    const st::Card c = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    int throwing = 0;
    for (int o = 0; o < 7776; o += 7) {
        std::array<int, 5> d{};
        for (int i = 0, x = o; i < 5; ++i, x /= 6)
            d[i] = 1 + x % 6;
        for (int t = 1; t <= 2; ++t) {
            const st::Advice a = expert.advise(c, d, t);
            if (a.chooseBox)
                continue;
            ++throwing;
            QVERIFY2(!std::all_of(a.hold.begin(), a.hold.end(), [](bool h) { return h; }), qPrintable(diceText(d)));
        }
    }
    QVERIFY(throwing > 500);
}

// Before the first throw of a turn (and with no faces on the dice at all, as
// at start-up) every level says: throw all five.
void TestStrategy::beforeTheFirstThrowTheAdviceIsToThrow()
{
    st::Table table;
    const st::Expert expert(table);
    const Players players(table);
    const st::Card c = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    for (const st::Player *p : players.all) {
        for (const auto &[dice, throwsMade] : {std::pair{DiceArray{6, 6, 6, 6, 5}, 0}, std::pair{DiceArray{}, 1},
                                                std::pair{DiceArray{}, 3}, std::pair{DiceArray{1, 2, 7, 1, 1}, 2}}) {
            const st::Advice a = p->advise(c, dice, throwsMade, 0.3);
            QVERIFY2(!a.chooseBox, p->name());
            QCOMPARE(a.hold, HoldArray{});
        }
    }
    // Expert's expected score at the start of the turn is the table's.
    const st::Advice a = expert.advise(c, {6, 6, 6, 6, 5}, 0);
    QCOMPARE(*a.expectedFinal, c.total() + table.turnStartValue(c));
    QVERIFY(!expert.advise(c, {}, 1).expectedFinal);
}

void TestStrategy::everyMoveIsWorthWhatThePlainSolverSays_data()
{
    QTest::addColumn<st::Card>("start");
    //                                       1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    QTest::newRow("Chance left, Pindrax 50") << card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("Sixes and Chance, bonus in reach") << card({3, 6, 9, 12, 15, E, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("straights and Full House, every joker")
        << card({0, 0, 0, 0, 0, 0, 9, 0, E, E, E, 0, 17});
    QTest::newRow("kinds and Pindrax") << card({1, 2, 3, 4, 5, 6, E, E, 0, 30, 40, E, 17});
    QTest::newRow("Fours and the straights, joker on fours")
        << card({3, 6, 9, E, 15, 18, 20, 0, 25, E, E, 50, 22});
}

// The value of every move after a throw against the plain solver, which
// plays each move out through every outcome; the Expert's own move is the best.
void TestStrategy::everyMoveIsWorthWhatThePlainSolverSays()
{
    QFETCH(st::Card, start);
    PlainSolver plain;
    st::Table table;
    const st::Expert expert(table);
    const std::array<DiceArray, 6> samples = {{
        {1, 2, 3, 4, 6}, {6, 6, 5, 6, 2}, {3, 3, 1, 1, 5}, {2, 3, 4, 5, 5}, {4, 1, 4, 4, 4}, {4, 4, 4, 4, 4}}};
    int moves = 0;
    for (const auto &dice : samples) {
        const bool five = std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
        // After a five of a kind the game has already written its 100.
        st::Card c = start;
        if (five && c.value(Box::Pindrax) >= 50)
            c.set(Box::Pindrax, c.value(Box::Pindrax) + 100);
        for (int throwsMade = 1; throwsMade <= 3; ++throwsMade) {
            const QString where = diceText(dice) + QStringLiteral(" throw %1").arg(throwsMade);
            const st::Choices ch = expert.choices(c, dice, throwsMade);
            const bool choosing = throwsMade == 3 || five;
            QVERIFY2(ch.choosingBox == choosing, qPrintable(where));
            QCOMPARE(ch.throwsLeft, choosing ? 0 : 3 - throwsMade);
            const st::Advice advice = expert.advise(c, dice, throwsMade);
            QVERIFY2(ch.best == *advice.expectedFinal, qPrintable(where));

            std::set<std::array<int, 7>> keeps;
            std::set<int> boxes;
            double lowest = 1e300;
            bool advisedFound = false;
            for (const st::Choice &m : ch.moves) {
                ++moves;
                double want = 0;
                switch (m.kind) {
                case st::Choice::Kind::Box: {
                    QVERIFY2(choosing && !c.filled(m.box), qPrintable(where));
                    QVERIFY2(boxes.insert(static_cast<int>(m.box)).second, qPrintable(where));
                    QCOMPARE(m.boxValue, st::scoreNow(c, dice, m.box));
                    st::Card next = c;
                    next.set(m.box, m.boxValue);
                    want = plainTotal(next) + plain.future(next);
                    advisedFound = advisedFound || (advice.chooseBox && advice.box == m.box);
                    break;
                }
                case st::Choice::Kind::Stand:
                    QVERIFY2(!choosing && &m == &ch.moves.front(), qPrintable(where));
                    want = plainTotal(c) + plain.choose(c, dice);
                    advisedFound = advisedFound || advice.chooseBox;
                    break;
                case st::Choice::Kind::Keep: {
                    QVERIFY2(!choosing, qPrintable(where));
                    // The faces held, the leftmost of each face, and each keep once.
                    std::array<int, 7> held{};
                    std::array<int, 7> seen{};
                    int n = 0;
                    for (int i = 0; i < 5; ++i) {
                        ++seen[dice[i]];
                        if (m.hold[i]) {
                            ++held[dice[i]];
                            ++n;
                            QVERIFY2(held[dice[i]] == seen[dice[i]], qPrintable(where));
                        }
                    }
                    QVERIFY2(held == m.kept && n == m.held, qPrintable(where));
                    QVERIFY2(keeps.insert(m.kept).second, qPrintable(where));
                    want = plainTotal(c) + plain.holding(c, dice, m.hold, 3 - throwsMade);
                    advisedFound = advisedFound || (!advice.chooseBox && advice.hold == m.hold);
                    break;
                }
                }
                QVERIFY2(std::abs(m.value - want) < 1e-9,
                         qPrintable(where + QStringLiteral(": %1 instead of %2").arg(m.value, 0, 'f', 9).arg(want, 0, 'f', 9)));
                QVERIFY2(m.cost >= 0 && std::abs(m.cost - (ch.best - m.value)) < 1e-9, qPrintable(where));
                lowest = std::min(lowest, m.cost);
            }
            QCOMPARE(lowest, 0.0);
            QVERIFY2(advisedFound, qPrintable(where));
            // Every empty box, or Stand and every keep of the throw.
            int empty = 0;
            for (int b = 0; b < 13; ++b)
                empty += c.boxes[b] ? 0 : 1;
            if (choosing) {
                QCOMPARE(int(boxes.size()), empty);
            } else {
                int subsets = 1;
                std::array<int, 7> n{};
                for (int f : dice)
                    ++n[f];
                for (int f = 1; f <= 6; ++f)
                    subsets *= n[f] + 1;
                QCOMPARE(int(keeps.size()), subsets);
                QCOMPARE(int(ch.moves.size()), subsets + 1);
            }
        }
    }
    QVERIFY(moves > 100);
}

// Whatever the moves, the values add up along a game: the empty card's
// expected score, plus the luck of every throw (the best value after it less
// the value of the move before it), less the cost of every move, is the final
// score. Here the moves are drawn at random, so most of them cost something.
void TestStrategy::aGameAddsUpToItsStartPlusLuckLessCost()
{
    const st::Expert expert(fullTable());
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        st::DiceRng rng(seed);
        st::Card c;
        const double start = expert.expectedFinal(c);
        double before = start, luck = 0, cost = 0;
        int moves = 0;
        for (int turn = 0; turn < 13; ++turn) {
            st::Dice dice{};
            std::array<bool, 5> hold{};
            for (int throwsMade = 1;; ++throwsMade) {
                for (int i = 0; i < 5; ++i)
                    if (!hold[i])
                        dice[i] = rng.face();
                if (st::isPindrax(dice) && c.value(Box::Pindrax) >= 50)
                    c.set(Box::Pindrax, c.value(Box::Pindrax) + 100);
                st::Choices ch = expert.choices(c, dice, throwsMade);
                luck += ch.best - before;
                const st::Choice m = ch.moves[rng.next() % ch.moves.size()];
                cost += m.cost;
                before = m.value;
                ++moves;
                if (m.kind == st::Choice::Kind::Keep) {
                    hold = m.hold;
                    continue;
                }
                if (m.kind == st::Choice::Kind::Stand) {
                    ch = expert.choices(c, dice, 3);
                    QCOMPARE(ch.best, before);  // standing is worth its best box
                    const st::Choice box = ch.moves[rng.next() % ch.moves.size()];
                    cost += box.cost;
                    before = box.value;
                    c.set(box.box, box.boxValue);
                } else {
                    c.set(m.box, m.boxValue);
                }
                break;
            }
            // The box's value is what the card expects from the next turn on.
            QVERIFY(std::abs(before - expert.expectedFinal(c)) < 1e-9);
        }
        QVERIFY(c.complete());
        QVERIFY2(std::abs(start + luck - cost - c.total()) < 1e-9,
                 qPrintable(QStringLiteral("seed %1: %2 + %3 - %4 for %5").arg(seed).arg(start).arg(luck).arg(cost).arg(c.total())));
        QVERIFY(cost > 20);
    }
}

void TestStrategy::fullTableAgreesWithTheValuesWorkedOutOnDemand()
{
    const st::Table &full = fullTable();
    QVERIFY(full.ready());
    QCOMPARE(full.stateCount(), std::size_t(524352));
    const std::array<st::Card, 4> cards = {
        card({E, E, E, E, E, E, E, E, E, E, E, E, E}),
        card({1, 2, E, 4, 5, 6, 9, 0, 0, E, E, 50, 17}),
        card({3, 6, 9, 12, E, E, 20, 0, 25, 30, 40, 150, 22}),
        card({E, 8, E, 16, E, 30, E, E, 25, E, 40, 0, E}),
    };
    st::Table onDemand;
    for (size_t i = 1; i < cards.size(); ++i)
        QVERIFY(std::abs(full.turnStartValue(cards[i]) - onDemand.turnStartValue(cards[i])) < 1e-9);
    // A card no game gives (five ones make at most 5) is read as the nearest
    // one it can: Ones at 5.
    const st::Expert expert(full);
    const st::Card odd = card({7, E, E, E, E, E, 0, 0, 0, 0, 0, 0, 0});
    QCOMPARE(full.turnStartValue(odd), full.turnStartValue(card({5, E, E, E, E, E, 0, 0, 0, 0, 0, 0, 0})));
    QVERIFY(std::isfinite(*expert.advise(odd, {6, 6, 6, 6, 5}, 2).expectedFinal));
    // The empty card: more than any sample card's points to come.
    const double start = full.turnStartValue(cards[0]);
    QVERIFY(start > 200 && start < 300);
    qInfo("Expected final score of optimal play: %.6f", start);
}

void TestStrategy::progressRisesToOneAndCancelStops()
{
    QList<double> seen;
    std::atomic<bool> cancel{false};
    st::Table t;
    QVERIFY(!t.compute(2, [&](double f) {
        seen.append(f);
        if (f > 0.3)
            cancel = true;
    }, &cancel));
    QVERIFY(!t.ready());
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), 0.0);
    QVERIFY(seen.last() < 1.0);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));

    // A copy of the full table's values, read back from a file, reports 1 at once.
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("t.bin")).toStdString();
    QVERIFY(fullTable().save(path));
    seen.clear();
    QCOMPARE(t.loadOrCompute(path, 2, [&](double f) { seen.append(f); }), st::Table::Source::Loaded);
    QCOMPARE(seen, QList<double>{1.0});
    QVERIFY(t.ready());
}

void TestStrategy::cacheFileRoundTripsAndRejectsDamage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("intact") << "";
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("one value changed") << "flip";
    QTest::newRow("another version") << "version";
    QTest::newRow("longer") << "append";
    QTest::newRow("empty") << "empty";
    QTest::newRow("missing") << "missing";
    // Edited by hand, the checksum made to match: numbers no card can score.
    QTest::newRow("a value of 1e17, summed again") << "1e17";
    QTest::newRow("a negative value, summed again") << "-1";
    QTest::newRow("a value past the most a card scores, summed again") << "1575.5";
}

void TestStrategy::cacheFileRoundTripsAndRejectsDamage()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("sub/strategy.bin")).toStdString();
    QVERIFY(fullTable().save(path));
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        if (damage == u"flip") {
            f.seekg(100000);
            const char was = static_cast<char>(f.get());
            f.seekp(100000);
            f.put(static_cast<char>(was ^ 0x10));
        } else if (damage == u"version") {
            f.seekp(8);
            f.put('\x07');
        } else if (damage == u"append") {
            f.seekp(0, std::ios::end);
            f.put('x');
        } else if (bool number = false; damage.toDouble(&number), number) {
            // The header (magic, version, value size, count, checksum), then the values.
            std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            const double value = damage.toDouble();
            std::memcpy(bytes.data() + 32 + 8 * 1000, &value, sizeof value);
            std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the values' bytes
            for (std::size_t i = 32; i < bytes.size(); ++i) {
                h ^= static_cast<unsigned char>(bytes[i]);
                h *= 1099511628211ull;
            }
            std::memcpy(bytes.data() + 24, &h, sizeof h);
            f.seekp(0);
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    if (damage == u"truncate")
        std::filesystem::resize_file(path, 4000000);
    if (damage == u"empty")
        std::filesystem::resize_file(path, 0);
    if (damage == u"missing")
        std::filesystem::remove(path);

    st::Table t;
    const st::Card sample = card({1, 2, E, 4, 5, 6, 9, 0, 0, E, E, 50, 17});
    QCOMPARE(t.load(path), damage.isEmpty());
    if (damage.isEmpty()) {
        QVERIFY(t.ready());
        QCOMPARE(t.turnStartValue(st::Card{}), fullTable().turnStartValue(st::Card{}));
        QCOMPARE(t.turnStartValue(sample), fullTable().turnStartValue(sample));
        return;
    }
    QVERIFY(!t.ready());
    if (damage == u"flip") {
        // A damaged cache is worked out afresh and written again.
        QCOMPARE(t.loadOrCompute(path, 4), st::Table::Source::Computed);
        QCOMPARE(t.turnStartValue(sample), fullTable().turnStartValue(sample));
        st::Table again;
        QVERIFY(again.load(path));
    }
}

void TestStrategy::cacheFolderFollowsXdg()
{
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME"), oldHome = qgetenv("HOME");
    qputenv("XDG_CACHE_HOME", "/somewhere/cache");
    QCOMPARE(QString::fromStdString(st::Table::defaultCachePath()),
             QStringLiteral("/somewhere/cache/Pindrax/strategy-v%1.bin").arg(st::Table::FormatVersion));
    qputenv("XDG_CACHE_HOME", "relative/is/ignored");
    qputenv("HOME", "/home/someone");
    QCOMPARE(QString::fromStdString(st::Table::defaultCachePath()),
             QStringLiteral("/home/someone/.cache/Pindrax/strategy-v%1.bin").arg(st::Table::FormatVersion));
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("HOME");
    QVERIFY(st::Table::defaultCachePath().empty());
    qputenv("XDG_CACHE_HOME", oldCache);
    qputenv("HOME", oldHome);
}

void TestStrategy::unwritableCacheIsNoFailure()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a-file"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A folder that cannot be made: its parent is a file.
    const std::string path = (file + QStringLiteral("/strategy.bin")).toStdString();
    QVERIFY(!fullTable().save(path));
    st::Table t;
    QVERIFY(!t.load(path));
    QVERIFY(!st::Table().save(dir.filePath(QStringLiteral("x")).toStdString()));  // not ready: nothing written
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x"))));
}

namespace {

QString toolPath() { return QDir(test::programDir()).filePath(QStringLiteral("pindrax-strategy")); }

struct ToolRun {
    bool finished = false;
    int status = -1;
    QString out, err;
};

ToolRun runTool(const QStringList &args, int ms)
{
    QProcess p;
    p.start(toolPath(), args);
    ToolRun r;
    if (!p.waitForStarted(test::deadline(10000)))
        return r;
    r.finished = p.waitForFinished(ms);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(test::deadline(10000));
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// What stands at a path, as lstat sees it, and where a link leads.
struct Standing {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    QString target;
    bool operator==(const Standing &) const = default;
};
Standing standing(const QString &path)
{
    Standing s;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s = {true, st.st_mode, st.st_ino, QFileInfo(path).symLinkTarget()};
    return s;
}

}  // namespace

void TestStrategy::cacheThatIsNoFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"FIFO", "link to a FIFO", "link to /dev/zero", "link to /dev/null", "folder", "dangling link"})
        QTest::newRow(kind) << kind;
}

// Whatever stands at the cache's path and is no file: the load refuses it
// without blocking in the open (a FIFO) or reading without end (/dev/zero),
// saying what it is; a save of the whole table refuses it as well; and the
// game's worker on that path gets on with working the table out, leaving it
// as it was. (How the run then plays by a table of its own, to the end, is
// the test below, for the game and for the tool.)
void TestStrategy::cacheThatIsNoFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strategy.bin"));
    test::makeNotAFile(kind, path, dir.path());
    if (QTest::currentTestFailed())
        return;
    const Standing before = standing(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const Standing devNull = standing(QStringLiteral("/dev/null"));

    std::string problem;
    st::Table t;
    QVERIFY(!t.load(path.toStdString(), nullptr, &problem));
    QVERIFY2(QString::fromStdString(problem).contains(QLatin1String("not a file")), problem.c_str());
    problem.clear();
    QVERIFY(!fullTable().save(path.toStdString(), &problem));
    QVERIFY2(QString::fromStdString(problem).contains(QLatin1String("not a file")), problem.c_str());

    StrategyTable table(path.toStdString());
    table.prepare();
    QTRY_VERIFY_WITH_TIMEOUT(table.progress() > 0 || table.ready(), test::deadline(120000));
    table.stop();

    QCOMPARE(standing(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
    QCOMPARE(standing(QStringLiteral("/dev/null")), devNull);
}

void TestStrategy::cacheThatIsNoFileLeavesTheTableToTheRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("user");
    QTest::newRow("FIFO, game") << "FIFO" << "game";
    QTest::newRow("link to /dev/null, game") << "link to /dev/null" << "game";
    QTest::newRow("folder, tool") << "folder" << "tool";
    QTest::newRow("link to /dev/zero, tool") << "link to /dev/zero" << "tool";
}

// To the end: the table is worked out for the run and never stored there.
void TestStrategy::cacheThatIsNoFileLeavesTheTableToTheRun()
{
    QFETCH(QString, kind);
    QFETCH(QString, user);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strategy.bin"));
    test::makeNotAFile(kind, path, dir.path());
    if (QTest::currentTestFailed())
        return;
    const Standing before = standing(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const Standing devNull = standing(QStringLiteral("/dev/null"));

    if (user == "tool") {
        // Never waits on it, works the table out in memory, says so, and ends well.
        const ToolRun r = runTool({"--games", "0", "--no-levels", "--cache", path}, test::deadline(120000));
        QVERIFY2(r.finished, qPrintable("the tool did not finish; it said: " + r.err));
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains(path) && r.err.contains("not a file"), qPrintable(r.err));
        QVERIFY(r.out.startsWith("Expected final score of optimal play: 254.5"));
    } else {
        // The game's table: its worker neither blocks in the open nor
        // replaces what is there; the Expert and the hints get their table.
        StrategyTable table(path.toStdString());
        table.prepare();
        QTRY_VERIFY_WITH_TIMEOUT(table.ready(), test::deadline(120000));
        QCOMPARE(table.expert().expectedFinal(st::Card{}), fullTable().turnStartValue(st::Card{}));
    }
    QCOMPARE(standing(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
    QCOMPARE(standing(QStringLiteral("/dev/null")), devNull);
}

void TestStrategy::stopEndsTheWorkerAtOnceAtAnyPoint()
{
    // From the start of the load to the end of the work: a stop returns, the
    // worker gone, within moments. The figures go to the log.
    QTemporaryDir dir;
    QList<double> waits;
    for (double at : {0.0, 0.05, 0.3, 0.6, 0.9}) {
        StrategyTable table(dir.filePath(QStringLiteral("none/strategy.bin")).toStdString());
        table.prepare();
        if (at > 0)
            QTRY_VERIFY_WITH_TIMEOUT(table.progress() >= at || table.ready(), test::deadline(120000));
        QElapsedTimer clock;
        clock.start();
        table.stop();
        waits << static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // Only a bound on a hang: how soon the work sees a cancel is shown
        // by workSeesACancelBeforeItsNextPiece, by what it does, not when.
        QVERIFY2(waits.last() < test::deadline(60000), qPrintable(QString("%1 ms").arg(waits.last())));
        if (!table.ready())
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none/strategy.bin"))));
    }
    QStringList figures;
    for (double w : waits)
        figures << QString::number(w, 'f', 2);
    qInfo("stop() took %s ms at 0%%, 5%%, 30%%, 60%% and 90%% of the work", qPrintable(figures.join(", ")));
    // A load told to stop reads no further.
    const std::string path = dir.filePath(QStringLiteral("t.bin")).toStdString();
    QVERIFY(fullTable().save(path));
    std::atomic<bool> stopNow{true};
    st::Table t;
    QVERIFY(!t.load(path, &stopNow));
    QVERIFY(!t.ready());
    QCOMPARE(t.loadOrCompute(path, 2, {}, &stopNow), st::Table::Source::Cancelled);
}

void TestStrategy::workSeesACancelBeforeItsNextPiece_data()
{
    QTest::addColumn<double>("at");
    QTest::newRow("at the start") << 0.0;
    QTest::newRow("a tenth in") << 0.1;
}

void TestStrategy::workSeesACancelBeforeItsNextPiece()
{
    // On one thread the progress is told between pieces of the work, about
    // every hundredth of it: a cancel given there is seen before the next
    // piece, so nothing more is told and the table stays not ready.
    QFETCH(double, at);
    st::Table t;
    std::atomic<bool> cancel{false};
    int toldAfter = 0;
    const bool done = t.compute(1, [&](double share) {
        if (cancel)
            ++toldAfter;
        else if (share >= at)
            cancel = true;
    }, &cancel);
    QVERIFY(cancel);
    QVERIFY(!done);
    QVERIFY(!t.ready());
    QCOMPARE(toldAfter, 0);
}

void TestStrategy::toolNamesTheValueItRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");  // what the message must quote
    QTest::newRow("games not a number") << QStringList{"--games", "abc"} << "\"abc\"";
    QTest::newRow("games too many") << QStringList{"--games", "100000001"} << "\"100000001\"";
    QTest::newRow("negative seed") << QStringList{"--seed", "-5"} << "\"-5\"";
    // strtoull skips blanks and wraps a minus round to a huge seed.
    QTest::newRow("negative seed after a blank") << QStringList{"--seed", " -5"} << "\" -5\"";
    QTest::newRow("seed with a plus") << QStringList{"--seed", "+5"} << "\"+5\"";
    QTest::newRow("seed past 64 bits") << QStringList{"--seed", "18446744073709551616"} << "\"18446744073709551616\"";
    QTest::newRow("threads in words") << QStringList{"--threads", "two"} << "\"two\"";
    QTest::newRow("threads negative") << QStringList{"--threads", "-1"} << "\"-1\"";
    QTest::newRow("games without a value") << QStringList{"--games"} << "--games needs a value";
    QTest::newRow("cache without a value") << QStringList{"--cache"} << "--cache needs a value";
    QTest::newRow("no such option") << QStringList{"--frob"} << "\"--frob\"";
}

void TestStrategy::toolNamesTheValueItRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("t.bin"));
    QVERIFY(fullTable().save(cache.toStdString()));
    const ToolRun r = runTool(QStringList{"--games", "0", "--no-levels", "--cache", cache} + args, test::deadline(120000));
    QVERIFY(r.finished);
    QCOMPARE(r.status, 2);
    const QString first = r.err.section('\n', 0, 0);
    QVERIFY2(first.startsWith("pindrax-strategy: ") && first.contains(named), qPrintable(r.err));
    QVERIFY(r.err.contains("Usage: pindrax-strategy"));
    QCOMPARE(r.out, QString());
}

void TestStrategy::freshTableThatCannotBeStoredIsAFailure()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a-file"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Its folder cannot be made (its parent is a file), as root too.
    const ToolRun r = runTool({"--games", "0", "--no-levels", "--fresh", "--cache", file + "/strategy.bin"}, test::deadline(120000));
    QVERIFY(r.finished);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("could not be stored") && r.err.contains(file + "/strategy.bin"), qPrintable(r.err));
    // What it worked out is still printed.
    QVERIFY(r.out.startsWith("Expected final score of optimal play: 254.5"));
    // Stored where it can be: no failure.
    const ToolRun ok = runTool({"--games", "0", "--no-levels", "--fresh", "--cache", dir.filePath("t.bin")}, test::deadline(120000));
    QCOMPARE(ok.status, 0);
    QVERIFY(st::Table().load(dir.filePath("t.bin").toStdString()));
}

void TestStrategy::simulationNeedsNoMemoryPerGame()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("t.bin"));
    QVERIFY(fullTable().save(cache.toStdString()));
    // The peak memory of a run of the tool, from the kernel's own account.
    auto peakKb = [&](int games, QString &out) -> long {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return -1;
        const QByteArray program = QFile::encodeName(toolPath());
        const QByteArray count = QByteArray::number(games), where = QFile::encodeName(cache);
        // A sanitizer build keeps freed memory aside for a while (its
        // quarantine), so its peak would grow with all the memory ever used
        // and freed, not with what is kept: no quarantine for this count.
        QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
        sanitizer += QByteArray(sanitizer.isEmpty() ? "" : ":") + "quarantine_size_mb=0";
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], 1);
            ::close(pipeFds[0]);
            ::setenv("ASAN_OPTIONS", sanitizer.constData(), 1);
            const char *argv[] = {program.constData(), "--games", count.constData(), "--threads", "2",
                                  "--no-levels", "--cache", where.constData(), nullptr};
            ::execv(argv[0], const_cast<char **>(argv));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::close(pipeFds[0]);
        int status = 0;
        struct rusage usage {};
        if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        out = QString::fromLocal8Bit(text);
        return usage.ru_maxrss;
    };
    // The fewer games are still enough for the allocator to have warmed up
    // (a sanitizer build's bookkeeping grows by some 2 MB over the first
    // thousands of games, and no further).
    QString small, large;
    const long few = peakKb(20000, small);
    const long many = peakKb(80000, large);
    QVERIFY(few > 0 && many > 0);
    qInfo("peak memory: %ld KB for 20000 games a level, %ld KB for 80000", few, many);
    // Keeping every game (about 116 bytes each) would add some 7 MB.
    QVERIFY2(many - few < 3 * 1024, qPrintable(QString("%1 KB more").arg(many - few)));
    // The output keeps its form.
    QVERIFY2(large.contains(QRegularExpression("^Expert +80000 games: mean \\d+\\.\\d{3}, standard deviation \\d+\\.\\d{3}, "
                                               "standard error \\d+\\.\\d{3}, upper bonus in \\d+\\.\\d{2}%$",
                                               QRegularExpression::MultilineOption)),
             qPrintable(large));
}

namespace {

// Situations as play meets them: a card with some boxes filled by thrown
// dice (the Pindrax box now and then at 50 or more), and a throw.
struct Situation {
    st::Card card;
    st::Dice dice;
    int throwsMade;
};

std::vector<Situation> sampleSituations(int count, std::uint64_t seed)
{
    st::DiceRng rng(seed);
    auto throwDice = [&rng] {
        st::Dice d{};
        for (int &f : d)
            f = rng.face();
        return d;
    };
    std::vector<Situation> out;
    while (int(out.size()) < count) {
        st::Card c;
        const int filled = int(rng.next() % 13);
        for (int n = 0; n < filled; ++n) {
            const auto b = static_cast<Box>(rng.next() % 13);
            if (!c.filled(b))
                c.set(b, st::scoreNow(c, throwDice(), b));
        }
        if (c.value(Box::Pindrax) >= 50 && rng.next() % 4 == 0)
            c.set(Box::Pindrax, c.value(Box::Pindrax) + 100);
        out.push_back({c, throwDice(), 1 + int(rng.next() % 3)});
    }
    return out;
}

// The patterns of a move as this test works them out from the faces.
unsigned patternsOf(const st::Card &card, const st::Dice &dice, const st::Choices &ch, const st::Choice &m)
{
    if (m.kind == st::Choice::Kind::Keep) {
        if (m.held == 5)
            return 0;
        std::vector<int> kept;
        for (int f = 1; f <= 6; ++f)
            kept.insert(kept.end(), std::size_t(m.kept[f]), f);
        return keepShows(card, dice, kept);
    }
    if (m.kind == st::Choice::Kind::Stand || !ch.choosingBox)
        return 0;
    const bool five = std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
    const bool joker = five && card.boxes[11].has_value() && card.boxes[dice[0] - 1].has_value();
    std::array<int, 13> values;
    for (int b = 0; b < 13; ++b)
        values[b] = card.boxes[b] ? -1 : rulesValue(b, dice, joker);
    return boxShows(values, static_cast<int>(m.box));
}

bool levelsMove(const st::Choice &m) { return !(m.kind == st::Choice::Kind::Keep && m.held == 5); }

// The moves of these choices that are absurd choices of this class, as this
// test reckons them: the pattern where one of the best moves does without
// it, the move itself costing more.
std::vector<bool> absurdOfClass(const st::Card &card, const st::Dice &dice, const st::Choices &ch, st::Absurdity a)
{
    std::vector<bool> absurd(ch.moves.size(), false);
    bool bestWithout = false;
    for (const st::Choice &m : ch.moves)
        bestWithout = bestWithout || (levelsMove(m) && m.cost <= 1e-9 && !(patternsOf(card, dice, ch, m) & st::bit(a)));
    for (std::size_t i = 0; i < ch.moves.size(); ++i)
        absurd[i] = bestWithout && levelsMove(ch.moves[i]) && ch.moves[i].cost > 1e-9
                    && (patternsOf(card, dice, ch, ch.moves[i]) & st::bit(a));
    return absurd;
}

// What the level's rule gives each of these moves (0 for holding all five), as ruleChoice reckons it.
std::vector<double> ruleProbabilities(const st::LevelRule &rule, const st::Card &card, const st::Dice &dice,
                                      const st::Choices &ch)
{
    std::vector<std::tuple<double, double, unsigned>> moves;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < ch.moves.size(); ++i) {
        if (!levelsMove(ch.moves[i]))
            continue;
        moves.emplace_back(ch.moves[i].value, 0.0, patternsOf(card, dice, ch, ch.moves[i]));
        at.push_back(i);
    }
    const RuleChoice r = ruleChoice(rule, moves, ch.best);
    std::vector<double> p(ch.moves.size(), 0.0);
    for (std::size_t i = 0; i < at.size(); ++i)
        p[at[i]] = r.p[i];
    return p;
}

bool sameMove(const st::Advice &a, const st::Choice &m)
{
    switch (m.kind) {
    case st::Choice::Kind::Keep: return !a.chooseBox && a.hold == m.hold;
    case st::Choice::Kind::Stand: return a.chooseBox;
    case st::Choice::Kind::Box: return a.chooseBox && a.box == m.box && a.boxValue == m.boxValue;
    }
    return false;
}

}  // namespace

// Each level's probability of every move is its rule's, worked out again here
// with the patterns worked out again from the faces (the levels as they play
// and by the former rule); the move that looks best is the likeliest; and the
// number it draws picks each move in that share.
void TestStrategy::levelsWeighEveryMoveByTheirRule()
{
    const Players players(fullTable());
    std::vector<const st::Level *> levels;
    for (const st::Level &l : players.levels)
        levels.push_back(&l);
    for (const st::Level &l : players.former)
        levels.push_back(&l);
    int surcharged = 0;
    for (const st::Level *level : levels) {
        int situations = 0;
        for (const Situation &x : sampleSituations(60, 11)) {
            const st::Choices ch = players.expert.choices(x.card, x.dice, x.throwsMade);
            for (const st::Choice &m : ch.moves)
                QCOMPARE(m.throwsAway, patternsOf(x.card, x.dice, ch, m));
            const std::vector<double> p = level->probabilities(ch);
            const std::vector<double> want = ruleProbabilities(level->rule(), x.card, x.dice, ch);
            QCOMPARE(p.size(), ch.moves.size());
            double sum = 0;
            for (std::size_t i = 0; i < p.size(); ++i) {
                QVERIFY2(std::abs(p[i] - want[i]) < 1e-9, qPrintable(QStringLiteral("%1, %2 throw %3, move %4: %5 instead of %6")
                                                                          .arg(QLatin1String(level->name()), diceText(x.dice))
                                                                          .arg(x.throwsMade).arg(i).arg(p[i]).arg(want[i])));
                sum += p[i];
            }
            QVERIFY(std::abs(sum - 1) < 1e-12);
            // The move that looks best, its surcharge counted, is the likeliest.
            const std::vector<double> extra = level->surcharges(ch);
            std::size_t looksBest = 0;
            for (std::size_t i = 0; i < p.size(); ++i)
                if (levelsMove(ch.moves[i])
                    && (!levelsMove(ch.moves[looksBest]) || ch.moves[i].cost + extra[i] < ch.moves[looksBest].cost + extra[looksBest]))
                    looksBest = i;
            QCOMPARE(p[looksBest], *std::max_element(p.begin(), p.end()));
            surcharged += std::any_of(extra.begin(), extra.end(), [](double e) { return e > 0; }) ? 1 : 0;
            // Numbers spread evenly over [0, 1) pick each move in its share.
            constexpr int N = 1000;
            std::vector<int> picked(p.size());
            for (int n = 0; n < N; ++n) {
                const st::Advice a = level->advise(x.card, x.dice, x.throwsMade, (n + 0.5) / N);
                const auto it = std::find_if(ch.moves.begin(), ch.moves.end(), [&](const st::Choice &m) { return sameMove(a, m); });
                QVERIFY(it != ch.moves.end());
                ++picked[std::size_t(it - ch.moves.begin())];
            }
            for (std::size_t i = 0; i < p.size(); ++i)
                QVERIFY2(std::abs(picked[i] - p[i] * N) <= 1.0 + 1e-9,
                         qPrintable(QStringLiteral("%1: move %2 picked %3 times in %4, its share %5")
                                        .arg(QLatin1String(level->name())).arg(i).arg(picked[i]).arg(N).arg(p[i])));
            ++situations;
        }
        QVERIFY(situations == 60);
    }
    // The sample reaches the surcharges.
    QVERIFY(surcharged > 10);
}

// On a seeded sample of situations every level makes only moves the game
// allows, never one costing its bound or more; a box that scores 0 while the
// same throw scores elsewhere is such a move, within the bound too.
void TestStrategy::levelsStayWithinTheirBounds()
{
    const Players players(fullTable());
    for (const st::Level &level : players.levels) {
        st::DiceRng chances(5);
        double largest = 0, costs = 0;
        int decisions = 0, best = 0, zeroes = 0;
        for (const Situation &x : sampleSituations(1500, 3)) {
            const st::Choices ch = players.expert.choices(x.card, x.dice, x.throwsMade);
            const st::Advice a = level.advise(x.card, x.dice, x.throwsMade, chances.chance());
            const QString where = QStringLiteral("%1, %2 throw %3").arg(QLatin1String(level.name()), diceText(x.dice)).arg(x.throwsMade);
            const auto it = std::find_if(ch.moves.begin(), ch.moves.end(), [&](const st::Choice &m) { return sameMove(a, m); });
            QVERIFY2(it != ch.moves.end(), qPrintable(where + QStringLiteral(": a move the game does not offer")));
            QCOMPARE(a.cost, it->cost);
            QVERIFY2(a.cost < level.rule().bound, qPrintable(where + QStringLiteral(": costs %1").arg(a.cost)));
            if (a.chooseBox && ch.choosingBox) {
                QVERIFY2(!x.card.filled(a.box), qPrintable(where));
                QCOMPARE(a.boxValue, st::scoreNow(x.card, x.dice, a.box));
                bool scoresElsewhere = false;
                for (int b = 0; b < 13; ++b)
                    scoresElsewhere = scoresElsewhere || (!x.card.boxes[b] && st::scoreNow(x.card, x.dice, static_cast<Box>(b)) > 0);
                if (a.boxValue == 0 && scoresElsewhere) {
                    ++zeroes;
                    QVERIFY2(a.cost < level.rule().bound, qPrintable(where));
                }
            }
            if (!a.chooseBox)
                QVERIFY2(!std::all_of(a.hold.begin(), a.hold.end(), [](bool h) { return h; }), qPrintable(where));
            largest = std::max(largest, a.cost);
            costs += a.cost;
            best += a.cost == 0 ? 1 : 0;
            ++decisions;
        }
        qInfo("%s: %d decisions, the best in %.1f%%, cost %.3f a decision, largest %.3f, %d zeroes while another box scores",
              level.name(), decisions, 100.0 * best / decisions, costs / decisions, largest, zeroes);
        // Mostly the best move, now and then a slip.
        QVERIFY(best > decisions / 3);
        QVERIFY(largest > 0);
    }
}

void TestStrategy::noLevelMakesTheOldCasualBlunders_data()
{
    QTest::addColumn<st::Card>("start");
    QTest::addColumn<DiceArray>("dice");
    QTest::addColumn<int>("throwsMade");
    QTest::addColumn<QString>("blunder");  // "hold" and the faces, "stand", or the box
    //                                                  1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    QTest::newRow("only Fives open: the three 4s held")
        << card({3, 6, 9, 12, E, 18, 20, 0, 25, 30, 40, 50, 22}) << DiceArray{5, 4, 4, 4, 5} << 2 << "hold 444";
    QTest::newRow("upper 58, Fives and Chance open: Fives for 0")
        << card({3, 6, 9, 16, E, 24, 20, 0, 25, 30, 40, 50, E}) << DiceArray{3, 1, 3, 4, 1} << 3 << "Fives";
    QTest::newRow("a full house, Full House filled: stand for Sixes")
        << card({2, 4, 9, 12, 10, E, 20, 0, 25, 30, 40, 50, 22}) << DiceArray{6, 6, 6, 2, 2} << 1 << "stand";
}

// The old Casual's worst habits: each of these moves costs at least the
// Beginner's bound, so no level ever makes it.
void TestStrategy::noLevelMakesTheOldCasualBlunders()
{
    QFETCH(st::Card, start);
    QFETCH(DiceArray, dice);
    QFETCH(int, throwsMade);
    QFETCH(QString, blunder);
    const Players players(fullTable());
    const st::Choices ch = players.expert.choices(start, dice, throwsMade);
    const auto it = std::find_if(ch.moves.begin(), ch.moves.end(), [&](const st::Choice &m) {
        switch (m.kind) {
        case st::Choice::Kind::Keep: {
            QString held;
            for (int f = 1; f <= 6; ++f)
                held += QString(m.kept[f], QLatin1Char(static_cast<char>('0' + f)));
            return blunder == QStringLiteral("hold ") + held;
        }
        case st::Choice::Kind::Stand: return blunder == u"stand";
        case st::Choice::Kind::Box: return blunder == QLatin1String(st::boxName(m.box));
        }
        return false;
    });
    QVERIFY(it != ch.moves.end());
    qInfo("costs %.1f", it->cost);
    QVERIFY2(it->cost >= st::BeginnerLevel.bound, qPrintable(QString::number(it->cost)));
    for (const st::Level &level : players.levels)
        QCOMPARE(level.probabilities(ch)[std::size_t(it - ch.moves.begin())], 0.0);
}

namespace {

// How likely a level may be to make an absurd choice where one is at hand
// (rare for the Beginner, practically never for the others), and how many it
// may make in 1,000 games.
constexpr std::array<double, 3> AbsurdChanceBound = {0.025, 1e-4, 1e-6};
constexpr std::array<double, 3> AbsurdPerThousandGamesBound = {10.0, 1.0, 0.25};

}  // namespace

void TestStrategy::absurdChoicesAreRareWhereTheBestIsPlain_data()
{
    QTest::addColumn<st::Card>("start");
    QTest::addColumn<DiceArray>("dice");
    QTest::addColumn<int>("throwsMade");
    QTest::addColumn<int>("absurdity");
    using A = st::Absurdity;
    auto row = [](const char *name, const st::Card &c, DiceArray d, int throwsMade, A a) {
        QTest::newRow(name) << c << d << throwsMade << int(a);
    };
    //                                                          1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    row("low straight on the first throw of the game", card({E, E, E, E, E, E, E, E, E, E, E, E, E}), {1, 4, 6, 3, 5}, 1,
        A::BreaksLowStraight);
    row("low straight, High Straight filled", card({E, E, E, E, E, E, 27, 0, E, E, 40, E, E}), {5, 1, 3, 6, 4}, 1,
        A::BreaksLowStraight);
    row("high straight on the first throw", card({E, E, 3, 8, E, E, E, 21, E, E, E, E, E}), {4, 6, 2, 5, 3}, 1,
        A::BreaksHighStraight);
    row("full house of 3s and 5s", card({2, E, 9, E, E, 18, E, E, E, E, 40, E, E}), {3, 5, 3, 3, 5}, 1, A::BreaksFullHouse);
    row("full house of 1s and 3s", card({2, 8, E, E, 20, 18, 26, E, E, E, E, 0, 18}), {1, 1, 3, 3, 3}, 1, A::BreaksFullHouse);
    row("three 1s, Ones to score", card({0, 0, 12, 8, E, 24, 25, 0, 25, E, 40, 50, 20}), {2, 1, 1, 4, 1}, 1,
        A::BreaksThreeOfAKind);
    row("three 3s on the second throw", card({1, 4, 6, E, 15, E, 27, 0, E, E, 40, E, 27}), {3, 3, 6, 5, 3}, 2,
        A::BreaksThreeOfAKind);
    row("a zero with Threes for 6 free", card({E, E, 6, E, 20, 24, E, E, E, E, E, E, 21}), {3, 3, 5, 2, 5}, 3,
        A::ZeroWhileABoxScores);
    row("a zero with Chance and Twos free", card({E, 2, 12, E, E, E, 18, 26, E, 30, 40, E, E}), {5, 2, 5, 4, 2}, 3,
        A::ZeroWhileABoxScores);
    row("a full house put into Twos", card({E, E, E, E, E, E, E, E, E, E, E, E, E}), {2, 2, 2, 5, 5}, 3,
        A::ScoresAMadeCombinationForLess);
    row("a full house of 6s and 3s put elsewhere", card({1, 4, E, 16, 15, E, E, E, E, E, 40, E, E}), {3, 6, 6, 6, 3}, 3,
        A::ScoresAMadeCombinationForLess);
    row("the last turn, three 1s for Three of a Kind", card({2, 2, 6, 4, 5, 18, E, 16, 0, 30, 40, 0, 21}), {1, 1, 2, 1, 1}, 1,
        A::RethrowsAllOnTheLastTurnWithThreeOfAKind);
}

// Situations where the best move is plain: each level's chance of an absurd
// choice of the class, from its rule exactly, stays below the level's bound;
// by the former rule the same check fails for at least one level. The absurd
// moves are those this test reckons (and the engine's own classes agree).
void TestStrategy::absurdChoicesAreRareWhereTheBestIsPlain()
{
    QFETCH(st::Card, start);
    QFETCH(DiceArray, dice);
    QFETCH(int, throwsMade);
    QFETCH(int, absurdity);
    const auto a = static_cast<st::Absurdity>(absurdity);
    const Players players(fullTable());
    const st::Choices ch = players.expert.choices(start, dice, throwsMade);
    const std::vector<bool> absurd = absurdOfClass(start, dice, ch, a);
    QVERIFY2(std::count(absurd.begin(), absurd.end(), true) > 0, "no absurd move here");
    for (std::size_t i = 0; i < ch.moves.size(); ++i)
        QCOMPARE(bool(st::absurdities(ch, i) & st::bit(a)), bool(absurd[i]));
    auto chance = [&](const st::Level &level) {
        const std::vector<double> p = level.probabilities(ch);
        double sum = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            sum += absurd[i] ? p[i] : 0.0;
        return sum;
    };
    bool formerFails = false;
    for (std::size_t l = 0; l < players.levels.size(); ++l) {
        const double now = chance(players.levels[l]), before = chance(players.former[l]);
        qInfo("%-8s %s: %.3g, by the former rule %.3g (bound %g)", players.levels[l].name(), st::absurdityName(a), now,
              before, AbsurdChanceBound[l]);
        QVERIFY2(now <= AbsurdChanceBound[l], qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(players.levels[l].name())).arg(now)));
        formerFails = formerFails || before > AbsurdChanceBound[l];
    }
    QVERIFY2(formerFails, "the former rule keeps within every bound here too");
}

// Over whole seeded games each level makes few absurd choices or none, where
// by the former rule it made hundreds in 1,000 games; and the simulation's
// count of them is this test's own, decision by decision.
void TestStrategy::absurdChoicesAreRareInWholeGames()
{
    const Players players(fullTable());
    constexpr int Games = 4000;
    for (std::size_t l = 0; l < players.levels.size(); ++l) {
        auto perThousand = [&](const st::Level &level) {
            const st::Summary s = st::simulate(level, Games, 27, 4);
            double all = 0;
            for (int a = 0; a < st::AbsurdityCount; ++a)
                all += s.absurdPerThousandGames(static_cast<st::Absurdity>(a));
            return all;
        };
        const double now = perThousand(players.levels[l]), before = perThousand(players.former[l]);
        qInfo("%-8s %.2f absurd choices per 1,000 games, by the former rule %.2f", players.levels[l].name(), now, before);
        QVERIFY2(now <= AbsurdPerThousandGamesBound[l], qPrintable(QString::number(now)));
        QVERIFY(before > AbsurdPerThousandGamesBound[l]);
    }

    // The count, against this test's reckoning of every decision.
    struct Recorder : st::Player {
        const st::Player &level;
        const st::Expert &expert;
        mutable std::array<long, st::AbsurdityCount> counted{};
        mutable long decisions = 0;
        Recorder(const st::Player &l, const st::Expert &e) : level(l), expert(e) {}
        st::Advice advise(const st::Card &c, const st::Dice &d, int throwsMade, double chance) const override
        {
            const st::Advice a = level.advise(c, d, throwsMade, chance);
            const st::Choices ch = expert.choices(c, d, throwsMade);
            const auto it = std::find_if(ch.moves.begin(), ch.moves.end(), [&](const st::Choice &m) { return sameMove(a, m); });
            for (int k = 0; k < st::AbsurdityCount; ++k)
                counted[k] += absurdOfClass(c, d, ch, static_cast<st::Absurdity>(k))[std::size_t(it - ch.moves.begin())] ? 1 : 0;
            ++decisions;
            return a;
        }
        bool drawsChance() const override { return level.drawsChance(); }
        const char *name() const override { return level.name(); }
    };
    for (const st::Level *level : {&players.former[0], &players.levels[0]}) {
        const Recorder recorder(*level, players.expert);
        std::array<long, st::AbsurdityCount> simulated{};
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            st::DiceRng rng(seed);
            const st::GameRecord g = st::playGame(recorder, rng);
            for (int k = 0; k < st::AbsurdityCount; ++k)
                simulated[k] += g.absurd[k];
        }
        QCOMPARE(simulated, recorder.counted);
        if (level == &players.former[0])
            QVERIFY(std::accumulate(simulated.begin(), simulated.end(), 0L) > 100);
    }
}

// A level's choice is its number's: the same number gives the same move, the
// move whose share of the probabilities holds it; a game from the same seed
// is the same game.
void TestStrategy::aLevelsChoiceReplaysFromItsNumber()
{
    const Players players(fullTable());
    for (const st::Level &level : players.levels) {
        int differ = 0;
        for (const Situation &x : sampleSituations(200, 21)) {
            st::DiceRng rng(x.card.total() + 1000 * std::uint64_t(x.throwsMade));
            const double chance = rng.chance();
            const st::Advice a = level.advise(x.card, x.dice, x.throwsMade, chance);
            const st::Advice again = level.advise(x.card, x.dice, x.throwsMade, chance);
            QVERIFY(a.chooseBox == again.chooseBox && a.hold == again.hold && a.box == again.box);
            const st::Choices ch = players.expert.choices(x.card, x.dice, x.throwsMade);
            const std::vector<double> p = level.probabilities(ch);
            double below = 0;
            std::size_t want = 0;
            for (; want + 1 < p.size(); ++want) {
                if (p[want] > 0 && chance < below + p[want])
                    break;
                below += p[want];
            }
            QVERIFY2(sameMove(a, ch.moves[want]), level.name());
            const st::Advice other = level.advise(x.card, x.dice, x.throwsMade, std::fmod(chance + 0.5, 1.0));
            differ += other.chooseBox != a.chooseBox || other.hold != a.hold || other.box != a.box ? 1 : 0;
        }
        QVERIFY(differ > 10);  // the number matters
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            st::DiceRng one(seed), two(seed), three(seed + 10);
            const st::GameRecord a = st::playGame(level, one), b = st::playGame(level, two), c = st::playGame(level, three);
            QCOMPARE(a.card.boxes, b.card.boxes);
            QCOMPARE(a.decisions, b.decisions);
            QCOMPARE(a.cost, b.cost);
            QVERIFY(a.card.boxes != c.card.boxes);
        }
    }
}

void TestStrategy::levelsExpectedScoreMatchesThePlainSolver_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<st::Card>("start");
    const std::array<std::pair<const char *, st::Card>, 5> cards = {{
        //                                       1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
        {"Chance left, Pindrax 50", card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 50, E})},
        {"Ones left, bonus needs three", card({E, 10, 15, 20, 15, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"Sixes and Chance, bonus in reach", card({3, 6, 9, 12, 15, E, 0, 0, 0, 0, 0, 50, E})},
        {"straights, no joker on threes", card({1, 2, E, 4, 5, 6, 9, 0, 0, E, E, 50, 17})},
        {"kinds and Pindrax", card({1, 2, 3, 4, 5, 6, E, E, 0, 30, 40, E, 17})},
    }};
    // The levels as they play (0, 1, 2), then by the former rule (3, 4, 5).
    for (int level = 0; level < int(2 * st::LevelRules.size()); ++level)
        for (const auto &[name, c] : cards)
            QTest::newRow(qPrintable(QStringLiteral("%1%2: %3")
                                         .arg(QLatin1String(st::LevelRules[std::size_t(level) % 3].name),
                                              QLatin1String(level < 3 ? "" : " by the former rule"), QLatin1String(name))))
                << level << c;
}

// Each level's exact expected score, on cards small enough for the plain
// solver to follow every move of the level with its probability through
// every outcome; and below the best.
void TestStrategy::levelsExpectedScoreMatchesThePlainSolver()
{
    QFETCH(int, level);
    QFETCH(st::Card, start);
    const st::LevelRule &rule = level < 3 ? st::LevelRules[std::size_t(level)] : st::FormerLevelRules[std::size_t(level) - 3];
    PlainSolver plain(&rule);
    const double want = plainTotal(start) + plain.future(start);
    st::Table table;  // not computed: the values come on demand
    const double got = st::Level(table, rule).expectedFinal(start, 2);
    QVERIFY2(std::abs(got - want) < 1e-9, qPrintable(QStringLiteral("%1 instead of %2").arg(got, 0, 'f', 9).arg(want, 0, 'f', 9)));
    QVERIFY(got < st::Expert(table).expectedFinal(start) - 1e-6);
}

// Each level plays cards through the game's turn flow (throw button, holds,
// Stand, box clicks, the celebration's bonus) with the same dice and the same
// numbers as the simulation: the game's Game Total is the simulation's
// score, so the tool's means are the game's.
void TestStrategy::levelsPlayTheGamesRulesThroughItsTurnFlow()
{
    const Players players(fullTable());
    int pindraxes = 0, bonusGames = 0;
    for (const st::Player *level : players.all) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            st::DiceRng a(seed), b(seed);
            const st::GameRecord sim = st::playGame(*level, a);
            const int total = playThroughGame(*level, [&b] { return b.face(); }, [&b] { return b.chance(); });
            QVERIFY2(total == sim.total, qPrintable(QStringLiteral("%1, seed %2: the game says %3, the simulation %4")
                                                        .arg(QLatin1String(level->name())).arg(seed).arg(total).arg(sim.total)));
            pindraxes += sim.pindraxes;
            bonusGames += sim.upperBonus ? 1 : 0;
        }
    }
    // The sample reaches the rules that matter here.
    QVERIFY(pindraxes > 0);
    QVERIFY(bonusGames > 0);
}

// Over the same seeded games: Beginner below Casual below Good below Expert.
void TestStrategy::levelsScoreInTheirOrder()
{
    const Players players(fullTable());
    const int games = 300;
    std::vector<st::Summary> s;
    for (const st::Player *p : players.all) {
        s.push_back(st::simulate(*p, games, 2026, 2));
        qInfo("%-8s %.2f (sd %.2f, bonus %.0f%%), cost %.3f a decision, largest %.3f over %d games", p->name(),
              s.back().mean, s.back().stddev, 100 * s.back().bonusShare, s.back().costPerDecision, s.back().largestCost, games);
    }
    for (std::size_t i = 1; i < s.size(); ++i)
        QVERIFY2(s[i - 1].mean < s[i].mean, qPrintable(QStringLiteral("%1 %2, %3 %4").arg(QLatin1String(players.all[i - 1]->name())).arg(s[i - 1].mean)
                                                           .arg(QLatin1String(players.all[i]->name())).arg(s[i].mean)));
    // The Expert gives nothing away; each level stays below its bound.
    QCOMPARE(s.back().costPerGame, 0.0);
    for (std::size_t i = 0; i < players.levels.size(); ++i) {
        QVERIFY(s[i].largestCost < players.levels[i].rule().bound);
        QVERIFY(s[i].costPerDecision > 0);
    }
    // The simulated mean of optimal play is its expected value, within three standard errors.
    QVERIFY(std::abs(s.back().standardErrorsFrom(players.expert.expectedFinal(st::Card{}))) < 3);
    // The same seed plays the same games, whatever the number of threads.
    const st::Summary one = st::simulate(players.levels[0], 40, 7, 1), four = st::simulate(players.levels[0], 40, 7, 4);
    QCOMPARE(one.mean, four.mean);
    QCOMPARE(one.stddev, four.stddev);
    QCOMPARE(one.costPerGame, four.costPerGame);
}

// Each level's exact expected score beside the mean of its simulated games,
// from a card with seven boxes to go, worked out by the calls the strategy
// tool makes: within three standard errors.
void TestStrategy::levelsExactScoresAgreeWithTheirSimulation()
{
    //                            1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    const st::Card start = card({E, 4, 9, E, 15, E, 18, E, 25, E, 40, E, E});
    const Players players(fullTable());
    for (const st::Level &level : players.levels) {
        QElapsedTimer clock;
        clock.start();
        const double exact = level.expectedFinal(start, 4);
        const qint64 tableTime = clock.restart();
        const st::Summary s = st::simulate(level, 3000, 99, 4, start);
        qInfo("%-8s exact %.6f (%lld ms), simulated %.3f over %d games (%lld ms): %.2f standard errors", level.name(), exact,
              tableTime, s.mean, s.games, clock.elapsed(), s.standardErrorsFrom(exact));
        QVERIFY2(std::abs(s.standardErrorsFrom(exact)) < 3, level.name());
        QVERIFY(exact < players.expert.expectedFinal(start));
    }
}

// The strategy tool itself, from the empty card: each level's exact score
// to six decimals beside the Expert's, its simulated games within three
// standard errors of it, and the same scores to one decimal where players
// read them, in the help page's list of the seat choices and in the README.
void TestStrategy::toolPrintsEachLevelsExactScoreBesideItsGames()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer build works the levels' tables out some six times slower; the normal build runs the tool");
#endif
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("strategy.bin"));
    QVERIFY(fullTable().save(cache.toStdString()));
    QProcess tool;
    tool.start(test::programDir() + QStringLiteral("/pindrax-strategy"),
               {QStringLiteral("--games"), QStringLiteral("2000"), QStringLiteral("--threads"), QStringLiteral("4"),
                QStringLiteral("--cache"), cache});
    QVERIFY2(tool.waitForFinished(test::deadline(240000)), qPrintable(tool.readAllStandardError()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString out = lines.join(QLatin1Char('\n'));
    QVERIFY2(lines.value(0).startsWith(QLatin1String("Expected final score of optimal play: 254.585750")), qPrintable(out));

    // The exact scores, beside the Expert's.
    const QRegularExpression exactLine(QStringLiteral("^Expected final score of (\\w+)'s play: (\\d+\\.\\d{6}) "));
    QStringList names, scores;
    for (int i = 1; i <= int(st::LevelRules.size()); ++i) {
        const auto m = exactLine.match(lines.value(i));
        QVERIFY2(m.hasMatch(), qPrintable(out));
        names << m.captured(1);
        scores << m.captured(2);
    }
    for (std::size_t i = 0; i < st::LevelRules.size(); ++i)
        QCOMPARE(names[int(i)], QLatin1String(st::LevelRules[i].name));
    // The scores in the order of the levels, below the Expert's, each by a
    // clear margin.
    for (int i = 1; i < scores.size(); ++i)
        QVERIFY2(scores[i - 1].toDouble() + 8 < scores[i].toDouble(), qPrintable(scores.join(QLatin1Char(' '))));
    QVERIFY(scores.last().toDouble() + 8 < 254.585750);

    // The same levels by the former rule: the scores they played for before.
    const QRegularExpression formerLine(QStringLiteral("^Expected final score of (\\w+)'s play by the former rule: (\\d+\\.\\d{6}) "));
    QStringList formerScores;
    for (int i = 0; i < int(st::FormerLevelRules.size()); ++i) {
        const auto m = formerLine.match(lines.value(1 + int(st::LevelRules.size()) + i));
        QVERIFY2(m.hasMatch(), qPrintable(out));
        QCOMPARE(m.captured(1), QLatin1String(st::FormerLevelRules[std::size_t(i)].name));
        formerScores << m.captured(2);
    }
    QCOMPARE(formerScores, QStringList({"198.801196", "224.591612", "239.209708"}));

    // Every level's games, the Expert's and the former rule's, within three
    // standard errors of their exact scores.
    const QRegularExpression distance(QStringLiteral("expected value (\\d+\\.\\d{6}); simulated mean - expected value = "
                                                     "-?\\d+\\.\\d+ \\((-?\\d+\\.\\d+) standard errors\\)"));
    const QStringList expected = scores + QStringList{QStringLiteral("254.585750")} + formerScores;
    int checked = 0;
    for (auto it = distance.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        QVERIFY2(std::abs(m.captured(2).toDouble()) < 3, qPrintable(m.captured(0)));
        QVERIFY2(m.captured(1) == expected.value(checked), qPrintable(m.captured(0)));
        ++checked;
    }
    QCOMPARE(checked, int(expected.size()));

    // The absurd choices by class, before and after for each level, then the
    // Expert's: none by the Good and the Casual now, none by the Expert, and
    // hundreds in 1,000 games by the former rule where the Beginner now has
    // a few at most.
    int classes = 0;
    for (int a = 0; a < st::AbsurdityCount; ++a) {
        const QString name = QLatin1String(st::absurdityName(static_cast<st::Absurdity>(a)));
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(name + QLatin1Char(' ')); });
        QVERIFY2(row != lines.end(), qPrintable(name));
        const QStringList figures = row->mid(name.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(figures.size(), 7);
        QCOMPARE(figures[3], QStringLiteral("0.00"));  // Casual after
        QCOMPARE(figures[5], QStringLiteral("0.00"));  // Good after
        QCOMPARE(figures[6], QStringLiteral("0.00"));  // Expert
        QVERIFY(figures[1].toDouble() <= AbsurdPerThousandGamesBound[0]);
        if (a == int(st::Absurdity::BreaksLowStraight) || a == int(st::Absurdity::ZeroWhileABoxScores))
            QVERIFY2(figures[0].toDouble() > 100 && figures[4].toDouble() > 50, qPrintable(*row));
        ++classes;
    }
    QCOMPARE(classes, st::AbsurdityCount);

    // What the players read: the scores now, and the former ones beside
    // them, in the help (in every language, with its own decimal sign) and
    // the README.
    for (const char *file : {"assets/help/PINDRAX.HLP", "README.md", "assets/help/PINDRAX_de.HLP",
                             "assets/help/PINDRAX_fr.HLP", "assets/help/PINDRAX_es.HLP"}) {
        QFile f(qEnvironmentVariable("PINDRAX_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(file));
        QVERIFY2(f.open(QIODevice::ReadOnly), file);
        const QString text = QString::fromUtf8(f.readAll());
        const bool comma = QLatin1String(file).contains(QLatin1Char('_'));
        for (const QString &score : scores + formerScores) {
            QString shown = QString::number(score.toDouble(), 'f', 1);
            if (comma)
                shown.replace(QLatin1Char('.'), QLatin1Char(','));
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("%1 does not give %2").arg(QLatin1String(file), shown)));
        }
    }
    for (const char *file : {"assets/help/PINDRAX.HLP", "README.md"}) {
        QFile f(qEnvironmentVariable("PINDRAX_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(file));
        QVERIFY2(f.open(QIODevice::ReadOnly), file);
        const QString text = QString::fromUtf8(f.readAll());
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names[i] + QLatin1String(" Computer");
            const qsizetype at = text.indexOf(name);
            QVERIFY2(at >= 0, qPrintable(name));
            const QString said = text.mid(at, text.indexOf(QLatin1String("points"), at) - at);
            const QString score = QString::number(scores[i].toDouble(), 'f', 1);
            QVERIFY2(said.contains(score), qPrintable(QStringLiteral("%1 says \"%2\", the score is %3").arg(QLatin1String(file), said, score)));
        }
    }
}

QTEST_GUILESS_MAIN(TestStrategy)
#include "tst_strategy.moc"
