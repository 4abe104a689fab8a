// The game in each of its languages, read from its windows. Every window is
// built under the translation the program loads at start (the one built
// into it, pindrax_<language>.qm, and Qt's own of the same language),
// played through the same moves as in English, and then:
//   - every text a control shows or says (captions, titles, menu items,
//     choices, tooltips, accessible names and descriptions, message boxes)
//     differs from the English one, unless the translation itself is the
//     English word (the .ts file says so), a name or a number;
//   - every caption fits its control at the design's sizes, and no text is
//     drawn smaller or narrower than the English one is;
//   - the access keys of each menu and each window are each one letter, none
//     used twice, and the menu bar takes none of the window's own play keys;
//   - the review and statistics windows, on a played game and a history of
//     games, show every page, table, chart label and legend in the language,
//     every painted text inside its room and off every other, every table
//     within its width, and their figures in the locale's form;
//   - what is stored (the settings' keys and values, the high-score dates,
//     the history of games) is what English stores, and the high-score
//     dates are shown in the locale's short form.
// The loader itself: the first language of the locale the game has wins,
// English or C ends the search, and a missing or damaged file in the folder
// it is given is English.

#include "FigureChecks.h"
#include "LayoutChecks.h"
#include "Modal.h"
#include "ReviewGames.h"
#include "ScriptedHost.h"
#include "TestSupport.h"
#include "TsFile.h"
#include "WindowTable.h"
#include "game/ExpertScores.h"
#include "game/Settings.h"
#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/QtHost.h"
#include "platform/Translations.h"
#include "sound/Sound.h"
#include "ui/Charts.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmOtherScores.h"
#include "ui/frmPlayers.h"
#include "ui/frmReview.h"
#include "ui/frmSound.h"
#include "ui/frmStatistics.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextBlock>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>

using namespace pindrax;

namespace {

QStringList languages()
{
    return QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString qmFolder()
{
    return builtInTranslations();
}

// A date in the locale's short form with a two-digit year, the one form the
// game shows dates in once it speaks the language.
QString shortDate(const QString &language, const QDate &date)
{
    QString format = QLocale(language).dateFormat(QLocale::ShortFormat);
    format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    return QLocale(language).toString(date, format);
}

// While it lives, the game speaks `language` as the program would under its
// locale (and the locale's formats are the default); English afterwards.
struct Speaking {
    explicit Speaking(const QString &language)
    {
        if (language.isEmpty())
            return;
        loaded = installTranslations({language});
        QLocale::setDefault(QLocale(language));
    }
    ~Speaking()
    {
        installTranslations({QStringLiteral("C")});
        QLocale::setDefault(QLocale::c());
    }
    Speaking(const Speaking &) = delete;
    Speaking &operator=(const Speaking &) = delete;
    QString loaded;
};

// What one control shows or says, and the face it draws its text in.
struct Shown {
    QMap<QString, QString> texts;  // "<control path>:<what>" -> text
    QMap<QString, QFont> fonts;    // "<control path>" -> the face its text is drawn in
    QMap<QString, bool> cutShort;  // "<control path>" of a player's name -> drawn cut short
};

QString pathOf(const QObject *o, const QObject *window)
{
    QStringList names;
    for (; o && o != window; o = o->parent())
        names.prepend(o->objectName());
    return names.join(QLatin1Char('/'));
}

bool ownControl(const QObject *o)
{
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

void addMenu(Shown &s, const QString &path, const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QAction *a = actions[i];
        if (a->isSeparator())
            continue;
        s.texts[QStringLiteral("%1:item%2").arg(path).arg(i)] = a->text();
        // Qt's own tooltip is the item's text without its "..." (and, in a
        // language that writes it so, with its "…").
        const auto plain = [](QString text) {
            return withoutMnemonic(text.remove(QLatin1String("...")).remove(QChar(0x2026)));
        };
        if (!a->toolTip().isEmpty() && plain(a->toolTip()) != plain(a->text()))
            s.texts[QStringLiteral("%1:item%2 tip").arg(path).arg(i)] = a->toolTip();
        if (a->menu())
            addMenu(s, path + QLatin1Char('/') + a->menu()->objectName(), a->menu());
    }
}

Shown shownBy(const QWidget *window)
{
    Shown s;
    const auto put = [&s](const QString &key, const QString &text) {
        if (!text.isEmpty())
            s.texts[key] = text;
    };
    put(QStringLiteral(":title"), window->windowTitle());
    put(QStringLiteral(":name"), window->accessibleName());
    put(QStringLiteral(":description"), window->accessibleDescription());
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!ownControl(w) || w->isWindow())
            continue;
        const QString id = pathOf(w, window);
        put(id + QStringLiteral(":name"), w->accessibleName());
        put(id + QStringLiteral(":description"), w->accessibleDescription());
        put(id + QStringLiteral(":tooltip"), w->toolTip());
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            put(id + QStringLiteral(":caption"), b->text());
        else if (auto *l = qobject_cast<const QLabel *>(w))
            put(id + QStringLiteral(":caption"), l->text());
        else if (auto *p = qobject_cast<const SSPanel *>(w))
            put(id + QStringLiteral(":caption"), p->caption());
        else if (auto *g = qobject_cast<const QGroupBox *>(w))
            put(id + QStringLiteral(":caption"), g->title());
        else if (auto *e = qobject_cast<const QLineEdit *>(w))
            put(id + QStringLiteral(":text"), e->text());
        else if (auto *t = qobject_cast<const QTextBrowser *>(w))
            put(id + QStringLiteral(":text"), t->toPlainText());
        if (auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                put(id + QStringLiteral(":choice%1").arg(i), c->itemText(i));
        if (auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            put(id + QStringLiteral(":tabs name"), tabs->tabBar()->accessibleName());
            for (int i = 0; i < tabs->count(); ++i)
                put(id + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
        }
        if (auto *table = qobject_cast<const QTableView *>(w)) {
            const QAbstractItemModel *model = table->model();
            for (int c = 0; c < model->columnCount(); ++c)
                put(id + QStringLiteral(":heading%1").arg(c), model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    put(id + QStringLiteral(":cell%1,%2").arg(r).arg(c), model->index(r, c).data().toString());
        }
        if (auto *chart = qobject_cast<const ChartView *>(w)) {
            const std::vector<ChartView::Text> texts = chart->texts();
            for (std::size_t i = 0; i < texts.size(); ++i)
                put(id + QStringLiteral(":drawn%1").arg(i), texts[i].text);
        }
        if (auto *still = qobject_cast<const DecisionStill *>(w)) {
            const std::vector<DecisionStill::Text> texts = still->texts();
            for (std::size_t i = 0; i < texts.size(); ++i)
                put(id + QStringLiteral(":drawn%1").arg(i), texts[i].text);
        }
        if (auto *bar = qobject_cast<const QMenuBar *>(w))
            for (const QAction *a : bar->actions()) {
                put(id + QLatin1Char('/') + a->objectName() + QStringLiteral(":caption"), a->text());
                if (a->menu())
                    addMenu(s, id + QLatin1Char('/') + a->menu()->objectName(), a->menu());
            }
        // A player's name is fitted to its button by the name rule, whatever
        // the language: smaller and narrower as far as the rule goes, but
        // never cut short where English shows the name whole.
        if (auto *name = qobject_cast<const NameButton *>(w)) {
            s.cutShort[id] = name->cutShort();
            continue;
        }
        const auto *panel = qobject_cast<const SSPanel *>(w);
        s.fonts[id] = panel ? panel->captionFont() : w->font();
    }
    return s;
}

// English words a translation keeps (the .ts file translates them to
// themselves), and the names and numbers the tests give: they may read the
// same in both languages.
// A text with place markers ("Expert %1") stands for all its fillings.
QList<QRegularExpression> keptAsInEnglish(const QString &language)
{
    QStringList kept = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("WWWWWWWWWW"),
                        QStringLiteral("Pindrax   V2.0")};
    const test::TsFile ts = test::readTsFile(QDir(qEnvironmentVariable("PINDRAX_SOURCE_DIR"))
                                                 .filePath(QStringLiteral("assets/translations/pindrax_%1.ts").arg(language)));
    for (const test::TsMessage &m : ts.messages)
        if (m.translation == m.source)
            kept << test::shownText(m.source).trimmed();
    // Qt's own words that its translation keeps ("&No" in Spanish), with the
    // key a menu item shows after them.
    QTranslator qt;
    if (qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        const std::pair<const char *, const char *> qtTexts[] = {
            {"QPlatformTheme", "&Yes"}, {"QPlatformTheme", "&No"}, {"QPlatformTheme", "OK"},
            {"QLineEdit", "&Undo"}, {"QLineEdit", "&Redo"}, {"QLineEdit", "Cu&t"}, {"QLineEdit", "&Copy"},
            {"QLineEdit", "&Paste"}, {"QLineEdit", "Delete"}, {"QLineEdit", "Select All"}};
        for (const auto &[context, text] : qtTexts)
            if (qt.translate(context, text) == QLatin1String(text))
                kept << test::shownText(QLatin1String(text)) << test::shownText(QLatin1String(text)) + QStringLiteral("\t%1");
    }
    // The celebration's word, as it blinks and shrinks.
    QList<QRegularExpression> patterns = {QRegularExpression(QStringLiteral("^[ PINDRAX!]*$"))};
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    for (const QString &text : kept) {
        QStringList pieces = text.split(marker);
        for (QString &piece : pieces)
            piece = QRegularExpression::escape(piece);
        patterns << QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral(".+")) + QStringLiteral("$"));
    }
    return patterns;
}

bool mayReadAsInEnglish(const QString &text, const QList<QRegularExpression> &kept)
{
    const bool letters = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    const QString plain = test::shownText(text).trimmed();
    return !letters || std::any_of(kept.begin(), kept.end(), [&](const QRegularExpression &re) { return re.match(plain).hasMatch(); });
}

// Texts the translation left in English, and faces drawn smaller or
// narrower than in English.
QStringList translationFaults(const QString &where, const Shown &english, const Shown &shown,
                              const QList<QRegularExpression> &kept)
{
    QStringList faults;
    for (auto it = english.texts.begin(); it != english.texts.end(); ++it) {
        if (!shown.texts.contains(it.key())) {
            faults << QStringLiteral("%1 %2: shows nothing for \"%3\"").arg(where, it.key(), it.value());
            continue;
        }
        if (shown.texts[it.key()] == it.value() && !mayReadAsInEnglish(it.value(), kept))
            faults << QStringLiteral("%1 %2: \"%3\" is still English").arg(where, it.key(), it.value());
    }
    for (auto it = shown.cutShort.begin(); it != shown.cutShort.end(); ++it)
        if (it.value() && !english.cutShort.value(it.key()))
            faults << QStringLiteral("%1 %2: the name \"%3\" is cut short").arg(where, it.key(), shown.texts.value(it.key() + QStringLiteral(":caption")));
    const auto stretch = [](const QFont &f) { return f.stretch() == 0 ? 100 : f.stretch(); };
    for (auto it = english.fonts.begin(); it != english.fonts.end(); ++it) {
        const QFont f = shown.fonts.value(it.key(), it.value());
        if (f.pointSizeF() < it.value().pointSizeF() - 0.001 || stretch(f) < stretch(it.value()))
            faults << QStringLiteral("%1 %2: drawn at %3 points, width %4%, where English is %5 points, %6%")
                          .arg(where, it.key())
                          .arg(f.pointSizeF())
                          .arg(stretch(f))
                          .arg(it.value().pointSizeF())
                          .arg(stretch(it.value()));
    }
    return faults;
}

QChar accessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// Every item of each menu has an access key, no two alike in one menu.
void menuKeyFaults(QStringList &faults, const QString &where, const QList<QAction *> &actions)
{
    QMap<QChar, QString> taken;
    for (const QAction *a : actions) {
        if (a->isSeparator())
            continue;
        const QChar key = accessKey(a->text());
        if (key.isNull())
            faults << QStringLiteral("%1: \"%2\" has no access key").arg(where, a->text());
        else if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share the key %4").arg(where, taken[key], a->text(), key);
        else
            taken[key] = a->text();
        if (a->menu())
            menuKeyFaults(faults, where + QStringLiteral(" > ") + a->text(), a->menu()->actions());
    }
}

// The access keys of a window, on its buttons, the labels that lead to a
// control and the pages of its tabs: none alike.
QStringList buttonKeyFaults(const QWidget *window)
{
    QStringList faults;
    QMap<QChar, QString> taken;
    const auto note = [&](const QString &text) {
        const QChar key = accessKey(text);
        if (key.isNull())
            return;
        if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share the key %4").arg(window->objectName(), taken[key], text, key);
        else
            taken[key] = text;
    };
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>())
        note(b->text());
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy())
            note(l->text());
    for (const QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            note(tabs->tabText(i));
    return faults;
}

// By design: the continue panel lies on the throw button, a hold frame
// surrounds its die and reaches a pixel into the die's button.
const QList<std::pair<QString, QString>> MainOverlaps = {{QStringLiteral("pnlClick"), QStringLiteral("cmdThrow")},
                                                         {QStringLiteral("shpHold"), QStringLiteral("imgDice")},
                                                         {QStringLiteral("shpHold"), QStringLiteral("cmdHold")}};

// The dice put straight on the table and a box chosen for them, as after a
// Stand; the waiting player's click first.
void scoreBox(test::WindowTable &t, int cell)
{
    if (continuePanelShown(t.w.model().phase()))
        t.w.game().pnlClick_Click();
    for (int i = 0; i < DiceCount; ++i)
        t.w.model().setFace(i, 3);
    t.w.model().setPhase(Phase::ChoosingBox);
    t.w.game().Box_Click(cell);
}

// A whole run of the game in one language: what every window showed at
// each step, their layout faults, the message boxes asked and what the
// settings store held at the end.
struct Run {
    QList<std::pair<QString, Shown>> steps;
    QStringList layout;
    QStringList keys;
    QList<ScriptedHost::Message> messages;
    QMap<QString, QString> store;
    QByteArray history;
    QString loaded;
    QStringList dateCaptions;
    // Figures as the review and statistics show them.
    QString start;           // the review's start of the first player
    QString luck;            // and that player's luck
    QString expertGames;     // the statistics' Expert games
    QString finished;        // and when the first game finished
    QString finishedStored;  // as the history keeps it
};

void look(Run &run, const QString &step, const QWidget *window, const QList<std::pair<QString, QString>> &overlaps = {})
{
    run.steps.append({step, shownBy(window)});
    for (const QString &fault : test::layoutFaults(window, overlaps))
        run.layout << step + QStringLiteral(": ") + fault;
}

// With PINDRAX_SHOTS set to a folder, a window is kept there as a picture.
void saveShot(QWidget *w, const QString &what)
{
    const QString folder = qEnvironmentVariable("PINDRAX_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString language = gameLanguage().isEmpty() ? QStringLiteral("en") : gameLanguage();
    QString name = language + QLatin1Char('-') + what;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("-"));
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A window with tabs, tables and charts: the layout checks, and what they cannot see.
void lookAtFigures(Run &run, const QString &step, QWidget *window)
{
    look(run, step, window);
    for (const QString &fault : test::drawnFaults(window))
        run.layout << step + QStringLiteral(": ") + fault;
    saveShot(window, step);
}

// Every page of a window's tabs, each looked at.
void lookAtPages(Run &run, const QString &step, QWidget *window, QTabWidget *tabs)
{
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        lookAtFigures(run, QStringLiteral("%1, page %2").arg(step).arg(page + 1), window);
    }
}

// The Expert's table the scripted players of the review's games play by.
const strategy::Table &ownTable()
{
    static strategy::Table table;
    if (!table.ready())
        table.loadOrCompute(strategy::Table::defaultCachePath(), 4);
    return table;
}

QString cellOf(const QTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

Run play(const QString &language)
{
    Speaking speaking(language);
    Run run;
    run.loaded = speaking.loaded;
    test::WindowTable t({QStringLiteral("Anna"), QStringLiteral("Ben")});
    t.w.show();
    Game &game = t.w.game();
    look(run, QStringLiteral("start"), &t.w, MainOverlaps);
    {
        // No game finished yet: the statistics say so.
        frmStatistics stats(game, t.w.strategyTable(), &t.w);
        stats.show();
        if (!QTest::qWaitForWindowExposed(&stats, test::deadline(20000)))
            run.layout << QStringLiteral("the statistics never showed");
        lookAtPages(run, QStringLiteral("statistics, no game yet"), &stats, stats.tabStatistics());
        run.keys << buttonKeyFaults(&stats);
    }
    menuKeyFaults(run.keys, QStringLiteral("menu bar"), t.w.menuBar()->actions());
    for (const QAction *a : t.w.menuBar()->actions()) {
        const QChar key = accessKey(a->text());
        if (key == QLatin1Char('t') || key == QLatin1Char('s') || key.isDigit())
            run.keys << QStringLiteral("the menu \"%1\" takes the play key %2").arg(a->text(), key);
    }

    game.NewGame(NewGameQuestion::DontAsk);
    look(run, QStringLiteral("new game"), &t.w, MainOverlaps);
    t.host.queueThrow({1, 2, 3, 4, 6});
    game.cmdThrow_Click();
    look(run, QStringLiteral("first throw"), &t.w, MainOverlaps);
    game.cmdHold_Click(0);
    look(run, QStringLiteral("a die held"), &t.w, MainOverlaps);
    t.host.queueThrow({1, 2, 2, 5, 6});
    game.cmdThrow_Click();
    look(run, QStringLiteral("second throw"), &t.w, MainOverlaps);
    game.cmdStand_Click();
    look(run, QStringLiteral("stand"), &t.w, MainOverlaps);
    game.Box_Click(CellChance);
    look(run, QStringLiteral("the next player"), &t.w, MainOverlaps);
    game.Undo();
    look(run, QStringLiteral("undo"), &t.w, MainOverlaps);
    game.Box_Click(CellChance);
    game.pnlClick_Click();
    look(run, QStringLiteral("continue"), &t.w, MainOverlaps);
    for (const std::array<int, 5> &dice : {std::array{1, 1, 2, 3, 4}, std::array{1, 1, 1, 3, 4}, std::array{1, 1, 1, 1, 4}})
        t.host.queueThrow(dice);
    for (int i = 0; i < 3; ++i)
        game.cmdThrow_Click();
    look(run, QStringLiteral("third throw"), &t.w, MainOverlaps);
    game.Box_Click(Cell1s);

    // The hint, once the table is there.
    game.pnlClick_Click();
    t.w.strategyTable().prepare();
    t.w.strategyTable().waitUntilReady();
    QCoreApplication::processEvents();
    t.w.mnuGame_Click(12);
    look(run, QStringLiteral("hint"), &t.w, MainOverlaps);
    // The longest hints there are: Stand and each box, as the hint puts them
    // together, on the status line.
    for (const char *box : {"Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Three of a Kind", "Four of a Kind",
                            "Full House", "Low Straight", "High Straight", "Pindrax", "Chance"}) {
        const QString score = QCoreApplication::translate("ComputerPlay", "score %1 for %2")
                                  .arg(QCoreApplication::translate("ScoreCard", box), QStringLiteral("30"));
        t.w.model().setStatus(QCoreApplication::translate("ComputerPlay", "Hint: %1  -  expected final score %2")
                                  .arg(QCoreApplication::translate("ComputerPlay", "stand and %1").arg(score),
                                       QLocale().toString(243.0, 'f', 1)));
        look(run, QStringLiteral("hint to stand and score %1").arg(QLatin1String(box)), &t.w, MainOverlaps);
    }

    // Five of a kind on a Pindrax box that holds 50: the celebration and its bonus line.
    t.w.model().setCell(CellPindrax, 50);
    bool celebrated = false;
    test::onNextModal([&](QWidget *modal) {
        auto *groovy = qobject_cast<frmGroovy *>(modal);
        if (!groovy)
            return;
        look(run, QStringLiteral("celebration"), groovy, {{QStringLiteral("pnlPindrax"), QStringLiteral("pnlPindrax2")}});
        for (int tick = 0; tick < frmGroovy::TickCount && groovy->isVisible(); ++tick)
            groovy->tmrTimer_Timer();
        celebrated = true;
    });
    t.host.queueThrow({4, 4, 4, 4, 4});
    game.cmdThrow_Click();
    if (!celebrated)
        run.layout << QStringLiteral("no celebration was seen");
    look(run, QStringLiteral("five of a kind"), &t.w, MainOverlaps);
    game.Box_Click(Cell2s);

    // The rest of both cards, Ben taking the last box, and the high-score
    // window for each player in turn. Anna has three boxes, Ben one and one
    // more put on his card: Ben, Anna, ..., Ben.
    game.pnlClick_Click();
    t.w.model().setCell(CellChance, 20);
    const QList<int> bens = {Cell2s, Cell3s, Cell4s, Cell5s, Cell6s, Cell3Kind, Cell4Kind, CellFullHouse,
                             CellLowStraight, CellHighStraight, CellPindrax};
    const QList<int> annas = {Cell1s, Cell3s, Cell4s, Cell5s, Cell6s, Cell3Kind, Cell4Kind, CellFullHouse,
                              CellLowStraight, CellHighStraight};
    for (qsizetype i = 0; i < annas.size(); ++i) {
        scoreBox(t, bens[i]);
        scoreBox(t, annas[i]);
    }
    int tables = 0;
    std::function<void(QWidget *)> nameEntry = [&](QWidget *modal) {
        auto *table = qobject_cast<frmHighScore *>(modal);
        if (!table)
            return;
        ++tables;
        look(run, QStringLiteral("new high score %1").arg(tables), table);
        table->cmdOK_Click();
        look(run, QStringLiteral("high score %1 named").arg(tables), table);
        run.keys << buttonKeyFaults(table);
        table->done(QDialog::Accepted);
        if (tables == 1)
            test::onNextModal(nameEntry);
    };
    test::onNextModal(nameEntry);
    scoreBox(t, bens.last());  // the game ends
    if (tables != 2)
        run.layout << QStringLiteral("%1 high-score windows instead of 2").arg(tables);
    look(run, QStringLiteral("game over"), &t.w, MainOverlaps);
    // The longest results there are, over the panel, as the game end gives
    // them: three tied names of ten wide letters are shown whole, six only
    // in brief (a listener hears them all). Names, not the language, make
    // these long, so they are held to the layout's own rules alone.
    for (const int tied : {3, 6}) {
        const QStringList names(tied, QStringLiteral("Wwwwwwwwww"));
        const QList<int> scores(tied, 1575);
        t.w.model().setResult(gameResult(names, scores), gameResult(names, scores, false));
        for (const QString &fault : test::layoutFaults(&t.w, MainOverlaps))
            run.layout << QStringLiteral("game over, %1 tied: ").arg(tied) + fault;
        const QString shown = t.w.pnlClick()->heading();
        if (shown != gameResult(names, scores, tied == 3))
            run.layout << QStringLiteral("game over, %1 tied: the panel reads \"%2\"").arg(tied).arg(shown);
        if (t.w.pnlClick()->accessibleDescription() != gameResult(names, scores))
            run.layout << QStringLiteral("game over, %1 tied: a listener does not hear every name").arg(tied);
    }

    auto showReview = [&run](frmReview &review) {
        review.show();
        if (!QTest::qWaitForWindowExposed(&review, test::deadline(20000)) || review.reviews().empty())
            run.layout << QStringLiteral("the review never showed the game");
    };
    // The review of the game just played: each player's every page, the
    // moments with the costliest one's still.
    {
        frmReview review(game, t.w.strategyTable(), &t.w);
        showReview(review);
        for (int player = 0; player < review.cboPlayer()->count(); ++player) {
            review.cboPlayer()->setCurrentIndex(player);
            if (review.grdMoments()->rowCount() == 0 || !review.picStill()->decision())
                run.layout << QStringLiteral("no costly moment of player %1 to look at").arg(player + 1);
            lookAtPages(run, QStringLiteral("review, player %1").arg(player + 1), &review, review.tabReview());
        }
        run.keys << buttonKeyFaults(&review);
        run.start = cellOf(review.grdPlayers(), 0, 2);
        run.luck = cellOf(review.grdPlayers(), 0, 3);
    }
    {
        // The widest names a player can type beside the figures and in the legend.
        for (int p = 0; p < 2; ++p)
            t.w.model().setPlayerName(p, QStringLiteral("WWWWWWWWWW"));
        frmReview review(game, t.w.strategyTable(), &t.w);
        showReview(review);
        for (int player = 0; player < review.cboPlayer()->count(); ++player) {
            review.cboPlayer()->setCurrentIndex(player);
            lookAtFigures(run, QStringLiteral("review, wide names, player %1").arg(player + 1), &review);
        }
        t.w.model().setPlayerName(0, QStringLiteral("Anna"));
        t.w.model().setPlayerName(1, QStringLiteral("Ben"));
    }

    // Ten more games, Ben as the Good computer, for a history of games;
    // and a line the statistics pass over.
    {
        const test::Levels levels(ownTable());
        test::ModalWatch watch;  // the celebrations and the high-score windows
        const int pace = t.w.computerPace();
        t.w.setComputerPace(1000000000);
        t.w.model().setSeat(1, Seat::Good);
        // Anna is a person at the table who plays as well as the Casual
        // computer, so that her scores spread as a person's do.
        const QList<test::Seating> seats = {{QStringLiteral("Anna"), Seat::Casual}, {QStringLiteral("Ben"), Seat::Good}};
        for (int g = 0; g < 10; ++g)
            test::playWholeGame(game, t.host, levels, seats, 300 + std::uint64_t(g), false);
        t.w.model().setSeat(1, Seat::Person);
        t.w.setComputerPace(pace);
        t.host.history.insert(t.host.history.indexOf('\n') + 1, "P1\tdamaged\n");
    }
    {
        // The last of them reviewed: the moments of a game played through,
        // holds and stands among them.
        frmReview review(game, t.w.strategyTable(), &t.w);
        showReview(review);
        QStringList played;
        for (int player = 0; player < review.cboPlayer()->count(); ++player) {
            review.cboPlayer()->setCurrentIndex(player);
            for (int row = 0; row < review.grdMoments()->rowCount(); ++row)
                played << cellOf(review.grdMoments(), row, 3) << cellOf(review.grdMoments(), row, 4);
            lookAtPages(run, QStringLiteral("review of a game played through, player %1").arg(player + 1), &review,
                        review.tabReview());
        }
        QStringList pieces = QCoreApplication::translate("ComputerPlay", "hold %1 and throw").split(QStringLiteral("%1"));
        for (QString &piece : pieces)
            piece = QRegularExpression::escape(piece);
        const QRegularExpression hold(QStringLiteral("^") + pieces.join(QStringLiteral("[1-6 ]+")) + QStringLiteral("$"));
        if (played.filter(hold).isEmpty())
            run.layout << QStringLiteral("no dice held among the moments: ") + played.join(QStringLiteral(" | "));
    }
    {
        frmStatistics stats(game, t.w.strategyTable(), &t.w);
        stats.show();
        if (!QTest::qWaitForWindowExposed(&stats, test::deadline(20000)))
            run.layout << QStringLiteral("the statistics never showed");
        // The costs of the games are worked out, and written into the history.
        if (!QTest::qWaitFor([&] { return stats.settled(); }, test::deadline(120000)))
            run.layout << QStringLiteral("the statistics still work: ") + stats.pnlStatus()->caption();
        for (int player = 0; player < stats.cboPlayer()->count(); ++player) {
            stats.cboPlayer()->setCurrentIndex(player);
            lookAtPages(run, QStringLiteral("statistics, player %1").arg(player + 1), &stats, stats.tabStatistics());
        }
        run.keys << buttonKeyFaults(&stats);
        stats.cboPlayer()->setCurrentIndex(0);
        run.expertGames = cellOf(stats.grdFigures(), 0, 2);
        run.finished = cellOf(stats.grdCost(), 0, 1);
        run.finishedStored = stats.history().entries.empty() ? QString() : stats.history().entries.front().finished;
        // Clear asks first; No keeps every game.
        t.host.queueAnswer(MsgBoxAnswer::No);
        stats.cmdClear_Click();
    }

    // The side windows, as they open.
    {
        frmHighScore table(game, &t.w);
        look(run, QStringLiteral("high scores"), &table);
        run.dateCaptions << table.lblDate(0)->caption() << table.lblDate(1)->caption();
        table.cmdClearScores_Click();  // the question, answered No
    }
    {
        frmOtherScores viewer(game, &t.w);
        look(run, QStringLiteral("other scores"), &viewer);
        viewer.optPlayer(1)->click();
        look(run, QStringLiteral("other scores, the second player"), &viewer);
    }
    {
        frmAbout about(t.host, &t.w);
        look(run, QStringLiteral("about"), &about);
        run.keys << buttonKeyFaults(&about);
    }
    {
        frmSound sound(t.data, t.host, &t.w);
        look(run, QStringLiteral("sound setup"), &sound);
        run.keys << buttonKeyFaults(&sound);
        t.host.devices = 0;
        sound.cmdTestWAV_Click();
        sound.optSound(2)->setChecked(true);
        sound.cmdOK_Click();
        t.host.devices = 1;
        sound.cmdCancel_Click();
    }
    {
        // Six seats, each choice of who plays them, the names following.
        frmPlayers players(game, &t.w);
        players.optNumPlayers(5)->click();
        for (int i = 2; i < MaxPlayers; ++i)
            players.txtPlayer(i)->setText(QCoreApplication::translate("Players", "Player %1").arg(i + 1));
        for (int i = 0; i < MaxPlayers; ++i)
            players.cboSeat(i)->setCurrentIndex(i % players.cboSeat(i)->count());
        look(run, QStringLiteral("player options"), &players);
        run.keys << buttonKeyFaults(&players);
        std::unique_ptr<QMenu> menu(players.txtPlayer(0)->createStandardContextMenu());
        menu->setObjectName(QStringLiteral("contextMenu"));
        Shown context;
        addMenu(context, QStringLiteral("name box menu"), menu.get());
        run.steps.append({QStringLiteral("a name box's menu"), context});
        // The game is over: the six seats are taken at once, their names on
        // the main window's buttons.
        players.cmdOK_Click();
        look(run, QStringLiteral("six seats"), &t.w, MainOverlaps);
        for (int i = 0; i < MaxPlayers; ++i)
            t.w.model().setSeat(i, Seat::Person);
    }
    {
        // A game in progress and a changed count: the question.
        game.NewGame(NewGameQuestion::DontAsk);
        scoreBox(t, CellChance);
        frmPlayers players(game, &t.w);
        players.optNumPlayers(2)->click();
        t.host.queueAnswer(MsgBoxAnswer::No);
        players.cmdOK_Click();
        players.cmdCancel_Click();
    }
    {
        HelpViewer help;
        const QString file = QDir(test::programDir()).filePath(fileInLanguage(QStringLiteral("PINDRAX.HLP"), gameLanguage()));
        help.show(file, HelpCommand::Contents);
        look(run, QStringLiteral("help"), &help);
        run.keys << buttonKeyFaults(&help);
        help.show(file, HelpCommand::HelpOnHelp);
        look(run, QStringLiteral("help on help"), &help);
        // The guide names the keys the buttons have in this language.
        const QString guide = help.findChild<QTextBrowser *>(QStringLiteral("txtHelp"))->toPlainText();
        for (const char *name : {"cmdBack", "cmdForward", "cmdContents"}) {
            const QString caption = help.findChild<QPushButton *>(QLatin1String(name))->text();
            const QString key = QStringLiteral("Alt+") + accessKey(caption).toUpper();
            if (!guide.contains(key))
                run.keys << QStringLiteral("the guide does not name %1 of \"%2\"").arg(key, caption);
        }
        help.close();
    }
    {
        // Qt's own buttons of a question.
        QMessageBox box;
        box.setObjectName(QStringLiteral("messageBox"));
        prepareMessageBox(box, quitQuestion(), MsgBoxStyle::YesNo, QStringLiteral("Pindrax"));
        Shown buttons;
        for (const QAbstractButton *b : box.buttons())
            buttons.texts[QStringLiteral("button %1").arg(box.buttonRole(const_cast<QAbstractButton *>(b)))] = b->text();
        run.steps.append({QStringLiteral("a question's buttons"), buttons});
    }

    // The messages that ask and warn.
    t.host.queueAnswer(MsgBoxAnswer::No);
    t.w.Form_Unload();  // the quit question, the game being in progress
    t.host.writesFail = true;
    t.w.Form_Unload();  // and the store that cannot be written
    t.host.writesFail = false;
    CheckSoundFiles(SoundMethods::WaveFiles, t.data.Sound, t.host);  // no sound file in the scripted folder
    run.messages = t.host.messages;

    SaveSettings(t.data, t.host);
    run.store = t.host.store;
    run.history = t.host.history;
    // Beside the pictures, the history they show, for a look at the real program.
    if (const QString folder = qEnvironmentVariable("PINDRAX_SHOTS"); !folder.isEmpty() && language.isEmpty()) {
        QFile file(QDir(folder).filePath(QStringLiteral("history.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(run.history);
    }
    t.w.hide();
    return run;
}

// Each language is played once; its checks read the same run.
const Run &runIn(const QString &language)
{
    static QMap<QString, Run> runs;
    if (!runs.contains(language))
        runs.insert(language, play(language));
    return runs[language];
}

}  // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!languages().isEmpty(), "the build names no language");
        QVERIFY2(!qEnvironmentVariableIsEmpty("PINDRAX_SOURCE_DIR"), "PINDRAX_SOURCE_DIR is not set");
        // The Expert's scores the statistics compare with, at hand: a bell
        // of 100,000 games about the Expert's mean (the simulation itself is
        // the review window test's).
        QVERIFY(expertScores_.isValid());
        ScoreDistribution bell;
        bell.games = ScoreDistribution::DefaultGames;
        bell.counts.assign(600, 0);
        std::int64_t total = 0;
        for (std::size_t score = 0; score < bell.counts.size(); ++score) {
            const double z = (double(score) - 254.6) / 59.6;
            bell.counts[score] = std::llround(bell.games * std::exp(-z * z / 2) / (59.6 * std::sqrt(2 * M_PI)));
            total += bell.counts[score];
        }
        bell.counts[254] += bell.games - total;
        const std::string path = expertScores_.filePath(QStringLiteral("expert-scores.txt")).toStdString();
        QVERIFY(bell.save(path));
        QVERIFY(ScoreDistribution::load(path));
        frmStatistics::setExpertScoresPath(path);
        english_ = runIn(QString());
        QVERIFY2(english_.loaded.isEmpty(), qPrintable(english_.loaded));
        QVERIFY2(english_.keys.isEmpty(), qPrintable(english_.keys.join(QLatin1Char('\n'))));
        QVERIFY2(english_.layout.isEmpty(), qPrintable(english_.layout.join(QLatin1Char('\n'))));
    }

    void windowsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void windowsSpeakTheLanguage()
    {
        QFETCH(QString, language);
        const Run &run = runIn(language);
        QCOMPARE(run.loaded, language);
        QCOMPARE(run.steps.size(), english_.steps.size());

        const QList<QRegularExpression> kept = keptAsInEnglish(language);
        QStringList faults;
        for (qsizetype i = 0; i < run.steps.size(); ++i) {
            QCOMPARE(run.steps[i].first, english_.steps[i].first);
            faults << translationFaults(run.steps[i].first, english_.steps[i].second, run.steps[i].second, kept);
        }
        QCOMPARE(run.messages.size(), english_.messages.size());
        for (qsizetype i = 0; i < run.messages.size(); ++i) {
            const ScriptedHost::Message &en = english_.messages[i];
            const ScriptedHost::Message &shown = run.messages[i];
            if (shown.text == en.text && !mayReadAsInEnglish(en.text, kept))
                faults << QStringLiteral("message \"%1\" is still English").arg(en.text);
            if (shown.title == en.title && !mayReadAsInEnglish(en.title, kept))
                faults << QStringLiteral("the title \"%1\" is still English").arg(en.title);
        }
        faults << run.layout << run.keys;
        // One line each, however long the text (a help page is long).
        for (const QString &fault : faults)
            qWarning().noquote() << fault.left(300).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each told above").arg(faults.size())));
    }

    // The store holds what English stores, key for key and value for value:
    // the dates in their one form, the names as typed. The dates are shown
    // in the locale's short form all the same.
    void storedAsInEnglish_data() { windowsSpeakTheLanguage_data(); }

    void storedAsInEnglish()
    {
        QFETCH(QString, language);
        const Run &run = runIn(language);
        QCOMPARE(run.store, english_.store);
        QCOMPARE(english_.store.value(QStringLiteral("HighScores/1Dt")), QStringLiteral("20 Dec 26"));
        QCOMPARE(english_.dateCaptions, (QStringList{QStringLiteral("20 Dec 26"), QStringLiteral("20 Dec 26")}));
        const QString shown = shortDate(language, QDate(2026, 12, 20));
        QVERIFY(shown != QLatin1String("20 Dec 26"));
        QCOMPARE(run.dateCaptions, (QStringList{shown, shown}));
    }

    // The review's and the statistics' figures in the locale's form: its
    // decimal mark, its sign, its thousands, its short date and time; the
    // history of games kept byte for byte as English keeps it.
    void figuresInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expertGames");
        QTest::newRow("de") << "de" << "254,6" << "100.000";
        QTest::newRow("fr") << "fr" << "254,6" << QString::fromUtf8("100\u202f000");
        QTest::newRow("es") << "es" << "254,6" << "100.000";
    }

    void figuresInTheLocalesForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        QFETCH(QString, expertGames);
        if (!languages().contains(language))
            QSKIP("the build has no such language");
        const Run &run = runIn(language);
        QVERIFY(english_.history.count('\n') >= 2 * 10);
        QCOMPARE(run.history, english_.history);

        QCOMPARE(english_.start, QStringLiteral("254.6"));
        QCOMPARE(run.start, start);
        bool ok = false;
        const double luck = QLocale::c().toDouble(english_.luck, &ok);
        QVERIFY2(ok && english_.luck.startsWith(luck >= 0 ? '+' : '-'), qPrintable(english_.luck));
        const QLocale locale(language);
        QCOMPARE(run.luck, (luck >= 0 ? locale.positiveSign() : QString()) + locale.toString(luck, 'f', 1));

        QCOMPARE(english_.expertGames, QStringLiteral("100,000 simulated"));
        QVERIFY2(run.expertGames.contains(expertGames), qPrintable(run.expertGames));

        // A finished game's date reads as the high-score table's dates do
        // (storedAsInEnglish), with the time of day after it.
        QCOMPARE(run.finishedStored, english_.finishedStored);
        const QDateTime when = QDateTime::fromString(english_.finishedStored, Qt::ISODate);
        QVERIFY2(when.isValid(), qPrintable(english_.finishedStored));
        QCOMPARE(english_.finished, formatDate(when.date()) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm")));
        QCOMPARE(run.finished, shortDate(language, when.date()) + QLatin1Char(' ')
                                   + locale.toString(when.time(), QLocale::ShortFormat));
        QVERIFY(run.finished != english_.finished);
    }

    // A date the game did not write is shown as it is stored, in every language.
    void strangeDatesShownAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("hand-edited") << "Christmas";
        QTest::newRow("no such day") << "31 Feb 26";
        QTest::newRow("a month in German") << "20 Dez 26";
        QTest::newRow("one-digit day") << "1 Jan 27";
    }

    void strangeDatesShownAsStored()
    {
        QFETCH(QString, stored);
        QVERIFY(!storedDate(stored));
        Speaking speaking(languages().first());
        test::WindowTable t({QStringLiteral("Anna")});
        t.data.Scores[1].Date = stored;
        frmHighScore table(t.w.game(), &t.w);
        QCOMPARE(table.lblDate(0)->caption(), stored);
    }

    // The throw button shows the picture of the language the game speaks,
    // its words drawn in that language; English keeps its own picture.
    void throwPictureInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void throwPictureInTheLanguage()
    {
        QFETCH(QString, language);
        const QImage english = screenPicture(QStringLiteral("throw")).toImage();
        Speaking speaking(language);
        QCOMPARE(speaking.loaded, language);
        test::WindowTable t({QStringLiteral("Anna"), QStringLiteral("Ben")});
        const QImage own = screenPicture(fileInLanguage(QStringLiteral("throw"), language)).toImage();
        QVERIFY(!own.isNull());
        QCOMPARE(t.w.cmdThrow()->picture().toImage(), own);
        QCOMPARE(own == english, language.isEmpty());
        // Given back after the continue panel, it is the same picture.
        scoreBox(t, CellChance);
        QVERIFY(t.w.cmdThrow()->picture().isNull());
        t.w.game().pnlClick_Click();
        QCOMPARE(t.w.cmdThrow()->picture().toImage(), own);
    }

    // The help writes every shortcut of the menus as the menus show it (Qt
    // writes "Control+Z" in Spanish, "Strg+Z" in German): beside the item
    // it belongs to, and on the Keys page.
    void helpWritesShortcutsAsTheMenus_data() { throwPictureInTheLanguage_data(); }

    void helpWritesShortcutsAsTheMenus()
    {
        QFETCH(QString, language);
        Speaking speaking(language);
        test::WindowTable t({QStringLiteral("Anna")});
        HelpViewer help;
        const QString file = QDir(test::programDir()).filePath(fileInLanguage(QStringLiteral("PINDRAX.HLP"), language));
        QVERIFY2(help.show(file, HelpCommand::Contents), qPrintable(file));
        QStringList blocks;
        const QTextDocument *page = help.findChild<QTextBrowser *>(QStringLiteral("txtHelp"))->document();
        for (QTextBlock b = page->begin(); b.isValid(); b = b.next())
            if (!b.text().simplified().isEmpty())
                blocks << b.text().simplified();
        const auto startsOne = [&](const QString &start, const QString &with) {
            return std::any_of(blocks.begin(), blocks.end(), [&](const QString &block) {
                return block.startsWith(start) && block.contains(with);
            });
        };
        QStringList faults;
        int shortcuts = 0;
        for (QAction *menu : t.w.menuBar()->actions()) {
            for (const QAction *a : menu->menu()->actions()) {
                const QString item = withoutMnemonic(a->text());
                QStringList keys;
                for (const QKeySequence &key : a->shortcuts())
                    keys << key.toString(QKeySequence::NativeText);
                for (const QString &written : keys) {
                    ++shortcuts;
                    if (!startsOne(item, written))
                        faults << QStringLiteral("\"%1\" is not given with %2").arg(item, written);
                    // The Keys page: an entry that begins with the item's keys ("F2 or Ctrl+N").
                    if (std::none_of(keys.begin(), keys.end(), [&](const QString &first) { return startsOne(first, written); }))
                        faults << QStringLiteral("the keys do not list %1 (%2)").arg(written, item);
                }
            }
        }
        QVERIFY(shortcuts >= 4);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The first language of the locale the game has is the one it speaks;
    // English, or C, before any of them keeps it English.
    void firstLanguageOfTheLocale_data()
    {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("German of Austria") << QStringList{"de-AT"} << "de";
        QTest::newRow("French of Canada") << QStringList{"fr-CA", "fr"} << "fr";
        QTest::newRow("Spanish of Mexico") << QStringList{"es-MX"} << "es";
        QTest::newRow("Italian, then French") << QStringList{"it-IT", "it", "fr"} << "fr";
        QTest::newRow("English, then German") << QStringList{"en-GB", "de"} << "";
        QTest::newRow("C") << QStringList{"C"} << "";
        QTest::newRow("a language the game lacks") << QStringList{"pt-BR", "pt"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }

    void firstLanguageOfTheLocale()
    {
        QFETCH(QStringList, locale);
        QFETCH(QString, spoken);
        const QString loaded = installTranslations(locale);
        QCOMPARE(loaded, spoken);
        QCOMPARE(gameLanguage(), spoken);
        const QString start = QCoreApplication::translate("Game", "%1,  Throw The Dice");
        if (spoken.isEmpty())
            QCOMPARE(start, QStringLiteral("%1,  Throw The Dice"));
        else
            QVERIFY(start != QLatin1String("%1,  Throw The Dice"));
        installTranslations({QStringLiteral("C")});
        QCOMPARE(gameLanguage(), QString());
        QCOMPARE(QCoreApplication::translate("Game", "%1,  Throw The Dice"), QStringLiteral("%1,  Throw The Dice"));
    }

    // A translation that cannot be read leaves the game in English, without a word.
    void damagedTranslationIsEnglish_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty") << "empty";
        QTest::newRow("cut short") << "cut short";
        QTest::newRow("not a translation") << "garbage";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe nobody writes to") << "pipe";
        QTest::newRow("far too large") << "large";
    }

    void damagedTranslationIsEnglish()
    {
        QFETCH(QString, damage);
        const QString language = languages().first();
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString path = temp.filePath(QStringLiteral("pindrax_%1.qm").arg(language));
        QFile good(QDir(qmFolder()).filePath(QStringLiteral("pindrax_%1.qm").arg(language)));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        QVERIFY(bytes.size() > 64);
        QFile file(path);
        if (damage == QLatin1String("folder")) {
            QVERIFY(QDir(temp.path()).mkdir(QFileInfo(path).fileName()));
        } else if (damage == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (damage != QLatin1String("missing")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (damage == QLatin1String("cut short"))
                file.write(bytes.left(bytes.size() / 2));
            else if (damage == QLatin1String("garbage"))
                file.write(QByteArray(bytes.size(), 'x'));
            else if (damage == QLatin1String("large"))
                file.write(bytes + QByteArray(5 * 1024 * 1024, '\0'));
            file.close();
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(installTranslations({language}, temp.path()), QString());
        QCOMPARE(gameLanguage(), QString());
        QCOMPARE(QCoreApplication::translate("Game", "%1,  Throw The Dice"), QStringLiteral("%1,  Throw The Dice"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }

    void cleanup()
    {
        installTranslations({QStringLiteral("C")});
    }

private:
    QTemporaryDir expertScores_;
    Run english_;
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
