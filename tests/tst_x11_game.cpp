// Whole games played on the real main window with its real side windows, as
// a player would: mouse clicks on the throw button, Stand, the boxes and the
// continue panel, the player setup typed into, the celebration shown, the
// high-score window filled in. Dice and message-box answers are scripted.
// Runs on a real X server (the test script starts Xvfb); without a display it
// falls back to the offscreen platform.

#include "OwnDisplay.h"
#include "TestSupport.h"
#include "GameTable.h"
#include "Modal.h"
#include "ScriptedHost.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmPindrax.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QRadioButton>
#include <QtTest>

using namespace pindrax;
using pindrax::test::onNextModal;

namespace {

using test::Dice;
// One card's turns: box and the dice thrown for it (a five of a kind for Pindrax).
const auto &Card = test::FullCard;
constexpr int CardTotal = test::FullCardTotal;

struct Game6 {
    GameData data;
    ScriptedHost host;
    frmPindrax w{data, host};
    int celebrations = 0;
    QStringList namesToEnter;  // typed into the high-score window, one per entry

    Game6()
    {
        host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
        w.Form_Load();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, test::deadline(20000)));
    }

    // The celebration closes itself after its 42 ticks; run them at once.
    void expectCelebration()
    {
        onNextModal([this](QWidget *modal) {
            auto *groovy = qobject_cast<frmGroovy *>(modal);
            QVERIFY(groovy);
            ++celebrations;
            for (int tick = 0; tick < 42; ++tick)
                groovy->tmrTimer_Timer();
        });
    }
    void expectHighScoreEntries(int count)
    {
        if (count == 0)
            return;
        onNextModal([this, count](QWidget *modal) {
            auto *hs = qobject_cast<frmHighScore *>(modal);
            QVERIFY(hs);
            QVERIFY(hs->txtName()->isVisible());
            const QString name = namesToEnter.isEmpty() ? QString() : namesToEnter.takeFirst();
            hs->txtName()->selectAll();
            if (name.isEmpty())
                QTest::keyClick(hs->txtName(), Qt::Key_Delete);
            else
                QTest::keyClicks(hs->txtName(), name);
            QCOMPARE(hs->lblName(hs->newEntryRow())->text(), name);
            QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);  // Accept
            QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);  // OK closes
            expectHighScoreEntries(count - 1);
        });
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // One turn as the player plays it.
    void playTurn(int cell, Dice dice)
    {
        if (w.pnlClick()->isVisible())
            click(w.pnlClick());
        host.queueThrow(dice);
        const bool five = std::all_of(dice.begin(), dice.end(), [&](int f) { return f == dice[0]; });
        if (five)
            expectCelebration();
        click(w.cmdThrow());
        if (!five)
            click(w.cmdStand());
        QCOMPARE(w.model().phase(), Phase::ChoosingBox);
        click(w.cell(cell));
        QVERIFY(!w.cell(cell)->text().isEmpty());
    }

    void setUpPlayers(const QStringList &names)
    {
        onNextModal([names](QWidget *modal) {
            auto *dlg = qobject_cast<frmPlayers *>(modal);
            QVERIFY(dlg);
            QTest::mouseClick(dlg->optNumPlayers(int(names.size()) - 1), Qt::LeftButton);
            for (int i = 0; i < names.size(); ++i)
                dlg->txtPlayer(i)->setText(names[i]);
            QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
        });
        click(w.cmdOptions());
    }
};

}  // namespace

class TestX11Game : public QObject {
    Q_OBJECT

private slots:
    void onePlayerPlaysAWholeGame();
    void twoPlayersWithUndoAndNewGames();
    void sixPlayersPlayToTheTable();
    void aPersonAgainstTwoComputers();
};

void TestX11Game::onePlayerPlaysAWholeGame()
{
    Game6 g;
    g.setUpPlayers({QStringLiteral("eve ADAMS")});
    QCOMPARE(g.w.optPlayer(0)->text(), QStringLiteral("Eve Adams"));
    for (int turn = 0; turn < 13; ++turn) {
        if (turn == 12) {
            g.namesToEnter = {QStringLiteral("Eve")};
            g.expectHighScoreEntries(1);
        }
        g.playTurn(Card[turn].first, Card[turn].second);
        if (turn < 12)
            QCOMPARE(g.w.pnlStatus()->caption(), QStringLiteral("Eve Adams,  Throw The Dice"));
    }
    QCOMPARE(g.celebrations, 1);
    QCOMPARE(g.w.cell(CellGrandTot)->text(), QString::number(CardTotal));
    QCOMPARE(g.w.lblScores(0)->text(), QString::number(CardTotal));
    QCOMPARE(g.data.Scores[1].Score, Int16(CardTotal));
    QCOMPARE(g.data.Scores[1].Name, QStringLiteral("Eve"));
    QCOMPARE(g.data.Scores[1].Date, QStringLiteral("20 Dec 26"));
    QCOMPARE(g.w.pnlStatus()->caption(),
             QStringLiteral("Congratulations On The High Score Eve Adams !  -  Press F2 For Another Game"));
    QVERIFY(g.w.pnlClick()->isVisible());
    QCOMPARE(g.w.pnlClick()->caption(), QStringLiteral("Click For A New Game"));
    QVERIFY(!g.w.cmdThrow()->isEnabled());
    QVERIFY(!g.w.mnuGame(3)->isEnabled());

    // The panel starts the next game; closing then asks nothing and saves the table.
    g.click(g.w.pnlClick());
    QVERIFY(!g.w.pnlClick()->isVisible());
    QVERIFY(g.w.cell(CellGrandTot)->text().isEmpty());
    QCOMPARE(g.w.pnlStatus()->caption(), QStringLiteral("Eve Adams,  Throw The Dice"));
    g.w.close();
    QVERIFY(!g.w.isVisible());
    QVERIFY(g.host.messages.isEmpty());
    QCOMPARE(g.host.store.value(QStringLiteral("HighScores/1Sc")), QString::number(CardTotal));
    QCOMPARE(g.host.store.value(QStringLiteral("HighScores/1Nm")), QStringLiteral("Eve"));
    QCOMPARE(g.host.store.value(QStringLiteral("HighScores/1Dt")), QStringLiteral("20 Dec 26"));
    QCOMPARE(g.host.store.value(QStringLiteral("HighScores/2Nm")), QStringLiteral("Pindrax"));
}

void TestX11Game::twoPlayersWithUndoAndNewGames()
{
    Game6 g;
    g.setUpPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
    QVERIFY(g.w.optPlayer(1)->isVisible());
    QCOMPARE(g.w.fraPlayer()->height(), twips(1695));

    g.playTurn(CellChance, {1, 2, 3, 4, 6});
    QCOMPARE(g.w.pnlClick()->caption(), QStringLiteral("Bob,  Click To Continue"));
    // Undo while the panel waits for Bob: back to Ann choosing again.
    g.w.mnuGame(3)->trigger();
    QVERIFY(!g.w.pnlClick()->isVisible());
    QVERIFY(!g.w.cmdThrow()->isEnabled());
    QCOMPARE(g.w.pnlStatus()->caption(), QStringLiteral("Ann,  Un-Done Selection,  Choose A New Score Box"));
    g.click(g.w.cell(CellLowStraight));
    QCOMPARE(g.w.cell(CellLowStraight)->text(), QStringLiteral("30"));
    QCOMPARE(g.w.lblScores(0)->text(), QStringLiteral("30"));

    // Bob's turn on his own empty card; F2 now asks, and No keeps everything.
    g.click(g.w.pnlClick());
    QVERIFY(g.w.cell(CellLowStraight)->text().isEmpty());
    QVERIFY(g.w.optPlayer(1)->isChecked());
    g.host.queueAnswer(MsgBoxAnswer::No);
    QVERIFY(QTest::qWaitForWindowActive(&g.w, test::deadline(20000)));
    QTest::keyClick(&g.w, Qt::Key_F2);
    QCOMPARE(g.host.messages.size(), 1);
    QCOMPARE(g.w.pnlStatus()->caption(), QStringLiteral("Bob,  Throw The Dice"));
    // Closing asks too (Bob's card is empty, but Ann has scored); No keeps the game.
    g.host.queueAnswer(MsgBoxAnswer::No);
    g.w.close();
    QVERIFY(g.w.isVisible());
    QCOMPARE(g.host.messages.size(), 2);

    // Play the game out: both players name their entries.
    g.playTurn(CellLowStraight, {1, 2, 3, 4, 6});
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < 2; ++p) {
            const auto &[cell, dice] = Card[round];
            if (cell == CellLowStraight)
                continue;
            if (round == 12 && p == 1) {
                g.namesToEnter = {QStringLiteral("Ann"), QString()};
                g.expectHighScoreEntries(2);
            }
            g.playTurn(cell, dice);
        }
    QCOMPARE(g.data.Scores[1].Name, QStringLiteral("Ann"));
    QCOMPARE(g.data.Scores[2].Name, QStringLiteral("Unknown"));  // Bob left the name empty
    QCOMPARE(g.data.Scores[2].Score, Int16(CardTotal));
    QCOMPARE(g.w.pnlStatus()->caption(),
             QStringLiteral("Congratulations On The High Score Bob !  -  Press F2 For Another Game"));

    // After the game F2 asks nothing.
    QVERIFY(QTest::qWaitForWindowActive(&g.w, test::deadline(20000)));
    QTest::keyClick(&g.w, Qt::Key_F2);
    QCOMPARE(g.host.messages.size(), 2);
    QCOMPARE(g.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));
    QVERIFY(g.w.cmdThrow()->isEnabled());
}

void TestX11Game::sixPlayersPlayToTheTable()
{
    Game6 g;
    const QStringList names = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo"};
    g.setUpPlayers(names);
    QCOMPARE(g.w.fraPlayer()->height(), twips(2895));
    QCOMPARE(g.w.cmdExit()->y(), twips(3000));
    for (int round = 0; round < 13; ++round)
        for (int p = 0; p < 6; ++p) {
            if (round == 12 && p == 5) {
                g.namesToEnter = names;
                g.expectHighScoreEntries(6);
            }
            g.playTurn(Card[round].first, Card[round].second);
        }
    QCOMPARE(g.celebrations, 6);
    for (int i = 1; i <= 6; ++i) {
        QCOMPARE(g.data.Scores[i].Name, names[i - 1]);  // equal scores keep the players' order
        QCOMPARE(g.data.Scores[i].Score, Int16(CardTotal));
    }
    QCOMPARE(g.data.Scores[7].Name, QStringLiteral("Pindrax"));
    for (int p = 0; p < 6; ++p)
        QCOMPARE(g.data.Cards[p][CellGrandTot], CellValue(CardTotal));
    QCOMPARE(g.w.pnlClick()->caption(), QStringLiteral("Click For A New Game"));
    g.click(g.w.pnlClick());
    for (int p = 0; p < 6; ++p)
        QCOMPARE(g.w.lblScores(p)->text(), QStringLiteral("0"));
    QCOMPARE(g.w.optPlayer(5)->text(), QStringLiteral("Flo"));
}

namespace {

// The person's dice are scripted; the computers' come from a fixed sequence
// of their own once the script has run out.
class ComputersDiceHost : public ScriptedHost {
public:
    double rnd() override
    {
        if (!randoms.empty())
            return ScriptedHost::rnd();
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return double(seed >> 11) / double(1ull << 53);
    }
    std::uint64_t seed = 14;
};

}  // namespace

void TestX11Game::aPersonAgainstTwoComputers()
{
    GameData data;
    ComputersDiceHost host;
    host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
    frmPindrax w(data, host);
    w.setComputerPace(0);
    w.Form_Load();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w, test::deadline(20000)));
    auto click = [](QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); };

    // Every celebration, whoever threw, runs its ticks at once; a high-score
    // window takes Ann's name.
    int celebrations = 0;
    int highScoreWindows = 0;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, &w, [&celebrations, &highScoreWindows] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("handled").toBool())
            return;
        modal->setProperty("handled", true);
        if (auto *groovy = qobject_cast<frmGroovy *>(modal)) {
            ++celebrations;
            for (int tick = 0; tick < 42; ++tick)
                groovy->tmrTimer_Timer();
        } else if (auto *hs = qobject_cast<frmHighScore *>(modal)) {
            ++highScoreWindows;
            QTest::keyClicks(hs->txtName(), QStringLiteral("Ann"));
            QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);
            QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);
        }
    });

    // Three seats by keyboard in the real dialog: Ann, an Expert and a Casual.
    onNextModal([](QWidget *modal) {
        auto *dlg = qobject_cast<frmPlayers *>(modal);
        QVERIFY(dlg);
        QTest::mouseClick(dlg->optNumPlayers(2), Qt::LeftButton);
        dlg->txtPlayer(0)->setText(QStringLiteral("Ann"));
        dlg->cboSeat(1)->setFocus();
        QTest::keyClick(dlg->cboSeat(1), Qt::Key_E);
        dlg->cboSeat(2)->setFocus();
        QTest::keyClick(dlg->cboSeat(2), Qt::Key_C);
        QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
    });
    click(w.cmdOptions());
    QCOMPARE(w.optPlayer(1)->text(), QStringLiteral("Expert 2"));
    QCOMPARE(w.optPlayer(2)->text(), QStringLiteral("Casual 3"));
    watch.start();

    for (int turn = 0; turn < 13; ++turn) {
        // Ann's turn comes round by itself (the first time once the
        // Expert's table is worked out, which a sanitizer build on a busy
        // machine takes a while over).
        QTRY_VERIFY2_WITH_TIMEOUT(data.State.CurrentPlayer == 0
                                      && (w.pnlClick()->isVisible() || w.model().phase() == Phase::BeforeFirstThrow),
                                  qPrintable(QStringLiteral("turn %1: player %2 on turn, status \"%3\"")
                                                 .arg(turn)
                                                 .arg(data.State.CurrentPlayer)
                                                 .arg(w.pnlStatus()->caption())),
                                  test::deadline(90000));
        if (w.pnlClick()->isVisible())
            click(w.pnlClick());
        const auto &[cell, dice] = Card[turn];
        host.queueThrow(dice);
        click(w.cmdThrow());
        if (w.model().phase() == Phase::Throwing)
            click(w.cmdStand());
        QCOMPARE(w.model().phase(), Phase::ChoosingBox);
        click(w.cell(cell));
        QVERIFY(w.mnuGame(3)->isEnabled());  // Ann's own box can be taken back
    }
    // The computers finish the last round, and only Ann is offered the table.
    QTRY_VERIFY_WITH_TIMEOUT(w.model().phase() == Phase::GameOver, test::deadline(30000));
    QCOMPARE(highScoreWindows, 1);
    QVERIFY(celebrations >= 1);  // Ann's five fours at least
    QCOMPARE(data.Cards[0][CellGrandTot], CellValue(CardTotal));
    QCOMPARE(data.Scores[1].Score, Int16(CardTotal));
    QCOMPARE(data.Scores[1].Name, QStringLiteral("Ann"));
    QCOMPARE(data.Scores[2].Score, Int16(0));
    QVERIFY(!w.mnuGame(3)->isEnabled());
    QCOMPARE(w.pnlStatus()->caption(),
             QStringLiteral("Casual 3 Is A Computer Player, So No High Score  -  Press F2 For Another Game"));
}

int main(int argc, char *argv[])
{
    // On an X server of its own: its windows wait to be active, and on the
    // server the tests share another test's window may take the focus.
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestX11Game test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_game.moc"
