// How fast the dice are drawn, against bare Qt in the same run.
//
//   bench_drawing [rounds]
//
// Prints: one DrawDie (stretched copy of a sprite cell plus an immediate
// repaint of the die box) against a bare QPainter::drawPixmap of the same
// rectangle with the same repaint; and one whole throw (20 passes over five
// dice) without frame waits, and with them against 20 display frames.
// Run it on a real display (Xvfb will do); it never fails.

#include "ScriptedHost.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <cstdio>

using namespace pindrax;

namespace {

class BenchHost : public ScriptedHost {
public:
    int frameMs = 0;
    void rollFrame() override
    {
        QGuiApplication::sync();
        if (frameMs > 0)
            QThread::msleep(static_cast<unsigned long>(frameMs));
    }
};

// A widget that repaints a pixmap drawn by plain QPainter calls.
class Bare : public QWidget {
public:
    QPixmap surface{49, 49};
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, surface);
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;

    GameData data;
    BenchHost host;
    host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
    frmPindrax window(data, host);
    window.Form_Load();
    window.show();
    QApplication::processEvents();

    // Bare Qt: the same stretched copy and synchronous repaint.
    const QPixmap sheet(QStringLiteral(":/images/dice.png"));
    // A bare window of the main window's size holding one 49 x 49 widget.
    QWidget bareWindow;
    bareWindow.resize(window.size());
    Bare bare;
    bare.setParent(&bareWindow);
    bare.setAttribute(Qt::WA_OpaquePaintEvent);
    bare.setGeometry(20, 280, 49, 49);
    bareWindow.show();
    QApplication::processEvents();

    // Give both a face first, so every timed call is a redraw.
    host.queueThrow({1, 2, 3, 4, 5});
    window.game().cmdThrow_Click();
    QApplication::processEvents();

    // Warm both paths up, then time each in turn.
    auto timeBare = [&](int n) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < n; ++r) {
            QPainter p(&bare.surface);
            p.drawPixmap(QRect(0, 0, 49, 49), sheet, QRect(0, 32 * (r % 6), 32, 32));
            p.end();
            bare.repaint();
        }
        return double(t.nsecsElapsed()) / n / 1000.0;
    };
    Model &model = window.model();
    auto timeDrawDie = [&](int n) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < n; ++r)
            model.setFace(r % 5, 1 + r % 6);  // the window's DrawDie
        return double(t.nsecsElapsed()) / n / 1000.0;
    };
    timeBare(rounds / 10);
    timeDrawDie(rounds / 10);
    const double bareUs = timeBare(rounds);
    const double drawUs = timeDrawDie(rounds);
    QElapsedTimer timer;

    std::printf("DrawDie: %.1f us, bare drawPixmap + repaint: %.1f us, ratio %.2f\n", drawUs, bareUs,
                drawUs / bareUs);

    // A whole throw. Undo the roll's state between throws by standing and
    // starting over; only the throw click is timed.
    const int throws = std::max(5, rounds / 100);
    auto timeThrows = [&](int frameMs) {
        host.frameMs = frameMs;
        qint64 total = 0;
        for (int k = 0; k < throws; ++k) {
            window.game().NewGame(NewGameQuestion::DontAsk);
            host.queueThrow({1, 2, 3, 4, 6});
            timer.restart();
            window.game().cmdThrow_Click();
            total += timer.nsecsElapsed();
        }
        return double(total) / throws / 1e6;
    };
    const double workMs = timeThrows(0);
    const double framedMs = timeThrows(16);
    const double frames = 20 * 1000.0 / 60.0;
    std::printf("Throw without frame waits: %.2f ms (%.1f%% of 20 frames)\n", workMs, 100.0 * workMs / frames);
    std::printf("Throw as played: %.1f ms, 20 display frames: %.1f ms, ratio %.2f\n", framedMs, frames,
                framedMs / frames);
    return 0;
}
