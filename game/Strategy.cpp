#include "game/Strategy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/PlainFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pindrax::strategy {

void onThreads(unsigned threads, const std::function<void(bool callingThread)> &work)
{
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, false);
    work(true);
    for (auto &t : pool)
        t.join();
}

// ---- the card and the values of the boxes --------------------------------------------

namespace {

constexpr int UpperBonus = 35;
constexpr int UpperBonusAt = 63;
constexpr int ExtraPindrax = 100;

int idx(Box b) { return static_cast<int>(b); }

struct Counts {
    std::array<int, 7> n{};  // n[f]: dice showing face f
    int sum = 0;
    int most = 0;
    explicit Counts(const Dice &dice)
    {
        for (int f : dice) {
            if (f >= 1 && f <= 6)
                ++n[f];
            sum += f;
        }
        most = *std::max_element(n.begin() + 1, n.end());
    }
    bool run(int from, int length) const
    {
        for (int f = from; f < from + length; ++f)
            if (n[f] == 0)
                return false;
        return true;
    }
    bool fullHouse() const
    {
        bool three = false, two = false;
        for (int f = 1; f <= 6; ++f) {
            three = three || n[f] == 3;
            two = two || n[f] == 2;
        }
        return three && two;
    }
    bool lowStraight() const { return run(1, 4) || run(2, 4) || run(3, 4); }
    bool highStraight() const { return run(1, 5) || run(2, 5); }
};

}  // namespace

bool Card::complete() const
{
    return std::all_of(boxes.begin(), boxes.end(), [](const auto &b) { return b.has_value(); });
}

int Card::upperTotal() const
{
    int sum = 0;
    for (int b = 0; b < 6; ++b)
        sum += boxes[b].value_or(0);
    return sum;
}

bool Card::upperBonus() const
{
    for (int b = 0; b < 6; ++b)
        if (!boxes[b])
            return false;
    return upperTotal() >= UpperBonusAt;
}

int Card::total() const
{
    int sum = 0;
    for (const auto &b : boxes)
        sum += b.value_or(0);
    return sum + (upperBonus() ? UpperBonus : 0);
}

bool isPindrax(const Dice &dice)
{
    return std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
}

bool Card::joker(const Dice &dice) const
{
    return isPindrax(dice) && filled(Box::Pindrax) && dice[0] >= 1 && dice[0] <= 6
           && boxes[dice[0] - 1].has_value();
}

int boxValue(Box box, const Dice &dice, bool joker)
{
    const Counts c(dice);
    switch (box) {
    case Box::Ones: case Box::Twos: case Box::Threes:
    case Box::Fours: case Box::Fives: case Box::Sixes: {
        const int face = idx(box) + 1;
        return face * c.n[face];
    }
    case Box::ThreeOfAKind: return c.most >= 3 ? c.sum : 0;
    case Box::FourOfAKind: return c.most >= 4 ? c.sum : 0;
    case Box::FullHouse: return c.fullHouse() || joker ? 25 : 0;
    case Box::LowStraight: return c.lowStraight() || joker ? 30 : 0;
    case Box::HighStraight: return c.highStraight() || joker ? 40 : 0;
    case Box::Pindrax: return c.most == 5 ? 50 : 0;
    case Box::Chance: return c.sum;
    }
    return 0;
}

int scoreNow(const Card &card, const Dice &dice, Box box)
{
    return boxValue(box, dice, card.joker(dice));
}

const char *boxName(Box box)
{
    static constexpr std::array<const char *, BoxCount> names = {
        "Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Three of a Kind", "Four of a Kind",
        "Full House", "Low Straight", "High Straight", "Pindrax", "Chance"};
    return names[idx(box)];
}

// ---- dice multisets -----------------------------------------------------------------

namespace {

// Every multiset of 0 to 5 dice ("a keep"), sorted by size; the 252 of size
// five are the throws. A turn is worked out over these: the value of a keep
// with m dice still to throw is the mean, over the face of one more die, of
// the keep with that die added.
struct Multisets {
    static constexpr int KeepCount = 462;
    static constexpr int RollCount = 252;

    std::vector<std::array<std::uint8_t, 7>> count;  // count[k][f]
    std::vector<int> size;
    std::vector<std::array<int, 7>> child;   // child[k][f]: k plus a die f (size < 5)
    std::vector<std::array<int, 7>> parent;  // parent[k][f]: k less a die f, or -1
    std::vector<int> rollKeep;               // roll r (0..251) -> keep index
    std::vector<int> keepRoll;               // keep index -> roll, -1 below size 5
    std::vector<std::vector<int>> subKeeps;  // roll -> its distinct sub-multisets, most dice first
    std::array<std::array<std::uint8_t, RollCount>, BoxCount> score{};  // no joker
    std::array<int, RollCount> fiveFace{};   // face of a five of a kind, else 0
    std::vector<int> byKey;                  // base-6 key of the counts -> keep index
    int firstRoll = 0;                       // keeps from here on are rolls (210)

    // The same, flat for the inner loops of the turn.
    std::array<std::array<std::int16_t, 6>, KeepCount> childOf{};       // faces 1..6 at 0..5
    std::vector<std::int16_t> parentList;                               // the parents of k ...
    std::array<std::int16_t, KeepCount + 1> parentStart{};              // ... from here
    std::array<std::array<std::uint8_t, RollCount>, 7> faceCount{};     // [face][roll]
    std::array<int, 6> fiveRoll{};                                      // roll of five f's

    static int key(const std::array<std::uint8_t, 7> &c)
    {
        int k = 0;
        for (int f = 6; f >= 1; --f)
            k = k * 6 + c[f];
        return k;
    }

    Multisets()
    {
        byKey.assign(46656, -1);
        for (int s = 0; s <= 5; ++s) {
            // All count vectors of total s, in lexicographic order.
            std::array<std::uint8_t, 7> c{};
            std::function<void(int, int)> gen = [&](int face, int left) {
                if (face == 6) {
                    c[6] = static_cast<std::uint8_t>(left);
                    byKey[key(c)] = static_cast<int>(count.size());
                    count.push_back(c);
                    size.push_back(s);
                    return;
                }
                for (int n = left; n >= 0; --n) {
                    c[face] = static_cast<std::uint8_t>(n);
                    gen(face + 1, left - n);
                }
            };
            if (s == 5)
                firstRoll = static_cast<int>(count.size());
            gen(1, s);
        }
        const int keeps = static_cast<int>(count.size());
        child.assign(keeps, {});
        parent.assign(keeps, {});
        keepRoll.assign(keeps, -1);
        for (int k = 0; k < keeps; ++k) {
            for (int f = 1; f <= 6; ++f) {
                auto c = count[k];
                child[k][f] = -1;
                if (size[k] < 5) {
                    ++c[f];
                    child[k][f] = byKey[key(c)];
                    --c[f];
                }
                parent[k][f] = -1;
                if (c[f] > 0) {
                    --c[f];
                    parent[k][f] = byKey[key(c)];
                }
            }
            if (size[k] == 5) {
                keepRoll[k] = static_cast<int>(rollKeep.size());
                rollKeep.push_back(k);
            }
        }
        subKeeps.resize(RollCount);
        for (int r = 0; r < RollCount; ++r) {
            const auto &c = count[rollKeep[r]];
            std::array<std::uint8_t, 7> sub{};
            std::function<void(int)> gen = [&](int face) {
                if (face == 7) {
                    subKeeps[r].push_back(byKey[key(sub)]);
                    return;
                }
                for (int n = c[face]; n >= 0; --n) {
                    sub[face] = static_cast<std::uint8_t>(n);
                    gen(face + 1);
                }
            };
            gen(1);
            std::stable_sort(subKeeps[r].begin(), subKeeps[r].end(),
                             [&](int a, int b) { return size[a] > size[b]; });
            const Dice dice = diceOf(rollKeep[r]);
            for (int b = 0; b < BoxCount; ++b)
                score[b][r] = static_cast<std::uint8_t>(boxValue(static_cast<Box>(b), dice, false));
            fiveFace[r] = isPindrax(dice) ? dice[0] : 0;
            if (fiveFace[r])
                fiveRoll[fiveFace[r] - 1] = r;
            for (int f = 1; f <= 6; ++f)
                faceCount[f][r] = c[f];
        }
        for (int k = 0; k < keeps; ++k) {
            parentStart[k] = static_cast<std::int16_t>(parentList.size());
            for (int f = 1; f <= 6; ++f) {
                if (child[k][f] >= 0)
                    childOf[k][f - 1] = static_cast<std::int16_t>(child[k][f]);
                if (parent[k][f] >= 0)
                    parentList.push_back(static_cast<std::int16_t>(parent[k][f]));
            }
        }
        parentStart[keeps] = static_cast<std::int16_t>(parentList.size());
        // The inner loops rely on the rolls being the last keeps, in roll order.
        for (int r = 0; r < RollCount; ++r)
            if (rollKeep[r] != firstRoll + r)
                std::abort();
    }

    Dice diceOf(int k) const
    {
        Dice d{};
        int i = 0;
        for (int f = 1; f <= 6; ++f)
            for (int n = 0; n < count[k][f]; ++n)
                d[i++] = f;
        return d;
    }
    int rollOf(const Dice &dice) const
    {
        std::array<std::uint8_t, 7> c{};
        for (int f : dice)
            ++c[f];
        return keepRoll[byKey[key(c)]];
    }
};

// Never destroyed: a worker thread may still be reading it while the
// process ends through exit() (Qt's display connection calls it when the
// display goes away), and the exit handlers run the static destructors.
const Multisets &sets()
{
    static const Multisets &m = *new Multisets;
    return m;
}

// ---- turn-start states ----------------------------------------------------------------

// A turn-start state: the filled upper boxes (bit f-1 for face f), the upper
// total capped at 63, the filled lower boxes other than Pindrax (bits 0..5:
// Three of a Kind, Four of a Kind, Full House, Low Straight, High Straight,
// Chance) and the Pindrax box: 0 empty, 1 holding 0, 2 holding 50 or more.
// Only upper totals that the filled upper boxes can make are kept, and once
// all six are filled the total no longer matters (the bonus is settled).
enum Pind : int { PindEmpty = 0, PindZero = 1, PindFifty = 2 };

struct State {
    int upper = 0;
    int up = 0;
    int lower = 0;
    int pind = PindEmpty;
};

constexpr std::array<Box, 6> LowerOrder = {Box::ThreeOfAKind, Box::FourOfAKind, Box::FullHouse,
                                           Box::LowStraight, Box::HighStraight, Box::Chance};

struct StateSpace {
    std::array<std::array<int, 64>, 64> slotOf{};  // [upper][up] -> slot, -1 if unreachable
    std::vector<std::pair<int, int>> slotState;      // slot -> (upper, up)
    std::vector<std::vector<std::size_t>> levels;    // filled boxes -> state indices
    std::size_t count = 0;

    StateSpace()
    {
        for (int m = 0; m < 64; ++m) {
            slotOf[m].fill(-1);
            std::array<bool, 64> reach{};
            reach[0] = true;
            for (int f = 1; f <= 6; ++f) {
                if (!(m & (1 << (f - 1))))
                    continue;
                std::array<bool, 64> next{};
                for (int u = 0; u < 64; ++u)
                    if (reach[u])
                        for (int c = 0; c <= 5; ++c)
                            next[std::min(63, u + c * f)] = true;
                reach = next;
            }
            for (int u = 0; u < 64; ++u) {
                if (!reach[u] || (m == 63 && u > 0))
                    continue;
                slotOf[m][u] = static_cast<int>(slotState.size());
                slotState.emplace_back(m, u);
            }
        }
        count = slotState.size() * 64 * 3;
        levels.resize(BoxCount + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const State s = decode(i);
            if (s.upper == 63 && s.up != 0)
                continue;
            const int filled = std::popcount(static_cast<unsigned>(s.upper))
                               + std::popcount(static_cast<unsigned>(s.lower)) + (s.pind != PindEmpty ? 1 : 0);
            levels[filled].push_back(i);
        }
    }

    std::size_t index(const State &s) const
    {
        const int slot = slotOf[s.upper][s.upper == 63 ? 0 : s.up];
        return (static_cast<std::size_t>(slot) * 64 + static_cast<std::size_t>(s.lower)) * 3
               + static_cast<std::size_t>(s.pind);
    }
    State decode(std::size_t i) const
    {
        State s;
        s.pind = static_cast<int>(i % 3);
        s.lower = static_cast<int>((i / 3) % 64);
        const auto &[m, u] = slotState[i / 192];
        s.upper = m;
        s.up = u;
        return s;
    }
};

const StateSpace &space()
{
    static const StateSpace &s = *new StateSpace;  // never destroyed, as sets()
    return s;
}

State stateOf(const Card &card)
{
    State s;
    for (int f = 1; f <= 6; ++f)
        if (card.boxes[f - 1])
            s.upper |= 1 << (f - 1);
    s.up = std::clamp(card.upperTotal(), 0, UpperBonusAt);
    if (s.upper == 63)
        s.up = 0;
    // A total that these boxes cannot make (a card no game gives) is read as
    // the nearest one below that they can.
    while (space().slotOf[s.upper][s.up] < 0)
        --s.up;
    for (int i = 0; i < 6; ++i)
        if (card.filled(LowerOrder[i]))
            s.lower |= 1 << i;
    if (card.filled(Box::Pindrax))
        s.pind = card.value(Box::Pindrax) >= 50 ? PindFifty : PindZero;
    return s;
}

// ---- one turn -----------------------------------------------------------------------

constexpr double NegInf = -std::numeric_limits<double>::infinity();
using RollValues = std::array<double, Multisets::RollCount>;
using KeepValues = std::array<double, Multisets::KeepCount>;

// For every throw at the end of a turn in state s: the points that its best
// box brings from here to the end of the card.
template <typename Value>
void chooseValues(const State &s, const Value &value, RollValues &best)
{
    const Multisets &m = sets();
    const StateSpace &sp = space();

    // What each empty box leads to, apart from its own points.
    std::array<std::array<double, 6>, 7> upperNext{};  // [face][count]: bonus + future
    std::array<bool, 7> upperOpen{};
    for (int f = 1; f <= 6; ++f) {
        if (s.upper & (1 << (f - 1)))
            continue;
        upperOpen[f] = true;
        for (int c = 0; c <= 5; ++c) {
            State n = s;
            n.upper |= 1 << (f - 1);
            const int raw = s.up + c * f;
            n.up = std::min(UpperBonusAt, raw);
            const int bonus = (n.upper == 63 && raw >= UpperBonusAt) ? UpperBonus : 0;
            upperNext[f][c] = bonus + value(sp.index(n));
        }
    }
    std::array<double, 6> lowerNext{};
    std::array<bool, 6> lowerOpen{};
    for (int i = 0; i < 6; ++i) {
        if (s.lower & (1 << i))
            continue;
        lowerOpen[i] = true;
        State n = s;
        n.lower |= 1 << i;
        lowerNext[i] = value(sp.index(n));
    }
    double pindFifty = 0, pindZero = 0;
    if (s.pind == PindEmpty) {
        State n = s;
        n.pind = PindFifty;
        pindFifty = value(sp.index(n));
        n.pind = PindZero;
        pindZero = value(sp.index(n));
    }

    // Box by box over all throws.
    best.fill(NegInf);
    auto offer = [&](auto valueOf) {
        for (int r = 0; r < Multisets::RollCount; ++r)
            best[r] = std::max(best[r], valueOf(r));
    };
    for (int f = 1; f <= 6; ++f) {
        if (!upperOpen[f])
            continue;
        const auto &cnt = m.faceCount[f];
        const auto &next = upperNext[f];
        std::array<double, 6> withPoints;
        for (int c = 0; c <= 5; ++c)
            withPoints[c] = f * c + next[c];
        offer([&](int r) { return withPoints[cnt[r]]; });
    }
    for (int i = 0; i < 6; ++i) {
        if (!lowerOpen[i])
            continue;
        const auto &points = m.score[idx(LowerOrder[i])];
        const double next = lowerNext[i];
        offer([&](int r) { return points[r] + next; });
    }
    if (s.pind == PindEmpty)
        offer([&](int r) { return m.fiveFace[r] ? 50 + pindFifty : pindZero; });
    // The joker: Full House, Low Straight and High Straight at full value for
    // five of a kind once the Pindrax box and the upper box of the face are filled.
    if (s.pind != PindEmpty) {
        for (int f = 1; f <= 6; ++f) {
            if (!(s.upper & (1 << (f - 1))))
                continue;
            const int r = m.fiveRoll[f - 1];
            for (int i = 2; i <= 4; ++i) {
                if (!lowerOpen[i])
                    continue;
                const double v = boxValue(LowerOrder[i], m.diceOf(m.rollKeep[r]), true) + lowerNext[i];
                best[r] = std::max(best[r], v);
            }
        }
    }
}

// Keep values from the values of the throws: E[k] is the mean over what the
// free dice show of the value of k with them.
void expectation(const RollValues &w, KeepValues &e)
{
    const Multisets &m = sets();
    std::copy(w.begin(), w.end(), e.begin() + m.firstRoll);
    for (int k = m.firstRoll - 1; k >= 0; --k) {
        const auto &c = m.childOf[k];
        e[k] = (e[c[0]] + e[c[1]] + e[c[2]] + e[c[3]] + e[c[4]] + e[c[5]]) / 6.0;
    }
}

// The value of each throw with throws left: the best keep within it.
void bestKeeps(const KeepValues &e, const RollValues &choose, double extra, RollValues &w)
{
    const Multisets &m = sets();
    KeepValues best;
    const std::int16_t *parents = m.parentList.data();
    for (int k = 0; k < Multisets::KeepCount; ++k) {
        double v = e[k];
        for (int j = m.parentStart[k]; j < m.parentStart[k + 1]; ++j)
            v = std::max(v, best[parents[j]]);
        best[k] = v;
    }
    for (int r = 0; r < Multisets::RollCount; ++r)
        w[r] = m.fiveFace[r] ? choose[r] + extra : std::max(choose[r], best[m.firstRoll + r]);
}

// All of a turn in state s: throw values with 0, 1 and 2 throws left, and
// the keep values with 1, 2 and 3 throws to come.
struct Turn {
    RollValues choose;
    std::array<RollValues, 3> w;  // w[r]: just thrown, r throws left
    std::array<KeepValues, 4> e;  // e[r]: kept, r throws to come (r >= 1)

    template <typename Value>
    void solve(const State &s, const Value &value, int upTo)
    {
        chooseValues(s, value, choose);
        const double extra = s.pind == PindFifty ? ExtraPindrax : 0.0;
        const Multisets &m = sets();
        for (int r = 0; r < Multisets::RollCount; ++r)
            w[0][r] = choose[r] + (m.fiveFace[r] ? extra : 0.0);
        for (int r = 1; r <= upTo; ++r) {
            expectation(w[r - 1], e[r]);
            if (r < 3)
                bestKeeps(e[r], choose, extra, w[r]);
        }
    }
};

}  // namespace

// ---- the table ------------------------------------------------------------------------

Table::Table()
{
    values_.assign(space().count, std::numeric_limits<double>::quiet_NaN());
}

double Table::valueAt(std::size_t index) const
{
    double v = values_[index];
    if (std::isnan(v)) {
        solveOne(index);
        v = values_[index];
    }
    return v;
}

void Table::solveOne(std::size_t index) const
{
    const State s = space().decode(index);
    if (s.upper == 63 && s.lower == 63 && s.pind != PindEmpty) {
        values_[index] = 0.0;
        return;
    }
    auto turn = std::make_unique<Turn>();
    turn->solve(s, [this](std::size_t i) { return valueAt(i); }, 3);
    values_[index] = turn->e[3][0];
}

bool Table::compute(unsigned threads, const std::function<void(double)> &progress, const std::atomic<bool> *cancel)
{
    const StateSpace &sp = space();
    sets();
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    ready_ = false;
    std::fill(values_.begin(), values_.end(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i : sp.levels[BoxCount])
        values_[i] = 0.0;

    const double all = static_cast<double>(sp.count);
    double done = static_cast<double>(sp.levels[BoxCount].size());
    if (progress)
        progress(0.0);
    for (int level = BoxCount - 1; level >= 0; --level) {
        const auto &states = sp.levels[level];
        std::atomic<std::size_t> next{0};
        auto work = [&](bool reporting) {
            Turn turn;
            constexpr std::size_t Chunk = 32;
            double reported = done / all;
            for (;;) {
                if (cancel && cancel->load(std::memory_order_relaxed))
                    return;
                const std::size_t from = next.fetch_add(Chunk);
                if (from >= states.size())
                    return;
                // The calling thread tells how far the work has gone, about
                // every hundredth of it.
                const double now = (done + static_cast<double>(from)) / all;
                if (reporting && progress && now >= reported + 0.01) {
                    progress(now);
                    reported = now;
                }
                const std::size_t to = std::min(states.size(), from + Chunk);
                for (std::size_t j = from; j < to; ++j) {
                    const std::size_t i = states[j];
                    turn.solve(sp.decode(i), [this](std::size_t n) { return values_[n]; }, 3);
                    values_[i] = turn.e[3][0];
                }
            }
        };
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, states.size() / 64)));
        onThreads(n, work);
        if (cancel && cancel->load())
            return false;
        done += static_cast<double>(states.size());
        if (progress)
            progress(std::min(1.0, done / all));
    }
    ready_ = true;
    return true;
}

namespace {

constexpr char Magic[8] = {'P', 'N', 'D', 'X', 'S', 'T', 'R', 'T'};

// The most a card can still score: the thirteen boxes at their best (375
// with the upper bonus) and a hundred for every five of a kind after the
// first.
constexpr double MostPointsToCome = 1575;

struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t valueSize;
    std::uint64_t count;
    std::uint64_t checksum;
};

std::uint64_t checksumOf(const std::vector<double> &values)
{
    // FNV-1a over the bytes of the values.
    std::uint64_t h = 1469598103934665603ull;
    const auto *p = reinterpret_cast<const unsigned char *>(values.data());
    const std::size_t n = values.size() * sizeof(double);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

namespace {

QString cacheName(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

bool cancelled(const std::atomic<bool> *cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

bool Table::load(const std::string &path, const std::atomic<bool> *cancel, std::string *problem)
{
    // Only a regular file is opened, without blocking: a FIFO at the path
    // would hold the worker (and with it the game's exit) until a writer came.
    plainfile::Reader in;
    const plainfile::Look found = in.open(cacheName(path));
    if (found.kind != plainfile::Kind::Regular) {
        if (problem && found.kind != plainfile::Kind::Absent)
            *problem = "is " + found.what.toStdString() + ", not a file";
        return false;
    }
    const qint64 expected = static_cast<qint64>(sizeof(FileHeader) + values_.size() * sizeof(double));
    if (in.size() != expected)
        return false;  // damaged, or of another version
    FileHeader h{};
    if (in.read(reinterpret_cast<char *>(&h), sizeof h) != static_cast<qint64>(sizeof h))
        return false;
    if (std::memcmp(h.magic, Magic, sizeof Magic) != 0 || h.version != FormatVersion
        || h.valueSize != sizeof(double) || h.count != values_.size())
        return false;
    std::vector<double> v(values_.size());
    // In pieces, so that a cancel is seen at once even on a slow disk.
    char *into = reinterpret_cast<char *>(v.data());
    const qint64 total = static_cast<qint64>(v.size() * sizeof(double));
    for (qint64 done = 0; done < total;) {
        if (cancelled(cancel))
            return false;
        const qint64 n = in.read(into + done, std::min<qint64>(total - done, 256 * 1024));
        if (n <= 0)
            return false;
        done += n;
    }
    char extra = 0;
    if (in.read(&extra, 1) != 0 || checksumOf(v) != h.checksum)
        return false;
    // Every state that play can reach must hold a number of points a card
    // can still score: a file edited by hand, its checksum made to match,
    // must not bring the hint, the levels' weights or the review's charts
    // numbers no game has (a chart's axis over 1e17 and a hair more would
    // count its ticks for ever).
    for (const auto &level : space().levels)
        for (std::size_t i : level)
            if (!std::isfinite(v[i]) || v[i] < 0 || v[i] > MostPointsToCome)
                return false;
    values_ = std::move(v);
    ready_ = true;
    return true;
}

bool Table::save(const std::string &path, std::string *problem) const
{
    if (!ready_ || path.empty())
        return false;
    const QString name = cacheName(path);
    // Only a regular file or nothing is replaced: as root, a cache path of
    // /dev/null must never take the system's /dev/null away.
    const plainfile::Look found = plainfile::look(name);
    if (!plainfile::replaceable(found)) {
        if (problem)
            *problem = "is " + found.what.toStdString() + ", not a file";
        return false;
    }
    QDir().mkpath(QFileInfo(name).absolutePath());
    FileHeader h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.version = FormatVersion;
    h.valueSize = sizeof(double);
    h.count = values_.size();
    h.checksum = checksumOf(values_);
    QByteArray bytes(reinterpret_cast<const char *>(&h), sizeof h);
    bytes.append(reinterpret_cast<const char *>(values_.data()),
                 static_cast<qsizetype>(values_.size() * sizeof(double)));
    // A cache: a crash in mid-write leaves a file whose checksum fails, and
    // the table is worked out again; no need to wait for the disk.
    const plainfile::Replaced replaced = plainfile::replace(name, bytes, plainfile::Durability::Cached);
    if (!replaced.done) {
        if (problem)
            *problem = "could not be written: " + replaced.why.toStdString();
        return false;
    }
    plainfile::removeStaleTemporaries(name);
    return true;
}

std::string Table::defaultCachePath()
{
    std::string base;
    if (const char *xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    else
        return {};
    return base + "/Pindrax/strategy-v" + std::to_string(FormatVersion) + ".bin";
}

Table::Source Table::loadOrCompute(const std::string &path, unsigned threads,
                                   const std::function<void(double)> &progress, const std::atomic<bool> *cancel,
                                   std::string *note)
{
    std::string problem;
    if (!path.empty() && load(path, cancel, &problem)) {
        if (progress)
            progress(1.0);
        return Source::Loaded;
    }
    if (cancelled(cancel))
        return Source::Cancelled;
    // Something that is not a file stands at the path: it stays as it is,
    // and the table lives in memory for this run.
    const bool keep = problem.empty();
    if (!compute(threads, progress, cancel))
        return Source::Cancelled;
    // A cache that cannot be written only costs the next start its time.
    if (keep && !path.empty() && !save(path, &problem) && problem.empty())
        problem = "could not be written";
    if (note && !problem.empty())
        *note = "the strategy cache " + path + " " + problem + "; the table is worked out for this run alone";
    return Source::Computed;
}

double Table::turnStartValue(const Card &card) const
{
    if (card.complete())
        return 0.0;
    return valueAt(space().index(stateOf(card)));
}

// ---- Expert ---------------------------------------------------------------------------

namespace {

std::array<bool, DiceCount> holdsFor(const Dice &dice, int keep)
{
    auto want = sets().count[keep];
    std::array<bool, DiceCount> hold{};
    for (int i = 0; i < DiceCount; ++i) {
        if (dice[i] >= 1 && dice[i] <= 6 && want[dice[i]] > 0) {
            --want[dice[i]];
            hold[i] = true;
        }
    }
    return hold;
}

// Values within this of each other count as equal: the choice then falls on
// the first option in a fixed order (Stand before throwing, more dice held
// before fewer, boxes in card order).
constexpr double Tie = 1e-9;

}  // namespace

// The best box for the dice on the table, ties to the first in card order.
void Expert::chooseBest(const Card &card, const Dice &dice, Advice &a) const
{
    const bool joker = card.joker(dice);
    double top = NegInf;
    for (int b = 0; b < BoxCount; ++b) {
        if (card.boxes[b])
            continue;
        const auto box = static_cast<Box>(b);
        Card next = card;
        const int points = boxValue(box, dice, joker);
        next.set(box, points);
        const double v = next.total() + table_.turnStartValue(next);
        if (v > top + Tie) {
            top = v;
            a.box = box;
            a.boxValue = points;
        }
    }
    a.chooseBox = true;
    a.expectedFinal = top;
}

double Expert::expectedFinal(const Card &card) const
{
    return card.total() + table_.turnStartValue(card);
}

Advice Expert::advise(const Card &card, const Dice &dice, int throwsMade) const
{
    Advice a;
    if (card.complete()) {
        a.chooseBox = true;
        a.expectedFinal = card.total();
        return a;
    }
    if (throwsMade <= 0) {
        a.expectedFinal = expectedFinal(card);
        return a;
    }
    if (!std::all_of(dice.begin(), dice.end(), [](int f) { return f >= 1 && f <= 6; }))
        return a;  // no dice on the table yet: nothing to advise
    const Multisets &m = sets();
    const State s = stateOf(card);
    const int roll = m.rollOf(dice);
    const bool choosing = throwsMade >= 3 || isPindrax(dice);
    auto value = [this](std::size_t i) { return table_.valueAt(i); };
    auto turn = std::make_unique<Turn>();

    if (choosing) {
        chooseBest(card, dice, a);
        return a;
    }

    const int left = 3 - throwsMade;  // throws still to come
    turn->solve(s, value, left);
    const KeepValues &e = turn->e[left];
    double top = turn->choose[roll];
    int bestKeep = -1;
    for (int k : m.subKeeps[roll])
        top = std::max(top, e[k]);
    if (turn->choose[roll] >= top - Tie) {
        chooseBest(card, dice, a);
    } else {
        for (int k : m.subKeeps[roll]) {
            if (e[k] >= top - Tie) {
                bestKeep = k;
                break;
            }
        }
        a.hold = holdsFor(dice, bestKeep);
    }
    a.expectedFinal = card.total() + top;
    return a;
}

// ---- the value of every move ------------------------------------------------------------

namespace {

// What each empty box leads to in state s, apart from its own points: the
// upper bonus it may complete and the points still to come after it, from
// the given values of turn-start states. The same sums as chooseValues, term
// by term, so that the best of the boxes below is its value to the last bit.
struct BoxNext {
    std::array<std::array<double, 6>, 7> upper{};  // [face][count]
    std::array<double, 6> lower{};                 // in LowerOrder
    double pindFifty = 0, pindZero = 0;
    std::array<bool, BoxCount> open{};

    template <typename Value>
    BoxNext(const State &s, const Value &value)
    {
        const StateSpace &sp = space();
        for (int f = 1; f <= 6; ++f) {
            if (s.upper & (1 << (f - 1)))
                continue;
            open[f - 1] = true;
            for (int c = 0; c <= 5; ++c) {
                State n = s;
                n.upper |= 1 << (f - 1);
                const int raw = s.up + c * f;
                n.up = std::min(UpperBonusAt, raw);
                const int bonus = (n.upper == 63 && raw >= UpperBonusAt) ? UpperBonus : 0;
                upper[f][c] = bonus + value(sp.index(n));
            }
        }
        for (int i = 0; i < 6; ++i) {
            if (s.lower & (1 << i))
                continue;
            open[idx(LowerOrder[i])] = true;
            State n = s;
            n.lower |= 1 << i;
            lower[i] = value(sp.index(n));
        }
        if (s.pind == PindEmpty) {
            open[idx(Box::Pindrax)] = true;
            State n = s;
            n.pind = PindFifty;
            pindFifty = value(sp.index(n));
            n.pind = PindZero;
            pindZero = value(sp.index(n));
        }
    }
};

// The lower boxes' places in LowerOrder, by box (Pindrax: -1).
constexpr std::array<int, BoxCount> LowerSlot = {-1, -1, -1, -1, -1, -1, 0, 1, 2, 3, 4, -1, 5};

// Whether a throw is a joker in state s: five of a kind with the Pindrax box
// filled and the upper box of its face filled.
bool jokerIn(const State &s, int roll)
{
    const int face = sets().fiveFace[roll];
    return face && s.pind != PindEmpty && (s.upper & (1 << (face - 1)));
}

// The points a box brings from here to the end of the card when throw `roll`
// goes into it in state s: its own points, the bonus it completes and what
// comes after. The box must be empty.
double boxRaw(const BoxNext &next, bool joker, int box, int roll)
{
    const Multisets &m = sets();
    if (box < 6) {
        const int f = box + 1;
        const int c = m.faceCount[f][roll];
        return f * c + next.upper[f][c];
    }
    if (box == idx(Box::Pindrax))
        return m.fiveFace[roll] ? 50 + next.pindFifty : next.pindZero;
    const int slot = LowerSlot[box];
    if (joker && slot >= 2 && slot <= 4)
        return boxValue(static_cast<Box>(box), m.diceOf(m.rollKeep[roll]), true) + next.lower[slot];
    return m.score[box][roll] + next.lower[slot];
}

// The keeps of fewer than five dice within each throw, most dice first, in
// one flat list for the inner loops of the levels, with what each throw shows
// and what each keep holds of it (the patterns of throwsAway).
struct SmallerKeeps {
    std::vector<std::int16_t> keeps;
    std::array<int, Multisets::RollCount + 1> start{};
    // By throw: a low straight, a high straight, a full house; the face shown
    // three times or more (0: none).
    std::array<bool, Multisets::RollCount> lowStraight{}, highStraight{}, fullHouse{};
    std::array<int, Multisets::RollCount> threeFace{};
    // By keep in the list: 1 where it does not hold four in a row, and where
    // it holds fewer than three of the throw's threeFace, for the sums of the
    // surcharges; 0 where it does.
    std::vector<double> dropsRow, dropsThree;
    // By throw, from rowStart[r] and threeStart[r] on: the places in the list
    // of the keeps that hold four in a row and the three.
    std::vector<int> rowKeeps, threeKeeps;
    std::array<int, Multisets::RollCount + 1> rowStart{}, threeStart{};
    SmallerKeeps()
    {
        const Multisets &m = sets();
        for (int r = 0; r < Multisets::RollCount; ++r) {
            const Counts thrown(m.diceOf(m.rollKeep[r]));
            lowStraight[r] = thrown.lowStraight();
            highStraight[r] = thrown.highStraight();
            fullHouse[r] = thrown.fullHouse();
            for (int f = 1; f <= 6; ++f)
                if (thrown.n[f] >= 3)
                    threeFace[r] = f;
            start[r] = static_cast<int>(keeps.size());
            rowStart[r] = static_cast<int>(rowKeeps.size());
            threeStart[r] = static_cast<int>(threeKeeps.size());
            for (int k : m.subKeeps[r]) {
                if (m.size[k] >= DiceCount)
                    continue;
                Counts kept(Dice{});
                for (int f = 1; f <= 6; ++f)
                    kept.n[f] = m.count[k][f];
                const bool row = kept.lowStraight(), three = threeFace[r] && kept.n[threeFace[r]] >= 3;
                if (row)
                    rowKeeps.push_back(static_cast<int>(keeps.size()));
                if (three)
                    threeKeeps.push_back(static_cast<int>(keeps.size()));
                keeps.push_back(static_cast<std::int16_t>(k));
                dropsRow.push_back(row ? 0.0 : 1.0);
                dropsThree.push_back(three ? 0.0 : 1.0);
            }
        }
        start[Multisets::RollCount] = static_cast<int>(keeps.size());
        rowStart[Multisets::RollCount] = static_cast<int>(rowKeeps.size());
        threeStart[Multisets::RollCount] = static_cast<int>(threeKeeps.size());
    }
};

const SmallerKeeps &smallerKeeps()
{
    static const SmallerKeeps k;
    return k;
}

}  // namespace

Choices Expert::choices(const Card &card, const Dice &dice, int throwsMade) const
{
    Choices c;
    if (card.complete()) {
        c.choosingBox = true;
        c.best = card.total();
        return c;
    }
    if (throwsMade <= 0) {
        c.throwsLeft = 3;
        c.best = expectedFinal(card);
        return c;
    }
    if (!std::all_of(dice.begin(), dice.end(), [](int f) { return f >= 1 && f <= 6; })) {
        c.best = std::numeric_limits<double>::quiet_NaN();
        return c;
    }
    const Multisets &m = sets();
    const State s = stateOf(card);
    const int roll = m.rollOf(dice);
    const double base = card.total();
    auto value = [this](std::size_t i) { return table_.valueAt(i); };

    // The boxes, as the choice at the end of the turn weighs them.
    const BoxNext next(s, value);
    const bool joker = jokerIn(s, roll);
    std::array<double, BoxCount> raw{};
    double stand = NegInf;
    for (int b = 0; b < BoxCount; ++b) {
        if (!next.open[b])
            continue;
        raw[b] = boxRaw(next, joker, b, roll);
        stand = std::max(stand, raw[b]);
    }

    c.choosingBox = throwsMade >= 3 || isPindrax(dice);
    if (c.choosingBox) {
        for (int b = 0; b < BoxCount; ++b) {
            if (!next.open[b])
                continue;
            Choice move;
            move.kind = Choice::Kind::Box;
            move.box = static_cast<Box>(b);
            move.boxValue = scoreNow(card, dice, move.box);
            move.value = base + raw[b];
            move.cost = stand - raw[b];
            c.moves.push_back(move);
        }
        c.best = base + stand;
        for (Choice &move : c.moves)
            move.throwsAway = throwsAway(card, dice, c, move);
        return c;
    }

    c.throwsLeft = 3 - throwsMade;
    auto turn = std::make_unique<Turn>();
    turn->solve(s, value, c.throwsLeft);
    const KeepValues &e = turn->e[c.throwsLeft];
    // The best of Stand and every keep, as the turn has it: its own best box
    // is `stand` to the last bit.
    const double top = turn->w[c.throwsLeft][roll];
    Choice standing;
    standing.kind = Choice::Kind::Stand;
    standing.value = base + stand;
    standing.cost = top - stand;
    c.moves.push_back(standing);
    for (int k : m.subKeeps[roll]) {
        Choice move;
        move.kind = Choice::Kind::Keep;
        move.hold = holdsFor(dice, k);
        for (int f = 1; f <= 6; ++f)
            move.kept[f] = m.count[k][f];
        move.held = m.size[k];
        move.value = base + e[k];
        move.cost = top - e[k];
        c.moves.push_back(move);
    }
    c.best = base + top;
    for (Choice &move : c.moves)
        move.throwsAway = throwsAway(card, dice, c, move);
    return c;
}

// ---- choices a person would call absurd ------------------------------------------------

const char *absurdityName(Absurdity a)
{
    switch (a) {
    case Absurdity::BreaksLowStraight: return "breaks a made low straight";
    case Absurdity::BreaksHighStraight: return "breaks a made high straight";
    case Absurdity::BreaksFullHouse: return "breaks a made full house";
    case Absurdity::BreaksThreeOfAKind: return "breaks up a three of a kind";
    case Absurdity::ZeroWhileABoxScores: return "scores 0 while a box scores";
    case Absurdity::ScoresAMadeCombinationForLess: return "scores a made combination for less";
    case Absurdity::RethrowsFiveOfAKind: return "rethrows a made five of a kind";
    case Absurdity::RethrowsAllOnTheLastTurnWithThreeOfAKind: return "rethrows all on the last turn with three of a kind";
    }
    return "";
}

unsigned throwsAway(const Card &card, const Dice &dice, const Choices &choices, const Choice &move)
{
    const Counts c(dice);
    unsigned shows = 0;
    if (!choices.choosingBox && move.kind == Choice::Kind::Keep && move.held < DiceCount) {
        Counts kept(Dice{});
        kept.n = move.kept;
        if (c.lowStraight() && !card.filled(Box::LowStraight) && !kept.lowStraight())
            shows |= bit(Absurdity::BreaksLowStraight);
        if (c.highStraight() && !card.filled(Box::HighStraight))
            shows |= bit(Absurdity::BreaksHighStraight);
        if (c.fullHouse() && !card.filled(Box::FullHouse))
            shows |= bit(Absurdity::BreaksFullHouse);
        for (int f = 1; f <= 6; ++f)
            if (c.n[f] >= 3 && move.kept[f] < 3)
                shows |= bit(Absurdity::BreaksThreeOfAKind);
        if (c.most == DiceCount)
            shows |= bit(Absurdity::RethrowsFiveOfAKind);
        int empty = 0;
        for (const auto &b : card.boxes)
            empty += b ? 0 : 1;
        if (empty == 1 && !card.filled(Box::ThreeOfAKind) && c.most >= 3 && move.held == 0)
            shows |= bit(Absurdity::RethrowsAllOnTheLastTurnWithThreeOfAKind);
    }
    if (move.kind == Choice::Kind::Box) {
        int made = 0;  // the most a made combination scores in its own empty box
        bool scores = false;
        for (int b = 0; b < BoxCount; ++b) {
            if (card.boxes[b])
                continue;
            const auto box = static_cast<Box>(b);
            const int points = scoreNow(card, dice, box);
            scores = scores || points > 0;
            if (box == Box::FullHouse || box == Box::LowStraight || box == Box::HighStraight || box == Box::Pindrax)
                made = std::max(made, points);
        }
        if (move.boxValue == 0 && scores)
            shows |= bit(Absurdity::ZeroWhileABoxScores);
        if (move.boxValue < made)
            shows |= bit(Absurdity::ScoresAMadeCombinationForLess);
    }
    return shows;
}

namespace {

// Values within this of each other count as equal (as Tie below).
constexpr double SameValue = 1e-9;

// Holding all five and throwing is a move of the Expert's values, never a
// level's: it only spends a throw.
bool levelsMove(const Choice &m)
{
    return m.kind != Choice::Kind::Keep || m.held < DiceCount;
}

// The patterns a level's rule weighs: the others are inside them or never happen.
constexpr unsigned Surcharged = bit(Absurdity::BreaksLowStraight) | bit(Absurdity::BreaksHighStraight)
                                | bit(Absurdity::BreaksFullHouse) | bit(Absurdity::BreaksThreeOfAKind)
                                | bit(Absurdity::ZeroWhileABoxScores)
                                | bit(Absurdity::ScoresAMadeCombinationForLess);

// For each pattern, the cost of the cheapest of the level's moves without it
// (infinite where every move shows it or none does).
std::array<double, AbsurdityCount> cheapestWithout(const Choices &choices)
{
    std::array<double, AbsurdityCount> z;
    z.fill(std::numeric_limits<double>::infinity());
    for (const Choice &m : choices.moves) {
        if (!levelsMove(m))
            continue;
        for (int a = 0; a < AbsurdityCount; ++a)
            if (!(m.throwsAway & (1u << a)))
                z[a] = std::min(z[a], m.cost);
    }
    return z;
}

}  // namespace

unsigned absurdities(const Choices &choices, std::size_t move)
{
    const Choice &m = choices.moves.at(move);
    if (m.cost <= SameValue || !levelsMove(m))
        return 0;
    const auto z = cheapestWithout(choices);
    unsigned absurd = 0;
    for (int a = 0; a < AbsurdityCount; ++a)
        if ((m.throwsAway & (1u << a)) && z[a] <= SameValue)
            absurd |= 1u << a;
    return absurd;
}

// ---- the levels below the Expert -------------------------------------------------------

Level::Level(const Table &table, const LevelRule &rule)
    : table_(table), expert_(table), rule_(rule), inverseBound_(1.0 / rule.bound),
      inverseGap_(rule.gap > 0 ? 1.0 / rule.gap : 0.0)
{
    // A surcharge up to the bound keeps the move that looks best below it.
    if (!(rule.bound > 0) || rule.power < 1 || rule.power > 6 || !(rule.gap >= 0) || !(rule.surcharge >= 0)
        || rule.surcharge > rule.bound)
        throw std::invalid_argument("a level's bound is above 0, its power 1 to 6, its gap not below 0, its "
                                    "surcharge from 0 to the bound");
}

std::vector<double> Level::surcharges(const Choices &choices) const
{
    std::vector<double> extra(choices.moves.size(), 0.0);
    if (rule_.surcharge <= 0)
        return extra;
    const auto z = cheapestWithout(choices);
    for (std::size_t i = 0; i < extra.size(); ++i) {
        const Choice &m = choices.moves[i];
        if (!levelsMove(m))
            continue;
        for (int a = 0; a < AbsurdityCount; ++a)
            if ((m.throwsAway & Surcharged & (1u << a)))
                extra[i] = std::max(extra[i], rule_.surcharge - z[a]);
    }
    return extra;
}

std::vector<double> Level::probabilities(const Choices &choices) const
{
    const std::size_t n = choices.moves.size();
    std::vector<double> p(n, 0.0);
    const std::vector<double> extra = surcharges(choices);
    // How much worse each looks: its cost and its surcharge.
    std::vector<double> looks(n, std::numeric_limits<double>::infinity());
    std::size_t best = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!levelsMove(choices.moves[i]))
            continue;
        looks[i] = choices.moves[i].cost + extra[i];
        if (best == n || looks[i] < looks[best])
            best = i;
    }
    if (best == n)
        return p;
    double others = 0, next = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        if (i == best || !levelsMove(choices.moves[i]))
            continue;
        const double worse = std::max(looks[i] - looks[best], choices.moves[i].cost);
        next = std::min(next, worse);
        others += p[i] = weightOf(worse, rule_.bound, inverseBound_, rule_.power);
    }
    if (others == 0) {
        p[best] = 1.0;
        return p;
    }
    const double t = next * inverseGap_;
    const double top = 1.0 + others * t * t;
    p[best] = top;
    for (double &x : p)
        x /= top + others;
    return p;
}

Advice Level::advise(const Card &card, const Dice &dice, int throwsMade, double chance) const
{
    Advice a;
    if (card.complete()) {
        a.chooseBox = true;
        return a;
    }
    if (throwsMade <= 0 || !std::all_of(dice.begin(), dice.end(), [](int f) { return f >= 1 && f <= 6; }))
        return a;
    const Choices c = expert_.choices(card, dice, throwsMade);
    const std::vector<double> p = probabilities(c);
    // The first move whose share reaches the chance; rounding can leave the
    // last shares a hair short of 1, and then the last move that has one.
    std::size_t pick = 0;
    double below = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] <= 0)
            continue;
        pick = i;
        below += p[i];
        if (chance < below)
            break;
    }
    const Choice &m = c.moves[pick];
    a.cost = m.cost;
    a.absurd = absurdities(c, pick);
    switch (m.kind) {
    case Choice::Kind::Keep:
        a.hold = m.hold;
        break;
    case Choice::Kind::Stand:
        a.chooseBox = true;
        break;
    case Choice::Kind::Box:
        a.chooseBox = true;
        a.box = m.box;
        a.boxValue = m.boxValue;
        break;
    }
    return a;
}

namespace {

// The states from the start of a turn on this card on: its filled boxes and
// more, an upper total as high or higher, the Pindrax box as it is or filled.
bool reachableFrom(const State &from, const State &s)
{
    return (s.upper & from.upper) == from.upper && (s.lower & from.lower) == from.lower
           && (from.pind == PindEmpty || s.pind == from.pind) && (s.upper == 63 || s.up >= from.up);
}

// Two doubles, worked on side by side (as one instruction where the machine has one).
using Pair = double __attribute__((vector_size(16)));

Pair load(const double *two)
{
    Pair p;
    std::memcpy(&p, two, sizeof p);
    return p;
}

// The level's value of one choice: its moves' costs, how much worse they
// look (`looks`: the cost and the surcharge) and the level's value of each,
// weighed by the level's rule (Level::probabilities, the same sums).
struct Mixture {
    double bound, inverseBound, inverseGap;
    template <int Power>
    double of(const double *costs, const double *looks, const double *values, int n) const
    {
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (looks[i] < looks[best])
                best = i;
        double others = 0, sum = 0, next = std::numeric_limits<double>::infinity();
        for (int i = 0; i < n; ++i) {
            if (i == best)
                continue;
            const double worse = std::max(looks[i] - looks[best], costs[i]);
            next = std::min(next, worse);
            const double w = Level::weightOf(worse, bound, inverseBound, Power);
            others += w;
            sum += w * values[i];
        }
        return mixed(values[best], others, sum, next);
    }
    // The best-looking move's value and weight against the others'.
    double mixed(double bestValue, double others, double sum, double next) const
    {
        if (others == 0)
            return bestValue;
        const double t = next * inverseGap;
        const double top = 1.0 + others * t * t;
        return (top * bestValue + sum) / (top + others);
    }
};

// At most Stand and the 31 smaller keeps of five different faces.
constexpr int MostMoves = 32;

// The level's weights for two moves at once, as Level::weightOf has them.
template <int Power>
Pair weights2(double bound, double inverseBound, Pair worse)
{
    const Pair y = (bound - worse) * inverseBound;
    const Pair x = y > 0.0 ? y : Pair{0.0, 0.0};
    Pair w = x;
    for (int i = 1; i < Power; ++i)
        w *= x;
    return w;
}

// One turn of a level in state s: the Expert's turn, which the level's
// weights come from, and the level's own values of the same throws and keeps.
struct LevelTurn {
    Turn expert;
    std::array<std::array<RollValues, 2>, BoxCount> byBox;  // the Expert's and the level's, by open box
    std::array<RollValues, BoxCount> points;  // what the box scores, by open box
    RollValues zeroExtra{}, lessExtra{}, mostMade{};  // the boxes' surcharges
    RollValues choose;                // the level's value of choosing a box
    std::array<RollValues, 3> w;      // the level's value of a throw, r throws left
    std::array<KeepValues, 4> e;      // the level's value of a keep, r throws to come

    template <int Power, typename Expert, typename Own>
    double solve(const LevelRule &rule, const Mixture &mix, const State &s, const Expert &expertValue,
                 const Own &ownValue)
    {
        const Multisets &m = sets();
        const SmallerKeeps &sk = smallerKeeps();
        const double surcharge = rule.surcharge;
        auto extra = [surcharge](double cheapest) { return std::max(0.0, surcharge - cheapest); };
        constexpr double Inf = std::numeric_limits<double>::infinity();
        expert.solve(s, expertValue, 3);
        const BoxNext byExpert(s, expertValue), byLevel(s, ownValue);
        std::array<int, BoxCount> open{};
        int opens = 0;
        for (int b = 0; b < BoxCount; ++b)
            if (byExpert.open[b])
                open[opens++] = b;
        const int made[] = {idx(Box::FullHouse), idx(Box::LowStraight), idx(Box::HighStraight), idx(Box::Pindrax)};

        // The box: every empty one, box by box over all throws with
        // boxRaw's sums, and what it scores.
        for (int j = 0; j < opens; ++j) {
            const int b = open[j];
            auto &theirs = byBox[j][0], &mine = byBox[j][1];
            auto &scores = points[j];
            if (b < 6) {
                const int f = b + 1;
                for (int r = 0; r < Multisets::RollCount; ++r) {
                    const int c = m.faceCount[f][r];
                    theirs[r] = f * c + byExpert.upper[f][c];
                    mine[r] = f * c + byLevel.upper[f][c];
                    scores[r] = f * c;
                }
            } else if (b == idx(Box::Pindrax)) {
                for (int r = 0; r < Multisets::RollCount; ++r) {
                    theirs[r] = m.fiveFace[r] ? 50 + byExpert.pindFifty : byExpert.pindZero;
                    mine[r] = m.fiveFace[r] ? 50 + byLevel.pindFifty : byLevel.pindZero;
                    scores[r] = m.fiveFace[r] ? 50 : 0;
                }
            } else {
                const int slot = LowerSlot[b];
                const auto &score = m.score[b];
                for (int r = 0; r < Multisets::RollCount; ++r) {
                    theirs[r] = score[r] + byExpert.lower[slot];
                    mine[r] = score[r] + byLevel.lower[slot];
                    scores[r] = score[r];
                }
                if (slot >= 2 && slot <= 4)
                    for (int f = 1; f <= 6; ++f) {
                        const int r = m.fiveRoll[f - 1];
                        if (jokerIn(s, r)) {
                            theirs[r] = boxRaw(byExpert, true, b, r);
                            mine[r] = boxRaw(byLevel, true, b, r);
                            scores[r] = boxValue(static_cast<Box>(b), m.diceOf(m.rollKeep[r]), true);
                        }
                    }
            }
        }
        std::array<int, BoxCount> madeAt{};  // the places of the boxes of made combinations
        int mades = 0;
        for (int j = 0; j < opens; ++j)
            if (std::find(std::begin(made), std::end(made), open[j]) != std::end(made))
                madeAt[mades++] = j;
        // The surcharges of each throw: for a zero while a box scores, and for
        // a box that scores less than a made combination in its own box
        // (`most`), each less the cheapest box without it.
        if (surcharge > 0) {
            for (int r = 0; r < Multisets::RollCount; ++r) {
                const double top = expert.choose[r];
                double most = 0;
                for (int i = 0; i < mades; ++i)
                    most = std::max(most, points[madeAt[i]][r]);
                double scoring = Inf, zero = Inf, full = Inf;
                for (int j = 0; j < opens; ++j) {
                    const double cost = top - byBox[j][0][r];
                    if (points[j][r] > 0)
                        scoring = std::min(scoring, cost);
                    else
                        zero = std::min(zero, cost);
                    if (points[j][r] >= most)
                        full = std::min(full, cost);
                }
                zeroExtra[r] = scoring < Inf && zero < Inf ? extra(scoring) : 0.0;
                lessExtra[r] = most > 0 ? extra(full) : 0.0;
                mostMade[r] = most;
            }
        }
        // Two throws at a time, box by box: every weight (the best-looking
        // box's too, taken off after), and for each throw the least and the
        // next least of how much worse they look, with the value at the least.
        std::array<double, MostMoves> costs, looks, values;
        const double own0 = Level::weightOf(0.0, mix.bound, mix.inverseBound, Power);
        for (int r = 0; r < Multisets::RollCount; r += 2) {
            // The best box is the turn's own, to the last bit.
            const Pair tops = load(&expert.choose[r]);
            const Pair zeros = load(&zeroExtra[r]), lesses = load(&lessExtra[r]), mosts = load(&mostMade[r]);
            const Pair none = {0.0, 0.0};
            Pair weights = none, sums = none, least = {Inf, Inf}, after = {Inf, Inf}, at = none;
            for (int j = 0; j < opens; ++j) {
                Pair looksNow = tops - load(&byBox[j][0][r]);
                if (surcharge > 0) {
                    const Pair scored = load(&points[j][r]);
                    const Pair zero = scored == 0.0 ? zeros : none, less = scored < mosts ? lesses : none;
                    looksNow += zero > less ? zero : less;
                }
                const Pair wt = weights2<Power>(mix.bound, mix.inverseBound, looksNow);
                const Pair mine = load(&byBox[j][1][r]);
                weights += wt;
                sums += wt * mine;
                const auto below = looksNow < least;
                const Pair larger = below ? least : looksNow;
                after = larger < after ? larger : after;
                at = below ? mine : at;
                least = below ? looksNow : least;
            }
            for (int i = 0; i < 2; ++i) {
                if (least[i] == 0) {
                    choose[r + i] = mix.mixed(at[i], weights[i] - own0, sums[i] - own0 * at[i], after[i]);
                    continue;
                }
                // The box that looks best costs something: the general sums.
                const int t = r + i;
                for (int j = 0; j < opens; ++j) {
                    costs[j] = expert.choose[t] - byBox[j][0][t];
                    looks[j] = costs[j] + std::max(points[j][t] == 0 ? zeroExtra[t] : 0.0,
                                                   points[j][t] < mostMade[t] ? lessExtra[t] : 0.0);
                    values[j] = byBox[j][1][t];
                }
                choose[t] = mix.of<Power>(costs.data(), looks.data(), values.data(), opens);
            }
        }
        const double extraPindrax = s.pind == PindFifty ? ExtraPindrax : 0.0;
        for (int r = 0; r < Multisets::RollCount; ++r)
            w[0][r] = choose[r] + (m.fiveFace[r] ? extraPindrax : 0.0);

        // Each throw with throws left: Stand and every keep of fewer than
        // five dice.
        const bool lowOpen = !(s.lower & (1 << 3)), highOpen = !(s.lower & (1 << 4)), fullOpen = !(s.lower & (1 << 2));
        for (int left = 1; left <= 3; ++left) {
            expectation(w[left - 1], e[left]);
            if (left == 3)
                break;
            const KeepValues &theirs = expert.e[left];
            const KeepValues &mine = e[left];
            for (int r = 0; r < Multisets::RollCount; ++r) {
                if (m.fiveFace[r]) {
                    w[left][r] = w[0][r];
                    continue;
                }
                const double top = expert.w[left][r];
                const int from = sk.start[r], to = sk.start[r + 1];
                const double standing = top - expert.choose[r];
                // The surcharges: for a high straight or a full house on any
                // keep, for a low straight on a keep without the row, for
                // three of a kind on a keep without the three; each less the
                // cheapest move that keeps it (Stand keeps everything).
                double all = 0, rowExtra = 0, kindExtra = 0;
                if (surcharge > 0) {
                    if ((highOpen && sk.highStraight[r]) || (fullOpen && sk.fullHouse[r]))
                        all = extra(standing);
                    if (lowOpen && sk.lowStraight[r]) {
                        double row = standing;
                        for (int i = sk.rowStart[r]; i < sk.rowStart[r + 1]; ++i)
                            row = std::min(row, top - theirs[sk.keeps[sk.rowKeeps[i]]]);
                        rowExtra = extra(row);
                    }
                    if (sk.threeFace[r]) {
                        double kind = standing;
                        for (int i = sk.threeStart[r]; i < sk.threeStart[r + 1]; ++i)
                            kind = std::min(kind, top - theirs[sk.keeps[sk.threeKeeps[i]]]);
                        kindExtra = extra(kind);
                    }
                }
                const bool plain = all == 0 && rowExtra == 0 && kindExtra == 0;
                // One pass, two keeps at a time: every weight (the best-looking
                // move's too, taken off after), and in each lane the least and
                // the next least of how much worse they look, with the value
                // at the least.
                const Pair tops = {top, top}, alls = {all, all}, rows = {rowExtra, rowExtra}, kinds = {kindExtra, kindExtra};
                Pair weights = {0.0, 0.0}, sums = {0.0, 0.0}, least = {Inf, Inf}, after = {Inf, Inf}, at = {0.0, 0.0};
                const std::int16_t *keeps = sk.keeps.data();
                int j = from;
                for (; j + 1 < to; j += 2) {
                    const int k0 = keeps[j], k1 = keeps[j + 1];
                    Pair looksNow = tops - Pair{theirs[k0], theirs[k1]};
                    if (!plain) {
                        const Pair row = load(&sk.dropsRow[j]) * rows, kind = load(&sk.dropsThree[j]) * kinds;
                        const Pair most = row > kind ? row : kind;
                        looksNow += most > alls ? most : alls;
                    }
                    const Pair wt = weights2<Power>(mix.bound, mix.inverseBound, looksNow);
                    const Pair own = {mine[k0], mine[k1]};
                    weights += wt;
                    sums += wt * own;
                    const auto below = looksNow < least;
                    const Pair larger = below ? least : looksNow;
                    after = larger < after ? larger : after;
                    at = below ? own : at;
                    least = below ? looksNow : least;
                }
                // Stand, the odd keep and the two lanes, as (least, next, value at the least).
                std::array<std::array<double, 3>, 4> parts = {{{standing, Inf, choose[r]},
                                                              {least[0], after[0], at[0]},
                                                              {least[1], after[1], at[1]},
                                                              {Inf, Inf, 0.0}}};
                double weight = weights[0] + weights[1], sum = sums[0] + sums[1];
                const double standWeight = Level::weightOf(standing, mix.bound, mix.inverseBound, Power);
                weight += standWeight;
                sum += standWeight * choose[r];
                if (j < to) {
                    const int k = keeps[j];
                    const double looksNow = top - theirs[k]
                                            + std::max({all, sk.dropsRow[j] * rowExtra, sk.dropsThree[j] * kindExtra});
                    const double wt = Level::weightOf(looksNow, mix.bound, mix.inverseBound, Power);
                    weight += wt;
                    sum += wt * mine[k];
                    parts[3] = {looksNow, Inf, mine[k]};
                }
                std::size_t first = 0;
                for (std::size_t i = 1; i < parts.size(); ++i)
                    if (parts[i][0] < parts[first][0])
                        first = i;
                double next = parts[first][1];
                for (std::size_t i = 0; i < parts.size(); ++i)
                    if (i != first)
                        next = std::min(next, parts[i][0]);
                if (parts[first][0] == 0) {
                    const double own = Level::weightOf(0.0, mix.bound, mix.inverseBound, Power);
                    w[left][r] = mix.mixed(parts[first][2], weight - own, sum - own * parts[first][2], next);
                    continue;
                }
                // The move that looks best costs something: the general sums.
                const int n = 1 + to - from;
                looks[0] = costs[0] = standing;
                values[0] = choose[r];
                for (int i = from; i < to; ++i) {
                    costs[1 + i - from] = top - theirs[keeps[i]];
                    looks[1 + i - from] = costs[1 + i - from]
                                          + std::max({all, sk.dropsRow[i] * rowExtra, sk.dropsThree[i] * kindExtra});
                    values[1 + i - from] = mine[keeps[i]];
                }
                w[left][r] = mix.of<Power>(costs.data(), looks.data(), values.data(), n);
            }
        }
        return e[3][0];
    }
};

}  // namespace

double Level::expectedFinal(const Card &from, unsigned threads) const
{
    if (from.complete())
        return from.total();
    const StateSpace &sp = space();
    const State start = stateOf(from);
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    if (!table_.ready())
        threads = 1;  // the Expert's values are worked out on demand
    std::vector<double> own(sp.count, std::numeric_limits<double>::quiet_NaN());
    auto expertValue = [this](std::size_t i) { return table_.valueAt(i); };
    auto ownValue = [&own](std::size_t i) { return own[i]; };
    const Mixture mix{rule_.bound, inverseBound_, inverseGap_};
    auto solveState = [&](LevelTurn &turn, const State &s) {
        switch (rule_.power) {
        case 1: return turn.solve<1>(rule_, mix, s, expertValue, ownValue);
        case 2: return turn.solve<2>(rule_, mix, s, expertValue, ownValue);
        case 3: return turn.solve<3>(rule_, mix, s, expertValue, ownValue);
        case 4: return turn.solve<4>(rule_, mix, s, expertValue, ownValue);
        case 5: return turn.solve<5>(rule_, mix, s, expertValue, ownValue);
        case 6: return turn.solve<6>(rule_, mix, s, expertValue, ownValue);
        default: throw std::invalid_argument("a level's power is 1 to 6");
        }
    };

    for (int level = BoxCount; level >= 0; --level) {
        std::vector<std::size_t> states;
        for (std::size_t i : sp.levels[level])
            if (reachableFrom(start, sp.decode(i)))
                states.push_back(i);
        if (level == BoxCount) {
            for (std::size_t i : states)
                own[i] = 0.0;
            continue;
        }
        std::atomic<std::size_t> next{0};
        auto work = [&](bool) {
            auto turn = std::make_unique<LevelTurn>();
            constexpr std::size_t Chunk = 16;
            for (;;) {
                const std::size_t at = next.fetch_add(Chunk);
                if (at >= states.size())
                    return;
                for (std::size_t j = at; j < std::min(states.size(), at + Chunk); ++j)
                    own[states[j]] = solveState(*turn, sp.decode(states[j]));
            }
        };
        onThreads(static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, states.size() / 16))),
                  work);
    }
    return from.total() + own[sp.index(start)];
}

}  // namespace pindrax::strategy
