/*
 * Turns a strategy player's advice into the next step of a computer player or into a hint for a
 * person, and prepares in the background the table that advice rests on. nextComputerMove keeps no
 * state: it returns one step, and the following call reads the game afresh. The hint asks the
 * Expert in the same way but fits the advice to the dice as they lie and puts it into words.
 * StrategyTable fills the table on a worker thread and hands out no player before it is ready. The
 * live tables stand in a shared, locked list so that an exit handler can stop their workers.
 */
#include "game/ComputerPlay.h"

#include "game/Rules.h"
#include "game/StrategyGame.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <vector>

namespace pindrax {

namespace st = strategy;

// Also false between turns, even when the current player is a computer; nextComputerMove therefore
// handles WaitingForNext before it asks here.
bool computerOnTurn(const Game &game)
{
    switch (game.phase()) {
    case Phase::WaitingForNext:
    case Phase::GameOver:
        return false;
    default:
        return game.model().playedByComputer(game.currentPlayer());
    }
}

bool needsChance(const Game &game, const st::Player *level)
{
    // These are the two phases in which nextComputerMove passes the chance to advise, so the two
    // must change together.
    return level && level->drawsChance() && computerOnTurn(game)
           && (game.phase() == Phase::Throwing || game.phase() == Phase::ChoosingBox);
}

ComputerMove nextComputerMove(const Game &game, const st::Player *level, double chance)
{
    using K = ComputerMove::Kind;
    const Model &m = game.model();
    if (game.phase() == Phase::WaitingForNext)
        return m.playedByComputer(game.currentPlayer()) ? ComputerMove{K::Continue} : ComputerMove{};
    // Without a level, as while the table is not ready, the answer is the empty move.
    if (!computerOnTurn(game) || !level)
        return {};
    switch (game.phase()) {
    case Phase::BeforeFirstThrow:
        return {K::Throw};
    case Phase::Throwing: {
        // The advice is worked out again on each call, also between two holds of the same throw.
        // The chance should stay the same until the throw or stand, or a player that draws on it
        // could change its aim halfway.
        const st::Advice a = level->advise(strategyCard(m.card()), strategyDice(m), game.throwCount(), chance);
        if (a.chooseBox)
            return {K::Stand};
        // One differing die is returned at a time. With only die 0 held and dice 0, 2 and 3
        // wanted, three calls give Hold 2, Hold 3 and then Throw.
        for (int i = 0; i < DiceCount; ++i)
            if (m.die(i).held != a.hold[i])
                return {K::Hold, i};
        return {K::Throw};
    }
    case Phase::ChoosingBox: {
        // The 3 says that no throw is left, even if the player stood earlier, so the advice has to
        // be a box.
        const st::Advice a = level->advise(strategyCard(m.card()), strategyDice(m), 3, chance);
        return {K::Box, cellOf(a.box)};
    }
    default:
        return {};  // inside a move
    }
}

bool hintOffered(const Game &game)
{
    switch (game.phase()) {
    case Phase::BeforeFirstThrow:
    case Phase::Throwing:
    case Phase::ChoosingBox:
        return !game.model().playedByComputer(game.currentPlayer());
    default:
        return false;
    }
}

namespace {

// The Expert's keep (the faces it holds) on the dice as they lie: a die
// already held before one of the same face that is not, else the leftmost.
std::array<bool, DiceCount> holdsForKeep(const Model &m, const st::Dice &dice, const std::array<bool, DiceCount> &keep)
{
    // Counts how many dice of each face to keep. The clamp keeps the index within the seven
    // entries.
    std::array<int, 7> wanted{};
    for (int i = 0; i < DiceCount; ++i)
        if (keep[i])
            ++wanted[static_cast<std::size_t>(std::clamp(dice[i], 0, 6))];
    std::array<bool, DiceCount> hold{};
    // The held dice get the first pass. With dice 5 5 2 5 1, a keep of two fives and only the
    // fourth die held, the first pass takes the fourth and the second the first die, so one hold
    // changes instead of three.
    for (bool heldFirst : {true, false})
        for (int i = 0; i < DiceCount; ++i) {
            auto &left = wanted[static_cast<std::size_t>(std::clamp(dice[i], 0, 6))];
            if (!hold[i] && m.die(i).held == heldFirst && left > 0) {
                hold[i] = true;
                --left;
            }
        }
    return hold;
}

QString holdText(const Model &m, const st::Dice &dice, const std::array<bool, DiceCount> &hold)
{
    QStringList places, faces;
    bool letGo = false;
    for (int i = 0; i < DiceCount; ++i) {
        if (hold[i]) {
            places << QString::number(i + 1);
            faces << QString::number(dice[i]);
        } else if (m.die(i).held) {
            // A die now held must be released, and the text then says "only" to make that plain.
            letGo = true;
        }
    }
    if (places.isEmpty())
        return QCoreApplication::translate("ComputerPlay", "hold nothing and throw");
    const QString where = places.join(QStringLiteral(", "));
    const QString what = faces.join(QLatin1Char(' '));
    // Each form is a whole sentence of its own, so translators need not build one from pieces.
    if (places.size() == 1)
        return (letGo ? QCoreApplication::translate("ComputerPlay", "hold only die %1 (%2) and throw")
                      : QCoreApplication::translate("ComputerPlay", "hold die %1 (%2) and throw"))
            .arg(where, what);
    return (letGo ? QCoreApplication::translate("ComputerPlay", "hold only dice %1 (%2) and throw")
                  : QCoreApplication::translate("ComputerPlay", "hold dice %1 (%2) and throw"))
        .arg(where, what);
}

}  // namespace

Hint hint(const Game &game, const st::Expert &expert)
{
    Hint h;
    if (!hintOffered(game))
        return h;
    const Model &m = game.model();
    const st::Card card = strategyCard(m.card());
    const st::Dice dice = strategyDice(m);
    auto scoreBox = [](const st::Advice &a) {
        return QCoreApplication::translate("ComputerPlay", "score %1 for %2")
            .arg(QCoreApplication::translate("ScoreCard", st::boxName(a.box)), QString::number(a.boxValue));
    };
    st::Advice a;
    QString move;
    switch (game.phase()) {
    case Phase::BeforeFirstThrow:
        // The move is already settled before the first throw; the advice only supplies the
        // expected score.
        a = expert.advise(card, dice, 0);
        move = QCoreApplication::translate("ComputerPlay", "throw the dice");
        break;
    case Phase::Throwing:
        a = expert.advise(card, dice, game.throwCount());
        if (a.chooseBox) {
            move = QCoreApplication::translate("ComputerPlay", "stand and %1").arg(scoreBox(a));
        } else {
            h.throwsAgain = true;
            // The text is made from these same holds, so what is marked and what is said agree.
            h.hold = holdsForKeep(m, dice, a.hold);
            move = holdText(m, dice, h.hold);
        }
        break;
    default:
        a = expert.advise(card, dice, 3);
        move = scoreBox(a);
        break;
    }
    if (!a.expectedFinal)
        h.text = QCoreApplication::translate("ComputerPlay", "Hint: %1").arg(move);
    else  // in the person's own decimal mark
        h.text = QCoreApplication::translate("ComputerPlay", "Hint: %1  -  expected final score %2")
                     .arg(move, QLocale().toString(*a.expectedFinal, 'f', 1));
    return h;
}

int boxScoreNow(const Game &game, int cell)
{
    // Indexed by card cell, so the order must follow CardCell. The null entries are not reached:
    // cells that are no box and the upper boxes return before the lookup.
    static const std::array<const char *, CardCellCount> codes = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "3K", "4K", "FH", "LS", "HS", "PI", "CH", nullptr, nullptr};
    if (!isBoxCell(cell))
        return 0;
    Faces faces{};
    for (int i = 0; i < DiceCount; ++i)
        faces[i] = game.die(i).face;
    // Relies on the upper cells being consecutive: Cell1s gives face 1 and Cell6s face 6.
    if (cell <= Cell6s)
        return faceSum(cell - Cell1s + 1, faces);
    return diceValue(QLatin1String(codes[cell]), faces, game.jokerActive());
}

// ---- the table ------------------------------------------------------------------------

namespace {

// Every table whose worker may run. Qt's display connection ends the process
// with exit() when the display goes away, wherever the program is; the exit
// handlers then take down what the workers read and report to (Qt's own
// statics among them), so the first handler to run stops them all. It is
// registered once a worker starts, after Qt is up, and so runs before Qt's
// statics go. Never destroyed, for the same reason.
std::mutex &tablesLock()
{
    static std::mutex &m = *new std::mutex;
    return m;
}
std::vector<StrategyTable *> &liveTables()
{
    static auto &tables = *new std::vector<StrategyTable *>;
    return tables;
}

void stopEveryTable()
{
    // Held while the workers are joined, so that no table can leave the list and be destroyed
    // meanwhile. Nothing that runs on a worker may take this lock, or the join would not end.
    std::lock_guard lock(tablesLock());
    for (StrategyTable *t : liveTables())
        t->stop();
}

}  // namespace

StrategyTable::StrategyTable(std::string cachePath, QObject *parent)
    : QObject(parent), path_(std::move(cachePath))
{
}

StrategyTable::~StrategyTable()
{
    {
        // Leaves the list first, so that the exit handler cannot find a table that is going away.
        // The block frees the lock before stop waits for the worker.
        std::lock_guard lock(tablesLock());
        auto &tables = liveTables();
        tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    }
    stop();
}

void StrategyTable::stop()
{
    // The load and the work look at the flag every few milliseconds.
    cancel_ = true;
    // A thread cannot join itself, which would happen if exit() were called on the worker. A
    // worker not started or already joined is passed over, so stop can be called again.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

void StrategyTable::prepare()
{
    if (started_)
        return;
    started_ = true;
    // Registers the handler once for the process, however many tables are prepared.
    static const bool stopsAtExit = [] { return std::atexit(stopEveryTable) == 0; }();
    (void)stopsAtExit;
    // The players are built on a table that is still empty; player() holds them back until the
    // worker has filled it.
    table_ = std::make_unique<st::Table>();
    expert_ = std::make_unique<st::Expert>(*table_);
    for (const st::LevelRule &rule : st::LevelRules)
        levels_.emplace_back(*table_, rule);
    // Held until worker_ is set, so the exit handler sees either no entry or one whose worker it
    // can join.
    std::lock_guard lock(tablesLock());
    liveTables().push_back(this);
    worker_ = std::thread([this] {
        // Seen by name in the system's thread lists (and by the tests).
        pthread_setname_np(pthread_self(), "pindrax-table");
        std::string note;
        const auto source = table_->loadOrCompute(
            path_, 0,
            [this](double share) {
                // Relaxed order is enough, as no other data is read on the strength of this
                // number.
                progress_.store(share, std::memory_order_relaxed);
                emit progressed(share);
            },
            &cancel_, &note);
        // ready_ stays false and tableReady is not sent, so player() goes on returning null.
        if (source == st::Table::Source::Cancelled)
            return;
        if (!note.empty())
            std::fprintf(stderr, "Pindrax: %s.\n", note.c_str());
        // Set before the signal, so that a receiver of tableReady already gets its player. The
        // release order publishes the filled table along with the flag.
        ready_.store(true, std::memory_order_release);
        emit tableReady();
    });
}

const st::Player *StrategyTable::player(Seat seat) const
{
    if (!ready())
        return nullptr;
    switch (seat) {
    // The indexes follow the order of LevelRules, from which prepare filled levels_.
    case Seat::Beginner: return &levels_[0];
    case Seat::Casual: return &levels_[1];
    case Seat::Good: return &levels_[2];
    case Seat::Expert: return expert_.get();
    case Seat::Person: break;
    }
    return nullptr;
}

void StrategyTable::waitUntilReady()
{
    // Starts the work if nobody has, then blocks the calling thread until it ends. After a
    // cancelled load the table is still not ready.
    prepare();
    if (worker_.joinable())
        worker_.join();
}

}  // namespace pindrax
