// The rules and the turn flow, played on the Model without any window: throws,
// holds, scoring, the end of a turn, undo, new games and the game end.

#include "GameTable.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace pindrax;

namespace {

using Table = test::GameTable;
using test::Dice;
using test::FullCard;
using test::FullCardTotal;

}  // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    // ---- card arithmetic ----
    void cellTexts_data();
    void cellTexts();

    // ---- start-up ----
    void loadLeavesANewGameForOnePlayer();

    // ---- the throw ----
    void threeThrowsLeadToChoosing();
    void heldDiceKeepTheirFacesAndAllHeldStillCounts();
    void everyPassIsShownAndEveryFaceReseeds();
    void throwDisablesUndoFirst();
    void fiveOfAKindEndsTheThrowing();
    void jokerTest_data();
    void jokerTest();

    // ---- holds ----
    void holdToggleSetsAllFourMarks();
    void nothingCanBeHeldBeforeTheFirstThrow();
    void doubleClickOnADieLeavesItsHold();
    void clearAllHoldsReleasesEveryDie();

    // ---- evaluation and scoring ----
    void evaluationCommonSteps();
    void jokerScoresLowerBoxesAndUpperBoxLeavesIt();
    void clicksThatDoNotQualifyAreIgnored();
    void scoringAnUpperBoxMovesBothTotals();
    void scoringZeroFillsTheBox();
    void upperBonus_data();
    void upperBonus();
    void lastBoxUpperWritesBonusAndGameTotal();

    // ---- turn flow ----
    void onePlayerKeepsTheCardOnTheWindow();
    void playersRotateThroughTheContinuePanel();
    void standAsksForABox();

    // ---- undo ----
    void undoTakesBackOneBox();
    void undoWithSeveralPlayersReturnsTheTurn();
    void undoCanRepeatWithinATurn();
    void undoTakesTheBonusBackToo();
    void undoKeepsTheJoker();
    void undoOfTheFirstBoxLeavesNoGameInProgress();
    void continueClickDisablesUndo();

    // ---- game end and new game ----
    void wholeGameEndsInTheHighScoreTable();
    void gameEndOffersEveryPlayerInOrder();
    void notLastPlayerWithAFullCardPlaysOn();
    void newGameAsksOnlyWhileInProgress();
    void newGameAfterTheFirstPlayersTurnAsks();
    void newGameResetsTheTable();
    void newGameFromTheContinuePanel();
    void newGameWhileChoosing();
    void lastScoreOutsideTheTable();
    void gameResult_data();
    void gameResult();
    void winnerIsNamedBeforeTheGameEndsLines_data();
    void winnerIsNamedBeforeTheGameEndsLines();

    // ---- menus ----
    void colourMenuIsReversedAndRedrawsFacedDice_data();
    void colourMenuIsReversedAndRedrawsFacedDice();
    void playerButtonsOnlyShowWhoseTurnItIs();

    // ---- whole games through the public moves ----
    void randomGamesKeepTheCardsWhole();
};

// The rows keep an empty cell and a scored zero apart: the first shows no text and the second
// shows "0". The rest of the game relies on the same difference, since a box holding 0 is used up.
void TestGame::cellTexts_data()
{
    // -1 stands for an empty cell.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << -1 << "";
    QTest::newRow("zero is scored") << 0 << "0";
    QTest::newRow("plain") << 326 << "326";
    QTest::newRow("bonus") << 35 << "35";
}

void TestGame::cellTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // CellValue is an optional, so the -1 of the data row has to become a value-less CellValue
    // here. Passing -1 on would test a cell that holds minus one.
    QCOMPARE(cellText(value < 0 ? CellValue() : CellValue(value)), text);
}

// No move is made here, so all that is checked is the state that building the table leaves behind.
// Players are counted from 0 in the state but from 1 in the texts, which is why CurrentPlayer 0 is
// "Player 1" elsewhere.
void TestGame::loadLeavesANewGameForOnePlayer()
{
    Table t;
    QCOMPARE(t.data.State.DiceColour, Int16(1));  // empty store: white
    // The colour number and the menu position run in opposite directions and add up to 4, so
    // colour 1 is item 3.
    QCOMPARE(menuItemOfColour(t.data.State.DiceColour), 3);  // "&White"
    QCOMPARE(t.data.State.PlayerCount, Int16(1));
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    QVERIFY(t.model.phase() != Phase::ChoosingBox);
    QCOMPARE(t.model.status(), QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice"));
    QVERIFY(!t.host.seeds.isEmpty());
    QVERIFY(t.throwEnabled());
    QVERIFY(!t.model.undoAvailable());
    QVERIFY(!t.diceButtons());
    for (int c = 0; c < CardCellCount; ++c)
        QVERIFY(t.model.isEmpty(c));
}

// ThrowCount goes 1, 2 and then back to 0: the third throw ends the throwing and resets the count
// in the same step. Code that wants to know whether a box is due must therefore ask for the phase,
// as a count of 0 also holds before the first throw.
void TestGame::threeThrowsLeadToChoosing()
{
    Table t;
    t.throwDice({1, 2, 3, 4, 6});
    QCOMPARE(t.data.State.ThrowCount, Int16(1));
    QCOMPARE(t.faces(), (Dice{1, 2, 3, 4, 6}));
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)"));
    QVERIFY(t.throwEnabled());
    QVERIFY(t.diceButtons());
    QVERIFY(t.model.phase() != Phase::ChoosingBox);

    // Die index 2 shows a 3 and is held once. The queued throws offer it a 5 and then a 1, and
    // both must be passed over, so the dice go from 2 2 3 5 1 to 6 6 3 6 2.
    t.game.cmdHold_Click(2);
    t.throwDice({2, 2, 5, 5, 1});
    QCOMPARE(t.data.State.ThrowCount, Int16(2));
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)"));
    QVERIFY(t.diceButtons());

    t.throwDice({6, 6, 1, 6, 2});
    QCOMPARE(t.faces(), (Dice{6, 6, 3, 6, 2}));  // die 2 was held through both throws
    QCOMPARE(t.data.State.ThrowCount, Int16(0));
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
    QVERIFY(!t.throwEnabled());
    QVERIFY(!t.diceButtons());
    for (int i = 0; i < 5; ++i) {
        // The holds end with the third throw although nobody released them. A hold left standing
        // would keep that die from rolling in the next turn.
        QVERIFY(!t.model.die(i).held);
        QVERIFY(t.model.die(i).shown);  // the faces of the third throw stay on the table
    }
    // The hand marks a box that can be chosen. On an empty card that is all thirteen scoring
    // boxes, and the totals and the bonus cell are not among them.
    QCOMPARE(t.handCount(), 13);
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Choose A Score Box"));
}

// A throw with every die held changes no face but still uses up one of the three throws. The
// queued sixes must not reach the dice, otherwise the throw would count as five of a kind and open
// a celebration.
void TestGame::heldDiceKeepTheirFacesAndAllHeldStillCounts()
{
    Table t;
    t.hearEvents();
    t.throwDice({3, 1, 4, 1, 5});
    for (int i = 0; i < 5; ++i)
        t.game.cmdHold_Click(i);
    // The five hold clicks have played events of their own, so the list is emptied to leave just
    // what the throw plays.
    t.host.played.clear();
    t.throwDice({6, 6, 6, 6, 6});
    QCOMPARE(t.faces(), (Dice{3, 1, 4, 1, 5}));
    QCOMPARE(t.data.State.ThrowCount, Int16(2));
    QCOMPARE(t.events(), QList<int>{1});
    QCOMPARE(t.windows.celebrations, 0);
}

// One throw runs through twenty passes, numbered 0 to 19 and each reported to the host. With all
// five dice free that makes 20 × 5 = 100 faces, and the generator is seeded once for each of them.
void TestGame::everyPassIsShownAndEveryFaceReseeds()
{
    Table t;
    const auto seedsBefore = t.host.seeds.size();
    t.throwDice({1, 2, 3, 4, 5});
    QCOMPARE(t.host.rolls, 1);
    QList<int> passes;
    for (int pass = 0; pass < 20; ++pass)
        passes.append(pass);
    QCOMPARE(t.host.passes, passes);
    QCOMPARE(t.host.seeds.size() - seedsBefore, 100);
    // A throw is queued as exactly the hundred random values it draws. A leftover value would be
    // taken by the next throw and shift all its faces.
    QVERIFY(t.host.randoms.empty());
}

// Once the dice roll again, the faces behind the last score are gone, so the box can no longer be
// taken back and rescored. The throw is queued and clicked directly here, so the click alone
// accounts for the change.
void TestGame::throwDisablesUndoFirst()
{
    Table t;
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    QVERIFY(t.model.undoAvailable());
    t.host.queueThrow({1, 1, 2, 2, 3});
    t.game.cmdThrow_Click();
    QVERIFY(!t.model.undoAvailable());
}

// Five equal faces on the first throw leave nothing to improve, so the two remaining throws are
// dropped and the game goes straight to choosing a box. The status differs from the one after a
// third throw, yet the count, the buttons and the thirteen open boxes end up the same.
void TestGame::fiveOfAKindEndsTheThrowing()
{
    Table t;
    t.hearEvents();
    t.throwDice({5, 5, 5, 5, 5});
    QCOMPARE(t.windows.celebrations, 1);
    // The order matters: the event of the throw comes first, then that of the five of a kind.
    QCOMPARE(t.events(), (QList<int>{1, 4}));
    QCOMPARE(t.data.State.ThrowCount, Int16(0));
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
    QVERIFY(!t.throwEnabled());
    QVERIFY(!t.diceButtons());
    QCOMPARE(t.handCount(), 13);
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  You Got Pindrax !  -  Select A Box."));
    QCOMPARE(t.windows.bonusLines, QStringList{QString()});
}

// The joker needs two filled boxes: the Pindrax box and the upper box of the face thrown, here
// Fours. What they hold is of no account, so the row with 0 in both earns a joker just as 50 and
// 12 do, while one empty box of the two prevents it.
void TestGame::jokerTest_data()
{
    // -1 stands for an empty box.
    QTest::addColumn<int>("pindrax");
    QTest::addColumn<int>("fours");
    QTest::addColumn<bool>("joker");
    QTest::newRow("box 50, Fours filled") << 50 << 12 << true;
    QTest::newRow("box 0, Fours filled") << 0 << 0 << true;
    QTest::newRow("box empty") << -1 << 12 << false;
    QTest::newRow("Fours empty") << 50 << -1 << false;
}

void TestGame::jokerTest()
{
    QFETCH(int, pindrax);
    QFETCH(int, fours);
    QFETCH(bool, joker);
    Table t;
    // The two boxes are written straight into the model before the throw, because the joker is
    // decided as the dice come to rest. Filling them afterwards would leave JokerActive as the
    // throw set it.
    t.model.setCell(CellPindrax, pindrax < 0 ? CellValue() : CellValue(pindrax));
    t.model.setCell(Cell4s, fours < 0 ? CellValue() : CellValue(fours));
    t.throwDice({4, 4, 4, 4, 4});
    QCOMPARE(t.data.State.JokerActive, joker);
}

// Holding is a toggle shared by the hold button and the die itself: the button sets the hold, the
// click on the picture releases it, and both play the same event. Neither may change the face or
// hide the die.
void TestGame::holdToggleSetsAllFourMarks()
{
    Table t;
    t.hearEvents();
    t.throwDice({2, 3, 4, 5, 6});
    t.host.played.clear();
    const int eventsBefore = t.windows.events;
    t.game.cmdHold_Click(1);
    QVERIFY(t.model.die(1).held);
    QCOMPARE(t.model.die(1).face, 3);
    QVERIFY(t.model.die(1).shown);
    QCOMPARE(t.windows.events, eventsBefore + 1);
    QCOMPARE(t.events(), QList<int>{2});

    t.game.imgDice_Click(1);  // a click on the die releases it again
    QVERIFY(!t.model.die(1).held);
    QCOMPARE(t.events(), (QList<int>{2, 2}));
}

// Before the first throw there is nothing worth keeping, so a click and a double-click on a die
// are both dropped without a sound. A hold accepted here would freeze a die at a face from before
// the turn.
void TestGame::nothingCanBeHeldBeforeTheFirstThrow()
{
    Table t;
    t.hearEvents();
    t.game.imgDice_Click(0);
    t.game.imgDice_DblClick(3);
    QVERIFY(!t.model.die(0).held);
    QVERIFY(!t.model.die(3).held);
    QVERIFY(t.events().isEmpty());
}

// The second press of a fast pair arrives as a double-click instead of a click, so the
// double-click has to toggle as well. The die goes from free to held to free and two events are
// heard; if the double-click were ignored, the die would stay held.
void TestGame::doubleClickOnADieLeavesItsHold()
{
    Table t;
    t.hearEvents();
    t.throwDice({2, 3, 4, 5, 6});
    t.host.played.clear();
    t.game.imgDice_Click(4);     // first click of the pair
    t.game.imgDice_DblClick(4);  // second click, reported as a double-click
    QVERIFY(!t.model.die(4).held);
    QCOMPARE(t.events(), (QList<int>{2, 2}));
}

// Clearing plays one event of its own, not one for each die released, and the dice stay in play
// with their buttons showing.
void TestGame::clearAllHoldsReleasesEveryDie()
{
    Table t;
    t.hearEvents();
    t.throwDice({2, 3, 4, 5, 6});
    t.game.cmdHold_Click(0);
    t.game.cmdHold_Click(3);
    t.host.played.clear();
    t.game.cmdClearHolds_Click();
    QCOMPARE(t.events(), QList<int>{6});
    for (int i = 0; i < 5; ++i)
        QVERIFY(!t.model.die(i).held);
    QVERIFY(t.diceButtons());
    t.throwDice({1, 1, 1, 1, 2});
    // Dice 0 and 3 were held with a 2 and a 5. Had either hold survived, its old face would still
    // show here in place of the new 1.
    QCOMPARE(t.faces(), (Dice{1, 1, 1, 1, 2}));  // the next throw rolls all five
}

// EvaluateDice does more than return a value: whatever name it is given, it leaves the choosing
// phase, ends the joker, lets the dice be thrown again and takes the hands off the boxes.
// "PINDRAX_CHECK" does this silently, while another name also plays event 3.
void TestGame::evaluationCommonSteps()
{
    Table t;
    t.hearEvents();
    t.throwDice({1, 1, 1, 1, 2});
    t.game.cmdStand_Click();
    // The joker is switched on by hand, since 1 1 1 1 2 would never earn it. That lets the test
    // see the evaluation switch it off.
    t.data.State.JokerActive = true;
    t.host.played.clear();
    QCOMPARE(t.game.EvaluateDice(QStringLiteral("PINDRAX_CHECK")), Int16(0));
    QVERIFY(t.events().isEmpty());
    QVERIFY(t.model.phase() != Phase::ChoosingBox && !t.data.State.JokerActive);
    QVERIFY(t.throwEnabled());
    QCOMPARE(t.handCount(), 0);

    // The evaluation above has already left the choosing phase, so it is set again. Without this
    // the last check would pass whatever the second call did. "XX" names no box and is worth 0,
    // but the common steps still run.
    t.model.setPhase(Phase::ChoosingBox);
    QCOMPARE(t.game.EvaluateDice(QStringLiteral("XX")), Int16(0));
    QCOMPARE(t.events(), QList<int>{3});
    QVERIFY(t.model.phase() != Phase::ChoosingBox);
}

// With the Pindrax box and Sixes filled, five sixes are a joker, which makes a high straight worth
// its 40 although the dice form none. That evaluation uses the joker up, so the same question
// asked again gives 0. SumOfFace, used for the upper boxes, leaves the joker as it is.
void TestGame::jokerScoresLowerBoxesAndUpperBoxLeavesIt()
{
    Table t;
    t.model.setCell(CellPindrax, 50);
    t.model.setCell(Cell6s, 18);
    t.throwDice({6, 6, 6, 6, 6});
    QVERIFY(t.data.State.JokerActive);
    QCOMPARE(t.game.SumOfFace(3), Int16(0));
    QVERIFY(t.data.State.JokerActive);  // an upper box does not end the joker
    QCOMPARE(t.game.EvaluateDice(QStringLiteral("HS")), Int16(40));
    QVERIFY(!t.data.State.JokerActive);
    QCOMPARE(t.game.EvaluateDice(QStringLiteral("HS")), Int16(0));
}

// Box_Click has to sort out clicks that come too early, land on a filled box, hit a total or
// follow a box already scored this turn. A refused click must leave card, phase and sound
// untouched, so that the player can simply choose again.
void TestGame::clicksThatDoNotQualifyAreIgnored()
{
    Table t;
    t.hearEvents();
    t.throwDice({2, 2, 3, 3, 3});
    t.game.Box_Click(CellFullHouse);  // still throwing
    QVERIFY(t.model.isEmpty(CellFullHouse));
    t.game.cmdStand_Click();
    // The box is filled with 0 on purpose: a test for a value above zero would take it for empty
    // and let it be scored twice.
    t.model.setCell(CellChance, 0);
    t.host.played.clear();
    t.game.Box_Click(CellChance);  // filled, "0" counts as filled
    QCOMPARE(t.model.cell(CellChance), CellValue(0));
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
    QVERIFY(t.events().isEmpty());
    t.game.Box_Click(Cell1Tot);  // a total is no box
    QVERIFY(t.model.isEmpty(Cell1Tot));
    t.game.Box_Click(CellFullHouse);
    QCOMPARE(t.model.cell(CellFullHouse), CellValue(25));
    // Three threes would qualify for this box, so it is the phase, not the dice, that refuses the
    // click.
    t.game.Box_Click(Cell3Kind);  // one turn scores one box
    QVERIFY(t.model.isEmpty(Cell3Kind));
}

// Three threes give 9, which goes into the box, the upper Total and the upper Section Total at
// once. The lower Section Total stays empty instead of turning to 0, because no lower box has been
// scored yet.
void TestGame::scoringAnUpperBoxMovesBothTotals()
{
    Table t;
    t.hearEvents();
    t.throwDice({3, 3, 3, 1, 2});
    t.game.cmdStand_Click();
    t.host.played.clear();
    t.game.Box_Click(Cell3s);
    QCOMPARE(t.model.cell(Cell3s), CellValue(9));
    QCOMPARE(t.model.cell(Cell1Tot), CellValue(9));
    QCOMPARE(t.model.cell(Cell1STot), CellValue(9));
    QVERIFY(t.model.isEmpty(Cell2STot));
    QCOMPARE(t.model.score(0), 9);
    QCOMPARE(t.events(), QList<int>{3});
    QVERIFY(t.model.undoAvailable());
    QVERIFY(t.throwEnabled());
    QCOMPARE(t.handCount(), 0);
    // The card on the table and the stored cards are separate copies. With several players the
    // window shows another card after the continue click, so a score that missed this copy would
    // be lost.
    QCOMPARE(t.data.Cards[0][Cell3s], CellValue(9));  // stored at the end of the turn
}

// A box can be given up: 2 3 4 5 5 is no full house, so the box takes 0 and the turn is over. The
// lower Section Total becomes 0 as well, which tells a section with a scored box from an untouched
// one.
void TestGame::scoringZeroFillsTheBox()
{
    Table t;
    t.throwDice({2, 3, 4, 5, 5});
    t.game.cmdStand_Click();
    t.game.Box_Click(CellFullHouse);
    QCOMPARE(t.model.cell(CellFullHouse), CellValue(0));
    QCOMPARE(t.model.cell(Cell2STot), CellValue(0));
    QCOMPARE(t.model.score(0), 0);
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Throw The Dice"));
}

// The two rows sit on either side of the limit, so a comparison that is off by one fails one of
// them. A missed bonus is written as 0, not left empty, once the upper section is full.
void TestGame::upperBonus_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("bonus");
    QTest::newRow("63 earns it") << 63 << 35;
    QTest::newRow("62 does not") << 62 << 0;
}

void TestGame::upperBonus()
{
    QFETCH(int, total);
    QFETCH(int, bonus);
    Table t;
    // Five upper boxes filled by hand, the sixth by a throw of sixes.
    const int sixes = 18;
    // The fifth box makes up the difference: 30 is the sum of the first four, so a total of 63
    // needs 63 - 18 - 30 = 15 and a total of 62 needs 14. No throw of fives adds up to 14, which
    // is why these boxes are set by hand.
    const std::array<int, 5> others = {3, 6, 9, 12, total - sixes - 30};
    int sum = 0;
    for (int c = 0; c < 5; ++c) {
        t.model.setCell(c, others[c]);
        sum += others[c];
    }
    // Cells written by hand do not bring the totals and the running score along, so they are set
    // to match. The throw of sixes then adds its 18 to a card that is consistent.
    t.model.setCell(Cell1Tot, sum);
    t.model.setCell(Cell1STot, sum);
    t.model.setScore(0, sum);
    t.scoreTurn(Cell6s, {6, 6, 6, 1, 2});
    QCOMPARE(t.model.cell(Cell1Tot), CellValue(total));
    QCOMPARE(t.model.cell(Cell1Bonus), CellValue(bonus));
    QCOMPARE(t.model.cell(Cell1STot), CellValue(total + bonus));
    QCOMPARE(t.model.score(0), total + bonus);
}

// The upper section is finished last here, so one click has to write the box, the bonus and the
// Game Total. The upper Total reaches 63, the bonus brings the Section Total to 98, and only then
// can the Game Total be right. Before that click both the bonus and the Game Total must still be
// empty.
void TestGame::lastBoxUpperWritesBonusAndGameTotal()
{
    Table t;
    for (const auto &[cell, dice] : FullCard)
        if (cell != Cell1s)
            t.scoreTurn(cell, dice);
    QVERIFY(t.model.isEmpty(Cell1Bonus));
    QVERIFY(t.model.isEmpty(CellGrandTot));
    t.scoreTurn(Cell1s, {1, 1, 1, 2, 3});
    QCOMPARE(t.model.cell(Cell1Bonus), CellValue(35));
    QCOMPARE(t.model.cell(Cell1STot), CellValue(98));
    QCOMPARE(t.model.cell(CellGrandTot), CellValue(FullCardTotal));
    QCOMPARE(t.model.score(0), FullCardTotal);
}

// With one player nobody has to take over the seat, so the continue panel is skipped and the next
// throw is open at once. The card with 1 + 2 + 3 + 4 + 6 = 16 stays in view, and the current and
// previous player are the same.
void TestGame::onePlayerKeepsTheCardOnTheWindow()
{
    Table t;
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    QVERIFY(!t.panelShown());
    QVERIFY(t.throwPicture());
    QVERIFY(t.throwEnabled());
    QCOMPARE(t.model.cell(CellChance), CellValue(16));
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    QCOMPARE(t.data.State.PreviousPlayer, Int16(0));
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Throw The Dice"));
}

// The turn passes in two steps. Scoring already makes the next player current, but the window
// keeps the scorer's card and selection until the panel is clicked. This gap is what lets a player
// see the score, and take it back, before the next one starts.
void TestGame::playersRotateThroughTheContinuePanel()
{
    Table t(3);
    t.model.setPlayerName(1, QStringLiteral("Ann"));
    t.hearEvents();
    QList<int> order;
    for (int turn = 0; turn < 4; ++turn) {
        order.append(t.data.State.CurrentPlayer);
        t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
        if (turn == 0) {
            // Waiting for Ann: the scorer's card still shows.
            QCOMPARE(t.model.panelText(), QStringLiteral("Ann,  Click To Continue"));
            QVERIFY(t.panelShown());
            QVERIFY(!t.throwPicture());
            QVERIFY(t.throwEnabled());
            QCOMPARE(t.model.status(), QStringLiteral("Ann,  It's Your Go!"));
            QCOMPARE(t.model.cell(CellChance), CellValue(16));
            QCOMPARE(t.data.State.PreviousPlayer, Int16(0));
            QCOMPARE(t.model.selectedPlayer(), 0);

            t.host.played.clear();
            t.game.pnlClick_Click();
            QCOMPARE(t.events(), QList<int>{1});
            QVERIFY(!t.panelShown());
            QVERIFY(t.throwPicture());
            QVERIFY(t.throwEnabled());
            QCOMPARE(t.model.selectedPlayer(), 1);
            QVERIFY(t.model.isEmpty(CellChance));  // Ann's empty card
            QCOMPARE(t.model.status(), QStringLiteral("Ann,  Throw The Dice"));
            for (int i = 0; i < 5; ++i) {
                // Blank pictures and kept faces are two different things: the pictures can be
                // drawn again later from the faces, as the colour menu does after a new game.
                QVERIFY(!t.model.die(i).shown);      // pictures cleared
                QVERIFY(t.model.die(i).face != 0);   // faces kept
            }
        }
    }
    QCOMPARE(order, (QList<int>{0, 1, 2, 0}));
    // The fourth turn belongs to player 1 again, whose Chance already holds 16. The score stays at
    // 16 instead of 32, and the turn does not pass on.
    QCOMPARE(t.model.score(0), 16);
    // Player 1's second turn put Chance on a card that already had it: refused.
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
}

// Standing after the first throw ends in the same state as a third throw: count 0, holds released,
// dice buttons gone and thirteen boxes to choose from.
void TestGame::standAsksForABox()
{
    Table t;
    t.hearEvents();
    t.throwDice({1, 2, 3, 4, 6});
    t.game.cmdHold_Click(0);
    t.host.played.clear();
    t.game.cmdStand_Click();
    QCOMPARE(t.events(), QList<int>{7});
    QCOMPARE(t.data.State.ThrowCount, Int16(0));
    QVERIFY(!t.model.die(0).held);
    QVERIFY(!t.diceButtons());
    QVERIFY(!t.throwEnabled());
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
    QCOMPARE(t.handCount(), 13);
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  You Have Decided To Stand.  Choose A Score Box"));

    // A throw asked for while a box must be chosen (the button is disabled) does nothing.
    t.host.played.clear();
    t.host.queueThrow({6, 6, 6, 6, 6});
    t.game.cmdThrow_Click();
    QCOMPARE(t.faces(), (Dice{1, 2, 3, 4, 6}));
    // All hundred queued values are still there, so the refused throw drew none. Comparing the
    // faces alone would not show a throw that rolled and was then discarded.
    QCOMPARE(t.host.randoms.size(), std::size_t(100));
    QVERIFY(t.events().isEmpty());
    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
}

// Undo gives back the box, the totals and the running score, 41 - 25 = 16, and returns to choosing
// with the same dice. Undo itself is then off until another box is scored.
void TestGame::undoTakesBackOneBox()
{
    Table t;
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    const ScoreCard before = t.model.card();
    t.scoreTurn(CellFullHouse, {2, 2, 3, 3, 3});
    QCOMPARE(t.model.score(0), 41);
    t.hearEvents();
    t.game.Undo();
    QVERIFY(t.model.isEmpty(CellFullHouse));
    QVERIFY(boxShowsHand(t.model, CellFullHouse));
    // After an undo the hands must be worked out from the card as it is now: the box just emptied
    // can be chosen again, while Chance from the turn before stays taken.
    QVERIFY(!boxShowsHand(t.model, CellChance));
    for (int i = 0; i < 18; ++i)
        QCOMPARE(t.model.cell(i), before[i]);
    QCOMPARE(t.model.score(0), 16);
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Un-Done Selection,  Choose A New Score Box"));
    QVERIFY(!t.throwEnabled());
    QVERIFY(!t.model.undoAvailable());
    QCOMPARE(t.events(), QList<int>{8});
    t.game.Box_Click(Cell3Kind);  // the same dice, another box
    // The dice are still 2 2 3 3 3, so three of a kind is worth their sum, 13.
    QCOMPARE(t.model.cell(Cell3Kind), CellValue(13));
}

// By the time Undo is called the next player is already current and the panel is up, so undo has
// to step back to the scorer as well as clear the box. The throw stays closed, because that player
// owes a box.
void TestGame::undoWithSeveralPlayersReturnsTheTurn()
{
    Table t(2);
    t.scoreTurn(Cell6s, {6, 6, 1, 6, 2});
    QVERIFY(t.panelShown());
    QCOMPARE(t.data.State.CurrentPlayer, Int16(1));
    t.game.Undo();
    QVERIFY(!t.panelShown());
    QVERIFY(t.throwPicture());
    QVERIFY(!t.throwEnabled());
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    QCOMPARE(t.model.score(0), 0);
    QVERIFY(t.model.isEmpty(Cell6s));
    QCOMPARE(t.model.selectedPlayer(), 0);
    t.game.Box_Click(Cell2s);
    // The dice 6 6 1 6 2 hold a single two, so the new choice is worth 2. It lands on player 1's
    // card and the panel calls player 2 a second time.
    QCOMPARE(t.model.cell(Cell2s), CellValue(2));
    QCOMPARE(t.model.panelText(), QStringLiteral("Player 2,  Click To Continue"));
}

// One throw can be tried in box after box. The values would be 25, 15 and 19, and each undo must
// bring the score back to exactly 0, as a remainder would add up over the rounds and spoil the
// final 19 in Chance.
void TestGame::undoCanRepeatWithinATurn()
{
    Table t;
    t.throwDice({5, 5, 5, 2, 2});
    t.game.cmdStand_Click();
    for (int cell : {CellFullHouse, Cell5s, Cell3Kind}) {
        t.game.Box_Click(cell);
        QVERIFY(!t.model.isEmpty(cell));
        QVERIFY(t.model.undoAvailable());
        t.game.Undo();
        QVERIFY(t.model.isEmpty(cell));
        QCOMPARE(t.model.score(0), 0);
    }
    t.game.Box_Click(CellChance);
    QCOMPARE(t.model.score(0), 19);
}

// The sixth upper box adds two things in one click, 18 for the box and 35 for the bonus, taking
// the score from 45 to 98. Undo has to take off both, and must leave the bonus cell empty, not 0,
// since the section is open again.
void TestGame::undoTakesTheBonusBackToo()
{
    Table t;
    // The first five entries of FullCard are the upper boxes in cell order, so the index serves as
    // the cell too. Three of each face from one to five make 3 × 15 = 45.
    for (int c = 0; c < 5; ++c)
        t.scoreTurn(c, FullCard[c].second);
    QCOMPARE(t.model.cell(Cell1Tot), CellValue(45));
    t.scoreTurn(Cell6s, {6, 6, 6, 1, 2});
    QCOMPARE(t.model.cell(Cell1Bonus), CellValue(35));
    QCOMPARE(t.model.score(0), 98);
    t.game.Undo();
    QVERIFY(t.model.isEmpty(Cell1Bonus));
    QCOMPARE(t.model.cell(Cell1STot), CellValue(45));
    QCOMPARE(t.model.score(0), 45);
}

// Valuing a lower box ends the joker, so undo must bring it back together with the box. Otherwise
// the five twos would be worth 0 as a high straight on the second choice, instead of 40.
void TestGame::undoKeepsTheJoker()
{
    Table t;
    t.model.setCell(CellPindrax, 0);
    t.model.setCell(Cell2s, 4);
    t.throwDice({2, 2, 2, 2, 2});
    QVERIFY(t.data.State.JokerActive);
    t.game.Box_Click(CellLowStraight);
    QCOMPARE(t.model.cell(CellLowStraight), CellValue(30));
    t.game.Undo();
    QVERIFY(t.data.State.JokerActive);
    t.game.Box_Click(CellHighStraight);  // the new choice is valued as the first was
    QCOMPARE(t.model.cell(CellHighStraight), CellValue(40));
}

// Whether a game is in progress follows from what has been scored, so taking back the only box
// makes the game new again and it can be replaced without a question. With an earlier box still on
// the card the answer stays yes.
void TestGame::undoOfTheFirstBoxLeavesNoGameInProgress()
{
    Table t;
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    QVERIFY(t.game.GameInProgress());
    t.game.Undo();
    QVERIFY(!t.game.GameInProgress());
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    QVERIFY(t.host.messages.isEmpty());

    // Taking back a later box keeps the game in progress.
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    t.scoreTurn(CellFullHouse, {2, 2, 3, 3, 3});
    t.game.Undo();
    QVERIFY(t.game.GameInProgress());
}

// The continue click hands the table to the next player, and from there the last score is final.
// Up to that click it can still be undone.
void TestGame::continueClickDisablesUndo()
{
    Table t(2);
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    QVERIFY(t.model.undoAvailable());
    t.game.pnlClick_Click();
    QVERIFY(!t.model.undoAvailable());
}

// The thirteenth box of the only player sets off the whole ending: Game Total, stored card, high
// score entry, status and panel. The high score table counts its places from 1, so the new score
// lands in Scores[1] and an entry that was there before follows in Scores[2].
void TestGame::wholeGameEndsInTheHighScoreTable()
{
    Table t;
    t.host.date = QDate(2027, 3, 5);
    for (const auto &[cell, dice] : FullCard)
        t.scoreTurn(cell, dice);
    QCOMPARE(t.model.cell(CellGrandTot), CellValue(FullCardTotal));
    QCOMPARE(t.data.Cards[0][CellGrandTot], CellValue(FullCardTotal));
    QCOMPARE(t.windows.highScorePlayers, QList<int>{0});
    QCOMPARE(t.data.Scores[1].Score, Int16(FullCardTotal));
    QCOMPARE(t.data.Scores[1].Date, QStringLiteral("05 Mar 27"));
    QCOMPARE(t.data.Scores[2].Name, QStringLiteral("Pindrax"));
    QCOMPARE(t.model.status(), QStringLiteral("Congratulations On The High Score Player 1 !  -  Press F2 For Another Game"));
    QCOMPARE(t.model.panelText(), QStringLiteral("Click For A New Game"));
    QVERIFY(t.panelShown());
    QVERIFY(!t.throwPicture());
    QVERIFY(!t.throwEnabled());
    QVERIFY(!t.model.undoAvailable());  // a finished game cannot be taken back
    QVERIFY(!t.game.GameInProgress());

    // The panel starts a new game without a question.
    t.hearEvents();
    t.game.pnlClick_Click();
    QVERIFY(t.host.messages.isEmpty());
    // Two events are heard because the panel click plays its own before the new game plays the one
    // for starting over.
    QCOMPARE(t.events(), (QList<int>{1, 8}));
    QVERIFY(!t.panelShown());
    QVERIFY(t.model.isEmpty(CellGrandTot));
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Throw The Dice"));
}

// All scores are entered at the very end of the game, in seat order, and each player gets a window
// of their own. The places shift as entries arrive: player 1 goes above the 320, player 2 with the
// same score goes below player 1, and the 320 is then third, so player 3 comes fourth.
void TestGame::gameEndOffersEveryPlayerInOrder()
{
    Table t(3);
    // Player 3 (index 2) scores worst; the table already holds a 320.
    t.data.Scores[1] = {QStringLiteral("Old"), QStringLiteral("01 Jan 26"), 320};
    QList<int> seenNewEntry;
    // The place of the new entry is read from inside the window callback, because it belongs to
    // the window open at that moment. After the game end it could tell about the last player at
    // most.
    t.windows.highScores = [&] { seenNewEntry.append(t.game.newEntryPosition()); };
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < 3; ++p) {
            const auto &[cell, dice] = FullCard[round];
            Dice d = dice;
            // The poorer dice add up to 9 where the full card's Chance gives 26, so player 3 ends
            // 17 points lower and falls below the 320.
            if (p == 2 && cell == CellChance)
                d = {1, 1, 2, 2, 3};
            t.scoreTurn(cell, d);
        }
    QCOMPARE(t.windows.highScorePlayers, (QList<int>{0, 1, 2}));
    QCOMPARE(seenNewEntry, (QList<int>{1, 2, 4}));  // equal scores: the later player below
    QCOMPARE(t.data.Scores[2].Score, Int16(FullCardTotal));
    QCOMPARE(t.data.Scores[4].Score, Int16(FullCardTotal - 26 + 9));
    QCOMPARE(t.model.status(), QStringLiteral("Congratulations On The High Score Player 3 !  -  Press F2 For Another Game"));
    QCOMPARE(t.data.State.CurrentPlayer, Int16(2));
    QVERIFY(!t.data.State.NewHighScore);
}

// A full card alone does not end the game: the last player in the order must have filled theirs
// too. Player 1's Game Total is written at once, but no score is entered yet and the panel calls
// player 2.
void TestGame::notLastPlayerWithAFullCardPlaysOn()
{
    Table t(2);
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < 2; ++p) {
            // Leaves player 2 one box short, with the turn just handed over.
            if (round == 12 && p == 1)
                break;
            t.scoreTurn(FullCard[round].first, FullCard[round].second);
        }
    // Player 1 finished first: a Game Total, and play passes on.
    QCOMPARE(t.data.Cards[0][CellGrandTot], CellValue(FullCardTotal));
    QVERIFY(t.windows.highScorePlayers.isEmpty());
    QCOMPARE(t.model.panelText(), QStringLiteral("Player 2,  Click To Continue"));
    QVERIFY(t.game.GameInProgress());
}

// The question protects scores, not throws: dice on the table alone do not bring it up. Answering
// No must leave everything as it was, down to the held die and the throw count, and no event may
// sound.
void TestGame::newGameAsksOnlyWhileInProgress()
{
    Table t;
    t.hearEvents();
    t.throwDice({1, 2, 3, 4, 6});
    t.host.played.clear();
    t.game.NewGame(NewGameQuestion::AskIfInProgress);  // nothing scored yet: no question
    QVERIFY(t.host.messages.isEmpty());
    QCOMPARE(t.events(), QList<int>{8});

    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    t.throwDice({2, 2, 3, 4, 6});
    t.game.cmdHold_Click(0);
    t.host.played.clear();
    t.host.queueAnswer(MsgBoxAnswer::No);
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, QStringLiteral("Are You Sure You Want To Quit The Current Game?"));
    QCOMPARE(t.host.messages[0].style, MsgBoxStyle::YesNo);
    QCOMPARE(t.host.messages[0].title, QStringLiteral("Pindrax"));
    QVERIFY(t.events().isEmpty());
    QCOMPARE(t.model.cell(CellChance), CellValue(16));
    QVERIFY(t.model.die(0).held);
    QCOMPARE(t.data.State.ThrowCount, Int16(1));

    // With DontAsk the game is cleared although a score stands on the card. The message count
    // stays at the 1 from before, so no second question was put.
    t.game.NewGame(NewGameQuestion::DontAsk);  // the player setup has asked already
    QCOMPARE(t.host.messages.size(), 1);
    QVERIFY(t.model.isEmpty(CellChance));
}

// Looking only at the visible card would miss this game, as player 2's card is still blank. The
// check has to take the other players' cards or scores into account.
void TestGame::newGameAfterTheFirstPlayersTurnAsks()
{
    // After the continue click the next player's empty card is on the window,
    // yet the game is in progress.
    Table t(2);
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    t.game.pnlClick_Click();
    QVERIFY(t.model.isEmpty(Cell2STot));
    QVERIFY(t.game.GameInProgress());
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    QCOMPARE(t.host.messages.size(), 1);
    QVERIFY(!t.game.GameInProgress());
}

// The table is first brought into a state with as much to clear as possible: two players with
// scores, a different current player, the panel up and Undo available. A new game clears the play
// but keeps the people, so the player count, the names and the seats survive it.
void TestGame::newGameResetsTheTable()
{
    Table t(3);
    t.model.setPlayerName(2, QStringLiteral("Zed"));
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    t.game.pnlClick_Click();
    t.throwDice({2, 2, 3, 4, 6});
    t.game.cmdHold_Click(1);
    t.game.cmdStand_Click();
    t.game.Box_Click(Cell2s);
    t.game.Undo();  // choosing again, Undo off
    t.game.Box_Click(Cell2s);
    QVERIFY(t.model.undoAvailable());
    const auto seeds = t.host.seeds.size();
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    for (int c = 0; c < CardCellCount; ++c)
        QVERIFY(t.model.isEmpty(c));
    // The stored cards are checked apart from the visible one, because clearing only the window
    // would bring old scores back at the next change of player.
    for (const auto &card : t.data.Cards)
        for (const CellValue &cell : card)
            QVERIFY(!cell.has_value());
    for (int p = 0; p < MaxPlayers; ++p)
        QCOMPARE(t.model.score(p), 0);
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    QCOMPARE(t.model.selectedPlayer(), 0);
    QCOMPARE(t.data.State.ThrowCount, Int16(0));
    QVERIFY(t.model.phase() != Phase::ChoosingBox);
    QVERIFY(t.throwEnabled() && t.throwPicture());
    QVERIFY(!t.panelShown());
    QVERIFY(!t.diceButtons());
    QVERIFY(!t.model.undoAvailable());
    QCOMPARE(t.handCount(), 0);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!t.model.die(i).shown);
        // The faces are kept behind the blank pictures, so no code may take a face other than 0 as
        // a sign that the dice have been thrown this turn.
        QVERIFY(t.model.die(i).face != 0);
    }
    QCOMPARE(t.host.seeds.size(), seeds + 1);
    QCOMPARE(t.data.State.PlayerCount, Int16(3));
    QCOMPARE(t.model.playerName(2), QStringLiteral("Zed"));
    QVERIFY(t.model.playerSeated(2));
    QCOMPARE(t.model.status(), QStringLiteral("Player 1,  Throw The Dice"));
}

// The panel belongs to a turn that no longer exists after the restart. If it stayed up, a click on
// it would pass play on from a game that has been dropped.
void TestGame::newGameFromTheContinuePanel()
{
    Table t(2);
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    QVERIFY(t.panelShown());
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    QVERIFY(!t.panelShown());
    QVERIFY(t.throwPicture());
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
}

// The dice are thrown and a box is due, but nothing is scored, so no question comes. The new game
// has to withdraw the pending choice, or the old dice could still be scored in it.
void TestGame::newGameWhileChoosing()
{
    Table t;
    t.throwDice({1, 2, 3, 4, 6});
    t.game.cmdHold_Click(1);
    t.game.cmdStand_Click();
    QCOMPARE(t.handCount(), 13);
    t.game.NewGame(NewGameQuestion::AskIfInProgress);
    QCOMPARE(t.handCount(), 0);
    QVERIFY(t.model.phase() != Phase::ChoosingBox);
    QVERIFY(t.throwEnabled());
    QVERIFY(!t.model.die(1).held);
    QVERIFY(!t.diceButtons());
    t.game.Box_Click(CellChance);  // no longer choosing
    QVERIFY(t.model.isEmpty(CellChance));
}

void TestGame::lastScoreOutsideTheTable()
{
    // A full table of 320s: player 1 beats them, player 2 (the last) does not.
    Table t(2);
    for (int p = 1; p <= 10; ++p)
        t.data.Scores[p] = {QStringLiteral("Old"), QStringLiteral("01 Jan 26"), 320};
    QStringList statusWhileOpen;
    // The status is recorded while the window is open, since the line is replaced once the last
    // player has been dealt with and could not be seen afterwards.
    t.windows.highScores = [&] { statusWhileOpen.append(t.model.status()); };
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < 2; ++p) {
            Dice d = FullCard[round].second;
            if (p == 1 && FullCard[round].first == CellChance)
                d = {1, 1, 2, 2, 3};
            t.scoreTurn(FullCard[round].first, d);
        }
    // Player 2 ends 17 points below player 1 and does not beat the 320s, so just one window opens.
    // The entry pushes the lowest 320 out of the ten places, and the last status is the plain one
    // without congratulations.
    QCOMPARE(t.windows.highScorePlayers, QList<int>{0});
    QCOMPARE(statusWhileOpen, QStringList{QStringLiteral(
                                  "Congratulations On The High Score Player 1 !  -  Press F2 For Another Game")});
    QCOMPARE(t.data.Scores[1].Score, Int16(FullCardTotal));
    QCOMPARE(t.data.Scores[10].Score, Int16(320));
    QCOMPARE(t.model.status(), QStringLiteral("Press F2 For Another Game"));
    QCOMPARE(t.model.panelText(), QStringLiteral("Click For A New Game"));
    QVERIFY(t.panelShown());
    QVERIFY(!t.throwPicture());
    QVERIFY(!t.throwEnabled());
}

// The rows cover who wins by position, ties with and without a loser between them, and the
// wording: "Point" is used for exactly 1, while 0 takes the plural. A single player has nobody to
// beat and gets no result.
void TestGame::gameResult_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("result");
    const QStringList six = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo"};
    QTest::newRow("one player") << QStringList{"Ann"} << QList<int>{250} << "";
    QTest::newRow("the first wins") << six.mid(0, 2) << QList<int>{251, 250} << "Ann Wins With 251 Points";
    QTest::newRow("the last wins") << six.mid(0, 3) << QList<int>{99, 140, 302} << "Cy Wins With 302 Points";
    QTest::newRow("a tie of two") << six.mid(0, 2) << QList<int>{200, 200} << "A Tie At 200 Points: Ann, Bob";
    QTest::newRow("a tie below a loser") << six.mid(0, 3) << QList<int>{180, 90, 180} << "A Tie At 180 Points: Ann, Cy";
    QTest::newRow("six tie") << six << QList<int>(6, 307) << "A Tie At 307 Points: Ann, Bob, Cy, Di, Ed, Flo";
    QTest::newRow("one point") << six.mid(0, 2) << QList<int>{0, 1} << "Bob Wins With 1 Point";
    QTest::newRow("a tie at one point") << six.mid(0, 2) << QList<int>{1, 1} << "A Tie At 1 Point: Ann, Bob";
    QTest::newRow("nobody scored") << six.mid(0, 2) << QList<int>{0, 0} << "A Tie At 0 Points: Ann, Bob";
    QTest::newRow("with the Pindrax bonus") << six.mid(0, 2) << QList<int>{1575, 600} << "Ann Wins With 1575 Points";
    // A name is a name, whatever it holds.
    QTest::newRow("names that look like markup") << QStringList{"<b>X</b>", "%1"} << QList<int>{5, 6} << "%1 Wins With 6 Points";
    // If the text were filled by one arg() call after another, a "%1" or "%2" inside a name would
    // be taken for a place to fill. Both names must come out exactly as they were typed.
    QTest::newRow("a name with a marker of its own") << QStringList{"A%2", "B%1"} << QList<int>{9, 9} << "A Tie At 9 Points: A%2, B%1";
}

// The function under test has the same name as this slot, so it is called with its namespace; the
// bare name would find the member instead.
void TestGame::gameResult()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, scores);
    QFETCH(QString, result);
    QCOMPARE(pindrax::gameResult(names, scores), result);
    // In brief, a tie leaves its names out, and nothing else changes.
    const QString brief = pindrax::gameResult(names, scores, false);
    // Cutting at the first colon turns "A Tie At 200 Points: Ann, Bob" into "A Tie At 200 Points".
    // The cut also holds for names that contain a colon, as the names come after it.
    if (result.startsWith(QLatin1String("A Tie At ")))
        QCOMPARE(brief, result.left(result.indexOf(QLatin1Char(':'))));
    else
        QCOMPARE(brief, result);
}

namespace {

// Every line the status line shows, in order, as a listener hears them.
struct StatusLines : Model::Observer {
    // The model is held by reference and is used again in the destructor, so a StatusLines must
    // not outlive it. Declaring it after the Table gives that order, because locals are destroyed
    // in reverse.
    Model &model;
    QStringList lines;
    explicit StatusLines(Model &m) : model(m) { model.setObserver(this); }
    ~StatusLines() override { model.setObserver(nullptr); }
    void modelChanged(Model::Part part, int) override
    {
        // Keeps each status change in the order it came, including those that are overwritten
        // within the same move, which a look at model.status() afterwards would miss.
        if (part == Model::Part::Status)
            lines << model.status();
    }
};

}  // namespace

// In the end column the last entry is the result expected over the panel, and those before it are
// the status lines in order. For two players who both enter the table that means: the winner,
// congratulations to player 1, the plain line, congratulations to player 2, and then the winner
// once more as the result.
void TestGame::winnerIsNamedBeforeTheGameEndsLines_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("worse");      // the player who throws a poor Chance, or -1
    QTest::addColumn<bool>("tableFull");  // a table of 400s that no score beats
    QTest::addColumn<QStringList>("end");  // the lines after the last box, and the result over the panel
    const QString win = QStringLiteral("Player 1 Wins With %1 Points").arg(FullCardTotal);
    const QString press = QStringLiteral("Press F2 For Another Game");
    const QString congrats = QStringLiteral("Congratulations On The High Score Player %1 !  -  Press F2 For Another Game");
    // A lone player has no result, so the list starts with the game end's own line and closes with
    // an empty text.
    QTest::newRow("one player") << 1 << -1 << true << QStringList{press, ""};
    QTest::newRow("two, no high score") << 2 << 1 << true << QStringList{win, press, win};
    QTest::newRow("two, both in the table") << 2 << 1 << false << QStringList{win, congrats.arg(1), press, congrats.arg(2), win};
    const QString tie = QStringLiteral("A Tie At %1 Points: Player 1, Player 2, Player 3").arg(FullCardTotal);
    QTest::newRow("three tie") << 3 << -1 << true << QStringList{tie, press, tie};
}

void TestGame::winnerIsNamedBeforeTheGameEndsLines()
{
    QFETCH(int, players);
    QFETCH(int, worse);
    QFETCH(bool, tableFull);
    QFETCH(QStringList, end);
    Table t(players);
    if (tableFull)
        for (int p = 1; p <= 10; ++p)
            t.data.Scores[p] = {QStringLiteral("Old"), QStringLiteral("01 Jan 26"), 400};
    StatusLines heard(t.model);
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < players; ++p) {
            Dice d = FullCard[round].second;
            if (p == worse && FullCard[round].first == CellChance)
                d = {1, 1, 2, 2, 3};
            // Every turn but the very last goes through the shared helper. The last one is played
            // step by step, so that the recorded lines can be cleared between the throw and the
            // choice of the box.
            if (round < 12 || p < players - 1) {
                t.scoreTurn(FullCard[round].first, d);
                continue;
            }
            if (t.panelShown())
                t.game.pnlClick_Click();
            t.throwDice(d);
            // Five of a kind moves on to choosing by itself; any other throw needs the stand
            // first.
            if (t.model.phase() != Phase::ChoosingBox)
                t.game.cmdStand_Click();
            heard.lines.clear();
            t.game.Box_Click(FullCard[round].first);
        }
    // The result first, then the game end's own lines as they always were.
    QCOMPARE(heard.lines.join(QStringLiteral(" | ")), end.mid(0, end.size() - 1).join(QStringLiteral(" | ")));
    QCOMPARE(t.model.panelText(), QStringLiteral("Click For A New Game"));
    QCOMPARE(t.model.result(), end.last());
    QVERIFY(t.panelShown());
    // The next game starts without it.
    t.game.pnlClick_Click();
    QCOMPARE(t.model.result(), QString());
}

void TestGame::colourMenuIsReversedAndRedrawsFacedDice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("colour");
    QTest::newRow("Red") << 1 << 3;
    QTest::newRow("Green") << 2 << 2;
    QTest::newRow("White") << 3 << 1;
}

// Choosing a colour draws the dice that have a face and leaves the others blank, so before the
// first throw it changes the setting and nothing on the table.
void TestGame::colourMenuIsReversedAndRedrawsFacedDice()
{
    QFETCH(int, item);
    QFETCH(int, colour);
    Table t;
    t.game.mnuColour_Click(item);  // before the first throw nothing is drawn
    QCOMPARE(t.data.State.DiceColour, Int16(colour));
    QCOMPARE(menuItemOfColour(t.data.State.DiceColour), item);
    QVERIFY(!t.model.die(0).shown);

    // Switches to another colour first, so that choosing the item again after the throw is a real
    // change for all three rows.
    t.game.mnuColour_Click(item == 1 ? 2 : 1);
    t.throwDice({1, 2, 3, 4, 6});
    t.game.cmdHold_Click(2);
    t.game.mnuColour_Click(item);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(t.model.die(i).shown);
    }
    QVERIFY(t.model.die(2).held);

    // After a new game the pictures are blank but the faces are drawn again.
    t.game.NewGame(NewGameQuestion::DontAsk);
    // The new game blanked the pictures but kept the faces of 1 2 3 4 6, so the colour change
    // brings the last die back as a 6.
    t.game.mnuColour_Click(item);
    QVERIFY(t.model.die(4).shown);
    QCOMPARE(t.model.die(4).face, 6);
}

// The buttons change their own selection when clicked, which selectPlayer imitates here. The click
// handler then has to put it back to the player whose turn it is, index 1, so a click never hands
// over the turn.
void TestGame::playerButtonsOnlyShowWhoseTurnItIs()
{
    Table t(3);
    t.scoreTurn(CellChance, {1, 2, 3, 4, 6});
    t.game.pnlClick_Click();
    t.model.selectPlayer(2);  // the player clicked someone else's button
    t.game.optPlayer_Click(2);
    QCOMPARE(t.model.selectedPlayer(), 1);
}

// Sums a card must always show, whatever was played: the upper Total is the
// sum of the upper boxes, the lower Section Total that of the lower boxes
// (a five-of-a-kind bonus goes into both), the upper Section Total adds the
// Bonus once it is written, and the Game Total is written only on a full card.
static QString cardFault(const ScoreCard &card)
{
    int upper = 0, lower = 0;
    bool full = true;
    for (int c : BoxCells) {
        // The upper boxes come before the lower ones in cell order, so a comparison with Cell6s is
        // enough to pick the sum a box belongs to.
        full = full && card[c].has_value();
        (c <= Cell6s ? upper : lower) += card[c].value_or(0);
    }
    // Whether a section has a scored box is asked separately from its sum, as a sum of 0 can mean
    // either no box or boxes scored with 0. The first wants an empty total, the second a 0.
    const bool anyUpper = std::any_of(card.begin(), card.begin() + 6, [](const CellValue &v) { return v.has_value(); });
    const bool anyLower = std::any_of(card.begin() + Cell3Kind, card.begin() + CellChance + 1,
                                      [](const CellValue &v) { return v.has_value(); });
    if (card[Cell1Tot] != (anyUpper ? CellValue(upper) : CellValue()))
        return QStringLiteral("upper Total");
    // An unwritten bonus counts as 0, so the same comparison holds before and after the sixth
    // upper box.
    if (card[Cell1STot] != (anyUpper ? CellValue(upper + card[Cell1Bonus].value_or(0)) : CellValue()))
        return QStringLiteral("upper Section Total");
    if (card[Cell2STot] != (anyLower ? CellValue(lower) : CellValue()))
        return QStringLiteral("lower Section Total");
    // Only the presence of the Game Total is checked here; the caller compares its value with the
    // two Section Totals.
    if (card[CellGrandTot].has_value() != full)
        return QStringLiteral("Game Total written too early or not at all");
    return {};
}

// Many games of one to four players, played only through the moves a player
// has (throw, hold, clear, stand, choose a box, undo, continue) with dice
// and choices from a fixed seed. Between moves the turn always rests in a
// phase a player can act on, the card on the table adds up, and every game
// ends with full cards whose totals are the players' running scores.
void TestGame::randomGamesKeepTheCardsWhole()
{
    // The fixed seed makes every run play the same games, and the generator's sequence is laid
    // down by the C++ standard. One generator serves all forty games, so adding or removing a
    // single pick changes every game after it.
    std::mt19937 random(20261220);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int game = 0; game < 40; ++game) {
        // Gives 1, 2, 3, 4, 1 and so on, which makes ten games for each number of players.
        const int players = 1 + game % 4;
        Table t(players);
        int moves = 0;
        while (t.model.phase() != Phase::GameOver) {
            // A limit against endless play: if a move were refused over and over, the loop would
            // fail here instead of hanging. The count includes throws, continues and repeated
            // choices, not just boxes.
            QVERIFY2(++moves < 2000, "the game does not end");
            const Phase phase = t.model.phase();
            QVERIFY(phase == Phase::BeforeFirstThrow || phase == Phase::Throwing || phase == Phase::ChoosingBox
                    || phase == Phase::WaitingForNext);
            // A 3 is never seen between moves, because the third throw sets the count back to 0 as
            // it ends.
            QVERIFY(t.data.State.ThrowCount >= 0 && t.data.State.ThrowCount <= 2);
            const QString fault = cardFault(t.model.card());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            switch (phase) {
            case Phase::WaitingForNext:
                t.game.pnlClick_Click();
                break;
            case Phase::Throwing:
                if (pick(4) == 0) {
                    t.game.cmdStand_Click();
                    break;
                }
                // The hold is a toggle, so a pick may also release a die held earlier. Both
                // outcomes are moves a player can make.
                if (pick(3) == 0)
                    t.game.cmdHold_Click(pick(5));
                if (pick(6) == 0)
                    t.game.cmdClearHolds_Click();
                // After the optional holds the throw itself is the same as the first one of a
                // turn, so the two phases share it.
                [[fallthrough]];
            case Phase::BeforeFirstThrow: {
                Dice d;
                for (int &f : d)
                    f = 1 + pick(6);
                // Five equal faces would seldom come up by chance, and without them the joker and
                // the extra bonus would hardly be played. Dice that are held keep their faces, so
                // this does not make five of a kind every time.
                if (pick(12) == 0)
                    d.fill(1 + pick(6));  // now and then five of a kind
                t.throwDice(d);
                break;
            }
            case Phase::ChoosingBox: {
                // At least one box must be open when a choice is due, or the player would be
                // stuck.
                QVERIFY(t.handCount() > 0);
                QList<int> empty;
                for (int c : BoxCells)
                    if (t.model.isEmpty(c))
                        empty.append(c);
                // Card, scorer and score are copied before the click, since scoring changes all
                // three: with several players, CurrentPlayer already names the next one when
                // Box_Click returns.
                const ScoreCard before = t.model.card();
                const int scorer = t.data.State.CurrentPlayer;
                const int scoreBefore = t.model.score(scorer);
                // Any empty box will do, as one that does not suit the dice takes 0. Each choice
                // that is not undone therefore fills a box, and this is what brings the game to
                // its end.
                t.game.Box_Click(empty[pick(int(empty.size()))]);
                // A finished game cannot be taken back, so the undo is left out once the phase is
                // GameOver. Otherwise about one choice in five is undone, and the loop comes round
                // to choose again with the same dice.
                if (t.model.phase() != Phase::GameOver && pick(5) == 0) {
                    t.game.Undo();  // the choice is taken back whole
                    QCOMPARE(t.model.phase(), Phase::ChoosingBox);
                    QCOMPARE(int(t.data.State.CurrentPlayer), scorer);
                    QCOMPARE(t.model.card(), before);
                    QCOMPARE(t.model.score(scorer), scoreBefore);
                }
                break;
            }
            default:
                // The phases in between are there only while a move is being carried out. Finding
                // one here would mean that a move returned half done.
                QFAIL("a phase that lasts only inside a move");
            }
        }
        for (int p = 0; p < players; ++p) {
            // The stored cards are checked at the end because the window shows one player's card
            // only. Each must agree with itself and with the running score, which is kept apart
            // from it.
            const ScoreCard &card = t.data.Cards[p];
            const QString fault = cardFault(card);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QVERIFY(card[CellGrandTot].has_value());
            QCOMPARE(*card[CellGrandTot], *card[Cell1STot] + *card[Cell2STot]);
            QCOMPARE(t.model.score(p), *card[CellGrandTot]);
        }
    }
}

// This main creates an application object without a GUI, so the rules can be tested on a machine
// that has no display.
QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
