/*
 * Replays a player's record turn by turn against the Expert's values and splits the movement of
 * the expected final score into luck, which comes from throws, and cost, which comes from choices.
 * reviewPlayer carries one running value through the whole game: each throw is measured from the
 * value of the move before it, and each choice from the best move after its throw. Its steps, kept
 * in playing order, are what shownFigures later turns into whole units that add up. costliest
 * picks from the same decisions and hands out pointers into the review, so the review must outlive
 * them.
 */
#include "game/Review.h"

#include <algorithm>
#include <cmath>

namespace pindrax::review {

namespace st = strategy;

namespace {

constexpr int PindraxBonus = 100;

// The move the Expert's advice takes: the first that costs nothing (within
// rounding), Stand coming before the keeps, more dice kept before fewer.
const st::Choice *bestMove(const st::Choices &choices)
{
    for (const st::Choice &m : choices.moves)
        if (m.cost <= 1e-9)
            return &m;
    // With no move at zero cost the first listed one stands in; null means there are no moves at
    // all. The pointer leads into choices and lives only as long as it does.
    return choices.moves.empty() ? nullptr : &choices.moves.front();
}

const st::Choice *boxMove(const st::Choices &choices, st::Box box)
{
    for (const st::Choice &m : choices.moves)
        if (m.kind == st::Choice::Kind::Box && m.box == box)
            return &m;
    return nullptr;
}

const st::Choice *standMove(const st::Choices &choices)
{
    for (const st::Choice &m : choices.moves)
        if (m.kind == st::Choice::Kind::Stand)
            return &m;
    return nullptr;
}

}  // namespace

const st::Choice *keepOf(const st::Choices &choices, const st::Dice &dice, const std::array<bool, DiceCount> &held)
{
    // Counts held dice by face, since a keep is the same whichever positions it uses. With dice 3
    // 1 4 6 2 and the first and fourth held, kept[3] and kept[6] are 1 and the rest 0. Slot 0 is
    // unused for faces 1 to 6.
    std::array<int, 7> kept{};
    for (int i = 0; i < DiceCount; ++i)
        if (held[i])
            ++kept[dice[i]];
    for (const st::Choice &m : choices.moves)
        if (m.kind == st::Choice::Kind::Keep && m.kept == kept)
            return &m;
    return nullptr;
}

PlayerReview reviewPlayer(const PlayerRecord &record, const st::Expert &expert)
{
    PlayerReview r;
    r.name = record.name;
    r.seat = record.seat;
    r.complete = record.complete();
    // A record without turns starts from an empty card, so its review still has a start value and
    // one curve point.
    const st::Card first = record.turns.empty() ? st::Card{} : record.turns.front().before;
    r.start = expert.expectedFinal(first);
    r.curve.push_back({0.0, r.start});
    double before = r.start;  // the value of the last move, or the start

    for (std::size_t t = 0; t < record.turns.size(); ++t) {
        const TurnRecord &turn = record.turns[t];
        TurnFigures figures;
        figures.throws = static_cast<int>(turn.throws.size());
        std::vector<double> values;  // this turn's points, in order
        st::Card card = turn.before;

        auto decide = [&](Decision d, const st::Choices &choices, const st::Choice *made) {
            // A move the engine does not list cannot be weighed: it is taken
            // at the best value, so the curve carries on level.
            d.turn = static_cast<int>(t);
            // A copy of the card as it is now, with any bonus of this throw already added.
            d.card = card;
            if (const st::Choice *b = bestMove(choices))
                d.best = *b;
            d.value = made ? made->value : choices.best;
            d.cost = made ? made->cost : 0.0;
            // Standing leads on to a box, so the best box is looked up as well. Passing 3 as the
            // throw number asks for the choices after a last throw, which are boxes.
            if (d.best.kind == st::Choice::Kind::Stand) {
                const st::Choices after = expert.choices(card, d.dice, 3);
                if (const st::Choice *b = bestMove(after))
                    d.bestBoxAfterStand = *b;
            }
            r.cost += d.cost;
            figures.cost += d.cost;
            // The next throw is measured from the move actually made, not from the best one, so a
            // cost already counted does not show up again as bad luck.
            before = d.value;
            values.push_back(d.value);
            Step step;
            step.kind = Step::Kind::Choice;
            step.turn = d.turn;
            step.throwNumber = d.throwNumber;
            step.dice = d.dice;
            // The index is taken before the decision is pushed, so it is the place the decision is
            // about to get.
            step.decision = static_cast<int>(r.decisions.size());
            step.value = d.value;
            step.cost = d.cost;
            r.steps.push_back(step);
            r.decisions.push_back(d);
        };

        for (std::size_t k = 0; k < turn.throws.size(); ++k) {
            const ThrowRecord &thrown = turn.throws[k];
            const int number = static_cast<int>(k) + 1;
            // The bonus goes on the card before the Expert is asked, so its 100 points count
            // towards this throw's luck and the choices are weighed on the raised card. A box at
            // 50 becomes 150.
            if (thrown.bonus) {
                card.set(st::Box::Pindrax, card.value(st::Box::Pindrax) + PindraxBonus);
                ++r.bonuses;
            }
            const st::Choices choices = expert.choices(card, thrown.dice, number);
            // If the last move was worth 250 and the best move after this throw is worth 256, the
            // luck is 6. Choosing a move worth 253 then costs 3, and the next throw is measured
            // from 253.
            const double luck = choices.best - before;
            r.luck += luck;
            figures.luck += luck;
            before = choices.best;
            values.push_back(choices.best);
            Step step;
            step.turn = static_cast<int>(t);
            step.throwNumber = number;
            step.dice = thrown.dice;
            step.value = choices.best;
            step.luck = luck;
            r.steps.push_back(step);

            Decision d;
            d.throwNumber = number;
            d.dice = thrown.dice;
            if (k + 1 < turn.throws.size()) {
                // The dice held for the next throw were this throw's choice.
                d.kind = Decision::Kind::Keep;
                d.held = turn.throws[k + 1].held;
                decide(d, choices, keepOf(choices, thrown.dice, d.held));
                continue;
            }
            // This is the turn's last recorded throw, yet the dice are not final by the rules:
            // either the player stood or the turn is still in progress.
            if (!choices.choosingBox) {
                if (!turn.stood)
                    break;  // the choice is still to be made
                d.kind = Decision::Kind::Stand;
                decide(d, choices, standMove(choices));
                if (!turn.box)
                    break;
                // Stand and the box after it are two decisions on the same throw. The box is
                // weighed among the boxes only, so a wrong Stand is charged once, to the Stand.
                const st::Choices boxes = expert.choices(card, thrown.dice, 3);
                Decision b;
                b.kind = Decision::Kind::Box;
                b.throwNumber = number;
                b.dice = thrown.dice;
                b.box = *turn.box;
                b.boxValue = turn.boxValue;
                decide(b, boxes, boxMove(boxes, *turn.box));
                break;
            }
            if (!turn.box)
                break;
            d.kind = Decision::Kind::Box;
            d.box = *turn.box;
            d.boxValue = turn.boxValue;
            decide(d, choices, boxMove(choices, *turn.box));
        }
        if (turn.box) {
            figures.box = turn.box;
            figures.boxValue = turn.boxValue;
        }
        // Spreads the turn's points evenly and puts the last one on t + 1. Four values in turn 2
        // land at 2.25, 2.5, 2.75 and 3. A turn without throws adds no point.
        for (std::size_t i = 0; i < values.size(); ++i)
            r.curve.push_back({static_cast<double>(t) + static_cast<double>(i + 1) / static_cast<double>(values.size()),
                               values[i]});
        figures.valueAfter = before;
        r.turns.push_back(figures);
    }
    // Still the start value when nothing has been thrown.
    r.now = before;
    r.score = record.card().total();
    return r;
}

std::vector<PlayerReview> reviewGame(const PlayRecord &record, const st::Expert &expert)
{
    std::vector<PlayerReview> all;
    all.reserve(record.players.size());
    for (const PlayerRecord &p : record.players)
        all.push_back(reviewPlayer(p, expert));
    return all;
}

qint64 ShownFigures::decisionCost(std::size_t decision) const
{
    // An index past the end costs 0 instead of reading outside the vectors.
    return decision < stepOfDecision.size() ? cost[stepOfDecision[decision]] : 0;
}

ShownFigures shownFigures(const PlayerReview &review, int places)
{
    ShownFigures f;
    f.places = places;
    const double unit = std::pow(10.0, places);
    // With one place the unit is 10, so 254.585750 becomes 2546.
    const auto units = [unit](double x) { return static_cast<qint64>(std::llround(x * unit)); };
    f.start = units(review.start);
    const std::size_t n = review.steps.size();
    // The running sums, true and rounded.
    std::vector<double> luck(n), cost(n);
    std::vector<qint64> shownLuck(n), shownCost(n);
    double l = 0, c = 0;
    // Rounding the sums instead of the steps keeps errors from piling up. Three throws with luck
    // 0.04 at one place have sums 0.04, 0.08 and 0.12, shown as 0, 1 and 1 units, so the steps
    // read 0, 1 and 0.
    for (std::size_t i = 0; i < n; ++i) {
        l += review.steps[i].luck;
        c += review.steps[i].cost;
        luck[i] = l * unit;
        cost[i] = c * unit;
        shownLuck[i] = units(l);
        shownCost[i] = units(c);
    }
    // A full card's score is a whole number and is scaled exactly, without passing through the
    // summed values.
    f.now = review.complete ? qint64(review.score) * static_cast<qint64>(std::llround(unit)) : units(review.now);
    if (n > 0) {
        // What start, luck and cost miss of the end, given to luck from its
        // last throw on or to cost from its last choice on, whichever stays
        // nearer its own sum.
        std::ptrdiff_t lastThrow = -1, lastChoice = -1;
        for (std::size_t i = 0; i < n; ++i)
            (review.steps[i].kind == Step::Kind::Throw ? lastThrow : lastChoice) = std::ptrdiff_t(i);
        // With start 2546, luck 120, cost 155 and a final 2510, the sum gives 2511 and miss is -1.
        // Either luck drops to 119 or cost rises to 156.
        qint64 miss = f.now - (f.start + shownLuck[n - 1] - shownCost[n - 1]);
        while (miss != 0) {
            const qint64 d = miss > 0 ? 1 : -1;
            // 1e300 marks a side that cannot take the correction, because it has no step or
            // because a rule below forbids it.
            double luckOff = lastThrow < 0 ? 1e300 : std::abs(double(shownLuck[n - 1] + d) - luck[n - 1]);
            // Nor a throw a sign its own luck has not.
            if (lastThrow >= 0) {
                const std::size_t j = std::size_t(lastThrow);
                const qint64 own = shownLuck[j] + d - (j ? shownLuck[j - 1] : 0);
                const double truth = review.steps[j].luck;
                if ((own < 0 && truth > 0) || (own > 0 && truth < 0))
                    luckOff = 1e300;
            }
            double costOff = lastChoice < 0 ? 1e300 : std::abs(double(shownCost[n - 1] - d) - cost[n - 1]);
            // A choice never shows a gain.
            if (lastChoice >= 0 && d > 0
                && shownCost[std::size_t(lastChoice)] - 1 < (lastChoice > 0 ? shownCost[std::size_t(lastChoice) - 1] : 0))
                costOff = 1e300;
            if (luckOff >= 1e300 && costOff >= 1e300)
                break;
            // On a tie luck gives way. Shifting every sum from that step to the end changes only
            // that step's own figure, as the differences after it stay the same.
            if (luckOff <= costOff)
                for (std::size_t i = std::size_t(lastThrow); i < n; ++i)
                    shownLuck[i] += d;
            else
                for (std::size_t i = std::size_t(lastChoice); i < n; ++i)
                    shownCost[i] -= d;
            miss -= d;
        }
    }
    f.luck.resize(n);
    f.cost.resize(n);
    f.value.resize(n);
    f.stepOfDecision.assign(review.decisions.size(), 0);
    // Turns the sums back into single steps. Each value comes from the same rounded sums, so start
    // plus luck less cost holds at every step.
    for (std::size_t i = 0; i < n; ++i) {
        f.luck[i] = shownLuck[i] - (i ? shownLuck[i - 1] : 0);
        f.cost[i] = shownCost[i] - (i ? shownCost[i - 1] : 0);
        f.value[i] = f.start + shownLuck[i] - shownCost[i];
        // Throws carry -1 here and have no entry in stepOfDecision.
        const int decision = review.steps[i].decision;
        if (decision >= 0 && std::size_t(decision) < f.stepOfDecision.size())
            f.stepOfDecision[std::size_t(decision)] = i;
    }
    f.totalLuck = n ? shownLuck[n - 1] : 0;
    f.totalCost = n ? shownCost[n - 1] : 0;
    if (n == 0)
        f.now = f.start;
    // Each turn up to its last step.
    qint64 luckBefore = 0, costBefore = 0, valueBefore = f.start;
    // Runs on across the turns, which relies on the steps being in turn order. A turn without
    // steps gets luck and cost 0 and repeats the value before it.
    std::size_t i = 0;
    for (std::size_t t = 0; t < review.turns.size(); ++t) {
        qint64 luckAt = luckBefore, costAt = costBefore, valueAt = valueBefore;
        while (i < n && review.steps[i].turn <= int(t)) {
            luckAt = shownLuck[i];
            costAt = shownCost[i];
            valueAt = f.value[i];
            ++i;
        }
        f.turnLuck.push_back(luckAt - luckBefore);
        f.turnCost.push_back(costAt - costBefore);
        f.turnValue.push_back(valueAt);
        luckBefore = luckAt;
        costBefore = costAt;
        valueBefore = valueAt;
    }
    return f;
}

std::vector<const Decision *> costliest(const PlayerReview &review, std::size_t atMost)
{
    std::vector<const Decision *> out;
    // Uses the same threshold as bestMove, so a rounding remainder does not count as a mistake.
    for (const Decision &d : review.decisions)
        if (d.cost > 1e-9)
            out.push_back(&d);
    std::stable_sort(out.begin(), out.end(), [](const Decision *a, const Decision *b) { return a->cost > b->cost; });
    if (out.size() > atMost)
        out.resize(atMost);
    return out;
}

}  // namespace pindrax::review
