// Windows centred as a person sees them: by their outer frame, under a real
// window manager (openbox) that puts a title bar and a border round them.
// The test starts an X server and the window manager of its own, so that
// the other X tests keep a bare server, and runs itself inside them. Where
// the frame is is asked of the X server (xwininfo), not of Qt.

#include "TestSupport.h"
#include "OwnDisplay.h"
#include "ScriptedHost.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmPindrax.h"
#include "ui/frmSound.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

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
// below the root that holds it, the window manager's frame.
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
};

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
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::Openbox);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_wm.moc"
