// How fast the review and the statistics open, against a bare Qt window
// doing the same painting in the same run.
//
//   bench_windows [runs]
//
// What is compared, side by side:
//   review      the review of a finished six-player game (two people and the
//               four computer levels), from the click to its first whole
//               paint, once the Expert's table is ready: the record
//               reviewed, the window built, shown and painted.
//   statistics  the statistics of a history of 10,000 finished games, from
//               the click to the first whole paint: the file read under its
//               lock, every line replayed by the rules, the figures, the
//               window built, shown and painted. Then each of its chart
//               pages painted (the histogram; the cost of 1,700 games).
//   bare        a bare dialog of the same size that paints the same lines,
//               bars and texts at the same places, and nothing else: shown
//               and painted in the same way.
// The times are wall-clock, from before the window is made to after a
// synchronous repaint of the whole window once it is exposed. Runs alternate
// between the sides after a warm-up; each figure is the median with the
// lowest and highest run, and the ratio is game / bare. The goals: a review
// under 100 ms, the statistics under 200 ms.
//
// Everything it writes (the strategy table, the Expert's scores, the
// history) lies in a temporary folder. Run it on a real display (Xvfb will
// do); it never fails.

#include "GameTable.h"
#include "ReviewGames.h"
#include "game/ComputerPlay.h"
#include "game/ExpertScores.h"
#include "game/History.h"
#include "game/Review.h"
#include "platform/QtHost.h"
#include "ui/Charts.h"
#include "ui/frmReview.h"
#include "ui/frmStatistics.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pindrax;
namespace st = pindrax::strategy;

namespace {

// What a window painted, for the bare one to paint the same.
struct Chart {
    QRect where;
    QRectF plot;
    ChartAxis x, y;
    std::vector<ChartLine> lines;
    std::vector<ChartBars> bars;
    QPointF toPixel(QPointF v) const
    {
        return {plot.left() + (v.x() - x.min) / (x.max - x.min) * plot.width(),
                plot.bottom() - (v.y() - y.min) / (y.max - y.min) * plot.height()};
    }
};

struct Picture {
    std::vector<Chart> charts;
    struct Text {
        QRect where;
        QString text;
    };
    std::vector<Text> texts;
};

// The charts and every table cell a window shows, at their places in it.
Picture pictureOf(QWidget *window)
{
    Picture p;
    for (ChartView *c : window->findChildren<ChartView *>())
        if (c->isVisible())
            p.charts.push_back({QRect(c->mapTo(window, QPoint(0, 0)), c->size()), c->plotRect(), c->xAxis(), c->yAxis(),
                                c->lines(), c->bars()});
    for (QTableView *t : window->findChildren<QTableView *>()) {
        if (!t->isVisible())
            continue;
        const QPoint origin = t->viewport()->mapTo(window, QPoint(0, 0));
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            for (int col = 0; col < t->model()->columnCount(); ++col) {
                const QRect cell = t->visualRect(t->model()->index(r, col));
                if (cell.isValid() && t->viewport()->rect().intersects(cell))
                    p.texts.push_back({cell.translated(origin), t->model()->index(r, col).data().toString()});
            }
        }
    }
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible())
            p.texts.push_back({QRect(l->mapTo(window, QPoint(0, 0)), l->size()), l->text()});
    return p;
}

// Paints a chart as ChartView does: the same lines, bars and texts.
void paintChart(QPainter &p, const Chart &c)
{
    p.save();
    p.translate(c.where.topLeft());
    p.fillRect(QRect(QPoint(0, 0), c.where.size()), Qt::white);
    const QRectF plot = c.plot;
    p.setPen(QColor(224, 224, 224));
    for (const ChartTick &t : c.y.ticks) {
        const double y = c.toPixel({0, t.at}).y();
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 8, plot.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter, t.label);
        p.setPen(QColor(224, 224, 224));
    }
    p.setPen(Qt::black);
    for (const ChartTick &t : c.x.ticks)
        p.drawText(QRectF(c.toPixel({t.at, 0}).x() - 20, plot.bottom() + 4, 40, 16), Qt::AlignCenter, t.label);
    p.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter, c.x.title);
    // The legend and the title up the side.
    int x = 4;
    for (const ChartBars &b : c.bars) {
        p.fillRect(QRect(x, 22, 12, 10), b.colour);
        p.drawText(QRect(x + 16, 18, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, b.name);
        x += 24 + p.fontMetrics().horizontalAdvance(b.name);
    }
    for (const ChartLine &l : c.lines) {
        p.setPen(QPen(l.colour, l.width, l.style));
        p.drawLine(x, 26, x + 16, 26);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 20, 18, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, l.name);
        x += 28 + p.fontMetrics().horizontalAdvance(l.name);
    }
    p.save();
    p.translate(4, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), 16), Qt::AlignCenter, c.y.title);
    p.restore();
    for (const ChartBars &b : c.bars)
        for (std::size_t i = 0; i < b.values.size(); ++i)
            p.fillRect(QRectF(c.toPixel({double(i) - 0.4, b.values[i]}), c.toPixel({double(i) + 0.4, c.y.min})), b.colour);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ChartLine &l : c.lines) {
        QPolygonF line;
        for (const QPointF &pt : l.points)
            line << c.toPixel(pt);
        p.setPen(QPen(l.colour, l.width, l.style));
        p.drawPolyline(line);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(plot);
    p.restore();
}

class BareWindow : public QDialog {
public:
    BareWindow(QSize size, const Picture *picture) : picture_(picture) { setFixedSize(size); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        for (const Chart &chart : picture_->charts)
            paintChart(p, chart);
        p.setPen(Qt::black);
        for (const Picture::Text &t : picture_->texts)
            p.drawText(t.where, Qt::AlignLeft | Qt::AlignVCenter, t.text);
    }

private:
    const Picture *picture_;
};

// Shows the window and paints all of it once it is exposed.
void showAndPaint(QWidget &w)
{
    w.show();
    QElapsedTimer waited;
    waited.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    w.repaint();
}

struct Figures {
    std::vector<double> ms;
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    double low() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double high() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void report(const char *what, const Figures &game, const Figures &bare, double goal)
{
    std::printf("%-22s game %8.2f ms (%.2f .. %.2f)   bare %7.2f ms (%.2f .. %.2f)   ratio %5.2f", what,
                game.median(), game.low(), game.high(), bare.median(), bare.low(), bare.high(),
                bare.median() > 0 ? game.median() / bare.median() : 0.0);
    if (goal > 0)
        std::printf("   goal %.0f ms", goal);
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir world;
    qputenv("XDG_DATA_HOME", QFile::encodeName(world.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(world.filePath(QStringLiteral("cache"))));
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

    QElapsedTimer setup;
    setup.start();
    StrategyTable table(st::Table::defaultCachePath());
    table.waitUntilReady();
    const test::Levels levels(*[] {
        static st::Table t;
        t.loadOrCompute(st::Table::defaultCachePath(), 0);
        return &t;
    }());
    const QList<test::Seating> six = {{"Ann", Seat::Person}, {"Beginner", Seat::Beginner}, {"Casual", Seat::Casual},
                                      {"Bob", Seat::Person}, {"Good", Seat::Good}, {"Expert", Seat::Expert}};
    QStringList names;
    for (const test::Seating &s : six)
        names << s.name;
    test::GameTable played(names);
    for (int p = 0; p < 6; ++p)
        played.model.setSeat(p, six[p].seat);
    test::playWholeGame(played.game, played.host, levels, six, 2026, true);

    // 10,000 finished games: 1,667 games of six, with their costs.
    QByteArray history;
    {
        test::GameTable t(names);
        for (int p = 0; p < 6; ++p)
            t.model.setSeat(p, six[p].seat);
        for (std::uint64_t g = 0; g * 6 < 10000; ++g)
            test::playWholeGame(t.game, t.host, levels, six, 5000 + g, false);
        const history::Read read = history::parse(t.host.history);
        std::vector<std::pair<QByteArray, QByteArray>> costed;
        for (const history::Entry &e : read.entries) {
            PlayerRecord r;
            r.turns = *history::turnsOf(t.host.history, e);
            const QByteArray line = t.host.history.mid(e.lineStart, e.lineLength);
            costed.emplace_back(line, history::withCost(line, review::reviewPlayer(r, levels.expert).cost));
        }
        history = history::replaceLines(t.host.history, costed);
    }
    const QString historyPath = world.filePath(QStringLiteral("data/Pindrax/history.txt"));
    QDir().mkpath(QFileInfo(historyPath).path());
    {
        QFile f(historyPath);
        f.open(QIODevice::WriteOnly);
        f.write(history);
    }
    const std::string expertPath = world.filePath(QStringLiteral("cache/expert.txt")).toStdString();
    frmStatistics::setExpertScoresPath(expertPath);
    QElapsedTimer clock;
    clock.start();
    const auto scores = ScoreDistribution::simulate(levels.expert);
    const qint64 simulation = clock.elapsed();
    scores->save(expertPath);
    std::printf("setup %.1f s: a six-player game, %zu finished games (%.1f MB of history), the Expert's %d games "
                "simulated in %lld ms on %u threads: mean %.3f, standard deviation %.3f\n",
                double(setup.elapsed()) / 1000.0, history::parse(history).entries.size(), double(history.size()) / 1e6, scores->games,
                simulation, std::max(1u, std::thread::hardware_concurrency()), scores->mean(), scores->stddev());

    // The parts on their own.
    Figures reviewOnly, readOnly, parseOnly;
    QtHost host;
    for (int i = 0; i < runs; ++i) {
        reviewOnly.ms.push_back(timed([&] { (void)review::reviewGame(played.game.record(), table.expert()); }));
        QByteArray text;
        readOnly.ms.push_back(timed([&] { text = host.readHistory().value_or(QByteArray()); }));
        parseOnly.ms.push_back(timed([&] { (void)history::parse(text); }));
    }
    std::printf("review of six players alone: %.2f ms; the history read: %.2f ms; replayed and parsed: %.2f ms\n",
                reviewOnly.median(), readOnly.median(), parseOnly.median());

    // The statistics' game: the real host, so that the file is read as the game reads it.
    GameData data;
    Model model;
    Game game(data, model, host);
    data.State.PlayerCount = 1;
    model.setPlayerName(0, QStringLiteral("Ann"));

    Figures reviewGame, reviewBare, statsGame, statsBare, scoresGame, scoresBare, costGame, costBare;
    Picture reviewPicture, statsPicture, scoresPicture, costPicture;
    auto measure = [&](bool warmUp) {
        {
            std::unique_ptr<frmReview> r;
            const double ms = timed([&] {
                r = std::make_unique<frmReview>(played.game, table);
                showAndPaint(*r);
            });
            if (!warmUp)
                reviewGame.ms.push_back(ms);
            reviewPicture = pictureOf(r.get());
            const QSize size = r->size();
            r.reset();
            const double bare = timed([&] {
                BareWindow b(size, &reviewPicture);
                showAndPaint(b);
            });
            if (!warmUp)
                reviewBare.ms.push_back(bare);
        }
        {
            frmStatistics::forgetExpertScores();
            std::unique_ptr<frmStatistics> s;
            const double ms = timed([&] {
                s = std::make_unique<frmStatistics>(game, table);
                showAndPaint(*s);
            });
            statsPicture = pictureOf(s.get());
            auto *tabs = s->findChild<QTabWidget *>();
            const double scoresMs = timed([&] {
                tabs->setCurrentIndex(1);
                s->repaint();
            });
            scoresPicture = pictureOf(s.get());
            const double costMs = timed([&] {
                tabs->setCurrentIndex(2);
                s->repaint();
            });
            costPicture = pictureOf(s.get());
            const QSize size = s->size();
            s.reset();
            auto bare = [&](const Picture &picture) {
                return timed([&] {
                    BareWindow b(size, &picture);
                    showAndPaint(b);
                });
            };
            // The bare window reads the same file, as plain bytes.
            const double statsBareMs = timed([&] {
                QFile f(historyPath);
                f.open(QIODevice::ReadOnly);
                (void)f.readAll();
            }) + bare(statsPicture);
            const double scoresBareMs = bare(scoresPicture);
            const double costBareMs = bare(costPicture);
            if (!warmUp) {
                statsGame.ms.push_back(ms);
                statsBare.ms.push_back(statsBareMs);
                scoresGame.ms.push_back(scoresMs);
                scoresBare.ms.push_back(scoresBareMs);
                costGame.ms.push_back(costMs);
                costBare.ms.push_back(costBareMs);
            }
        }
    };
    measure(true);
    for (int i = 0; i < runs; ++i)
        measure(false);
    std::printf("%d runs each, at a device pixel ratio of %.2f\n", runs, app.devicePixelRatio());
    report("review, six players", reviewGame, reviewBare, 100);
    report("statistics, 10000", statsGame, statsBare, 200);
    report("  its histogram page", scoresGame, scoresBare, 0);
    report("  its cost page", costGame, costBare, 0);
    return 0;
}
