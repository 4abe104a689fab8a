// The game as assistive technology meets it on a real X server: the roles
// and names of the windows and controls, the events a screen reader follows
// (status line, celebration), and every choice made through the action the
// accessibility interface offers (what AT-SPI calls), never through a handler.

#include "TestSupport.h"
#include "Modal.h"
#include "OwnDisplay.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmOtherScores.h"
#include "ui/frmPindrax.h"
#include "ui/frmPlayers.h"
#include "ui/frmSound.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

using namespace pindrax;

namespace {

// Every accessibility event raised, with the text it announces at that moment.
struct Heard {
    QObject *object;
    QAccessible::Event type;
    QString text;
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    QString text;
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        if (event->type() == QAccessible::NameChanged)
            text = iface->text(QAccessible::Name);
        else if (event->type() == QAccessible::DescriptionChanged)
            text = iface->text(QAccessible::Description);
    }
    heard.append({event->object(), event->type(), text});
}

QStringList heardFrom(QObject *object, QAccessible::Event type)
{
    QStringList texts;
    for (const Heard &h : heard)
        if (h.object == object && h.type == type)
            texts << h.text;
    return texts;
}

QAccessibleInterface *iface(QObject *o)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    if (!i)
        qWarning("no accessible interface for %s", qPrintable(o->objectName()));
    return i;
}

// Performs the named action as assistive technology would, after checking
// it is offered. Qt answers a button's press with an animated click, which
// lands a tenth of a second later: wait for it, as a listener would.
bool act(QWidget *w, const QString &action)
{
    QAccessibleInterface *i = iface(w);
    QAccessibleActionInterface *actions = i ? i->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action)) {
        qWarning("%s does not offer %s (offers %s)", qPrintable(w->objectName()), qPrintable(action),
                 actions ? qPrintable(actions->actionNames().join(QLatin1Char(','))) : "nothing");
        return false;
    }
    actions->doAction(action);
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QElapsedTimer waited;
        waited.start();
        while (button->isDown() && waited.elapsed() < test::deadline(10000))
            QTest::qWait(5);
        return !button->isDown();
    }
    return true;
}

// ---- AT-SPI over D-Bus, as a screen reader reads it -----------------------------

// An object on the accessibility bus: the service and the path.
struct AtspiObject {
    QString service;
    QString path;
};

// The accessibility bus, reached as a screen reader reaches it: its address
// from the session bus's accessibility launcher.
QDBusConnection atspiBus()
{
    static const QDBusConnection bus = [] {
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress"));
        const QDBusMessage address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 10000);
        return QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("screen-reader"));
    }();
    return bus;
}

// A call to an object on the bus. This process answers for its own objects,
// so the call is made without blocking and the events run until it returns.
QList<QVariant> atspiCall(const AtspiObject &o, const QString &interface, const QString &method,
                          const QList<QVariant> &arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(o.service, o.path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCallWatcher watcher(atspiBus().asyncCall(call, 10000));
    if (!QTest::qWaitFor([&] { return watcher.isFinished(); }, test::deadline(15000)) || watcher.isError()) {
        qWarning("%s %s on %s %s: %s", qPrintable(interface), qPrintable(method), qPrintable(o.service),
                 qPrintable(o.path), qPrintable(watcher.error().message()));
        return {};
    }
    return watcher.reply().arguments();
}

QString atspiText(const AtspiObject &o, const char *property)
{
    const QList<QVariant> r = atspiCall(o, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), QLatin1String(property)});
    return r.isEmpty() ? QString() : qvariant_cast<QDBusVariant>(r.first()).variant().toString();
}

QList<AtspiObject> atspiChildren(const AtspiObject &o)
{
    QList<AtspiObject> children;
    const QList<QVariant> r = atspiCall(o, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    if (r.isEmpty())
        return children;
    const QDBusArgument list = qvariant_cast<QDBusArgument>(r.first());
    list.beginArray();
    while (!list.atEnd()) {
        AtspiObject child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

QString atspiRole(const AtspiObject &o)
{
    const QList<QVariant> r = atspiCall(o, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
    return r.isEmpty() ? QString() : r.first().toString();
}

// Every object with the given role in this program's window of the given
// name, found from the registry's list of programs down, as a screen reader
// walks the desktop.
QList<AtspiObject> atspiFind(const QString &window, const QString &role)
{
    QList<AtspiObject> found;
    const AtspiObject desktop{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const AtspiObject &app : atspiChildren(desktop)) {
        if (atspiText(app, "Name") != QCoreApplication::applicationName())
            continue;
        std::function<void(const AtspiObject &, int)> walk = [&](const AtspiObject &o, int depth) {
            if (atspiRole(o) == role)
                found << o;
            if (depth < 12)
                for (const AtspiObject &child : atspiChildren(o))
                    walk(child, depth + 1);
        };
        for (const AtspiObject &top : atspiChildren(app))
            if (atspiText(top, "Name") == window)
                walk(top, 1);
    }
    return found;
}

const QString Press = QAccessibleActionInterface::pressAction();
const QString Toggle = QAccessibleActionInterface::toggleAction();

struct Table : test::WindowTable {
    test::ModalWatch modals;  // a side window that opens is closed again

    explicit Table(const QStringList &names = {QStringLiteral("Ann")}) : WindowTable(names)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::deadline(20000)));
    }
    void throwDice(std::array<int, 5> faces)
    {
        host.queueThrow(faces);
        QVERIFY(act(w.cmdThrow(), Press));
    }
};

}  // namespace

class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The AT-SPI bridge turns Qt's accessibility on once it has found
        // the accessibility bus that main() started.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), test::deadline(20000));
        QAccessible::installUpdateHandler(listen);
    }
    void init() { heard.clear(); }

    void mainWindowIsTheGamesFrame();
    void sideWindowsAreDialogs();
    void statusLineAnnouncesEveryMessage();
    void winnerIsHeardBeforeTheGameEndsLines();
    void celebrationSaysWhatItShows();
    void holdButtonsSayWhichDie_data();
    void holdButtonsSayWhichDie();
    void diceSayTheirNumberAndFace();
    void aTurnPlayedThroughActions();
    void countButtonsByToggle_data();
    void countButtonsByToggle();
    void soundMethodByToggle();
    void viewerPlayersByToggle();
    void mainPlayerButtonsByToggle();
    void seatChoosersSayWhichSeat();
};

// Each "Played By" chooser is named, as Qt names a combo box on this desktop,
// by its current choice ("Person"); its description says which seat it is,
// so that a listener can tell the six apart. Read over AT-SPI itself.
void TestAccess::seatChoosersSayWhichSeat()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Di"),
             QStringLiteral("Ed"), QStringLiteral("Flo")});
    frmPlayers dialog(t.w.game(), &t.w);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::deadline(20000)));
    QStringList heardSeats;
    const QString window = dialog.windowTitle();
    QTRY_VERIFY_WITH_TIMEOUT(!atspiFind(window, QStringLiteral("combo box")).isEmpty(), test::deadline(15000));
    for (const AtspiObject &seat : atspiFind(window, QStringLiteral("combo box")))
        heardSeats << atspiText(seat, "Name") + QStringLiteral(" / ") + atspiText(seat, "Description");
    heardSeats.sort();
    QStringList expected;
    for (int i = 1; i <= MaxPlayers; ++i)
        expected << QStringLiteral("Person / Who plays seat %1").arg(i);
    QCOMPARE(heardSeats, expected);
}

void TestAccess::mainWindowIsTheGamesFrame()
{
    Table t;
    QAccessibleInterface *window = iface(&t.w);
    QVERIFY(window);
    // AT-SPI shows QAccessible::Window as "frame", the role of an application's window.
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pindrax"));
    // Its controls are found inside it, as a screen reader walks the tree.
    bool found = false;
    for (int i = 0; i < window->childCount() && !found; ++i)
        found = window->child(i)->object() == t.w.pnlStatus();
    QVERIFY(found);
    QCOMPARE(iface(t.w.pnlStatus())->role(), QAccessible::StatusBar);
    // Nothing inside it passes for a window: AT-SPI shows Window and Border
    // (a plain frame's role) both as "frame".
    QStringList frames;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *i) {
        for (int c = 0; c < i->childCount(); ++c) {
            QAccessibleInterface *child = i->child(c);
            if (!child)
                continue;
            if (child->role() == QAccessible::Window || child->role() == QAccessible::Border)
                frames << child->object()->objectName();
            walk(child);
        }
    };
    walk(window);
    QVERIFY2(frames.isEmpty(), qPrintable(frames.join(QLatin1Char(' '))));
}

void TestAccess::sideWindowsAreDialogs()
{
    Table t;
    frmPlayers players(t.w.game(), &t.w);
    frmSound sound(t.data, t.host, &t.w);
    frmOtherScores viewer(t.w.game(), &t.w);
    frmHighScore scores(t.w.game(), &t.w);
    frmAbout about(t.host, &t.w);
    t.w.model().setCell(CellPindrax, 50);
    frmGroovy groovy(t.w.game(), &t.w);
    for (QWidget *w : std::initializer_list<QWidget *>{&players, &sound, &viewer, &scores, &about, &groovy}) {
        QAccessibleInterface *i = iface(w);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::Dialog);
        QVERIFY2(!i->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
        groovy.tmrTimer_Timer();
}

void TestAccess::statusLineAnnouncesEveryMessage()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    QAccessibleInterface *status = iface(t.w.pnlStatus());
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
    heard.clear();
    t.throwDice({1, 2, 3, 4, 6});
    QCOMPARE(status->text(QAccessible::Description),
             QStringLiteral("Ann,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)"));
    QVERIFY(act(t.w.cmdStand(), Press));
    QVERIFY(act(t.w.cell(CellChance), Press));
    QVERIFY(act(t.w.pnlClick(), Press));
    QCOMPARE(heardFrom(t.w.pnlStatus(), QAccessible::DescriptionChanged),
             QStringList({QStringLiteral("Ann,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)"),
                          QStringLiteral("Ann,  You Have Decided To Stand.  Choose A Score Box"),
                          QStringLiteral("Bob,  It's Your Go!"), QStringLiteral("Bob,  Throw The Dice")}));
    // The same message again is news again.
    heard.clear();
    t.w.model().setStatus(t.w.model().status());
    QCOMPARE(heardFrom(t.w.pnlStatus(), QAccessible::DescriptionChanged), QStringList{QStringLiteral("Bob,  Throw The Dice")});
}

namespace {

// A card with every box but Chance scored as the game scores them: the
// boxes, the totals and the bonus.
ScoreCard allButChance(int sixes)
{
    ScoreCard card{};
    const std::array<int, 6> upper = {3, 6, 9, 12, 15, sixes};
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        card[Cell1s + i] = upper[std::size_t(i)];
        total += upper[std::size_t(i)];
    }
    card[Cell1Tot] = total;
    card[Cell1Bonus] = total >= 63 ? 35 : 0;
    card[Cell1STot] = total + *card[Cell1Bonus];
    const std::array<std::pair<int, int>, 6> lower = {{{Cell3Kind, 20}, {Cell4Kind, 22}, {CellFullHouse, 25},
                                                       {CellLowStraight, 30}, {CellHighStraight, 40}, {CellPindrax, 0}}};
    int lowerTotal = 0;
    for (const auto &[cell, value] : lower) {
        card[cell] = value;
        lowerTotal += value;
    }
    card[Cell2STot] = lowerTotal;
    return card;
}

}  // namespace

// At the end of a game of two, a listener hears who has won, then the game
// end's own lines; the panel that offers a new game describes the result.
void TestAccess::winnerIsHeardBeforeTheGameEndsLines()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    for (int p = 1; p <= 10; ++p)
        t.data.Scores[p] = {QStringLiteral("Old"), QStringLiteral("01 Jan 26"), 900};  // no window opens
    const ScoreCard ann = allButChance(18), bob = allButChance(24);
    t.w.model().setCard(ann);
    t.data.Cards[1] = bob;
    const int bobTotal = *bob[Cell1STot] + *bob[Cell2STot] + 26;
    t.throwDice({6, 6, 5, 5, 4});
    QVERIFY(act(t.w.cmdStand(), Press));
    QVERIFY(act(t.w.cell(CellChance), Press));
    QVERIFY(act(t.w.pnlClick(), Press));
    t.throwDice({6, 6, 5, 5, 4});
    QVERIFY(act(t.w.cmdStand(), Press));
    heard.clear();
    QVERIFY(act(t.w.cell(CellChance), Press));
    const QString result = QStringLiteral("Bob Wins With %1 Points").arg(bobTotal);
    QCOMPARE(heardFrom(t.w.pnlStatus(), QAccessible::DescriptionChanged),
             QStringList({result, QStringLiteral("Press F2 For Another Game")}));
    QVERIFY(heardFrom(t.w.pnlClick(), QAccessible::DescriptionChanged).contains(result));
    QCOMPARE(iface(t.w.pnlClick())->text(QAccessible::Name), QStringLiteral("Click For A New Game"));
    QCOMPARE(iface(t.w.pnlClick())->text(QAccessible::Description), result);
}

void TestAccess::celebrationSaysWhatItShows()
{
    Table t({QStringLiteral("Ann")});
    t.w.model().setCell(CellPindrax, 50);
    heard.clear();
    frmGroovy groovy(t.w.game(), &t.w);
    QAccessibleInterface *window = iface(&groovy);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("PINDRAX !"));
    QCOMPARE(window->text(QAccessible::Description), QStringLiteral("Ann, You Just Got A 100 Point Bonus !!!"));
    QCOMPARE(heardFrom(&groovy, QAccessible::DescriptionChanged),
             QStringList{QStringLiteral("Ann, You Just Got A 100 Point Bonus !!!")});
    groovy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&groovy, test::deadline(20000)));
    heard.clear();
    QStringList expected;
    for (int tick = 1; tick <= frmGroovy::TickCount; ++tick) {
        expected << frmGroovy::tickText(tick).trimmed();
        groovy.tmrTimer_Timer();
        if (tick < frmGroovy::TickCount)
            QCOMPARE(window->text(QAccessible::Name), frmGroovy::tickText(tick).trimmed());
    }
    // One event a tick, each with the text shown at that tick.
    QCOMPARE(heardFrom(&groovy, QAccessible::NameChanged), expected);
}

void TestAccess::holdButtonsSayWhichDie_data()
{
    QTest::addColumn<int>("die");
    for (int i = 0; i < DiceCount; ++i)
        QTest::addRow("die %d", i + 1) << i;
}

void TestAccess::holdButtonsSayWhichDie()
{
    QFETCH(int, die);
    Table t;
    const QString number = QString::number(die + 1);
    QCOMPARE(iface(t.w.cmdHold(die))->text(QAccessible::Name), QStringLiteral("Hold die ") + number);
    t.throwDice({6, 5, 4, 3, 2});
    QVERIFY(act(t.w.cmdHold(die), Press));
    QVERIFY(t.w.model().die(die).held);
    QCOMPARE(iface(t.w.cmdHold(die))->text(QAccessible::Name), QStringLiteral("Die %1 held").arg(number));
    QVERIFY(heardFrom(t.w.cmdHold(die), QAccessible::NameChanged).contains(QStringLiteral("Die %1 held").arg(number)));
    // The other buttons still offer to hold their own die.
    for (int other = 0; other < DiceCount; ++other)
        if (other != die)
            QCOMPARE(iface(t.w.cmdHold(other))->text(QAccessible::Name), QStringLiteral("Hold die %1").arg(other + 1));
    QVERIFY(act(t.w.cmdHold(die), Press));
    QVERIFY(!t.w.model().die(die).held);
    QCOMPARE(iface(t.w.cmdHold(die))->text(QAccessible::Name), QStringLiteral("Hold die ") + number);
}

void TestAccess::diceSayTheirNumberAndFace()
{
    Table t;
    t.throwDice({6, 5, 4, 3, 2});
    for (int i = 0; i < DiceCount; ++i) {
        QAccessibleInterface *die = iface(t.w.imgDice(i));
        QCOMPARE(die->text(QAccessible::Name), QStringLiteral("Die %1").arg(i + 1));
        QCOMPARE(die->text(QAccessible::Description), QString::number(6 - i));
    }
    // Pressing a die does what a click does: it holds it, and again releases it.
    QVERIFY(act(t.w.imgDice(1), Press));
    QVERIFY(t.w.model().die(1).held);
    QVERIFY(act(t.w.imgDice(1), Press));
    QVERIFY(!t.w.model().die(1).held);
}

void TestAccess::aTurnPlayedThroughActions()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.throwDice({5, 5, 2, 3, 5});
    QVERIFY(act(t.w.imgDice(0), Press));
    QVERIFY(act(t.w.cmdHold(1), Press));
    QVERIFY(act(t.w.imgDice(4), Press));
    t.host.queueThrow({5, 5, 5, 1, 5});  // the held dice keep their faces
    QVERIFY(act(t.w.cmdThrow(), Press));
    QCOMPARE(t.w.model().die(2).face, 5);
    QCOMPARE(t.w.model().die(3).face, 1);
    QVERIFY(act(t.w.cmdClearHolds(), Press));
    for (int i = 0; i < DiceCount; ++i)
        QVERIFY(!t.w.model().die(i).held);
    QVERIFY(act(t.w.cmdStand(), Press));
    QVERIFY(act(t.w.cell(Cell4Kind), Press));
    QCOMPARE(t.w.cell(Cell4Kind)->caption(), QStringLiteral("21"));
    QVERIFY(t.w.pnlClick()->isVisible());
    QCOMPARE(iface(t.w.pnlClick())->text(QAccessible::Name), QStringLiteral("Bob,  Click To Continue"));
    QVERIFY(act(t.w.pnlClick(), Press));
    QVERIFY(!t.w.pnlClick()->isVisible());
    QCOMPARE(t.w.pnlStatus()->caption(), QStringLiteral("Bob,  Throw The Dice"));
    QVERIFY(t.w.optPlayer(1)->isChecked());
}

void TestAccess::countButtonsByToggle_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("1 to 3") << 1 << 3;
    QTest::newRow("1 to 6") << 1 << 6;
    QTest::newRow("4 to 2") << 4 << 2;
}

void TestAccess::countButtonsByToggle()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Table t;
    t.data.State.PlayerCount = static_cast<Int16>(from);
    frmPlayers dialog(t.w.game(), &t.w);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::deadline(20000)));
    QCOMPARE(iface(dialog.optNumPlayers(to - 1))->role(), QAccessible::RadioButton);
    QVERIFY(act(dialog.optNumPlayers(to - 1), Toggle));
    QVERIFY(dialog.optNumPlayers(to - 1)->isChecked());
    for (int i = 0; i < MaxPlayers; ++i)
        QCOMPARE(dialog.txtPlayer(i)->isVisible(), i < to);
    QVERIFY(act(dialog.cmdOK(), Press));
    QCOMPARE(int(t.data.State.PlayerCount), to);
    for (int i = 0; i < MaxPlayers; ++i)
        QCOMPARE(t.w.optPlayer(i)->isVisible(), i < to);
}

void TestAccess::soundMethodByToggle()
{
    Table t;
    t.host.devices = 1;
    frmSound dialog(t.data, t.host, &t.w);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::deadline(20000)));
    auto *speaker = dialog.findChild<QRadioButton *>(QStringLiteral("optSound(1)"));
    auto *wave = dialog.findChild<QRadioButton *>(QStringLiteral("optSound(2)"));
    QVERIFY(speaker && wave);
    QVERIFY(act(wave, Toggle));
    QVERIFY(wave->isChecked());
    QVERIFY(act(speaker, Toggle));
    QVERIFY(speaker->isChecked() && !wave->isChecked());
    QVERIFY(act(dialog.cmdOK(), Press));
    QCOMPARE(int(t.data.State.SoundMethod), 2);
}

void TestAccess::viewerPlayersByToggle()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    t.data.Cards[2][CellChance] = 17;
    frmOtherScores viewer(t.w.game(), &t.w);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer, test::deadline(20000)));
    QVERIFY(act(viewer.optPlayer(2), Toggle));
    QVERIFY(viewer.optPlayer(2)->isChecked());
    QCOMPARE(viewer.fraBlock1()->title(), QStringLiteral("Cy's Current Score Card"));
    QCOMPARE(viewer.cell(CellChance)->caption(), QStringLiteral("17"));
}

void TestAccess::mainPlayerButtonsByToggle()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    QCOMPARE(iface(t.w.optPlayer(1))->role(), QAccessible::RadioButton);
    // Choosing another player's button changes nothing: the player on turn stays selected.
    QVERIFY(act(t.w.optPlayer(1), Toggle));
    QTRY_VERIFY_WITH_TIMEOUT(t.w.optPlayer(0)->isChecked(), test::deadline(20000));
    QVERIFY(!t.w.optPlayer(1)->isChecked());
    QVERIFY(iface(t.w.optPlayer(0))->state().checked);
    QVERIFY(!iface(t.w.optPlayer(1))->state().checked);
    // And the button of the player on turn cannot be unchosen.
    QVERIFY(act(t.w.optPlayer(0), Toggle));
    QVERIFY(t.w.optPlayer(0)->isChecked());
    // A click does the same.
    QTest::mouseClick(t.w.optPlayer(1), Qt::LeftButton);
    QVERIFY(t.w.optPlayer(0)->isChecked());
    QVERIFY(!t.w.optPlayer(1)->isChecked());
}

// Runs the tests inside a D-Bus session of their own with the AT-SPI bus
// running, as on a desktop with a screen reader: Qt's accessibility is then
// on, and its events and actions take the path AT-SPI takes. An X server of
// its own too, so that nothing of the shared one (its start, its other
// clients) can get in the way of the session.
int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestAccess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_access.moc"
