// The high-score window: the table from the menu (view mode) and the naming
// of a score that has just entered it at the end of a game (entry mode),
// reached the way the game reaches it, through CheckHighScore.

#include "LayoutChecks.h"
#include "GameTable.h"
#include "game/Settings.h"
#include "scores/HighScoreTable.h"
#include "ui/frmHighScore.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace pindrax;

namespace {

// Drives the high-score dialog through its two modes and compares labels, focus, geometry, the
// in-memory table and the fake host's store with expected values. Most entry-mode tests put a
// lambda in whileOpen and then call endGameFor; CheckHighScore picks the place, inserts the entry
// and calls the highScores hook, which builds the dialog and hands it to that lambda. View-mode
// tests, and a few that set State.NewHighScore by hand, build the dialog directly. Table entries
// and store keys count from 1 while dialog rows count from 0, so entry 5 is row 4. The first OK in
// entry mode takes the name, the second closes the window.
constexpr QRgb RedText = qRgb(255, 0, 0);
constexpr QRgb BlackText = qRgb(0, 0, 0);

// Reads the colour from the label's own palette, so it works before the dialog has been shown or
// painted.
QRgb textColour(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText).rgb();
}

// Gives one colour for the name, score and date labels of a row. If they differ it returns a
// marker equal to neither RedText nor BlackText, so a comparison with either one fails.
QRgb rowColour(const frmHighScore &dlg, int row)
{
    const QRgb c = textColour(dlg.lblName(row));
    if (textColour(dlg.lblScore(row)) != c || textColour(dlg.lblDate(row)) != c)
        return qRgb(1, 2, 3);  // a row in two colours
    return c;
}

}  // namespace

// Qt Test calls init before each test function and again before each data row, so no row sees the
// table, store or counters of the one before it.
class tst_highscore_window : public QObject {
    Q_OBJECT

    std::unique_ptr<test::GameTable> t;
    // Runs while the window the game opens for a new entry is open, as the
    // modal loop would.
    std::function<void(frmHighScore &)> whileOpen;
    // Incremented before the dialog is built, so inside whileOpen it already counts the current
    // window: 1 for the first. Tests compare it after endGameFor to prove that the lambda ran,
    // since a lambda that is not called would fail nothing by itself.
    int opened = 0;

    // Table entries 1..10 with scores 1000, 900, ... 100, named after their position.
    void fillTable()
    {
        // Entry 1 gets 1000 and "00 Mar 25", entry 4 gets 700 and "03 Mar 25", entry 10 gets 100
        // and "09 Mar 25". The gaps of 100 let a test choose the place of a new score: 650 falls
        // between entries 4 and 5.
        for (int i = 1; i <= HighScores::Size; ++i)
            t->data.Scores[i] = HighScoreEntry{QStringLiteral("Name %1").arg(i),
                                             QStringLiteral("0%1 Mar 25").arg(i - 1),
                                             static_cast<Int16>(1100 - 100 * i)};
    }

    // Three players; the given one ends the game with the given score.
    void endGameFor(int player, Int16 score)
    {
        // CurrentPlayer must be set before the check, because the name offered in the window is
        // this player's. It counts from 0: Ann is 0, Bob 1 and Cy 2.
        t->data.State.CurrentPlayer = static_cast<Int16>(player);
        t->game.CheckHighScore(score);
    }

private slots:
    void init()
    {
        // Comes first because the lines below reach through t.
        t = std::make_unique<test::GameTable>(QStringList{"Ann", "Bob", "Cy"});
        // The lambdas capture locals of their test by reference, so one left over from an earlier
        // test would refer to variables that no longer exist.
        whileOpen = nullptr;
        opened = 0;
        // The dialog is not run modally here: it is built, handed to whileOpen and destroyed on
        // return, all inside the game's call. A test that needs focus or key handling must
        // therefore call show() itself.
        t->windows.highScores = [this] {
            ++opened;
            frmHighScore dlg(t->game);
            if (whileOpen)
                whileOpen(dlg);
        };
        t->data.State.SoundMethod = SoundMethods::Speaker;
        t->data.Sound = {1, 1, 1, 1, 1, 1, 1, 1};
        // Leaves ten entries named "Pindrax" with score 0, so in tests that don't call fillTable
        // any score above 0 enters at position 1, row 0.
        clearHighScores(t->data.Scores);
    }

    void viewModeFromMenu();
    void namesArePlainText();
    void clearScores_data();
    void clearScores();
    void entryModeOffersPlayersName();
    void rowFollowsEveryKeystroke();
    void reactivationKeepsTheTypedName();
    void acceptStoresName_data();
    void acceptStoresName();
    void acceptWritesTheStoreAtOnce_data();
    void acceptWritesTheStoreAtOnce();
    void entryAtInsertedPosition();
    void entryRowFromEmptyNameWhenPositionUnknown();
    void highScoreSound_data();
    void highScoreSound();
    void closingResetsNewHighScore_data();
    void closingResetsNewHighScore();
    void escapeDoesNotSkipTheName();
    void captionsFit_data();
    void captionsFit();
    void tableCatchesUpWithAnotherRun();
};

void tst_highscore_window::viewModeFromMenu()
{
    // Has to precede the dialog, whose labels are read straight after construction without a
    // refresh in between.
    fillTable();
    frmHighScore dlg(t->game);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Pindrax High Scores"));
    for (int r = 0; r < HighScores::Size; ++r) {
        QCOMPARE(dlg.Label1(r)->text(), QStringLiteral("%1.").arg(r + 1));
        QCOMPARE(dlg.lblName(r)->text(), QStringLiteral("Name %1").arg(r + 1));
        QCOMPARE(dlg.lblScore(r)->text(), QString::number(1000 - 100 * r));
        QCOMPARE(dlg.lblDate(r)->text(), QStringLiteral("0%1 Mar 25").arg(r));
        QCOMPARE(rowColour(dlg, r), BlackText);
    }
    // isHidden() is used because the dialog has not been shown yet: isVisible() would be false for
    // every child, whereas isHidden() tells which ones were hidden explicitly.
    QVERIFY(dlg.txtName()->isHidden());
    QVERIFY(dlg.lblShow1()->isHidden());
    QVERIFY(dlg.lblShow2()->isHidden());
    // Clear and OK side by side under the table.
    QVERIFY(!dlg.cmdClearScores()->isHidden());
    QCOMPARE(dlg.cmdOK()->text(), QStringLiteral("&OK"));
    QVERIFY(dlg.cmdOK()->font().bold());
    QVERIFY(dlg.cmdOK()->isDefault());
    QCOMPARE(dlg.cmdOK()->x(), twips(1800));
    QCOMPARE(dlg.cmdOK()->y(), dlg.cmdClearScores()->y());
    QVERIFY(dlg.cmdClearScores()->geometry().right() < dlg.cmdOK()->x());
    QVERIFY(dlg.cmdOK()->y() > dlg.frmScores()->geometry().bottom());
    // Opening the table from the menu makes no sound, although init selects the speaker; a new
    // entry does beep with the same setting, as highScoreSound checks.
    QCOMPARE(t->host.beeps, 0);

    dlg.show();
    // No widget of the dialog has the keyboard focus until its window is active, so the focus
    // checks below have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.cmdOK());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdClearScores());
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(t->host.messages.isEmpty());
}

void tst_highscore_window::namesArePlainText()
{
    t->data.Scores[1] = HighScoreEntry{QStringLiteral("<b>Bo</b>"), QStringLiteral("<i>x</i>"), 5};
    frmHighScore dlg(t->game);
    // The format is checked as well as the text, because text() returns the source string even
    // when a label renders it as rich text. With QLabel's default automatic format the tags would
    // be interpreted and the text comparisons would still pass.
    QCOMPARE(dlg.lblName(0)->textFormat(), Qt::PlainText);
    QCOMPARE(dlg.lblDate(0)->textFormat(), Qt::PlainText);
    QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("<b>Bo</b>"));
    QCOMPARE(dlg.lblDate(0)->text(), QStringLiteral("<i>x</i>"));
}

void tst_highscore_window::clearScores_data()
{
    QTest::addColumn<MsgBoxAnswer>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("No keeps the table") << MsgBoxAnswer::No << false;
    QTest::newRow("Yes clears it") << MsgBoxAnswer::Yes << true;
}

void tst_highscore_window::clearScores()
{
    QFETCH(MsgBoxAnswer, answer);
    QFETCH(bool, cleared);
    fillTable();
    // A copy taken before the click, since answering Yes overwrites the table in place.
    const HighScores before = t->data.Scores;
    frmHighScore dlg(t->game);
    // The answer must be queued before the click, as the question is asked and answered inside the
    // click handler.
    t->host.queueAnswer(answer);
    QTest::mouseClick(dlg.cmdClearScores(), Qt::LeftButton);

    QCOMPARE(t->host.messages.size(), 1);
    QCOMPARE(t->host.messages[0].text, QStringLiteral("Are You Sure You Want To Clear All The Scores?"));
    QCOMPARE(t->host.messages[0].style, MsgBoxStyle::YesNoDefaultNo);
    QCOMPARE(t->host.messages[0].title, QStringLiteral("Warning!"));
    for (int r = 0; r < HighScores::Size; ++r) {
        // Both the stored entry and its row are compared, so a table that was cleared without
        // refreshing the labels fails too.
        const HighScoreEntry &e = t->data.Scores[r + 1];
        if (cleared)
            QCOMPARE(e, (HighScoreEntry{QStringLiteral("Pindrax"), QString(), 0}));
        else
            QCOMPARE(e, before[r + 1]);
        QCOMPARE(dlg.lblName(r)->text(), e.Name);
        QCOMPARE(dlg.lblDate(r)->text(), e.Date);
        QCOMPARE(dlg.lblScore(r)->text(), QString::number(e.Score));
    }
    QCOMPARE(dlg.result(), 0);  // still open in view mode
}

void tst_highscore_window::entryModeOffersPlayersName()
{
    fillTable();
    bool ran = false;
    whileOpen = [&](frmHighScore &dlg) {
        // A failed QVERIFY or QCOMPARE returns from the lambda and not from the test function.
        // This flag, checked after endGameFor, shows that the body was at least entered.
        ran = true;
        QVERIFY(t->data.State.NewHighScore);
        // Bob's 650 is below entry 4 (700) and above entry 5 (600), so it becomes entry 5, which
        // is row 4. Name 5 moves to entry 6 and Name 10 drops off the end.
        QCOMPARE(dlg.newEntryRow(), 4);
        QCOMPARE(dlg.txtName()->text(), QStringLiteral("Bob"));
        QCOMPARE(dlg.lblName(4)->text(), QStringLiteral("Bob"));
        QCOMPARE(dlg.lblScore(4)->text(), QStringLiteral("650"));
        QCOMPARE(dlg.lblDate(4)->text(), QStringLiteral("20 Dec 26"));
        QCOMPARE(rowColour(dlg, 4), RedText);
        QCOMPARE(rowColour(dlg, 3), BlackText);
        QCOMPARE(rowColour(dlg, 5), BlackText);
        // The entries below moved down one.
        QCOMPARE(dlg.lblName(5)->text(), QStringLiteral("Name 5"));
        QVERIFY(!dlg.txtName()->isHidden());
        QVERIFY(!dlg.lblShow1()->isHidden());
        QVERIFY(!dlg.lblShow2()->isHidden());
        QVERIFY(dlg.cmdClearScores()->isHidden());
        QCOMPARE(dlg.cmdOK()->text(), QStringLiteral("&Accept"));
        // OK stands alone under the table.
        QCOMPARE(dlg.cmdOK()->x(), twips(980));
        QCOMPARE(dlg.cmdOK()->width(), twips(3075));
        // Taken before Accept, because accepting hides the name box and its two captions and
        // shortens the window by 4800 - 4125 = 675 twips.
        const int entryHeight = dlg.height();

        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), dlg.txtName());
        // The offered name is selected, so typing replaces it.
        QTRY_COMPARE(dlg.txtName()->selectedText(), QStringLiteral("Bob"));
        QTest::keyClicks(dlg.txtName(), QStringLiteral("Robert"));
        QCOMPARE(dlg.lblName(4)->text(), QStringLiteral("Robert"));

        QTest::keyClick(dlg.txtName(), Qt::Key_Return);  // Enter is Accept
        // Accept stores the name and turns the window into a plain table, but leaves it open;
        // closing takes a second press of the same button.
        QVERIFY(dlg.isVisible());
        QVERIFY(!t->data.State.NewHighScore);
        QCOMPARE(t->data.Scores[5].Name, QStringLiteral("Robert"));
        QCOMPARE(rowColour(dlg, 4), BlackText);
        QCOMPARE(dlg.cmdOK()->text(), QStringLiteral("&OK"));
        // The button keeps its entry-mode place after Accept. It does not move to the 1800 twips
        // of view mode, since the Clear button stays hidden.
        QCOMPARE(dlg.cmdOK()->x(), twips(980));
        QVERIFY(dlg.cmdClearScores()->isHidden());
        QVERIFY(dlg.txtName()->isHidden());
        QVERIFY(dlg.lblShow1()->isHidden());
        QVERIFY(dlg.lblShow2()->isHidden());
        QCOMPARE(entryHeight - dlg.height(), twips(4800 - 4125));

        QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    };
    endGameFor(1, 650);
    QVERIFY(ran);
    QCOMPARE(opened, 1);
    QCOMPARE(t->data.Scores[5].Name, QStringLiteral("Robert"));
    QCOMPARE(t->data.Scores[6].Name, QStringLiteral("Name 5"));
}

void tst_highscore_window::rowFollowsEveryKeystroke()
{
    whileOpen = [&](frmHighScore &dlg) {
        // The table holds ten zeros, so Cy's 300 enters at position 1, which is row 0.
        QCOMPARE(dlg.newEntryRow(), 0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTRY_COMPARE(dlg.txtName()->selectedText(), QStringLiteral("Cy"));
        const QString typed = QStringLiteral("Di Wu");
        for (int n = 1; n <= typed.size(); ++n) {
            // After n keys the row must show the first n characters, for example "Di" after two.
            // The first key replaces the selected "Cy", which is why the selection is awaited
            // above.
            QTest::keyClick(dlg.txtName(), typed.at(n - 1).toLatin1());
            QCOMPARE(dlg.lblName(0)->text(), typed.left(n));
        }
        QTest::keyClick(dlg.txtName(), Qt::Key_Backspace);
        QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("Di W"));
        // Text that keys cannot type in a test goes in whole.
        dlg.txtName()->setText(QStringLiteral("Zoë Ødegård"));
        QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("Zoë Ødegård"));
        // Nothing is stored before Accept.
        QCOMPARE(t->data.Scores[1].Name, QString());
        dlg.cmdOK_Click();
        QCOMPARE(t->data.Scores[1].Name, QStringLiteral("Zoë Ødegård"));
    };
    endGameFor(2, 300);
    QCOMPARE(opened, 1);
}

void tst_highscore_window::reactivationKeepsTheTypedName()
{
    whileOpen = [&](frmHighScore &dlg) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // On opening the offered name is selected, and typing replaces it.
        QCoreApplication::processEvents();  // the window's activation, as the running loop delivers it
        QCOMPARE(dlg.txtName()->selectedText(), dlg.txtName()->text());
        QTest::keyClicks(dlg.txtName(), QStringLiteral("Dot"));
        QCOMPARE(dlg.txtName()->text(), QStringLiteral("Dot"));
        // Typing has used up the selection, leaving the cursor after "Dot". That is the state
        // which must survive the switch to another window.
        QCOMPARE(dlg.txtName()->selectedText(), QString());
        // Back from another window, the name typed so far stays as it is.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCoreApplication::processEvents();
        QCOMPARE(dlg.txtName()->selectedText(), QString());
        QTest::keyClicks(dlg.txtName(), QStringLiteral("Al"));
        // If coming back selected the text again, "Al" would replace "Dot" and the row would show
        // just "Al".
        QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("DotAl"));
        dlg.cmdOK_Click();
    };
    endGameFor(0, 70);
    QCOMPARE(t->data.Scores[1].Name, QStringLiteral("DotAl"));
}

void tst_highscore_window::acceptStoresName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("stored");

    // An empty box is stored as "Unknown", while three blanks count as a name and are stored
    // unchanged, so the name is not trimmed.
    QTest::newRow("empty box") << "" << false << "Unknown";
    QTest::newRow("blanks kept") << "   " << true << "   ";
    QTest::newRow("typed name") << "Jo Jo" << true << "Jo Jo";
    QTest::newRow("non-ASCII") << "Åsa Öberg-Čapek" << false << "Åsa Öberg-Čapek";
    // The box takes 25 characters whether they come from keys or from setText, so the 26th letter
    // is lost both ways.
    QTest::newRow("26 keys make 25") << "abcdefghijklmnopqrstuvwxyz" << true << "abcdefghijklmnopqrstuvwxy";
    QTest::newRow("26 set make 25") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << false << "ABCDEFGHIJKLMNOPQRSTUVWXY";
}

void tst_highscore_window::acceptStoresName()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKeys);
    QFETCH(QString, stored);
    fillTable();
    whileOpen = [&](frmHighScore &dlg) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Empties the box explicitly, so the result does not depend on whether the offered name
        // has been selected yet.
        dlg.txtName()->clear();
        if (byKeys)
            QTest::keyClicks(dlg.txtName(), typed);
        else
            dlg.txtName()->setText(typed);
        dlg.cmdOK_Click();
        QCOMPARE(dlg.lblName(9)->text(), stored);
        QVERIFY(dlg.isVisible());
        QVERIFY(!t->data.State.NewHighScore);
        dlg.cmdOK_Click();
        QVERIFY(!dlg.isVisible());
    };
    // 150 lies between entry 9 (200) and entry 10 (100), so the new entry takes position 10, row
    // 9, and pushes Name 10 out while Name 9 stays put.
    endGameFor(0, 150);
    QCOMPARE(opened, 1);
    QCOMPARE(t->data.Scores[10].Name, stored);
    QCOMPARE(t->data.Scores[10].Score, Int16(150));
    QCOMPARE(t->data.Scores[9].Name, QStringLiteral("Name 9"));
}

void tst_highscore_window::acceptWritesTheStoreAtOnce_data()
{
    QTest::addColumn<bool>("writesFail");
    QTest::newRow("store writable") << false;
    // Quiet: a message box now would stand between the player and the table;
    // the unload tries again and reports.
    QTest::newRow("store not writable") << true;
}

void tst_highscore_window::acceptWritesTheStoreAtOnce()
{
    QFETCH(bool, writesFail);
    fillTable();
    // Accept writes the options along with the scores, so this value has to turn up in the store
    // as "2" under Options/Colour.
    t->data.State.DiceColour = 2;  // changed in memory during the run
    t->host.writesFail = writesFail;
    // Flushes are counted from here, so any made while the table was set up do not matter. The
    // count also rises when writes fail, which lets both rows share the same expectations: one
    // before the window, one on Accept, none on closing.
    const int flushesAtStart = t->host.flushes;
    int flushesBefore = 0;
    whileOpen = [&](frmHighScore &dlg) {
        // The entry is in the store before its window shows, under the name
        // the window offers.
        QCOMPARE(t->host.flushes, flushesAtStart + 1);
        flushesBefore = t->host.flushes;
        if (!writesFail) {
            // 850 falls between entries 2 (900) and 3 (800), so the new entry has the store keys
            // starting with 3 and the former third entry moves to those starting with 4.
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/3Nm")), dlg.txtName()->text());
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/3Sc")), QStringLiteral("850"));
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/4Nm")), QStringLiteral("Name 3"));
        }
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.txtName()->setText(QStringLiteral("Eve"));
        QCOMPARE(t->host.flushes, flushesBefore);  // typing stores nothing
        QTest::keyClick(dlg.txtName(), Qt::Key_Return);  // Accept
        QCOMPARE(t->host.flushes, flushesBefore + 1);
        if (!writesFail) {
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/3Nm")), QStringLiteral("Eve"));
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/3Sc")), QStringLiteral("850"));
            QCOMPARE(t->host.store.value(QStringLiteral("HighScores/4Nm")), QStringLiteral("Name 3"));
            QCOMPARE(t->host.store.value(QStringLiteral("Options/Colour")), QStringLiteral("2"));
        }
        // Holds for the failing row too: the write on Accept fails without a message box.
        QVERIFY(t->host.messages.isEmpty());
        QTest::keyClick(dlg.cmdOK(), Qt::Key_Return);  // OK closes
        QVERIFY(!dlg.isVisible());
        // Closing the window writes nothing more.
        QCOMPARE(t->host.flushes, flushesBefore + 1);
    };
    endGameFor(0, 850);
    QCOMPARE(opened, 1);

    // The unload writes every key again: no value differs from what the
    // name's write put there.
    t->host.writesFail = false;
    const auto atName = t->host.store;
    QVERIFY(SaveSettings(t->data, t->host));
    QCOMPARE(t->host.store.value(QStringLiteral("HighScores/3Nm")), QStringLiteral("Eve"));
    if (!writesFail)
        QCOMPARE(t->host.store, atName);
}

void tst_highscore_window::entryAtInsertedPosition()
{
    // A failed read of the store leaves names empty; the new entry is still
    // the one the game has just inserted, not the last row without a name.
    fillTable();
    t->data.Scores[2].Name.clear();
    t->data.Scores[9].Name.clear();
    t->data.Scores[10].Name.clear();
    whileOpen = [&](frmHighScore &dlg) {
        // 620 enters at position 5, row 4. The insertion shifts the nameless entry 9 to 10 and
        // drops the old entry 10, so rows 1, 4 and 9 have no name. Picking the last nameless row
        // would give 9, and Accept would name the wrong entry.
        QCOMPARE(dlg.newEntryRow(), 4);
        QCOMPARE(rowColour(dlg, 4), RedText);
        for (int r : {1, 9})
            QCOMPARE(rowColour(dlg, r), BlackText);
        QCOMPARE(dlg.lblName(4)->text(), QStringLiteral("Ann"));
        QCOMPARE(dlg.lblName(9)->text(), QString());
        dlg.txtName()->setText(QStringLiteral("Eve"));
        QCOMPARE(dlg.lblName(9)->text(), QString());
        dlg.cmdOK_Click();
    };
    endGameFor(0, 620);
    QCOMPARE(t->data.Scores[5].Name, QStringLiteral("Eve"));
    QCOMPARE(t->data.Scores[5].Score, Int16(620));
    QCOMPARE(t->data.Scores[2].Name, QString());
    QCOMPARE(t->data.Scores[10].Name, QString());
}

void tst_highscore_window::entryRowFromEmptyNameWhenPositionUnknown()
{
    // Without a position from the game the window falls back on the last
    // row without a name.
    fillTable();
    t->data.Scores[3].Name.clear();
    t->data.Scores[7].Name.clear();
    // Set by hand because CheckHighScore is not called here; that is also why newEntryPosition()
    // is 0, which stands for no known position.
    t->data.State.NewHighScore = true;
    QCOMPARE(t->game.newEntryPosition(), 0);
    frmHighScore dlg(t->game);
    // Entries 3 and 7 have no name, so rows 2 and 6 qualify and the later one wins. Row 2 stays
    // black and entry 3 is still nameless after Accept.
    QCOMPARE(dlg.newEntryRow(), 6);
    QCOMPARE(rowColour(dlg, 6), RedText);
    QCOMPARE(rowColour(dlg, 2), BlackText);
    QCOMPARE(dlg.lblName(6)->text(), QStringLiteral("Ann"));
    dlg.cmdOK_Click();
    QCOMPARE(t->data.Scores[7].Name, QStringLiteral("Ann"));
    QCOMPARE(t->data.Scores[3].Name, QString());
}

void tst_highscore_window::highScoreSound_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QStringList>("played");
    QTest::newRow("speaker") << 2 << 10 << QStringList();
    QTest::newRow("wave files") << 3 << 0 << QStringList{QStringLiteral("/opt/pindrax/sound5.snd")};
}

void tst_highscore_window::highScoreSound()
{
    QFETCH(int, method);
    QFETCH(int, beeps);
    QFETCH(QStringList, played);
    t->data.State.SoundMethod = static_cast<Int16>(method);
    // Starts at -1 so that a window which does not open cannot pass the "wave files" row, where 0
    // beeps are expected.
    int beepsWhileOpen = -1;
    QStringList playedWhileOpen;
    whileOpen = [&](frmHighScore &) {
        // Copies the counts while the window is open. Finding the same values there and after
        // endGameFor shows that the sound comes before the player can act and is not repeated on
        // closing.
        beepsWhileOpen = t->host.beeps;
        playedWhileOpen = t->host.played;
    };
    endGameFor(2, 90);
    QCOMPARE(beepsWhileOpen, beeps);
    QCOMPARE(playedWhileOpen, played);
    QCOMPARE(t->host.beeps, beeps);
    QCOMPARE(t->host.played, played);
}

void tst_highscore_window::closingResetsNewHighScore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window closed") << "close";
    QTest::newRow("rejected") << "reject";
}

void tst_highscore_window::closingResetsNewHighScore()
{
    QFETCH(QString, how);
    bool resetByWindow = false;
    whileOpen = [&](frmHighScore &dlg) {
        dlg.show();
        QVERIFY(t->data.State.NewHighScore);
        if (how == QLatin1String("close"))
            dlg.close();
        else
            dlg.reject();
        QVERIFY(!dlg.isVisible());
        // Read inside the lambda, before control goes back to CheckHighScore, so that a reset made
        // by the game afterwards could not be mistaken for one made by the window.
        resetByWindow = !t->data.State.NewHighScore;
    };
    endGameFor(0, 40);
    QVERIFY(resetByWindow);
    // The entry keeps the offered name; it is never left without one.
    QCOMPARE(t->data.Scores[1].Name, QStringLiteral("Ann"));
}

void tst_highscore_window::escapeDoesNotSkipTheName()
{
    whileOpen = [&](frmHighScore &dlg) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // The Escape key is treated differently from the direct reject() call in
        // closingResetsNewHighScore: with the name still open the key leaves the window and
        // NewHighScore as they were, whereas reject() closes it.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QVERIFY(t->data.State.NewHighScore);
        dlg.cmdOK_Click();
        // Once the name is taken, Escape closes like OK.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    };
    endGameFor(0, 40);
    QCOMPARE(t->data.Scores[1].Name, QStringLiteral("Ann"));
}

void tst_highscore_window::captionsFit_data()
{
    QTest::addColumn<bool>("entry");
    QTest::newRow("view mode") << false;
    QTest::newRow("entry mode") << true;
}

void tst_highscore_window::captionsFit()
{
    QFETCH(bool, entry);
    // The widest a row gets in practice: a long name, the top score, a wide date.
    fillTable();
    // The first name has 25 characters, the most the box accepts, and 32767 is the largest score
    // an Int16 can hold.
    t->data.Scores[1] = HighScoreEntry{QStringLiteral("MARY-ANNE MONTGOMERY-HOLT"), QStringLiteral("28 May 26"), 32767};
    t->data.Scores[2] = HighScoreEntry{QStringLiteral("Wilhelmina Worthington W"), QStringLiteral("30 Sep 99"), 9999};
    t->model.setPlayerName(0, QStringLiteral("WWWWWWWWWW"));
    // The flag alone selects the mode, so both rows can build the dialog directly without playing
    // a game to its end.
    t->data.State.NewHighScore = entry;
    frmHighScore dlg(t->game);
    QCOMPARE(dlg.txtName()->isHidden(), !entry);
    QCOMPARE(dlg.txtName()->maxLength(), 25);
    QCOMPARE(dlg.txtName()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(textColour(dlg.lblShow1()), RedText);
    QCOMPARE(textColour(dlg.lblShow2()), qRgb(0, 0, 128));
    QVERIFY(dlg.lblShow1()->font().italic() && dlg.lblShow1()->font().underline());
    for (const char *name : {"Label2", "Label3", "Label4"}) {
        auto *h = dlg.findChild<QLabel *>(QLatin1String(name));
        // Tests the pointer before using it. As a failure here leaves the function, Label3 can be
        // looked up again below without another check.
        QVERIFY(h && h->font().bold() && h->font().underline());
    }
    QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("Label3"))->alignment() & Qt::AlignRight);
    QVERIFY(dlg.lblScore(0)->alignment() & Qt::AlignRight);
    // Each row sits 240 twips below the one above it.
    for (int r = 1; r < HighScores::Size; ++r)
        QCOMPARE(dlg.lblName(r)->y() - dlg.lblName(0)->y(), twips(240 * r));
    // The three lists are joined so that a failure reports all layout, title and naming faults
    // together, one per line.
    const QStringList faults = test::titledDialogFaults(&dlg) + test::layoutFaults(&dlg) + test::namingFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_highscore_window::tableCatchesUpWithAnotherRun()
{
    // Another run of the game on the account stored a score after this one
    // read the store: the table opened from the menu shows it, and this
    // run's own score entered at the game's end sits with it.
    fillTable();
    for (int p = 1; p <= HighScores::Size; ++p) {
        // The store gets "Other" with 2000 on top and this run's entries one place lower: Name 1
        // with 1000 is second, Name 9 with 200 is tenth and Name 10 has dropped out.
        t->host.store[QString("HighScores/%1Nm").arg(p)] = p == 1 ? QString("Other") : QString("Name %1").arg(p - 1);
        t->host.store[QString("HighScores/%1Sc").arg(p)] = QString::number(p == 1 ? 2000 : 1100 - 100 * (p - 1));
        t->host.store[QString("HighScores/%1Dt").arg(p)] = QString("0%1 Mar 25").arg(p - 1);
    }
    {
        frmHighScore dlg(t->game);
        QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("Other"));
        QCOMPARE(dlg.lblScore(0)->text(), QStringLiteral("2000"));
        QCOMPARE(dlg.lblName(1)->text(), QStringLiteral("Name 1"));
    }
    // The other run clears the table and names one score; this run's three
    // players end their game. Against the table read at the start their
    // scores would enter nowhere; against the store's they all do.
    for (int p = 1; p <= HighScores::Size; ++p) {
        // Leaves Other's 2000 above nine entries of 0, so any score from 1 to 2000 enters below
        // Other.
        t->host.store[QString("HighScores/%1Nm").arg(p)] = p == 1 ? QString("Other") : QString("Pindrax");
        t->host.store[QString("HighScores/%1Sc").arg(p)] = p == 1 ? QString("2000") : QString("0");
        t->host.store[QString("HighScores/%1Dt").arg(p)] = QString();
    }
    whileOpen = [&](frmHighScore &dlg) {
        QCOMPARE(dlg.lblName(0)->text(), QStringLiteral("Other"));
        // opened is 1, 2 and 3 in the three windows, so Ann, Bob and Cy must land on rows 1, 2 and
        // 3. Their turns fill the same boxes, and a later equal score goes below an earlier one.
        QCOMPARE(dlg.newEntryRow(), opened);
        dlg.cmdOK_Click();
    };
    // Cells form the outer loop so that the turns go round the three players in order. Each player
    // fills the last box during the final round, which opens the window once per player.
    for (int cell : BoxCells)
        for (int player = 0; player < 3; ++player)
            t->scoreBox(cell);
    QCOMPARE(opened, 3);
    // Read from the store with no SaveSettings call in the test, so these names were written
    // during play. The fifth entry is still "Pindrax", which shows that three entries went in and
    // no more.
    QCOMPARE(t->host.store.value("HighScores/1Nm"), QStringLiteral("Other"));
    QCOMPARE(t->host.store.value("HighScores/2Nm"), QStringLiteral("Ann"));
    QCOMPARE(t->host.store.value("HighScores/3Nm"), QStringLiteral("Bob"));
    QCOMPARE(t->host.store.value("HighScores/4Nm"), QStringLiteral("Cy"));
    QCOMPARE(t->host.store.value("HighScores/5Nm"), QStringLiteral("Pindrax"));
}

// Creates the QApplication that widgets, focus and key events need before it runs the tests.
QTEST_MAIN(tst_highscore_window)
#include "tst_highscore_window.moc"
