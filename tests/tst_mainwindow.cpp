// The main window: its controls at their places, the menus, start-up and
// shut-down, help, the names assistive technology sees, and the board shown
// at every change.

#include "LayoutChecks.h"
#include "Modal.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "ui/GameIcon.h"
#include "ui/ScoreCardView.h"
#include "ui/frmPindrax.h"
#include "ui/toolkit/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QShortcut>
#include <QtTest>

using namespace pindrax;

namespace {

// A loaded window with its game data and a scripted host. The order of the members matters: data
// and host are built before the window that works on them and destroyed after it. Tests change
// data directly, then call the game, and the window shows the result. Each test makes its own
// Window, so scores, messages and settings do not carry over.
struct Window {
    GameData data;
    ScriptedHost host;
    frmPindrax w{data, host};
    test::ModalWatch modals;  // the side windows opened, each closed at once

    Window()
    {
        // Put in the store before Form_Load, so that the setting is already there when the window
        // loads.
        host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
        w.Form_Load();
    }
    // Looks a control up by object name at any depth. Members of a control array carry their index
    // in the name, as in "cmdHold(1)". An unknown name gives a warning and null, so a caller that
    // cannot be sure of the name has to check the result.
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        T *child = w.findChild<T *>(name);
        if (!child)
            qWarning("no control named %s", qPrintable(name));
        return child;
    }
    // Plays one throw with known faces. The faces must be queued first, because the click handler
    // takes them from the host. It calls the game's handler rather than the button, so it also
    // works while the window is not shown.
    void throwDice(std::array<int, 5> faces)
    {
        host.queueThrow(faces);
        w.game().cmdThrow_Click();
    }
};

// Counts the paint events each widget receives while it is installed.
class PaintCounter : public QObject {
public:
    // A filter on the application sees the events of all its widgets, so unexpected repaints are
    // counted along with the expected ones.
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    // Keyed by the widget's address. Reading with value() gives 0 for a widget that was not
    // painted, without adding an entry.
    QHash<QObject *, int> paints;
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[target];
        // False passes the event on, so counting does not stop the painting itself.
        return false;
    }
};

// Gives the view of a widget that a screen reader gets. The interface belongs to Qt and must not
// be deleted by the caller.
QAccessibleInterface *accessible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

}  // namespace

// Qt Test runs the private slots in the order declared here, after initTestCase. A slot ending in
// _data fills the table for its namesake, which then runs once per row. What is set on the
// application rather than on a Window outlives a test and has to be put back by that test.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void cardCellsStandInTheirPanels();
    void captionsFitTheirControls();
    void noVisibleControlsOverlap();
    void designState();
    void windowIconComesInEveryDesktopSize();
    void windowTakesTheProgramsIcon();
    void rollRepaintsOnlyTheRollingDice();
    void menuTree();
    void everyKeyHasOneCommand();
    void windowPlacement_data();
    void windowPlacement();
    void windowOpensCentred();
    void playerFrameLayout_data();
    void playerFrameLayout();

    void closeAsksOnlyWhileAGameIsInProgress();
    void cancelledCloseStillWritesSettings();
    void helpByMenuAndF1();
    void sideButtonsSoundButMenusDoNot();

    void namesForAssistiveTechnology();
    void textChangesAreDescribed();
    void boxesTurnGreyAndShowTheHand();
    void diceAreDrawnFromTheSheet();
    void colourMenuRedrawsTheDiceOnTheTable();
    void holdShowsOnTheWindow();
    void colourMenuCarriesOneCheckMark();
    void otherPlayersButtonCannotBeSelected();
    void arrowKeysFindTheNextOpenBox_data();
    void arrowKeysFindTheNextOpenBox();
};

void TestMainWindow::initTestCase()
{
    // One fixed style makes font room, indicator widths and painting independent of the desktop
    // the tests run on. It is set before the first window is built.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestMainWindow::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Places are left, top, width and height in twips, carried in a QRect only for convenience.
    // The name doubles as the row's label, so a failure says which control is out of place.
    auto row = [](const QString &name, int l, int t, int w, int h) {
        QTest::newRow(qPrintable(name)) << name << QRect(l, t, w, h);
    };
    row("fraPlayer", 120, 60, 1875, 1395);  // height as laid out for one player
    for (int i = 0; i < 6; ++i) {
        // Six rows 300 twips apart: optPlayer(2) starts at 360 + 600 = 960. The score label starts
        // 15 twips lower than its button.
        row(QStringLiteral("optPlayer(%1)").arg(i), 180, 360 + 300 * i, 1035, 255);
        row(QStringLiteral("lblScores(%1)").arg(i), 1260, 375 + 300 * i, 435, 255);
    }
    row("Label1", 1215, 180, 525, 195);
    // The tops of the three buttons are those for one player; playerFrameLayout checks how they
    // move down as players are added, for example 420 + 300 = 720 here.
    row("cmdOptions", 180, 720, 1515, 255);
    row("cmdViewScores", 180, 1020, 1515, 255);
    row("cmdExit", 540, 1500, 1035, 435);
    row("fraBlock1", 2160, 60, 4515, 3495);
    row("fraThrow", 120, 3600, 4815, 1755);
    for (int i = 0; i < 5; ++i) {
        // The hold frame stands 60 twips outside its die on all sides: it starts at 180, 300
        // against 240, 360, and is 855 = 735 + 2 * 60 wide and high.
        row(QStringLiteral("imgDice(%1)").arg(i), 240 + 900 * i, 360, 735, 735);
        row(QStringLiteral("shpHold(%1)").arg(i), 180 + 900 * i, 300, 855, 855);
        row(QStringLiteral("cmdHold(%1)").arg(i), 240 + 900 * i, 1140, 735, 255);
    }
    row("cmdClearHolds", 1140, 1440, 1215, 255);
    row("cmdStand", 2520, 1440, 1155, 255);
    row("cmdThrow", 5100, 3840, 1545, 1230);
    // Lies wholly within cmdThrow, which spans 5100 to 6645 across and 3840 to 5070 down; the
    // panel ends at 6435 and 4935.
    row("pnlClick", 5340, 3960, 1095, 975);
    row("cmdPic", 6900, 3060, 675, 555);
}

void TestMainWindow::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Window t;
    QWidget *c = t.find(name);
    // Stops this row when the name is unknown; the next line would otherwise use a null pointer.
    QVERIFY(c);
    // geometry() is relative to the parent, so the places of controls in a frame count from that
    // frame and not from the window. The die's 735 twips become 49 pixels, fifteen twips to the
    // pixel.
    QCOMPARE(c->geometry(), twipsRect(place.x(), place.y(), place.width(), place.height()));
}

void TestMainWindow::cardCellsStandInTheirPanels()
{
    Window t;
    // Upper boxes one under the other 300 twips apart, captions to their left.
    for (int c = Cell1s; c < Cell6s; ++c)
        QCOMPARE(t.w.cell(c + 1)->y() - t.w.cell(c)->y(), twips(300));
    // Counts on the cell constants following one another down the column and on the cells of a
    // column sharing a parent, since y() is measured within it.
    for (int c = Cell3Kind; c < CellChance; ++c)
        QCOMPARE(t.w.cell(c + 1)->y() - t.w.cell(c)->y(), twips(300));
    // Runs over boxes and totals alike; only the background tells them apart, white for a box that
    // can still be scored and light grey for a total.
    for (int c = 0; c < CardCellCount; ++c) {
        QCOMPARE(t.w.cell(c)->size(), QSize(twips(555), twips(255)));
        QCOMPARE(t.w.cell(c)->alignment(), Qt::AlignCenter);
        QVERIFY(t.w.cell(c)->font().bold());
        QCOMPARE(t.w.cell(c)->backColour(), isBoxCell(c) ? White : LightGrey);
        QVERIFY(t.w.cell(c)->frameShape() == QFrame::Box);
    }
    // Order down the upper panel, then the lower one.
    const auto top = [&](int c) { return t.w.cell(c)->mapTo(&t.w, QPoint()).y(); };
    // Compared in window coordinates, because the cells stand in different panels and their own
    // y() values have no common origin.
    QVERIFY(top(Cell6s) < top(Cell1Tot) && top(Cell1Tot) < top(Cell1Bonus) && top(Cell1Bonus) < top(Cell1STot));
    QVERIFY(top(CellChance) < top(Cell2STot) && top(Cell2STot) < top(CellGrandTot));
    // Everything inside the frame that holds the card.
    const QRect card = t.w.fraBlock1()->rect();
    for (int c = 0; c < CardCellCount; ++c)
        QVERIFY(card.contains(QRect(t.w.cell(c)->mapTo(t.w.fraBlock1(), QPoint()), t.w.cell(c)->size())));
}

void TestMainWindow::captionsFitTheirControls()
{
    Window t;
    // Shown first, so that styles, fonts and layout have taken effect before anything is measured.
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    // A long status text is set before the faults are gathered, so the status line is judged with
    // a full message and not only with its opening one.
    t.w.game().model().setStatus(QStringLiteral("Player 10 A,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)"));
    const QStringList faults = test::captionFaults(&t.w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Ten-letter names fit the player buttons too.
    for (int i = 0; i < 6; ++i) {
        t.w.model().setPlayerSeated(i, true);
        // Names go in through the model, the way the game sets them, so the button's own handling
        // of long names is part of the test. Index i picks the name for the button of the same
        // index.
        t.w.model().setPlayerName(i, QStringList{"Wilhelmina", "Maximilian", "Christophe", "Bartholome",
                                                    "Mary Ann", "WWWWWWWWWW"}[i]);
        if (i < 4) {
            QRadioButton *b = t.w.optPlayer(i);
            // The room for text is the button's width less the round indicator and 6 pixels for
            // the gaps. The button is 1035 twips, or 69 pixels, wide. The text is measured in the
            // button's current font, which may be smaller than normal for a long name.
            const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) - 6;
            QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
    }
    QCOMPARE(t.w.optPlayer(4)->font().pointSizeF(), 8.25);  // a short name keeps the normal size

    // The continue panel's longest caption: a ten-letter name, two lines at most.
    const QFontMetrics fm(t.w.pnlClick()->font());
    // The rectangle is 1000 pixels high so that height does not limit the wrapping; what comes
    // back is the height the wrapped text needs. The panel is 1095 twips or 73 pixels wide, which
    // leaves 67 for a line.
    const QRect needed = fm.boundingRect(QRect(0, 0, t.w.pnlClick()->width() - 6, 1000), Qt::TextWordWrap,
                                         QStringLiteral("Wwwwwwwwww,  Click To Continue"));
    QVERIFY(needed.height() <= t.w.pnlClick()->height());
}

void TestMainWindow::noVisibleControlsOverlap()
{
    Window t;
    t.w.show();
    // Waits until the window is on screen, since the positions are only final after the first
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    // Siblings that are meant to overlap: the continue panel lies on the throw
    // button, and a hold frame surrounds its die.
    const QStringList faults =
        test::placementFaults(&t.w, {{QStringLiteral("pnlClick"), QStringLiteral("cmdThrow")},
                                     {QStringLiteral("shpHold"), QStringLiteral("imgDice")}});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The status line spans the window's width under the client area.
    QCOMPARE(t.w.pnlStatus()->width(), t.w.width());
    QCOMPARE(t.w.pnlStatus()->height(), twips(345));
    QVERIFY(t.w.pnlStatus()->y() >= t.w.clientArea()->geometry().bottom());
    QCOMPARE(t.w.pnlStatus()->geometry().bottom(), t.w.rect().bottom());
}

// A task bar or switcher asks the window for its icon at the size it shows;
// each size answers with the picture drawn for it, not another one scaled.
void TestMainWindow::windowIconComesInEveryDesktopSize()
{
    Window t;
    const QIcon icon = t.w.windowIcon();
    // The expected pictures are read from files beside the test program, so the icon is compared
    // with its sources and not with itself.
    const QDir generated(test::programDir() + QStringLiteral("/generated"));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Checked before the pixmap is asked for: QIcon scales a larger picture down when a size
        // is missing, and this line reports the missing size by its number.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage drawn(generated.filePath(QStringLiteral("icon-%1.png").arg(size)));
        QVERIFY2(!drawn.isNull(), qPrintable(QString::number(size)));
        // Both sides are brought to one pixel format, because QImage does not treat images of
        // different formats as equal.
        QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
                 drawn.convertToFormat(QImage::Format_ARGB32));
    }
}

// The program sets the game's icon for all its windows before it builds the
// main window; the window takes that one instead of decoding every size again.
void TestMainWindow::windowTakesTheProgramsIcon()
{
    // Kept in a local so that its cache key can be compared after the window has been built.
    const QIcon program = gameIcon();
    QApplication::setWindowIcon(program);
    {
        // The inner block destroys the window before the application's icon is taken away again.
        Window t;
        // Icons have the same cache key only when they share their data. A second decoding of the
        // same pictures would look alike but have another key.
        QCOMPARE(t.w.windowIcon().cacheKey(), program.cacheKey());
    }
    // The application outlives this test. Without the reset, later windows would take this icon,
    // and designState would no longer show that a window finds an icon by itself.
    QApplication::setWindowIcon(QIcon());
}

// Every pass of the roll shows each free die at once; nothing else on the
// window may be repainted with it, or each face would cost as much again.
void TestMainWindow::rollRepaintsOnlyTheRollingDice()
{
    Window t;
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    QWidget *throwButton = t.find(QStringLiteral("cmdThrow"));
    // The first throw only prepares the table: dice have to lie there before one can be held.
    t.host.queueThrow({1, 2, 3, 4, 5});
    QTest::mouseClick(throwButton, Qt::LeftButton);
    QTest::mouseClick(t.find(QStringLiteral("cmdHold(1)")), Qt::LeftButton);
    // Lets the event loop run until the hold has reached the model. A roll started earlier could
    // treat the second die as free.
    QTRY_VERIFY_WITH_TIMEOUT(t.w.model().die(1).held, test::deadline(20000));
    // The pointer leaves the hold button before the count: its hover look
    // is no part of the roll.
    QTest::mouseMove(throwButton);
    // Clears the repaints still waiting from the hold and the pointer's move, so that they are not
    // charged to the roll.
    QApplication::processEvents();

    // The held die at index 1 keeps its 2, and the last die lands on 5 again. That one must still
    // be painted 20 times: what counts is being free, not ending on a new face.
    t.host.queueThrow({6, 2, 6, 6, 5});
    // Made only now, so the counts start at zero and cover this one click. They are read straight
    // after the click without waiting, so the roll has to run to its end inside it.
    PaintCounter counter;
    QTest::mouseClick(throwButton, Qt::LeftButton);
    for (int i = 0; i < 5; ++i) {
        const QString die = QStringLiteral("imgDice(%1)").arg(i);
        // A free die is painted 20 times, once per pass of the roll; the held one not at all. More
        // than 20 would mean double painting, fewer that passes were merged and faces not seen.
        QCOMPARE(counter.paints.value(t.find(die)), i == 1 ? 0 : 20);
        // Once at most: the click takes the keyboard focus from a hold button.
        QVERIFY2(counter.paints.value(t.find(QStringLiteral("cmdHold(%1)").arg(i))) <= 1, qPrintable(QString::number(i)));
    }
    QVERIFY(counter.paints.value(t.find(QStringLiteral("fraThrow"))) <= 1);
    // Shows that the roll really took the second set of faces, so the counts above belong to a
    // completed throw.
    QCOMPARE(t.w.model().die(0).face, 6);
}

void TestMainWindow::designState()
{
    Window t;
    QCOMPARE(t.w.windowTitle(), QStringLiteral("Pindrax"));
    QVERIFY(!t.w.windowIcon().isNull());
    QCOMPARE(t.w.fraPlayer()->title(), QStringLiteral(" Player "));
    QCOMPARE(t.w.fraBlock1()->title(), QStringLiteral(" Dice Groups "));
    QCOMPARE(t.w.fraThrow()->title(), QStringLiteral(" Dice Throw "));
    QVERIFY(t.w.fraPlayer()->font().bold());
    QVERIFY(t.w.optPlayer(0)->isChecked());
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(t.w.optPlayer(i)->text(), QStringLiteral("Player %1").arg(i + 1));
        // The window is not shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the control would appear once the window does; at the start
        // that holds for the first player's row alone.
        QCOMPARE(t.w.optPlayer(i)->isVisibleTo(&t.w), i == 0);
        QCOMPARE(t.w.lblScores(i)->isVisibleTo(&t.w), i == 0);
        QCOMPARE(t.w.lblScores(i)->text(), QStringLiteral("0"));
        // The loop runs over six players but there are five hold buttons, so the last pass looks
        // at button 0 again instead of going out of range.
        QCOMPARE(t.w.cmdHold(i < 5 ? i : 0)->caption(), QStringLiteral("Hold"));
    }
    QCOMPARE(t.w.cmdExit()->caption(), QStringLiteral("EXIT"));
    QVERIFY(t.w.cmdExit()->font().bold());
    QCOMPARE(t.w.cmdExit()->font().pointSizeF(), 9.75);
    QCOMPARE(t.w.cmdOptions()->text(), QStringLiteral("Multiplayer..."));
    QCOMPARE(t.w.cmdViewScores()->text(), QStringLiteral("View All Scores..."));
    QCOMPARE(t.w.cmdClearHolds()->caption(), QStringLiteral("Clear All Holds"));
    QCOMPARE(t.w.cmdStand()->caption(), QStringLiteral("Stand"));
    for (int i = 0; i < 5; ++i) {
        // Before the first throw there is nothing to hold, stand on or clear, so throwing is the
        // one move left enabled.
        QVERIFY(!t.w.cmdHold(i)->isEnabled());
        QVERIFY(!t.w.shpHold(i)->isVisibleTo(&t.w));
        QVERIFY(!t.w.imgDice(i)->border());
        QVERIFY(t.w.imgDice(i)->tag().isEmpty());
    }
    QVERIFY(!t.w.cmdStand()->isEnabled() && !t.w.cmdClearHolds()->isEnabled());
    QVERIFY(t.w.cmdThrow()->isEnabled());
    // In pixels: the button is 103 by 82, so the picture leaves 4 on each side.
    QCOMPARE(t.w.cmdThrow()->picture().size(), QSize(95, 74));
    QVERIFY(t.w.cmdThrow()->caption().isEmpty());
    QVERIFY(!t.w.pnlClick()->isVisibleTo(&t.w));
    QVERIFY(!t.w.picAllDice()->isVisibleTo(&t.w));
    // The sheet of die faces: three colours across and six faces down, 32 pixels square each. The
    // drawing tests cut their expected pictures from it.
    QCOMPARE(t.w.picAllDice()->surface().size(), QSize(96, 192));
    QVERIFY(!t.w.cmdPic()->isVisibleTo(&t.w));
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice"));
}

void TestMainWindow::menuTree()
{
    Window t;
    struct Item {
        QString name;
        QString caption;  // "-" for a separator
    };
    // Listed in the order shown, which is not the order of the numbers: mnuGame(12) to mnuGame(14)
    // stand between 3 and 4. Code that reaches an item must go by its number and not by its
    // position.
    const QList<Item> game = {
        {"mnuGame(1)", "&New Game"}, {"mnuGame(2)", "-"}, {"mnuGame(3)", "&Undo"},
        {"mnuGame(12)", "&Hint"}, {"mnuGame(13)", "&Review Game..."}, {"mnuGame(14)", "St&atistics..."},
        {"mnuGame(4)", "&Sound Setup..."}, {"mnuGame(5)", "&Dice Colour"}, {"mnuGame(6)", "-"},
        {"mnuGame(7)", "&Multiplayer Setup..."}, {"mnuGame(8)", "View &Other Players Scores..."},
        {"mnuGame(9)", "&View High Scores..."}, {"mnuGame(10)", "-"}, {"mnuGame(11)", "E&xit"}};
    // The F1 at the right is plain text in the caption, pushed over by 23 spaces, so the spaces
    // are part of what is compared.
    const QList<Item> help = {{"mnuHelp(1)", "&Pindrax Help" + QString(23, QLatin1Char(' ')) + "F1"},
                              {"mnuHelp(2)", "&Using Help"}, {"mnuHelp(3)", "-"},
                              {"mnuHelp(4)", "&About Pindrax v2.0..."}};
    const QList<QAction *> headers = t.w.menuBar()->actions();
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers[0]->text(), QStringLiteral("&Game"));
    QCOMPARE(headers[0]->objectName(), QStringLiteral("mnuHeader(1)"));
    QCOMPARE(headers[1]->text(), QStringLiteral("&Help"));
    QCOMPARE(headers[1]->objectName(), QStringLiteral("mnuHeader(2)"));
    for (const auto &[menu, items] : {std::pair{headers[0]->menu(), game}, std::pair{headers[1]->menu(), help}}) {
        const QList<QAction *> actions = menu->actions();
        // Compared first, because the loop uses one index for both lists; QCOMPARE leaves the test
        // when the sizes differ.
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i].name);
            // Separators have names in the numbering too, so only their caption is left out of the
            // comparison.
            if (items[i].caption == QLatin1String("-"))
                QVERIFY(actions[i]->isSeparator());
            else
                QCOMPARE(actions[i]->text(), items[i].caption);
        }
    }
    QCOMPARE(t.w.mnuGame(1)->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(t.w.mnuGame(12)->shortcut(), QKeySequence(Qt::Key_H));
    // Nothing has been scored yet, so there is no move to take back.
    QVERIFY(!t.w.mnuGame(3)->isEnabled());
    QMenu *colour = t.w.mnuGame(5)->menu();
    QVERIFY(colour);
    QCOMPARE(colour->actions().size(), 3);
    QCOMPARE(colour->actions()[0]->text(), QStringLiteral("&Red"));
    QCOMPARE(colour->actions()[1]->text(), QStringLiteral("&Green"));
    QCOMPARE(colour->actions()[2]->text(), QStringLiteral("&White"));
    QCOMPARE(colour->actions()[0]->objectName(), QStringLiteral("mnuColour(1)"));
}

// No two commands share a key: the shortcuts and key objects of the window,
// and the access keys within the menu bar and within each menu.
void TestMainWindow::everyKeyHasOneCommand()
{
    Window t;
    QStringList faults;
    QMap<QString, QString> keys;  // key -> what it does
    // Records a key and reports an earlier owner. Keys are compared by their text form, so the
    // same key from an action and from a QShortcut meet in one entry. After a clash the newer
    // owner is kept, and a third would be reported against the second.
    auto claim = [&](const QKeySequence &key, const QString &what) {
        // Most menu items have no shortcut at all; without this they would all clash on the empty
        // key.
        if (key.isEmpty())
            return;
        const QString k = key.toString();
        if (keys.contains(k))
            faults << QStringLiteral("%1 for both %2 and %3").arg(k, keys[k], what);
        keys.insert(k, what);
    };
    // The search covers all descendants, which takes in the items of the submenus, and an action
    // may have several shortcuts.
    for (QAction *a : t.w.findChildren<QAction *>())
        for (const QKeySequence &key : a->shortcuts())
            claim(key, a->objectName());
    for (QShortcut *sc : t.w.findChildren<QShortcut *>())
        claim(sc->key(), sc->objectName().isEmpty() ? QStringLiteral("a key of the window") : sc->objectName());

    // Checks one menu at a time with a fresh map, since an access key only has to be unique among
    // the items open together. "E&xit" claims X and "St&atistics..." claims A.
    auto accessKeys = [&](const QList<QAction *> &actions, const QString &where) {
        QMap<QChar, QString> taken;
        for (QAction *a : actions) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // An item without a marked letter has nothing to claim, and the last test keeps the
            // read of the next character within the text.
            if (a->isSeparator() || amp < 0 || amp + 1 >= text.size())
                continue;
            // Upper case, because access keys do not distinguish case.
            const QChar c = text.at(amp + 1).toUpper();
            if (taken.contains(c))
                faults << QStringLiteral("%1: Alt+%2 for both %3 and %4").arg(where, c, taken[c], text);
            taken.insert(c, text);
        }
    };
    const QList<QAction *> headers = t.w.menuBar()->actions();
    accessKeys(headers, QStringLiteral("menu bar"));
    for (QAction *header : headers) {
        accessKeys(header->menu()->actions(), header->text());
        // Goes one level further, into items that open a menu of their own, such as the dice
        // colours.
        for (QAction *a : header->menu()->actions())
            if (a->menu())
                accessKeys(a->menu()->actions(), a->text());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Proves that the keys were really gathered: with an empty map the check for faults would pass
    // without having looked at anything.
    QCOMPARE(keys.value(QStringLiteral("H")), QStringLiteral("mnuGame(12)"));
    QCOMPARE(keys.value(QStringLiteral("F2")), QStringLiteral("mnuGame(1)"));
}

void TestMainWindow::windowPlacement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("nearTop");
    // Centring a window 420 high on 480 would put it at 30; near the top it goes to 19 pixels,
    // which is 285 twips. On 600 it is centred, at 90.
    QTest::newRow("480 high") << QSize(640, 480) << true;
    QTest::newRow("600 high") << QSize(800, 600) << false;
}

void TestMainWindow::windowPlacement()
{
    QFETCH(QSize, screen);
    QFETCH(bool, nearTop);
    const QSize outer(456, 420);
    // The position is worked out from two sizes alone, so small screens can be tested without
    // having one. Across it is centred in both rows: 92 on 640 and 172 on 800.
    const QPoint at = mainWindowPosition(QRect(QPoint(0, 0), screen), outer);
    QCOMPARE(at.x(), (screen.width() - outer.width()) / 2);
    QCOMPARE(at.y(), nearTop ? twips(285) : (screen.height() - outer.height()) / 2);
}

void TestMainWindow::windowOpensCentred()
{
    Window t;  // loaded, then shown: the platform puts a frame round it
    // The whole screen, without taking off the room of a task bar.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(t.w.size(), t.w.sizeHint());
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    // The size with the frame is known only after the window has been shown. Centring by the inner
    // size would leave the window off by half the frame.
    const QRect outer = t.w.frameGeometry();
    QCOMPARE(outer.topLeft(), mainWindowPosition(screen, outer.size()));
    QCOMPARE(outer.left(), (screen.width() - outer.width()) / 2);
}

void TestMainWindow::playerFrameLayout_data()
{
    QTest::addColumn<int>("players");
    for (int n = 1; n <= 6; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestMainWindow::playerFrameLayout()
{
    QFETCH(int, players);
    Window t;
    // Set directly in the data; nothing moves until ApplyPlayerLayout reads the count.
    t.data.State.PlayerCount = static_cast<Int16>(players);
    t.w.game().ApplyPlayerLayout();
    // Each player adds 300 twips. For three players the buttons stand at 1320 and 1620, the frame
    // is 1995 high and EXIT stands at 2100. The frame starts at 60 and so ends at 2055, which
    // keeps EXIT 45 below it for any count.
    QCOMPARE(t.w.cmdOptions()->y(), twips(420 + 300 * players));
    QCOMPARE(t.w.cmdViewScores()->y(), twips(720 + 300 * players));
    QCOMPARE(t.w.fraPlayer()->height(), twips(1095 + 300 * players));
    QCOMPARE(t.w.cmdExit()->y(), twips(1200 + 300 * players));
}

void TestMainWindow::closeAsksOnlyWhileAGameIsInProgress()
{
    Window t;
    // True means the window may close.
    QVERIFY(t.w.Form_Unload());  // nothing scored: no question
    QVERIFY(t.host.messages.isEmpty());

    t.throwDice({1, 2, 3, 4, 6});
    // Standing ends the throws of this turn and opens the boxes; the score that follows is what
    // puts a game in progress.
    t.w.game().cmdStand_Click();
    t.w.game().Box_Click(CellChance);
    // Queued before the call that asks, because the scripted host answers at once from its queue.
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    QVERIFY(t.w.Form_Unload());
    // One message in total, so the first Form_Unload above really asked nothing.
    QCOMPARE(t.host.messages.size(), 1);
    QCOMPARE(t.host.messages[0].text, QStringLiteral("Are You Sure You Want To Quit The Current Game?"));
    QCOMPARE(t.host.messages[0].title, QStringLiteral("Pindrax"));
    QCOMPARE(t.host.messages[0].style, MsgBoxStyle::YesNo);
}

void TestMainWindow::cancelledCloseStillWritesSettings()
{
    Window t;
    // Shown, because the test tells a refused close from an accepted one by whether the window is
    // still visible.
    t.w.show();
    t.throwDice({1, 2, 3, 4, 6});
    t.w.game().cmdStand_Click();
    t.w.game().Box_Click(CellChance);
    // Changes a setting, so that there is something to find in the store after the cancelled
    // close.
    t.w.game().mnuColour_Click(2);
    t.host.queueAnswer(MsgBoxAnswer::No);
    t.w.close();
    QVERIFY(t.w.isVisible());  // the game goes on
    // 1 + 2 + 3 + 4 + 6 = 16: the score is untouched by the cancelled close.
    QCOMPARE(t.w.cell(CellChance)->caption(), QStringLiteral("16"));
    // Settings are written and help is told to quit on each attempt to close, whatever the answer
    // is. The second attempt below therefore brings helpQuits to 2.
    QCOMPARE(t.host.flushes, 1);
    QCOMPARE(t.host.store.value(QStringLiteral("Options/Colour")), QStringLiteral("2"));
    QCOMPARE(t.host.helpQuits, 1);

    // A failed write is reported, and the close goes ahead when asked to.
    t.host.writesFail = true;
    t.host.queueAnswer(MsgBoxAnswer::Yes);
    t.w.close();
    QVERIFY(!t.w.isVisible());
    // Two questions, one for each attempt, and then the report of the failed write, which is the
    // last of the three.
    QCOMPARE(t.host.messages.size(), 3);
    QCOMPARE(t.host.messages[2].style, MsgBoxStyle::Exclamation);
    QCOMPARE(t.host.helpQuits, 2);
}

void TestMainWindow::helpByMenuAndF1()
{
    Window t;
    t.w.show();
    // Some platforms do not make a test window active; being on screen is then enough, since the
    // key below is sent straight to its control.
    QVERIFY(QTest::qWaitForWindowActive(&t.w, test::deadline(20000)) || QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    t.w.mnuHelp(1)->trigger();
    t.w.mnuHelp(2)->trigger();
    // Sent to the throw button and not to the window: F1 has to work wherever the focus is.
    QTest::keyClick(t.w.cmdThrow(), Qt::Key_F1);
    QCOMPARE(t.host.helpCommands, (QList<HelpCommand>{HelpCommand::Contents, HelpCommand::HelpOnHelp, HelpCommand::Contents}));
    const QString file = QDir(t.host.folder).filePath(QStringLiteral("PINDRAX.HLP"));
    QCOMPARE(t.host.helpFiles, (QStringList{file, file, file}));
    t.w.mnuHelp(4)->trigger();
    // The watch closes the side window at once; otherwise trigger() would not return from a modal
    // window.
    QCOMPARE(t.modals.opened, QStringList{QStringLiteral("frmAbout")});
}

void TestMainWindow::sideButtonsSoundButMenusDoNot()
{
    Window t;
    // Turns sound on, so that a silent menu is silent by its own rule and not because sound is
    // off.
    t.data.State.SoundMethod = 2;
    t.data.Sound.fill(1);
    t.w.mnuGame(7)->trigger();
    t.w.mnuGame(8)->trigger();
    t.w.mnuGame(9)->trigger();
    t.w.mnuGame(4)->trigger();
    // Checked before the buttons are pressed, since the counter only goes up.
    QCOMPARE(t.host.beeps, 0);
    t.w.cmdOptions()->click();
    t.w.cmdViewScores()->click();
    QCOMPARE(t.host.beeps, 2);
    // In the order of the calls: four windows from the menu items 7, 8, 9 and 4, then two from the
    // buttons. The buttons open the same windows as items 7 and 8 and differ only in the sound.
    QCOMPARE(t.modals.opened, (QStringList{"frmPlayers", "frmOtherScores", "frmHighScore", "frmSound", "frmPlayers",
                                     "frmOtherScores"}));
}

void TestMainWindow::namesForAssistiveTechnology()
{
    Window t;
    auto name = [](QWidget *w) { return accessible(w)->text(QAccessible::Name); };
    QCOMPARE(name(t.w.cmdThrow()), QStringLiteral("Throw"));
    QCOMPARE(name(t.w.pnlStatus()), QStringLiteral("Status"));
    QCOMPARE(name(t.w.lblScores(3)), QStringLiteral("Score of player 4"));
    QCOMPARE(name(t.w.cmdExit()), QStringLiteral("EXIT"));
    // Control indexes start at 0 and spoken numbers at 1, so index 2 is die 3. The visible caption
    // is only "Hold", which would not tell the five buttons apart.
    QCOMPARE(name(t.w.cmdHold(2)), QStringLiteral("Hold die 3"));
    QCOMPARE(name(t.w.imgDice(4)), QStringLiteral("Die 5"));
    // The frame's title has a space at either end for looks; the spoken name goes without them.
    QCOMPARE(name(t.w.fraThrow()), QStringLiteral("Dice Throw"));
    QCOMPARE(name(t.w.optPlayer(0)), QStringLiteral("Player 1"));
    // A player's name is shown as typed, ampersands and markup included.
    t.w.model().setPlayerName(1, QStringLiteral("Tom & <b>Jo</b>"));
    // Qt takes a single ampersand in a button's text as the mark of an access key, so it is
    // doubled for display. The accessible name must undo this, or the doubled sign would be read
    // out.
    QCOMPARE(t.w.optPlayer(1)->text(), QStringLiteral("Tom && <b>Jo</b>"));
    QCOMPARE(name(t.w.optPlayer(1)), QStringLiteral("Tom & <b>Jo</b>"));
    QCOMPARE(name(t.w.cell(Cell3Kind)), QStringLiteral("Three of a Kind"));
    QCOMPARE(name(t.w.cell(Cell1STot)), QStringLiteral("Upper Section Total"));
    QCOMPARE(name(t.w.cell(Cell2STot)), QStringLiteral("Lower Section Total"));
    QCOMPARE(name(t.w.cell(CellGrandTot)), QStringLiteral("Game Total"));
    for (int c = 0; c < CardCellCount; ++c)
        QCOMPARE(accessible(t.w.cell(c))->role(), QAccessible::Cell);
    QCOMPARE(accessible(t.w.pnlClick())->role(), QAccessible::Button);
    QCOMPARE(t.w.mnuGame(3)->text(), QStringLiteral("&Undo"));

    // Every control is named after its place in the game.
    for (const char *n : {"frmPindrax", "fraPlayer", "optPlayer(5)", "lblScores(0)", "cmdOptions", "cmdViewScores",
                          "cmdExit", "fraBlock1", "lbl1s", "lblGrandTot", "fraThrow", "imgDice(0)", "shpHold(4)",
                          "cmdHold(4)", "cmdClearHolds", "cmdStand", "cmdThrow", "pnlClick", "pnlStatus",
                          "picAllDice", "cmdPic"})
        QVERIFY2(t.w.objectName() == QLatin1String(n) || t.w.findChild<QWidget *>(QLatin1String(n)), n);

    // The continue panel is named by what it says, and can be pressed.
    t.w.model().setPanelText(QStringLiteral("Ann,  Click To Continue"));
    QCOMPARE(name(t.w.pnlClick()), QStringLiteral("Ann,  Click To Continue"));
    // The role alone only says that it is a button; the action interface is what lets it be
    // pressed.
    QVERIFY(accessible(t.w.pnlClick())->actionInterface());
}

void TestMainWindow::textChangesAreDescribed()
{
    Window t;
    // What changes during play is kept in the description, while the name goes on saying which
    // control it is.
    auto description = [](QWidget *w) { return accessible(w)->text(QAccessible::Description); };
    QCOMPARE(description(t.w.pnlStatus()), QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice"));
    // No face is described before the first throw.
    QVERIFY(description(t.w.imgDice(0)).isEmpty());
    t.throwDice({3, 1, 4, 1, 5});
    QCOMPARE(description(t.w.imgDice(0)), QStringLiteral("3"));
    QCOMPARE(description(t.w.imgDice(4)), QStringLiteral("5"));
    t.w.game().cmdStand_Click();
    t.w.game().Box_Click(CellChance);
    QCOMPARE(description(t.w.cell(CellChance)), QStringLiteral("14"));
    // Chance is the only box scored, so its 3 + 1 + 4 + 1 + 5 = 14 is also the lower total and the
    // player's score.
    QCOMPARE(description(t.w.cell(Cell2STot)), QStringLiteral("14"));
    QCOMPARE(description(t.w.lblScores(0)), QStringLiteral("14"));
    QCOMPARE(description(t.w.pnlStatus()), QStringLiteral("Player 1,  Throw The Dice"));
    QCOMPARE(accessible(t.w.cmdHold(0))->text(QAccessible::Name), QStringLiteral("Hold die 1"));
}

void TestMainWindow::boxesTurnGreyAndShowTheHand()
{
    Window t;
    t.throwDice({2, 2, 3, 3, 3});
    // A throw alone does not open the boxes; the hand, pointer 99, appears only after Stand.
    QCOMPARE(t.w.cell(CellFullHouse)->mousePointer(), 0);
    t.w.game().cmdStand_Click();
    for (int c : BoxCells)
        QCOMPARE(t.w.cell(c)->mousePointer(), 99);
    // Totals are cells of the same kind but cannot be chosen, so they keep the ordinary pointer.
    QCOMPARE(t.w.cell(Cell1Tot)->mousePointer(), 0);
    QTest::mouseClick(t.w.cell(CellFullHouse), Qt::LeftButton);
    // A full house scores a fixed 25, not the 13 the dice add up to.
    QCOMPARE(t.w.cell(CellFullHouse)->caption(), QStringLiteral("25"));
    QCOMPARE(t.w.cell(CellFullHouse)->backColour(), LightGrey);
    // Grey marks a filled box only. The open ones stay white, though they too lose the hand below
    // until the next turn has something to score.
    QCOMPARE(t.w.cell(Cell3Kind)->backColour(), White);
    for (int c : BoxCells)
        QCOMPARE(t.w.cell(c)->mousePointer(), 0);
    t.w.mnuGame(3)->trigger();  // Undo: white again, with the hand
    QCOMPARE(t.w.cell(CellFullHouse)->backColour(), White);
    QCOMPARE(t.w.cell(CellFullHouse)->mousePointer(), 99);
    // The hand is a picture of the program's own, not one of the system's pointer shapes.
    QCOMPARE(t.w.cell(CellFullHouse)->cursor().shape(), Qt::BitmapCursor);

    // From the keyboard: a box takes the focus and Space scores it; the
    // totals never take the focus.
    QVERIFY(t.w.cell(Cell3Kind)->focusPolicy() & Qt::TabFocus);
    QCOMPARE(t.w.cell(Cell1STot)->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(t.w.cell(Cell3Kind), Qt::Key_Space);
    // Three of a kind counts all five dice: 2 + 2 + 3 + 3 + 3 = 13.
    QCOMPARE(t.w.cell(Cell3Kind)->caption(), QStringLiteral("13"));
    // Takes the score back, so that the same dice can be scored once more in another box.
    t.w.mnuGame(3)->trigger();
    // And through assistive technology's press action.
    QAccessibleActionInterface *press = accessible(t.w.cell(CellChance))->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(t.w.cell(CellChance)->caption(), QStringLiteral("13"));
}

// The dice on the table take the colour chosen from the menu at once; after a
// new game has cleared their pictures, choosing a colour shows the faces again.
void TestMainWindow::colourMenuRedrawsTheDiceOnTheTable()
{
    Window t;
    t.throwDice({6, 1, 2, 3, 4});
    const QImage sheet = t.w.picAllDice()->surface().toImage();
    // Compares a die with the sheet's cell for a column and face. Face 6 starts at row (6 - 1) *
    // 32 = 160. Scaling here picks the nearest pixel without smoothing, so the two match only if
    // the window stretches its cells the same way. Both go to one format before they are compared.
    auto drawnAs = [&](int die, int column, int face) {
        const QImage cell = sheet.copy(column * 32, (face - 1) * 32, 32, 32).scaled(49, 49);
        return t.w.imgDice(die)->surface().toImage().convertToFormat(QImage::Format_RGB32)
               == cell.convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(drawnAs(2, 0, 2));      // white from the empty store
    // Columns run against the menu: item 1 is column 2, item 2 column 1 and item 3 column 0.
    t.w.mnuColour(1)->trigger();    // "&Red": the third column
    for (int i = 0; i < DiceCount; ++i)
        QVERIFY(drawnAs(i, 2, std::array{6, 1, 2, 3, 4}[i]));
    // Clears the pictures without asking, so no answer has to be queued.
    t.w.game().NewGame(NewGameQuestion::DontAsk);
    QVERIFY(!t.w.imgDice(0)->hasPicture());
    t.w.mnuColour(3)->trigger();    // "&White"
    QVERIFY(t.w.imgDice(0)->hasPicture());
    // The 6 thrown before the new game is drawn again, so clearing removes the pictures and not
    // the faces behind them.
    QVERIFY(drawnAs(0, 0, 6));
}

void TestMainWindow::diceAreDrawnFromTheSheet()
{
    Window t;
    // Chosen before the throw, so the dice are drawn green from the start rather than redrawn.
    t.w.game().mnuColour_Click(2);  // green: column 1
    t.throwDice({6, 1, 2, 3, 4});
    const QImage sheet = t.w.picAllDice()->surface().toImage();
    const QImage drawn = t.w.imgDice(0)->surface().toImage();
    QCOMPARE(drawn.size(), QSize(49, 49));
    // A stretched copy: each drawn pixel comes from the face-6 green cell.
    const QImage cell = sheet.copy(32, 5 * 32, 32, 32).scaled(49, 49);
    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), cell.convertToFormat(QImage::Format_RGB32));
    t.w.game().cmdHold_Click(0);
    // The border of a held die takes one pixel on each side, which leaves 47 of the 49.
    QCOMPARE(t.w.imgDice(0)->surface().size(), QSize(47, 47));
    t.w.game().NewGame(NewGameQuestion::DontAsk);
    QVERIFY(!t.w.imgDice(0)->hasPicture());
}

void TestMainWindow::holdShowsOnTheWindow()
{
    Window t;
    t.throwDice({6, 1, 2, 3, 4});
    QVERIFY(t.w.cmdHold(3)->isEnabled());
    // A hold shows in several places: caption, bold type, pressed value, border, frame and spoken
    // name. They are checked together, so that one left behind is noticed.
    QTest::mouseClick(t.w.cmdHold(3), Qt::LeftButton);
    QCOMPARE(t.w.cmdHold(3)->caption(), QStringLiteral("HELD"));
    QVERIFY(t.w.cmdHold(3)->fontBold());
    QCOMPARE(t.w.cmdHold(3)->value(), 1);
    QVERIFY(t.w.imgDice(3)->border());
    QVERIFY(t.w.shpHold(3)->isVisibleTo(&t.w));
    QCOMPARE(accessible(t.w.cmdHold(3))->text(QAccessible::Name), QStringLiteral("Die 4 held"));
    // From the keyboard: focus the button and press Space.
    t.w.cmdHold(3)->setFocus();
    // Space on the same button releases the die again, and all of its marks must go back with it.
    QTest::keyClick(t.w.cmdHold(3), Qt::Key_Space);
    QCOMPARE(t.w.cmdHold(3)->caption(), QStringLiteral("Hold"));
    QVERIFY(!t.w.cmdHold(3)->fontBold());
    QCOMPARE(t.w.cmdHold(3)->value(), 0);
    QVERIFY(!t.w.imgDice(3)->border());
    QVERIFY(!t.w.shpHold(3)->isVisibleTo(&t.w));
    // Stand releases every hold with all four marks.
    QTest::mouseClick(t.w.cmdHold(0), Qt::LeftButton);
    // A click on the die itself holds it as well, so Stand has to release holds made in either
    // way.
    QTest::mouseClick(t.w.imgDice(1), Qt::LeftButton);
    QVERIFY(t.w.imgDice(1)->border());
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    for (int i = 0; i < DiceCount; ++i) {
        QCOMPARE(t.w.cmdHold(i)->caption(), QStringLiteral("Hold"));
        QVERIFY(!t.w.cmdHold(i)->fontBold());
        QCOMPARE(t.w.cmdHold(i)->value(), 0);
        QVERIFY(!t.w.imgDice(i)->border());
        QVERIFY(!t.w.shpHold(i)->isVisibleTo(&t.w));
        QVERIFY(!t.w.cmdHold(i)->isEnabled());
        QVERIFY(t.w.imgDice(i)->hasPicture());  // the faces stay on the table
    }
    QVERIFY(t.w.cmdStand()->focusPolicy() & Qt::TabFocus);
    QVERIFY(t.w.cmdClearHolds()->focusPolicy() & Qt::TabFocus);
}

void TestMainWindow::colourMenuCarriesOneCheckMark()
{
    Window t;
    // Collects all the checked items instead of the first one, so two marks at once or none would
    // show in the list.
    auto checked = [&] {
        QList<int> on;
        for (int i = 1; i <= 3; ++i)
            if (t.w.mnuColour(i)->isChecked())
                on.append(i);
        return on;
    };
    QCOMPARE(checked(), QList<int>{3});  // white from an empty store
    t.w.mnuColour(1)->trigger();
    QCOMPARE(checked(), QList<int>{1});
    // A checkable item switches its mark off when triggered again unless something keeps it on.
    t.w.mnuColour(1)->trigger();  // choosing the checked item again keeps its mark
    QCOMPARE(checked(), QList<int>{1});
    // The stored colour is numbered against the menu as well: Red is item 1 but is kept as 3.
    QCOMPARE(t.data.State.DiceColour, Int16(3));
}

void TestMainWindow::otherPlayersButtonCannotBeSelected()
{
    Window t;
    t.data.State.PlayerCount = 2;
    // The second player is seated so that there is a button to click; by default only the first is
    // shown.
    t.w.model().setPlayerSeated(1, true);
    t.w.show();
    QTest::mouseClick(t.w.optPlayer(1), Qt::LeftButton);
    // A click must not move the selection away from player 1, neither by checking the other button
    // nor by clearing this one.
    QVERIFY(t.w.optPlayer(0)->isChecked());
    QVERIFY(!t.w.optPlayer(1)->isChecked());
}

// The main function needs only the class declaration, so it can stand ahead of the last
// definitions. The metatype declared next has to come before the table below, which uses
// CardDirection as a column.
QTEST_MAIN(TestMainWindow)
Q_DECLARE_METATYPE(pindrax::CardDirection)

void TestMainWindow::arrowKeysFindTheNextOpenBox_data()
{
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<int>("from");
    QTest::addColumn<CardDirection>("toward");
    QTest::addColumn<int>("to");
    using D = CardDirection;
    // All thirteen boxes open. The rows narrow this down to show how filled ones are skipped; -1
    // means that there is nowhere to go.
    const QList<int> all(BoxCells.begin(), BoxCells.end());
    QTest::newRow("down the upper column") << all << int(Cell1s) << D::Down << int(Cell2s);
    QTest::newRow("up from the top") << all << int(Cell1s) << D::Up << -1;
    QTest::newRow("down from the bottom") << all << int(CellChance) << D::Down << -1;
    QTest::newRow("left from the left column") << all << int(Cell3s) << D::Left << -1;
    QTest::newRow("right from the right column") << all << int(Cell3Kind) << D::Right << -1;
    // Rows count from 0 in both columns: Cell4s and CellLowStraight are both in row 3.
    QTest::newRow("across, the same row") << all << int(Cell4s) << D::Right << int(CellLowStraight);
    QTest::newRow("back, the same row") << all << int(CellLowStraight) << D::Left << int(Cell4s);
    // Chance is in row 6 and the left column ends at row 5, so the nearest open box there is
    // Cell6s.
    QTest::newRow("from Chance, no seventh row on the left") << all << int(CellChance) << D::Left << int(Cell6s);
    const QList<int> some = {Cell1s, Cell5s, Cell3Kind, CellPindrax};
    // The boxes for 2s, 3s and 4s are not open, so Down goes past them to the 5s.
    QTest::newRow("over the filled boxes") << some << int(Cell1s) << D::Down << int(Cell5s);
    QTest::newRow("up over the filled boxes") << some << int(CellPindrax) << D::Up << int(Cell3Kind);
    // Cell5s is in row 4. Cell3Kind in row 0 is four rows away, and CellPindrax is nearer.
    QTest::newRow("across to the nearest row") << some << int(Cell5s) << D::Right << int(CellPindrax);
    // Rows 0 and 4 are as near to row 2: the upper of the two.
    QTest::newRow("a tie goes up") << QList<int>{Cell3s, Cell3Kind, CellHighStraight} << int(Cell3s) << D::Right
                                   << int(Cell3Kind);
    // The starting box need not be open itself; its place alone decides where the search begins.
    QTest::newRow("from a filled box") << some << int(Cell3s) << D::Down << int(Cell5s);
    QTest::newRow("nothing open across") << QList<int>{Cell1s, Cell2s} << int(Cell1s) << D::Right << -1;
    // Chance is open and lies further down, but in the other column: Up and Down stay in theirs.
    QTest::newRow("nothing open below") << QList<int>{Cell3s, CellChance} << int(Cell3s) << D::Down << -1;
    // A total is no starting point, even with all the boxes open.
    QTest::newRow("not a box") << all << int(Cell1Tot) << D::Down << -1;
}

void TestMainWindow::arrowKeysFindTheNextOpenBox()
{
    QFETCH(QList<int>, open);
    QFETCH(int, from);
    QFETCH(CardDirection, toward);
    QFETCH(int, to);
    // The search gets its view of the card through a function that says whether a box is open, so
    // the rules can be tested without a window or a game.
    QCOMPARE(openBoxToward([&open](int c) { return open.contains(c); }, from, toward), to);
}

#include "tst_mainwindow.moc"
