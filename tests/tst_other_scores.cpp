// The score-card viewer on a Model without a main window: what it shows on
// opening, the rows of absent players, the card of a chosen player with the
// colour rule of the boxes, the players' captions as plain text, and the look.

#include "GameTable.h"
#include "LayoutChecks.h"
#include "ui/frmOtherScores.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <QAccessible>
#include <QGroupBox>
#include <QtTest>

using namespace pindrax;
using pindrax::test::shownText;

namespace {

// Entry c names the cell with index c, so the order has to follow the Cell constants: nine upper
// cells, then nine lower ones. The names serve as expected object names, as part of the caption
// labels' names and as the message when a colour check fails. If CardCellCount grew without a new
// entry here, the last pointers would be null.
const std::array<const char *, CardCellCount> CellNames = {
    "lbl1s", "lbl2s", "lbl3s", "lbl4s", "lbl5s", "lbl6s", "lbl1Tot", "lbl1Bonus", "lbl1STot",
    "lbl3Kind", "lbl4Kind", "lblFullHouse", "lblLowStraight", "lblHighStraight", "lblPindrax",
    "lblChance", "lbl2STot", "lblGrandTot"};

using Table = test::GameTable;

using CardTexts = std::array<QString, CardCellCount>;

CardTexts shownCard(const frmOtherScores &w)
{
    // Reads the captions on the widgets, not the data behind them, so comparing the result with
    // texts() checks the whole way from stored card to screen.
    CardTexts card;
    for (int c = 0; c < CardCellCount; ++c)
        card[c] = w.cell(c)->caption();
    return card;
}

// A stored card as the viewer must show it: empty cells empty, numbers in digits.
CardTexts texts(const ScoreCard &stored)
{
    CardTexts card;
    // The test is whether the cell holds a value, not what the value is: a box scored at 0 gives
    // "0" and an unfilled one an empty string.
    for (int c = 0; c < CardCellCount; ++c)
        card[c] = stored[c] ? QString::number(*stored[c]) : QString();
    return card;
}

// Boxes white while empty and grey once filled; totals always grey.
void checkColours(const frmOtherScores &w)
{
    // Whether a cell counts as filled is taken from its shown caption, so this proves colour and
    // text agree, not that the text is right; callers compare shownCard() for that. A failing
    // QVERIFY2 returns from this helper only, and the calling test runs on.
    for (int c = 0; c < CardCellCount; ++c) {
        const QRgb expected = isBoxCell(c) && w.cell(c)->caption().isEmpty() ? White : LightGrey;
        QVERIFY2(w.cell(c)->backColour() == expected, CellNames[c]);
    }
}

}  // namespace

// Every test builds its own Table, puts names, cards and scores into it, and only then constructs
// the dialog from t.game, so no state passes between tests. Qt Test runs a _data slot first and
// then the slot of the same name once per row.
class TestOtherScores : public QObject {
    Q_OBJECT

private slots:
    void designState();
    void captionsFitAndNothingOverlaps();
    void openingShowsTheFirstPlayersStoredCard();
    void absentPlayersAreDisabledWithDesignTexts_data();
    void absentPlayersAreDisabledWithDesignTexts();
    void choosingAPlayerShowsThatCard();
    void captionsArePlainAndTrimmedInTheFrame_data();
    void captionsArePlainAndTrimmedInTheFrame();
    void scoresAreCopiedFromTheMainWindow();
    void returnToGameChangesNothing();
};

void TestOtherScores::designState()
{
    Table t;
    frmOtherScores w(t.game);
    QCOMPARE(w.objectName(), QStringLiteral("frmOtherScores"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Pindrax - Player Scores"));
    const QStringList faults = test::titledDialogFaults(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    QCOMPARE(w.SSPanel6()->objectName(), QStringLiteral("SSPanel6"));
    QCOMPARE(w.SSPanel6()->caption(), QStringLiteral("Click on the required player to view their scores"));
    QCOMPARE(w.SSPanel6()->geometry(), QRect(0, 0, w.width(), 21));
    QCOMPARE(w.fraPlayer()->title(), QStringLiteral(" Choose Player "));
    QVERIFY(w.fraPlayer()->font().bold());
    QVERIFY(w.fraBlock1()->font().bold());
    QVERIFY(w.fraPlayer()->x() < w.fraBlock1()->x());
    QCOMPARE(w.Label1()->text(), QStringLiteral("Score"));
    QCOMPARE(w.cmdExit()->objectName(), QStringLiteral("cmdExit"));
    QCOMPARE(w.cmdExit()->caption(), QStringLiteral("Return to Game"));
    QVERIFY(w.cmdExit()->y() >= w.fraPlayer()->geometry().bottom());

    for (int i = 0; i < MaxPlayers; ++i) {
        QCOMPARE(w.optPlayer(i)->objectName(), QStringLiteral("optPlayer(%1)").arg(i));
        QCOMPARE(w.lblScores(i)->objectName(), QStringLiteral("lblScores(%1)").arg(i));
        QCOMPARE(w.lblScores(i)->alignment(), Qt::AlignCenter);
        QVERIFY(w.lblScores(i)->frameShape() == QFrame::Box);
        // Button and score box may differ in height, so their vertical centres are compared
        // instead of their top edges.
        QCOMPARE(w.lblScores(i)->y() + w.lblScores(i)->height() / 2,
                 w.optPlayer(i)->y() + w.optPlayer(i)->height() / 2);
        // The first button has no predecessor to measure from. At 96 dpi a pixel is 15 twips,
        // hence 360 / 15 = 24.
        if (i > 0)
            QCOMPARE(w.optPlayer(i)->y() - w.optPlayer(i - 1)->y(), 24);  // 360 twips
        QVERIFY(!w.lblScores(i)->accessibleName().isEmpty());
    }
    QVERIFY(w.optPlayer(0)->isChecked());

    // No turn has been played on this Table, so every card is still empty and the captions must be
    // too; checkColours() then expects white boxes and grey totals.
    for (int c = 0; c < CardCellCount; ++c) {
        Label *cell = w.cell(c);
        QCOMPARE(cell->objectName(), QLatin1String(CellNames[c]));
        QVERIFY(w.fraBlock1()->isAncestorOf(cell));
        QVERIFY(cell->caption().isEmpty());
        QVERIFY(cell->font().bold());
        QCOMPARE(cell->alignment(), Qt::AlignCenter);
        QVERIFY(cell->frameShape() == QFrame::Box);
        QVERIFY(!cell->accessibleName().isEmpty());
    }
    checkColours(w);
    QCOMPARE(w.cell(Cell1STot)->accessibleName(), QStringLiteral("Upper Section Total"));
    QCOMPARE(w.cell(Cell2STot)->accessibleName(), QStringLiteral("Lower Section Total"));
    QCOMPARE(w.cell(CellChance)->accessibleName(), QStringLiteral("Chance"));

    // Upper section left, lower section right, each column top to bottom.
    const auto pos = [&w](int c) { return w.cell(c)->mapTo(&w, QPoint(0, 0)); };
    // Each cell is compared with the one at index c - 1, which works only while the constants run
    // down the column without gaps. Cell1s heads the column and is left out. Positions are mapped
    // to the dialog because the cells lie inside the frame.
    for (int c : {Cell2s, Cell3s, Cell4s, Cell5s, Cell6s, Cell1Tot, Cell1Bonus, Cell1STot})
        QVERIFY(pos(c).y() > pos(c - 1).y() && pos(c).x() == pos(Cell1s).x());
    // Cell3Kind is left out because the cell before it, Cell1STot, closes the other column.
    for (int c : {Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight, CellPindrax, CellChance,
                  Cell2STot, CellGrandTot})
        QVERIFY(pos(c).y() > pos(c - 1).y() && pos(c).x() == pos(Cell3Kind).x());
    QVERIFY(pos(Cell3Kind).x() > pos(Cell1s).x());
    const QStringList upper = {"Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Total", "Bonus",
                               "Section Total"};
    // The nine texts line up with cells 0 to Cell1STot. Each caption label is found by a name
    // built from its cell's, such as lblCaption_lbl1s for lbl1s.
    for (int c = 0; c <= Cell1STot; ++c) {
        auto *caption = w.findChild<QLabel *>(QStringLiteral("lblCaption_%1").arg(QLatin1String(CellNames[c])));
        // A failed QVERIFY leaves the test here, before a null caption is dereferenced.
        QVERIFY(caption);
        QCOMPARE(caption->text(), upper[c]);
        QCOMPARE(caption->buddy(), w.cell(c));
    }
    auto *grand = w.findChild<QLabel *>(QStringLiteral("lblCaption_lblGrandTot"));
    QVERIFY(grand);
    QCOMPARE(grand->text(), QStringLiteral("Game Total"));
}

void TestOtherScores::captionsFitAndNothingOverlaps()
{
    // Long names of the kind players type fit their buttons.
    Table t({"Wilhelmina", "Maximilian", "Alexandra", "Player 4", "Christophe", "Bartholome"});
    // Player 0 is the one shown on opening, so his card has to carry the wide numbers for the
    // layout check to meet them.
    t.data.Cards[0].fill(1375);  // the widest number a cell will hold
    frmOtherScores w(t.game);
    const QStringList faults = test::layoutFaults(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The return button has the air its size hint asks for.
    for (const SSCommand *command : w.findChildren<SSCommand *>()) {
        QVERIFY2(command->sizeHint().width() <= command->width(), qPrintable(command->objectName()));
        QVERIFY2(command->sizeHint().height() <= command->height(), qPrintable(command->objectName()));
    }
    // The widest frame caption a ten-character name makes fits as well.
    t.model.setPlayerName(1, QStringLiteral("WWWWWWWWWW"));
    // The rename happens after the first viewer was built, so the new name is measured in a second
    // one.
    frmOtherScores wide(t.game);
    wide.optPlayer(1)->click();
    QCOMPARE(wide.cardCaption(), QStringLiteral("WWWWWWWWWW's Current Score Card"));
    const QFontMetrics fm(wide.fraBlock1()->font());
    // The 16 extra pixels keep the title clear of the frame's ends, measured in the frame's own
    // bold font.
    QVERIFY(fm.horizontalAdvance(wide.cardCaption()) + 16 <= wide.fraBlock1()->width());
}

void TestOtherScores::openingShowsTheFirstPlayersStoredCard()
{
    Table t({"Ann", "Bob", "Cy"});
    // The turn passes after each scored box, so the fourth call is Ann's again. Her upper total
    // becomes 3 * 3 + 2 * 4 = 17.
    t.scoreBox(Cell3s, {3, 3, 3, 1, 2});        // Ann: 9
    t.scoreBox(CellChance, {6, 6, 6, 6, 5});    // Bob: 29
    t.scoreBox(CellPindrax, {2, 2, 2, 2, 2});   // Cy: 50
    t.scoreBox(Cell4s, {4, 4, 1, 2, 3});        // Ann: 8 more
    // Bob is on turn; his card is on the window, and Ann takes her Ones back.
    t.game.pnlClick_Click();
    // Confirms the situation the test depends on: the Model holds Bob's card, so a viewer that
    // read the Model instead of the stored cards would show 29 under Chance.
    QCOMPARE(t.data.State.CurrentPlayer, Int16(1));
    QCOMPARE(t.model.cell(CellChance), CellValue(29));
    const ScoreCard ann = t.data.Cards[0];
    QCOMPARE(ann[Cell3s], CellValue(9));
    QCOMPARE(ann[Cell4s], CellValue(8));
    QCOMPARE(ann[Cell1Tot], CellValue(17));

    frmOtherScores w(t.game);
    QCOMPARE(w.fraBlock1()->title(), QStringLiteral("Ann's Current Score Card"));
    QVERIFY(w.optPlayer(0)->isChecked());
    QCOMPARE(shownCard(w), texts(ann));
    checkColours(w);
    QCOMPARE(w.cell(Cell3s)->backColour(), LightGrey);
    QCOMPARE(w.cell(Cell1s)->backColour(), White);
    // Bob's 29 must not leak from the Model into Ann's card.
    QCOMPARE(w.cell(CellChance)->caption(), QString());
}

void TestOtherScores::absentPlayersAreDisabledWithDesignTexts_data()
{
    QTest::addColumn<int>("count");
    for (int n = 1; n <= MaxPlayers; ++n)
        QTest::addRow("%d players", n) << n;
}

void TestOtherScores::absentPlayersAreDisabledWithDesignTexts()
{
    QFETCH(int, count);
    QStringList names;
    for (int p = 0; p < count; ++p)
        names << QStringLiteral("Name %1").arg(p + 1);
    Table t(names);
    // Absent places get a score and a name as well, so that the defaults expected below cannot
    // come from the Model. With two players, place 2 holds "Gone 3" and 102, yet must show "Player
    // 3" and 0.
    for (int p = 0; p < MaxPlayers; ++p) {
        t.model.setScore(p, 100 + p);
        if (p >= count)
            t.model.setPlayerName(p, QStringLiteral("Gone %1").arg(p + 1));  // a dropped player
    }
    frmOtherScores w(t.game);
    for (int i = 0; i < MaxPlayers; ++i) {
        const bool present = i < count;
        QCOMPARE(w.optPlayer(i)->isEnabled(), present);
        QCOMPARE(w.lblScores(i)->isEnabled(), present);
        // The dialog is never shown here, so isVisible() would be false for every child;
        // isHidden() tells whether a widget was hidden explicitly.
        QVERIFY(!w.optPlayer(i)->isHidden());
        QVERIFY(!w.lblScores(i)->isHidden());
        QCOMPARE(w.optPlayer(i)->text(),
                 present ? QStringLiteral("Name %1").arg(i + 1) : QStringLiteral("Player %1").arg(i + 1));
        QCOMPARE(w.lblScores(i)->caption(), present ? QString::number(100 + i) : QStringLiteral("0"));
    }
}

void TestOtherScores::choosingAPlayerShowsThatCard()
{
    Table t({"Ann", "Bob", "Cy"});
    ScoreCard bob;
    bob[Cell1s] = 0;  // a box scored at nothing is filled
    // The card is written directly, so its totals are set by hand: 0 + 24 above, 150 below. The
    // game total stays empty on purpose of the comparison: a viewer that added up 174 itself would
    // fail.
    bob[Cell6s] = 24;
    bob[Cell1Tot] = 24;
    bob[Cell1STot] = 24;
    bob[CellPindrax] = 150;
    bob[Cell2STot] = 150;
    t.data.Cards[1] = bob;
    t.data.Cards[0][Cell2s] = 6;
    t.data.Cards[0][CellFullHouse] = 25;
    // The window's card is never what the viewer shows.
    t.model.setCell(Cell3s, 12);

    frmOtherScores w(t.game);
    QCOMPARE(shownCard(w), texts(t.data.Cards[0]));
    checkColours(w);
    QCOMPARE(w.cell(CellFullHouse)->backColour(), LightGrey);

    w.optPlayer(1)->click();
    QVERIFY(w.optPlayer(1)->isChecked());
    QVERIFY(!w.optPlayer(0)->isChecked());
    QCOMPARE(w.fraBlock1()->title(), QStringLiteral("Bob's Current Score Card"));
    QCOMPARE(shownCard(w), texts(bob));
    checkColours(w);
    QCOMPARE(w.cell(Cell1s)->backColour(), LightGrey);
    QCOMPARE(w.cell(Cell2s)->backColour(), White);       // Ann's Twos are gone again
    QCOMPARE(w.cell(CellFullHouse)->backColour(), White);
    QCOMPARE(w.cell(Cell3s)->caption(), QString());

    // A player who has not finished a turn yet: an empty card, every box white.
    w.optPlayer(2)->click();
    QCOMPARE(w.fraBlock1()->title(), QStringLiteral("Cy's Current Score Card"));
    QCOMPARE(shownCard(w), texts(ScoreCard{}));
    checkColours(w);

    // Going back to Ann shows that nothing of Bob's or Cy's card stays behind and that her own is
    // read again in full.
    w.optPlayer(0)->click();
    QCOMPARE(shownCard(w), texts(t.data.Cards[0]));
}

void TestOtherScores::captionsArePlainAndTrimmedInTheFrame_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("frame");
    QTest::newRow("blanks at both ends") << "  Bo  " << "Bo's Current Score Card";
    QTest::newRow("markup") << "<b>Bo</b>" << "<b>Bo</b>'s Current Score Card";
    QTest::newRow("ampersand") << "Tom & Jo" << "Tom & Jo's Current Score Card";
    QTest::newRow("plain") << "Mary Ann" << "Mary Ann's Current Score Card";
}

void TestOtherScores::captionsArePlainAndTrimmedInTheFrame()
{
    QFETCH(QString, caption);
    QFETCH(QString, frame);
    // The caption under test belongs to the second player, so it reaches the frame through a click
    // and not through the opening state.
    Table t({"Ann", caption});
    frmOtherScores w(t.game);
    QCOMPARE(w.cardCaption(), QStringLiteral("Ann's Current Score Card"));
    w.optPlayer(1)->click();
    QCOMPARE(w.cardCaption(), frame);
    // The button and the frame show the text as typed: no markup, and an
    // ampersand is not turned into a keyboard shortcut.
    QCOMPARE(w.playerCaption(1), caption);
    // Only the frame trims: "  Bo  " keeps its blanks on the button but gives "Bo's Current Score
    // Card".
    QCOMPARE(shownText(w.optPlayer(1)->text()), caption);
    QCOMPARE(shownText(w.fraBlock1()->title()), frame);
    // Qt takes a single ampersand as the mark of a shortcut and a doubled one as a literal
    // character, so an empty result means the ampersand will be drawn.
    QVERIFY(QKeySequence::mnemonic(w.optPlayer(1)->text()).isEmpty());
    QVERIFY(QKeySequence::mnemonic(w.fraBlock1()->title()).isEmpty());
    // Accessible names are read out as they are, so they must equal the plain text without any
    // doubled ampersand.
    QCOMPARE(w.optPlayer(1)->accessibleName(), caption);
    QCOMPARE(w.fraBlock1()->accessibleName(), frame);
}

void TestOtherScores::scoresAreCopiedFromTheMainWindow()
{
    Table t({"Ann", "Bob"});
    // Ann's Pindrax box and a later five of a kind: the bonus is in her score.
    t.scoreBox(CellPindrax, {5, 5, 5, 5, 5});
    // Bob's two twos make the 4 expected for him below.
    t.scoreBox(Cell2s, {2, 2, 1, 3, 4});
    t.game.pnlClick_Click();
    QCOMPARE(t.model.cell(CellPindrax), CellValue(50));
    QCOMPARE(t.game.PindraxBonus(), QStringLiteral("Ann, You Just Got A 100 Point Bonus !!!"));
    // 50 for the box plus the bonus of 100; the box itself still holds 50.
    QCOMPARE(t.model.score(0), 150);

    // Score boxes and card come from different sources, the Model's scores and the stored cards,
    // so Ann may show 150 beside a Pindrax box of 50.
    frmOtherScores w(t.game);
    QCOMPARE(w.lblScores(0)->caption(), QStringLiteral("150"));
    QCOMPARE(w.lblScores(1)->caption(), QStringLiteral("4"));
    // The stored card was saved before the bonus.
    QCOMPARE(w.cell(CellPindrax)->caption(), QStringLiteral("50"));
}

void TestOtherScores::returnToGameChangesNothing()
{
    Table t({"Ann", "Bob"});
    t.scoreBox(Cell3s, {3, 3, 3, 1, 2});
    // The copies are taken after the turn is scored and before the viewer exists, so any
    // difference at the end comes from using the viewer.
    const PlayerCards cards = t.data.Cards;
    const QString status = t.model.status();
    const GameState state = t.data.State;
    frmOtherScores w(t.game);
    // Without show() the dialog would be invisible from the start and the later isVisible() check
    // would prove nothing.
    w.show();
    w.optPlayer(1)->click();
    w.cmdExit()->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QCOMPARE(t.data.Cards, cards);
    QCOMPARE(t.model.status(), status);
    // Choosing Bob in the viewer must not select him in the Model.
    QCOMPARE(t.model.selectedPlayer(), 0);
    QCOMPARE(t.data.State.CurrentPlayer, state.CurrentPlayer);
    QCOMPARE(t.data.State.PlayerCount, state.PlayerCount);
}

// Widgets need a QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOtherScores)
#include "tst_other_scores.moc"
