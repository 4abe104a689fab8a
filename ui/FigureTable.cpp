/*
 * Builds read-only tables of figures, the tabbed pages around them and the status and close row
 * beneath, and turns numbers and dates into cell text. A table is either a QTableWidget filled by
 * setFigureRow() or a QTableView over a FigureModel. Both go through setUpView() and then
 * setUpHeaders(), and both are a FittedTable, which refits its last column when the area showing
 * the rows is resized. After cells change, fitLastColumn() has to be called to measure them again.
 */
#include "ui/FigureTable.h"

#include "platform/Format.h"
#include "platform/Translations.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace pindrax {

namespace {

// The names of a table's parts, after the table's own.
QString partName(const char *part, const QString &table)
{
    // The context must match the one in the QT_TRANSLATE_NOOP lines below, which only mark the
    // texts for extraction. The lookup happens here, while a table is being built, so the language
    // has to be chosen by then.
    return QCoreApplication::translate("FigureTable", part).arg(table);
}
const char *const ScrollPart = QT_TRANSLATE_NOOP("FigureTable", "%1, scroll");
const char *const AcrossPart = QT_TRANSLATE_NOOP("FigureTable", "%1, across");
const char *const HeadingsPart = QT_TRANSLATE_NOOP("FigureTable", "%1, headings");

void setUpView(QAbstractItemView *view, const char *name, const QString &accessibleName)
{
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(accessibleName);
    view->setFont(sansFont());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of walking through the cells.
    view->setTabKeyNavigation(false);
    view->setFocusPolicy(Qt::StrongFocus);
    // Where the window is made narrower than the columns need, the table
    // scrolls across rather than cutting a figure short.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    useFigurePalette(view);
    // The parts a scroll area is made of, named for the layout checks and
    // for assistive technology.
    view->viewport()->setObjectName(QLatin1String(name) + QStringLiteral("Rows"));
    view->viewport()->setAccessibleName(accessibleName);
    view->verticalScrollBar()->setObjectName(QLatin1String(name) + QStringLiteral("Scroll"));
    view->verticalScrollBar()->setAccessibleName(partName(ScrollPart, accessibleName));
    view->horizontalScrollBar()->setObjectName(QLatin1String(name) + QStringLiteral("Across"));
    view->horizontalScrollBar()->setAccessibleName(partName(AcrossPart, accessibleName));
    for (QWidget *container : {view->verticalScrollBar()->parentWidget(), view->horizontalScrollBar()->parentWidget()})
        if (container && container != view)
            container->setAccessibleName(accessibleName);
}

// The last column fills what room the others leave, but never shrinks below
// what its cells and heading need: a table narrower than that scrolls across.
class LastColumnFit {
public:
    virtual ~LastColumnFit() = default;

    // After the cells changed: what the last column needs, then the fit.
    void measure(QTableView *view)
    {
        QHeaderView *top = view->horizontalHeader();
        const int last = top->count() - 1;
        natural_ = 0;
        if (last < 0 || !view->model())
            return;
        // A cell's text keeps the style's margin at either side.
        const QFontMetrics fm(view->font());
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // Reads each row, not only those in sight, so a FigureModel's cell function is called once
        // per row here. The widest text plus its margins stays in natural_ for later resizes.
        for (int r = 0; r < view->model()->rowCount(); ++r)
            natural_ = std::max(natural_, fm.horizontalAdvance(view->model()->index(r, last).data().toString()) + margin);
        fit(view);
    }
    void fit(QTableView *view)
    {
        QHeaderView *top = view->horizontalHeader();
        const int last = top->count() - 1;
        if (last < 0)
            return;
        int others = 0;
        for (int c = 0; c < last; ++c)
            others += top->sectionSize(c);
        // Its heading's need too, before its cells are first measured.
        const int natural = std::max(natural_, top->sectionSizeHint(last));
        const int width = view->viewport()->width();
        // With the other columns at 300 and a need of 80, a viewport of 400 has room and the last
        // column gets 100. At 350 it keeps 80, the columns total 380 and the table scrolls across.
        const bool room = width >= others + natural;
        if (top->stretchLastSection() != room)
            top->setStretchLastSection(room);
        // Sized at once, not when the header next lays itself out.
        const int wanted = room ? width - others : natural;
        if (top->sectionSize(last) != wanted)
            top->resizeSection(last, wanted);
    }

private:
    int natural_ = 0;
};

// A table of figures whose last column follows the width of its rows.
template <typename Base>
class FittedTable : public Base, public LastColumnFit {
public:
    using Base::Base;

protected:
    // The base class handles the resize first, so the fit follows its own layout. Watching the
    // viewport rather than the table also catches a vertical scroll bar appearing, which narrows
    // the rows while the table keeps its size.
    bool viewportEvent(QEvent *event) override
    {
        const bool handled = Base::viewportEvent(event);
        if (event->type() == QEvent::Resize)
            fit(this);
        return handled;
    }
};

// Must run after setUpView(), because the row height is taken from the font set there. The stretch
// switched on here is only a starting state; fit() turns it on or off by the width.
template <typename View>
void setUpHeaders(View *view, const char *name, const QString &accessibleName)
{
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 6);
    QHeaderView *top = view->horizontalHeader();
    top->setObjectName(QLatin1String(name) + QStringLiteral("Headings"));
    top->setAccessibleName(partName(HeadingsPart, accessibleName));
    top->setFont(sansFont(8.25, true));
    top->setHighlightSections(false);
    top->setSectionsClickable(false);
    top->setStretchLastSection(true);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->viewport()->setObjectName(QLatin1String(name) + QStringLiteral("HeadingRow"));
    top->viewport()->setAccessibleName(partName(HeadingsPart, accessibleName));
    useFigurePalette(top);
}

}  // namespace

// Neither setFigureRow() nor FigureModel::setRows() calls this, so it falls to the caller, once,
// after the last cell is filled. The cast looks across to the view's second base class; for a view
// that is not a FittedTable it gives null and nothing happens.
void fitLastColumn(QTableView *view)
{
    if (auto *fit = dynamic_cast<LastColumnFit *>(view))
        fit->measure(view);
}

namespace {

}  // namespace

void useFigurePalette(QWidget *table)
{
    QPalette pal = table->palette();
    // The three groups get the same colours, so the table looks alike in an inactive window or
    // when disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::AlternateBase, QColor(0xF2, 0xF2, 0xF2));
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::Window, QColor(LightGrey));
        pal.setColor(group, QPalette::Button, QColor(LightGrey));
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        pal.setColor(group, QPalette::Highlight, QColor(0x1F, 0x4E, 0x9C));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    table->setPalette(pal);
}

QString decimalText(double x, int places)
{
    return QLocale().toString(x, 'f', places);
}

QString signedText(double x, int places)
{
    const QString text = decimalText(x, places);
    // Zero also gets the plus sign; a negative number already carries the locale's own minus.
    return x >= 0 ? QLocale().positiveSign() + text : text;
}

QString shownDate(const QDate &date)
{
    if (gameLanguage().isEmpty())
        return formatDate(date);
    // Two-digit years, as the stored dates have them, keep the columns narrow.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A pattern such as dd/MM/yyyy becomes dd/MM/yy; one that already has a two-digit year passes
    // unchanged.
    format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    return QLocale().toString(date, format);
}

QString shownDateTime(const QDateTime &when)
{
    const QString time = gameLanguage().isEmpty() ? when.time().toString(QStringLiteral("HH:mm"))
                                                  : QLocale().toString(when.time(), QLocale::ShortFormat);
    return shownDate(when.date()) + QLatin1Char(' ') + time;
}

QString countText(qint64 n)
{
    return QLocale().toString(n);
}

QString groupedText(qint64 n)
{
    QLocale locale;
    // Changes a local copy only, so 1234567 is grouped here even where the default locale leaves
    // separators out, while countText() follows that default.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

QTableWidget *figureTable(QWidget *parent, const char *name, const QString &accessibleName, const QStringList &headings)
{
    auto *table = new FittedTable<QTableWidget>(0, int(headings.size()), parent);
    setUpView(table, name, accessibleName);
    table->setWordWrap(false);
    table->setHorizontalHeaderLabels(headings);
    setUpHeaders(table, name, accessibleName);
    table->setAlternatingRowColors(true);
    return table;
}

// Adds rows up to the one asked for but never removes any, so after a shorter refill the surplus
// rows are the caller's to drop. Cells beyond the last column are ignored, and columns given no
// cell keep their old text. Columns from numbersFrom on are aligned right: with 1, only column 0
// stays left.
void setFigureRow(QTableWidget *table, int row, const QStringList &cells, int numbersFrom)
{
    if (row >= table->rowCount())
        table->setRowCount(row + 1);
    for (int c = 0; c < cells.size() && c < table->columnCount(); ++c) {
        QTableWidgetItem *item = table->item(row, c);
        // Items are reused on a refill; a new one belongs to the table once setItem() has it.
        if (!item) {
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, c, item);
        }
        item->setText(cells[c]);
        item->setTextAlignment((c >= numbersFrom ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

FigureModel::FigureModel(QStringList headings, QObject *parent) : QAbstractTableModel(parent), headings_(std::move(headings))
{
}

// The cell function is kept and called whenever text is asked for, so whatever it refers to must
// stay valid until the next setRows() or the model's end. The reset makes views drop their
// selection and read again. Changed figures need another call, as the model sends no other change
// signal.
void FigureModel::setRows(int rows, std::function<QString(int, int)> cell, int numbersFrom)
{
    beginResetModel();
    rows_ = rows;
    cell_ = std::move(cell);
    numbersFrom_ = numbersFrom;
    endResetModel();
}

int FigureModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int FigureModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant FigureModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !cell_)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cell_(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>((index.column() >= numbersFrom_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant FigureModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView *figureView(QWidget *parent, const char *name, const QString &accessibleName, FigureModel *model)
{
    auto *view = new FittedTable<QTableView>(parent);
    setUpView(view, name, accessibleName);
    // The view does not take ownership, so the model has to be kept alive elsewhere for as long as
    // it is shown.
    view->setModel(model);
    view->setWordWrap(false);
    setUpHeaders(view, name, accessibleName);
    view->setAlternatingRowColors(true);
    return view;
}

QTabWidget *figurePages(QWidget *parent, const char *name, const QString &title, const QString &barName)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QLatin1String(name));
    tabs->setAccessibleName(title);
    tabs->setFont(sansFont());
    // Its own parts, named for assistive technology.
    // Every page's caption whole side by side, whatever the window's width.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    // QTabWidget makes its bar and page stack in its constructor, so both are found before the
    // first page is added.
    if (auto *bar = tabs->findChild<QTabBar *>())
        bar->setAccessibleName(barName);
    if (auto *pages = tabs->findChild<QStackedWidget *>())
        pages->setAccessibleName(title);
    return tabs;
}

QVBoxLayout *addFigurePage(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(withoutMnemonic(caption));
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // The page has no parent until the tab widget takes it over here. The returned layout belongs
    // to the page and is there for the caller to fill.
    pages->addTab(w, caption);
    return layout;
}

FigureFoot figureFoot(QWidget *window, const QString &statusName, const QString &closeCaption)
{
    constexpr int CloseWidth = 1320, Height = 420;
    FigureFoot foot;
    foot.status = new SSPanel(QString(), window);
    foot.status->setObjectName(QStringLiteral("pnlStatus"));
    foot.status->setAccessibleName(statusName);
    foot.status->setDescribesCaption(true);
    foot.status->setFitsCaption(true);
    foot.status->setFixedHeight(twips(Height));
    foot.status->setMinimumWidth(twips(3000));
    foot.status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    foot.close = new QPushButton(closeCaption, window);
    foot.close->setObjectName(QStringLiteral("cmdClose"));
    foot.close->setAccessibleName(closeCaption);
    foot.close->setFont(sansFont());
    foot.close->setDefault(true);
    // The font must be set first, since the size hint depends on it. A caption too long for the
    // standard width widens the button instead of being cut.
    foot.close->setFixedSize(std::max(twips(CloseWidth), foot.close->sizeHint().width()), twips(Height));

    // This row has no parent yet; figureWindowLayout() adds it to the window's layout, which then
    // owns it. The stretch of 1 gives the status panel the spare width.
    foot.row = new QHBoxLayout;
    foot.row->setContentsMargins(0, 0, 0, 0);
    foot.row->setSpacing(twips(120));
    foot.row->addWidget(foot.status, 1);
    foot.row->addWidget(foot.close);
    return foot;
}

// The new layout installs itself on the window, which must not have one already. It takes over top
// and foot.row, so a foot serves a single window. Only the pages have a stretch, so extra height
// goes to them.
QVBoxLayout *figureWindowLayout(QWidget *window, QLayout *top, QTabWidget *pages, const FigureFoot &foot)
{
    auto *rows = new QVBoxLayout(window);
    // As the window was drawn at its first size: a pixel or four from its
    // edges, the pages close under the top row and over the foot.
    rows->setContentsMargins(twips(60), twips(60), twips(60), twips(75));
    rows->setSpacing(twips(60));
    rows->addLayout(top);
    rows->addWidget(pages, 1);
    rows->addLayout(foot.row);
    return rows;
}

}  // namespace pindrax
