// The record of a game and its review against perfect play, without a
// screen: whole seeded games of every computer level and of scripted people
// played through the game's own turn flow, each player's final score equal
// to 254.585750 plus the luck of the throws less the cost of the choices;
// the computers' costs those their own advice gave; a hand-built card whose
// costs are known by hand; Undo leaving no trace in the record; the lines
// the game's end writes into the history, read back and replayed by the
// rules; and the history's damaged lines, each costing only itself.

#include "GameTable.h"
#include "ReviewGames.h"
#include "TestSupport.h"
#include "game/ComputerPlay.h"
#include "game/ExpertScores.h"
#include "game/History.h"
#include "game/Review.h"
#include "game/StrategyGame.h"
#include "game/StrategySim.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace pindrax;
namespace st = pindrax::strategy;
using st::Box;

namespace {

const st::Table &fullTable()
{
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 4);
    return table;
}

using test::Levels;
using test::Seating;

struct PlayedGame {
    std::unique_ptr<test::GameTable> t;
    std::vector<double> adviceCost;  // per player: what the computer's own advice said it cost
    int undos = 0;
    int bonuses = 0;
};

PlayedGame playGame(const Levels &levels, const QList<Seating> &seats, std::uint64_t seed, bool undos)
{
    PlayedGame g;
    QStringList names;
    for (const Seating &s : seats)
        names << s.name;
    g.t = std::make_unique<test::GameTable>(names);
    for (int p = 0; p < int(seats.size()); ++p)
        g.t->model.setSeat(p, seats[p].seat);
    const test::Played played = test::playWholeGame(g.t->game, g.t->host, levels, seats, seed, undos);
    g.adviceCost = played.adviceCost;
    g.undos = played.undos;
    g.bonuses = int(g.t->windows.bonusLines.size()) - int(g.t->windows.bonusLines.count(QString()));
    return g;
}

QString describeTurn(const TurnRecord &t)
{
    return QString::fromLatin1(encodeTurns({t}));
}

bool sameTurn(const TurnRecord &a, const TurnRecord &b)
{
    if (a.before.boxes != b.before.boxes || a.stood != b.stood || a.box != b.box || a.boxValue != b.boxValue
        || a.throws.size() != b.throws.size())
        return false;
    for (std::size_t k = 0; k < a.throws.size(); ++k)
        if (a.throws[k].dice != b.throws[k].dice || a.throws[k].held != b.throws[k].held
            || a.throws[k].bonus != b.throws[k].bonus)
            return false;
    return true;
}

// A card with every box filled but those given as empty.
st::Card cardWith(std::initializer_list<std::pair<Box, std::optional<int>>> boxes)
{
    st::Card c;
    for (int b = 0; b < st::BoxCount; ++b)
        c.boxes[b] = 0;
    for (const auto &[box, value] : boxes)
        c.boxes[static_cast<int>(box)] = value;
    return c;
}

// The card put on the table for the one player of a test game, as a card
// swapped in at a continue click would be.
void putCard(test::GameTable &t, const st::Card &card)
{
    ScoreCard cells{};
    for (int b = 0; b < st::BoxCount; ++b)
        cells[BoxCells[b]] = card.boxes[b];
    int upper = 0;
    for (int b = 0; b < 6; ++b)
        upper += card.value(static_cast<Box>(b));
    cells[Cell1Tot] = upper;
    t.model.setCard(cells);
    t.data.Cards[0] = cells;
    t.model.setScore(0, card.total());
}

}  // namespace

class TestReview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeGamesAddUp_data();
    void wholeGamesAddUp();
    void aCostlyChoiceCostsWhatTheEngineSays();
    void undoLeavesNoTrace();
    void aFinishedGameGoesIntoTheHistory();
    void aHistoryThatFailsLeavesTheGameAlone();
    void historyLinesRoundTrip();
    void damagedLinesCostOnlyThemselves_data();
    void damagedLinesCostOnlyThemselves();
    void statisticsOfAPlayer();
    void clearingANameKeepsEveryOtherLine();
    void costsAreFilledInLineByLine();
    void expertScoresAreSeededAndKept();
};

void TestReview::initTestCase()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(fullTable().ready());
    qInfo("strategy table ready in %lld ms", clock.elapsed());
}

void TestReview::wholeGamesAddUp_data()
{
    QTest::addColumn<QList<Seating>>("seats");
    QTest::addColumn<bool>("undos");
    QTest::newRow("Beginner") << QList<Seating>{{"Beginner", Seat::Beginner}} << false;
    QTest::newRow("Casual") << QList<Seating>{{"Casual", Seat::Casual}} << false;
    QTest::newRow("Good") << QList<Seating>{{"Good", Seat::Good}} << false;
    QTest::newRow("Expert") << QList<Seating>{{"Expert", Seat::Expert}} << false;
    QTest::newRow("a person") << QList<Seating>{{"Ann", Seat::Person}} << false;
    QTest::newRow("a person who takes boxes back") << QList<Seating>{{"Ann", Seat::Person}} << true;
    QTest::newRow("six at the table")
        << QList<Seating>{{"Ann", Seat::Person}, {"Beginner", Seat::Beginner}, {"Casual", Seat::Casual},
                          {"Bob", Seat::Person}, {"Good", Seat::Good}, {"Expert", Seat::Expert}}
        << true;
}

// For every player: the start is the empty card's expected score, the last
// point is the final score, and start + luck - cost is the final score to
// 1e-9. A computer's cost is what its own advice gave, added up; the
// Expert's is nothing.
void TestReview::wholeGamesAddUp()
{
    QFETCH(QList<Seating>, seats);
    QFETCH(bool, undos);
    const Levels levels(fullTable());
    const double start = levels.expert.expectedFinal(st::Card{});
    QCOMPARE(QString::number(start, 'f', 6), QStringLiteral("254.585750"));
    int bonuses = 0, undone = 0, personCost = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const PlayedGame g = playGame(levels, seats, seed, undos);
        const test::GameTable &t = *g.t;
        QCOMPARE(t.model.phase(), Phase::GameOver);
        bonuses += g.bonuses;
        undone += g.undos;
        const PlayRecord record = t.game.record();
        QCOMPARE(int(record.players.size()), int(seats.size()));
        for (int p = 0; p < int(seats.size()); ++p) {
            const PlayerRecord &pr = record.players[p];
            QVERIFY(pr.complete());
            QCOMPARE(pr.name, seats[p].name);
            QCOMPARE(pr.seat, seats[p].seat);
            const int total = t.data.Cards[p][CellGrandTot].value_or(-1);
            QCOMPARE(pr.card().total(), total);
            const review::PlayerReview r = review::reviewPlayer(pr, levels.expert);
            const QString what = QStringLiteral("seed %1, %2: %3 + %4 - %5 for %6")
                                     .arg(seed).arg(pr.name).arg(r.start, 0, 'f', 9).arg(r.luck, 0, 'f', 9)
                                     .arg(r.cost, 0, 'f', 9).arg(total);
            QCOMPARE(r.start, start);
            QVERIFY2(std::abs(r.start + r.luck - r.cost - total) < 1e-9, qPrintable(what));
            QVERIFY2(std::abs(r.now - total) < 1e-9, qPrintable(what));
            QCOMPARE(r.score, total);
            QCOMPARE(r.curve.front().value, start);
            QCOMPARE(r.curve.back().value, r.now);
            QCOMPARE(int(r.turns.size()), 13);
            double turnLuck = 0, turnCost = 0;
            for (const review::TurnFigures &f : r.turns) {
                turnLuck += f.luck;
                turnCost += f.cost;
                QVERIFY(f.box.has_value());
            }
            QVERIFY(std::abs(turnLuck - r.luck) < 1e-9 && std::abs(turnCost - r.cost) < 1e-9);
            for (const review::Decision &d : r.decisions)
                QVERIFY2(d.cost >= 0, qPrintable(what));
            if (seats[p].seat == Seat::Person) {
                personCost += r.cost > 1 ? 1 : 0;
            } else {
                QVERIFY2(std::abs(r.cost - g.adviceCost[p]) < 1e-9,
                         qPrintable(what + QStringLiteral(", the advice said %1").arg(g.adviceCost[p], 0, 'f', 9)));
                if (seats[p].seat == Seat::Expert)
                    QVERIFY2(r.cost < 1e-9, qPrintable(what));
                else
                    QVERIFY2(r.cost > 0, qPrintable(what));
            }
        }
    }
    // The sample reaches what it is meant to: people who pay for their
    // choices, taken-back boxes where asked for.
    bool people = false;
    for (const Seating &s : seats)
        people = people || s.seat == Seat::Person;
    if (people)
        QVERIFY(personCost > 0);
    if (undos)
        QVERIFY(undone > 0);
    qInfo("%d bonuses of 100, %d boxes taken back", bonuses, undone);
}

// The last turn of a card with only Chance left and the Pindrax box
// scratched: every die counts its face, so a die thrown as the last throw
// is worth 3.5, and with a throw after it 4.25 (kept from 4 up: (4 + 5 + 6)
// / 6 + 3.5 / 2). After 6 6 6 1 1 on the first throw, keeping the sixes is
// worth 18 + 2 x 4.25 = 26.5; standing on 20 gives away 6.5. Throwing all
// five again would be worth 5 x 4.25 = 21.25 but for the five of a kind,
// which ends the throwing: 1 1 1 1 1, 2 2 2 2 2 and 3 3 3 3 3 then stay at
// 5, 10 and 15 instead of 17.5, so it gives away 5.25 + 22.5 / 7776.
void TestReview::aCostlyChoiceCostsWhatTheEngineSays()
{
    const st::Expert expert(fullTable());
    const st::Card card = cardWith({{Box::Chance, std::nullopt}, {Box::Sixes, 24}, {Box::Fives, 20}});
    struct Case {
        const char *what;
        bool stand;            // Stand after the first throw, else throw all five again
        double cost;           // the first choice's, worked out by hand
        int bestHeld;          // the best keep
    };
    for (const Case c : {Case{"throw all again", false, 5.25 + 22.5 / 7776, 3}, Case{"stand", true, 6.5, 3}}) {
        test::GameTable t;
        t.game.NewGame(NewGameQuestion::DontAsk);
        putCard(t, card);
        t.throwDice({6, 6, 6, 1, 1});
        if (c.stand) {
            t.game.cmdStand_Click();
        } else {
            t.throwDice({2, 3, 4, 5, 6});
            t.game.cmdHold_Click(3);
            t.game.cmdHold_Click(4);
            t.throwDice({1, 1, 1, 5, 6});
        }
        QCOMPARE(t.model.phase(), Phase::ChoosingBox);
        t.game.Box_Click(CellChance);

        const PlayRecord record = t.game.record();
        const review::PlayerReview r = review::reviewPlayer(record.players[0], expert);
        QVERIFY(!r.decisions.empty());
        const review::Decision &first = r.decisions.front();
        QCOMPARE(first.throwNumber, 1);
        QCOMPARE(first.dice, (st::Dice{6, 6, 6, 1, 1}));
        QCOMPARE(first.card.boxes, card.boxes);
        QVERIFY2(std::abs(first.cost - c.cost) < 1e-9, qPrintable(QStringLiteral("%1: %2").arg(c.what).arg(first.cost, 0, 'f', 12)));
        QCOMPARE(first.kind, c.stand ? review::Decision::Kind::Stand : review::Decision::Kind::Keep);
        // And the engine, asked directly, says the same of that move.
        const st::Choices ch = expert.choices(card, {6, 6, 6, 1, 1}, 1);
        const st::Choice *engine = c.stand ? &ch.moves.front() : review::keepOf(ch, {6, 6, 6, 1, 1}, {});
        QVERIFY(engine);
        QCOMPARE(first.cost, engine->cost);
        QCOMPARE(first.best.kind, st::Choice::Kind::Keep);
        QCOMPARE(first.best.held, c.bestHeld);
        QCOMPARE(first.best.kept[6], 3);
        // The second throw's choice, when there was one: with a throw to come
        // keep the 4, 5 and 6 (3.5 a die thrown again); holding only 5 and 6
        // gives away 4 - 3.5.
        if (!c.stand) {
            QCOMPARE(r.decisions.size(), std::size_t(3));
            QVERIFY2(std::abs(r.decisions[1].cost - 0.5) < 1e-9, qPrintable(QString::number(r.decisions[1].cost, 'f', 12)));
            QCOMPARE(r.decisions[2].kind, review::Decision::Kind::Box);
            QCOMPARE(r.decisions[2].boxValue, 14);
            QVERIFY(r.decisions[2].cost < 1e-12);  // one box open: no choice
        } else {
            QCOMPARE(r.decisions.back().boxValue, 20);
        }
        // The costliest moment is that first choice.
        const std::vector<const review::Decision *> top = review::costliest(r, 5);
        QVERIFY(!top.empty());
        QCOMPARE(top.front(), &r.decisions.front());
        QVERIFY(std::abs(r.start + r.luck - r.cost - t.model.cell(CellGrandTot).value_or(-1)) < 1e-9);
    }
}

// A box scored, taken back and another scored is recorded as the other
// scored at once: the same turns, the same review, the same history line.
void TestReview::undoLeavesNoTrace()
{
    const st::Expert expert(fullTable());
    for (const bool twoPlayers : {false, true}) {
        const QStringList names = twoPlayers ? QStringList{"Ann", "Bob"} : QStringList{"Ann"};
        test::GameTable withUndo(names), straight(names);
        int undone = 0;
        for (int turn = 0; turn < 13; ++turn) {
            for (int p = 0; p < names.size(); ++p) {
                const test::Dice dice = test::FullCard[(turn + 5 * p) % 13].second;
                const int cell = test::FullCard[(turn + 5 * p) % 13].first;
                for (test::GameTable *t : {&withUndo, &straight}) {
                    if (t->panelShown())
                        t->game.pnlClick_Click();
                    t->throwDice({1, 2, 2, 5, 6});
                    t->game.cmdHold_Click(1);
                    t->game.cmdHold_Click(2);
                    t->throwDice(dice);
                    if (t->model.phase() != Phase::ChoosingBox)
                        t->game.cmdStand_Click();
                }
                // The first scores some other empty box, takes it back, and
                // then scores the one the second scores straight away.
                int other = -1;
                for (int c : BoxCells)
                    if (c != cell && withUndo.model.isEmpty(c))
                        other = c;
                if (other >= 0) {
                    withUndo.game.Box_Click(other);
                    QVERIFY(withUndo.model.undoAvailable());
                    withUndo.game.Undo();
                    ++undone;
                }
                withUndo.game.Box_Click(cell);
                straight.game.Box_Click(cell);
                QCOMPARE(withUndo.model.cell(cell), straight.model.cell(cell));
            }
        }
        QVERIFY(undone >= 12 * names.size());
        QCOMPARE(withUndo.model.phase(), Phase::GameOver);
        const PlayRecord a = withUndo.game.record(), b = straight.game.record();
        for (int p = 0; p < names.size(); ++p) {
            QCOMPARE(a.players[p].turns.size(), b.players[p].turns.size());
            for (std::size_t k = 0; k < a.players[p].turns.size(); ++k)
                QVERIFY2(sameTurn(a.players[p].turns[k], b.players[p].turns[k]),
                         qPrintable(describeTurn(a.players[p].turns[k]) + " / " + describeTurn(b.players[p].turns[k])));
            const review::PlayerReview ra = review::reviewPlayer(a.players[p], expert);
            const review::PlayerReview rb = review::reviewPlayer(b.players[p], expert);
            QCOMPARE(ra.cost, rb.cost);
            QCOMPARE(ra.luck, rb.luck);
            QCOMPARE(ra.decisions.size(), rb.decisions.size());
        }
        QCOMPARE(withUndo.host.history, straight.host.history);
        QCOMPARE(history::parse(withUndo.host.history).entries.size(), std::size_t(names.size()));
    }
}

// At the game's end every player's line goes to the host's history in one
// append, before the high-score windows open; the lines read back as the
// game was played.
void TestReview::aFinishedGameGoesIntoTheHistory()
{
    const Levels levels(fullTable());
    const QList<Seating> seats = {{"Ann", Seat::Person}, {"Good", Seat::Good}, {"Zoë \\ \t", Seat::Person}};
    PlayedGame g = playGame(levels, seats, 77, true);
    test::GameTable &t = *g.t;
    QCOMPARE(t.host.historyAppends, 1);
    const history::Read read = history::parse(t.host.history);
    QCOMPARE(read.damaged, 0);
    QCOMPARE(int(read.entries.size()), 3);
    const PlayRecord record = t.game.record();
    for (int p = 0; p < 3; ++p) {
        const history::Entry &e = read.entries[p];
        QCOMPARE(e.name, seats[p].name);
        QCOMPARE(e.seat, seats[p].seat);
        QCOMPARE(e.players, 3);
        QCOMPARE(e.score, t.data.Cards[p][CellGrandTot].value_or(-1));
        QCOMPARE(e.finished, QStringLiteral("2026-12-20T01:00:00"));  // the scripted host's clock
        QVERIFY(!e.cost.has_value());
        const auto turns = history::turnsOf(t.host.history, e);
        QVERIFY(turns);
        QCOMPARE(turns->size(), record.players[p].turns.size());
        for (std::size_t k = 0; k < turns->size(); ++k)
            QVERIFY2(sameTurn((*turns)[k], record.players[p].turns[k]),
                     qPrintable(describeTurn((*turns)[k]) + " / " + describeTurn(record.players[p].turns[k])));
    }
    // Written before the high-score windows: the record was already there
    // when the first of them opened.
    test::GameTable u;
    u.windows.highScores = [&u] { QCOMPARE(u.host.historyAppends, 1); };
    u.game.NewGame(NewGameQuestion::DontAsk);
    for (const auto &[cell, dice] : test::FullCard)
        u.scoreTurn(cell, dice);
    QCOMPARE(u.windows.highScorePlayers.size(), 1);
    QCOMPARE(u.host.historyAppends, 1);
    // A new game, and the old one's record goes with it.
    QVERIFY(!u.game.record().empty());
    u.game.NewGame(NewGameQuestion::DontAsk);
    QVERIFY(u.game.record().empty());
}

void TestReview::aHistoryThatFailsLeavesTheGameAlone()
{
    test::GameTable t;
    t.host.historyFails = true;
    t.game.NewGame(NewGameQuestion::DontAsk);
    for (const auto &[cell, dice] : test::FullCard)
        t.scoreTurn(cell, dice);
    QCOMPARE(t.model.phase(), Phase::GameOver);
    QCOMPARE(t.host.historyAppends, 1);
    QVERIFY(t.host.messages.isEmpty());
    QCOMPARE(t.model.cell(CellGrandTot), CellValue(test::FullCardTotal));
}

// Lines of many seeded games, with and without their costs: read back, every
// figure is the game's, and the decisions replay to the live record (the
// cards before each turn and the bonuses of 100 included).
void TestReview::historyLinesRoundTrip()
{
    const Levels levels(fullTable());
    QByteArray text;
    std::vector<PlayerRecord> played;
    std::vector<std::optional<double>> costs;
    int bonusThrows = 0, jokers = 0;
    for (std::uint64_t seed = 100; seed < 140; ++seed) {
        const Seat seat = seed % 2 ? Seat::Expert : Seat::Beginner;
        const PlayedGame g = playGame(levels, {{QStringLiteral("P%1").arg(seed), seat}}, seed, false);
        const PlayerRecord r = g.t->game.record().players[0];
        const std::optional<double> cost = seed % 3 ? std::optional<double>(review::reviewPlayer(r, levels.expert).cost)
                                                    : std::nullopt;
        text += history::line(r, QStringLiteral("2026-12-21T10:15:30"), 1, cost);
        played.push_back(r);
        costs.push_back(cost);
        for (const TurnRecord &turn : r.turns)
            for (const ThrowRecord &thrown : turn.throws) {
                bonusThrows += thrown.bonus ? 1 : 0;
                jokers += turn.before.joker(thrown.dice) ? 1 : 0;
            }
    }
    const history::Read read = history::parse(text);
    QCOMPARE(read.damaged, 0);
    QCOMPARE(read.entries.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        const history::Entry &e = read.entries[i];
        QCOMPARE(e.score, played[i].card().total());
        QCOMPARE(e.upperBonus, played[i].card().upperBonus());
        QCOMPARE(e.cost.has_value(), costs[i].has_value());
        if (costs[i])
            QVERIFY(std::abs(*e.cost - *costs[i]) <= 5e-7);
        const auto turns = history::turnsOf(text, e);
        QVERIFY(turns);
        for (std::size_t k = 0; k < turns->size(); ++k)
            QVERIFY2(sameTurn((*turns)[k], played[i].turns[k]), qPrintable(describeTurn(played[i].turns[k])));
    }
    qInfo("%d throws brought 100, %d jokers", bonusThrows, jokers);
    QVERIFY(bonusThrows > 0);
}

namespace {

// A good line, as the game writes it: the full card of the test table.
QByteArray goodLine(const QString &name = QStringLiteral("Ann"))
{
    test::GameTable t({name});
    t.game.NewGame(NewGameQuestion::DontAsk);
    for (const auto &[cell, dice] : test::FullCard)
        t.scoreTurn(cell, dice);
    return t.host.history;
}

QByteArray field(const QByteArray &line, int i)
{
    return line.trimmed().split('\t').value(i);
}

QByteArray withField(const QByteArray &line, int i, const QByteArray &value)
{
    QList<QByteArray> f = line.trimmed().split('\t');
    f[i] = value;
    return f.join('\t') + '\n';
}

}  // namespace

void TestReview::damagedLinesCostOnlyThemselves_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("damaged");  // 1 damaged, 0 read, -1 of a later form, 2 passed over silently
    const QByteArray good = goodLine();
    const QByteArray turns = field(good, 7);
    QVERIFY(turns.startsWith("11123 S 1s,22213 S 2s,"));
    // The first turn (Ones for 3) played otherwise.
    const QByteArray rest = turns.mid(turns.indexOf(','));
    auto firstTurn = [&](const QByteArray &turn) { return withField(good, 7, turn + rest); };
    QTest::newRow("as written") << good << 0;
    QTest::newRow("line break CR LF") << QByteArray(good).replace('\n', "\r\n") << 0;
    QTest::newRow("blank line") << QByteArray("\n") << 2;
    QTest::newRow("a later form") << QByteArray(good).replace("P1\t", "P2\t") << -1;
    QTest::newRow("another tag") << QByteArray(good).replace("P1\t", "X1\t") << 1;
    QTest::newRow("tag P0") << QByteArray(good).replace("P1\t", "P0\t") << 1;
    QTest::newRow("seven fields") << QByteArray(good).replace("\tAnn\t", "\t") << 1;
    QTest::newRow("nine fields") << withField(good, 6, "Ann\tBob") << 1;
    QTest::newRow("date in another form") << withField(good, 1, "21.12.2026 10:15") << 1;
    QTest::newRow("month 13") << withField(good, 1, "2026-13-21T10:15:30") << 1;
    QTest::newRow("seat unknown") << withField(good, 2, "Wizard") << 1;
    QTest::newRow("seat in lower case") << withField(good, 2, "expert") << 1;
    QTest::newRow("a computer") << withField(good, 2, "Expert") << 0;
    QTest::newRow("no players") << withField(good, 3, "0") << 1;
    QTest::newRow("seven players") << withField(good, 3, "7") << 1;
    QTest::newRow("players 01") << withField(good, 3, "01") << 1;
    QTest::newRow("score one more") << withField(good, 4, QByteArray::number(test::FullCardTotal + 1)) << 1;
    QTest::newRow("score in words") << withField(good, 4, "lots") << 1;
    QTest::newRow("score negative") << withField(good, 4, "-5") << 1;
    QTest::newRow("cost known") << withField(good, 5, "12.345678") << 0;
    QTest::newRow("cost in words") << withField(good, 5, "abc") << 1;
    QTest::newRow("cost nan") << withField(good, 5, "nan") << 1;
    QTest::newRow("cost inf") << withField(good, 5, "inf") << 1;
    QTest::newRow("cost negative") << withField(good, 5, "-1.000000") << 1;
    QTest::newRow("cost with exponent") << withField(good, 5, "1e5") << 1;
    QTest::newRow("cost seven decimals") << withField(good, 5, "1.0000000") << 1;
    QTest::newRow("cost beyond any game") << withField(good, 5, "99999.000000") << 1;
    QTest::newRow("name escaped") << withField(good, 6, "A\\x09nn\\x5C") << 0;
    QTest::newRow("name with a raw control") << withField(good, 6, "A\x01nn") << 1;
    QTest::newRow("name with a short escape") << withField(good, 6, "Ann\\x4") << 1;
    QTest::newRow("name with another escape") << withField(good, 6, "Ann\\n") << 1;
    QTest::newRow("name not UTF-8") << withField(good, 6, "Ann\xC3") << 1;
    QTest::newRow("name empty") << withField(good, 6, "") << 1;
    QTest::newRow("name of 100 letters") << withField(good, 6, QByteArray(100, 'a')) << 0;
    QTest::newRow("name of 101 letters") << withField(good, 6, QByteArray(101, 'a')) << 1;
    QTest::newRow("name with a NUL") << withField(good, 6, QByteArray("A\0nn", 4)) << 1;
    QTest::newRow("twelve turns") << withField(good, 7, turns.left(turns.lastIndexOf(','))) << 1;
    QTest::newRow("fourteen turns") << withField(good, 7, turns + ",11112 S 1s") << 1;
    QTest::newRow("no turns") << withField(good, 7, "") << 1;
    QTest::newRow("a trailing comma") << withField(good, 7, turns + ",") << 1;
    QTest::newRow("three throws") << firstTurn("12345 H---- 16543 H---- 11123 1s") << 0;
    QTest::newRow("a held die changed") << firstTurn("12345 HH--- 11123 S 1s") << 1;
    QTest::newRow("Stand after the third") << firstTurn("12345 H---- 16543 H---- 11123 S 1s") << 1;
    QTest::newRow("a fourth throw") << firstTurn("12345 H---- 16543 H---- 14443 H---- 11123 1s") << 1;
    QTest::newRow("a throw after five of a kind") << firstTurn("22222 HHHH- 11123 S 1s") << 1;
    QTest::newRow("a box before the throwing ended") << firstTurn("11123 1s") << 1;
    QTest::newRow("a hold of six") << firstTurn("11123 H----- 11123 S 1s") << 1;
    QTest::newRow("a hold of other marks") << firstTurn("11123 x---- 11123 S 1s") << 1;
    QTest::newRow("a box twice") << QByteArray(good).replace(" 2s,", " 1s,") << 1;
    QTest::newRow("an unknown box") << QByteArray(good).replace(" 2s,", " 7s,") << 1;
    QTest::newRow("a face of 7") << firstTurn("71123 S 1s") << 1;
    QTest::newRow("two blanks") << firstTurn("11123  S 1s") << 1;
    QTest::newRow("longer than 4096 bytes") << withField(good, 6, QByteArray(4100, 'a')) << 1;
    QTest::newRow("cut short") << good.left(good.size() / 2) + '\n' << 1;
    QTest::newRow("cut short by a letter") << good.left(good.size() - 2) + '\n' << 1;
    QTest::newRow("only a tab") << QByteArray("\t\n") << 1;
    QTest::newRow("binary") << QByteArray("\xFF\xFE\x00\x01\x02", 5) + '\n' << 1;
}

// A damaged line between two good ones: the two good ones still read, the
// damaged one is counted and nothing else is lost.
void TestReview::damagedLinesCostOnlyThemselves()
{
    QFETCH(QByteArray, line);
    QFETCH(int, damaged);
    const QByteArray before = goodLine(QStringLiteral("Before")), after = goodLine(QStringLiteral("After"));
    const history::Read read = history::parse(before + line + after);
    const std::size_t ours = damaged == 0 ? 3 : 2;
    QCOMPARE(read.entries.size(), ours);
    QCOMPARE(read.entries.front().name, QStringLiteral("Before"));
    QCOMPARE(read.entries.back().name, QStringLiteral("After"));
    QCOMPARE(read.damaged, damaged == 1 ? 1 : 0);
    QCOMPARE(read.later, damaged == -1 ? 1 : 0);
    // Cleared of another name, the line stays as it was.
    const QByteArray kept = history::withoutPlayer(before + line + after, {QStringLiteral("Before"), Seat::Person});
    QVERIFY(kept.contains(line.left(line.indexOf('\n'))));
    QVERIFY(!kept.contains("\tBefore\t"));
}

void TestReview::statisticsOfAPlayer()
{
    // Lines of the real form: the test table's full card, with the dice of
    // its last turn (Chance, 6 6 5 5 4 for 26) changed per game, and so its score.
    const QByteArray good = goodLine();
    const std::vector<QByteArray> lastDice = {"12345", "66553", "11123", "66543", "44321", "65432", "11112", "66652"};
    QByteArray text;
    std::vector<int> scores;
    for (std::size_t i = 0; i < lastDice.size(); ++i) {
        int sum = 0;
        for (char c : lastDice[i])
            sum += c - '0';
        scores.push_back(test::FullCardTotal - 26 + sum);
        QByteArray line = withField(good, 7, QByteArray(field(good, 7)).replace("66554 S CH", lastDice[i] + " S CH"));
        line = withField(line, 4, QByteArray::number(scores.back()));
        if (i != 2)
            line = withField(line, 5, QByteArray::number(1.0 + double(i), 'f', 6));
        text += line;
    }
    text += withField(withField(good, 6, "Bob"), 2, "Expert");
    const history::Read read = history::parse(text);
    QCOMPARE(read.damaged, 0);
    const std::vector<history::Player> all = history::players(read);
    QCOMPARE(all.size(), std::size_t(2));
    QCOMPARE(all[0], (history::Player{"Ann", Seat::Person}));
    QCOMPARE(all[1], (history::Player{"Bob", Seat::Expert}));
    const history::Stats s = history::stats(read, all[0]);
    QCOMPARE(s.games, 8);
    double sum = 0;
    for (int x : scores)
        sum += x;
    const double mean = sum / 8;
    double sq = 0;
    for (int x : scores)
        sq += (x - mean) * (x - mean);
    QCOMPARE(s.mean, mean);
    QVERIFY(std::abs(s.stddev - std::sqrt(sq / 7)) < 1e-12);
    QCOMPARE(s.best, *std::max_element(scores.begin(), scores.end()));
    QCOMPARE(s.worst, *std::min_element(scores.begin(), scores.end()));
    QCOMPARE(s.bonusShare, 1.0);
    QCOMPARE(s.fives, 8);  // the card's Pindrax turn, in every game
    // Costs 1, 2, (unknown), 4, 5, 6, 7, 8: their mean; and of the last six
    // known, the later three (6, 7, 8) against the earlier three (2, 4, 5).
    QCOMPARE(s.costed, 7);
    QVERIFY(std::abs(s.meanCost - (1 + 2 + 4 + 5 + 6 + 7 + 8) / 7.0) < 1e-9);
    QCOMPARE(s.trendGames, 6);
    QVERIFY(s.trend && std::abs(*s.trend - ((6 + 7 + 8) - (2 + 4 + 5)) / 3.0) < 1e-9);
    QCOMPARE(int(s.entries.size()), 8);
    QCOMPARE(s.entries.front()->score, scores.front());
    // Three games, two costs known: too few for a trend.
    const QList<QByteArray> lines = text.split('\n');
    const history::Read three = history::parse(lines[0] + '\n' + lines[1] + '\n' + lines[2] + '\n');
    const history::Stats few = history::stats(three, all[0]);
    QCOMPARE(few.games, 3);
    QCOMPARE(few.costed, 2);
    QVERIFY(!few.trend);

    // Bins of 20 from 0: the first takes what lies below, the last what lies above.
    QCOMPARE(history::bins({5, 0, 19, 20, 39, 40, 1000, -3}, 0, 20, 3), (std::vector<int>{4, 2, 2}));
    QCOMPARE(history::bins({310, 325}, 300, 20, 2), (std::vector<int>{1, 1}));
}

void TestReview::clearingANameKeepsEveryOtherLine()
{
    const QByteArray ann = goodLine("Ann"), bob = goodLine("Bob");
    const QByteArray annExpert = withField(ann, 2, "Expert");
    const QByteArray text = ann + bob + "P7\tsomething later\n" + annExpert + "damaged\n" + ann;
    const QByteArray cleared = history::withoutPlayer(text, {"Ann", Seat::Person});
    QCOMPARE(cleared, bob + "P7\tsomething later\n" + annExpert + "damaged\n");
}

void TestReview::costsAreFilledInLineByLine()
{
    const QByteArray ann = goodLine("Ann"), bob = goodLine("Bob");
    const QByteArray text = ann + bob + ann;
    const history::Read read = history::parse(text);
    const QByteArray first = text.mid(read.entries[0].lineStart, read.entries[0].lineLength);
    const QByteArray costed = history::withCost(first, 3.25);
    QCOMPARE(field(costed, 5), QByteArray("3.250000"));
    QCOMPARE(history::withCost(costed, 9.0), costed);  // a known cost stays
    const QByteArray now = history::replaceLines(text, {{first, costed}});
    // Both of Ann's lines were alike, and both now carry the cost.
    QCOMPARE(now, costed + '\n' + bob + costed + '\n');
    QCOMPARE(*history::parse(now).entries[2].cost, 3.25);
}

// The Expert's scores: seeded, the same on one thread or several, to text
// and back; a damaged text is no distribution.
void TestReview::expertScoresAreSeededAndKept()
{
    const st::Expert expert(fullTable());
    const auto one = ScoreDistribution::simulate(expert, 400, 5, 1);
    const auto four = ScoreDistribution::simulate(expert, 400, 5, 4);
    QVERIFY(one && four);
    QCOMPARE(one->counts, four->counts);
    QCOMPARE(one->games, 400);
    std::int64_t n = 0;
    for (std::int64_t c : one->counts)
        n += c;
    QCOMPARE(n, std::int64_t(400));
    // The simulation's games are the strategy tool's.
    const st::Summary s = st::simulate(expert, 400, 5, 2);
    QCOMPARE(one->mean(), s.mean);
    QVERIFY(std::abs(one->stddev() - s.stddev) < 1e-9);
    const auto back = ScoreDistribution::fromText(one->text());
    QVERIFY(back);
    QCOMPARE(back->counts, one->counts);
    QCOMPARE(back->seed, std::uint64_t(5));
    const std::string good = one->text();
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::size_t firstCount = good.find('\n', good.find("games ")) + 1;
    const std::string firstLine = good.substr(firstCount, good.find('\n', firstCount) - firstCount);
    for (const std::string &bad : {
             replaced("Pindrax Expert scores 1", "Pindrax Expert scores 2"),
             replaced("table 1", "table 9"),
             replaced("games 400", "games 401"),
             replaced("seed 5", "seed -5"),
             replaced(firstLine, firstLine + "0"),
             replaced(firstLine, firstLine + "\n" + firstLine),
             replaced(firstLine, "x " + firstLine),
             replaced(firstLine, firstLine.substr(0, firstLine.find(' ')) + " 0"),
             good + "3000 1\n",
             good.substr(0, good.size() / 2),
         })
        QVERIFY2(!ScoreDistribution::fromText(bad), bad.c_str());
    const auto cancelled = [&] {
        std::atomic<bool> stop{true};
        return ScoreDistribution::simulate(expert, 400, 5, 2, {}, &stop);
    }();
    QVERIFY(!cancelled);
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
