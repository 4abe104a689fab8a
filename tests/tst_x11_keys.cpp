// The game played from the keyboard on a real X server: T throws and clicks
// the continue panel, 1 to 5 click the dice, Tab and Space choose a box; a
// mouse click leaves no focus mark behind, and no box keeps the focus when
// another card comes or a new game starts. The focus follows play, its
// dotted frame seen: to the first open box when a box must be chosen, to
// the throw button once it is scored, never to a player's button during a
// throw, to the panel after the game; the arrow keys move among the open
// boxes. The access keys, F1 and F2 keep
// working, and the drop-down menus read in the menu bar's face.

#include "TestSupport.h"
#include "Modal.h"
#include "OwnDisplay.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "ui/frmAbout.h"
#include "ui/frmPindrax.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QShortcut>
#include <QtTest>

using namespace pindrax;

namespace {

struct Table : test::WindowTable {
    test::ModalWatch modals;  // the celebration runs through, other side windows close

    explicit Table(const QStringList &names = {QStringLiteral("Ann")}) : WindowTable(names)
    {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, test::deadline(20000)));
    }
    // A key as the player presses it: to whatever holds the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // A key pressed on the keyboard, through the X server to whatever window
    // has its focus ("ctrl+n", "F2", "s"): xdotool's key names. Returns once
    // the application has had the key's release, so that the key has done
    // whatever it does.
    // Waits until the X server gives the keyboard to `target`'s window, and
    // asks for it again while it does not: Qt may count a window active a
    // moment before the server has moved the focus (or after a late focus
    // change has taken it elsewhere), and a key on X goes where the server
    // says.
    static bool focusOnX(QWidget *target)
    {
        QWidget *window = target->window();
        const QString wanted = QString::number(window->winId());
        QString focus;
        const bool given = QTest::qWaitFor(
            [&] {
                QProcess f;
                f.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
                f.waitForFinished(test::deadline(10000));
                focus = QString::fromLatin1(f.readAllStandardOutput().trimmed());
                if (focus == wanted)
                    return true;
                window->activateWindow();
                return false;
            },
            test::deadline(20000));
        if (!given)
            qWarning("the X server kept the keyboard on window %s, not on %s (%s)", qPrintable(focus),
                     qPrintable(wanted), qPrintable(window->objectName()));
        return given;
    }
    // Presses keys through the X server on `target`'s window, once it has
    // the keyboard, and waits until they have been handled.
    static bool pressOnX(const QString &keys, QWidget *target)
    {
        if (!focusOnX(target))
            return false;
        struct Releases : QObject {
            int seen = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
                    return false;
                const auto *k = static_cast<QKeyEvent *>(e);
                const bool modifier = k->key() == Qt::Key_Control || k->key() == Qt::Key_Shift
                                      || k->key() == Qt::Key_Alt || k->key() == Qt::Key_Meta;
                seen += !k->isAutoRepeat() && (e->type() == QEvent::KeyRelease || !modifier);
                return false;
            }
        } releases;
        qApp->installEventFilter(&releases);
        const int run = QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        // The chord's own key pressed, or any key of it released, is enough
        // to know the press has been handled, as they come in order. (A key
        // that closes its window may leave its release with no window of
        // this program to go to.)
        const bool arrived = QTest::qWaitFor([&] { return releases.seen > 0; }, test::deadline(10000));
        qApp->removeEventFilter(&releases);
        if (run != 0)
            qWarning("xdotool key %s failed (%d)", qPrintable(keys), run);
        return run == 0 && arrived;
    }
    bool boxHasFocus() const
    {
        for (int c : BoxCells)
            if (w.cell(c)->hasFocus())
                return true;
        return false;
    }
    // Tab until a score box holds the focus; returns it, or -1.
    int tabToABox()
    {
        // After a side window (the celebration) the window takes the focus
        // back through the X server: as a player would, wait for it.
        if (!QTest::qWaitFor([this] { return w.isActiveWindow(); }, test::deadline(20000)))
            return -1;
        for (int i = 0; i < 60; ++i) {
            press(Qt::Key_Tab);
            for (int c : BoxCells)
                if (w.cell(c)->hasFocus())
                    return c;
        }
        return -1;
    }
};

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void throwKeyThrowsAndContinues();
    void throwKeyStartsTheNextGame();
    void digitKeysDoWhatAClickOnTheDieDoes_data();
    void digitKeysDoWhatAClickOnTheDieDoes();
    void aWholeTurnFromTheKeyboard();
    void keysLeaveTheComputersTurnAlone();
    void mouseClickLeavesNoFocusOnABox();
    void noBoxKeepsTheFocusForTheNextCard();
    void noBoxKeepsTheFocusForANewGame();
    void accessKeysAndFunctionKeysStillWork();
    void menusUseTheMenuBarsFace();
    void noKeyIsTakenTwice();
    void desktopKeysDoWhatTheirMenuItemsDo_data();
    void desktopKeysDoWhatTheirMenuItemsDo();
    void standKeyStands_data();
    void standKeyStands();
    void standKeyInsideTheGameMenuIsTheMenus();
    void escapeClosesTheAboutBox();
    void scoredBoxHandsTheFocusOn_data();
    void scoredBoxHandsTheFocusOn();
    void firstFocusIsShown();
    void idleWindowTakesNoTimers();
    void focusGoesToTheFirstOpenBox_data();
    void focusGoesToTheFirstOpenBox();
    void mouseScoredBoxHandsTheFocusToTheThrowButton_data();
    void mouseScoredBoxHandsTheFocusToTheThrowButton();
    void throwNeverSendsTheFocusToAPlayerButton();
    void arrowKeysMoveAmongTheOpenBoxes();
    void panelTakesTheFocusAfterTheGame();
};

namespace {

// Dark pixels along the top line of a dotted focus frame `inset` logical
// pixels inside w, as the screen shows w now: a frame drawn there has a
// dark pixel at every other step.
int focusFrameDots(QWidget *w, int inset)
{
    const QImage img = w->grab().toImage();
    const qreal ratio = img.devicePixelRatio();
    const int y = int(inset * ratio);
    int dark = 0;
    for (int x = int((inset + 2) * ratio); x < img.width() - int((inset + 2) * ratio); ++x)
        dark += qGray(img.pixel(x, y)) < 64;
    return dark;
}

// The dotted frame shows on the control that holds the focus: a box's a
// pixel inside its border, the throw button's inside its bevel.
bool frameShows(QWidget *w)
{
    const int inset = qobject_cast<SSCommand *>(w) ? 4 : 2;
    return focusFrameDots(w, inset) >= std::max(5, (w->width() - 2 * inset) / 5);
}

}  // namespace

void TestKeys::throwKeyThrowsAndContinues()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    for (const char *count : {"1st Throw, 2 Remaining", "2nd Throw, 1 Remaining"}) {
        t.host.queueThrow({1, 2, 3, 4, 6});
        t.press(Qt::Key_T);
        QVERIFY2(t.w.pnlStatus()->caption().contains(QLatin1String(count)), qPrintable(t.w.pnlStatus()->caption()));
    }
    t.host.queueThrow({1, 2, 3, 4, 6});
    t.press(Qt::Key_T);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Choose A Score Box"));
    // No fourth throw: the button is off, and the key asks for no dice (the
    // scripted host would throw with none left).
    QVERIFY(!t.w.cmdThrow()->isEnabled());
    t.press(Qt::Key_T);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Choose A Score Box"));
    QTest::mouseClick(t.w.cell(CellLowStraight), Qt::LeftButton);
    QVERIFY(t.w.pnlClick()->isVisible());
    // The key clicks the continue panel that lies over the throw button.
    t.press(Qt::Key_T);
    QVERIFY(!t.w.pnlClick()->isVisible());
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Bob,  Throw The Dice"));
    QVERIFY(t.w.optPlayer(1)->isChecked());
}

void TestKeys::throwKeyStartsTheNextGame()
{
    Table t;
    t.w.game().CheckHighScore(0);  // the game has ended for its last player
    QCOMPARE(t.w.pnlClick()->caption(), QStringLiteral("Click For A New Game"));
    t.press(Qt::Key_T);
    QVERIFY(!t.w.pnlClick()->isVisible());
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));
}

void TestKeys::digitKeysDoWhatAClickOnTheDieDoes_data()
{
    QTest::addColumn<int>("die");
    QTest::addColumn<bool>("thrown");
    for (int i = 0; i < DiceCount; ++i) {
        QTest::addRow("key %d before the first throw", i + 1) << i << false;
        QTest::addRow("key %d after a throw", i + 1) << i << true;
    }
}

void TestKeys::digitKeysDoWhatAClickOnTheDieDoes()
{
    QFETCH(int, die);
    QFETCH(bool, thrown);
    Table byKey;
    Table byClick;
    if (thrown) {
        for (Table *t : {&byKey, &byClick}) {
            t->host.queueThrow({2, 3, 4, 5, 6});
            QTest::mouseClick(t->w.cmdThrow(), Qt::LeftButton);
        }
    }
    const auto state = [](Table &t) {
        QStringList s;
        for (int i = 0; i < DiceCount; ++i)
            s << t.w.cmdHold(i)->caption() + QLatin1Char('/') + QString::number(t.w.shpHold(i)->isVisible());
        return s + QStringList{t.w.pnlStatus()->caption()};
    };
    for (int round = 0; round < 2; ++round) {
        byKey.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&byKey.w, test::deadline(20000)));
        byKey.press(Qt::Key_1 + die);
        QTest::mouseClick(byClick.w.imgDice(die), Qt::LeftButton);
        QCOMPARE(state(byKey), state(byClick));
        QCOMPARE(byKey.w.model().die(die).held, thrown && round == 0);
    }
}

void TestKeys::aWholeTurnFromTheKeyboard()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.host.queueThrow({4, 4, 1, 4, 2});
    t.press(Qt::Key_T);
    t.press(Qt::Key_1);
    t.press(Qt::Key_2);
    t.press(Qt::Key_4);
    t.host.queueThrow({4, 4, 4, 4, 3});
    t.press(Qt::Key_T);
    QCOMPARE(t.w.model().die(2).face, 4);
    t.host.queueThrow({4, 4, 4, 4, 4});
    t.press(Qt::Key_T);
    QVERIFY(t.w.pnlStatus()->caption().contains(QLatin1String("Pindrax")));
    // Tab to the Pindrax box and score it with Space.
    int box = -1;
    for (int i = 0; i < 60 && box != CellPindrax; ++i)
        box = t.tabToABox();
    QCOMPARE(box, int(CellPindrax));
    t.press(Qt::Key_Space);
    QCOMPARE(t.w.cell(CellPindrax)->caption(), QStringLiteral("50"));
    t.press(Qt::Key_T);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Bob,  Throw The Dice"));
}

void TestKeys::keysLeaveTheComputersTurnAlone()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Cas")});
    t.w.model().setSeat(1, Seat::Casual);
    t.w.setComputerPace(60000);  // the computer waits; the keys are tried meanwhile
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_T);
    t.w.cmdStand()->click();
    QTest::mouseClick(t.w.cell(Cell3s), Qt::LeftButton);
    t.press(Qt::Key_T);  // the continue panel: Cas's turn
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Cas,  Throw The Dice"));
    // Neither a throw nor a hold for a person: no dice are asked for (the
    // scripted host would throw with none left), nothing is held.
    t.press(Qt::Key_T);
    t.press(Qt::Key_1);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Cas,  Throw The Dice"));
    QVERIFY(!t.w.model().die(0).held);
}

void TestKeys::mouseClickLeavesNoFocusOnABox()
{
    Table t;
    // A click on a box while nothing can be scored, and one that scores it.
    QTest::mouseClick(t.w.cell(Cell3s), Qt::LeftButton);
    QVERIFY(!t.boxHasFocus());
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    QTest::mouseClick(t.w.cell(Cell3s), Qt::LeftButton);
    QCOMPARE(t.w.cell(Cell3s)->caption(), QStringLiteral("9"));
    QVERIFY(!t.boxHasFocus());
    // No dotted frame on the scored box either.
    const QImage box = t.w.cell(Cell3s)->grab().toImage();
    const QRect inside = QRect(QPoint(0, 0), box.size() / box.devicePixelRatio()).adjusted(2, 2, -3, -3);
    int black = 0;
    for (int x = inside.left(); x <= inside.right(); ++x)
        black += qGray(box.pixel(int(x * box.devicePixelRatio()), int(inside.top() * box.devicePixelRatio()))) < 64;
    QCOMPARE(black, 0);
}

void TestKeys::noBoxKeepsTheFocusForTheNextCard()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_T);
    t.w.cmdStand()->click();
    const int box = t.tabToABox();
    QVERIFY(box >= 0);
    t.press(Qt::Key_Space);
    QVERIFY(!t.w.cell(box)->caption().isEmpty());
    QVERIFY(t.w.pnlClick()->isVisible());
    t.press(Qt::Key_T);  // Bob's empty card
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Bob,  Throw The Dice"));
    QVERIFY(t.w.cell(box)->caption().isEmpty());
    QVERIFY(!t.boxHasFocus());
    // The focus went to the throw button (or nowhere, were it off): Space
    // throws for Bob, and scores nothing on his card.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(!focus || focus == t.w.cmdThrow() || !t.w.isAncestorOf(focus));
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_Space);
    QVERIFY(t.w.cell(box)->caption().isEmpty());
    for (int c : BoxCells)
        QVERIFY(t.w.cell(c)->caption().isEmpty());
}

void TestKeys::noBoxKeepsTheFocusForANewGame()
{
    Table t;
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_T);
    QVERIFY(t.tabToABox() >= 0);
    t.press(Qt::Key_F2);  // no box scored yet: no question
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));
    QVERIFY(!t.boxHasFocus());
}

void TestKeys::accessKeysAndFunctionKeysStillWork()
{
    Table t;
    t.press(Qt::Key_F1);
    QCOMPARE(t.host.helpCommands, QList<HelpCommand>{HelpCommand::Contents});
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_T);
    t.press(Qt::Key_F2);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));

    // Alt+G opens the Game menu; a letter in it is the menu's, not a play key.
    t.press(Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), test::deadline(20000));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("mnuGameMenu"));
    QTest::keyClick(menu, Qt::Key_T);
    QTest::keyClick(menu, Qt::Key_1);
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget() || QApplication::activePopupWidget() != menu, test::deadline(20000));
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), test::deadline(20000));
    t.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    t.press(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), test::deadline(20000));
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuHelpMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

void TestKeys::menusUseTheMenuBarsFace()
{
    Table t;
    const QFont bar = t.w.menuBar()->font();
    for (const char *name : {"mnuGameMenu", "mnuColourMenu", "mnuHelpMenu"}) {
        auto *menu = t.w.findChild<QMenu *>(QLatin1String(name));
        QVERIFY(menu);
        // What the open menu draws its items in.
        menu->popup(t.w.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu, test::deadline(20000)));
        const QFont shown = menu->font();
        QCOMPARE(shown.family(), bar.family());
        QCOMPARE(shown.pointSizeF(), bar.pointSizeF());
        QCOMPARE(QFontMetrics(shown).horizontalAdvance(QStringLiteral("View High Scores...")),
                 QFontMetrics(bar).horizontalAdvance(QStringLiteral("View High Scores...")));
        menu->hide();
    }
    QCOMPARE(bar.family(), t.w.font().family());
    QCOMPARE(bar.pointSizeF(), 8.25);
}

void TestKeys::noKeyIsTakenTwice()
{
    Table t;
    QList<QKeySequence> keys;
    for (const QShortcut *s : t.w.findChildren<QShortcut *>())
        keys << s->key();
    for (const QAction *a : t.w.findChildren<QAction *>())
        keys << a->shortcuts();
    // The menu bar's access keys.
    for (const QAction *a : t.w.menuBar()->actions()) {
        const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
        if (amp >= 0)
            keys << QKeySequence(QStringLiteral("Alt+") + a->text().at(amp + 1).toUpper());
    }
    QStringList seen;
    for (const QKeySequence &k : keys) {
        const QString text = k.toString();
        QVERIFY2(!seen.contains(text), qPrintable(text + QStringLiteral(" is taken twice")));
        seen << text;
    }
    for (const char *k : {"F1", "F2", "H", "T", "S", "1", "2", "3", "4", "5", "Alt+G", "Alt+H", "Ctrl+N", "Ctrl+Z",
                          "Ctrl+Q"})
        QVERIFY2(seen.contains(QLatin1String(k)), k);
}

namespace {

// Where a test of a key starts.
enum class Moment { BeforeFirstThrow, Thrown, Scored };

void reach(Table &t, Moment moment)
{
    if (moment == Moment::BeforeFirstThrow)
        return;
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    if (moment == Moment::Scored) {
        QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
        QTest::mouseClick(t.w.cell(Cell3s), Qt::LeftButton);
    }
}

// What a player can see of the table, and every question asked.
QStringList seen(Table &t)
{
    QStringList s = {t.w.pnlStatus()->caption(), QString::number(int(t.w.model().phase())),
                     QString::number(t.w.mnuGame(3)->isEnabled()), QString::number(t.w.isVisible())};
    for (int c = 0; c < CardCellCount; ++c)
        s << t.w.cell(c)->caption();
    for (const ScriptedHost::Message &m : t.host.messages)
        s << m.title + QLatin1Char(':') + m.text;
    return s;
}

}  // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(QList<MsgBoxAnswer>)

void TestKeys::desktopKeysDoWhatTheirMenuItemsDo_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("item");
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QList<MsgBoxAnswer>>("answers");
    QTest::addColumn<QString>("status");  // what the status line says after it, or "" for as it was
    const QString newGame = QStringLiteral("Ann,  Throw The Dice");
    QTest::newRow("Ctrl+N after a throw") << "ctrl+n" << 1 << Moment::Thrown << QList<MsgBoxAnswer>{} << newGame;
    QTest::newRow("Ctrl+N in a game, No") << "ctrl+n" << 1 << Moment::Scored << QList{MsgBoxAnswer::No} << "";
    QTest::newRow("Ctrl+N in a game, Yes") << "ctrl+n" << 1 << Moment::Scored << QList{MsgBoxAnswer::Yes} << newGame;
    QTest::newRow("F2 after a throw") << "F2" << 1 << Moment::Thrown << QList<MsgBoxAnswer>{} << newGame;
    QTest::newRow("Ctrl+Z after a box") << "ctrl+z" << 3 << Moment::Scored << QList<MsgBoxAnswer>{}
                                        << "Ann,  Un-Done Selection,  Choose A New Score Box";
    QTest::newRow("Ctrl+Z with nothing to undo") << "ctrl+z" << 3 << Moment::Thrown << QList<MsgBoxAnswer>{} << "";
    QTest::newRow("Ctrl+Q before a box") << "ctrl+q" << 11 << Moment::Thrown << QList<MsgBoxAnswer>{} << "";
    QTest::newRow("Ctrl+Q in a game, No") << "ctrl+q" << 11 << Moment::Scored << QList{MsgBoxAnswer::No} << "";
    QTest::newRow("Ctrl+Q in a game, Yes") << "ctrl+q" << 11 << Moment::Scored << QList{MsgBoxAnswer::Yes} << "";
}

void TestKeys::desktopKeysDoWhatTheirMenuItemsDo()
{
    QFETCH(QString, keys);
    QFETCH(int, item);
    QFETCH(Moment, moment);
    QFETCH(QList<MsgBoxAnswer>, answers);
    QFETCH(QString, status);
    Table byKey;
    Table byMenu;
    for (Table *t : {&byKey, &byMenu}) {
        reach(*t, moment);
        for (MsgBoxAnswer a : answers)
            t->host.queueAnswer(a);
    }
    const QStringList before = seen(byKey);
    QCOMPARE(before, seen(byMenu));
    byMenu.w.hide();
    byKey.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&byKey.w, test::deadline(20000)));
    QVERIFY(Table::pressOnX(keys, &byKey.w));
    byMenu.w.show();
    byMenu.w.mnuGame(item)->trigger();  // the menu item, as a click on it runs it
    QCOMPARE(seen(byKey), seen(byMenu));
    if (!status.isEmpty())
        QCOMPARE(byKey.w.pnlStatus()->caption(), status);
    else if (item != 11)
        QCOMPARE(seen(byKey).mid(0, 3), before.mid(0, 3));
    // Exit closes the window unless the question keeps it.
    if (item == 11)
        QCOMPARE(byKey.w.isVisible(), answers.value(0, MsgBoxAnswer::Yes) == MsgBoxAnswer::No);
}

void TestKeys::standKeyStands_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<bool>("stands");
    QTest::newRow("before the first throw") << Moment::BeforeFirstThrow << false;
    QTest::newRow("after a throw") << Moment::Thrown << true;
    QTest::newRow("after the box") << Moment::Scored << false;
}

void TestKeys::standKeyStands()
{
    QFETCH(Moment, moment);
    QFETCH(bool, stands);
    Table byKey;
    Table byClick;
    reach(byKey, moment);
    reach(byClick, moment);
    byKey.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&byKey.w, test::deadline(20000)));
    QVERIFY(Table::pressOnX(QStringLiteral("s"), &byKey.w));
    QTest::mouseClick(byClick.w.cmdStand(), Qt::LeftButton);
    QCOMPARE(seen(byKey), seen(byClick));
    QCOMPARE(byKey.w.pnlStatus()->caption() == QLatin1String("Ann,  You Have Decided To Stand.  Choose A Score Box"),
             stands);
}

void TestKeys::standKeyInsideTheGameMenuIsTheMenus()
{
    Table t;
    reach(t, Moment::Thrown);
    const QString status = t.w.pnlStatus()->caption();
    QVERIFY(Table::pressOnX(QStringLiteral("alt+g"), &t.w));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), test::deadline(20000));
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuGameMenu"));
    // In the open menu S is the access key of "Sound Setup...": it opens that
    // window (which the watch closes again) and does not stand.
    QVERIFY(Table::pressOnX(QStringLiteral("s"), &t.w));
    QTRY_COMPARE_WITH_TIMEOUT(t.modals.opened, QStringList{QStringLiteral("frmSound")}, test::deadline(20000));
    QCOMPARE(t.w.pnlStatus()->caption(), status);
    QCOMPARE(t.w.model().phase(), Phase::Throwing);
}

void TestKeys::escapeClosesTheAboutBox()
{
    test::WindowTable t({QStringLiteral("Ann")});
    t.w.show();
    t.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    bool pressed = false, closedByKey = false;
    test::onNextModal([&](QWidget *modal) {
        QVERIFY(qobject_cast<frmAbout *>(modal));
        QVERIFY(QTest::qWaitForWindowActive(modal, test::deadline(20000)));
        pressed = Table::pressOnX(QStringLiteral("Escape"), modal);
        closedByKey = QTest::qWaitFor([modal] { return !modal->isVisible(); }, test::deadline(20000));
        // A box the key left open would hold the test here.
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->done(QDialog::Rejected);
    });
    t.w.mnuHelp_Click(4);
    QVERIFY(pressed);
    QVERIFY(closedByKey);
}

void TestKeys::scoredBoxHandsTheFocusOn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("one player, Space") << QStringList{QStringLiteral("Ann")} << true;
    QTest::newRow("two players, Space") << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")} << true;
    QTest::newRow("one player, click after Tab") << QStringList{QStringLiteral("Ann")} << false;
}

void TestKeys::scoredBoxHandsTheFocusOn()
{
    QFETCH(QStringList, names);
    QFETCH(bool, byKey);
    Table t(names);
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_T);
    t.w.cmdStand()->click();
    const int box = t.tabToABox();
    QVERIFY(box >= 0);
    if (byKey)
        t.press(Qt::Key_Space);
    else
        QTest::mouseClick(t.w.cell(box), Qt::LeftButton);
    QVERIFY(!t.w.cell(box)->caption().isEmpty());
    QVERIFY(!t.boxHasFocus());
    // The next turn's (or the next player's) throw is one Space away.
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    t.host.queueThrow({3, 3, 3, 1, 2});
    t.press(Qt::Key_Space);
    if (names.size() == 1)
        QCOMPARE(t.w.game().throwCount(), 1);
}

void TestKeys::firstFocusIsShown()
{
    test::WindowTable t({QStringLiteral("Ann")});
    t.w.show();
    t.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    // The dotted frame shows on the button before any key has been pressed.
    const QImage face = t.w.cmdThrow()->grab().toImage();
    const qreal ratio = face.devicePixelRatio();
    const int y = int(4 * ratio);  // the frame's top line, a pixel inside the bevel
    int black = 0;
    for (int x = int(6 * ratio); x < face.width() - int(6 * ratio); ++x)
        black += qGray(face.pixel(x, y)) < 64;
    QVERIFY2(black > 20, qPrintable(QString::number(black)));
    // Space throws.
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(t.w.model().die(0).face, 3);
}

void TestKeys::focusGoesToTheFirstOpenBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("S through the X server") << "S key";
    QTest::newRow("Stand clicked") << "Stand click";
    QTest::newRow("the third throw") << "third throw";
    QTest::newRow("five of a kind") << "five of a kind";
}

void TestKeys::focusGoesToTheFirstOpenBox()
{
    QFETCH(QString, how);
    Table t;
    // The first boxes are taken: the first open one is the Threes.
    t.w.model().setCell(Cell1s, 3);
    t.w.model().setCell(Cell2s, 4);
    t.host.queueThrow(how == "five of a kind" ? std::array<int, 5>{4, 4, 4, 4, 4} : std::array<int, 5>{3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    if (how == "S key") {
        QVERIFY(Table::pressOnX(QStringLiteral("s"), &t.w));
    } else if (how == "Stand click") {
        QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    } else if (how == "third throw") {
        for (int i = 0; i < 2; ++i) {
            t.host.queueThrow({3, 3, 3, 1, 2});
            QVERIFY(Table::pressOnX(QStringLiteral("t"), &t.w));
        }
    }
    QCOMPARE(t.w.model().phase(), Phase::ChoosingBox);
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)));
    QCOMPARE(QApplication::focusWidget(), t.w.cell(Cell3s));
    QVERIFY2(frameShows(t.w.cell(Cell3s)), "no dotted frame on the Threes");
    // The next key scores it, and the focus goes on to the next throw.
    QVERIFY(Table::pressOnX(QStringLiteral("space"), &t.w));
    QVERIFY(!t.w.cell(Cell3s)->caption().isEmpty());
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    QVERIFY2(frameShows(t.w.cmdThrow()), "no dotted frame on the throw button");
}

void TestKeys::mouseScoredBoxHandsTheFocusToTheThrowButton_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one player") << QStringList{QStringLiteral("Ann")};
    QTest::newRow("two players, the panel") << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")};
    // A name that spreads the panel over the button's whole face: the panel
    // shows the frame the button's face would.
    QTest::newRow("two players, a wide name") << QStringList{QStringLiteral("Ann"), QStringLiteral("WWWWWWWWWW")};
}

void TestKeys::mouseScoredBoxHandsTheFocusToTheThrowButton()
{
    QFETCH(QStringList, names);
    Table t(names);
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    QTest::mouseClick(t.w.cell(Cell5s), Qt::LeftButton);
    QVERIFY(!t.w.cell(Cell5s)->caption().isEmpty());
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    QVERIFY(!t.boxHasFocus());
    const bool spread = t.w.pnlClick()->isVisible() && t.w.pnlClick()->geometry().width() > twips(1095);
    QCOMPARE(spread, names.value(1) == QLatin1String("WWWWWWWWWW"));
    if (spread) {
        QVERIFY(t.w.pnlClick()->showsFocusFrame());
        QVERIFY2(focusFrameDots(t.w.pnlClick(), 2) >= t.w.pnlClick()->width() / 5, "no dotted frame on the panel");
    } else {
        QVERIFY2(frameShows(t.w.cmdThrow()), "no dotted frame on the throw button");
    }
    // Space does what the frame says: the next throw, or the next player.
    t.host.queueThrow({3, 3, 3, 1, 2});
    QVERIFY(Table::pressOnX(QStringLiteral("space"), &t.w));
    if (names.size() == 1) {
        QCOMPARE(t.w.game().throwCount(), 1);
    } else {
        QCOMPARE(t.w.pnlStatus()->caption(), names[1] + QStringLiteral(",  Throw The Dice"));
        QVERIFY(!t.w.pnlClick()->showsFocusFrame());
        QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    }
}

void TestKeys::throwNeverSendsTheFocusToAPlayerButton()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    QStringList focused;
    const auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
        if (now)
            focused << now->objectName();
    });
    // By the mouse and by the key, the first throw and the next: the focus
    // stays off the player buttons, and the throw button has it after.
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    t.host.queueThrow({3, 3, 3, 1, 2});
    QVERIFY(Table::pressOnX(QStringLiteral("t"), &t.w));
    QCOMPARE(t.w.game().throwCount(), 2);
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
    QVERIFY2(frameShows(t.w.cmdThrow()), "no dotted frame on the throw button");
    QObject::disconnect(watch);
    for (const QString &name : std::as_const(focused))
        QVERIFY2(!name.startsWith(QLatin1String("optPlayer")), qPrintable(focused.join(QLatin1Char(' '))));
}

void TestKeys::arrowKeysMoveAmongTheOpenBoxes()
{
    Table t;
    // Open: Ones, Threes, Sixes above; Three of a Kind, Full House, Chance below.
    for (int c : {Cell2s, Cell4s, Cell5s, Cell4Kind, CellLowStraight, CellHighStraight, CellPindrax})
        t.w.model().setCell(c, 0);
    t.host.queueThrow({3, 3, 3, 1, 2});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), t.w.cell(Cell1s));
    // Each key as the player presses it, and where the focus is after it.
    const QList<std::pair<const char *, int>> moves = {
        {"Down", Cell3s},          {"Down", Cell6s},     {"Down", Cell6s},  // the bottom of the column
        {"Right", CellChance},     {"Up", CellFullHouse}, {"Up", Cell3Kind}, {"Up", Cell3Kind},
        {"Left", Cell1s},          {"Left", Cell1s},      {"Right", Cell3Kind}, {"Down", CellFullHouse},
        {"Left", Cell3s},          {"Up", Cell1s}};
    for (const auto &[key, cell] : moves) {
        const QWidget *before = QApplication::focusWidget();
        QVERIFY(Table::pressOnX(QString::fromLatin1(key), &t.w));
        QVERIFY2(QApplication::focusWidget() == t.w.cell(cell),
                 qPrintable(QStringLiteral("%1 from %2 went to %3")
                                .arg(QLatin1String(key), before->accessibleName(),
                                     QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : "nothing")));
    }
    QVERIFY2(frameShows(t.w.cell(Cell1s)), "no dotted frame on the Ones");
    // Enter scores the box the keys have reached.
    QVERIFY(Table::pressOnX(QStringLiteral("Down"), &t.w));
    QVERIFY(Table::pressOnX(QStringLiteral("Return"), &t.w));
    QCOMPARE(t.w.cell(Cell3s)->caption(), QStringLiteral("9"));
}

void TestKeys::panelTakesTheFocusAfterTheGame()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.w.model().setResult(QStringLiteral("Ann Wins With 300 Points"));
    t.data.State.CurrentPlayer = 1;
    t.w.game().CheckHighScore(0);  // the last player's: the game is over
    QCOMPARE(t.w.model().phase(), Phase::GameOver);
    QVERIFY(!t.w.cmdThrow()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), t.w.pnlClick());
    QVERIFY2(focusFrameDots(t.w.pnlClick(), 2) >= t.w.pnlClick()->width() / 5, "no dotted frame on the panel");
    QVERIFY(Table::pressOnX(QStringLiteral("space"), &t.w));
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Ann,  Throw The Dice"));
    QCOMPARE(QApplication::focusWidget(), t.w.cmdThrow());
}

// On an X server of its own: the play keys are the active window's, and on
// the shared server another test's window could take the focus at any time.
int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestKeys test;
    return QTest::qExec(&test, argc, argv);
}

// Once it has shown, the window waits for the player and nothing else: no
// timer of its own or of our controls wakes it (here, as on a desktop
// without a window manager, no frame ever comes round it).
void TestKeys::idleWindowTakesNoTimers()
{
    // The table alone, without the watch for modal windows that the other
    // tests keep running.
    test::WindowTable t({QStringLiteral("Ann")});
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    QTest::qWait(test::deadline(200));  // what showing it set going
    struct TimerCounter : QObject {
        QStringList seen;
        bool eventFilter(QObject *target, QEvent *event) override
        {
            if (event->type() == QEvent::Timer)
                seen << QString::fromLatin1(target->metaObject()->className()) + QLatin1Char(' ')
                            + target->objectName();
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    QTest::qWait(3000);
    qApp->removeEventFilter(&counter);
    QVERIFY2(counter.seen.isEmpty(), qPrintable(counter.seen.join(QStringLiteral(", "))));
}

#include "tst_x11_keys.moc"
