// Linked only into the benchmarks' own builds of the game (bench_pindrax) and
// of the bare window (bench_bare_window), never into the game: it lets the
// benchmarks watch a program from outside without a command-line option.
// It does nothing unless the benchmark sets one of these:
//
//   PINDRAX_BENCH_QUIT_AFTER_PAINT=1  quit right after the first window's first paint
//   PINDRAX_BENCH_WATCH=1             after that paint, say where the dice, the
//                                     throw button and the status line are, then
//                                     take commands on standard input:
//                                       count   start counting timer events
//                                       report  say how many came since "count"
//   PINDRAX_BENCH_OPEN=<name>         after that paint, choose the menu command
//                                     whose object name this is (mnuGame(7)), or
//                                     show the celebration (frmGroovy)
//
// It says everything on standard output, one line each, starting "bench: ".
// The first paint of every window is reported with the CLOCK_MONOTONIC time
// at which its paint event arrived, the clock the benchmark started it by,
// and the most memory the process had resident until then.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

#ifdef PINDRAX_BENCH_GAME
#include "ui/frmGroovy.h"
#include "ui/frmPindrax.h"
#endif

namespace {

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The most this process has had resident so far (VmHWM), in kB.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void say(const QString &line)
{
    std::printf("bench: %s\n", qPrintable(line));
    std::fflush(stdout);
}

class Watcher : public QObject {
public:
    Watcher() : QObject(QCoreApplication::instance()) {}

    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (counting_) {
            if (event->type() == QEvent::Timer)
                ++timerEvents_;
            if (event->type() != QEvent::SockAct)  // our own command input
                ++events_;
        }
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(target)->window();
            if (!window->property("benchPainted").toBool()) {
                window->setProperty("benchPainted", true);
                firstPaint(window, monotonicNs());
            }
        }
        return false;
    }

private:
    void firstPaint(QWidget *window, long long when)
    {
        say(QStringLiteral("first-paint %1 %2 %3x%4 %5")
                .arg(when)
                .arg(window->objectName().isEmpty() ? QStringLiteral("-") : window->objectName())
                .arg(window->width())
                .arg(window->height())
                .arg(peakResidentKb()));
        if (main_)
            return;
        main_ = window;
        if (qEnvironmentVariableIntValue("PINDRAX_BENCH_QUIT_AFTER_PAINT") == 1)
            // After this paint has been flushed to the display.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        if (qEnvironmentVariableIntValue("PINDRAX_BENCH_WATCH") == 1)
            QTimer::singleShot(0, this, [this] { watch(); });
        const QString open = qEnvironmentVariable("PINDRAX_BENCH_OPEN");
        if (!open.isEmpty())
            QTimer::singleShot(0, this, [this, open] { choose(open); });
    }

    void watch()
    {
        QStringList names = {QStringLiteral("cmdThrow"), QStringLiteral("pnlStatus")};
        for (int i = 0; i < 5; ++i)
            names << QStringLiteral("imgDice(%1)").arg(i);
        for (const QString &name : names) {
            const QWidget *w = main_->findChild<QWidget *>(name);
            if (!w)
                continue;
            // In the X server's own pixels, whatever the scale factor.
            const qreal scale = w->devicePixelRatioF();
            const QPoint at = w->mapToGlobal(QPoint(0, 0)) * scale;
            say(QStringLiteral("widget %1 %2 %3 %4 %5")
                    .arg(name)
                    .arg(at.x())
                    .arg(at.y())
                    .arg(qRound(w->width() * scale))
                    .arg(qRound(w->height() * scale)));
        }
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input, &QSocketNotifier::activated, this, [this, input] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                input->setEnabled(false);
                return;
            }
            const QByteArray commands(buffer, static_cast<int>(n));
            if (commands.contains("count")) {
                timerEvents_ = events_ = 0;
                counting_ = true;
                say(QStringLiteral("counting"));
            }
            if (commands.contains("report")) {
                counting_ = false;
                say(QStringLiteral("timer-events %1 events %2").arg(timerEvents_).arg(events_));
            }
        });
        say(QStringLiteral("ready"));
    }

    void choose(const QString &name)
    {
#ifdef PINDRAX_BENCH_GAME
        if (name == QLatin1String("frmGroovy")) {
            if (auto *game = qobject_cast<pindrax::frmPindrax *>(main_.data())) {
                pindrax::frmGroovy celebration(game->game(), game);
                celebration.exec();
                say(QStringLiteral("closed frmGroovy"));
            }
            return;
        }
#endif
        for (QAction *action : main_->findChildren<QAction *>()) {
            if (action->objectName() == name) {
                action->trigger();
                return;
            }
        }
        say(QStringLiteral("no command %1").arg(name));
    }

    QPointer<QWidget> main_;
    bool counting_ = false;
    long long timerEvents_ = 0;
    long long events_ = 0;
};

void installWatcher()
{
    if (qEnvironmentVariableIsEmpty("PINDRAX_BENCH_QUIT_AFTER_PAINT") && qEnvironmentVariableIsEmpty("PINDRAX_BENCH_WATCH")
        && qEnvironmentVariableIsEmpty("PINDRAX_BENCH_OPEN"))
        return;
    QCoreApplication::instance()->installEventFilter(new Watcher);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWatcher)
