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
#include "ui/frmReview.h"
#include "ui/frmSound.h"
#include "ui/frmStatistics.h"
#include "platform/HelpViewer.h"
#include "FigureChecks.h"
#include "LayoutChecks.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QProcess>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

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
QRect frameInPixels(const QWidget *w);

QRect frameOnScreen(const QWidget *w)
{
    // In the screen's pixels; Qt's geometry is in points (half as many at scale 2).
    const QRect f = frameInPixels(w);
    const qreal r = w->devicePixelRatio();
    return QRect(qRound(f.x() / r), qRound(f.y() / r), qRound(f.width() / r), qRound(f.height() / r));
}

// Within a point where the screen's pixels do not make whole points.
bool near(const QRect &a, const QRect &b, const QWidget *w)
{
    const int slack = std::abs(w->devicePixelRatio() - 1) < 1e-9 ? 0 : 1;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack
           && std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

QRect frameInPixels(const QWidget *w)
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
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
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

// The variable that asks a run for a panel: "bottom 30" keeps 30 of the
// screen's pixels at its bottom edge (also "top", "left", "right").
const char *const PanelVariable = "PINDRAX_TEST_PANEL";

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The window manager's work area as the root window has it now, in the
// screen's pixels: what xprop reads of _NET_WORKAREA, the current desktop's.
QRect workAreaOnScreen()
{
    QProcess prop;
    prop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA"),
                                         QStringLiteral("_NET_CURRENT_DESKTOP")});
    if (!prop.waitForFinished(test::deadline(10000)))
        return {};
    const QString out = QString::fromLocal8Bit(prop.readAllStandardOutput());
    const QStringList area = QRegularExpression(QStringLiteral("_NET_WORKAREA\\(CARDINAL\\) = ([0-9, ]+)"))
                                 .match(out).captured(1).split(QStringLiteral(", "));
    const int desktop = QRegularExpression(QStringLiteral("_NET_CURRENT_DESKTOP\\(CARDINAL\\) = (\\d+)")).match(out).captured(1).toInt();
    if (area.size() < 4 * (desktop + 1))
        return {};
    return QRect(area[4 * desktop].toInt(), area[4 * desktop + 1].toInt(), area[4 * desktop + 2].toInt(),
                 area[4 * desktop + 3].toInt());
}

// A desktop panel as a panel program makes one: a dock window along one edge
// of the screen that keeps that strip for itself (_NET_WM_STRUT_PARTIAL), so
// that the window manager's work area leaves it out.
struct Panel {
    xcb_connection_t *c = nullptr;
    xcb_window_t window = 0;
    QString edge;
    int thickness = 0;

    explicit Panel(const QString &wish)
    {
        const QStringList parts = wish.split(QLatin1Char(' '));
        if (parts.size() != 2)
            return;
        edge = parts[0];
        thickness = parts[1].toInt();
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const int w = screen->width_in_pixels, h = screen->height_in_pixels;
        QRect where;
        // left, right, top, bottom, then the start and end of each along its edge
        std::array<std::uint32_t, 12> strut{};
        if (edge == QLatin1String("bottom")) {
            where = QRect(0, h - thickness, w, thickness);
            strut[3] = std::uint32_t(thickness);
            strut[10] = 0;
            strut[11] = std::uint32_t(w - 1);
        } else if (edge == QLatin1String("top")) {
            where = QRect(0, 0, w, thickness);
            strut[2] = std::uint32_t(thickness);
            strut[8] = 0;
            strut[9] = std::uint32_t(w - 1);
        } else if (edge == QLatin1String("left")) {
            where = QRect(0, 0, thickness, h);
            strut[0] = std::uint32_t(thickness);
            strut[4] = 0;
            strut[5] = std::uint32_t(h - 1);
        } else {
            where = QRect(w - thickness, 0, thickness, h);
            strut[1] = std::uint32_t(thickness);
            strut[6] = 0;
            strut[7] = std::uint32_t(h - 1);
        }
        window = xcb_generate_id(c);
        const std::uint32_t values[] = {screen->black_pixel};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(where.x()), std::int16_t(where.y()),
                          std::uint16_t(where.width()), std::uint16_t(where.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        const xcb_atom_t dock = atomNamed(c, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atomNamed(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &dock);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atomNamed(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                            32, std::uint32_t(strut.size()), strut.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atomNamed(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                            strut.data());
        xcb_map_window(c, window);
        xcb_flush(c);
    }
    ~Panel()
    {
        if (c && window) {
            xcb_destroy_window(c, window);
            xcb_flush(c);
        }
    }
    // Whether the work area leaves the panel's strip out.
    bool kept(const QSize &screen) const
    {
        const QRect area = workAreaOnScreen();
        if (edge == QLatin1String("bottom"))
            return area.bottom() == screen.height() - thickness - 1;
        if (edge == QLatin1String("top"))
            return area.top() == thickness;
        if (edge == QLatin1String("left"))
            return area.left() == thickness;
        return area.right() == screen.width() - thickness - 1;
    }
};

// The work area in points, shrunk to the whole points inside it.
QRect workAreaInPoints(const QWidget *w)
{
    const QRect a = workAreaOnScreen();
    const qreal r = w->devicePixelRatio();
    const int left = int(std::ceil(a.left() / r - 1e-9)), top = int(std::ceil(a.top() / r - 1e-9));
    const int right = int(std::floor((a.left() + a.width()) / r + 1e-9)), bottom = int(std::floor((a.top() + a.height()) / r + 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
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
    void figureWindowsFitTheWorkArea_data();
    void figureWindowsFitTheWorkArea();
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
    QVERIFY(near(QRect(frameOnScreen(w).topLeft(), QSize(1, 1)), QRect(w->frameGeometry().topLeft(), QSize(1, 1)), w));
    qInfo("%s: frame %dx%d at %d,%d on %dx%d at scale %g", qPrintable(which), w->frameGeometry().width(),
          w->frameGeometry().height(), w->frameGeometry().x(), w->frameGeometry().y(), area.width(), area.height(),
          w->devicePixelRatio());
    if (auto *groovy = qobject_cast<frmGroovy *>(w))
        for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
            groovy->tmrTimer_Timer();
}

void TestWindowManager::figureWindowsFitTheWorkArea_data()
{
    QTest::addColumn<QString>("which");
    for (const char *w : {"frmReview", "frmStatistics", "frmHelp"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// The review, the statistics and the help open whole inside the work area
// (the screen less the panel of this run), their Close in it, at the size
// they were drawn at where the area has room and smaller where it has not;
// they say they can be resized, the window manager lets them, and made as
// small as they go every caption stays whole.
void TestWindowManager::figureWindowsFitTheWorkArea()
{
    QFETCH(QString, which);
    test::WindowTable t({QStringLiteral("Maximilian Wolfgang"), QStringLiteral("Bartholomew Fitz")});
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(&t.w).height() > t.w.height(), test::deadline(20000));
    t.host.queueThrow({6, 6, 6, 1, 2});
    t.w.game().cmdThrow_Click();
    std::unique_ptr<QWidget> window;
    QSize design(640, 480);
    if (which == QLatin1String("frmReview")) {
        window = std::make_unique<frmReview>(t.w.game(), t.w.strategyTable(), &t.w);
    } else if (which == QLatin1String("frmStatistics")) {
        window = std::make_unique<frmStatistics>(t.w.game(), t.w.strategyTable(), &t.w);
    } else {
        auto help = std::make_unique<HelpViewer>(&t.w);
        QVERIFY(help->show(QDir(test::programDir()).filePath(QStringLiteral("PINDRAX.HLP")), HelpCommand::Contents));
        design = HelpViewer::OpeningSize;
        window = std::move(help);
    }
    QWidget *w = window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w, test::deadline(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnScreen(w).height() > w->height(), test::deadline(20000));
    const QRect area = workAreaInPoints(w);
    auto *close = w->findChild<QPushButton *>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    // In the screen's own pixels, as the window manager and the panel have them.
    const auto faults = [&] {
        QStringList f;
        const QRect pixels = workAreaOnScreen();
        const QRect frame = frameInPixels(w);
        if (!pixels.contains(frame))
            f << QStringLiteral("frame %1,%2 %3x%4 leaves the work area %5,%6 %7x%8 (in the screen's pixels)")
                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                     .arg(pixels.x()).arg(pixels.y()).arg(pixels.width()).arg(pixels.height());
        const qreal r = w->devicePixelRatio();
        const QRect button(close->mapToGlobal(QPoint(0, 0)), close->size());
        const QRect buttonPixels(QPoint(int(std::floor(button.left() * r)), int(std::floor(button.top() * r))),
                                 QPoint(int(std::ceil((button.right() + 1) * r)) - 1, int(std::ceil((button.bottom() + 1) * r)) - 1));
        if (!pixels.contains(buttonPixels) || !QRect(QPoint(0, 0), w->size()).contains(close->geometry().translated(
                                                close->parentWidget()->mapTo(w, QPoint(0, 0)))))
            f << QStringLiteral("Close at %1,%2 out of reach").arg(buttonPixels.x()).arg(buttonPixels.y());
        return f.join(QStringLiteral("; "));
    };
    QTRY_COMPARE_WITH_TIMEOUT(faults(), QString(), test::deadline(20000));
    // Its own size where the area has room for it, else as large as fits.
    const QRect frame = frameOnScreen(w);
    const QSize around = frame.size() - w->size();
    const QSize room = area.size() - around;
    QVERIFY2(w->width() >= std::min(design.width(), room.width()) - 2 && w->width() <= design.width(),
             qPrintable(QStringLiteral("width %1, room %2").arg(w->width()).arg(room.width())));
    QVERIFY2(w->height() >= std::min(design.height(), room.height()) - 2 && w->height() <= design.height(),
             qPrintable(QStringLiteral("height %1, room %2").arg(w->height()).arg(room.height())));
    qInfo("%s: %dx%d in a work area of %dx%d at %d,%d (scale %g), at least %dx%d", qPrintable(which), w->width(),
          w->height(), area.width(), area.height(), area.x(), area.y(), w->devicePixelRatio(), w->minimumWidth(),
          w->minimumHeight());
    QStringList layout = test::captionFaults(w) + test::placementFaults(w);
    if (which != QLatin1String("frmHelp"))
        layout += test::drawnFaults(w, test::TablesAcross::MayScroll);
    QVERIFY2(layout.isEmpty(), qPrintable(layout.join(QLatin1Char('\n'))));
    // What the window asks for, and what the window manager offers: resizing.
    const long functions = motifFunctions(w);
    QVERIFY2(functions == -1 || (functions & 2), qPrintable(QString::number(functions)));
    QTRY_VERIFY2_WITH_TIMEOUT(allowedActions(w).contains(QLatin1String("RESIZE")),
                              qPrintable(allowedActions(w).join(QLatin1Char(' '))), test::deadline(20000));
    // As small as it goes, through the window manager: every caption whole.
    w->resize(QSize(100, 100));
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), w->minimumSize(), test::deadline(20000));
    QTRY_COMPARE_WITH_TIMEOUT(faults(), QString(), test::deadline(20000));
    // (A table shows its scroll bar once it has laid itself out again.)
    const auto layoutNow = [&] {
        QStringList l = test::captionFaults(w) + test::placementFaults(w);
        if (which != QLatin1String("frmHelp"))
            l += test::drawnFaults(w, test::TablesAcross::MayScroll);
        return l.join(QLatin1Char('\n'));
    };
    QTRY_COMPARE_WITH_TIMEOUT(layoutNow(), QString(), test::deadline(20000));
    w->close();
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
    // Qt knows the frame as the server has it (to a point where the scale
    // does not make whole points).
    QVERIFY2(near(w.frameGeometry(), frame, &w),
             qPrintable(QStringLiteral("Qt %1,%2 %3x%4, the server %5,%6 %7x%8")
                            .arg(w.frameGeometry().x()).arg(w.frameGeometry().y()).arg(w.frameGeometry().width())
                            .arg(w.frameGeometry().height()).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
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
    // Then, with a desktop panel keeping an edge: a laptop's 1366 x 768 at
    // scale 1.5, 1920 x 1080 at scale 2 with the panel at the top, and
    // 1024 x 768 at 1 and at 2.
    if (!test::onOwnDisplay()) {
        struct Run {
            const char *screen, *scale, *panel;
        };
        int failed = 0;
        for (const Run &run : {Run{"1024x768x24", "1", ""}, Run{"1366x768x24", "2", ""},
                               Run{"1366x768x24", "1.5", "bottom 30"}, Run{"1920x1080x24", "2", "top 48"},
                               Run{"1024x768x24", "2", "bottom 30"}, Run{"1024x768x24", "1", "left 40"}}) {
            qputenv("QT_SCALE_FACTOR", run.scale);
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
            qputenv(PanelVariable, run.panel);
            std::fprintf(stderr, "== %s at scale %s%s%s\n", run.screen, run.scale, *run.panel ? ", a panel at the " : "",
                         run.panel);
            failed += test::runOnOwnDisplay(argc, argv, test::WindowManager::Openbox, test::SessionBus::None,
                                            QString::fromLatin1(run.screen));
        }
        return failed;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    std::unique_ptr<Panel> panel;
    if (!qEnvironmentVariableIsEmpty(PanelVariable)) {
        panel = std::make_unique<Panel>(qEnvironmentVariable(PanelVariable));
        const QSize screen = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
        QElapsedTimer waited;
        waited.start();
        while (!panel->kept(screen)) {
            if (waited.elapsed() > test::deadline(20000)) {
                std::fprintf(stderr, "the window manager's work area never left the panel out\n");
                return 1;
            }
            QTest::qWait(50);
        }
        // Qt's own idea of the screen follows the work area.
        if (!QTest::qWaitFor([] { return QGuiApplication::primaryScreen()->availableGeometry()
                                         != QGuiApplication::primaryScreen()->geometry(); },
                             test::deadline(20000)))
            std::fprintf(stderr, "Qt's available geometry never left the panel out\n");
    }
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_wm.moc"
