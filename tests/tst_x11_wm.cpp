// Windows centred as a person sees them: by their outer frame, under a real
// window manager (openbox) that puts a title bar and a border round them.
// The test starts an X server and the window manager of its own, so that
// the other X tests keep a bare server, and runs itself inside them. Where
// the frame is is asked of the X server (xwininfo), not of Qt.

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

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace pindrax;

namespace {

// Runs xwininfo on a window and returns what it printed.
QString windowInfo(const QStringList &args)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), args);
    if (!info.waitForFinished(test::deadline(10000)))
        return {};
    return QString::fromLocal8Bit(info.readAllStandardOutput());
}

// The outer frame of a window as the X server has it: the outermost window
// below the root that holds it, the window manager's frame, in points.
QRect frameOnScreen(const QWidget *w)
{
    QString id = QString::number(w->winId());
    for (int depth = 0; depth < 10; ++depth) {
        const QString tree = windowInfo({QStringLiteral("-tree"), QStringLiteral("-id"), id});
        const QString root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(tree).captured(1);
        const QString parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree).captured(1);
        if (parent.isEmpty() || parent == root)
            break;
        id = parent;
    }
    const QString out = windowInfo({QStringLiteral("-id"), id});
    const auto value = [&](const char *label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    // In the screen's pixels; Qt's geometry is in points (half as many at scale 2).
    const qreal r = w->devicePixelRatio();
    return QRect(qRound(value("Absolute upper-left X") / r), qRound(value("Absolute upper-left Y") / r),
                 qRound(value("Width") / r), qRound(value("Height") / r));
}

QRect clientOnScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Everything that moves or shows a window, in order, with where its frame was.
struct Watch : QObject {
    QWidget *window;
    QStringList log;
    QList<QPoint> shownAt;  // frame position at each paint
    explicit Watch(QWidget *w) : window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Paint) {
            const QPoint at = window->frameGeometry().topLeft();
            log << QStringLiteral("%1 %2,%3").arg(e->type() == QEvent::Move ? "move" : "paint").arg(at.x()).arg(at.y());
            if (e->type() == QEvent::Paint)
                shownAt << at;
        }
        return false;
    }
};

// What the window manager lets the user do with a window, as it tells the
// X server: _NET_WM_ALLOWED_ACTIONS without its prefix ("MOVE", "CLOSE", ...).
QStringList allowedActions(const QWidget *w)
{
    QProcess prop;
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    if (!prop.waitForFinished(test::deadline(10000)))
        return {};
    const QString out = QString::fromLocal8Bit(prop.readAllStandardOutput());
    QStringList actions;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("_NET_WM_ACTION_(\\w+)")).globalMatch(out))
        actions << m.captured(1);
    return actions;
}

// The Motif hints the window gives the window manager: its functions, or -1.
long motifFunctions(const QWidget *w)
{
    QProcess prop;
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                         QStringLiteral("_MOTIF_WM_HINTS")});
    if (!prop.waitForFinished(test::deadline(10000)))
        return -1;
    // xprop writes them in hexadecimal or decimal, by the property's type.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (0x[0-9a-f]+|\\d+), (0x[0-9a-f]+|\\d+),"))
                                          .match(QString::fromLocal8Bit(prop.readAllStandardOutput()));
    if (!m.hasMatch() || !(m.captured(1).toLong(nullptr, 0) & 1))
        return -1;  // no functions given: all of them
    return m.captured(2).toLong(nullptr, 0);
}

// Asks the window manager, as a pager or a key binding does, to add a state
// to a window ("_NET_WM_STATE_FULLSCREEN").
void askWindowManager(const QWidget *w, const char *state)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t *c = x11->connection();
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(w->winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = 1;  // add
    message.data.data32[1] = atom(state);
    message.data.data32[3] = 2;  // from a pager: the user's own wish
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

QString centredFaults(const QRect &frame, const QRect &screen, int expectedTop = -1)
{
    const int left = (screen.width() - frame.width()) / 2;
    const int top = expectedTop >= 0 ? expectedTop : (screen.height() - frame.height()) / 2;
    if (std::abs(frame.left() - left) <= 1 && std::abs(frame.top() - top) <= 1)
        return {};
    return QStringLiteral("frame %1,%2 %3x%4; centred would be %5,%6")
        .arg(frame.left()).arg(frame.top()).arg(frame.width()).arg(frame.height()).arg(left).arg(top);
}

}  // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void mainWindowIsCentredByItsFrame();
    void sideWindowsAreCentredByTheirFrame();
    void windowsTellTheyAreFixed_data();
    void windowsTellTheyAreFixed();
    void windowsLargerThanTheScreenStayReachable_data();
    void windowsLargerThanTheScreenStayReachable();
};

namespace {

// Each window of the game, opened over a main window.
std::unique_ptr<QWidget> openWindow(const QString &which, test::WindowTable &t)
{
    if (which == QLatin1String("frmPindrax"))
        return {};
    if (which == QLatin1String("frmAbout"))
        return std::make_unique<frmAbout>(t.host, &t.w);
    if (which == QLatin1String("frmPlayers"))
        return std::make_unique<frmPlayers>(t.w.game(), &t.w);
    if (which == QLatin1String("frmSound"))
        return std::make_unique<frmSound>(t.data, t.host, &t.w);
    if (which == QLatin1String("frmOtherScores"))
        return std::make_unique<frmOtherScores>(t.w.game(), &t.w);
    if (which == QLatin1String("frmHighScore"))
        return std::make_unique<frmHighScore>(t.w.game(), &t.w);
    if (which == QLatin1String("frmGroovy"))
        return std::make_unique<frmGroovy>(t.w.game(), &t.w);
    return {};
}

void addWindowRows()
{
    QTest::addColumn<QString>("which");
    for (const char *w : {"frmPindrax", "frmAbout", "frmPlayers", "frmSound", "frmOtherScores", "frmHighScore", "frmGroovy"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

}  // namespace

void TestWindowManager::windowsTellTheyAreFixed_data()
{
    addWindowRows();
}

// The size of every window is fixed: it asks for neither resizing nor
// maximising, and only the main window for minimising and closing; the
// window manager offers neither resizing nor maximising; full screen or a
// maximised state, asked for all the same, leave the window as it was.
void TestWindowManager::windowsTellTheyAreFixed()
{
    QFETCH(QString, which);
    test::WindowTable t({QStringLiteral("Ann")});
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    std::unique_ptr<QWidget> side = openWindow(which, t);
    QWidget *w = side ? side.get() : &t.w;
    if (side) {
        side->show();
        QVERIFY(QTest::qWaitForWindowExposed(side.get(), test::deadline(20000)));
    }
    const bool main = which == QLatin1String("frmPindrax");
    // What the window asks for: moving, and for the main window minimising
    // and closing; never resizing or maximising (the Motif functions 2 and 16).
    const long functions = motifFunctions(w);
    QCOMPARE(functions & (2 | 16), 0L);
    QVERIFY(functions & 4);
    QCOMPARE(bool(functions & (8 | 32)), main);
    // What the window manager offers.
    QTRY_VERIFY2_WITH_TIMEOUT(allowedActions(w).contains(QLatin1String("MOVE")),
                              qPrintable(allowedActions(w).join(QLatin1Char(' '))), test::deadline(20000));
    const QStringList actions = allowedActions(w);
    qInfo("%s: Motif functions %ld; allowed %s", qPrintable(which), functions, qPrintable(actions.join(QLatin1Char(' '))));
    for (const char *never : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
        QVERIFY2(!actions.contains(QLatin1String(never)), qPrintable(which + QStringLiteral(" allows ") + QLatin1String(never)));
    if (main)
        QVERIFY(actions.contains(QLatin1String("MINIMIZE")) && actions.contains(QLatin1String("CLOSE")));
    // Full screen and maximising, asked for from outside all the same, leave
    // the window as it was.
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(w).size() != w->size() || qobject_cast<frmGroovy *>(w), test::deadline(20000));
    const QRect before = frameOnScreen(w);
    for (const char *state : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT"}) {
        askWindowManager(w, state);
        const auto now = [&] {
            const QRect f = frameOnScreen(w);
            return QStringLiteral("%1: frame %2x%3 at %4,%5 (was %6x%7 at %8,%9), state %10")
                .arg(QLatin1String(state)).arg(f.width()).arg(f.height()).arg(f.x()).arg(f.y())
                .arg(before.width()).arg(before.height()).arg(before.x()).arg(before.y()).arg(int(w->windowState()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(frameOnScreen(w) == before
                                      && !(w->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)),
                                  qPrintable(now()), test::deadline(20000));
    }
    if (auto *groovy = qobject_cast<frmGroovy *>(w))
        for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
            groovy->tmrTimer_Timer();
}

void TestWindowManager::windowsLargerThanTheScreenStayReachable_data()
{
    addWindowRows();
}

// On a screen too small for a window (here as on a 1366 x 768 screen at
// scale 2, in the run that has one), its frame starts at the top left of the
// screen's free area along each side where it does not fit, and lies wholly
// inside that area along each side where it does.
void TestWindowManager::windowsLargerThanTheScreenStayReachable()
{
    QFETCH(QString, which);
    test::WindowTable t({QStringLiteral("Ann")});
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(&t.w).height() > t.w.height(), test::deadline(20000));
    std::unique_ptr<QWidget> side = openWindow(which, t);
    QWidget *w = side ? side.get() : &t.w;
    if (side) {
        side->show();
        QVERIFY(QTest::qWaitForWindowExposed(side.get(), test::deadline(20000)));
    }
    const QRect area = w->screen()->availableGeometry();
    const auto faults = [&] {
        const QRect frame = w->frameGeometry();
        QStringList f;
        const bool wide = frame.width() > area.width(), tall = frame.height() > area.height();
        if (wide ? frame.left() != area.left() : (frame.left() < area.left() || frame.right() > area.right()))
            f << QStringLiteral("across: %1..%2 in %3..%4").arg(frame.left()).arg(frame.right()).arg(area.left()).arg(area.right());
        if (tall ? frame.top() != area.top() : (frame.top() < area.top() || frame.bottom() > area.bottom()))
            f << QStringLiteral("down: %1..%2 in %3..%4").arg(frame.top()).arg(frame.bottom()).arg(area.top()).arg(area.bottom());
        return f.join(QStringLiteral("; "));
    };
    QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry() != w->geometry() || qobject_cast<frmGroovy *>(w), test::deadline(20000));
    QTRY_COMPARE_WITH_TIMEOUT(faults(), QString(), test::deadline(20000));
    // Where the X server has it too.
    QCOMPARE(frameOnScreen(w).topLeft(), w->frameGeometry().topLeft());
    qInfo("%s: frame %dx%d at %d,%d on %dx%d at scale %g", qPrintable(which), w->frameGeometry().width(),
          w->frameGeometry().height(), w->frameGeometry().x(), w->frameGeometry().y(), area.width(), area.height(),
          w->devicePixelRatio());
    if (auto *groovy = qobject_cast<frmGroovy *>(w))
        for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
            groovy->tmrTimer_Timer();
}

void TestWindowManager::mainWindowIsCentredByItsFrame()
{
    GameData data;
    ScriptedHost host;
    frmPindrax w(data, host);
    w.Form_Load();
    Watch watch(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, test::deadline(20000)));
    const QRect screen = w.screen()->geometry();
    // The window manager's frame is there, and the window sits in it.
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(&w).height() > w.height(), test::deadline(20000));
    if (frameOnScreen(&w).height() > screen.height())
        QSKIP("the window is taller than this screen: windowsLargerThanTheScreenStayReachable places it");
    QTRY_COMPARE_WITH_TIMEOUT(centredFaults(frameOnScreen(&w), screen), QString(), test::deadline(20000));
    const QRect frame = frameOnScreen(&w);
    QVERIFY(frame.contains(clientOnScreen(&w)));
    QCOMPARE(w.frameGeometry(), frame);  // Qt knows the frame as the server has it
    qInfo("main window: frame %dx%d at %d,%d, client %dx%d; %s", frame.width(), frame.height(), frame.x(), frame.y(),
          w.width(), w.height(), qPrintable(watch.log.join(QStringLiteral("; "))));
}

void TestWindowManager::sideWindowsAreCentredByTheirFrame()
{
    GameData data;
    ScriptedHost host;
    frmPindrax main(data, host);
    main.Form_Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(&main).height() > main.height(), test::deadline(20000));

    // The frames are known from the main window now: a side window goes to
    // its place at once and is never moved once it shows.
    frmAbout about(host, &main);
    Watch watch(&about);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(&about).height() > about.height(), test::deadline(20000));
    QTRY_COMPARE_WITH_TIMEOUT(centredFaults(frameOnScreen(&about), about.screen()->geometry()), QString(), test::deadline(20000));
    QTest::qWait(test::deadline(200));  // any later move would show here
    for (const QPoint &at : watch.shownAt)
        QVERIFY2(at == about.frameGeometry().topLeft(), qPrintable(watch.log.join(QStringLiteral("; "))));
    qInfo("about box: %s", qPrintable(watch.log.join(QStringLiteral("; "))));
    about.close();

    frmSound sound(data, host, &main);
    sound.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sound, test::deadline(20000)));
    QTRY_COMPARE_WITH_TIMEOUT(centredFaults(frameOnScreen(&sound), sound.screen()->geometry()), QString(), test::deadline(20000));
    sound.close();

    // The celebration has no frame at all: centred as it is, frames seen before or not.
    frmGroovy groovy(main.game(), &main);
    groovy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&groovy, test::deadline(20000)));
    QTRY_COMPARE_WITH_TIMEOUT(centredFaults(frameOnScreen(&groovy), groovy.screen()->geometry()), QString(),
                              test::deadline(20000));
    QCOMPARE(frameOnScreen(&groovy).size(), groovy.size());
    for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
        groovy.tmrTimer_Timer();
}

int main(int argc, char *argv[])
{
    // Two runs under the window manager: a screen of 1024 x 768 at scale 1,
    // and a screen of 1366 x 768 at scale 2 (683 x 384 points), too small for
    // the main window.
    if (!test::onOwnDisplay()) {
        int failed = test::runOnOwnDisplay(argc, argv, test::WindowManager::Openbox);
        qputenv("QT_SCALE_FACTOR", "2");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
        failed += test::runOnOwnDisplay(argc, argv, test::WindowManager::Openbox, test::SessionBus::None,
                                         QStringLiteral("1366x768x24"));
        return failed;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_wm.moc"
