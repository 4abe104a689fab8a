// How fast the dice are drawn, against bare Qt doing the same work in the
// same run.
//
//   bench_drawing [blocks] [draws-per-block]
//
// What is compared, side by side:
//   game  the main window's DrawDie as the throw calls it: Model::setFace
//         tells the window, which stretches the sprite cell 32 -> 49 onto the
//         die box's surface and repaints the box at once (the box fills its
//         background, draws its border while held, then the surface).
//   bare  a plain QWidget per die box in a bare window of the same size, at
//         the same places: the same stretched copy from the same sprite-sheet
//         pixmap onto a surface of the same size, the same fill and border
//         in its paint event, the same immediate repaint.
// Both sides draw the same faces onto the same number of boxes in the same
// order, in two patterns: the five boxes in turn (as a roll does) and one box
// again and again. Dice 1 and 3 are held on both sides, so the border is
// drawn as often on each. Blocks of draws alternate between the sides after
// a warm-up of each; every figure is the median of the blocks' per-draw times
// with their spread (lowest to highest block), and the ratio is game / bare.
//
// Then a whole throw's drawing without the roll's frame waits (20 passes over
// five dice, each pass handed to the display server), against the same 100
// bare draws with the same hand-overs, and as a share of 20 display frames.
// Run it on a real display (Xvfb will do); it never fails.

#include "ScriptedHost.h"
#include "platform/RollPacer.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pindrax;

namespace {

// The roll's frame waits are left out: only the drawing is timed here (the
// roll as a person sees it is bench_roll's business).
class BenchHost : public ScriptedHost {
public:
    void rollFrame(int pass) override
    {
        ScriptedHost::rollFrame(pass);
        QGuiApplication::sync();
    }
};

// A die box of bare Qt: a surface drawn onto, shown by its paint event with
// the same fill and border as the game's picture box.
class BareBox : public QWidget {
public:
    explicit BareBox(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    bool border = false;
    QPixmap surface;

    QRect inner() const { return border ? rect().adjusted(1, 1, -1, -1) : rect(); }
    void draw(const QPixmap &sheet, int face)
    {
        if (surface.size() != inner().size())
            surface = QPixmap(inner().size());
        QPainter p(&surface);
        p.drawPixmap(QRect(QPoint(0, 0), surface.size()), sheet, QRect(0, (face - 1) * 32, 32, 32));
        p.end();
        repaint();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        if (border) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        p.drawPixmap(inner().topLeft(), surface);
    }
};

struct Figures {
    double median, low, high;
};

Figures summary(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Times `blocks` alternating blocks of `perBlock` calls of each side, after a
// warm-up block of each; returns microseconds per call of every block.
std::pair<std::vector<double>, std::vector<double>> alternate(int blocks, int perBlock,
                                                              const std::function<void(int)> &game,
                                                              const std::function<void(int)> &bare)
{
    auto block = [perBlock](const std::function<void(int)> &side) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < perBlock; ++r)
            side(r);
        return double(t.nsecsElapsed()) / perBlock / 1000.0;
    };
    block(game);
    block(bare);
    std::vector<double> g, b;
    for (int k = 0; k < blocks; ++k) {
        // Swap which side goes first, so neither always follows the other.
        if (k % 2) {
            b.push_back(block(bare));
            g.push_back(block(game));
        } else {
            g.push_back(block(game));
            b.push_back(block(bare));
        }
    }
    return {g, b};
}

void report(const char *what, const std::pair<std::vector<double>, std::vector<double>> &times, const char *unit,
            double scale)
{
    const Figures g = summary(times.first), b = summary(times.second);
    std::printf("%-34s game %8.1f %s (%.1f-%.1f)   bare %8.1f %s (%.1f-%.1f)   ratio %.2f\n", what,
                g.median * scale, unit, g.low * scale, g.high * scale, b.median * scale, unit, b.low * scale,
                b.high * scale, g.median / b.median);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int blocks = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    const int perBlock = argc > 2 ? std::max(5, atoi(argv[2])) : 200;

    GameData data;
    BenchHost host;
    host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
    frmPindrax window(data, host);
    window.Form_Load();
    window.move(0, 0);
    window.show();

    // The bare window: same size, beside the game's so neither covers the other.
    QWidget bareWindow;
    bareWindow.setFixedSize(window.size());
    std::array<BareBox *, DiceCount> bare{};
    for (int i = 0; i < DiceCount; ++i) {
        bare[i] = new BareBox(&bareWindow);
        const PictureBox *box = window.imgDice(i);
        bare[i]->setGeometry(QRect(box->mapTo(&window, QPoint(0, 0)), box->size()));
    }
    bareWindow.move(window.frameGeometry().right() + 10, 0);
    bareWindow.show();
    QApplication::processEvents();
    if (bareWindow.geometry().intersects(window.frameGeometry()))
        std::puts("note: the two windows overlap; use a wider screen for fair figures");

    // Give the game's dice faces, then hold dice 1 and 3 on both sides.
    host.queueThrow({1, 2, 3, 4, 5});
    window.game().cmdThrow_Click();
    window.game().cmdHold_Click(1);
    window.game().cmdHold_Click(3);
    bare[1]->border = bare[3]->border = true;
    for (BareBox *b : bare)
        b->draw(window.picAllDice()->surface(), 1);
    QApplication::processEvents();

    const QPixmap &sheet = window.picAllDice()->surface();  // the same pixmap on both sides
    Model &model = window.model();
    auto face = [](int r) { return 1 + r % 6; };

    std::printf("Drawing one die (median of %d blocks of %d draws, lowest-highest block):\n", blocks, perBlock);
    report("five boxes in turn",
           alternate(
               blocks, perBlock, [&](int r) { model.setFace(r % 5, face(r)); },
               [&](int r) { bare[r % 5]->draw(sheet, face(r)); }),
           "us", 1.0);
    report("one box again and again",
           alternate(
               blocks, perBlock, [&](int r) { model.setFace(0, face(r)); },
               [&](int r) { bare[0]->draw(sheet, face(r)); }),
           "us", 1.0);

    // A whole throw's drawing. Releasing the holds first lets all five dice roll.
    window.game().cmdClearHolds_Click();
    bare[1]->border = bare[3]->border = false;
    const int throwBlocks = std::max(3, blocks / 2);
    const auto throws = alternate(
        throwBlocks, 5,
        [&](int) {
            data.State.ThrowCount = 0;  // every timed throw is a turn's first
            host.queueThrow({1, 2, 3, 4, 6});
            window.game().cmdThrow_Click();
        },
        [&](int r) {
            for (int pass = 0; pass < 20; ++pass) {
                for (int i = 0; i < DiceCount; ++i)
                    bare[i]->draw(sheet, face(r + pass + i));
                QGuiApplication::sync();
            }
        });
    std::printf("\nA whole throw's drawing, 20 passes over five dice (median of %d blocks of 5 throws):\n",
                throwBlocks);
    report("throw without frame waits", throws, "ms", 1e-3);
    const QScreen *screen = window.screen();
    const double frameMs = double(RollPacer::frameNs(screen ? screen->refreshRate() : 0.0)) / 1e6;
    std::printf("  %.1f%% of the roll's 20 display frames (%.1f ms at %.1f Hz)\n",
                100.0 * summary(throws.first).median / 1000.0 / (20 * frameMs), 20 * frameMs, 1000.0 / frameMs);
    std::printf("  (the game's throw also plays its sound, counts the throw, evaluates the dice and writes "
                "the status line)\n");
    return 0;
}
