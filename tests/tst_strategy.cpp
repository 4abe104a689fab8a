// The computer players: the optimal strategy against a plain exact solver and
// against values worked out by hand, the five-of-a-kind rules inside it, the
// Casual level, the cache file, and whole games played through the game's own
// turn flow.

#include "GameTable.h"
#include "TestSupport.h"
#include "game/ComputerPlay.h"
#include "game/Game.h"
#include "game/Rules.h"
#include "game/Strategy.h"
#include "game/StrategyGame.h"
#include "game/StrategySim.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <map>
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

class PlainSolver {
public:
    // Plays the best moves, or those of this level when given.
    explicit PlainSolver(const st::Player *policy = nullptr) : policy_(policy) {}

    // Expected points still to come from the start of a turn.
    double future(const st::Card &c)
    {
        const std::string key = keyOf(c);
        if (auto it = futures_.find(key); it != futures_.end())
            return it->second;
        double v = 0;
        if (!c.complete()) {
            Turn t{c};
            double sum = 0;
            forEachOutcome({}, [&](const std::array<int, 5> &dice) { sum += thrown(t, dice, 2); });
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
        double best = -1e300;
        const int chosen = policy_ ? static_cast<int>(policy_->advise(c, dice, 3).box) : -1;
        for (int b = 0; b < 13; ++b) {
            if (c.boxes[b] || (policy_ && b != chosen))
                continue;
            st::Card next = c;
            next.boxes[b] = rulesValue(b, dice, joker);
            const double v = plainTotal(next) - plainTotal(c) + future(next);
            if (v > best + 1e-12) {
                best = v;
                if (bestBox)
                    *bestBox = b;
            }
        }
        return best;
    }

    // Points from here on with these dice just thrown and `left` throws to come.
    double afterThrow(const st::Card &c, const std::array<int, 5> &dice, int left)
    {
        Turn t{c};
        return thrown(t, dice, left);
    }

    // Points from here on when holding these dice (by position) and throwing the rest.
    double holding(const st::Card &c, const std::array<int, 5> &dice, std::array<bool, 5> hold, int left)
    {
        Turn t{c};
        std::vector<int> kept;
        for (int i = 0; i < 5; ++i)
            if (hold[i])
                kept.push_back(dice[i]);
        return keep(t, kept, left);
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

    double thrown(Turn &t, const std::array<int, 5> &dice, int left)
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
            if (left > 0 && policy_) {
                const st::Advice a = policy_->advise(t.card, dice, 3 - left);
                if (!a.chooseBox) {
                    std::vector<int> kept;
                    for (int i = 0; i < 5; ++i)
                        if (a.hold[i])
                            kept.push_back(dice[i]);
                    v = keep(t, kept, left);
                }
            } else if (left > 0) {
                for (int mask = 0; mask < 32; ++mask) {
                    std::vector<int> kept;
                    for (int i = 0; i < 5; ++i)
                        if (mask & (1 << i))
                            kept.push_back(dice[i]);
                    v = std::max(v, keep(t, kept, left));
                }
            }
        }
        t.memo[key] = v;
        return v;
    }

    double keep(Turn &t, const std::vector<int> &kept, int left)
    {
        const std::size_t key = encode(kept.data(), static_cast<int>(kept.size()), left, 1);
        if (!std::isnan(t.memo[key]))
            return t.memo[key];
        double sum = 0;
        int n = 0;
        forEachOutcome(kept, [&](const std::array<int, 5> &dice) {
            sum += thrown(t, dice, left - 1);
            ++n;
        });
        const double v = sum / n;
        t.memo[key] = v;
        return v;
    }

    const st::Player *policy_;
    std::map<std::string, double> futures_;
};

// ---- the game's table --------------------------------------------------------------

st::Card cardInPlay(const Model &m)
{
    return strategyCard(m.card());
}

// One card played by a level through the game's own turn flow: the throw
// button, the hold buttons, Stand and the box click (the celebration window
// stood in for, with its bonus), with the dice scripted from `faces`. Any
// action a person could not take ends the game with a negative result.
int playThroughGame(const st::Player &level, const std::function<int()> &faces)
{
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
            const st::Advice a = level.advise(cardInPlay(m), strategyDice(m), throws);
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
        const st::Advice a = level.advise(cardInPlay(m), dice, 3);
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

// The whole table, worked out once for every test that needs it.
const st::Table &fullTable()
{
    static st::Table table;
    if (!table.ready())
        table.compute(4);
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

    void fullTableAgreesWithTheValuesWorkedOutOnDemand();
    void progressRisesToOneAndCancelStops();
    void cacheFileRoundTripsAndRejectsDamage_data();
    void cacheFileRoundTripsAndRejectsDamage();
    void cacheFolderFollowsXdg();
    void unwritableCacheIsNoFailure();
    void cacheThatIsNoFileIsLeftAlone_data();
    void cacheThatIsNoFileIsLeftAlone();
    void stopEndsTheWorkerAtOnceAtAnyPoint();
    void toolNamesTheValueItRefuses_data();
    void toolNamesTheValueItRefuses();
    void freshTableThatCannotBeStoredIsAFailure();
    void simulationNeedsNoMemoryPerGame();

    void casualIsDeterministicAndSensible();
    void casualsExpectedScoreMatchesThePlainSolver_data();
    void casualsExpectedScoreMatchesThePlainSolver();
    void levelsPlayTheGamesRulesThroughItsTurnFlow();
    void expertScoresAboveCasual();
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

// Five of a kind on the first throw is a choice at once, for both levels.
void TestStrategy::fiveOfAKindEndsTheThrowing()
{
    st::Table table;
    const st::Card c = card({1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    // Throwing again would be better without the rule: five 1s make only 5 in Chance.
    const st::Expert expert(table);
    const st::Casual casual;
    for (const st::Player *p : {static_cast<const st::Player *>(&expert), static_cast<const st::Player *>(&casual)}) {
        const st::Advice a = p->advise(c, {1, 1, 1, 1, 1}, 1);
        QVERIFY2(a.chooseBox, p->name());
        QCOMPARE(a.box, Box::Chance);
        QCOMPARE(a.boxValue, 5);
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
// at start-up) both levels say: throw all five.
void TestStrategy::beforeTheFirstThrowTheAdviceIsToThrow()
{
    st::Table table;
    const st::Expert expert(table);
    const st::Casual casual;
    const st::Card c = card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, E});
    for (const st::Player *p : {static_cast<const st::Player *>(&expert), static_cast<const st::Player *>(&casual)}) {
        for (const auto &[dice, throwsMade] : {std::pair{DiceArray{6, 6, 6, 6, 5}, 0}, std::pair{DiceArray{}, 1},
                                                std::pair{DiceArray{}, 3}, std::pair{DiceArray{1, 2, 7, 1, 1}, 2}}) {
            const st::Advice a = p->advise(c, dice, throwsMade);
            QVERIFY2(!a.chooseBox, p->name());
            QCOMPARE(a.hold, HoldArray{});
        }
    }
    // Expert's expected score at the start of the turn is the table's.
    const st::Advice a = expert.advise(c, {6, 6, 6, 6, 5}, 0);
    QCOMPARE(*a.expectedFinal, c.total() + table.turnStartValue(c));
    QVERIFY(!expert.advise(c, {}, 1).expectedFinal);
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

// Makes something that is not a file at the path; the name of the case.
void makeNotAFile(const QString &kind, const QString &path, const QString &scratch)
{
    const QByteArray p = QFile::encodeName(path);
    if (kind == "FIFO")
        QCOMPARE(::mkfifo(p.constData(), 0600), 0);
    if (kind == "link to a FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(scratch + "/pipe").constData(), 0600), 0);
        QCOMPARE(::symlink("pipe", p.constData()), 0);
    }
    if (kind == "link to /dev/zero")
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    if (kind == "link to /dev/null")
        QCOMPARE(::symlink("/dev/null", p.constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path + "/inside"));
    if (kind == "dangling link")
        QCOMPARE(::symlink("nowhere.bin", p.constData()), 0);
}

}  // namespace

void TestStrategy::cacheThatIsNoFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("user");
    for (const char *kind : {"FIFO", "link to a FIFO", "link to /dev/zero", "link to /dev/null", "folder", "dangling link"})
        for (const char *user : {"game", "tool"})
            QTest::addRow("%s, %s", kind, user) << kind << user;
}

void TestStrategy::cacheThatIsNoFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, user);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strategy.bin"));
    makeNotAFile(kind, path, dir.path());
    if (QTest::currentTestFailed())
        return;
    const Standing before = standing(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const Standing devNull = standing(QStringLiteral("/dev/null"));

    if (user == "tool") {
        // Never waits on it, works the table out in memory, says so, and ends well.
        const ToolRun r = runTool({"--games", "0", "--cache", path}, test::deadline(120000));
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
        QVERIFY2(waits.last() < test::deadline(500), qPrintable(QString("%1 ms").arg(waits.last())));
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
    const ToolRun r = runTool(QStringList{"--games", "0", "--cache", cache} + args, test::deadline(120000));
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
    const ToolRun r = runTool({"--games", "0", "--fresh", "--cache", file + "/strategy.bin"}, test::deadline(120000));
    QVERIFY(r.finished);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("could not be stored") && r.err.contains(file + "/strategy.bin"), qPrintable(r.err));
    // What it worked out is still printed.
    QVERIFY(r.out.startsWith("Expected final score of optimal play: 254.5"));
    // Stored where it can be: no failure.
    const ToolRun ok = runTool({"--games", "0", "--fresh", "--cache", dir.filePath("t.bin")}, test::deadline(120000));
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
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], 1);
            ::close(pipeFds[0]);
            const char *argv[] = {program.constData(), "--games", count.constData(), "--threads", "2",
                                  "--cache", where.constData(), nullptr};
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
    QString small, large;
    const long few = peakKb(2000, small);
    const long many = peakKb(80000, large);
    QVERIFY(few > 0 && many > 0);
    qInfo("peak memory: %ld KB for 2000 games a level, %ld KB for 80000", few, many);
    // Keeping every game (about 116 bytes each) would add some 9 MB.
    QVERIFY2(many - few < 3 * 1024, qPrintable(QString("%1 KB more").arg(many - few)));
    // The output keeps its form.
    QVERIFY2(large.contains(QRegularExpression("^Expert  80000 games: mean \\d+\\.\\d{3}, standard deviation \\d+\\.\\d{3}, "
                                               "standard error \\d+\\.\\d{3}, upper bonus in \\d+\\.\\d{2}%$",
                                               QRegularExpression::MultilineOption)),
             qPrintable(large));
}

void TestStrategy::casualIsDeterministicAndSensible()
{
    const st::Casual casual;
    struct Case {
        const char *what;
        st::Card card;
        std::array<int, 5> dice;
        int throwsMade;
        bool choose;
        std::array<bool, 5> hold;
        Box box;
    };
    const st::Card empty;
    const st::Card noStraights = card({E, E, E, E, E, E, E, E, E, 30, 40, E, E});
    const Case cases[] = {
        {"stands on a high straight", empty, {2, 3, 4, 5, 6}, 1, true, {}, Box::HighStraight},
        {"stands on a full house", empty, {5, 2, 5, 2, 5}, 2, true, {}, Box::FullHouse},
        {"keeps a run of four for the straights", empty, {1, 2, 3, 4, 4}, 1, false, {true, true, true, true, false}, Box::Ones},
        {"keeps the most shown face", empty, {6, 3, 6, 1, 4}, 1, false, {true, false, true, false, false}, Box::Ones},
        {"keeps three of a kind", noStraights, {2, 5, 5, 3, 5}, 2, false, {false, true, true, false, true}, Box::Ones},
        {"throws all five again with nothing", noStraights, {1, 3, 6, 2, 5}, 1, false, {}, Box::Ones},
        {"takes Pindrax for 50", empty, {3, 3, 3, 3, 3}, 1, true, {}, Box::Pindrax},
        {"takes what scores most now", empty, {3, 3, 3, 6, 5}, 3, true, {}, Box::ThreeOfAKind},
        {"three sixes go to Sixes, for the bonus", empty, {6, 6, 6, 5, 1}, 3, true, {}, Box::Sixes},
        {"keeps Chance for later", card({E, E, E, E, E, E, 0, 0, 0, 0, 0, 0, E}), {1, 3, 4, 6, 6}, 3, true, {}, Box::Sixes},
        {"gives up Ones when nothing scores", card({E, 4, 6, 8, 10, 6, 20, E, E, 30, 40, 50, 20}), {2, 3, 4, 6, 6}, 3, true, {}, Box::Ones},
    };
    for (const Case &c : cases) {
        const st::Advice a = casual.advise(c.card, c.dice, c.throwsMade);
        QVERIFY2(a.chooseBox == c.choose, c.what);
        if (c.choose) {
            QVERIFY2(a.box == c.box, c.what);
            QCOMPARE(a.boxValue, st::scoreNow(c.card, c.dice, c.box));
        } else {
            QVERIFY2(a.hold == c.hold, c.what);
        }
        QVERIFY2(!a.expectedFinal, c.what);
        const st::Advice again = casual.advise(c.card, c.dice, c.throwsMade);
        QVERIFY(again.chooseBox == a.chooseBox && again.hold == a.hold && again.box == a.box);
    }
}

void TestStrategy::casualsExpectedScoreMatchesThePlainSolver_data()
{
    QTest::addColumn<st::Card>("start");
    //                                       1   2   3   4   5   6  3K  4K  FH  LS  HS  PI  CH
    QTest::newRow("Chance left, Pindrax 50") << card({0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("Ones left, bonus needs three") << card({E, 10, 15, 20, 15, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("Sixes and Chance, bonus in reach") << card({3, 6, 9, 12, 15, E, 0, 0, 0, 0, 0, 50, E});
    QTest::newRow("straights, no joker on threes") << card({1, 2, E, 4, 5, 6, 9, 0, 0, E, E, 50, 17});
    QTest::newRow("kinds and Pindrax") << card({1, 2, 3, 4, 5, 6, E, E, 0, 30, 40, E, 17});
}

// Casual's exact expected score, on cards small enough for the plain solver
// to follow Casual's moves through every outcome; and below the best.
void TestStrategy::casualsExpectedScoreMatchesThePlainSolver()
{
    QFETCH(st::Card, start);
    const st::Casual casual;
    PlainSolver plain(&casual);
    const double want = plainTotal(start) + plain.future(start);
    const double got = casual.expectedFinal(start, 2);
    QVERIFY2(std::abs(got - want) < 1e-9, qPrintable(QStringLiteral("%1 instead of %2").arg(got, 0, 'f', 9).arg(want, 0, 'f', 9)));
    st::Table table;
    QVERIFY(got < st::Expert(table).expectedFinal(start) - 1e-6);
}

// Each level plays cards through the game's turn flow (throw button, holds,
// Stand, box clicks, the celebration's bonus) with the same dice as the
// simulation: the game's Game Total is the simulation's score, so the tool's
// means are the game's.
void TestStrategy::levelsPlayTheGamesRulesThroughItsTurnFlow()
{
    const st::Expert expert(fullTable());
    const st::Casual casual;
    int pindraxes = 0, bonusGames = 0;
    for (const st::Player *level : {static_cast<const st::Player *>(&expert), static_cast<const st::Player *>(&casual)}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            st::DiceRng a(seed), b(seed);
            const st::GameRecord sim = st::playGame(*level, a);
            const int total = playThroughGame(*level, [&b] { return b.face(); });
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

void TestStrategy::expertScoresAboveCasual()
{
    const st::Expert expert(fullTable());
    const st::Casual casual;
    const int games = 300;
    const st::Summary e = st::simulate(expert, games, 2026, 2);
    const st::Summary c = st::simulate(casual, games, 2026, 2);
    qInfo("Expert %.2f (sd %.2f, bonus %.0f%%), Casual %.2f (sd %.2f, bonus %.0f%%) over %d games",
          e.mean, e.stddev, 100 * e.bonusShare, c.mean, c.stddev, 100 * c.bonusShare, games);
    QVERIFY(e.mean > c.mean + 3 * std::hypot(e.standardError(), c.standardError()));
    // The simulated mean of optimal play is its expected value, within three standard errors.
    QVERIFY(std::abs(e.mean - expert.expectedFinal(st::Card{})) < 3 * e.standardError());
    // The same seed plays the same games, whatever the number of threads.
    const st::Summary one = st::simulate(casual, 40, 7, 1), four = st::simulate(casual, 40, 7, 4);
    QCOMPARE(one.mean, four.mean);
    QCOMPARE(one.stddev, four.stddev);
}

QTEST_GUILESS_MAIN(TestStrategy)
#include "tst_strategy.moc"
