// Computer players and hints on the real main window: whole games of a
// person and computers played to the end with each player's dice drawn from
// a seeded stream of its own, so that every computer's card must come out
// exactly as the engine plays it; the computer's moves checked against what a
// person could do; people kept off the computer's dice; menus, side windows
// and Exit while a computer plays; Undo and the high-score table kept the
// people's; the celebration for a computer; the pace; the hint and the
// boxes' offers; the table worked out without freezing the window.

#include "TestSupport.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "game/ComputerPlay.h"
#include "game/StrategySim.h"
#include "ui/frmGroovy.h"
#include "ui/frmPindrax.h"
#include "ui/toolkit/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

#include <map>

using namespace pindrax;
namespace st = pindrax::strategy;
using Kind = ComputerMove::Kind;

namespace {

// The dice of a whole game come from one seeded stream per player: each free
// die of a throw takes the next face of the stream of the player who throws.
// The passes of the roll before the last show anything. A number drawn
// outside a roll is a computer level's for its decision, and comes from the
// same stream: so a level at the table draws just as in the simulation.
class StreamHost : public ScriptedHost {
public:
    const Model *model = nullptr;
    const GameState *state = nullptr;
    std::map<int, st::DiceRng> streams;  // by player
    std::map<int, std::deque<int>> scripted;  // faces to use first, by player
    long draws = 0;
    QList<int> chances;  // the players who drew a number for a decision, in turn

    st::DiceRng &stream(int p) { return streams.try_emplace(p, st::DiceRng(1000 + p)).first->second; }

    double rnd() override
    {
        if (model->phase() != Phase::Rolling) {
            chances << state->CurrentPlayer;
            return stream(state->CurrentPlayer).chance();
        }
        const int k = int(draws++ % 100);
        if (k < 95)
            return (k % 6) / 6.0 + 1.0 / 12.0;
        const int die = k - 95;
        if (model->die(die).held)
            return 0.5;
        const int p = state->CurrentPlayer;
        int face = 0;
        if (!scripted[p].empty()) {
            face = scripted[p].front();
            scripted[p].pop_front();
        } else {
            face = stream(p).face();
        }
        return (face - 1) / 6.0 + 1.0 / 12.0;
    }
};

// How the person of these games plays: Stand after the first throw, and the
// first empty box in card order. The engine's simulation plays the same way.
class FirstEmptyBox : public st::Player {
public:
    st::Advice advise(const st::Card &card, const st::Dice &, int, double) const override
    {
        st::Advice a;
        a.chooseBox = true;
        for (int b = 0; b < st::BoxCount; ++b)
            if (!card.boxes[b]) {
                a.box = static_cast<st::Box>(b);
                break;
            }
        return a;
    }
    const char *name() const override { return "first empty box"; }
};

// The Expert's table for the test's own checks, apart from the window's:
// read from the cache folder, where the tests' set-up put it (worked out
// here when it is not there).
const st::Table &testTable()
{
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 2);
    return table;
}

struct Table {
    GameData data;
    StreamHost host;
    frmPindrax w{data, host};
    QStringList faults;        // moves a person could not have made
    QList<ComputerMove> moves;
    QList<int> movePlayers;
    QList<qint64> moveTimes;
    QElapsedTimer clock;
    int celebrations = 0;
    QList<int> celebrated;     // the players who threw a five of a kind
    int throwsThisTurn = 0;

    // Every computer move is checked, and what a test adds to that.
    std::function<void(const ComputerMove &)> onMove = [this](const ComputerMove &m) { check(m); };
    // The side windows open for real and are met in their own loop: a
    // celebration runs to its end, any other window is closed at once
    // unless a test says otherwise.
    std::function<void(QWidget *)> onModal;
    QTimer modalWatch;

    explicit Table(const QList<Seat> &seats, const QStringList &names = {})
    {
        host.model = &w.model();
        host.state = &data.State;
        host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
        QObject::connect(&w, &frmPindrax::computerMoving, [this](const ComputerMove &m) { onMove(m); });
        modalWatch.setInterval(2);
        QObject::connect(&modalWatch, &QTimer::timeout, [this] { meetModal(); });
        modalWatch.start();
        w.setComputerPace(0);
        w.Form_Load();
        // The players as the setup dialog leaves them.
        const int n = int(seats.size());
        data.State.PlayerCount = static_cast<Int16>(n);
        for (int p = 0; p < MaxPlayers; ++p) {
            w.model().setSeat(p, p < n ? seats[p] : Seat::Person);
            w.model().setPlayerSeated(p, p < n);
            if (p < n)
                w.model().setPlayerName(p, p < names.size() ? names[p] : QStringLiteral("Seat %1").arg(p + 1));
        }
        w.game().ApplyPlayerLayout();
        w.show();
        clock.start();
    }

    void meetModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("met").toBool())
            return;
        modal->setProperty("met", true);
        if (auto *groovy = qobject_cast<frmGroovy *>(modal)) {
            ++celebrations;
            celebrated << data.State.CurrentPlayer;
            for (int tick = 0; tick < 100 && groovy->isVisible(); ++tick)
                groovy->tmrTimer_Timer();
        } else if (onModal) {
            onModal(modal);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->done(QDialog::Rejected);
        }
    }

    // Every move of a computer must be one a person could make at that moment
    // on the window, and its box must show before it is scored.
    void check(const ComputerMove &m)
    {
        const Model &model = w.model();
        const Phase phase = model.phase();
        const int p = data.State.CurrentPlayer;
        moves << m;
        movePlayers << p;
        moveTimes << clock.elapsed();
        auto fault = [&](const QString &what) {
            faults << QStringLiteral("move %1 of player %2: %3").arg(moves.size()).arg(p).arg(what);
        };
        if (m.kind != Kind::Continue && !model.playedByComputer(p))
            fault(QStringLiteral("a move for a person"));
        if (m.kind != Kind::Continue && (w.cmdThrow()->isEnabled() || w.cmdStand()->isEnabled()))
            fault(QStringLiteral("a person could use the dice meanwhile"));
        switch (m.kind) {
        case Kind::Throw:
            if (!throwButtonEnabled(phase) || (phase != Phase::BeforeFirstThrow && phase != Phase::Throwing))
                fault(QStringLiteral("throw while the throw button is disabled"));
            if (phase == Phase::BeforeFirstThrow)
                throwsThisTurn = 0;
            if (++throwsThisTurn > 3)
                fault(QStringLiteral("a fourth throw"));
            break;
        case Kind::Hold:
        case Kind::Stand:
            if (!diceButtonsEnabled(phase, data.State.ThrowCount) || m.index > 4)
                fault(QStringLiteral("hold or stand while the dice buttons are disabled"));
            break;
        case Kind::Box:
            if (phase != Phase::ChoosingBox || !isBoxCell(m.index) || !model.isEmpty(m.index))
                fault(QStringLiteral("a click on cell %1, which cannot be chosen").arg(m.index));
            if (w.pendingBox() != m.index || w.cell(m.index)->backColour() == White)
                fault(QStringLiteral("box %1 scored without showing first").arg(m.index));
            break;
        case Kind::Continue:
            if (!w.pnlClick()->isVisible() || phase != Phase::WaitingForNext)
                fault(QStringLiteral("continue without the panel"));
            break;
        case Kind::None:
            fault(QStringLiteral("an empty move"));
            break;
        }
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The window reads its table in a worker; the hint tests start once it is there.
    void tableReady()
    {
        w.strategyTable().waitUntilReady();
        QCoreApplication::processEvents();
    }

    // The person's part: the next click the person makes, if it is theirs.
    bool personClicks()
    {
        const Model &m = w.model();
        const int p = data.State.CurrentPlayer;
        switch (m.phase()) {
        case Phase::WaitingForNext:
            if (m.playedByComputer(p))
                return false;
            click(w.pnlClick());
            return true;
        case Phase::BeforeFirstThrow:
            if (m.playedByComputer(p))
                return false;
            click(w.cmdThrow());
            return true;
        case Phase::Throwing:
            if (m.playedByComputer(p))
                return false;
            click(w.cmdStand());
            return true;
        case Phase::ChoosingBox:
            if (m.playedByComputer(p))
                return false;
            for (int c : BoxCells)
                if (m.isEmpty(c)) {
                    click(w.cell(c));
                    return true;
                }
            return false;
        default:
            return false;
        }
    }

    // Plays until the game is over: the person clicks, the computers play
    // by themselves.
    bool playToTheEnd(int seconds = 120)
    {
        QElapsedTimer t;
        t.start();
        while (w.model().phase() != Phase::GameOver) {
            if (t.elapsed() > test::deadline(seconds * 1000))
                return false;
            if (!personClicks())
                QTest::qWait(1);
        }
        return true;
    }
};

QAccessibleInterface *accessible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// The card and dice as the window shows them: cell captions and die tags.
st::Card cardShown(frmPindrax &w)
{
    st::Card card;
    for (int b = 0; b < st::BoxCount; ++b) {
        const QString text = w.cell(BoxCells[b])->caption();
        if (!text.isEmpty())
            card.boxes[b] = text.toInt();
    }
    return card;
}

st::Dice diceShown(frmPindrax &w)
{
    st::Dice dice{};
    for (int i = 0; i < DiceCount; ++i)
        dice[i] = w.imgDice(i)->tag().toInt();
    return dice;
}

// A hint to hold dice read as a player reads it, "hold dice 2, 4 (6 6) and
// throw": the dice it names by their places, held by the keys 1 to 5.
// Faults when the named dice are not the Expert's keep (its faces, whatever
// their places), when the faces in brackets are not those dice's, when it
// says "only" without a held die to let go (or leaves one unsaid), when it
// names a die to pick up while a held one of the same face is let go, or
// when the marks on the table are not on exactly the named dice.
QString holdHintFaults(frmPindrax &w, const QString &move, const st::Advice &a, const st::Dice &dice,
                       std::array<bool, DiceCount> &named)
{
    named = {};
    std::array<bool, DiceCount> heldNow{};
    for (int i = 0; i < DiceCount; ++i)
        heldNow[i] = w.cmdHold(i)->caption() == QLatin1String("HELD");
    QMap<int, int> kept, given;
    for (int i = 0; i < DiceCount; ++i)
        if (a.hold[i])
            ++kept[dice[i]];
    const bool letGoNow = [&] {
        int stays = 0;
        for (int i = 0; i < DiceCount; ++i)
            stays += heldNow[i];
        return stays > 0;
    }();
    static const QRegularExpression form(QStringLiteral("^hold (only )?(die|dice) ([1-5](?:, [1-5])*) \\(([1-6](?: [1-6])*)\\) and throw$"));
    QStringList faults;
    if (kept.isEmpty()) {
        if (move != QLatin1String("hold nothing and throw"))
            faults << QStringLiteral("\"%1\" for holding nothing").arg(move);
    } else if (const QRegularExpressionMatch m = form.match(move); !m.hasMatch()) {
        faults << QStringLiteral("\"%1\" names no dice").arg(move);
    } else {
        const QStringList places = m.captured(3).split(QStringLiteral(", "));
        const QStringList faces = m.captured(4).split(QLatin1Char(' '));
        if (faces.size() != places.size() || (places.size() == 1) != (m.captured(2) == QLatin1String("die")))
            faults << QStringLiteral("\"%1\": the places and faces do not pair up").arg(move);
        for (int k = 0; k < places.size(); ++k) {
            const int i = places[k].toInt() - 1;
            named[i] = true;
            ++given[dice[i]];
            if (faces.value(k) != QString::number(dice[i]))
                faults << QStringLiteral("\"%1\": die %2 shows %3").arg(move).arg(i + 1).arg(dice[i]);
        }
        if (given != kept)
            faults << QStringLiteral("\"%1\" is not the Expert's keep").arg(move);
        bool letGo = false;
        for (int i = 0; i < DiceCount; ++i) {
            if (heldNow[i] && !named[i]) {
                letGo = true;
                for (int j = 0; j < DiceCount; ++j)
                    if (named[j] && !heldNow[j] && dice[j] == dice[i])
                        faults << QStringLiteral("\"%1\" picks up die %2 and lets go of die %3, the same face")
                                      .arg(move).arg(j + 1).arg(i + 1);
            }
        }
        if (letGo != !m.captured(1).isEmpty())
            faults << QStringLiteral("\"%1\" with %2 held").arg(move).arg(letGoNow ? "dice" : "nothing");
    }
    for (int i = 0; i < DiceCount; ++i)
        if (w.shpHint(i)->isVisible() != named[i])
            faults << QStringLiteral("the hint's mark %1 on die %2").arg(named[i] ? "missing" : "shown").arg(i + 1);
    return faults.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(QList<Seat>)
Q_DECLARE_METATYPE(Seat)

class TestComputer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void wholeGames_data();
    void wholeGames();
    void peopleCannotPlayTheComputersTurn();
    void menusAndSideWindowsWhileAComputerPlays();
    void exitStopsTheComputer();
    void undoIsOnlyForAPersonsBox();
    void celebrationShowsForAComputer();
    void movesComeAtAPaceAPersonCanFollow_data();
    void movesComeAtAPaceAPersonCanFollow();

    void hintFollowsTheEngine();
    void hintAtTheLastBox_data();
    void hintAtTheLastBox();
    void hintGivesWayToTheNextMove();
    void hintIsOnlyForAPerson();
    void hintIsTheExpertsWhoeverElsePlays();
    void boxesTellWhatTheyWouldScore_data();
    void boxesTellWhatTheyWouldScore();

    void tableIsWorkedOutWithoutFreezing();
    void newLinesFitTheStatusLine();
};

void TestComputer::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The window's table comes from the test's own cache folder (or is worked
    // out there once): both engines must agree.
    StrategyTable table;
    table.waitUntilReady();
    QVERIFY(table.ready());
    QCOMPARE(table.expert().expectedFinal({}), st::Expert(testTable()).expectedFinal({}));
}

void TestComputer::wholeGames_data()
{
    QTest::addColumn<QList<Seat>>("seats");
    QTest::newRow("a person and two Casual") << QList<Seat>{Seat::Person, Seat::Casual, Seat::Casual};
    QTest::newRow("a person and two Expert") << QList<Seat>{Seat::Person, Seat::Expert, Seat::Expert};
    QTest::newRow("Expert, a person, Good") << QList<Seat>{Seat::Expert, Seat::Person, Seat::Good};
    QTest::newRow("levels alone") << QList<Seat>{Seat::Beginner, Seat::Casual, Seat::Good};
    QTest::newRow("computers alone") << QList<Seat>{Seat::Good, Seat::Expert, Seat::Beginner, Seat::Casual};
}

void TestComputer::wholeGames()
{
    QFETCH(QList<Seat>, seats);
    Table t(seats);
    // A listener hears who plays each seat.
    const std::map<Seat, QString> descriptions = {
        {Seat::Person, QString()},
        {Seat::Beginner, QStringLiteral("Beginner computer player")},
        {Seat::Casual, QStringLiteral("Casual computer player")},
        {Seat::Good, QStringLiteral("Good computer player")},
        {Seat::Expert, QStringLiteral("Expert computer player")},
    };
    for (int p = 0; p < seats.size(); ++p)
        QCOMPARE(accessible(t.w.optPlayer(p))->text(QAccessible::Description), descriptions.at(seats[p]));
    QVERIFY(t.playToTheEnd());
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));

    // Every card is exactly what its player's own dice give with the
    // engine's play (the person's way included), and the levels drew their
    // numbers from the same streams as the simulation.
    const st::Table &table = testTable();
    const st::Expert expert(table);
    const st::Level beginner(table, st::BeginnerLevel), casual(table, st::CasualLevel), good(table, st::GoodLevel);
    const FirstEmptyBox person;
    const std::map<Seat, const st::Player *> players = {
        {Seat::Person, &person}, {Seat::Beginner, &beginner}, {Seat::Casual, &casual}, {Seat::Good, &good}, {Seat::Expert, &expert}};
    int highScorers = 0;
    for (int p = 0; p < seats.size(); ++p) {
        const st::Player &level = *players.at(seats[p]);
        QCOMPARE(QLatin1String(t.w.strategyTable().player(seats[p]) ? t.w.strategyTable().player(seats[p])->name() : "first empty box"),
                 QLatin1String(level.name()));
        const qsizetype chances = t.host.chances.count(p);
        QVERIFY2(level.drawsChance() == (chances > 0), qPrintable(QStringLiteral("seat %1 drew %2 numbers").arg(p).arg(chances)));
        st::DiceRng rng(1000 + p);
        const st::GameRecord r = st::playGame(level, rng);
        if (level.drawsChance())
            QCOMPARE(chances, qsizetype(r.decisions));  // one number for every decision
        QCOMPARE(t.data.Cards[p][CellGrandTot], CellValue(r.total));
        for (int b = 0; b < st::BoxCount; ++b)
            QCOMPARE(t.data.Cards[p][BoxCells[b]], CellValue(r.card.boxes[b]));
        QCOMPARE(t.w.lblScores(p)->caption(), QString::number(r.total));
        highScorers += seats[p] == Seat::Person ? 1 : 0;
    }
    // Every Pindrax the computers threw was celebrated.
    for (int p : std::as_const(t.celebrated))
        QVERIFY(p >= 0 && p < seats.size());

    // Only the people's scores enter the table; a computer's would have (the
    // table was empty), and the last player's line says why it did not.
    int entries = 0;
    for (int i = 1; i <= 10; ++i)
        entries += t.data.Scores[i].Score > 0 ? 1 : 0;
    QCOMPARE(entries, highScorers);
    const int last = int(seats.size()) - 1;
    const QString status = t.w.pnlStatus()->caption();
    if (seats[last] != Seat::Person)
        QCOMPARE(status, QStringLiteral("Seat %1 Is A Computer Player, So No High Score  -  Press F2 For Another Game")
                             .arg(last + 1));
    else
        QCOMPARE(status, QStringLiteral("Congratulations On The High Score Seat %1 !  -  Press F2 For Another Game")
                             .arg(last + 1));
    QCOMPARE(t.w.pnlClick()->caption(), QStringLiteral("Click For A New Game"));

    // The game over, nothing more happens by itself.
    const qsizetype moves = t.moves.size();
    QTest::qWait(test::deadline(50));
    QCOMPARE(t.moves.size(), moves);
}

void TestComputer::peopleCannotPlayTheComputersTurn()
{
    Table t({Seat::Casual, Seat::Person});
    // The computer's first throw, then a pause long enough to try everything.
    t.onMove = [&t](const ComputerMove &m) {
        t.check(m);
        if (m.kind == Kind::Throw)
            t.w.setComputerPace(60000);
    };
    QTRY_COMPARE_WITH_TIMEOUT(t.w.model().phase(), Phase::Throwing, test::deadline(20000));
    QCOMPARE(t.moves.size(), 1);
    const Model &m = t.w.model();
    const int throwsBefore = t.data.State.ThrowCount;
    QVERIFY(!t.w.cmdThrow()->isEnabled());
    for (int i = 0; i < DiceCount; ++i)
        QVERIFY(!t.w.cmdHold(i)->isEnabled());
    QVERIFY(!t.w.cmdStand()->isEnabled());
    QVERIFY(!t.w.cmdClearHolds()->isEnabled());
    QVERIFY(!t.w.mnuGame(12)->isEnabled());

    // Clicks, keys and the boxes' press action all come to nothing.
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    const QString status = t.w.pnlStatus()->caption();
    t.click(t.w.cmdThrow());
    for (int i = 0; i < DiceCount; ++i) {
        t.click(t.w.imgDice(i));
        t.click(t.w.cmdHold(i));
    }
    t.click(t.w.cmdStand());
    QTest::keyClick(&t.w, Qt::Key_H);
    for (int c : BoxCells) {
        t.click(t.w.cell(c));
        if (QAccessibleActionInterface *press = accessible(t.w.cell(c))->actionInterface())
            press->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(t.data.State.ThrowCount, throwsBefore);
    QCOMPARE(m.phase(), Phase::Throwing);
    for (int i = 0; i < DiceCount; ++i)
        QVERIFY(!m.die(i).held);
    for (int c : BoxCells)
        QVERIFY(m.isEmpty(c));
    QCOMPARE(t.w.pnlStatus()->caption(), status);
    QCOMPARE(t.moves.size(), 1);

    // The person's turn comes after the computer's box: then the dice are theirs.
    t.onMove = [&t](const ComputerMove &mv) { t.check(mv); };
    t.w.setComputerPace(0);
    QTRY_COMPARE_WITH_TIMEOUT(m.phase(), Phase::WaitingForNext, test::deadline(20000));
    QCOMPARE(t.data.State.CurrentPlayer, Int16(1));
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
    t.click(t.w.pnlClick());
    QVERIFY(t.w.cmdThrow()->isEnabled());
    QVERIFY(t.w.mnuGame(12)->isEnabled());
    t.click(t.w.cmdThrow());
    QCOMPARE(m.phase(), Phase::Throwing);
    QVERIFY(t.w.cmdHold(0)->isEnabled());
}

void TestComputer::menusAndSideWindowsWhileAComputerPlays()
{
    Table t({Seat::Casual, Seat::Casual});
    // Let the computers score a few boxes, then slow them down.
    t.onMove = [&t](const ComputerMove &m) {
        t.check(m);
        if (m.kind == Kind::Box && std::count_if(t.moves.begin(), t.moves.end(), [](const ComputerMove &x) {
                                       return x.kind == Kind::Box;
                                   }) == 3)
            t.w.setComputerPace(200);
    };
    QTRY_VERIFY_WITH_TIMEOUT(t.w.computerPace() == 200, test::deadline(20000));
    QVERIFY(t.w.game().GameInProgress());

    // New Game asks its question; No keeps the game and the computers go on.
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    const ScoreCard card0 = t.data.Cards[0];
    t.host.queueAnswer(MsgBoxAnswer::No);
    QTest::keyClick(&t.w, Qt::Key_F2);
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, quitQuestion());
    QVERIFY(t.w.game().GameInProgress());
    QCOMPARE(t.data.Cards[0], card0);
    qsizetype before = t.moves.size();
    QTRY_VERIFY_WITH_TIMEOUT(t.moves.size() > before, test::deadline(20000));

    // A side window pauses the computer until it closes.
    qsizetype whileOpen = -1;
    t.onModal = [&t, &whileOpen](QWidget *modal) {
        t.w.setComputerPace(0);
        const qsizetype at = t.moves.size();
        QTest::qWait(test::deadline(300));
        whileOpen = t.moves.size() - at;
        static_cast<QDialog *>(modal)->done(QDialog::Rejected);
    };
    t.w.mnuGame(9)->trigger();  // View High Scores...
    QCOMPARE(whileOpen, qsizetype(0));
    t.onModal = nullptr;
    before = t.moves.size();
    QTRY_VERIFY_WITH_TIMEOUT(t.moves.size() > before, test::deadline(20000));

    // New Game answered Yes starts afresh, and the computers play it alone.
    t.w.setComputerPace(200);
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.w.mnuGame(1)->trigger();
    QCOMPARE(t.host.messages.size(), 2);
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    for (int c : BoxCells)
        QVERIFY(t.w.model().isEmpty(c));
    t.w.setComputerPace(0);
    QTRY_VERIFY_WITH_TIMEOUT(t.w.model().phase() == Phase::GameOver, test::deadline(60000));
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::exitStopsTheComputer()
{
    Table t({Seat::Casual});
    t.onMove = [&t](const ComputerMove &m) {
        t.check(m);
        if (m.kind == Kind::Box)
            t.w.setComputerPace(100);
    };
    QTRY_VERIFY_WITH_TIMEOUT(t.w.computerPace() == 100, test::deadline(20000));
    // Exit asks (the computer has scored); No keeps playing, Yes closes and
    // the computer makes no move after.
    t.host.queueAnswer(MsgBoxAnswer::No);
    t.w.mnuGame(11)->trigger();
    QVERIFY(t.w.isVisible());
    qsizetype before = t.moves.size();
    QTRY_VERIFY_WITH_TIMEOUT(t.moves.size() > before, test::deadline(20000));
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.click(t.w.cmdExit());
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.host.messages.size(), 2);
    // Seats set on the table, not accepted in Player Options, are not
    // kept: the store holds its forty keys and no more.
    QCOMPARE(t.host.store.size(), 40);
    before = t.moves.size();
    QTest::qWait(test::deadline(400));
    QCOMPARE(t.moves.size(), before);
}

void TestComputer::undoIsOnlyForAPersonsBox()
{
    Table t({Seat::Person, Seat::Casual}, {QStringLiteral("Ann"), QStringLiteral("Casual 2")});
    t.w.setComputerPace(60000);  // the computer waits while Ann thinks again
    const Model &m = t.w.model();
    t.click(t.w.cmdThrow());
    t.click(t.w.cmdStand());
    t.click(t.w.cell(CellChance));
    QCOMPARE(m.phase(), Phase::WaitingForNext);
    QVERIFY(t.w.mnuGame(3)->isEnabled());
    t.w.mnuGame(3)->trigger();
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Un-Done Selection,  Choose A New Score Box"));
    QCOMPARE(m.phase(), Phase::ChoosingBox);
    QVERIFY(t.w.cmdThrow()->isEnabled() == false);
    t.click(t.w.cell(CellChance));
    QVERIFY(t.w.mnuGame(3)->isEnabled());

    // The computer takes over and scores: Undo is not offered for its box,
    // also while the panel waits for Ann.
    t.w.setComputerPace(0);
    QTRY_COMPARE_WITH_TIMEOUT(t.data.State.CurrentPlayer, Int16(0), test::deadline(20000));
    QCOMPARE(m.phase(), Phase::WaitingForNext);
    QCOMPARE(t.data.State.PreviousPlayer, Int16(1));
    QVERIFY(!t.w.mnuGame(3)->isEnabled());
    QVERIFY(!m.undoAvailable());
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::celebrationShowsForAComputer()
{
    Table t({Seat::Expert, Seat::Person});
    t.host.scripted[0] = {6, 6, 6, 6, 6};
    QTRY_COMPARE_WITH_TIMEOUT(t.w.model().phase(), Phase::WaitingForNext, test::deadline(20000));
    QCOMPARE(t.celebrations, 1);
    QCOMPARE(t.celebrated, QList<int>{0});
    // Five sixes with an empty card: the Expert takes them as its Pindrax.
    QCOMPARE(t.data.Cards[0][CellPindrax], CellValue(50));
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::movesComeAtAPaceAPersonCanFollow_data()
{
    QTest::addColumn<Seat>("seat");
    QTest::newRow("Expert") << Seat::Expert;
    QTest::newRow("Beginner") << Seat::Beginner;
}

void TestComputer::movesComeAtAPaceAPersonCanFollow()
{
    QFETCH(Seat, seat);
    Table t({seat});
    t.w.setComputerPace(500);
    t.clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(t.moves.size() >= 4, test::deadline(20000));
    // Never sooner than half a second after the one before, the first one
    // included (a busy machine may make it later, never sooner); the holds
    // stand on the table before the throw that keeps them.
    for (int i = 0; i < 4; ++i) {
        const qint64 gap = t.moveTimes[i] - (i == 0 ? 0 : t.moveTimes[i - 1]);
        QVERIFY2(gap >= 480, qPrintable(QStringLiteral("move %1 after %2 ms").arg(i).arg(gap)));
    }
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::hintFollowsTheEngine()
{
    // A person plays a whole card by the hints alone, from the window's keys
    // and clicks: each hint is the engine's choice for the card and dice the
    // window shows.
    Table t({Seat::Person}, {QStringLiteral("Ann")});
    t.tableReady();
    const st::Expert expert(testTable());
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    auto expected = [&](const st::Advice &a, const QString &move) {
        return QStringLiteral("Hint: %1  -  expected final score %2").arg(move).arg(*a.expectedFinal, 0, 'f', 1);
    };
    QTest::keyClick(&t.w, Qt::Key_H);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Hint: throw the dice  -  expected final score 254.6"));
    int hints = 0;
    while (t.w.model().phase() != Phase::GameOver) {
        const Phase phase = t.w.model().phase();
        const st::Card card = cardShown(t.w);
        const st::Dice dice = diceShown(t.w);
        QTest::keyClick(&t.w, Qt::Key_H);
        ++hints;
        const QString hint = t.w.pnlStatus()->caption();
        if (phase == Phase::BeforeFirstThrow) {
            QVERIFY(hint.startsWith(QLatin1String("Hint: throw the dice")));
            t.click(t.w.cmdThrow());
            continue;
        }
        const int throws = phase == Phase::ChoosingBox ? 3 : t.data.State.ThrowCount;
        const st::Advice a = expert.advise(card, dice, throws);
        if (a.chooseBox) {
            const QString score = QStringLiteral("score %1 for %2").arg(QLatin1String(st::boxName(a.box))).arg(a.boxValue);
            QCOMPARE(hint, expected(a, phase == Phase::ChoosingBox ? score : QStringLiteral("stand and ") + score));
            if (phase != Phase::ChoosingBox)
                t.click(t.w.cmdStand());
            const int cell = BoxCells[static_cast<int>(a.box)];
            QCOMPARE(t.w.cell(cell)->toolTip(),
                     QStringLiteral("%1 would score %2 now").arg(QLatin1String(st::boxName(a.box))).arg(a.boxValue));
            t.click(t.w.cell(cell));
            QCOMPARE(t.w.cell(cell)->caption(), QString::number(a.boxValue));
        } else {
            const QString tail = QStringLiteral("  -  expected final score %1").arg(*a.expectedFinal, 0, 'f', 1);
            QVERIFY2(hint.startsWith(QLatin1String("Hint: ")) && hint.endsWith(tail), qPrintable(hint));
            std::array<bool, DiceCount> named{};
            const QString faults = holdHintFaults(t.w, hint.mid(6).chopped(tail.size()), a, dice, named);
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            // The dice held by their keys, as the hint counts them.
            for (int i = 0; i < DiceCount; ++i)
                if ((t.w.cmdHold(i)->caption() == QLatin1String("HELD")) != named[i])
                    QTest::keyClick(&t.w, Qt::Key(Qt::Key_1 + i));
            for (int i = 0; i < DiceCount; ++i)
                QCOMPARE(t.w.model().die(i).held, named[i]);
            t.click(t.w.cmdThrow());
        }
    }
    QVERIFY(hints >= 26);
    QVERIFY(t.moves.isEmpty());
}

namespace {

using Dice5 = std::array<int, 5>;
using Boxes = QList<std::pair<int, int>>;  // cell, value

// Fills the card in play as the game would have: the boxes, their totals and
// the running score of player 0.
void setCard(frmPindrax &w, const Boxes &boxes)
{
    Model &m = w.model();
    int upper = 0, lower = 0, upperFilled = 0;
    for (const auto &[cell, value] : boxes) {
        m.setCell(cell, value);
        if (cell <= Cell6s) {
            upper += value;
            ++upperFilled;
        } else {
            lower += value;
        }
    }
    const int bonus = upperFilled == 6 ? (upper >= 63 ? 35 : 0) : 0;
    if (upperFilled > 0) {
        m.setCell(Cell1Tot, upper);
        m.setCell(Cell1STot, upper + bonus);
    }
    if (upperFilled == 6)
        m.setCell(Cell1Bonus, bonus);
    if (lower > 0)
        m.setCell(Cell2STot, lower);
    m.setScore(0, upper + bonus + lower);
}

Boxes allBut(int empty, const Boxes &boxes)
{
    Boxes out;
    for (const auto &b : boxes)
        if (b.first != empty)
            out << b;
    return out;
}

const Boxes FullCard = {{Cell1s, 3}, {Cell2s, 6}, {Cell3s, 9}, {Cell4s, 12}, {Cell5s, 15}, {Cell6s, 18},
                        {Cell3Kind, 20}, {Cell4Kind, 22}, {CellFullHouse, 25}, {CellLowStraight, 30},
                        {CellHighStraight, 40}, {CellPindrax, 50}, {CellChance, 21}};

// Throws the given dice for the person on turn; Stand unless they are five of a kind.
void throwAndStand(Table &t, Dice5 dice)
{
    t.host.scripted[t.data.State.CurrentPlayer] = {dice.begin(), dice.end()};
    t.click(t.w.cmdThrow());
    if (t.w.model().phase() == Phase::Throwing)
        t.click(t.w.cmdStand());
}

}  // namespace

Q_DECLARE_METATYPE(Dice5)
Q_DECLARE_METATYPE(Boxes)

void TestComputer::hintAtTheLastBox_data()
{
    QTest::addColumn<Boxes>("card");
    QTest::addColumn<Dice5>("dice");
    QTest::addColumn<QString>("hint");
    // The final score is the card's total with the last box: nothing is left to expect.
    QTest::newRow("Chance") << allBut(CellChance, FullCard) << Dice5{6, 6, 5, 4, 2}
                            << "Hint: score Chance for 23  -  expected final score 308.0";
    Boxes fives20 = allBut(Cell6s, FullCard);
    fives20[4].second = 20;  // the upper boxes hold 50, and the Sixes decide the bonus
    QTest::newRow("Sixes, with the bonus") << fives20 << Dice5{6, 6, 6, 1, 2}
                                           << "Hint: score Sixes for 18  -  expected final score 311.0";
    QTest::newRow("Sixes, one short of the bonus") << fives20 << Dice5{6, 6, 1, 1, 2}
                                                   << "Hint: score Sixes for 12  -  expected final score 270.0";
    QTest::newRow("Pindrax for nothing") << allBut(CellPindrax, FullCard) << Dice5{3, 3, 3, 1, 2}
                                         << "Hint: score Pindrax for 0  -  expected final score 256.0";
    // Five fours with Pindrax and Fours filled: the 100 comes with the throw,
    // and the joker fills Full House.
    QTest::newRow("the joker") << allBut(CellFullHouse, FullCard) << Dice5{4, 4, 4, 4, 4}
                               << "Hint: score Full House for 25  -  expected final score 406.0";
}

void TestComputer::hintAtTheLastBox()
{
    QFETCH(Boxes, card);
    QFETCH(Dice5, dice);
    QFETCH(QString, hint);
    Table t({Seat::Person}, {QStringLiteral("Ann")});
    t.tableReady();
    setCard(t.w, card);
    throwAndStand(t, dice);
    QCOMPARE(t.w.model().phase(), Phase::ChoosingBox);
    t.w.mnuGame(12)->trigger();
    QCOMPARE(t.w.pnlStatus()->caption(), hint);
}

void TestComputer::hintGivesWayToTheNextMove()
{
    Table t({Seat::Person, Seat::Person}, {QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.tableReady();

    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    auto status = [&t] { return t.w.pnlStatus()->caption(); };
    auto hint = [&t] { QTest::keyClick(&t.w, Qt::Key_H); };
    QVERIFY(t.w.mnuGame(12)->isEnabled());

    t.host.scripted[0] = {1, 2, 4, 4, 4};
    t.click(t.w.cmdThrow());
    const QString first = QStringLiteral("Ann,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)");
    QCOMPARE(status(), first);
    hint();
    QVERIFY(status().startsWith(QLatin1String("Hint: hold ")));
    t.click(t.w.imgDice(2));  // a hold writes no line of its own: the normal one comes back
    QCOMPARE(status(), first);
    hint();
    t.click(t.w.cmdThrow());
    QCOMPARE(status(), QStringLiteral("Ann,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)"));
    hint();
    t.click(t.w.cmdStand());
    QCOMPARE(status(), QStringLiteral("Ann,  You Have Decided To Stand.  Choose A Score Box"));
    hint();
    QVERIFY(status().startsWith(QLatin1String("Hint: score ")));
    t.click(t.w.cell(CellChance));
    QCOMPARE(status(), QStringLiteral("Bob,  It's Your Go!"));
    // No hint while the panel waits, nor after the game.
    QVERIFY(!t.w.mnuGame(12)->isEnabled());
    hint();
    QCOMPARE(status(), QStringLiteral("Bob,  It's Your Go!"));
    // Undo takes the box back; the hint then gives way to a new game (the
    // game's only box taken back, F2 asks nothing).
    t.w.mnuGame(3)->trigger();
    QCOMPARE(status(), QStringLiteral("Ann,  Un-Done Selection,  Choose A New Score Box"));
    hint();
    QVERIFY(status().startsWith(QLatin1String("Hint: score ")));
    QTest::keyClick(&t.w, Qt::Key_F2);
    QCOMPARE(t.host.messages.size(), 0);
    QCOMPARE(status(), QStringLiteral("Ann,  Throw The Dice"));
    // With a game in progress, New Game answered No leaves the normal line.
    throwAndStand(t, {1, 2, 3, 4, 6});
    t.click(t.w.cell(CellLowStraight));
    t.click(t.w.pnlClick());
    t.click(t.w.cmdThrow());
    const QString bobsLine = status();
    QVERIFY(bobsLine.startsWith(QLatin1String("Bob,  Hold Required Dice")));
    hint();
    QVERIFY(status().startsWith(QLatin1String("Hint: ")));
    t.host.queueAnswer(MsgBoxAnswer::No);
    QTest::keyClick(&t.w, Qt::Key_F2);
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(status(), bobsLine);
}

void TestComputer::hintIsOnlyForAPerson()
{
    Table t({Seat::Person, Seat::Expert}, {QStringLiteral("Ann"), QStringLiteral("Expert 2")});
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    QVERIFY(t.w.mnuGame(12)->isEnabled());
    throwAndStand(t, {1, 1, 1, 1, 2});
    QVERIFY(t.w.mnuGame(12)->isEnabled());
    t.click(t.w.cell(Cell1s));
    // The Expert's first throw, then it thinks for a long while.
    t.onMove = [&t](const ComputerMove &m) {
        t.check(m);
        if (m.kind == Kind::Throw)
            t.w.setComputerPace(60000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(!t.moves.isEmpty() && t.moves.last().kind == Kind::Throw, test::deadline(20000));
    QVERIFY(!t.w.mnuGame(12)->isEnabled());
    const QString status = t.w.pnlStatus()->caption();
    QVERIFY(status.startsWith(QLatin1String("Expert 2,  ")));
    QTest::keyClick(&t.w, Qt::Key_H);
    t.w.mnuGame(12)->trigger();
    QCOMPARE(t.w.pnlStatus()->caption(), status);
}

// The hint is the Expert's move whoever else sits at the table: two levels
// play their turns between Ann's, and each of Ann's hints is the Expert's
// advice for her card and dice.
void TestComputer::hintIsTheExpertsWhoeverElsePlays()
{
    Table t({Seat::Person, Seat::Beginner, Seat::Good}, {QStringLiteral("Ann"), QStringLiteral("Beginner 2"), QStringLiteral("Good 3")});
    t.tableReady();
    const st::Expert expert(testTable());
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    int hints = 0;
    for (int round = 0; round < 3; ++round) {
        QTRY_VERIFY2_WITH_TIMEOUT(t.data.State.CurrentPlayer == 0 && !t.w.model().playedByComputer(0)
                                      && (t.w.pnlClick()->isVisible() || t.w.model().phase() == Phase::BeforeFirstThrow),
                                  qPrintable(t.w.pnlStatus()->caption()), test::deadline(30000));
        if (t.w.pnlClick()->isVisible())
            t.click(t.w.pnlClick());
        t.click(t.w.cmdThrow());
        for (int throws = 1; t.w.model().phase() == Phase::Throwing; ++throws) {
            const st::Card card = cardShown(t.w);
            const st::Dice dice = diceShown(t.w);
            QTest::keyClick(&t.w, Qt::Key_H);
            ++hints;
            const st::Advice a = expert.advise(card, dice, throws);
            const QString tail = QStringLiteral("  -  expected final score %1").arg(*a.expectedFinal, 0, 'f', 1);
            const QString shown = t.w.pnlStatus()->caption();
            QVERIFY2(shown.startsWith(QLatin1String("Hint: ")) && shown.endsWith(tail), qPrintable(shown));
            const QString move = shown.mid(6).chopped(tail.size());
            if (a.chooseBox) {
                QCOMPARE(move, QStringLiteral("stand and score %1 for %2").arg(QLatin1String(st::boxName(a.box))).arg(a.boxValue));
            } else {
                std::array<bool, DiceCount> named{};
                const QString faults = holdHintFaults(t.w, move, a, dice, named);
                QVERIFY2(faults.isEmpty(), qPrintable(faults));
            }
            // Ann plays her own way: Stand on the second throw.
            if (throws == 2)
                t.click(t.w.cmdStand());
            else
                t.click(t.w.cmdThrow());
        }
        for (int c : BoxCells)
            if (t.w.model().isEmpty(c)) {
                t.click(t.w.cell(c));
                break;
            }
    }
    QVERIFY(hints >= 3);
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::boxesTellWhatTheyWouldScore_data()
{
    QTest::addColumn<Boxes>("card");
    QTest::addColumn<Dice5>("dice");
    QTest::addColumn<Boxes>("offers");
    QTest::newRow("a full house on an empty card")
        << Boxes{} << Dice5{2, 2, 3, 3, 3}
        << Boxes{{Cell1s, 0}, {Cell2s, 4}, {Cell3s, 9}, {Cell3Kind, 13}, {Cell4Kind, 0}, {CellFullHouse, 25},
                 {CellLowStraight, 0}, {CellPindrax, 0}, {CellChance, 13}};
    QTest::newRow("a low straight") << Boxes{{CellChance, 20}} << Dice5{4, 3, 6, 5, 5}
                                    << Boxes{{CellLowStraight, 30}, {CellHighStraight, 0}, {Cell5s, 10}};
    QTest::newRow("the joker") << Boxes{{CellPindrax, 50}, {Cell4s, 16}} << Dice5{4, 4, 4, 4, 4}
                               << Boxes{{CellFullHouse, 25}, {CellLowStraight, 30}, {CellHighStraight, 40},
                                        {Cell3Kind, 20}, {CellChance, 20}, {Cell5s, 0}};
    QTest::newRow("a joker on a Pindrax of 0") << Boxes{{CellPindrax, 0}, {Cell4s, 16}} << Dice5{4, 4, 4, 4, 4}
                                               << Boxes{{CellFullHouse, 25}, {CellHighStraight, 40}};
    QTest::newRow("no joker while Fours is empty") << Boxes{{CellPindrax, 50}} << Dice5{4, 4, 4, 4, 4}
                                                   << Boxes{{CellFullHouse, 0}, {CellLowStraight, 0},
                                                            {CellHighStraight, 0}, {Cell4s, 20}};
}

void TestComputer::boxesTellWhatTheyWouldScore()
{
    QFETCH(Boxes, card);
    QFETCH(Dice5, dice);
    QFETCH(Boxes, offers);
    Table t({Seat::Person}, {QStringLiteral("Ann")});
    setCard(t.w, card);
    // Nothing is offered before the dice are final.
    for (int c : BoxCells)
        QVERIFY(t.w.cell(c)->toolTip().isEmpty());
    throwAndStand(t, dice);
    QCOMPARE(t.w.model().phase(), Phase::ChoosingBox);
    for (const auto &[cell, value] : offers) {
        Label *box = t.w.cell(cell);
        QCOMPARE(box->toolTip(), QStringLiteral("%1 would score %2 now").arg(box->accessibleName()).arg(value));
        QCOMPARE(accessible(box)->text(QAccessible::Description), QStringLiteral("would score %1 now").arg(value));
    }
    // Filled boxes offer nothing and say their value.
    for (const auto &[cell, value] : card) {
        QVERIFY(t.w.cell(cell)->toolTip().isEmpty());
        QCOMPARE(accessible(t.w.cell(cell))->text(QAccessible::Description), t.w.cell(cell)->caption());
    }
    // What the click scores is what the box offered; then the offers go.
    const auto [cell, value] = offers.front();
    t.click(t.w.cell(cell));
    QCOMPARE(t.w.cell(cell)->caption(), QString::number(value));
    for (int c : BoxCells) {
        QVERIFY(t.w.cell(c)->toolTip().isEmpty());
        QCOMPARE(accessible(t.w.cell(c))->text(QAccessible::Description), t.w.cell(c)->caption());
    }
}

void TestComputer::tableIsWorkedOutWithoutFreezing()
{
    // A fresh cache folder: the table must be worked out while the window goes on.
    QTemporaryDir cache;
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    struct Restore {
        QByteArray value;
        ~Restore() { qputenv("XDG_CACHE_HOME", value); }
    } restore{saved};
    const QString cacheFile = QString::fromStdString(st::Table::defaultCachePath());
    QVERIFY(cacheFile.startsWith(cache.path() + QLatin1Char('/')));

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(5);
    {
        Table t({Seat::Person}, {QStringLiteral("Ann")});
        QVERIFY(!t.w.strategyTable().started());  // nothing is worked out before it is needed
        t.w.mnuGame(12)->trigger();
        QVERIFY(t.w.pnlStatus()->caption().startsWith(QLatin1String("Working out the best play: ")));
        QVERIFY(t.w.pnlStatus()->caption().endsWith(QLatin1String("% done")));
        const int before = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(t.w.pnlStatus()->caption().startsWith(QLatin1String("Hint: throw the dice")), test::deadline(60000));
        QVERIFY2(ticks - before >= 5, qPrintable(QStringLiteral("%1 ticks").arg(ticks - before)));
    }
    QVERIFY(QFile::exists(cacheFile));

    // An Expert seat waits the same way for a table worked out afresh; then plays.
    QVERIFY(QFile::remove(cacheFile));
    Table t({Seat::Expert}, {QStringLiteral("Expert 1")});
    QTRY_VERIFY_WITH_TIMEOUT(t.w.pnlStatus()->caption().startsWith(QLatin1String("Working out the best play: ")), test::deadline(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!t.moves.isEmpty(), test::deadline(60000));
    // The Expert's own lines follow: its turn ("Expert 1,  ..."), or, at the
    // fixture's full speed on a loaded machine, already its game's end.
    QTRY_VERIFY2_WITH_TIMEOUT(t.w.pnlStatus()->caption().startsWith(QLatin1String("Expert 1")),
                              qPrintable(t.w.pnlStatus()->caption()), test::deadline(30000));
    QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join(QLatin1Char('\n'))));
}

void TestComputer::newLinesFitTheStatusLine()
{
    // The longest of the new lines, with a name of the full ten letters.
    Table t({Seat::Person});
    const QStringList lines = {
        QStringLiteral("Alexandria Is A Computer Player, So No High Score  -  Press F2 For Another Game"),
        QStringLiteral("Hint: stand and score Three of a Kind for 30  -  expected final score 254.6"),
        QStringLiteral("Hint: hold 6 6 6 6 and throw  -  expected final score 1254.6"),
        QStringLiteral("Working out the best play: 100% done"),
    };
    const QFontMetrics metrics(t.w.pnlStatus()->font());
    const int room = t.w.pnlStatus()->contentsRect().width() - 8;
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
}

QTEST_MAIN(TestComputer)
#include "tst_computer.moc"
