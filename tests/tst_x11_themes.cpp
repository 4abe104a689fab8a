// Every window read under the desktop's themes, light and dark, from its own
// pixels: each caption, text, menu item and help page line against what lies
// behind it must reach a contrast of 4.5 : 1, and the game's windows keep
// their own look, pixel for pixel the look they have on a light desktop.
//
// The test runs itself once per theme, in a child process each (a platform
// theme is chosen when the application starts):
//   light      no desktop theme, Qt's own light palette: the reference look
//   dark       a dark palette given to the whole application, as a dark Qt
//              desktop does
//   gtk-dark   the GTK platform theme with GTK_THEME=Adwaita:dark, as on a
//              dark GNOME desktop (skipped when qt6-gtk-platformtheme is not
//              installed)
// The light run saves each window's picture; the dark runs compare theirs.
//
// How a caption is read: the window is grabbed as it is, then again with that
// one caption taken away (its text emptied; a frame's title drawn in the
// frame's own background). The pixels that differ are the caption's, and each
// is compared with the same pixel without the caption, which is exactly what
// lies behind it there; the caption's contrast is that of its most
// contrasting pixel, the colour it is drawn in. A menu item, a list row and a
// line of help text are read against the most common colour of their own
// rectangle. Disabled controls are not read: their engraved grey is the look
// of a control that cannot be used, and they carry no text to act on.

#include "OwnDisplay.h"
#include "Modal.h"
#include "ReviewGames.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "platform/HelpViewer.h"
#include "platform/QtHost.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmOtherScores.h"
#include "ui/frmPindrax.h"
#include "ui/frmPlayers.h"
#include "ui/frmReview.h"
#include "ui/frmStatistics.h"
#include "ui/frmSound.h"
#include "ui/toolkit/Controls.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>

using namespace pindrax;

namespace {

const char *const RowVariable = "PINDRAX_THEME_ROW";
const char *const ShotsVariable = "PINDRAX_THEME_SHOTS";
constexpr double Floor = 4.5;

QString row()
{
    return qEnvironmentVariable(RowVariable);
}

// ---- contrast ------------------------------------------------------------------

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c)
{
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage grabbed(QWidget *w)
{
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    return img;
}

QRgb mostCommon(const QImage &img, const QRect &r)
{
    std::map<QRgb, int> count;
    const QRect inside = r.intersected(img.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++count[img.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (const auto &[colour, n] : count)
        if (n > most) {
            best = colour;
            most = n;
        }
    return best;
}

// The caption's colour against what is behind it: the most contrasting pixel
// of `with` among those that differ from `without` inside r.
struct Reading {
    QString what;
    double ratio = 0;
    QRgb text = 0, back = 0;
    int pixels = 0;
};

Reading compare(const QString &what, const QImage &with, const QImage &without, const QRect &r)
{
    Reading reading{what};
    const QRect inside = r.intersected(with.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            if (a == b)
                continue;
            ++reading.pixels;
            const double c = contrast(a, b);
            if (c > reading.ratio) {
                reading.ratio = c;
                reading.text = a;
                reading.back = b;
            }
        }
    return reading;
}

// Against the most common colour of its own rectangle.
Reading againstBackground(const QString &what, const QImage &img, const QRect &r)
{
    Reading reading{what};
    reading.back = mostCommon(img, r);
    const QRect inside = r.intersected(img.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = img.pixel(x, y);
            if (a == reading.back)
                continue;
            ++reading.pixels;
            const double c = contrast(a, reading.back);
            if (c > reading.ratio) {
                reading.ratio = c;
                reading.text = a;
            }
        }
    return reading;
}

QString name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Takes the caption of w away; returns what puts it back, and where it was
// drawn (in w's coordinates), or nothing when w shows no caption.
struct Taken {
    std::function<void()> restore;
    QRect area;
};

std::optional<Taken> takeCaption(QWidget *w)
{
    if (auto *frame = qobject_cast<Frame *>(w)) {
        if (frame->title().isEmpty())
            return std::nullopt;
        const QPalette before = frame->palette();
        QPalette hidden = before;
        hidden.setColor(QPalette::WindowText, before.color(QPalette::Window));
        frame->setPalette(hidden);
        const QFontMetrics fm(frame->font());
        // Only the title: the frame's children take the changed colour too.
        return Taken{[frame, before] { frame->setPalette(before); },
                     QRect(8, 0, fm.horizontalAdvance(frame->title()) + 2, fm.height())};
    }
    if (auto *panel = qobject_cast<SSPanel *>(w)) {
        // The caption and the heading over it, if any, together.
        const QString caption = panel->caption();
        const QString heading = panel->heading();
        const QString described = panel->accessibleDescription();
        if (caption.isEmpty() && heading.isEmpty())
            return std::nullopt;
        panel->setCaption(QString());
        panel->setHeading(QString());
        return Taken{[panel, caption, heading, described] {
                         panel->setHeading(heading, described);
                         panel->setCaption(caption);
                     },
                     panel->rect()};
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        const QString text = label->text();
        if (text.isEmpty())
            return std::nullopt;
        label->QLabel::setText(QString());
        return Taken{[label, text] { label->QLabel::setText(text); }, label->rect()};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        const QString text = button->text();
        if (text.isEmpty())
            return std::nullopt;
        button->setText(QString());
        return Taken{[button, text] { button->setText(text); }, button->rect()};
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        const QString text = edit->text();
        if (text.isEmpty())
            return std::nullopt;
        const QSignalBlocker quiet(edit);
        edit->setText(QString());
        return Taken{[edit, text] {
                         const QSignalBlocker quietToo(edit);
                         edit->setText(text);
                     },
                     edit->rect()};
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        const int i = combo->currentIndex();
        if (i < 0 || combo->currentText().isEmpty())
            return std::nullopt;
        const QString text = combo->currentText();
        combo->setItemText(i, QString());
        return Taken{[combo, i, text] { combo->setItemText(i, text); }, combo->rect()};
    }
    return std::nullopt;
}

// Every caption shown in window (its enabled controls), read from its pixels.
QList<Reading> readCaptions(QWidget *window)
{
    // Active first (the focus comes with it), then without a focus frame.
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }, test::deadline(20000)))
        qWarning("%s did not become the active window", qPrintable(name(window)));
    if (QWidget *focus = window->focusWidget())
        focus->clearFocus();  // no focus frame drawn round a caption
    QList<Reading> readings;
    const QImage with = grabbed(window);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        const std::optional<Taken> taken = takeCaption(w);
        if (!taken)
            continue;
        const QImage without = grabbed(window);
        taken->restore();
        const QRect area(w->mapTo(window, taken->area.topLeft()), taken->area.size());
        const Reading reading = compare(name(w), with, without, area);
        if (reading.pixels > 0)
            readings << reading;
    }
    if (grabbed(window) != with)
        readings << Reading{QStringLiteral("(a caption was not put back as it was)")};
    return readings;
}

QList<Reading> readMenu(QWidget *menuOrBar)
{
    QList<Reading> readings;
    const QImage img = grabbed(menuOrBar);
    for (QAction *a : menuOrBar->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->text().isEmpty())
            continue;
        QRect r;
        if (auto *bar = qobject_cast<QMenuBar *>(menuOrBar))
            r = bar->actionGeometry(a);
        else
            r = static_cast<QMenu *>(menuOrBar)->actionGeometry(a);
        readings << againstBackground(name(menuOrBar) + QStringLiteral(": ") + withoutMnemonic(a->text()), img, r);
    }
    return readings;
}

// The rows of an open list (a combo box's choices).
QList<Reading> readList(QAbstractItemView *view)
{
    QList<Reading> readings;
    QWidget *popup = view->window();
    const QImage img = grabbed(popup);
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex index = view->model()->index(r, 0);
        const QRect rect(view->viewport()->mapTo(popup, view->visualRect(index).topLeft()), view->visualRect(index).size());
        readings << againstBackground(QStringLiteral("list: ") + index.data().toString(), img, rect);
    }
    return readings;
}

// The cells of a table of figures in view, each against its own background.
QList<Reading> readTable(QTableView *table)
{
    QList<Reading> readings;
    QWidget *window = table->window();
    const QImage img = grabbed(window);
    const QRect view = table->viewport()->rect();
    for (int r = 0; r < table->model()->rowCount(); ++r)
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const QModelIndex index = table->model()->index(r, c);
            const QRect cell = table->visualRect(index);
            if (index.data().toString().isEmpty() || !view.contains(cell))
                continue;
            readings << againstBackground(QStringLiteral("%1 cell %2,%3: %4")
                                              .arg(table->objectName()).arg(r).arg(c).arg(index.data().toString()),
                                          img, QRect(table->viewport()->mapTo(window, cell.topLeft()), cell.size()));
        }
    return readings;
}

// Each line of help text in view, and the viewer's buttons.
QList<Reading> readHelp(HelpViewer *viewer)
{
    QList<Reading> readings = readCaptions(viewer);
    auto *browser = viewer->findChild<QTextBrowser *>(QStringLiteral("txtHelp"));
    if (!browser)
        return readings;
    const QImage img = grabbed(viewer);
    QAbstractTextDocumentLayout *layout = browser->document()->documentLayout();
    const QPoint scrolled(browser->horizontalScrollBar()->value(), browser->verticalScrollBar()->value());
    const QRect view = browser->viewport()->rect();
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().isEmpty())
            continue;
        const QRect r = layout->blockBoundingRect(b).toAlignedRect().translated(-scrolled);
        if (!view.contains(r))
            continue;
        readings << againstBackground(QStringLiteral("help: ") + b.text().left(30),
                                      img, QRect(browser->viewport()->mapTo(viewer, r.topLeft()), r.size()));
    }
    return readings;
}

// Each link of the help text in view, on its own: a line that holds one is
// read by its darkest text, the link's colour has to reach the floor itself.
QList<Reading> readLinks(HelpViewer *viewer)
{
    QList<Reading> readings;
    auto *browser = viewer->findChild<QTextBrowser *>(QStringLiteral("txtHelp"));
    if (!browser)
        return readings;
    const QImage img = grabbed(viewer);
    QAbstractTextDocumentLayout *layout = browser->document()->documentLayout();
    const QPoint scrolled(browser->horizontalScrollBar()->value(), browser->verticalScrollBar()->value());
    const QRect view = browser->viewport()->rect();
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
        const QPointF at = layout->blockBoundingRect(b).topLeft();
        const QTextLayout *lines = b.layout();
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isAnchor() || f.text().trimmed().isEmpty())
                continue;
            const int start = f.position() - b.position(), end = start + f.length();
            for (int l = 0; l < lines->lineCount(); ++l) {
                const QTextLine line = lines->lineAt(l);
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                if (from >= to)
                    continue;
                const qreal x1 = line.cursorToX(from), x2 = line.cursorToX(to);
                const QRect r = QRectF(at.x() + x1, at.y() + line.y(), x2 - x1, line.height()).toAlignedRect().translated(-scrolled);
                if (!view.contains(r))
                    continue;
                readings << againstBackground(QStringLiteral("link: ") + f.text().left(30), img,
                                              QRect(browser->viewport()->mapTo(viewer, r.topLeft()), r.size()));
            }
        }
    }
    return readings;
}

// ---- the theme's own record ----------------------------------------------------

QStringList faultsOf(const QString &what, const QList<Reading> &readings)
{
    QStringList faults;
    double lowest = 1e9;
    QString lowestWhat;
    for (const Reading &r : readings) {
        qInfo("%s %s | %-34s %6.2f : 1  text %s on %s", qPrintable(row()), qPrintable(what), qPrintable(r.what),
              r.ratio, qPrintable(QColor(r.text).name()), qPrintable(QColor(r.back).name()));
        if (r.ratio < lowest) {
            lowest = r.ratio;
            lowestWhat = r.what;
        }
        if (r.ratio < Floor)
            faults << QStringLiteral("%1: %2 at %3 : 1 (%4 on %5)")
                          .arg(what, r.what).arg(r.ratio, 0, 'f', 2)
                          .arg(QColor(r.text).name(), QColor(r.back).name());
    }
    qInfo("%s %s: %d texts, lowest %.2f : 1 (%s)", qPrintable(row()), qPrintable(what), int(readings.size()), lowest,
          qPrintable(lowestWhat));
    return faults;
}

// The light run keeps each window's picture; a dark run compares with it.
QString lookFaults(QWidget *w, const QString &what)
{
    const QString folder = qEnvironmentVariable(ShotsVariable);
    if (folder.isEmpty())
        return {};
    const QString file = QDir(folder).filePath(QString(what).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
    const QImage now = grabbed(w);
    if (row() == QLatin1String("light")) {
        now.save(file);
        return {};
    }
    const QImage light(file);
    if (light.isNull())
        return QStringLiteral("%1: no picture from the light run").arg(what);
    if (light.size() != now.size())
        return QStringLiteral("%1: %2x%3 here, %4x%5 on a light desktop")
            .arg(what).arg(now.width()).arg(now.height()).arg(light.width()).arg(light.height());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != light.pixel(x, y) && differ++ == 0)
                first = QPoint(x, y);
    if (differ == 0)
        return {};
    now.save(file + QStringLiteral(".") + row() + QStringLiteral(".png"));
    return QStringLiteral("%1: %2 pixels differ from the light desktop's look, the first at %3,%4 (%5 here, %6 there)")
        .arg(what).arg(differ).arg(first.x()).arg(first.y())
        .arg(QColor(now.pixel(first)).name(), QColor(light.pixel(first)).name());
}

struct Table : test::WindowTable {
    explicit Table(const QStringList &names) : WindowTable(names)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::deadline(20000)));
    }
};

const QStringList SixPlayers = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                                QStringLiteral("Di"), QStringLiteral("Ed"), QStringLiteral("Flo")};

void check(QWidget *window, const QString &what, const QList<Reading> &readings, bool sameLook = true)
{
    QStringList faults = faultsOf(what, readings);
    QVERIFY2(!readings.isEmpty(), qPrintable(what + QStringLiteral(": no text was found to read")));
    if (sameLook) {
        const QString look = lookFaults(window, what);
        if (!look.isEmpty())
            faults << look;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

template <typename Dialog>
void showAndWait(Dialog &d)
{
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, test::deadline(20000)));
}

}  // namespace

Q_DECLARE_METATYPE(pindrax::MsgBoxStyle)

class TestThemes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void menus();
    void playerOptions();
    void otherScores();
    void highScores_data();
    void highScores();
    void soundSetup();
    void celebration();
    void aboutBox();
    void helpViewer();
    void messageBoxes_data();
    void messageBoxes();
    void reviewAndStatistics();
};

void TestThemes::initTestCase()
{
    const QPalette p = QApplication::palette();
    qInfo("theme %s: window %s, window text %s, base %s, text %s", qPrintable(row()),
          qPrintable(p.color(QPalette::Window).name()), qPrintable(p.color(QPalette::WindowText).name()),
          qPrintable(p.color(QPalette::Base).name()), qPrintable(p.color(QPalette::Text).name()));
    if (row() != QLatin1String("light"))
        QVERIFY2(p.color(QPalette::Window).lightness() < 100 && p.color(QPalette::WindowText).lightness() > 200,
                 "the desktop's palette is not dark: the run would prove nothing");
}

void TestThemes::mainWindow_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("first throw, a die held") << "throwing";
    QTest::newRow("continue panel") << "continue";
    QTest::newRow("a box to choose") << "choosing";
    QTest::newRow("the game over, its result") << "over";
}

void TestThemes::mainWindow()
{
    QFETCH(QString, moment);
    Table t(SixPlayers);
    t.host.queueThrow({2, 2, 5, 3, 6});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QTest::mouseClick(t.w.cmdHold(1), Qt::LeftButton);
    QVERIFY(t.w.model().die(1).held);
    if (moment == QLatin1String("over")) {
        t.w.model().setResult(QStringLiteral("Flo Wins With 251 Points"));
        t.data.State.CurrentPlayer = 5;
        t.w.game().CheckHighScore(0);  // the last player's: the game is over
        QVERIFY(t.w.pnlClick()->isVisible());
    } else if (moment != QLatin1String("throwing")) {
        QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
        if (moment == QLatin1String("continue"))
            QTest::mouseClick(t.w.cell(CellChance), Qt::LeftButton);
    }
    // Numbers on the card: boxes, totals and running scores.
    t.w.model().setCell(Cell2s, 4);
    t.w.model().setCell(CellFullHouse, 25);
    t.w.model().setCell(Cell1STot, 4);
    check(&t.w, QStringLiteral("main window, ") + moment, readCaptions(&t.w));
}

void TestThemes::menus()
{
    Table t({QStringLiteral("Ann")});
    t.host.queueThrow({2, 2, 5, 3, 6});
    QTest::mouseClick(t.w.cmdThrow(), Qt::LeftButton);
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    QTest::mouseClick(t.w.cell(CellChance), Qt::LeftButton);  // Undo is offered
    check(t.w.menuBar(), QStringLiteral("menu bar"), readMenu(t.w.menuBar()));
    for (const char *menuName : {"mnuGameMenu", "mnuColourMenu", "mnuHelpMenu"}) {
        auto *menu = t.w.findChild<QMenu *>(QLatin1String(menuName));
        QVERIFY(menu);
        menu->popup(t.w.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu, test::deadline(20000)));
        check(menu, QLatin1String(menuName), readMenu(menu));
        menu->hide();
    }
}

void TestThemes::playerOptions()
{
    Table t(SixPlayers);
    frmPlayers dialog(t.w.game(), &t.w);
    showAndWait(dialog);
    check(&dialog, QStringLiteral("Player Options"), readCaptions(&dialog));
    // The list of who may play a seat, open.
    auto *seat = dialog.findChild<QComboBox *>(QStringLiteral("cboSeat(0)"));
    QVERIFY(seat);
    seat->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(seat->view()->window(), test::deadline(20000)));
    check(seat->view()->window(), QStringLiteral("Played By list"), readList(seat->view()), false);
    seat->hidePopup();
}

void TestThemes::otherScores()
{
    Table t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    t.data.Cards[0][Cell3s] = 9;
    t.data.Cards[0][CellChance] = 21;
    frmOtherScores viewer(t.w.game(), &t.w);
    showAndWait(viewer);
    check(&viewer, QStringLiteral("Player Scores"), readCaptions(&viewer));
}

void TestThemes::highScores_data()
{
    QTest::addColumn<bool>("entry");
    QTest::newRow("view") << false;
    QTest::newRow("entry of a new score") << true;
}

void TestThemes::highScores()
{
    QFETCH(bool, entry);
    Table t({QStringLiteral("Ann")});
    for (int i = 1; i <= HighScores::Size; ++i)
        t.data.Scores[i] = HighScoreEntry{QStringLiteral("Player %1").arg(i), QStringLiteral("01 Jan 27"),
                                          static_cast<Int16>(400 - 10 * i)};
    if (!entry) {
        frmHighScore table(t.w.game(), &t.w);
        showAndWait(table);
        check(&table, QStringLiteral("High Scores"), readCaptions(&table));
        return;
    }
    bool looked = false;
    test::onNextModal([&](QWidget *modal) {
        auto *table = qobject_cast<frmHighScore *>(modal);
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table, test::deadline(20000)));
        check(table, QStringLiteral("High Scores, entry"), readCaptions(table));
        looked = true;
        table->done(QDialog::Accepted);
    });
    t.w.game().CheckHighScore(450);
    QVERIFY(looked);
}

void TestThemes::soundSetup()
{
    Table t({QStringLiteral("Ann")});
    frmSound dialog(t.data, t.host, &t.w);
    showAndWait(dialog);
    check(&dialog, QStringLiteral("Sound Setup"), readCaptions(&dialog));
}

void TestThemes::celebration()
{
    Table t({QStringLiteral("Ann")});
    t.w.model().setCell(CellPindrax, 50);  // the bonus line shows too
    frmGroovy groovy(t.w.game(), &t.w);
    showAndWait(groovy);
    check(&groovy, QStringLiteral("celebration"), readCaptions(&groovy));
    for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
        groovy.tmrTimer_Timer();
}

void TestThemes::aboutBox()
{
    Table t({QStringLiteral("Ann")});
    frmAbout about(t.host, &t.w);
    showAndWait(about);
    check(&about, QStringLiteral("About Pindrax"), readCaptions(&about));
}

// The review of a game played through and the statistics of its history:
// every page, its captions and table cells read, and the charts (painted in
// fixed colours) the light desktop's picture for picture.
void TestThemes::reviewAndStatistics()
{
    const QList<test::Seating> seats = {{QStringLiteral("Ann"), Seat::Person}, {QStringLiteral("Deep"), Seat::Expert}};
    Table t({QStringLiteral("Ann"), QStringLiteral("Deep")});
    t.w.setComputerPace(1000000000);
    for (int p = 0; p < int(seats.size()); ++p)
        t.w.model().setSeat(p, seats[p].seat);
    t.w.strategyTable().prepare();
    t.w.strategyTable().waitUntilReady();
    static strategy::Table table;
    if (!table.ready())
        table.loadOrCompute(strategy::Table::defaultCachePath(), 4);
    const test::Levels levels(table);
    {
        test::ModalWatch watch;  // the celebrations and the high-score windows
        test::playWholeGame(t.w.game(), t.host, levels, seats, 11, false);
    }
    QCOMPARE(t.w.model().phase(), Phase::GameOver);

    frmReview review(t.w.game(), t.w.strategyTable(), &t.w);
    showAndWait(review);
    review.cboPlayer()->setCurrentIndex(0);  // the person: the Expert has no costly moments
    QStringList faults;
    auto look = [&](QWidget *window, QTabWidget *pages, const QString &what, const QList<QTableView *> &tables) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QList<Reading> readings = readCaptions(window);
            for (QTableView *figures : tables)
                if (figures->isVisibleTo(window))
                    readings << readTable(figures);
            const QString name = what + QStringLiteral(", ") + withoutMnemonic(pages->tabText(page));
            faults << faultsOf(name, readings);
            if (readings.isEmpty())
                faults << name + QStringLiteral(": no text was found to read");
            const QString lookFault = lookFaults(window, name);
            if (!lookFault.isEmpty())
                faults << lookFault;
        }
    };
    look(&review, review.tabReview(), QStringLiteral("Game Review"),
         {review.grdPlayers(), review.grdMoments(), review.grdTurns()});

    frmStatistics stats(t.w.game(), t.w.strategyTable(), &t.w);
    showAndWait(stats);
    QTRY_VERIFY_WITH_TIMEOUT(stats.settled(), test::deadline(240000));
    look(&stats, stats.tabStatistics(), QStringLiteral("Statistics"),
         {stats.grdFigures(), stats.grdScores(), stats.grdCost()});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestThemes::helpViewer()
{
    HelpViewer viewer;
    const QString file = QDir(test::programDir()).filePath(QStringLiteral("PINDRAX.HLP"));
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    QVERIFY(viewer.show(file, HelpCommand::Contents));
    QVERIFY(QTest::qWaitForWindowExposed(&viewer, test::deadline(20000)));
    check(&viewer, QStringLiteral("help, contents"), readHelp(&viewer), false);
    const QList<Reading> links = readLinks(&viewer);
    QVERIFY2(links.size() >= 5, "the help's first page shows no links to read");
    check(&viewer, QStringLiteral("help, links"), links, false);
    QVERIFY(viewer.show(file, HelpCommand::HelpOnHelp));
    check(&viewer, QStringLiteral("help, using help"), readHelp(&viewer), false);
    viewer.quit();
}

void TestThemes::messageBoxes_data()
{
    QTest::addColumn<MsgBoxStyle>("style");
    QTest::newRow("a question") << MsgBoxStyle::YesNo;
    QTest::newRow("a message") << MsgBoxStyle::Exclamation;
}

// A message box over the game, made as the game makes its own: its text and
// buttons read, its buttons in the light desktop's order (Yes, then No), and
// its whole look the light desktop's, the icon included.
void TestThemes::messageBoxes()
{
    QFETCH(MsgBoxStyle, style);
    Table t({QStringLiteral("Ann")});
    QMessageBox box(&t.w);
    QAbstractButton *yes = prepareMessageBox(box, style == MsgBoxStyle::YesNo ? quitQuestion()
                                                                             : QStringLiteral("Pindrax could not save its options and high scores.\rThe settings kept from before are unchanged."),
                                             style, QStringLiteral("Pindrax"));
    showAndWait(box);
    if (yes) {
        QAbstractButton *no = box.escapeButton();
        QVERIFY(no && no != yes);
        QVERIFY2(yes->mapTo(&box, QPoint()).x() < no->mapTo(&box, QPoint()).x(), "No stands left of Yes");
    }
    check(&box, QStringLiteral("message box, ") + QLatin1String(QTest::currentDataTag()), readCaptions(&box));
    box.done(0);
}

int main(int argc, char *argv[])
{
    // On an X server of its own: each window is made active before it is
    // read, and on the server the tests share another test's window may
    // take the focus.
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
    if (qEnvironmentVariableIsSet(RowVariable)) {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));  // as the game sets it
        if (row() == QLatin1String("dark")) {
            // A dark palette as a dark Qt desktop hands every program.
            QPalette dark(QColor(0xF0, 0xF0, 0xF0), QColor(0x35, 0x35, 0x35));
            dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
            dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
            dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
            dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
            dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
            dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
            dark.setColor(QPalette::HighlightedText, Qt::white);
            dark.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xEE));
            dark.setColor(QPalette::ToolTipBase, QColor(0x24, 0x24, 0x24));
            dark.setColor(QPalette::ToolTipText, QColor(0xF0, 0xF0, 0xF0));
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                dark.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
            QApplication::setPalette(dark);
        }
        TestThemes test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir shots;
    const bool gtk = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                                       + QStringLiteral("/platformthemes/libqgtk3.so"));
    int failed = 0;
    for (const char *r : {"light", "dark", "gtk-dark"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(RowVariable), QLatin1String(r));
        env.insert(QLatin1String(ShotsVariable), shots.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        env.remove(QStringLiteral("GTK_THEME"));
        if (std::strcmp(r, "gtk-dark") == 0) {
            if (!gtk) {
                std::printf("SKIP gtk-dark: the GTK platform theme (qt6-gtk-platformtheme, which scripts/setup.sh "
                            "installs) is not installed\n");
                continue;
            }
            env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
            env.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
            // GTK would look for a session bus (and start one for the display)
            // and for the accessibility bus; this run needs neither.
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
            env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        if (!child.waitForFinished(test::deadline(240000)) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            std::fprintf(stderr, "theme %s failed\n", r);
            ++failed;
        }
    }
    return failed;
}

#include "tst_x11_themes.moc"
