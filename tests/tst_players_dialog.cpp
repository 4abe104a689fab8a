// The multiplayer setup dialog on a Model without a main window: the count
// buttons and name boxes, the name rule, Accept with and without a game in
// progress, every way of leaving without Accept, the focus order and the look.

#include "TestSupport.h"
#include "GameTable.h"
#include "LayoutChecks.h"
#include "ui/SelectAllText.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyleOptionComboBox>
#include <QtTest>

using namespace pindrax;

namespace {

// The two tests that expect a question compare the recorded message with this text exactly, so the
// bare carriage returns between its lines matter as much as the words.
const QString Question = QStringLiteral("Player Details Changed.\r"
                                        "New Game Required To Include Changes.\r"
                                        "Are You Sure You Want To Quit The Current Game?");

// A game table for one test, built from the list of names, with helpers that read back what the
// main window would show. The inherited constructors let a test write Table t({"Ann", "Bob"}) for
// a game of two.
struct Table : test::GameTable {
    using GameTable::GameTable;

    // One player fills the whole card; the game ends with the last box.
    void playWholeGame()
    {
        for (int cell : BoxCells)
            scoreBox(cell);
    }

    // Reads the caption of every seat, seated or not, so that a test can also see the names left
    // behind by players who were dropped.
    QStringList captions() const
    {
        QStringList result;
        for (int p = 0; p < MaxPlayers; ++p)
            result << model.playerName(p);
        return result;
    }
    // One flag per seat in seat order. With two players it reads true, true and then four times
    // false.
    QList<bool> visibility() const
    {
        QList<bool> result;
        for (int p = 0; p < MaxPlayers; ++p)
            result << model.playerSeated(p);
        return result;
    }
    // Returns a copy, so a card kept before the dialog opens still holds the old values when it is
    // compared afterwards.
    ScoreCard windowCard() const { return model.card(); }
};

// Focus checks and real key strokes need an active window, so tests that use them call this first.
// QVERIFY by default returns only from this helper: on a timeout the test is marked as failed, but
// the calling function runs on.
void showActive(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w, test::deadline(20000)));
}

}  // namespace

// Each test slot builds its own Table and dialog, so no test depends on what another left behind.
// A slot whose name ends in _data supplies the rows for the slot of the same name, which then runs
// once per row and reads its values with QFETCH.
class TestPlayersDialog : public QObject {
    Q_OBJECT

private slots:
    void designState();
    void captionsFitAndNothingOverlaps();
    void countButtonShowsNameBoxes_data();
    void countButtonShowsNameBoxes();
    void loadShowsTheCurrentNames();

    void nameRuleOnLeavingABox_data();
    void nameRuleOnLeavingABox();
    void enteringABoxSelectsItsText_data();
    void enteringABoxSelectsItsText();
    void selectAllTextLeavesOtherControlsAlone();
    void namesHoldTenCharacters();

    void acceptAppliesNames_data();
    void acceptAppliesNames();
    void layoutByCount_data();
    void layoutByCount();
    void droppedPlayersKeepCaptionsAndComeBackWithDesignTexts();
    void enterInANameBoxAccepts();
    void leavingWithoutAccept_data();
    void leavingWithoutAccept();

    void namesOnlyDuringAGameApplyAtOnce();
    void countChangeDuringAGameAsks_data();
    void countChangeDuringAGameAsks();
    void countChangeWithoutAGameApplies_data();
    void countChangeWithoutAGameApplies();

    void focusStartsOnAccept();

    void seatColumnBesideTheNames();
    void seatsApplyAndAreRemembered();
    void seatChangeDuringAGameAsks_data();
    void seatChangeDuringAGameAsks();
};

void TestPlayersDialog::designState()
{
    Table t;
    frmPlayers dlg(t.game);
    QCOMPARE(dlg.objectName(), QStringLiteral("frmPlayers"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Player Options"));
    // The check returns a list of faults instead of stopping at the first, so a failure prints all
    // of them at once, one to a line.
    const QStringList faults = test::titledDialogFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    QCOMPARE(dlg.Frame1()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(dlg.Frame1()->title(), QStringLiteral(" Number of Players "));
    QVERIFY(dlg.Frame1()->font().bold());
    QCOMPARE(dlg.Label1()->text(), QStringLiteral("Player Names"));
    QCOMPARE(dlg.cmdOK()->text(), QStringLiteral("&Accept"));
    QVERIFY(dlg.cmdOK()->isDefault());
    QCOMPARE(dlg.cmdCancel()->text(), QStringLiteral("&Cancel"));
    for (int i = 0; i < MaxPlayers; ++i) {
        QRadioButton *count = dlg.optNumPlayers(i);
        QLineEdit *name = dlg.txtPlayer(i);
        QCOMPARE(count->objectName(), QStringLiteral("optNumPlayers(%1)").arg(i));
        QCOMPARE(count->text(), QString::number(i + 1));
        QVERIFY(count->font().bold());
        // The index of a count button is the count minus one. A Table without names has one
        // player, so only button 0 may be checked.
        QCOMPARE(count->isChecked(), i == 0);
        QCOMPARE(name->objectName(), QStringLiteral("txtPlayer(%1)").arg(i));
        QCOMPARE(name->text(), QStringLiteral("Player %1").arg(i + 1));
        QCOMPARE(name->maxLength(), 10);
        // The dialog is never shown here, so isVisible() would be false for every box. isHidden()
        // tells whether the box itself was hidden, which is what the count decides.
        QCOMPARE(name->isHidden(), i > 0);
        // Beside the count button of the same index, 360 twips (24 pixels) a row.
        QCOMPARE(name->y(), count->y());
        if (i > 0)
            QCOMPARE(count->y() - dlg.optNumPlayers(i - 1)->y(), 24);
        QVERIFY(!count->accessibleName().isEmpty());
        QVERIFY(!name->accessibleName().isEmpty());
    }
    QCOMPARE(dlg.optNumPlayers(0)->accessibleName(), QStringLiteral("1 player"));
    QCOMPARE(dlg.optNumPlayers(5)->accessibleName(), QStringLiteral("6 players"));
    QCOMPARE(dlg.txtPlayer(2)->accessibleName(), QStringLiteral("Name of player 3"));
    // The buttons sit below the frame.
    QVERIFY(dlg.cmdOK()->y() >= dlg.Frame1()->geometry().bottom());
    QCOMPARE(dlg.savedPlayerCount(), Int16(1));
}

void TestPlayersDialog::captionsFitAndNothingOverlaps()
{
    Table t;
    frmPlayers dlg(t.game);
    // Six players bring out every name box, so the layout check covers the fullest state of the
    // dialog.
    dlg.optNumPlayers(5)->click();
    const QStringList faults = test::layoutFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Each name box shows the widest ten characters a name can hold.
    for (const QLineEdit *box : dlg.findChildren<QLineEdit *>()) {
        const QFontMetrics fm(box->font());
        // The length comes from the box itself: a limit of 10 gives a string of ten W's. Eight
        // pixels of the width are held back, so a box 120 pixels wide may carry at most 112 pixels
        // of text.
        QVERIFY2(fm.horizontalAdvance(QString(box->maxLength(), QLatin1Char('W'))) <= box->width() - 8,
                 qPrintable(box->objectName()));
    }
    const QImage shot = dlg.grab().toImage();
    // The grabbed image is measured in device pixels and the dialog in logical ones. At a ratio of
    // 2, a dialog 300 pixels wide gives an image 600 wide, so the size has to be scaled before
    // comparing.
    QCOMPARE(shot.size(), dlg.size() * dlg.devicePixelRatio());
}

void TestPlayersDialog::countButtonShowsNameBoxes_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");
    // Three starting counts with six buttons each give 18 rows. Between them they cover a growing
    // count, a shrinking one and a click on the button that is already checked.
    for (int start : {1, 4, 6})
        for (int k = 0; k < MaxPlayers; ++k)
            QTest::addRow("from %d, button %d", start, k + 1) << start << k;
}

void TestPlayersDialog::countButtonShowsNameBoxes()
{
    QFETCH(int, start);
    QFETCH(int, index);
    QStringList names;
    for (int p = 0; p < start; ++p)
        names << QStringLiteral("N%1").arg(p);
    Table t(names);
    frmPlayers dlg(t.game);
    dlg.optNumPlayers(index)->click();
    for (int i = 0; i < MaxPlayers; ++i)
        QCOMPARE(!dlg.txtPlayer(i)->isHidden(), i <= index);
    // A click writes the new count into the game data at once, while savedPlayerCount() keeps the
    // count from the opening. From 4 players, button 2 leaves PlayerCount at 2, the saved count at
    // 4 and the window still laid out for 4.
    QCOMPARE(t.data.State.PlayerCount, Int16(index + 1));
    QCOMPARE(dlg.savedPlayerCount(), Int16(start));
    // Nothing reaches the main window before Accept.
    QCOMPARE(t.model.layoutPlayers(), start);
    for (int p = 0; p < MaxPlayers; ++p)
        QCOMPARE(t.model.playerSeated(p), p < start);
}

void TestPlayersDialog::loadShowsTheCurrentNames()
{
    Table t({"Ann", "  Bob", "Cy ", "Di"});
    // Seat 4 is not in the game, so its box must show the design text "Player 5" when the dialog
    // loads, not this leftover caption.
    t.model.setPlayerName(4, QStringLiteral("Old Five"));  // a dropped player's caption
    frmPlayers dlg(t.game);
    QVERIFY(dlg.optNumPlayers(3)->isChecked());
    QVERIFY(!dlg.optNumPlayers(0)->isChecked());
    const QStringList expected = {"Ann", "  Bob", "Cy ", "Di", "Player 5", "Player 6"};
    for (int i = 0; i < MaxPlayers; ++i) {
        QCOMPARE(dlg.txtPlayer(i)->text(), expected[i]);
        QCOMPARE(!dlg.txtPlayer(i)->isHidden(), i < 4);
    }
    QCOMPARE(dlg.savedPlayerCount(), Int16(4));
    QCOMPARE(t.data.State.PlayerCount, Int16(4));
}

void TestPlayersDialog::nameRuleOnLeavingABox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // Leaving the box raises the first letter of each word and lowers the rest.
    QTest::newRow("mixed case") << "mARY ann" << "Mary Ann";
    QTest::newRow("upper case") << "JOHN" << "John";
    // A blank in the very first place raises nothing after it. A blank further on does, so the
    // Accept rows below expect " bob" to stay as it is but two blanks before bob to give "  Bob".
    QTest::newRow("leading blank does not raise") << " bob" << " bob";
    QTest::newRow("empty stays empty") << "" << "";
}

void TestPlayersDialog::nameRuleOnLeavingABox()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    Table t({"A", "B"});
    frmPlayers dlg(t.game);
    showActive(&dlg);
    QLineEdit *box = dlg.txtPlayer(1);
    // The rule runs when the focus leaves the box, so the box must really have the focus first.
    // That is why the window is made active and why the table has two players: box 1 would be
    // hidden with one.
    box->setFocus(Qt::TabFocusReason);
    box->setText(typed);
    QCOMPARE(box->text(), typed);  // nothing changes while the box has the focus
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->text(), left);
    // The board hears of it only on Accept.
    QCOMPARE(t.model.playerName(1), QStringLiteral("B"));
}

void TestPlayersDialog::enteringABoxSelectsItsText_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("by the Tab key") << false;
    QTest::newRow("by a mouse click") << true;
}

void TestPlayersDialog::enteringABoxSelectsItsText()
{
    QFETCH(bool, byMouse);
    Table t({"Ann", "Bob"});
    frmPlayers dlg(t.game);
    showActive(&dlg);
    QLineEdit *box = dlg.txtPlayer(1);
    if (byMouse) {
        // The click lands in the middle of the box, where a line edit would normally just place
        // its cursor. The whole name must end up selected all the same.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    } else {
        // Starting in the first name box makes one Tab land in the second, as the name boxes
        // follow each other in the focus order.
        dlg.txtPlayer(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dlg.txtPlayer(0), Qt::Key_Tab);
    }
    // Anything queued by the click or the change of focus runs here, before the selection is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Bob"));
    // Typing replaces the whole name.
    QTest::keyClicks(box, "Zed");
    QCOMPARE(box->text(), QStringLiteral("Zed"));
}

void TestPlayersDialog::selectAllTextLeavesOtherControlsAlone()
{
    Table t({"Ann", "Bob"});
    frmPlayers dlg(t.game);
    // No active window, nothing focused: nothing to do.
    SelectAllText();
    showActive(&dlg);
    dlg.txtPlayer(0)->setFocus(Qt::OtherFocusReason);
    // Entering a name box selects its text, so the selection is cleared first. A selection found
    // after the call below could then only come from SelectAllText().
    dlg.txtPlayer(0)->deselect();
    dlg.cmdCancel()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdCancel());
    SelectAllText();
    QVERIFY(!dlg.txtPlayer(0)->hasSelectedText());
    QVERIFY(dlg.isVisible());

    QLineEdit *box = dlg.txtPlayer(1);
    box->setFocus(Qt::OtherFocusReason);
    // The cursor stands inside the name with nothing selected. A selection that begins at 0 and
    // holds all of "Bob" therefore shows that the cursor position plays no part.
    box->setCursorPosition(1);
    box->deselect();
    SelectAllText();
    QCOMPARE(box->selectionStart(), 0);
    QCOMPARE(box->selectedText(), QStringLiteral("Bob"));
}

void TestPlayersDialog::namesHoldTenCharacters()
{
    Table t;
    frmPlayers dlg(t.game);
    showActive(&dlg);
    QLineEdit *box = dlg.txtPlayer(0);
    box->setFocus(Qt::TabFocusReason);
    // Entering the box has selected "Player 1", so the first key replaces it. Twelve letters are
    // typed and the last two are refused at the limit of ten.
    QTest::keyClicks(box, "abcdefghijkl");
    QCOMPARE(box->text(), QStringLiteral("abcdefghij"));
    dlg.cmdOK_Click();
    QCOMPARE(t.model.playerName(0), QStringLiteral("Abcdefghij"));
}

void TestPlayersDialog::acceptAppliesNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name rule") << "mARY ann" << "Mary Ann";
    // A name that is empty or all blanks falls back to the design text of its seat, not to the old
    // name: box 1 gives "Player 2" although the player was called Bob.
    QTest::newRow("empty") << "" << "Player 2";
    QTest::newRow("blanks only") << "   " << "Player 2";
    QTest::newRow("leading blanks kept") << "  bob" << "  Bob";
    QTest::newRow("one leading blank") << " bob" << " bob";
    QTest::newRow("trailing blank kept") << "Cy " << "Cy ";
    // Angle brackets are ordinary characters to the rule. The name begins with one, so no letter
    // is raised, and the capital B inside the word is lowered.
    QTest::newRow("markup is just text") << "<b>Bo</b>" << "<b>bo</b>";
    QTest::newRow("ten characters") << "ABCDEFGHIJ" << "Abcdefghij";
}

void TestPlayersDialog::acceptAppliesNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    Table t({"Ann", "Bob", "Cy"});
    frmPlayers dlg(t.game);
    // Typed without leaving the box: Accept applies the rule itself.
    dlg.txtPlayer(1)->setText(typed);
    dlg.txtPlayer(2)->setText(QStringLiteral("zOE"));
    dlg.cmdOK()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(t.model.playerName(0), QStringLiteral("Ann"));
    QCOMPARE(t.model.playerName(1), caption);
    QCOMPARE(t.model.playerName(2), QStringLiteral("Zoe"));
    // Accept writes the corrected name back into the box too, so dialog and board agree.
    QCOMPARE(dlg.txtPlayer(1)->text(), caption);
    QVERIFY(t.host.messages.isEmpty());
}

void TestPlayersDialog::layoutByCount_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    // Six target counts from one player and six from a full table, including the two rows where
    // the count stays as it was.
    for (int start : {1, 6})
        for (int n = 1; n <= MaxPlayers; ++n)
            QTest::addRow("%d to %d players", start, n) << start << n;
}

void TestPlayersDialog::layoutByCount()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QStringList names;
    for (int p = 0; p < start; ++p)
        names << QStringLiteral("Player %1").arg(p + 1);
    Table t(names);
    frmPlayers dlg(t.game);
    dlg.optNumPlayers(count - 1)->click();
    dlg.cmdOK_Click();
    QCOMPARE(t.data.State.PlayerCount, Int16(count));
    QCOMPARE(t.model.layoutPlayers(), count);
    for (int p = 0; p < MaxPlayers; ++p)
        QCOMPARE(t.model.playerSeated(p), p < count);
    QCOMPARE(t.model.selectedPlayer(), 0);
    QVERIFY(t.host.messages.isEmpty());
}

void TestPlayersDialog::droppedPlayersKeepCaptionsAndComeBackWithDesignTexts()
{
    Table t({"Ann", "Bob", "Cy", "Di"});
    {
        // The block destroys the first dialog before the second is built, so the second opening
        // can only show what the game itself has kept.
        frmPlayers dlg(t.game);
        dlg.optNumPlayers(1)->click();
        dlg.cmdOK_Click();
    }
    // Dropping to two players hides seats 2 and 3 but leaves Cy and Di as their captions.
    QCOMPARE(t.captions(), QStringList({"Ann", "Bob", "Cy", "Di", "Player 5", "Player 6"}));
    QCOMPARE(t.visibility(), QList<bool>({true, true, false, false, false, false}));
    {
        frmPlayers dlg(t.game);
        dlg.optNumPlayers(3)->click();
        // The second opening ignores the hidden captions and fills the boxes of absent players
        // with design texts. Accept then writes these over Cy and Di.
        QCOMPARE(dlg.txtPlayer(2)->text(), QStringLiteral("Player 3"));
        QCOMPARE(dlg.txtPlayer(3)->text(), QStringLiteral("Player 4"));
        dlg.cmdOK_Click();
    }
    QCOMPARE(t.captions(), QStringList({"Ann", "Bob", "Player 3", "Player 4", "Player 5", "Player 6"}));
    QCOMPARE(t.model.layoutPlayers(), 4);
}

void TestPlayersDialog::enterInANameBoxAccepts()
{
    Table t({"Ann"});
    frmPlayers dlg(t.game);
    showActive(&dlg);
    dlg.optNumPlayers(1)->click();
    QLineEdit *box = dlg.txtPlayer(1);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "zed");
    // Return is pressed while the box still has the focus. It reaches Accept as the default
    // button, and the name must come out as "Zed" without the box having been left first.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(t.model.playerName(1), QStringLiteral("Zed"));
    QCOMPARE(t.model.layoutPlayers(), 2);
}

void TestPlayersDialog::leavingWithoutAccept_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestPlayersDialog::leavingWithoutAccept()
{
    QFETCH(QString, way);
    Table t({"Ann", "Bob"});
    t.scoreBox(Cell3s);  // a game in progress changes nothing here
    const ScoreCard card = t.windowCard();
    const QString status = t.model.status();
    frmPlayers dlg(t.game);
    showActive(&dlg);
    // Button 4 stands for five players, and that count goes into the game data straight away. Each
    // way of leaving must therefore put the 2 back, not merely close the window.
    dlg.optNumPlayers(4)->click();
    dlg.txtPlayer(0)->setText(QStringLiteral("Zed"));
    dlg.txtPlayer(3)->setText(QStringLiteral("Quinn"));
    QCOMPARE(t.data.State.PlayerCount, Int16(5));

    if (way == QLatin1String("cancel"))
        dlg.cmdCancel()->click();
    else if (way == QLatin1String("escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        dlg.close();

    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(t.data.State.PlayerCount, Int16(2));
    QCOMPARE(t.captions(), QStringList({"Ann", "Bob", "Player 3", "Player 4", "Player 5", "Player 6"}));
    QCOMPARE(t.visibility(), QList<bool>({true, true, false, false, false, false}));
    QCOMPARE(t.model.layoutPlayers(), 2);
    QCOMPARE(t.windowCard(), card);
    QCOMPARE(t.model.status(), status);
    QVERIFY(t.host.messages.isEmpty());
}

void TestPlayersDialog::namesOnlyDuringAGameApplyAtOnce()
{
    Table t({"Ann", "Bob"});
    t.scoreBox(Cell3s);
    QVERIFY(t.game.GameInProgress());
    // The card on the window and the one stored for the first player are kept apart, because a
    // change of names must leave both untouched.
    const ScoreCard card = t.windowCard();
    const ScoreCard stored = t.data.Cards[0];
    const QString status = t.model.status();  // "Bob,  It's Your Go!"
    frmPlayers dlg(t.game);
    dlg.txtPlayer(1)->setText(QStringLiteral("rOB"));
    dlg.cmdOK_Click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(t.host.messages.isEmpty());
    QCOMPARE(t.model.playerName(1), QStringLiteral("Rob"));
    QCOMPARE(t.windowCard(), card);
    QCOMPARE(t.data.Cards[0], stored);
    QCOMPARE(t.model.score(0), 9);
    // The status line keeps the old caption until its next message.
    QCOMPARE(t.model.status(), status);
    // The selection goes back to the player on turn.
    QCOMPARE(t.model.selectedPlayer(), int(t.data.State.CurrentPlayer));
    QVERIFY(t.game.GameInProgress());
}

void TestPlayersDialog::countChangeDuringAGameAsks_data()
{
    QTest::addColumn<bool>("nextPlayersTurn");
    QTest::newRow("after the first box") << false;
    // The card on the window is empty again, but the game is still running.
    QTest::newRow("second player's first turn") << true;
}

void TestPlayersDialog::countChangeDuringAGameAsks()
{
    QFETCH(bool, nextPlayersTurn);
    Table t({"Ann", "Bob"});
    t.scoreBox(Cell3s);
    if (nextPlayersTurn) {
        // This moves on to the second player, whose card on the window is empty. The question must
        // still come, so the dialog cannot go by what that card shows.
        t.game.pnlClick_Click();
        QVERIFY(t.model.isEmpty(Cell1STot));
    }
    const ScoreCard card = t.windowCard();
    const ScoreCard stored = t.data.Cards[0];

    frmPlayers dlg(t.game);
    showActive(&dlg);
    dlg.optNumPlayers(2)->click();
    dlg.txtPlayer(0)->setText(QStringLiteral("zED"));
    dlg.txtPlayer(2)->setText(QStringLiteral("cY"));

    // No: nothing is applied and the dialog stays open with its choices.
    t.host.queueAnswer(MsgBoxAnswer::No);
    dlg.cmdOK()->click();
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, Question);
    QCOMPARE(t.host.messages[0].style, MsgBoxStyle::YesNo);
    QCOMPARE(t.host.messages[0].title, QStringLiteral("Pindrax"));
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.optNumPlayers(2)->isChecked());
    QCOMPARE(dlg.txtPlayer(2)->text(), QStringLiteral("cY"));
    // After No the chosen count of 3 stays in the game data while the window is still laid out for
    // 2. The dialog is open, so the choice is still pending.
    QCOMPARE(t.data.State.PlayerCount, Int16(3));
    QCOMPARE(t.captions().mid(0, 3), QStringList({"Ann", "Bob", "Player 3"}));
    QVERIFY(!t.model.playerSeated(2));
    QCOMPARE(t.model.layoutPlayers(), 2);
    QCOMPARE(t.windowCard(), card);
    QCOMPARE(t.data.Cards[0], stored);

    // Yes: a new game first, its status line naming the first player by the
    // old caption; then the new names and count.
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    dlg.cmdOK()->click();
    // The recorded messages are not cleared between the two clicks, so 2 means one question for
    // each.
    QCOMPARE(t.host.messages.size(), 2);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(t.windowCard(), ScoreCard{});
    QCOMPARE(t.data.Cards[0], ScoreCard{});
    QCOMPARE(t.model.score(0), 0);
    QCOMPARE(t.data.State.CurrentPlayer, Int16(0));
    QCOMPARE(t.model.status(), QStringLiteral("Ann,  Throw The Dice"));
    // A fresh game does not count as in progress until a box has been scored, so a further change
    // of count would need no question.
    QVERIFY(!t.game.GameInProgress());
    QCOMPARE(t.captions().mid(0, 3), QStringList({"Zed", "Bob", "Cy"}));
    QCOMPARE(t.visibility(), QList<bool>({true, true, true, false, false, false}));
    QCOMPARE(t.model.layoutPlayers(), 3);
    QCOMPARE(t.model.selectedPlayer(), 0);
}

void TestPlayersDialog::countChangeWithoutAGameApplies_data()
{
    QTest::addColumn<bool>("gameEnded");
    QTest::newRow("before the first box") << false;
    QTest::newRow("after the game has ended") << true;
}

void TestPlayersDialog::countChangeWithoutAGameApplies()
{
    QFETCH(bool, gameEnded);
    Table t({"Ann"});
    if (gameEnded) {
        t.playWholeGame();
        QVERIFY(!t.model.isEmpty(CellGrandTot));
        QVERIFY(!t.game.GameInProgress());
    }
    const ScoreCard card = t.windowCard();
    const QString status = t.model.status();
    // Playing to the end may have left messages of its own. With the list emptied, the check below
    // sees only what the dialog says.
    t.host.messages.clear();

    frmPlayers dlg(t.game);
    dlg.optNumPlayers(2)->click();
    dlg.cmdOK_Click();
    QVERIFY(t.host.messages.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(t.data.State.PlayerCount, Int16(3));
    QCOMPARE(t.model.layoutPlayers(), 3);
    QCOMPARE(t.visibility(), QList<bool>({true, true, true, false, false, false}));
    // No new game was started: the finished card and the status line stay.
    QCOMPARE(t.windowCard(), card);
    QCOMPARE(t.model.status(), status);
}

void TestPlayersDialog::focusStartsOnAccept()
{
    Table t({"Ann", "Bob"});
    frmPlayers dlg(t.game);
    showActive(&dlg);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdOK());

    QList<QWidget *> expected = {dlg.cmdOK(), dlg.cmdCancel()};
    for (int i = 0; i < MaxPlayers; ++i)
        expected << dlg.optNumPlayers(i);
    for (int i = 0; i < MaxPlayers; ++i)
        expected << dlg.txtPlayer(i);
    // Who plays each seat, after the names.
    for (int i = 0; i < MaxPlayers; ++i)
        expected << dlg.cboSeat(i);
    QList<QWidget *> chain;
    QWidget *w = dlg.cmdOK();
    // The focus chain is a ring, so the walk ends when it is back at Accept. Frames, labels and
    // inner parts that Tab does not stop at are left out, but hidden boxes stay in: all six names
    // and seats are expected although only two play.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
        w = w->nextInFocusChain();
    } while (w != dlg.cmdOK());
    QCOMPARE(chain, expected);

    // Tab moves from Accept to Cancel.
    QTest::keyClick(dlg.cmdOK(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdCancel());
}

void TestPlayersDialog::seatColumnBesideTheNames()
{
    Table t;
    frmPlayers dlg(t.game);
    // The dialog grows to the right; the frame and the buttons keep their places.
    QCOMPARE(dlg.Frame1()->geometry(), twipsRect(120, 60, 2835, 2730));
    QCOMPARE(dlg.cmdOK()->geometry(), twipsRect(240, 2880, 1215, 330));
    QCOMPARE(dlg.cmdCancel()->geometry(), twipsRect(1620, 2880, 1215, 330));
    QCOMPARE(dlg.fraSeat()->title(), QStringLiteral(" Played By "));
    QVERIFY(dlg.fraSeat()->x() > dlg.Frame1()->geometry().right());
    QVERIFY(dlg.fraSeat()->geometry().right() < dlg.width());
    QCOMPARE(dlg.fraSeat()->y(), dlg.Frame1()->y());
    for (int i = 0; i < MaxPlayers; ++i) {
        QComboBox *seat = dlg.cboSeat(i);
        QCOMPARE(seat->objectName(), QStringLiteral("cboSeat(%1)").arg(i));
        // A person first, then the computer from its easiest level to its best.
        const QStringList choices = {"Person", "Beginner Computer", "Casual Computer", "Good Computer", "Expert Computer"};
        QCOMPARE(seat->count(), int(choices.size()));
        for (int k = 0; k < seat->count(); ++k)
            QCOMPARE(seat->itemText(k), choices[k]);
        QCOMPARE(seat->currentIndex(), 0);
        QCOMPARE(seat->accessibleName(), QStringLiteral("Who plays seat %1").arg(i + 1));
        QCOMPARE(seat->isHidden(), i > 0);
        // Row by row beside the name of the same seat.
        QCOMPARE(seat->mapTo(&dlg, QPoint(0, 0)).y(), dlg.txtPlayer(i)->mapTo(&dlg, QPoint(0, 0)).y());
        // The longest choice fits, with room to spare beside the arrow.
        QStyleOptionComboBox opt;
        opt.initFrom(seat);
        // The style reports the part of the box left for text, without the arrow. Each choice
        // needs its own width plus 6 pixels there, so a text of 120 pixels needs a field of at
        // least 126.
        const int field = seat->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, seat).width();
        for (int k = 0; k < seat->count(); ++k)
            QVERIFY2(QFontMetrics(seat->font()).horizontalAdvance(seat->itemText(k)) + 6 <= field,
                     qPrintable(seat->itemText(k)));
    }
    // Shown with the count, as the name boxes are.
    dlg.optNumPlayers(3)->click();
    for (int i = 0; i < MaxPlayers; ++i)
        QCOMPARE(dlg.cboSeat(i)->isHidden(), i > 3);
    // All six rows are shown before the layout check, so that every seat box is part of it.
    dlg.optNumPlayers(5)->click();
    const QStringList faults = test::layoutFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestPlayersDialog::seatsApplyAndAreRemembered()
{
    Table t;
    {
        frmPlayers dlg(t.game);
        showActive(&dlg);
        // Three players are needed first, because seats 1 and 2 are hidden before that and a
        // hidden box cannot take the focus.
        QTest::mouseClick(dlg.optNumPlayers(2), Qt::LeftButton);
        // By keyboard: the first letter picks the choice.
        dlg.cboSeat(1)->setFocus();
        QTest::keyClick(dlg.cboSeat(1), Qt::Key_E);
        QCOMPARE(dlg.cboSeat(1)->currentText(), QStringLiteral("Expert Computer"));
        // A name nobody typed follows the seat; a typed one stays.
        QCOMPARE(dlg.txtPlayer(1)->text(), QStringLiteral("Expert 2"));
        // Text set here counts as a chosen name, since it is no longer one the dialog made up. The
        // change of seat on the next line must leave it alone.
        dlg.txtPlayer(2)->setText(QStringLiteral("Hal"));
        dlg.cboSeat(2)->setCurrentIndex(2);
        QCOMPARE(dlg.txtPlayer(2)->text(), QStringLiteral("Hal"));
        // Up the list, level by level down to a person, the name following.
        const std::array<std::pair<QString, QString>, 4> levels = {{
            {"Good Computer", "Good 2"},
            {"Casual Computer", "Casual 2"},
            {"Beginner Computer", "Beginner 2"},
            {"Person", "Player 2"},
        }};
        // The keys start at index 4 and go up one place at a time to 0. The made-up name takes the
        // first word of each level and the seat number, and a person gets "Player 2" back.
        for (const auto &[choice, name] : levels) {
            QTest::keyClick(dlg.cboSeat(1), Qt::Key_Up);
            QCOMPARE(dlg.cboSeat(1)->currentText(), choice);
            QCOMPARE(dlg.txtPlayer(1)->text(), name);
        }
        // The walk ended on a person, so the expert is chosen again. The seat and the name "Expert
        // 2" checked after Accept come from this last choice.
        dlg.cboSeat(1)->setCurrentIndex(4);
        dlg.cmdOK()->click();
        QCOMPARE(t.host.messages.size(), 0);  // no game in progress: no question
    }
    QCOMPARE(t.model.seat(0), Seat::Person);
    QCOMPARE(t.model.seat(1), Seat::Expert);
    QCOMPARE(t.model.seat(2), Seat::Casual);
    QCOMPARE(t.captions().mid(0, 3), QStringList({"Player 1", "Expert 2", "Hal"}));

    // The next opening shows them; Cancel forgets a change.
    {
        frmPlayers dlg(t.game);
        QCOMPARE(dlg.cboSeat(1)->currentIndex(), 4);
        QCOMPARE(dlg.cboSeat(2)->currentIndex(), 2);
        // The change is made only in this second dialog. After Cancel the model must still hold
        // the casual computer for the seat.
        dlg.cboSeat(2)->setCurrentIndex(0);
        dlg.cmdCancel()->click();
    }
    QCOMPARE(t.model.seat(2), Seat::Casual);
}

void TestPlayersDialog::seatChangeDuringAGameAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestPlayersDialog::seatChangeDuringAGameAsks()
{
    QFETCH(bool, yes);
    Table t({"Ann", "Bob"});
    t.scoreBox(Cell3s);
    const ScoreCard stored = t.data.Cards[0];
    frmPlayers dlg(t.game);
    showActive(&dlg);
    // The count stays at two, so the question can only come from the changed seat.
    dlg.cboSeat(1)->setCurrentIndex(4);  // the same count, another seat
    t.host.queueAnswer(yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No);
    dlg.cmdOK()->click();
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, Question);
    if (!yes) {
        QVERIFY(dlg.isVisible());
        QCOMPARE(t.model.seat(1), Seat::Person);
        QCOMPARE(t.data.Cards[0], stored);
        QVERIFY(t.game.GameInProgress());
    } else {
        QVERIFY(!dlg.isVisible());
        QCOMPARE(t.model.seat(1), Seat::Expert);
        QCOMPARE(t.data.Cards[0], ScoreCard{});
        QVERIFY(!t.game.GameInProgress());
    }
    // Names alone still need no question.
    frmPlayers again(t.game);
    again.txtPlayer(0)->setText(QStringLiteral("Ann Lee"));
    again.cmdOK()->click();
    QCOMPARE(t.host.messages.size(), 1);
}

// Creates the QApplication that the widgets need and runs the test slots. The include after it
// brings in the code moc generates, which is needed because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestPlayersDialog)
#include "tst_players_dialog.moc"
