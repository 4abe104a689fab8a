#pragma once
// The tables of figures beside the charts: read-only, a row at a time,
// black on white whatever the desktop's theme, reached by Tab and read cell
// by cell by a screen reader, with a name that says what they hold.

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace pindrax {

QTableWidget *figureTable(QWidget *parent, const char *name, const QString &accessibleName,
                          const QStringList &headings);

// After its columns were fitted to their contents: the last column fills the
// room left, where the others leave it enough (a table does this itself as
// its width changes).
void fitLastColumn(QTableView *view);

// Fills a row, adding it when needed; `numbers` align right from that column on.
void setFigureRow(QTableWidget *table, int row, const QStringList &cells, int numbersFrom = 1);

// A long table whose rows are made as they are shown: `cell(row, column)`.
class FigureModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FigureModel(QStringList headings, QObject *parent = nullptr);
    void setRows(int rows, std::function<QString(int row, int column)> cell, int numbersFrom = 1);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    int rows_ = 0;
    int numbersFrom_ = 1;
    std::function<QString(int, int)> cell_;
};

QTableView *figureView(QWidget *parent, const char *name, const QString &accessibleName, FigureModel *model);

// The pages of a window of figures, in a tab widget named `name` that
// assistive technology knows as the window (`title`), its bar as `barName`.
QTabWidget *figurePages(QWidget *parent, const char *name, const QString &title, const QString &barName);

// A page under `caption`, its contents laid out from the top down.
QVBoxLayout *addFigurePage(QTabWidget *pages, const char *name, const QString &caption);

class SSPanel;

// The foot of a window of figures: the status line, as wide as the window
// allows, and Close at the right (the default button), in a row of their own.
struct FigureFoot {
    SSPanel *status = nullptr;
    QPushButton *close = nullptr;
    QHBoxLayout *row = nullptr;
};
FigureFoot figureFoot(QWidget *window, const QString &statusName, const QString &closeCaption);

// The rows of a window of figures, the top row's controls, the pages and the
// foot, laid out so that they follow the window's size: the pages take what
// the rows above and below leave.
QVBoxLayout *figureWindowLayout(QWidget *window, QLayout *top, QTabWidget *pages, const FigureFoot &foot);

// The fixed light colours of a table.
void useFigurePalette(QWidget *table);

// Figures as the player reads numbers: in the locale's form (its decimal
// mark, its signs, its thousands), as the hint shows its expected score.
// Nothing stored is written this way.
QString decimalText(double x, int places);
// With its sign, a gain too: "+12.345", "-3.210".
QString signedText(double x, int places);
// A count: "10000" in the C locale, "10.000" in German.
QString countText(qint64 n);
// A count with its thousands marked in every locale: "100,000" in C too.
QString groupedText(qint64 n);

// A date as the player reads dates, in the high-score table and the
// statistics alike: once the game speaks the player's language, the locale's
// short form with a two-digit year ("20.12.26"); in English the game's own
// ("20 Dec 26"). Nothing stored is written this way.
QString shownDate(const QDate &date);
// The date as shownDate has it and the time of day without seconds, as the
// locale writes it ("20.12.26 10:15"; "20 Dec 26 10:15" in English).
QString shownDateTime(const QDateTime &when);

}  // namespace pindrax
