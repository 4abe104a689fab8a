#pragma once
// Checks of the windows of figures (the review and the statistics) beyond
// the layout checks: what their tab bars, tables, charts and stills draw.

#include "LayoutChecks.h"
#include "ui/Charts.h"
#include "ui/frmReview.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <vector>

namespace pindrax::test {

// Whether a table narrower than its columns may scroll across to them (a
// window made smaller than it opens at) or must show them all.
enum class TablesAcross { Fit, MayScroll };

// Where a painted text's ink lies: its room, or an upright text's run up it.
inline QRectF inkOf(const QString &text, const QFont &font, const QRectF &room, int flags, bool upright)
{
    const QFontMetricsF fm(font);
    if (upright) {
        const qreal length = fm.horizontalAdvance(text);
        return QRectF(room.left(), room.center().y() - length / 2, fm.height(), length);
    }
    return fm.boundingRect(room, flags, text);
}

// Painted texts: each inside its room and the control, none on another.
template <typename Text>
void paintedFaults(QStringList &faults, const QWidget *w, const std::vector<Text> &texts,
                   const std::function<QRectF(const Text &)> &ink)
{
    const QRectF inside = QRectF(w->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    std::vector<QRectF> inks;
    for (const Text &t : texts) {
        const QRectF box = t.text.isEmpty() ? QRectF() : ink(t);
        inks.push_back(box);
        if (box.isNull())
            continue;
        if (!QRectF(t.room).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            faults << QStringLiteral("%1: \"%2\" needs %3 x %4 px, has %5 x %6")
                          .arg(w->objectName(), t.text)
                          .arg(box.width(), 0, 'f', 1).arg(box.height(), 0, 'f', 1)
                          .arg(t.room.width()).arg(t.room.height());
        else if (!inside.contains(box))
            faults << QStringLiteral("%1: \"%2\" reaches outside it").arg(w->objectName(), t.text);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (!inks[i].isNull() && !inks[j].isNull() && inks[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(inks[j]))
                faults << QStringLiteral("%1: \"%2\" overlaps \"%3\"").arg(w->objectName(), texts[i].text, texts[j].text);
}

// What the layout checks cannot see: the pages of tabs side by side within
// their bar, each caption within its tab; a table's columns as wide as their
// headings and cells need and all within its width (or, where a window has
// been made narrower than that, reached by scrolling across); the texts
// charts and stills paint.
inline QStringList drawnFaults(const QWidget *window, TablesAcross across = TablesAcross::Fit)
{
    QStringList faults;
    for (const QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const QTabBar *bar = tabs->tabBar();
        const QFontMetrics fm(bar->font());
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = test::shownText(tabs->tabText(i));
            const QRect r = bar->tabRect(i);
            if (fm.horizontalAdvance(text) + space > r.width())
                faults << QStringLiteral("%1: the page \"%2\" needs %3 px, has %4")
                              .arg(tabs->objectName(), text).arg(fm.horizontalAdvance(text) + space).arg(r.width());
            if (r.right() >= bar->width() || bar->geometry().right() >= tabs->width())
                faults << QStringLiteral("%1: the page \"%2\" lies beyond its bar").arg(tabs->objectName(), text);
        }
    }
    for (const QTableView *table : window->findChildren<QTableView *>()) {
        const QHeaderView *top = table->horizontalHeader();
        const int columns = table->model()->columnCount();
        // A cell's text keeps the style's margin at either side.
        const QFontMetrics fm(table->font());
        const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        for (int c = 0; c < columns; ++c) {
            int needed = top->sectionSizeHint(c);
            for (int r = 0; r < table->model()->rowCount(); ++r)
                needed = std::max(needed, fm.horizontalAdvance(table->model()->index(r, c).data().toString()) + margin);
            if (table->columnWidth(c) < needed)
                faults << QStringLiteral("%1: the column \"%2\" needs %3 px, has %4")
                              .arg(table->objectName(), table->model()->headerData(c, Qt::Horizontal).toString())
                              .arg(needed).arg(table->columnWidth(c));
        }
        if (top->length() > table->viewport()->width()) {
            const QScrollBar *bar = table->horizontalScrollBar();
            // Narrower than its columns, a table may scroll across to them.
            // (A table on a page not shown is looked at on its own page.)
            const bool scrolls = across == TablesAcross::MayScroll
                                 && (!table->isVisibleTo(window)
                                     || (bar->isVisibleTo(window)
                                         && bar->maximum() >= top->length() - table->viewport()->width()));
            if (!scrolls)
                faults << QStringLiteral("%1: its columns need %2 px, it has %3%4")
                              .arg(table->objectName()).arg(top->length()).arg(table->viewport()->width())
                              .arg(across == TablesAcross::MayScroll
                                       ? QStringLiteral(" and does not scroll across (%1 to %2)")
                                             .arg(bar->isVisibleTo(window) ? "shown" : "hidden").arg(bar->maximum())
                                       : QString());
        }
    }
    for (const ChartView *chart : window->findChildren<ChartView *>())
        paintedFaults<ChartView::Text>(faults, chart, chart->texts(), [chart](const ChartView::Text &t) {
            return inkOf(t.text, chart->fontOf(t), t.room, t.flags, t.upright);
        });
    for (const DecisionStill *still : window->findChildren<DecisionStill *>())
        paintedFaults<DecisionStill::Text>(faults, still, still->texts(), [still](const DecisionStill::Text &t) {
            QFont f = still->font();
            f.setBold(t.bold);
            return inkOf(t.text, f, t.room, t.flags, false);
        });
    return faults;
}


}  // namespace pindrax::test
