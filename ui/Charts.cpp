/*
 * Paints charts straight onto a widget from stored lines, bars and axes. No positions are kept:
 * the layout is worked out afresh from the current font, data and size whenever it is needed.
 * legend() fills the rows under the title, plotRect() takes the space left below them, and
 * toPixel() maps axis values into that rectangle. texts() places the words using the same helpers,
 * and paintEvent() draws them last, over the data. minimumSizeHint() adds up the same spacings, so
 * a change to one layout sum must be carried to the others.
 */
#include "ui/Charts.h"

#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Twips.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace pindrax {

namespace {

// Fixed colours: the chart is paper, whatever the desktop's theme.
constexpr QRgb Paper = qRgb(255, 255, 255);
constexpr QRgb Ink = qRgb(26, 26, 26);
constexpr QRgb Frame = qRgb(128, 128, 128);
constexpr QRgb Grid = qRgb(224, 224, 224);

constexpr int Gap = 4;
constexpr int TickLength = 4;
constexpr int RightMargin = 12;
constexpr int LegendSample = 18;

struct Layout {
    QRectF plot;
    int titleHeight = 0;
    int legendTop = 0;
};

}  // namespace

// Takes the smallest step of 1, 2, 5 or 10 times a power of ten that is no smaller than the range
// divided by count, and keeps its multiples between min and max. For 0 to 70 with count 5 the raw
// step is 14, the power 10 and the step 20, giving 0, 20, 40 and 60.
std::vector<double> roundTicks(double min, double max, int count)
{
    std::vector<double> ticks;
    // Written as a negation so that a NaN bound fails here too. An empty or reversed range, or a
    // count below one, gives no ticks.
    if (!(max > min) || count < 1 || !std::isfinite(min) || !std::isfinite(max))
        return ticks;
    const double raw = (max - min) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw)
            break;
    }
    // Repeated adding gathers rounding error, so both ends allow a billionth of a step; otherwise
    // a tick meant to lie on max could be lost. A tick that close to zero is stored as exactly
    // 0.0.
    for (double t = std::floor(min / step) * step; t <= max + step * 1e-9; t += step)
        if (t >= min - step * 1e-9)
            ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
    return ticks;
}

QColor playerColour(int player)
{
    static constexpr std::array<QRgb, 6> colours = {qRgb(0x1F, 0x4E, 0x9C), qRgb(0xB2, 0x22, 0x22),
                                                    qRgb(0x2E, 0x7D, 0x32), qRgb(0x6A, 0x1B, 0x9A),
                                                    qRgb(0xB3, 0x52, 0x00), qRgb(0x5D, 0x40, 0x37)};
    // Colours repeat after six, so player 6 gets player 0's. The unsigned cast keeps the index
    // inside the array even for a negative number.
    return QColor(colours[static_cast<std::size_t>(player) % colours.size()]);
}

Qt::PenStyle playerDash(int player)
{
    static constexpr std::array<Qt::PenStyle, 6> dashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    return dashes[static_cast<std::size_t>(player) % dashes.size()];
}

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Chart);
    setFont(sansFont());
    // With this set Qt does not clear the background first, so paintEvent() must cover the whole
    // widget, as its opening fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setTitle(const QString &title)
{
    title_ = title;
    setAccessibleName(title);
    update();
}

void ChartView::setAxes(const ChartAxis &x, const ChartAxis &y)
{
    x_ = x;
    y_ = y;
    update();
}

void ChartView::setLines(std::vector<ChartLine> lines)
{
    lines_ = std::move(lines);
    update();
}

void ChartView::setBars(std::vector<ChartBars> bars)
{
    bars_ = std::move(bars);
    update();
}

void ChartView::setEmptyText(const QString &text)
{
    empty_ = text;
    update();
}

void ChartView::setSummary(const QString &summary)
{
    setAccessibleDescription(summary);
}

// Places entries left to right and starts a new row when the next would pass the right margin. The
// entries point into bars_ and lines_, so a Legend must not be kept across setBars() or
// setLines(). With no named entry, bottom lies just under the title.
ChartView::Legend ChartView::legend(int width) const
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const int line = fm.height();
    const int top = Gap + QFontMetrics(bold).height() + Gap;
    Legend out;
    int x = Gap, rows = 0;
    auto entry = [&](const QString &name, const ChartBars *bars, const ChartLine *ln) {
        if (name.isEmpty())
            return;
        // In a width of 300, names 60, 100 and 120 pixels wide make entries of 94, 134 and 154.
        // The first two end at 98 and 232; the third would reach 386, past the limit of 288, and
        // opens a second row.
        const int w = LegendSample + Gap + fm.horizontalAdvance(name) + 3 * Gap;
        if (rows == 0 || x + w > width - RightMargin) {
            ++rows;
            x = Gap;
        }
        const int y = top + (rows - 1) * (line + Gap);
        // The name's room has space for the ink a last letter puts beyond
        // its advance.
        out.entries.push_back({bars, ln, QRectF(x, y, LegendSample, line),
                               QRectF(x + LegendSample + Gap, y, fm.horizontalAdvance(name) + Gap, line)});
        x += w;
    };
    for (const ChartBars &b : bars_)
        entry(b.name, &b, nullptr);
    for (const ChartLine &l : lines_)
        entry(l.name, nullptr, &l);
    out.bottom = top + rows * (line + Gap);
    return out;
}

namespace {

// The room under the plot: the ticks, their labels and the axis's title.
int bottomRoom(int line)
{
    return TickLength + Gap + line + Gap + line + Gap;
}

}  // namespace

QRectF ChartView::plotRect(int width, int height) const
{
    const QFontMetrics fm(font());
    const int line = fm.height();
    // Under the title and the legend's rows.
    const int top = legend(width).bottom;
    int labels = 0;
    for (const ChartTick &t : y_.ticks)
        labels = std::max(labels, fm.horizontalAdvance(t.label));
    const int bottom = bottomRoom(line);
    // The value axis's title runs up the left side where the plot is tall
    // enough for it, else across above the plot.
    const int uprightHeight = height - top - line / 2 - bottom;
    // uprightValueTitle() repeats this test for texts(), so the two must change together, or the
    // title would be placed where no room was kept for it. An empty title counts as upright, so no
    // row is added above the plot.
    const bool upright = y_.title.isEmpty() || uprightHeight >= fm.horizontalAdvance(y_.title) + 2;
    const int left = (upright ? Gap + line : 0) + Gap + labels + Gap + TickLength;
    // Half a line above the plot for its top tick's label; the title across
    // takes a line and a gap more.
    const int plotTop = top + line / 2 + (upright ? 0 : line + Gap);
    // The floor of 10 keeps the plot's size positive in a tiny widget, even if it then runs past
    // the edge.
    return QRectF(left, plotTop, std::max(10, width - left - RightMargin),
                  std::max(10, height - plotTop - bottom));
}

QRectF ChartView::plotRect() const
{
    return plotRect(width(), height());
}

bool ChartView::uprightValueTitle() const
{
    const int line = QFontMetrics(font()).height();
    return y_.title.isEmpty() || height() - legend(width()).bottom - line / 2 - bottomRoom(line)
                                     >= QFontMetrics(font()).horizontalAdvance(y_.title) + 2;
}

QSize ChartView::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const int line = fm.height();
    int width = QFontMetrics(bold).horizontalAdvance(title_) + 2 * Gap + 2;
    for (const ChartBars &b : bars_)
        width = std::max(width, Gap + LegendSample + Gap + fm.horizontalAdvance(b.name) + 3 * Gap + RightMargin);
    for (const ChartLine &l : lines_)
        width = std::max(width, Gap + LegendSample + Gap + fm.horizontalAdvance(l.name) + 3 * Gap + RightMargin);
    // The plot as wide as its ticks need side by side, and its title.
    int labels = 0;
    for (const ChartTick &t : y_.ticks)
        labels = std::max(labels, fm.horizontalAdvance(t.label));
    const int left = Gap + labels + Gap + TickLength;
    double across = fm.horizontalAdvance(x_.title) + 2;
    const double range = x_.max - x_.min;
    for (std::size_t i = 1; i < x_.ticks.size() && range > 0; ++i) {
        // The labels' need divided by the ticks' share of the axis gives the plot width: labels 30
        // and 34 wide need 38 with spacing, so ticks a fifth of the range apart ask for 190. Two
        // ticks at the same place are passed over, as they would divide by zero.
        const double apart = std::abs(x_.ticks[i].at - x_.ticks[i - 1].at) / range;
        const int both = (fm.horizontalAdvance(x_.ticks[i].label) + fm.horizontalAdvance(x_.ticks[i - 1].label)) / 2 + 6;
        if (apart > 0)
            across = std::max(across, both / apart);
    }
    // The first and last labels reach half their width beyond their ticks.
    int ends = 0;
    if (!x_.ticks.empty())
        ends = fm.horizontalAdvance(x_.ticks.back().label) / 2 + 2;
    width = std::max(width, left + int(std::ceil(across)) + std::max(RightMargin, ends));
    // Two ticks' labels one above the other, with the title across above them.
    const int plot = 2 * line + 4;
    // The width must be final by now, because the number of legend rows depends on it.
    const int height = legend(width).bottom + line / 2 + line + Gap + plot + bottomRoom(line);
    return QSize(width, height);
}

QSize ChartView::sizeHint() const
{
    return minimumSizeHint().expandedTo(QSize(300, 200));
}

QPointF ChartView::toPixel(QPointF v) const
{
    const QRectF r = plotRect();
    const double xs = x_.max > x_.min ? (v.x() - x_.min) / (x_.max - x_.min) : 0.0;
    // An axis with no extent puts its values on the left or bottom edge instead of dividing by
    // zero. Values outside the axis are not clamped and land outside the plot.
    const double ys = y_.max > y_.min ? (v.y() - y_.min) / (y_.max - y_.min) : 0.0;
    // Pixels grow downwards and values upwards, hence the subtraction: on an axis from 0 to 50,
    // the value 20 in a plot 100 high with its bottom at 180 lands at 140.
    return {r.left() + xs * r.width(), r.bottom() - ys * r.height()};
}

std::vector<ChartView::Text> ChartView::texts() const
{
    std::vector<Text> out;
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const int line = fm.height();
    const int titleHeight = QFontMetrics(bold).height();
    out.push_back({title_, QRectF(Gap, Gap, width() - 2 * Gap, titleHeight), int(Qt::AlignLeft | Qt::AlignVCenter), true});

    // The legend's names, after their samples.
    for (const LegendEntry &e : legend(width()).entries)
        out.push_back({e.bars ? e.bars->name : e.line->name, e.name, int(Qt::AlignLeft | Qt::AlignVCenter)});

    const QRectF plot = plotRect();
    // Where the plot is low, only every other (or third...) tick is named,
    // so that no two labels touch; the first is always named.
    const double step = y_.ticks.size() > 1 ? std::abs(toPixel({x_.min, y_.ticks[1].at}).y()
                                                       - toPixel({x_.min, y_.ticks[0].at}).y())
                                            : line;
    // Rounding up keeps named ticks at least a line and a pixel apart: with a line of 15 and ticks
    // 6 pixels apart, 16 / 6 becomes 3. The spacing comes from the first two ticks, so it suits
    // evenly spaced ones. Unnamed ticks keep their grid lines.
    const std::size_t every = step > 0 ? std::size_t(std::max(1.0, std::ceil((line + 1) / step))) : 1;
    for (std::size_t i = 0; i < y_.ticks.size(); i += every) {
        const ChartTick &t = y_.ticks[i];
        const double py = toPixel({x_.min, t.at}).y();
        out.push_back({t.label, QRectF(0, py - line / 2.0, plot.left() - TickLength - Gap, line),
                       int(Qt::AlignRight | Qt::AlignVCenter)});
    }
    for (const ChartTick &t : x_.ticks) {
        const double px = toPixel({t.at, y_.min}).x();
        const int w = fm.horizontalAdvance(t.label) + 2;
        out.push_back({t.label, QRectF(px - w / 2.0, plot.bottom() + TickLength + Gap / 2.0, w, line), int(Qt::AlignCenter)});
    }
    // The axes' titles: across under the ticks, and up the left side.
    out.push_back({x_.title, QRectF(plot.left(), plot.bottom() + TickLength + Gap + line, plot.width(), line + Gap),
                   int(Qt::AlignCenter)});
    if (uprightValueTitle())
        out.push_back({y_.title, QRectF(Gap, plot.top(), line, plot.height()), int(Qt::AlignCenter), false, true});
    else
        out.push_back({y_.title, QRectF(Gap, plot.top() - line / 2 - Gap - line, width() - Gap - RightMargin, line),
                       int(Qt::AlignLeft | Qt::AlignVCenter)});

    // A bar series counts as something to draw even without values, a line only when it has
    // points.
    bool anything = !bars_.empty();
    for (const ChartLine &l : lines_)
        anything = anything || !l.points.empty();
    if (!anything && !empty_.isEmpty())
        out.push_back({empty_, plot, int(Qt::AlignCenter | Qt::TextWordWrap)});
    return out;
}

QFont ChartView::fontOf(const Text &text) const
{
    QFont f = font();
    f.setBold(text.bold);
    return f;
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), QColor(Paper));
    p.setPen(QColor(Frame));
    // Half a pixel in, the antialiased one pixel pen fills whole pixels instead of blurring across
    // two.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    // The legend's samples, before the names that texts() places after them.
    for (const LegendEntry &e : legend(width()).entries) {
        const QRectF r = e.sample;
        if (e.bars) {
            p.fillRect(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.height() - 4), e.bars->colour);
        } else {
            p.setPen(QPen(e.line->colour, e.line->width, e.line->style, Qt::FlatCap));
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        }
    }

    const QRectF plot = plotRect();
    // Grid and ticks.
    p.setPen(QPen(QColor(Grid), 1));
    for (const ChartTick &t : y_.ticks) {
        const double py = toPixel({x_.min, t.at}).y();
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
    }
    p.setPen(QColor(Ink));
    for (const ChartTick &t : y_.ticks) {
        const double py = toPixel({x_.min, t.at}).y();
        p.drawLine(QPointF(plot.left() - TickLength, py), QPointF(plot.left(), py));
    }
    for (const ChartTick &t : x_.ticks) {
        const double px = toPixel({t.at, y_.min}).x();
        p.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + TickLength));
    }

    // What the chart holds, clipped to the plot.
    p.save();
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    if (!bars_.empty()) {
        const double groups = static_cast<double>(bars_.size());
        for (std::size_t g = 0; g < bars_.size(); ++g) {
            const ChartBars &b = bars_[g];
            for (std::size_t i = 0; i < b.values.size(); ++i) {
                // A category has 0.8 of a unit centred on its index, shared equally by the series:
                // with two, category 3 gets bars from 2.6 to 3.0 and from 3.0 to 3.4. Bars stand
                // on the axis minimum, not on zero.
                const double left = static_cast<double>(i) - 0.4 + 0.8 * static_cast<double>(g) / groups;
                const QPointF a = toPixel({left, b.values[i]});
                const QPointF c = toPixel({left + 0.8 / groups, y_.min});
                p.fillRect(QRectF(a, c), b.colour);
            }
        }
    }
    for (const ChartLine &l : lines_) {
        if (l.points.empty())
            continue;
        QPolygonF polyline;
        polyline.reserve(static_cast<qsizetype>(l.points.size()));
        for (const QPointF &pt : l.points)
            polyline << toPixel(pt);
        p.setPen(QPen(l.colour, l.width, l.style, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(polyline);
        if (l.dots) {
            p.setPen(Qt::NoPen);
            p.setBrush(l.colour);
            for (const QPointF &pt : l.points)
                p.drawEllipse(toPixel(pt), l.width + 1, l.width + 1);
        }
    }
    // Drops the clip, so the frame goes over the data's edges and the texts outside the plot are
    // not cut off.
    p.restore();
    p.setPen(QColor(Frame));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // Every text, in the room texts() gives it.
    p.setPen(QColor(Ink));
    for (const Text &t : texts()) {
        p.setFont(fontOf(t));
        if (!t.upright) {
            p.drawText(t.room, t.flags, t.text);
            continue;
        }
        p.save();
        // After the turn x runs up the screen and y to the right, so the room's height becomes the
        // text's width. From the middle of the left edge, a rectangle starting at minus half that
        // height covers exactly the room.
        p.translate(t.room.left(), t.room.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-t.room.height() / 2.0, 0, t.room.height(), t.room.width()), t.flags, t.text);
        p.restore();
    }
}

}  // namespace pindrax
