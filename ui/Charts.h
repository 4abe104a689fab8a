#pragma once
// The game's charts, painted by hand: lines over a range, or bars by
// category with lines across them, with both axes' titles and ticks and a
// legend, on white in fixed colours, so they read alike under any desktop
// theme. Painted in logical pixels with antialiasing, they are as sharp as
// the screen at any scale; nothing is drawn into a pixmap first.
//
// A chart says what it shows to assistive technology by its name and
// description; every figure in it is also in a table beside it.

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

namespace pindrax {

struct ChartLine {
    QString name;  // in the legend; empty keeps it out
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    qreal width = 1.5;
    std::vector<QPointF> points;
    bool dots = false;  // a dot at every point
};

struct ChartBars {
    QString name;
    QColor colour;
    std::vector<double> values;  // one per category
};

struct ChartTick {
    double at = 0;
    QString label;
};

struct ChartAxis {
    QString title;
    double min = 0;
    double max = 1;
    std::vector<ChartTick> ticks;
};

// Round steps (1, 2 or 5 times a power of ten) from about `min` to `max`,
// about `count` of them, covering both.
std::vector<double> roundTicks(double min, double max, int count);

// The colours of the players' lines, in seat order, each readable on white
// and told apart also by its dash.
QColor playerColour(int player);
Qt::PenStyle playerDash(int player);

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setAxes(const ChartAxis &x, const ChartAxis &y);
    void setLines(std::vector<ChartLine> lines);
    // Bars stand over the categories 0, 1, ... (the x axis running from -0.5
    // to count - 0.5); lines are drawn over them in the same units.
    void setBars(std::vector<ChartBars> bars);
    // Shown in the middle while there is nothing to draw.
    void setEmptyText(const QString &text);
    // A short account of what the chart shows, for assistive technology.
    void setSummary(const QString &summary);

    const std::vector<ChartLine> &lines() const { return lines_; }
    const std::vector<ChartBars> &bars() const { return bars_; }
    const ChartAxis &xAxis() const { return x_; }
    const ChartAxis &yAxis() const { return y_; }
    // Where the plot lies inside the chart, and where a value lands in it.
    QRectF plotRect() const;
    QPointF toPixel(QPointF value) const;

    // Every text the chart draws and the room it is drawn in (in the
    // chart's own pixels; an upright text runs up its room).
    struct Text {
        QString text;
        QRectF room;
        int flags = 0;  // Qt::AlignmentFlag, Qt::TextWordWrap
        bool bold = false;
        bool upright = false;
    };
    std::vector<Text> texts() const;
    // The face a text is drawn in.
    QFont fontOf(const Text &text) const;

    // The smallest chart whose every text stands whole and apart: the title,
    // the legend's widest entry, the ticks along the bottom side by side, and
    // a plot of two ticks' labels above the axis; the legend's rows as they
    // fall at that width. Below the height its upright title needs, the
    // value axis's title is written across, above the plot.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Whether the value axis's title runs up the left side (else across).
    bool uprightValueTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The legend's entries in their rows under the title: bars first, then
    // lines, each a sample and its name after it; `bottom` is where the
    // plot's room begins.
    struct LegendEntry {
        const ChartBars *bars = nullptr;  // one of the two
        const ChartLine *line = nullptr;
        QRectF sample;
        QRectF name;
    };
    struct Legend {
        std::vector<LegendEntry> entries;
        int bottom = 0;
    };
    Legend legend(int width) const;
    QRectF plotRect(int width, int height) const;

    QString title_;
    QString empty_;
    ChartAxis x_, y_;
    std::vector<ChartLine> lines_;
    std::vector<ChartBars> bars_;
};

}  // namespace pindrax
