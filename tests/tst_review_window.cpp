// The review and statistics windows on the real main window: the two Game
// menu items beside Hint, the menu's order and access keys kept; each
// window opened from the menu and by assistive technology's press action;
// what they show taken from the game's record and the history, figure by
// figure, charts and tables alike; a moment's still; the table worked out
// while the review waits; the costs of games finished without the table
// worked out and written into the history; the Expert's scores simulated
// once and kept; Clear after its question; a history that cannot be read;
// the layout with six long names. With PINDRAX_SHOTS set to a folder, the
// windows are saved there as pictures.

#include "FigureChecks.h"
#include "LayoutChecks.h"
#include "Modal.h"
#include "ReviewGames.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "game/History.h"
#include "ui/Charts.h"
#include "ui/frmReview.h"
#include "ui/frmStatistics.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace pindrax;
namespace st = pindrax::strategy;

namespace {

// Does nothing unless PINDRAX_SHOTS is set and not empty, so the calls scattered through the tests
// cost next to nothing in an ordinary run. The results of mkpath and save are not looked at:
// pictures never decide a test.
void saveShot(QWidget *w, const QString &what)
{
    const QString folder = qEnvironmentVariable("PINDRAX_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(what + QStringLiteral(".png")));
}

QString cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// For views that have a model but no items, such as the cost table. A QTableWidget is a QTableView
// too, but overload resolution prefers the nearer type, so widgets still go to the function above.
QString cell(const QTableView *t, int row, int column)
{
    return t->model()->index(row, column).data().toString();
}

// A figure shown with one decimal ("+12.3", "-0.4", "254.6") in tenths.
qint64 tenths(const QString &shown)
{
    bool ok = false;
    const double x = QLocale::c().toDouble(QString(shown).remove(QLatin1Char('+')), &ok);
    const qsizetype point = shown.indexOf(QLatin1Char('.'));
    if (!ok || point < 0 || shown.size() - point - 1 != 1) {
        qWarning("not a figure with one decimal: \"%s\"", qPrintable(shown));
        return std::numeric_limits<qint64>::min() / 4;
    }
    return std::llround(10 * x);
}

// A main window whose computers only move when the test moves them.
struct Table : test::WindowTable {
    // names() has to be static: it runs to feed the base class, before this object exists. The
    // seats are given afterwards, in the body.
    explicit Table(const QList<test::Seating> &seats) : WindowTable(names(seats))
    {
        // The pace is set before any seat is handed to a computer and before the window is shown,
        // so no computer gets the chance to move by itself in between.
        w.setComputerPace(1000000000);
        for (int p = 0; p < int(seats.size()); ++p)
            w.model().setSeat(p, seats[p].seat);
        w.show();
        // QVERIFY leaves the function it stands in with a plain return, which a constructor
        // allows. A helper that returns a value could not use it.
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::deadline(20000)));
    }
    static QStringList names(const QList<test::Seating> &seats)
    {
        QStringList n;
        for (const test::Seating &s : seats)
            n << s.name;
        return n;
    }
};

// The order matters: tests take index 0 for Ann, 1 for Bob and 2 for Deep, in the players' table
// as well as in the statistics' list. There the computer comes last in any case, since people are
// listed first.
const QList<test::Seating> ThreeAtTheTable = {
    {QStringLiteral("Ann"), Seat::Person}, {QStringLiteral("Bob"), Seat::Person}, {QStringLiteral("Deep"), Seat::Expert}};

// Opens the window the action leads to, runs `look` on it there, and
// closes it; false when no such window opened.
template <typename Window>
bool lookAt(const std::function<void()> &open, const std::function<void(Window *)> &look)
{
    // The callback is put in place before open() is called, because the dialog is expected to
    // appear and be closed again while open() is still running. That is also why `seen` and `look`
    // can be captured by reference and `seen` read straight afterwards.
    bool seen = false;
    test::onNextModal([&](QWidget *modal) {
        auto *w = qobject_cast<Window *>(modal);
        if (w) {
            seen = true;
            look(w);
        }
        // Any modal window is rejected, the expected kind or not. If a wrong one stayed open, its
        // event loop would keep open() from returning and the test would hang rather than get
        // false. The cast relies on the modal window being a QDialog.
        static_cast<QDialog *>(modal)->reject();
    });
    open();
    return seen;
}

// Finds the menu's accessible child that stands for the given action by comparing the object
// behind it, not its caption or position. Null when the menu has no accessible interface or no
// child matches; the caller checks for that before pressing.
QAccessibleActionInterface *menuItemActions(QMenu *menu, QAction *action)
{
    QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu);
    if (!m)
        return nullptr;
    for (int i = 0; i < m->childCount(); ++i) {
        QAccessibleInterface *child = m->child(i);
        if (child && child->object() == action)
            return child->actionInterface();
    }
    return nullptr;
}

}  // namespace

class TestReviewWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theGameMenuKeepsItsItems();
    void openedFromTheMenu();
    void openedByAccessibility();
    void reviewShowsEveryPlayer();
    void aMomentShowsItsStill();
    void reviewWaitsForTheTable();
    void statisticsShowTheHistory();
    void theCostChartCountsWholeGames();
    void costsAreWorkedOutAndStored();
    void clearAsksFirst();
    void oneGameIsOneGame();
    void anUnreadableHistory();
    void noGameFinishedYet();
    void tablesReadAsAScreenReaderReadsThem();
    void layoutWithLongNames();
    void resizedWindowsKeepEveryCaptionWhole();
    void theCurveKeepsHeadroom();
    void bandsFollowTheScores_data();
    void bandsFollowTheScores();
    void aLowScorerSeesHisOwnBands();
    void statisticsOpenOnThePersonWhoPlayedLast_data();
    void statisticsOpenOnThePersonWhoPlayedLast();
    void theExpertsDashesAreExplained();

private:
    std::string expertScores_;
};

void TestReviewWindow::initTestCase()
{
    // Every test's Expert scores in a folder of its own: the first window
    // that needs them works them out.
    static QTemporaryDir cache;
    // The folder is static so that it outlives this function: a plain local would delete itself on
    // return and take the path's folder with it before the first window used it.
    expertScores_ = cache.filePath(QStringLiteral("expert.txt")).toStdString();
    frmStatistics::setExpertScoresPath(expertScores_);
}

// Compares the captions of the whole menu in order, separators as "-", then the access keys, then
// when the two items are enabled.
void TestReviewWindow::theGameMenuKeepsItsItems()
{
    Table t({{"Ann", Seat::Person}});
    auto *menu = t.w.findChild<QMenu *>(QStringLiteral("mnuGameMenu"));
    QVERIFY(menu);
    QStringList captions;
    for (const QAction *a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"&New Game", "-", "&Undo", "&Hint", "&Review Game...", "St&atistics...",
                                    "&Sound Setup...", "&Dice Colour", "-", "&Multiplayer Setup...",
                                    "View &Other Players Scores...", "&View High Scores...", "-", "E&xit"}));
    // Every access key of the menu once.
    QStringList keys;
    for (const QString &c : captions) {
        // The access key is the letter after the ampersand. In "St&atistics..." the ampersand is
        // at 2, so the key is A; S already belongs to "&Sound Setup...". Separators have no
        // ampersand and are skipped.
        const qsizetype amp = c.indexOf(QLatin1Char('&'));
        if (amp < 0)
            continue;
        const QString key = c.mid(amp + 1, 1).toUpper();
        QVERIFY2(!keys.contains(key), qPrintable(key + QStringLiteral(" twice")));
        keys << key;
    }
    // The number of an item is not its place in the menu: item 13 is the fifth entry and item 14
    // the sixth. Code that looks items up by number depends on these two staying as they are.
    QCOMPARE(t.w.mnuGame(13)->objectName(), QStringLiteral("mnuGame(13)"));
    QCOMPARE(t.w.mnuGame(14)->objectName(), QStringLiteral("mnuGame(14)"));
    // The review is for a game with something in it; the statistics always.
    QVERIFY(!t.w.mnuGame(13)->isEnabled());
    QVERIFY(t.w.mnuGame(14)->isEnabled());
    // One throw is enough to put something in the record and enable the review. A new game,
    // started without its question, empties the record and disables the item again.
    t.host.queueThrow({1, 2, 3, 4, 5});
    t.w.game().cmdThrow_Click();
    QVERIFY(t.w.mnuGame(13)->isEnabled());
    t.w.game().NewGame(NewGameQuestion::DontAsk);
    QVERIFY(!t.w.mnuGame(13)->isEnabled());
}

// A click on the item in the open menu, as a mouse makes it.
void TestReviewWindow::openedFromTheMenu()
{
    Table t({{"Ann", Seat::Person}});
    // The review item is disabled while the record is empty, so a throw has to come before the
    // loop reaches item 13.
    t.host.queueThrow({6, 6, 6, 1, 2});
    t.w.game().cmdThrow_Click();
    auto *menu = t.w.findChild<QMenu *>(QStringLiteral("mnuGameMenu"));
    for (int item : {13, 14}) {
        // popup() returns at once, unlike exec(), so the test can go on and click. The geometry is
        // asked for after the menu is on the screen, and is in the menu's own coordinates, which
        // is what mouseClick expects.
        menu->popup(t.w.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu, test::deadline(20000)));
        const QRect where = menu->actionGeometry(t.w.mnuGame(item));
        const bool opened = item == 13 ? lookAt<frmReview>([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, where.center()); },
                                                           [](frmReview *r) { QVERIFY(r->isVisible()); })
                                       : lookAt<frmStatistics>([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, where.center()); },
                                                               [](frmStatistics *s) { QVERIFY(s->isVisible()); });
        QVERIFY2(opened, qPrintable(t.w.mnuGame(item)->text()));
        // The second item must not be tried while the first dialog is still the active modal
        // window, as that would block the menu.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), test::deadline(20000));
    }
}

void TestReviewWindow::openedByAccessibility()
{
    Table t({{"Ann", Seat::Person}});
    t.host.queueThrow({6, 6, 6, 1, 2});
    t.w.game().cmdThrow_Click();
    auto *menu = t.w.findChild<QMenu *>(QStringLiteral("mnuGameMenu"));
    for (int item : {13, 14}) {
        // The same two windows, reached without mouse or coordinates: the accessible action of the
        // menu item is asked whether it offers a press, and the press is then carried out.
        QAccessibleActionInterface *actions = menuItemActions(menu, t.w.mnuGame(item));
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(actions->actionNames().join(',')));
        const auto press = [actions] { actions->doAction(QAccessibleActionInterface::pressAction()); };
        const bool opened = item == 13 ? lookAt<frmReview>(press, [](frmReview *) {})
                                       : lookAt<frmStatistics>(press, [](frmStatistics *) {});
        QVERIFY2(opened, qPrintable(t.w.mnuGame(item)->text()));
    }
}

// Three players to the end, one of them the Expert: every figure of the
// window is the review's, the Expert's cost 0.000, every player's start,
// luck and cost adding up to the score.
void TestReviewWindow::reviewShowsEveryPlayer()
{
    Table t(ThreeAtTheTable);
    t.w.strategyTable().waitUntilReady();
    const test::Levels levels(*[&] {
        static st::Table table;
        if (!table.ready())
            table.loadOrCompute(st::Table::defaultCachePath(), 4);
        return &table;
    }());
    {
        test::ModalWatch watch;  // the celebrations and the high-score windows
        test::playWholeGame(t.w.game(), t.host, levels, ThreeAtTheTable, 5, true);
    }
    QCOMPARE(t.w.model().phase(), Phase::GameOver);
    QVERIFY(t.w.mnuGame(13)->isEnabled());
    const std::vector<review::PlayerReview> expected = review::reviewGame(t.w.game().record(), levels.expert);
    frmReview r(t.w.game(), t.w.strategyTable(), &t.w);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r, test::deadline(20000)));
    QCOMPARE(r.reviews().size(), std::size_t(3));
    QCOMPARE(r.grdPlayers()->rowCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const review::PlayerReview &e = expected[p];
        QCOMPARE(cell(r.grdPlayers(), p, 0), ThreeAtTheTable[p].name);
        QCOMPARE(cell(r.grdPlayers(), p, 2), QStringLiteral("254.6"));
        // One decimal, each figure within a last digit of its own, and as
        // shown they add up: start + luck - cost = the final score.
        const qint64 start = tenths(cell(r.grdPlayers(), p, 2)), luck = tenths(cell(r.grdPlayers(), p, 3)),
                     cost = tenths(cell(r.grdPlayers(), p, 4));
        QVERIFY2(cell(r.grdPlayers(), p, 3).startsWith(e.luck >= 0 ? '+' : '-'), qPrintable(cell(r.grdPlayers(), p, 3)));
        QVERIFY2(std::abs(double(luck) - 10 * e.luck) <= 1.0 + 1e-9, qPrintable(cell(r.grdPlayers(), p, 3)));
        QVERIFY2(std::abs(double(cost) - 10 * e.cost) <= 1.0 + 1e-9, qPrintable(cell(r.grdPlayers(), p, 4)));
        QCOMPARE(cell(r.grdPlayers(), p, 5), QString::number(t.data.Cards[p][CellGrandTot].value_or(-1)));
        QCOMPARE(start + luck - cost, 10 * qint64(e.score));
        // The curve is the player's, point by point.
        QCOMPARE(r.picCurve()->lines()[p].points.size(), e.curve.size());
        QCOMPARE(r.picCurve()->lines()[p].points.back().y(), e.now);
    }
    QCOMPARE(cell(r.grdPlayers(), 1, 1), QStringLiteral("Person"));
    QCOMPARE(cell(r.grdPlayers(), 2, 1), QStringLiteral("Expert Computer"));
    QCOMPARE(cell(r.grdPlayers(), 2, 4), QStringLiteral("0.0"));
    QCOMPARE(r.picCurve()->xAxis().title, QStringLiteral("Turn"));
    QCOMPARE(r.picCurve()->yAxis().title, QStringLiteral("Expected final score"));
    QVERIFY(r.picCurve()->xAxis().ticks.size() == 13);

    for (int p = 0; p < 3; ++p) {
        r.cboPlayer()->setCurrentIndex(p);
        const review::PlayerReview &e = expected[p];
        QVERIFY2(r.lblFigures()->text().contains(QStringLiteral("cost ") + cell(r.grdPlayers(), p, 4)),
                 qPrintable(r.lblFigures()->text()));
        QVERIFY2(r.lblFigures()->text().contains(QStringLiteral("luck ") + cell(r.grdPlayers(), p, 3)),
                 qPrintable(r.lblFigures()->text()));
        QVERIFY(r.lblFigures()->text().startsWith(e.name + ':'));
        // Thirteen turns and their sum, each turn's figures adding up as
        // shown to its expected score, and all of them to the game's.
        QCOMPARE(r.grdTurns()->rowCount(), 14);
        qint64 luck = 0, cost = 0, value = tenths(cell(r.grdPlayers(), p, 2));
        for (int row = 0; row < 13; ++row) {
            const qint64 turnLuck = tenths(cell(r.grdTurns(), row, 3)), turnCost = tenths(cell(r.grdTurns(), row, 4));
            QVERIFY2(std::abs(double(turnCost) - 10 * e.turns[row].cost) <= 1.0 + 1e-9, qPrintable(cell(r.grdTurns(), row, 4)));
            QVERIFY2(std::abs(double(turnLuck) - 10 * e.turns[row].luck) <= 1.0 + 1e-9, qPrintable(cell(r.grdTurns(), row, 3)));
            value += turnLuck - turnCost;
            QCOMPARE(tenths(cell(r.grdTurns(), row, 5)), value);
            QCOMPARE(cell(r.grdTurns(), row, 1), QLatin1String(st::boxName(*e.turns[row].box)));
            luck += turnLuck;
            cost += turnCost;
        }
        QCOMPARE(tenths(cell(r.grdTurns(), 13, 3)), luck);
        QCOMPARE(tenths(cell(r.grdTurns(), 13, 4)), cost);
        QCOMPARE(cell(r.grdTurns(), 13, 4), cell(r.grdPlayers(), p, 4));
        QCOMPARE(cell(r.grdTurns(), 13, 3), cell(r.grdPlayers(), p, 3));
        QCOMPARE(cell(r.grdTurns(), 13, 2), cell(r.grdPlayers(), p, 5));
        QCOMPARE(value, 10 * qint64(e.score));
        // The moments, costliest first, each a cost that reads as one.
        const std::vector<const review::Decision *> top = review::costliest(e, e.decisions.size());
        QVERIFY(r.grdMoments()->rowCount() <= 10);
        double before = 1e9;
        for (int row = 0; row < r.grdMoments()->rowCount(); ++row) {
            const qint64 shown = tenths(cell(r.grdMoments(), row, 0));
            QVERIFY2(shown > 0, qPrintable(cell(r.grdMoments(), row, 0)));
            const auto d = std::find_if(top.begin(), top.end(), [&](const review::Decision *x) {
                return std::abs(10 * x->cost - double(shown)) <= 1.0 + 1e-9 && x->cost <= before
                       && QString::number(x->turn + 1) == cell(r.grdMoments(), row, 1);
            });
            QVERIFY2(d != top.end(), qPrintable(cell(r.grdMoments(), row, 0)));
            before = (*d)->cost;
        }
        if (ThreeAtTheTable[p].seat == Seat::Expert)
            QCOMPARE(r.grdMoments()->rowCount(), 0);
        else
            QVERIFY(r.grdMoments()->rowCount() > 0);
        r.tabReview()->setCurrentIndex(0);
        saveShot(&r, QStringLiteral("review-curve-%1").arg(p));
        r.tabReview()->setCurrentIndex(1);
        saveShot(&r, QStringLiteral("review-moments-%1").arg(p));
        r.tabReview()->setCurrentIndex(2);
        saveShot(&r, QStringLiteral("review-turns-%1").arg(p));
        r.tabReview()->setCurrentIndex(3);
        saveShot(&r, QStringLiteral("review-steps-%1").arg(p));
    }
}

void TestReviewWindow::aMomentShowsItsStill()
{
    Table t({{"Ann", Seat::Person}});
    t.w.strategyTable().waitUntilReady();
    // A first throw of 6 6 6 1 1, all thrown again, then Stand: two costly choices.
    t.host.queueThrow({6, 6, 6, 1, 1});
    t.w.game().cmdThrow_Click();
    t.host.queueThrow({2, 3, 4, 5, 5});
    t.w.game().cmdThrow_Click();
    t.w.game().cmdStand_Click();
    t.w.game().Box_Click(CellChance);
    frmReview r(t.w.game(), t.w.strategyTable(), &t.w);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r, test::deadline(20000)));
    r.tabReview()->setCurrentIndex(1);
    QVERIFY(r.grdMoments()->rowCount() >= 2);
    // The first moment is shown at once; a click on another shows that one.
    QVERIFY(r.picStill()->decision());
    const review::Decision *first = r.picStill()->decision();
    QVERIFY(std::abs(double(tenths(cell(r.grdMoments(), 0, 0))) - 10 * first->cost) <= 1.0 + 1e-9);
    QVERIFY2(r.picStill()->accessibleDescription().endsWith(QStringLiteral("(%1)").arg(cell(r.grdMoments(), 0, 0))),
             qPrintable(r.picStill()->accessibleDescription()));
    const QRect second = r.grdMoments()->visualRect(r.grdMoments()->model()->index(1, 3));
    QTest::mouseClick(r.grdMoments()->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(r.picStill()->decision());
    QVERIFY(std::abs(double(tenths(cell(r.grdMoments(), 1, 0))) - 10 * r.picStill()->decision()->cost) <= 1.0 + 1e-9);
    QCOMPARE(r.picStill()->accessibleDescription().contains(cell(r.grdMoments(), 1, 3)), true);
    // The texts of the moves.
    QStringList played, best;
    for (int row = 0; row < r.grdMoments()->rowCount(); ++row) {
        played << cell(r.grdMoments(), row, 3);
        best << cell(r.grdMoments(), row, 4);
    }
    QVERIFY2(played.contains(QStringLiteral("hold nothing and throw")), qPrintable(played.join('|')));
    QVERIFY2(best.contains(QStringLiteral("hold 6 6 6 and throw")), qPrintable(best.join('|')));
    QVERIFY2(played.contains(QStringLiteral("stand")), qPrintable(played.join('|')));
    saveShot(&r, QStringLiteral("review-still"));
    // From the keyboard: the list takes the focus, the arrow moves the still.
    r.grdMoments()->setFocus();
    r.grdMoments()->setCurrentCell(0, 0);
    QTest::keyClick(r.grdMoments(), Qt::Key_Down);
    QVERIFY2(r.picStill()->accessibleDescription().endsWith(QStringLiteral("(%1)").arg(cell(r.grdMoments(), 1, 0))),
             qPrintable(r.picStill()->accessibleDescription()));
}

// Before the table is ready the review says how far the work is, and fills
// in by itself when it comes.
void TestReviewWindow::reviewWaitsForTheTable()
{
    QTemporaryDir cache;
    Table t({{"Ann", Seat::Person}});
    // The path lies in a folder that does not exist inside a new, empty one, so there is no file
    // to load and the table has to be computed. `fresh` is declared before the window that uses it
    // and so is destroyed after it.
    StrategyTable fresh(cache.filePath(QStringLiteral("none/strategy.bin")).toStdString());
    t.host.queueThrow({6, 6, 6, 1, 1});
    t.w.game().cmdThrow_Click();
    frmReview r(t.w.game(), fresh, &t.w);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r, test::deadline(20000)));
    QVERIFY(fresh.started());
    // The work runs while the test waits for the window, and may already be over on a quick
    // machine. The waiting text is therefore checked only if the table is still not ready.
    if (!fresh.ready()) {
        QVERIFY2(r.pnlStatus()->caption().startsWith(QStringLiteral("Working out the best play")),
                 qPrintable(r.pnlStatus()->caption()));
        QVERIFY(r.reviews().empty());
    }
    // Nothing is called to refresh the window: the test only lets events run until the reviews
    // appear, then checks that the status line has been emptied.
    QTRY_VERIFY_WITH_TIMEOUT(!r.reviews().empty(), test::deadline(120000));
    QCOMPARE(r.grdPlayers()->rowCount(), 1);
    QCOMPARE(r.pnlStatus()->caption(), QString());
}

namespace {

// The history of some finished games of three players, made by the game itself.
QByteArray someHistory(Table &t, const test::Levels &levels, int games)
{
    // Each finished game adds one line per player to the host's history, so with three players 6
    // games make 18 entries. The number 100 + g differs from game to game. Most callers ignore the
    // result and read t.host.history, which later changes too.
    test::ModalWatch watch;  // the celebrations and the high-score windows
    for (int g = 0; g < games; ++g)
        test::playWholeGame(t.w.game(), t.host, levels, ThreeAtTheTable, 100 + std::uint64_t(g), false);
    return t.host.history;
}

const st::Table &ownTable()
{
    // One table for all the tests that need it, loaded or computed on the first call and kept
    // until the program ends, so the levels built on it never outlive it. It is separate from the
    // window's table, which these calls leave untouched.
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 4);
    return table;
}

}  // namespace

void TestReviewWindow::statisticsShowTheHistory()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 6);
    // A damaged line and a game of a later form among them.
    t.host.history.insert(t.host.history.indexOf('\n') + 1, "P1\tdamaged\n");
    t.host.history += "P9\tof a later form\n";
    const history::Read read = history::parse(t.host.history);
    QCOMPARE(read.damaged, 1);
    t.w.model().selectPlayer(1);
    t.data.State.CurrentPlayer = 1;
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
    // People first, then the computer by its level; the player on turn first shown.
    QCOMPARE(s.cboPlayer()->count(), 3);
    QCOMPARE(s.cboPlayer()->itemText(0), QStringLiteral("Ann"));
    QCOMPARE(s.cboPlayer()->itemText(1), QStringLiteral("Bob"));
    QCOMPARE(s.cboPlayer()->itemText(2), QStringLiteral("Deep (Expert Computer)"));
    QCOMPARE(s.cboPlayer()->currentIndex(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QVERIFY(s.expertScores());
    QCOMPARE(s.expertScores()->games, 100000);
    QVERIFY2(std::abs(s.expertScores()->mean() - 254.586) < 3 * 59.2 / std::sqrt(100000.0),
             qPrintable(QString::number(s.expertScores()->mean())));
    for (int index = 0; index < 3; ++index) {
        s.cboPlayer()->setCurrentIndex(index);
        const history::Stats st = history::stats(s.history(), s.players()[index]);
        QCOMPARE(st.games, 6);
        QCOMPARE(cell(s.grdFigures(), 0, 1), QStringLiteral("6"));
        QCOMPARE(cell(s.grdFigures(), 1, 1), QString::number(st.mean, 'f', 3));
        QCOMPARE(cell(s.grdFigures(), 2, 1), QString::number(st.stddev, 'f', 3));
        QCOMPARE(cell(s.grdFigures(), 3, 1), QString::number(st.best));
        QCOMPARE(cell(s.grdFigures(), 4, 1), QString::number(st.worst));
        QCOMPARE(cell(s.grdFigures(), 1, 2), QString::number(s.expertScores()->mean(), 'f', 3));
        QCOMPARE(s.grdFigures()->horizontalHeaderItem(1)->text(), s.players()[index].name);
        // The histogram: the bars are the player's shares, the line the Expert's.
        std::vector<int> scores;
        for (const history::Entry *e : st.entries)
            scores.push_back(e->score);
        const frmStatistics::ScoreBins band = s.bins();
        const std::vector<int> bins = history::bins(scores, band.from, band.width, band.count);
        QCOMPARE(s.picScores()->bars().size(), std::size_t(1));
        QCOMPARE(s.picScores()->lines().size(), std::size_t(1));
        QCOMPARE(s.grdScores()->rowCount(), band.count);
        for (int b = 0; b < band.count; ++b) {
            QCOMPARE(s.picScores()->bars()[0].values[b], 100.0 * bins[b] / 6);
            QCOMPARE(cell(s.grdScores(), b, 1), QString::number(bins[b]));
        }
        QCOMPARE(s.picScores()->xAxis().title, QStringLiteral("Final score"));
        QVERIFY(s.picScores()->bars()[0].name.startsWith(s.players()[index].name));
        QVERIFY(s.picScores()->lines()[0].name.startsWith(QStringLiteral("Expert Computer")));
        // Every game in the table, the oldest first.
        QCOMPARE(s.grdCost()->model()->rowCount(), 6);
        for (int g = 0; g < 6; ++g) {
            QCOMPARE(cell(s.grdCost(), g, 3), QString::number(st.entries[g]->score));
            QCOMPARE(cell(s.grdCost(), g, 4), QString::number(*st.entries[g]->cost, 'f', 3));
        }
        for (int page = 0; page < 3; ++page) {
            s.tabStatistics()->setCurrentIndex(page);
            saveShot(&s, QStringLiteral("statistics-%1-%2").arg(index).arg(page));
        }
    }
    QCOMPARE(cell(s.grdFigures(), 7, 1), QStringLiteral("0.000"));  // the Expert's own games cost nothing
    QCOMPARE(s.pnlStatus()->caption(), QStringLiteral("One damaged line of the history was passed over."));
}

// The games along the cost chart are counted in whole games, each named
// once, whatever their number.
void TestReviewWindow::theCostChartCountsWholeGames()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    // The history ends with a line break, so the split leaves an empty last piece; the test for
    // "P" below drops it.
    const QList<QByteArray> lines = someHistory(t, levels, 6).split('\n');
    // For each length the first lines are kept as long as the text parses to no more than three
    // entries per game: with games at 2, the first six entries. The host's history is replaced
    // before the window is built, since that is when it is read.
    for (int games = 1; games <= 6; ++games) {
        QByteArray text;
        for (const QByteArray &l : lines)
            if (l.startsWith("P") && history::parse(text + l + '\n').entries.size() <= std::size_t(3 * games))
                text += l + '\n';
        t.host.history = text;
        t.w.model().selectPlayer(0);
        t.data.State.CurrentPlayer = 0;
        frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
        QCOMPARE(s.grdCost()->model()->rowCount(), games);
        QStringList labels;
        for (const ChartTick &tick : s.picCost()->xAxis().ticks) {
            // An axis divided evenly without regard to whole numbers could place a tick at 1.5 for
            // two games; each tick must be whole and within 1 and the number of games.
            QVERIFY2(tick.at == std::floor(tick.at) && tick.at >= 1 && tick.at <= games,
                     qPrintable(QStringLiteral("%1 games: a tick at %2").arg(games).arg(tick.at)));
            QCOMPARE(tick.label, QString::number(tick.at));
            labels << tick.label;
        }
        // removeDuplicates returns how many labels it took out, so 0 means that no game is named
        // twice.
        QVERIFY2(!labels.isEmpty() && labels.first() == QStringLiteral("1") && labels.removeDuplicates() == 0,
                 qPrintable(QStringLiteral("%1 games: %2").arg(games).arg(labels.join(' '))));
    }
}

// Games finished while the table was not at hand carry no cost; the window
// works them out, shows them, and writes them into the history, each line
// as it was but for its cost.
void TestReviewWindow::costsAreWorkedOutAndStored()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 4);
    // A copy of the text without costs, used twice: to compare line by line after the rewrite, and
    // to put the history back for the last part.
    const QByteArray before = t.host.history;
    for (const history::Entry &e : history::parse(before).entries)
        QVERIFY(!e.cost);
    {
        frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
        QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
        // All twelve costs go into the history in one rewrite, not one for each line or game.
        QCOMPARE(t.host.historyRewrites, 1);
        const history::Read read = history::parse(t.host.history);
        QCOMPARE(read.entries.size(), std::size_t(12));
        const history::Read old = history::parse(before);
        for (std::size_t i = 0; i < read.entries.size(); ++i) {
            QVERIFY(read.entries[i].cost);
            // The turns are read back from the history's own text and reviewed afresh, so the
            // stored cost is checked against the game it stands beside. The tolerance of 5e-7 is
            // half a unit in the sixth decimal.
            const auto turns = history::turnsOf(t.host.history, read.entries[i]);
            PlayerRecord r;
            r.turns = *turns;
            QVERIFY(std::abs(*read.entries[i].cost - review::reviewPlayer(r, levels.expert).cost) < 5e-7);
            // Each line is cut out by the offsets of its own text: adding costs lengthens the
            // lines, so later ones start further on in the new history than in the old. The old
            // line with the cost put in must equal the new one byte for byte.
            QCOMPARE(history::withCost(before.mid(old.entries[i].lineStart, old.entries[i].lineLength), *read.entries[i].cost),
                     t.host.history.mid(read.entries[i].lineStart, read.entries[i].lineLength));
        }
        s.cboPlayer()->setCurrentIndex(0);
        QVERIFY(cell(s.grdFigures(), 7, 1) != QStringLiteral("not known yet"));
        QCOMPARE(s.picCost()->lines().front().points.size(), std::size_t(4));
    }
    // Opened again: nothing left to work out, nothing written.
    {
        frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
        // No waiting here: with every cost stored and the Expert's scores kept, the window must be
        // settled as soon as it is built. The count of rewrites stays at 1 from the first window.
        QVERIFY(s.settled());
        QCOMPARE(t.host.historyRewrites, 1);
    }
    // A history that cannot take them: shown all the same, and said.
    t.host.history = before;
    t.host.historyRewrites = 0;
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    // Set only after the window has been built, so the history has already been read and just the
    // writing back fails. Set earlier, it would give the case of anUnreadableHistory instead.
    t.host.historyFails = true;
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QCOMPARE(t.host.history, before);
    QCOMPARE(s.pnlStatus()->caption(), QStringLiteral("The costs worked out could not be stored in the history."));
    QVERIFY(cell(s.grdCost(), 0, 4) != QStringLiteral("not known yet"));
}

void TestReviewWindow::clearAsksFirst()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 2);
    t.host.history += "P7\tsomething later\n";
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    // Taken after the window has settled, because storing the costs changes the text. An earlier
    // copy would differ from the history for that reason alone, and the comparisons below would
    // fail.
    const QByteArray before = t.host.history;
    s.cboPlayer()->setCurrentIndex(1);  // Bob
    t.host.messages.clear();
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled. No comes first, to show that the history is left exactly as it was.
    t.host.queueAnswer(MsgBoxAnswer::No);
    QTest::mouseClick(s.cmdClear(), Qt::LeftButton);
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, QStringLiteral("Forget all 2 games of Bob?\rThis cannot be undone."));
    QCOMPARE(t.host.messages[0].style, MsgBoxStyle::YesNoDefaultNo);
    QCOMPARE(t.host.history, before);
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    QTest::mouseClick(s.cmdClear(), Qt::LeftButton);
    // Only Bob's lines may go. The line of a later form cannot be read, yet it has to survive the
    // rewriting.
    QCOMPARE(t.host.history, history::withoutPlayer(before, {QStringLiteral("Bob"), Seat::Person}));
    QVERIFY(t.host.history.contains("P7\tsomething later\n"));
    QCOMPARE(s.cboPlayer()->count(), 2);
    // Two games of three players are six entries; without Bob's two, four remain.
    QCOMPARE(history::parse(t.host.history).entries.size(), std::size_t(4));
    // The computer's games go apart from a person's of the same name.
    s.cboPlayer()->setCurrentIndex(1);
    QCOMPARE(s.cboPlayer()->currentText(), QStringLiteral("Deep (Expert Computer)"));
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    QTest::mouseClick(s.cmdClear(), Qt::LeftButton);
    QCOMPARE(s.cboPlayer()->count(), 1);
    QCOMPARE(s.cboPlayer()->currentText(), QStringLiteral("Ann"));
}

// A player with a single finished game reads of one game, not of "1 games".
void TestReviewWindow::oneGameIsOneGame()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 1);
    t.w.model().selectPlayer(0);
    t.data.State.CurrentPlayer = 0;
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QCOMPARE(s.cboPlayer()->currentText(), QStringLiteral("Ann"));
    const history::Stats st = history::stats(s.history(), s.players()[0]);
    QCOMPARE(st.games, 1);
    // The description goes on after the first semicolon; only the part about the player's own
    // games is compared.
    QCOMPARE(s.picScores()->accessibleDescription().section(QLatin1Char(';'), 0, 0),
             QStringLiteral("Ann: one game, score %1").arg(st.best));
    QCOMPARE(s.picCost()->accessibleDescription(),
             QStringLiteral("Ann: a cost of %1 in one game").arg(*st.entries[0]->cost, 0, 'f', 3));
    t.host.messages.clear();
    t.host.queueAnswer(MsgBoxAnswer::No);
    QTest::mouseClick(s.cmdClear(), Qt::LeftButton);
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, QStringLiteral("Forget the one game of Ann?\rThis cannot be undone."));
}

void TestReviewWindow::anUnreadableHistory()
{
    Table t({{"Ann", Seat::Person}});
    // Set before the window is built, so the first reading already fails. The window must still
    // open and settle, with no players, Clear disabled and a count of 0.
    t.host.historyFails = true;
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QCOMPARE(s.pnlStatus()->caption(), QStringLiteral("The history of games cannot be read."));
    QCOMPARE(s.cboPlayer()->count(), 0);
    QVERIFY(!s.cmdClear()->isEnabled());
    QCOMPARE(cell(s.grdFigures(), 0, 1), QStringLiteral("0"));
}

namespace {
// Declared here because the definition comes further down. The unnamed namespaces of one source
// file are all the same namespace, so this is the same function.
QStringList shown(QAbstractItemView *view);
}

// Before any game is finished there is nothing to hold against the Expert's
// games: nothing is worked out, and no figure claims to be on its way.
void TestReviewWindow::noGameFinishedYet()
{
    // No Expert's scores kept from the tests before, in memory or on file.
    QTemporaryDir none;
    // Both steps are needed: the scores may be on file or still in memory from an earlier window,
    // and either would hide whether this one sets off the work.
    frmStatistics::setExpertScoresPath(none.filePath(QStringLiteral("expert.txt")).toStdString());
    frmStatistics::forgetExpertScores();
    // A failing QVERIFY returns from the middle of the test, and the guard restores the shared
    // path even then. The scores in memory are dropped as well, so the next window reads the
    // shared file again.
    const auto restore = qScopeGuard([this] {
        frmStatistics::setExpertScoresPath(expertScores_);
        frmStatistics::forgetExpertScores();
    });
    Table t({{"Ann", Seat::Person}});
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QCOMPARE(s.pnlStatus()->caption(), QStringLiteral("No game has been finished on this account yet."));
    // The strongest sign that nothing was worked out: the window has not even started its strategy
    // table.
    QVERIFY(!t.w.strategyTable().started());
    // The table's name, its headings and all its rows are searched at once, so the words may not
    // turn up in any cell.
    const QStringList figures = shown(s.grdFigures());
    QVERIFY2(!figures.join('\n').contains(QStringLiteral("being worked out")), qPrintable(figures.join('\n')));
    QCOMPARE(cell(s.grdFigures(), 0, 2), QStringLiteral("-"));
    const QStringList scores = shown(s.grdScores());
    QVERIFY2(!scores.join('\n').contains(QStringLiteral("being worked out")), qPrintable(scores.join('\n')));
}

namespace {

// A table as assistive technology reads it, cell by cell, with its headings.
QStringList spoken(QAbstractItemView *view)
{
    QStringList out;
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(view);
    if (!i || i->role() != QAccessible::Table || !i->tableInterface())
        return {QStringLiteral("<no table>")};
    QAccessibleTableInterface *t = i->tableInterface();
    out << i->text(QAccessible::Name);
    QStringList headings;
    for (int c = 0; c < t->columnCount(); ++c)
        headings << t->columnDescription(c);
    out << headings.join('|');
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t->columnCount(); ++c) {
            QAccessibleInterface *cell = t->cellAt(r, c);
            row << (cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>"));
        }
        out << row.join('|');
    }
    return out;
}

// The counterpart of spoken(), taken from the view's accessible name and its model without going
// through the accessible interface.
QStringList shown(QAbstractItemView *view)
{
    QStringList out;
    out << view->accessibleName();
    QStringList headings;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        headings << view->model()->headerData(c, Qt::Horizontal).toString();
    out << headings.join('|');
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            row << view->model()->index(r, c).data().toString();
        out << row.join('|');
    }
    return out;
}

}  // namespace

// Every figure of the charts is in a table, and a screen reader reads each
// table whole: its name, its headings and every cell as shown.
void TestReviewWindow::tablesReadAsAScreenReaderReadsThem()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 2);
    frmReview r(t.w.game(), t.w.strategyTable(), &t.w);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r, test::deadline(20000)));
    r.cboPlayer()->setCurrentIndex(0);  // a person, with moments to read
    for (QTableWidget *table : {r.grdPlayers(), r.grdMoments(), r.grdTurns(), r.grdSteps()}) {
        const QStringList heard = spoken(table);
        QCOMPARE(heard, shown(table));
        QVERIFY(heard.size() > 2);
    }
    QCOMPARE(spoken(r.grdTurns()).value(1), QStringLiteral("Turn|Box|Scored|Luck|Cost|Expected After"));
    // Every point of the curve as a row a screen reader reads: the start,
    // each throw with its luck and each choice with its cost, and the
    // expected final score after it, which is the one before plus the luck
    // less the cost as they are read.
    const QStringList steps = spoken(r.grdSteps());
    QCOMPARE(steps.value(0), QStringLiteral("The curve of the player chosen, step by step"));
    QCOMPARE(steps.value(1), QStringLiteral("Turn|Step|Expected Score|Luck|Cost"));
    const review::PlayerReview &ann = r.reviews()[0];
    QCOMPARE(steps.size(), 2 + qsizetype(ann.curve.size()));
    QCOMPARE(steps.value(2), QStringLiteral("|before the first throw|254.6||"));
    qint64 before = 2546;
    for (std::size_t i = 0; i < ann.steps.size(); ++i) {
        const QStringList row = steps.value(qsizetype(i) + 3).split('|');
        QCOMPARE(row.size(), 5);
        QCOMPARE(row[0], QString::number(ann.steps[i].turn + 1));
        const bool thrown = ann.steps[i].kind == review::Step::Kind::Throw;
        QVERIFY2(thrown ? row[1].startsWith(QStringLiteral("throw %1: ").arg(ann.steps[i].throwNumber)) && row[4].isEmpty()
                        : !row[1].startsWith(QStringLiteral("throw")) && row[3].isEmpty(),
                 qPrintable(steps.value(qsizetype(i) + 3)));
        const qint64 value = tenths(row[2]);
        QVERIFY2(std::abs(double(value) - 10 * ann.curve[i + 1].value) <= 1.5 + 1e-9, qPrintable(steps.value(qsizetype(i) + 3)));
        QCOMPARE(value, before + (thrown ? tenths(row[3]) : -tenths(row[4])));
        before = value;
    }
    QCOMPARE(before, 10 * qint64(ann.score));
    // Tab reaches it, as every table of the review.
    QList<QWidget *> reachedInReview;
    for (int page = 0; page < r.tabReview()->count(); ++page) {
        r.tabReview()->setCurrentIndex(page);
        QWidget *w = r.cboPlayer();
        for (int i = 0; i < 12; ++i) {
            reachedInReview << w;
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                w = w->nextInFocusChain();
        }
    }
    for (QWidget *table : std::initializer_list<QWidget *>{r.grdPlayers(), r.grdMoments(), r.grdTurns(), r.grdSteps()})
        QVERIFY2(reachedInReview.contains(table), qPrintable(table->objectName()));
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(r.picCurve());
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Expected final score under perfect play"));
    QVERIFY2(chart->text(QAccessible::Description).startsWith(QStringLiteral("Ann from 254.6 to ")),
             qPrintable(chart->text(QAccessible::Description)));

    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    for (QAbstractItemView *table : std::initializer_list<QAbstractItemView *>{s.grdFigures(), s.grdScores(), s.grdCost()}) {
        const QStringList heard = spoken(table);
        QCOMPARE(heard, shown(table));
        QVERIFY(heard.size() > 2);
    }
    // Tab reaches every table.
    QList<QWidget *> reached;
    s.activateWindow();
    for (int page = 0; page < 3; ++page) {
        s.tabStatistics()->setCurrentIndex(page);
        QWidget *w = s.cboPlayer();
        for (int i = 0; i < 12; ++i) {
            reached << w;
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                w = w->nextInFocusChain();
        }
    }
    for (QWidget *table : std::initializer_list<QWidget *>{s.grdFigures(), s.grdScores(), s.grdCost()})
        QVERIFY2(reached.contains(table), qPrintable(table->objectName()));
}

void TestReviewWindow::layoutWithLongNames()
{
    const QList<test::Seating> six = {{"Maximilian Wolfgang", Seat::Person}, {"Bartholomew Fitz", Seat::Person},
                                      {"Wilhelmina Grey", Seat::Beginner}, {"Archibald Q", Seat::Casual},
                                      {"Gwendolyn Mary", Seat::Good}, {"Montgomery Burns", Seat::Expert}};
    Table t(six);
    const test::Levels levels(ownTable());
    t.w.strategyTable().waitUntilReady();
    {
        test::ModalWatch watch;
        test::playWholeGame(t.w.game(), t.host, levels, six, 9, false);
    }
    for (QDialog *d : std::initializer_list<QDialog *>{new frmReview(t.w.game(), t.w.strategyTable(), &t.w),
                                                       new frmStatistics(t.w.game(), t.w.strategyTable(), &t.w)}) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d, test::deadline(20000)));
        if (auto *s = qobject_cast<frmStatistics *>(d))
            QTRY_VERIFY_WITH_TIMEOUT(s->settled(), test::deadline(120000));
        auto *tabs = d->findChild<QTabWidget *>();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            const QStringList faults = test::captionFaults(d) + test::placementFaults(d) + test::namingFaults(d)
                                       + test::resizableDialogFaults(d);
            QVERIFY2(faults.isEmpty(), qPrintable(d->objectName() + QStringLiteral(" page %1:\n").arg(page)
                                                  + faults.join(QLatin1Char('\n'))));
            saveShot(d, QStringLiteral("%1-six-%2").arg(d->objectName()).arg(page));
        }
        delete d;
    }
}

namespace {

// Everything a window of figures must keep at any size: every caption whole
// and in its place, every control named, every painted text in its room, a
// table narrower than its columns scrolling across to them.
QStringList faultsAtThisSize(QDialog *d)
{
    QStringList faults;
    auto *tabs = d->findChild<QTabWidget *>();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (const QString &f : test::captionFaults(d) + test::placementFaults(d) + test::namingFaults(d)
                                    + test::resizableDialogFaults(d)
                                    + test::drawnFaults(d, test::TablesAcross::MayScroll))
            faults << QStringLiteral("%1 at %2 x %3, page %4: %5")
                          .arg(d->objectName()).arg(d->width()).arg(d->height()).arg(page).arg(f);
    }
    tabs->setCurrentIndex(0);
    return faults;
}

}  // namespace

// Made smaller down to its minimum, and larger, each window of figures
// keeps every caption whole; the charts and tables grow with it.
void TestReviewWindow::resizedWindowsKeepEveryCaptionWhole()
{
    const QList<test::Seating> six = {{"Maximilian Wolfgang", Seat::Person}, {"Bartholomew Fitz", Seat::Person},
                                      {"Wilhelmina Grey", Seat::Beginner}, {"Archibald Q", Seat::Casual},
                                      {"Gwendolyn Mary", Seat::Good}, {"Montgomery Burns", Seat::Expert}};
    Table t(six);
    const test::Levels levels(ownTable());
    t.w.strategyTable().waitUntilReady();
    {
        test::ModalWatch watch;
        for (std::uint64_t g = 0; g < 2; ++g)
            test::playWholeGame(t.w.game(), t.host, levels, six, 9 + g, false);
    }
    frmReview review(t.w.game(), t.w.strategyTable(), &t.w);
    frmStatistics stats(t.w.game(), t.w.strategyTable(), &t.w);
    for (QDialog *d : std::initializer_list<QDialog *>{&review, &stats}) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d, test::deadline(20000)));
        if (auto *s = qobject_cast<frmStatistics *>(d))
            QTRY_VERIFY_WITH_TIMEOUT(s->settled(), test::deadline(120000));
        review.cboPlayer()->setCurrentIndex(0);  // a person with moments
        QApplication::processEvents();
        const QSize opened = d->size();
        const QSize least = d->minimumSize();
        qInfo("%s: opens at %d x %d, at least %d x %d", qPrintable(d->objectName()), opened.width(), opened.height(),
              least.width(), least.height());
        // Small enough for a screen of 1024 x 768 at scale 2 (512 x 384
        // points) with a panel and a title bar.
        QVERIFY2(least.width() <= 500 && least.height() <= 340,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        QVERIFY(least.width() < opened.width() && least.height() < opened.height());
        const QSize grabbed = d->findChild<ChartView *>()->size();
        for (const QSize &size : {least, QSize(least.width(), opened.height()), QSize(opened.width(), least.height()),
                                  (least + opened) / 2, opened, opened * 3 / 2}) {
            d->resize(size);
            QApplication::processEvents();
            QCOMPARE(d->size(), size);
            const QStringList faults = faultsAtThisSize(d);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            saveShot(d, QStringLiteral("%1-%2x%3").arg(d->objectName()).arg(size.width()).arg(size.height()));
        }
        // Larger, the chart is larger; and never below the minimum.
        QVERIFY(d->findChild<ChartView *>()->width() > grabbed.width());
        d->resize(least - QSize(50, 50));
        QApplication::processEvents();
        QCOMPARE(d->size(), least);
        d->hide();
    }
}

// Above the highest line of the curve there is room, the axis ending on a
// tick past it; below the lowest too.
void TestReviewWindow::theCurveKeepsHeadroom()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    t.w.strategyTable().waitUntilReady();
    for (std::uint64_t seed : {5, 6, 7}) {
        {
            test::ModalWatch watch;
            test::playWholeGame(t.w.game(), t.host, levels, ThreeAtTheTable, seed, false);
        }
        frmReview r(t.w.game(), t.w.strategyTable(), &t.w);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r, test::deadline(20000)));
        double low = 1e9, high = -1e9;
        for (const ChartLine &l : r.picCurve()->lines())
            for (const QPointF &p : l.points) {
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
        const ChartAxis &y = r.picCurve()->yAxis();
        const double range = y.max - y.min;
        QVERIFY2(y.max - high >= 0.05 * range && low - y.min >= 0.05 * range,
                 qPrintable(QStringLiteral("lines %1..%2 on an axis %3..%4").arg(low).arg(high).arg(y.min).arg(y.max)));
        QVERIFY(!y.ticks.empty());
        QCOMPARE(y.ticks.back().at, y.max);
        QCOMPARE(y.ticks.front().at, y.min);
        // In pixels too: the highest point lies clear of the plot's top.
        const double top = r.picCurve()->toPixel({0, high}).y() - r.picCurve()->plotRect().top();
        QVERIFY2(top >= 0.05 * r.picCurve()->plotRect().height(), qPrintable(QString::number(top)));
    }
}

void TestReviewWindow::bandsFollowTheScores_data()
{
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<int>("expertLow");   // the Expert's games from here
    QTest::addColumn<int>("expertHigh");  // to here, none when below 0
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::newRow("a low scorer alone") << QList<int>{22, 45, 77} << -1 << -1 << 20 << 20 << 3;
    QTest::newRow("a low scorer beside the Expert") << QList<int>{22, 45, 77} << 130 << 400 << 20 << 20 << 19;
    QTest::newRow("within the Expert's") << QList<int>{180, 250, 300} << 130 << 400 << 120 << 20 << 14;
    QTest::newRow("a high scorer") << QList<int>{200, 610} << 130 << 400 << 120 << 40 << 13;
    QTest::newRow("far apart") << QList<int>{5, 1290} << 130 << 400 << 0 << 100 << 13;
    QTest::newRow("one game") << QList<int>{254} << -1 << -1 << 240 << 20 << 2;
    QTest::newRow("nothing yet") << QList<int>{} << -1 << -1 << 120 << 20 << 16;
    QTest::newRow("the Expert alone") << QList<int>{} << 130 << 400 << 120 << 20 << 14;
}

// The histogram's bands hold the player's scores and the bulk of the
// Expert's; wider bands only where twenty of them would not hold them.
void TestReviewWindow::bandsFollowTheScores()
{
    QFETCH(QList<int>, scores);
    QFETCH(int, expertLow);
    QFETCH(int, expertHigh);
    QFETCH(int, from);
    QFETCH(int, width);
    QFETCH(int, count);
    ScoreDistribution expert;
    if (expertLow >= 0) {
        // 1000 games evenly over the range, and a game far out either side
        // that the bulk leaves out.
        expert.counts.assign(1500, 0);
        expert.counts[2] = 1;
        expert.counts[1400] = 1;
        for (int g = 0; g < 998; ++g)
            ++expert.counts[std::size_t(expertLow + g * (expertHigh - expertLow) / 997)];
        expert.games = 1000;
    }
    const frmStatistics::ScoreBins bins = frmStatistics::scoreBins(std::vector<int>(scores.begin(), scores.end()),
                                                                   expertLow >= 0 ? &expert : nullptr);
    QCOMPARE(bins.from, from);
    QCOMPARE(bins.width, width);
    QCOMPARE(bins.count, count);
}

// A person whose games end between 22 and 77 sees them spread over bands of
// their own, not all in one bar "below 140".
void TestReviewWindow::aLowScorerSeesHisOwnBands()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 6);
    t.w.model().selectPlayer(0);
    t.data.State.CurrentPlayer = 0;
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QVERIFY(s.expertScores());
    QCOMPARE(s.cboPlayer()->currentText(), QStringLiteral("Ann"));
    const history::Stats st = history::stats(s.history(), s.players()[0]);
    QVERIFY2(st.worst < 100 && st.best - st.worst > 25, qPrintable(QStringLiteral("%1..%2").arg(st.worst).arg(st.best)));
    const frmStatistics::ScoreBins b = s.bins();
    // Her worst game lies in a band that starts at or below it, not in one
    // that also holds everything below; her games fill more than one bar.
    QVERIFY2(b.from <= st.worst && st.worst < b.from + b.width,
             qPrintable(QStringLiteral("bands from %1 by %2; her worst %3").arg(b.from).arg(b.width).arg(st.worst)));
    int bars = 0;
    for (double share : s.picScores()->bars()[0].values)
        bars += share > 0;
    QVERIFY(bars >= 2);
    // The band of her worst game is read as the band it is.
    const int band = (st.worst - b.from) / b.width;
    QCOMPARE(cell(s.grdScores(), band, 0),
             band == 0 ? QStringLiteral("below %1").arg(b.from + b.width)
                       : QStringLiteral("%1 to %2").arg(b.from + band * b.width).arg(b.from + (band + 1) * b.width - 1));
    QVERIFY(cell(s.grdScores(), band, 1).toInt() >= 1);
    // And the Expert's games lie in the bands too, most of them in bands of their own.
    const std::vector<std::int64_t> theirs = s.expertScores()->bins(b.from, b.width, b.count);
    QVERIFY(theirs.front() + theirs.back() < s.expertScores()->games / 50);
}

void TestReviewWindow::statisticsOpenOnThePersonWhoPlayedLast_data()
{
    QTest::addColumn<int>("onTurn");
    QTest::addColumn<QStringList>("seatsNow");  // "" keeps a seat as it was
    QTest::addColumn<QString>("opened");
    QTest::newRow("after the Expert's turn") << 2 << QStringList{"", "", ""} << "Bob";
    QTest::newRow("Ann on turn") << 0 << QStringList{"", "", ""} << "Ann";
    QTest::newRow("Bob on turn") << 1 << QStringList{"", "", ""} << "Bob";
    QTest::newRow("Ann a computer now") << 0 << QStringList{"Casual", "", ""} << "Bob";
    QTest::newRow("no person at the table") << 0 << QStringList{"Casual", "Good", ""} << "Bob";
}

// The window opens on the person who played last, never on a computer's seat.
void TestReviewWindow::statisticsOpenOnThePersonWhoPlayedLast()
{
    QFETCH(int, onTurn);
    QFETCH(QStringList, seatsNow);
    QFETCH(QString, opened);
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 1);
    for (int p = 0; p < 3; ++p) {
        if (seatsNow[p] == QLatin1String("Casual"))
            t.w.model().setSeat(p, Seat::Casual);
        else if (seatsNow[p] == QLatin1String("Good"))
            t.w.model().setSeat(p, Seat::Good);
    }
    if (seatsNow[1] == QLatin1String("Good")) {
        // Whoever sits there now under other names: nobody of the history.
        t.w.model().setPlayerName(0, QStringLiteral("Carl"));
        t.w.model().setPlayerName(1, QStringLiteral("Gina"));
        // The person of the newest game of the history is Bob, after Ann.
    }
    t.w.model().selectPlayer(onTurn);
    t.data.State.CurrentPlayer = static_cast<Int16>(onTurn);
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    QCOMPARE(s.cboPlayer()->currentText(), opened);
}

// Where the Expert's column says "-", the window says why.
void TestReviewWindow::theExpertsDashesAreExplained()
{
    Table t(ThreeAtTheTable);
    const test::Levels levels(ownTable());
    someHistory(t, levels, 1);
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(s.settled(), test::deadline(120000));
    QStringList dashed;
    for (int row = 0; row < s.grdFigures()->rowCount(); ++row)
        if (cell(s.grdFigures(), row, 2) == QLatin1String("-"))
            dashed << cell(s.grdFigures(), row, 0);
    QCOMPARE(dashed, (QStringList{"Upper bonus", "Five of a kind rolled"}));
    QVERIFY(s.lblNote()->isVisible());
    QCOMPARE(s.lblNote()->text(), QStringLiteral("\"-\" in the Expert's column: its 100,000 simulated games keep only "
                                                 "their final scores, so they tell nothing of the upper bonus or of "
                                                 "five of a kind."));
    QCOMPARE(s.lblNote()->accessibleName(), s.lblNote()->text());
    // The note is read with the figures: Tab reaches the table above it.
    QCOMPARE(s.lblNote()->parentWidget(), s.grdFigures()->parentWidget());
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestReviewWindow)
#include "tst_review_window.moc"
