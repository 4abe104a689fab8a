/*
 * Shows a dialog that sets one player's finished games beside simulated games of the Expert, on
 * pages for figures, score bands and cost per game. The history is read as one text and parsed
 * into entries and players; a choice in the player box recomputes the statistics and refills the
 * three pages and the status line from them. Costs not yet known and the Expert's scores are
 * worked out on one worker thread, which can start only when the strategy table is ready. Its
 * results return through queued calls, so the history and the widgets are changed on the dialog's
 * own thread. The Expert's scores outlive the window, behind a mutex, and the worker is joined
 * before the window goes.
 */
#include "ui/frmStatistics.h"

#include "game/Review.h"
#include "ui/Charts.h"
#include "ui/FigureTable.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace pindrax {

namespace {

// ---- every text the window shows ------------------------------------------------
//
// The seats are named by the words Player Options offers; figures are in the
// locale's form (ui/FigureTable.h), the finished games' times in its short
// form once the game speaks the player's language. The history keeps its
// own form whatever the language.

QString titleText() { return frmStatistics::tr("Pindrax - Statistics"); }
QString playerLabel() { return frmStatistics::tr("&Player:"); }
QString clearCaption() { return frmStatistics::tr("C&lear..."); }
QString closeCaption() { return frmStatistics::tr("Close"); }
QString pagesName(const QString &window) { return frmStatistics::tr("%1, pages").arg(window); }
QString statusName() { return frmStatistics::tr("Status"); }
QString figuresPage() { return frmStatistics::tr("&Figures"); }
QString scoresPage() { return frmStatistics::tr("&Scores"); }
QString costPage() { return frmStatistics::tr("C&ost Over Time"); }
// Empty for a person, whose name stands alone in the list; another seat is told from a person of
// the same name by its caption.
QString seatText(Seat seat) { return seat == Seat::Person ? QString() : frmPlayers::seatCaption(seat); }
// Both texts go into one arg call, so a name that itself contains "%2" is not filled in a second
// time.
QString playerText(const history::Player &p)
{
    return p.seat == Seat::Person ? p.name : QStringLiteral("%1 (%2)").arg(p.name, seatText(p.seat));
}
QString noGames() { return frmStatistics::tr("No game has been finished on this account yet."); }
QString unreadable() { return frmStatistics::tr("The history of games cannot be read."); }
QString damagedLines(int n)
{
    return n == 1 ? frmStatistics::tr("One damaged line of the history was passed over.")
                  : frmStatistics::tr("%1 damaged lines of the history were passed over.").arg(countText(n));
}
QString workingOutTable(int percent) { return frmStatistics::tr("Working out the best play: %1% done").arg(percent); }
QString workingOutCosts(int games)
{
    return games == 1 ? frmStatistics::tr("Working out what the choices of one game cost")
                      : frmStatistics::tr("Working out what the choices of %1 games cost").arg(countText(games));
}
QString workingOutExpert(int percent)
{
    return frmStatistics::tr("Playing %1 Expert games to compare: %2% done")
        .arg(groupedText(ScoreDistribution::DefaultGames), QString::number(percent));
}
QString costsNotStored() { return frmStatistics::tr("The costs worked out could not be stored in the history."); }
QString figuresTableName() { return frmStatistics::tr("Figures of the player chosen, beside the Expert's"); }
QString expertColumn() { return frmPlayers::seatCaption(Seat::Expert); }
QStringList figureHeadings(const QString &player) { return {frmStatistics::tr("Figure"), player, expertColumn()}; }
QString gamesRow() { return frmStatistics::tr("Games"); }
QString meanRow() { return frmStatistics::tr("Mean score"); }
QString spreadRow() { return frmStatistics::tr("Standard deviation"); }
QString bestRow() { return frmStatistics::tr("Best score"); }
QString worstRow() { return frmStatistics::tr("Worst score"); }
QString bonusRow() { return frmStatistics::tr("Upper bonus"); }
QString fivesRow() { return frmStatistics::tr("Five of a kind rolled"); }
QString costRow() { return frmStatistics::tr("Mean cost of a game"); }
QString trendRow() { return frmStatistics::tr("Cost of the last games"); }
QString simulated(int games) { return frmStatistics::tr("%1 simulated").arg(groupedText(games)); }
QString share(double x) { return frmStatistics::tr("%1%").arg(decimalText(100 * x, 1)); }
QString ofGames(double x) { return frmStatistics::tr("%1% of games").arg(decimalText(100 * x, 1)); }
QString fivesText(int n, double perGame)
{
    return frmStatistics::tr("%1 (%2 a game)").arg(countText(n), decimalText(perGame, 2));
}
QString costText(double cost, int costed, int games)
{
    const QString c = decimalText(cost, 3);
    if (costed == games)
        return c;
    return costed == 1 ? frmStatistics::tr("%1 (of one game)").arg(c)
                       : frmStatistics::tr("%1 (of %2 games)").arg(c, countText(costed));
}
QString noCostYet() { return frmStatistics::tr("not known yet"); }
// Half of the last decimal shown is the limit for "the same", since a smaller change would print
// as 0.000. A negative trend means the cost falls; the words carry the sign, so -0.25 is shown as
// 0.250 less.
QString trendText(double trend, int games)
{
    if (std::abs(trend) < 0.0005)
        return frmStatistics::tr("the same over the last %1 games").arg(games);
    return trend < 0 ? frmStatistics::tr("%1 less a game over the last %2: getting better").arg(decimalText(-trend, 3)).arg(games)
                     : frmStatistics::tr("%1 more a game over the last %2").arg(decimalText(trend, 3)).arg(games);
}
QString noTrend() { return frmStatistics::tr("needs four games whose cost is known"); }
// A constant rather than a simulated figure: costs are worked out by holding a player's choices
// against this same Expert.
QString expertCost() { return decimalText(0, 3); }
QString beingWorkedOut() { return frmStatistics::tr("being worked out"); }
QString noFigure() { return QStringLiteral("-"); }
QString scoresTitle() { return frmStatistics::tr("Final scores, against perfect play"); }
QString scoresXAxis() { return frmStatistics::tr("Final score"); }
QString sharesAxis() { return frmStatistics::tr("Share of games (%)"); }
QString expertLegend(int games) { return frmStatistics::tr("%1 (%2 games)").arg(expertColumn(), groupedText(games)); }
QString playerLegend(const QString &player, int games)
{
    return games == 1 ? frmStatistics::tr("%1 (1 game)").arg(player)
                      : frmStatistics::tr("%1 (%2 games)").arg(player, countText(games));
}
// The outer bands are worded as open, because the range may leave out the Expert's rarest scores.
// With from 100, width 20 and 5 bands the texts are "below 120", "120 to 139" and so on up to "180
// or more".
QString binText(const frmStatistics::ScoreBins &bins, int i)
{
    const int from = bins.from + i * bins.width;
    if (i == 0)
        return frmStatistics::tr("below %1").arg(from + bins.width);
    if (i == bins.count - 1)
        return frmStatistics::tr("%1 or more").arg(from);
    return frmStatistics::tr("%1 to %2").arg(from).arg(from + bins.width - 1);
}
// Why the Expert's column has "-" where it does.
QString expertNote(int games)
{
    return frmStatistics::tr("\"-\" in the Expert's column: its %1 simulated games keep only their final scores, "
                             "so they tell nothing of the upper bonus or of five of a kind.")
        .arg(groupedText(games));
}
QString noExpertNote()
{
    return frmStatistics::tr("\"-\" in the Expert's column: the Expert's games are played once a game has been "
                             "finished on this account.");
}
QString scoresTableName() { return frmStatistics::tr("Final scores by band, beside the Expert's"); }
QStringList scoresHeadings()
{
    return {frmStatistics::tr("Scores"), frmStatistics::tr("Games"), frmStatistics::tr("Share"),
            frmStatistics::tr("Expert's Share")};
}
QString costTitle() { return frmStatistics::tr("What the choices cost, game by game"); }
QString gameAxis() { return frmStatistics::tr("Game"); }
QString costAxis() { return frmStatistics::tr("Cost (points)"); }
QString eachGameLegend() { return frmStatistics::tr("Each game"); }
QString meanOfTenLegend() { return frmStatistics::tr("Mean of the last 10"); }
QString noCosts() { return frmStatistics::tr("No game's cost is known yet."); }
QString costTableName() { return frmStatistics::tr("Every game of the player chosen, the oldest first"); }
QStringList costHeadings()
{
    return {frmStatistics::tr("Game"), frmStatistics::tr("Finished"), frmStatistics::tr("Players"),
            frmStatistics::tr("Score"), frmStatistics::tr("Cost")};
}
// "2026-12-21T10:15:30" as stored, shown with its date in the form the
// high-score table gives dates ("21 Dec 26 10:15", "21.12.26 10:15").
QString finishedText(const QString &stamp)
{
    // A stamp that does not parse is still shown, as stored but with a space for the "T", so a
    // strange time never hides its game.
    const QDateTime when = QDateTime::fromString(stamp, Qt::ISODate);
    if (!when.isValid())
        return QString(stamp).replace(QLatin1Char('T'), QLatin1Char(' '));
    return shownDateTime(when);
}
QString clearQuestion(const QString &player, int games)
{
    return games == 1 ? frmStatistics::tr("Forget the one game of %1?\rThis cannot be undone.").arg(player)
                      : frmStatistics::tr("Forget all %1 games of %2?\rThis cannot be undone.").arg(countText(games), player);
}
QString clearTitle() { return QStringLiteral("Pindrax"); }
QString notCleared() { return frmStatistics::tr("The history could not be changed; nothing was forgotten."); }
QString scoresSummary(const QString &player, const history::Stats &s, const ScoreDistribution *expert)
{
    // With one game the best score is the only score, so it serves as that game's score here.
    QString text = s.games == 1 ? frmStatistics::tr("%1: one game, score %2").arg(player, countText(s.best))
                                : frmStatistics::tr("%1: %2 games, mean %3").arg(player, countText(s.games), decimalText(s.mean, 1));
    if (expert)
        text += frmStatistics::tr("; the Expert's mean %1").arg(decimalText(expert->mean(), 1));
    return text;
}
QString costSummary(const QString &player, const history::Stats &s)
{
    if (s.costed == 1)
        return frmStatistics::tr("%1: a cost of %2 in one game").arg(player, decimalText(s.meanCost, 3));
    return s.costed ? frmStatistics::tr("%1: a mean cost of %2 over %3 games")
                          .arg(player, decimalText(s.meanCost, 3), countText(s.costed))
                    : noCosts();
}

// ---- layout, in twips ------------------------------------------------------------

// The size the window opens at where the screen has room.
constexpr int ClientWidth = 9600;
constexpr int ClientHeight = 7200;
// "Player:" and its translations ("Jugador:") beside the players' box.
constexpr int LabelWidth = 900;

// The Expert's scores: read or worked out once a run.
std::mutex expertLock;
// Null until the scores are loaded or worked out; read and replaced only under expertLock, as
// windows and their worker's results share it.
std::shared_ptr<const ScoreDistribution> expertScoresKept;
// While this is unset the default path applies.
std::optional<std::string> expertPathSet;

// Takes expertLock itself, and the mutex is not recursive, so it must not be called by code that
// already holds the lock. The path is returned as a copy.
std::string expertPath()
{
    std::lock_guard lock(expertLock);
    return expertPathSet ? *expertPathSet : ScoreDistribution::defaultPath();
}

// Only the pointer needs the lock: the distribution behind it is const and can be read without it.
std::shared_ptr<const ScoreDistribution> keptExpertScores()
{
    std::lock_guard lock(expertLock);
    return expertScoresKept;
}

}  // namespace

// Changes only where the scores are looked for and saved. Scores already kept stay in use until
// forgetExpertScores drops them.
void frmStatistics::setExpertScoresPath(const std::string &path)
{
    std::lock_guard lock(expertLock);
    expertPathSet = path;
}

// Drops the scores in memory but leaves the file, so the next window loads them from there if it
// can.
void frmStatistics::forgetExpertScores()
{
    std::lock_guard lock(expertLock);
    expertScoresKept.reset();
}

// The order counts: build makes the widgets that readHistory fills, the Expert's scores are sought
// before the first showPlayer, and the table's signals are connected before prepare can send them.
frmStatistics::frmStatistics(Game &game, StrategyTable &table, QWidget *parent)
    : QDialog(parent), game_(game), table_(table)
{
    setUpResizableDialog(this, "frmStatistics", titleText(), QSize(twips(ClientWidth), twips(ClientHeight)));
    build();
    readHistory(nullptr);
    {
        // Without the blocker the change of index would run cboPlayer_Click and fill the pages
        // before the Expert's scores have been looked for; showPlayer below does it once.
        const QSignalBlocker quiet(cboPlayer_);
        cboPlayer_->setCurrentIndex(players_.empty() ? -1 : personPlayedLast());
    }
    if (!keptExpertScores()) {
        // A file beside the table is quick to read: no need to wait for the table.
        if (std::optional<ScoreDistribution> d = ScoreDistribution::load(expertPath())) {
            // The lock is taken only for the store. Loading happens before it, both to keep the
            // lock short and because expertPath locks the same mutex.
            std::lock_guard lock(expertLock);
            expertScoresKept = std::make_shared<const ScoreDistribution>(std::move(*d));
        }
    }
    showPlayer(cboPlayer_->currentIndex());
    connect(&table_, &StrategyTable::progressed, this, [this] { showStatus(); });
    connect(&table_, &StrategyTable::tableReady, this, [this] { startWork(); });
    // With no game yet there is nothing to hold against the Expert's.
    bool needsTable = !read_.entries.empty() && !keptExpertScores();
    // One game without a cost is enough to need the table, even when the Expert's scores are at
    // hand.
    for (const history::Entry &e : read_.entries)
        needsTable = needsTable || !e.cost;
    if (needsTable) {
        // A table that is ready at once is not waited for. Should tableReady arrive as well, the
        // second startWork finds the worker in place and returns.
        table_.prepare();
        if (table_.ready())
            startWork();
    }
    // The status set by showPlayer dates from before the table or the worker was started, so it is
    // written again.
    showStatus();
    keepWholeAtMinimum(this);
    centreOnScreen(this, SizeInArea::Fitted);
}

// The person who played last: going back from the player on turn, the first
// person at the table with a finished game here; else the person of the
// newest game in the history; else the first in the list (people come first).
int frmStatistics::personPlayedLast() const
{
    // Gives -1 for someone with no game in the history. Name and kind of seat must both match, so
    // a computer seat never stands in for a person of the same name.
    const auto indexOf = [this](const history::Player &who) {
        const auto at = std::find(players_.begin(), players_.end(), who);
        return at == players_.end() ? -1 : int(at - players_.begin());
    };
    const Model &m = game_.model();
    const int seats = game_.playerCount();
    for (int back = 0; back < seats; ++back) {
        // In C++ the remainder keeps the sign of the dividend, so the seat count is added before
        // the second remainder. With 4 seats, player 1 on turn and back 3: 1 - 3 = -2, -2 % 4 =
        // -2, and (-2 + 4) % 4 = 2.
        const int p = ((game_.currentPlayer() - back) % seats + seats) % seats;
        if (m.seat(p) != Seat::Person)
            continue;
        if (const int i = indexOf({m.playerName(p), Seat::Person}); i >= 0)
            return i;
    }
    for (auto e = read_.entries.rbegin(); e != read_.entries.rend(); ++e)
        if (e->seat == Seat::Person)
            if (const int i = indexOf({e->name, Seat::Person}); i >= 0)
                return i;
    // Also reached when only computer seats have games. It is a valid index only if the list is
    // not empty, which the constructor checks before asking.
    return 0;
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it must be joined first. Qt discards queued calls to this object that have not
// run by the time it is destroyed.
frmStatistics::~frmStatistics()
{
    stopWork();
}

// The flag has to be set before the join, or the join would wait for the whole simulation. The
// worker looks at it before each line and hands it to the simulation. Harmless when no worker was
// started.
void frmStatistics::stopWork()
{
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

// Makes the widgets without any data. The player box is connected here, which is why code that
// fills it later blocks its signals.
void frmStatistics::build()
{
    lblPlayer_ = new QLabel(playerLabel(), this);
    lblPlayer_->setObjectName(QStringLiteral("lblPlayer"));
    lblPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    // A translation longer than the usual width widens the label instead of being cut off.
    lblPlayer_->setMinimumWidth(std::max(twips(LabelWidth), lblPlayer_->sizeHint().width() + 2));
    lblPlayer_->setFixedHeight(twips(285));

    cboPlayer_ = new QComboBox(this);
    cboPlayer_->setObjectName(QStringLiteral("cboPlayer"));
    cboPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    cboPlayer_->setFont(sansFont());
    cboPlayer_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPlayer_->setFixedSize(twips(5010 - 120 - LabelWidth), twips(345));
    // Makes the label's mnemonic move the focus to the box, as a label cannot take it itself.
    lblPlayer_->setBuddy(cboPlayer_);
    connect(cboPlayer_, &QComboBox::currentIndexChanged, this, &frmStatistics::cboPlayer_Click);

    cmdClear_ = new QPushButton(clearCaption(), this);
    cmdClear_->setObjectName(QStringLiteral("cmdClear"));
    cmdClear_->setAccessibleName(withoutMnemonic(clearCaption()));
    cmdClear_->setFont(sansFont());
    cmdClear_->setFixedSize(std::max(twips(1320), cmdClear_->sizeHint().width()), twips(345));
    connect(cmdClear_, &QPushButton::clicked, this, &frmStatistics::cmdClear_Click);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(twips(60), 0, twips(60), 0);
    top->setSpacing(0);
    top->addWidget(lblPlayer_, 0, Qt::AlignVCenter);
    top->addWidget(cboPlayer_, 0, Qt::AlignVCenter);
    top->addSpacing(twips(30));
    top->addWidget(cmdClear_, 0, Qt::AlignVCenter);
    top->addStretch(1);
    // As high as the review's top row, so that both windows' pages start alike.
    top->addStrut(twips(465));

    tabStatistics_ = figurePages(this, "tabStatistics", titleText(), pagesName(titleText()));
    auto page = [this](const char *name, const QString &caption) { return addFigurePage(tabStatistics_, name, caption); };

    QVBoxLayout *figures = page("pagFigures", figuresPage());
    // The player's column has no name yet; showFigures sets the headings again for each player.
    grdFigures_ = figureTable(nullptr, "grdFigures", figuresTableName(), figureHeadings(QString()));
    figures->addWidget(grdFigures_, 1);
    lblNote_ = new QLabel;
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setTextFormat(Qt::PlainText);
    lblNote_->setFont(sansFont());
    lblNote_->setWordWrap(true);
    figures->addWidget(lblNote_);

    QVBoxLayout *scores = page("pagScores", scoresPage());
    picScores_ = new ChartView;
    picScores_->setObjectName(QStringLiteral("picScores"));
    picScores_->setTitle(scoresTitle());
    scores->addWidget(picScores_, 3);
    grdScores_ = figureTable(nullptr, "grdScores", scoresTableName(), scoresHeadings());
    scores->addWidget(grdScores_, 2);

    QVBoxLayout *cost = page("pagCost", costPage());
    picCost_ = new ChartView;
    picCost_->setObjectName(QStringLiteral("picCost"));
    picCost_->setTitle(costTitle());
    cost->addWidget(picCost_, 3);
    // The text of this table comes from a function that showCosts hands over, not from rows added
    // one by one as in the other two tables, as a history can grow long.
    costRows_ = new FigureModel(costHeadings(), this);
    grdCost_ = figureView(nullptr, "grdCost", costTableName(), costRows_);
    cost->addWidget(grdCost_, 2);

    // A table keeps its headings and a row or two in sight however low the
    // window; it scrolls for the rest.
    for (QTableView *t : std::initializer_list<QTableView *>{grdFigures_, grdScores_, grdCost_})
        t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 2 * t->verticalHeader()->defaultSectionSize() + 4);

    const FigureFoot foot = figureFoot(this, statusName(), closeCaption());
    pnlStatus_ = foot.status;
    cmdClose_ = foot.close;
    connect(cmdClose_, &QPushButton::clicked, this, &frmStatistics::cmdClose_Click);
    figureWindowLayout(this, top, tabStatistics_, foot);
}

// Chooses bands that cover all the player's scores and the bulk of the Expert's, taking the
// narrowest width that needs at most 20 bands. Scores from 143 to 372 start at 140 with width 20,
// and (372 - 140) / 20 + 1 gives 12 bands, so 20 is taken.
frmStatistics::ScoreBins frmStatistics::scoreBins(const std::vector<int> &scores, const ScoreDistribution *expert)
{
    // The limits start crossed, so that they stay crossed, with low above high, if neither the
    // player nor the Expert supplies a score.
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    for (int s : scores) {
        low = std::min(low, s);
        high = std::max(high, s);
    }
    if (expert && expert->games > 0) {
        // The Expert's bulk: all but its lowest and highest half per cent.
        const std::int64_t tail = expert->games / 200;
        std::int64_t below = 0;
        int first = -1, last = -1;
        // The index into counts is the score itself. With 1000 games the tail is 5: first is the
        // score at which the sixth game is counted, last the one at which the 995th is. Below 200
        // games the tail is 0 and nothing is left out.
        for (std::size_t x = 0; x < expert->counts.size(); ++x) {
            below += expert->counts[x];
            if (first < 0 && below > tail)
                first = int(x);
            if (last < 0 && below >= expert->games - tail)
                last = int(x);
        }
        // The Expert's bulk can only widen the range, never cut off a score of the player. If the
        // counts never add up to the upper limit, the end of the table is used.
        if (first >= 0) {
            low = std::min(low, first);
            high = std::max(high, last >= 0 ? last : int(expert->counts.size()) - 1);
        }
    }
    // Nothing to show at all: the default bands are returned, and the callers draw empty pages
    // with them.
    if (low > high)
        return ScoreBins{};
    constexpr int MostBands = 20;
    for (int width : {20, 40, 50, 100, 200}) {
        // Dividing and multiplying back rounds down to a multiple of the width, 143 to 140 for
        // width 20, so the band edges are round numbers.
        const int from = low / width * width;
        // At least two bands, because the first is labelled "below" and the last "or more", and
        // one band cannot be both.
        const int count = std::max(2, (high - from) / width + 1);
        // The widest width is taken however many bands it needs; only then can the cap of 64
        // matter, and scores above it belong to the open last band.
        if (count <= MostBands || width == 200)
            return ScoreBins{from, width, std::min(count, 64)};
    }
    return ScoreBins{};
}

// Null as long as no scores are kept. The pointer is borrowed, so it must not be held beyond the
// moment expertScoresKept is replaced or reset.
const ScoreDistribution *frmStatistics::expertScores() const
{
    return keptExpertScores().get();
}

// Reads the history anew and refills the player box, choosing keep again if that player is still
// there, else the first. keep must not point into players_, which is replaced before the
// comparison. The box's signals are blocked and stats_ is left as it was, so the caller must
// follow with showPlayer.
void frmStatistics::readHistory(const history::Player *keep)
{
    const std::optional<QByteArray> text = game_.host().readHistory();
    readable_ = text.has_value();
    // A history that cannot be read is handled as an empty one from here on; only readable_ lets
    // showStatus tell the two apart.
    text_ = text.value_or(QByteArray());
    read_ = history::parse(text_);
    players_ = history::players(read_);
    const QSignalBlocker quiet(cboPlayer_);
    cboPlayer_->clear();
    int chosen = 0;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        cboPlayer_->addItem(playerText(players_[i]));
        if (keep && players_[i] == *keep)
            chosen = int(i);
    }
    cboPlayer_->setCurrentIndex(players_.empty() ? -1 : chosen);
    cboPlayer_->setEnabled(!players_.empty());
    cmdClear_->setEnabled(!players_.empty());
}

// An index outside the list, such as the -1 of an empty box, gives blank statistics, so the pages
// show their texts for no games. stats_ is kept because cmdClear_Click takes the number of games
// for its question from it.
void frmStatistics::showPlayer(int index)
{
    if (index >= 0 && index < int(players_.size()))
        stats_ = history::stats(read_, players_[index]);
    else
        stats_ = history::Stats{};
    showFigures(stats_);
    showScores(stats_);
    showCosts(stats_);
    showStatus();
}

QString frmStatistics::expertMissing() const
{
    // The work starts once the table is ready, and only for finished games.
    return working_ || (!read_.entries.empty() && !table_.ready()) ? beingWorkedOut() : noFigure();
}

// Fills the figures row by row, the player's value beside the Expert's. The bonus and five of a
// kind rows have "-" for the Expert in every case, which the note below the table explains.
void frmStatistics::showFigures(const history::Stats &s)
{
    const ScoreDistribution *expert = expertScores();
    const QString player = cboPlayer_->currentIndex() >= 0 ? players_[cboPlayer_->currentIndex()].name : QString();
    grdFigures_->setHorizontalHeaderLabels(figureHeadings(player));
    // The function is called only when there is a distribution, so the ones passed in need no
    // check for null.
    auto expertFigure = [&](auto &&figure) { return expert ? figure(*expert) : expertMissing(); };
    int best = 0, worst = -1;
    // Scores are indexes into counts, in rising order: the first with a game is the worst, the
    // last the best. The -1 in worst means that none has been met yet.
    if (expert) {
        for (std::size_t x = 0; x < expert->counts.size(); ++x)
            if (expert->counts[x] > 0) {
                if (worst < 0)
                    worst = int(x);
                best = int(x);
            }
    }
    // Guards each figure that means nothing without a game, among them the division by s.games: 3
    // fives in 4 games read "3 (0.75 a game)", while no games give "-".
    const bool any = s.games > 0;
    // The cost row tells three states apart: a known cost, games whose cost is still to come, and
    // no games at all. The trend row does the same for having too few costed games.
    const std::vector<QStringList> rows = {
        {gamesRow(), countText(s.games), expertFigure([](const ScoreDistribution &d) { return simulated(d.games); })},
        {meanRow(), any ? decimalText(s.mean, 3) : noFigure(),
         expertFigure([](const ScoreDistribution &d) { return decimalText(d.mean(), 3); })},
        {spreadRow(), any ? decimalText(s.stddev, 3) : noFigure(),
         expertFigure([](const ScoreDistribution &d) { return decimalText(d.stddev(), 3); })},
        {bestRow(), any ? QString::number(s.best) : noFigure(), expertFigure([&](const ScoreDistribution &) { return QString::number(best); })},
        {worstRow(), any ? QString::number(s.worst) : noFigure(),
         expertFigure([&](const ScoreDistribution &) { return QString::number(worst); })},
        {bonusRow(), any ? ofGames(s.bonusShare) : noFigure(), noFigure()},
        {fivesRow(), any ? fivesText(s.fives, double(s.fives) / s.games) : noFigure(), noFigure()},
        {costRow(), s.costed ? costText(s.meanCost, s.costed, s.games) : (any ? noCostYet() : noFigure()), expertCost()},
        {trendRow(), s.trend ? trendText(*s.trend, s.trendGames) : (any ? noTrend() : noFigure()), expertCost()},
    };
    grdFigures_->setRowCount(0);
    for (std::size_t r = 0; r < rows.size(); ++r)
        setFigureRow(grdFigures_, int(r), rows[r]);
    grdFigures_->resizeColumnsToContents();
    fitLastColumn(grdFigures_);
    // Where the Expert's column says "-", why; nothing while its games are played.
    const bool played = expertMissing() == beingWorkedOut();
    // The note explains the "-" entries once scores are there, or says why there are none. While
    // they are being worked out it is empty and hidden, leaving its room to the table.
    lblNote_->setText(expert ? expertNote(expert->games) : played ? QString() : noExpertNote());
    lblNote_->setAccessibleName(lblNote_->text());
    lblNote_->setVisible(!lblNote_->text().isEmpty());
}

// Draws the player's games as bars and the Expert's as a line over the same bands. Both are shares
// in per cent, since a handful of games could not be compared with the Expert's many by number.
void frmStatistics::showScores(const history::Stats &s)
{
    const ScoreDistribution *expert = expertScores();
    std::vector<int> scores;
    scores.reserve(s.entries.size());
    for (const history::Entry *e : s.entries)
        scores.push_back(e->score);
    bins_ = scoreBins(scores, expert);
    const ScoreBins &b = bins_;
    const std::vector<int> mine = history::bins(scores, b.from, b.width, b.count);
    std::vector<std::int64_t> theirs;
    if (expert)
        theirs = expert->bins(b.from, b.width, b.count);
    std::vector<double> myShare(b.count, 0.0), theirShare(b.count, 0.0);
    // Starting at 5 keeps the axis from collapsing when every share is zero or tiny.
    double top = 5;
    for (int i = 0; i < b.count; ++i) {
        // 3 of 12 games give 25.0; without games the share is set to zero instead of dividing by
        // none.
        myShare[i] = s.games ? 100.0 * mine[i] / s.games : 0.0;
        theirShare[i] = expert && expert->games ? 100.0 * double(theirs[i]) / expert->games : 0.0;
        top = std::max({top, myShare[i], theirShare[i]});
    }
    const QString player = cboPlayer_->currentIndex() >= 0 ? players_[cboPlayer_->currentIndex()].name : QString();
    std::vector<ChartBars> bars;
    if (s.games)
        bars.push_back({playerLegend(player, s.games), playerColour(0), myShare});
    std::vector<ChartLine> lines;
    if (expert) {
        ChartLine l{expertLegend(expert->games), playerColour(1), Qt::SolidLine, 2.0, {}, true};
        for (int i = 0; i < b.count; ++i)
            l.points.push_back({double(i), theirShare[i]});
        lines.push_back(std::move(l));
    }
    // Band i is centred on x = i, so the axis reaches half a band beyond both ends and the edge
    // between two bands lies halfway. With from 140 and width 20, the tick at 0.5 is labelled 160.
    ChartAxis x{scoresXAxis(), -0.5, b.count - 0.5, {}};
    // The bands' edges, every other one where there are many.
    for (int i = 1; i < b.count; i += b.count > 10 ? 2 : 1)
        x.ticks.push_back({i - 0.5, QString::number(b.from + i * b.width)});
    ChartAxis y{sharesAxis(), 0, 0, {}};
    // Five per cent of headroom keeps the tallest value off the upper edge; if no ticks come back,
    // the axis still ends at the top value.
    const std::vector<double> ticks = roundTicks(0, top * 1.05, 5);
    y.max = ticks.empty() ? top : std::max(ticks.back(), top * 1.05);
    for (double t : ticks)
        y.ticks.push_back({t, QString::number(t, 'f', 0)});
    picScores_->setAxes(x, y);
    picScores_->setBars(std::move(bars));
    picScores_->setLines(std::move(lines));
    picScores_->setEmptyText(s.games ? QString() : noGames());
    picScores_->setSummary(s.games ? scoresSummary(player, s, expert) : noGames());

    grdScores_->setRowCount(0);
    // share multiplies by 100 itself, so the percentages made for the chart are turned back into
    // fractions first.
    for (int i = 0; i < b.count; ++i)
        setFigureRow(grdScores_, i,
                     {binText(b, i), countText(mine[i]), share(myShare[i] / 100),
                      expert ? share(theirShare[i] / 100) : expertMissing()});
    grdScores_->resizeColumnsToContents();
    fitLastColumn(grdScores_);
}

// Draws the cost of each game and a running mean, then fills the table with the same games. A game
// keeps its place among all the player's games on the axis, so one without a known cost leaves a
// gap in the numbering, not a shift.
void frmStatistics::showCosts(const history::Stats &s)
{
    ChartLine each{eachGameLegend(), playerColour(0), Qt::SolidLine, 1.0, {}, s.entries.size() <= 60};
    ChartLine mean{meanOfTenLegend(), playerColour(1), Qt::SolidLine, 2.0, {}, false};
    std::vector<double> window;
    double top = 5;
    double sum = 0;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        if (!s.entries[i]->cost)
            continue;
        const double c = *s.entries[i]->cost;
        each.points.push_back({double(i + 1), c});
        window.push_back(c);
        sum += c;
        // window keeps every known cost, so the one that has just left the last ten is the
        // eleventh from the end. With 11 costs, window[0] is taken off the sum.
        if (window.size() > 10) {
            sum -= window[window.size() - 11];
        }
        // The first nine points are means of fewer than ten costs, so the sum is divided by what
        // is really in it.
        const double n = double(std::min<std::size_t>(window.size(), 10));
        mean.points.push_back({double(i + 1), sum / n});
        top = std::max(top, c);
    }
    std::vector<ChartLine> lines;
    if (!each.points.empty()) {
        lines.push_back(std::move(each));
        // With fewer than ten known costs the line would not show what its legend says, so it is
        // left out.
        if (s.costed >= 10)
            lines.push_back(std::move(mean));
    }
    // At least one game wide, so that the axis has a length even for an empty history.
    const double games = std::max<double>(1, double(s.entries.size()));
    ChartAxis x{gameAxis(), 0.5, games + 0.5, {}};
    // Games are counted whole: a step below one would name a game twice.
    std::vector<double> gameTicks = roundTicks(1, games, 6);
    if (gameTicks.empty())
        gameTicks = {1};
    for (double t : gameTicks)
        if (t >= 1 && t == std::floor(t))
            x.ticks.push_back({t, countText(qRound64(t))});
    ChartAxis y{costAxis(), 0, 0, {}};
    const std::vector<double> ticks = roundTicks(0, top * 1.05, 5);
    y.max = ticks.empty() ? top : std::max(ticks.back(), top * 1.05);
    // Where the steps are smaller than 1, low values get a decimal, or neighbouring ticks could
    // carry the same label.
    for (double t : ticks)
        y.ticks.push_back({t, decimalText(t, t < 10 && ticks.size() > 1 && ticks[1] - ticks[0] < 1 ? 1 : 0)});
    picCost_->setAxes(x, y);
    picCost_->setLines(std::move(lines));
    picCost_->setEmptyText(s.games ? noCosts() : noGames());
    const QString player = cboPlayer_->currentIndex() >= 0 ? players_[cboPlayer_->currentIndex()].name : QString();
    picCost_->setSummary(s.games ? costSummary(player, s) : noGames());

    // The row function outlives this call, so it holds its own copy of the list. The entries
    // themselves are only pointed to, which is why a new parse of the history must be followed by
    // showPlayer.
    const std::vector<const history::Entry *> entries = s.entries;
    costRows_->setRows(int(entries.size()), [entries](int row, int column) -> QString {
        const history::Entry &e = *entries[static_cast<std::size_t>(row)];
        switch (column) {
        // Counted from 1, to agree with the game numbers on the chart's axis.
        case 0: return countText(row + 1);
        case 1: return finishedText(e.finished);
        case 2: return QString::number(e.players);
        case 3: return QString::number(e.score);
        default: return e.cost ? decimalText(*e.cost, 3) : noCostYet();
        }
    }, 2);
    grdCost_->resizeColumnsToContents();
    fitLastColumn(grdCost_);
}

// One line for several possible messages, so their order is their priority: an unreadable history
// first, then work in progress, then what went wrong, and last an empty history. Damaged lines are
// therefore reported only once the work is over.
void frmStatistics::showStatus()
{
    QString text;
    if (!readable_)
        text = unreadable();
    else if (working_ && costsToWorkOut_ > 0)
        text = workingOutCosts(costsToWorkOut_);
    else if (working_)
        text = workingOutExpert(qRound(100 * progress_.load()));
    else if (table_.started() && !table_.ready())
        text = workingOutTable(qRound(100 * table_.progress()));
    else if (costsNotStored_)
        text = costsNotStored();
    else if (read_.damaged > 0)
        text = damagedLines(read_.damaged);
    else if (read_.entries.empty())
        text = noGames();
    pnlStatus_->setCaption(text);
}

// Starts the worker if there is something to do. Calling it again is harmless: it returns while
// work is going on, while a thread is still to be joined, or before the table is ready.
void frmStatistics::startWork()
{
    if (working_ || worker_.joinable() || !table_.ready())
        return;
    // The lines whose cost is not known yet, each once.
    std::vector<QByteArray> lines;
    // The lines are copied out of text_, so the worker has data of its own while this thread may
    // read the history again.
    for (const history::Entry &e : read_.entries)
        if (!e.cost)
            lines.push_back(text_.mid(e.lineStart, e.lineLength));
    // std::unique removes only equal neighbours, hence the sort. Equal lines have equal costs, so
    // one calculation does for all of them.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const bool expertNeeded = !keptExpertScores() && !read_.entries.empty();
    if (lines.empty() && !expertNeeded)
        return;
    // Set before the thread exists, because the worker reads cancel_ and writes progress_ from its
    // start.
    working_ = true;
    costsToWorkOut_ = int(lines.size());
    progress_ = 0;
    cancel_ = false;
    // Only a reference: the table must outlive the worker.
    const strategy::Expert &expert = table_.expert();
    const std::string path = expertPath();
    worker_ = std::thread([this, lines = std::move(lines), expertNeeded, &expert, path] {
        if (!lines.empty()) {
            std::vector<std::pair<QByteArray, QByteArray>> costed;
            for (const QByteArray &line : lines) {
                // A cancelled run returns without posting anything, so the costs worked out so far
                // are dropped and are found missing again next time.
                if (cancel_)
                    return;
                // turnsOf looks for a game at its place within a text. Here the text is the line
                // alone, so the entry starts at 0 and spans all of it.
                history::Entry whole{};
                whole.lineStart = 0;
                whole.lineLength = line.size();
                const std::optional<std::vector<TurnRecord>> turns = history::turnsOf(line, whole);
                // A line whose turns cannot be had is left out and its cost stays unknown; the
                // other lines go on.
                if (!turns)
                    continue;
                PlayerRecord record;
                record.turns = *turns;
                // Each pair holds the line exactly as read and the same line with its cost, the
                // first being what is searched for in the history later.
                costed.emplace_back(line, history::withCost(line, review::reviewPlayer(record, expert).cost));
            }
            // Posted before the Expert's games begin, so the costs appear without waiting for the
            // simulation.
            QMetaObject::invokeMethod(this, [this, costed = std::move(costed)]() mutable {
                costsWorkedOut(std::move(costed));
            }, Qt::QueuedConnection);
        }
        if (expertNeeded) {
            int shown = -1;
            std::optional<ScoreDistribution> d = ScoreDistribution::simulate(
                expert, ScoreDistribution::DefaultGames, ScoreDistribution::DefaultSeed, 0,
                [this, &shown](double done) {
                    progress_ = done;
                    const int percent = int(100 * done);
                    // Only a new whole per cent is posted, so the event queue is not flooded
                    // however often the simulation reports.
                    if (percent != shown) {
                        shown = percent;
                        QMetaObject::invokeMethod(this, [this] { showStatus(); }, Qt::QueuedConnection);
                    }
                },
                &cancel_);
            if (!d)
                return;
            // Kept for the next run; one that cannot be kept is worked out again then.
            if (!path.empty())
                d->save(path);
            // Comes after the save, since the move empties d. The shared pointer then hands the
            // scores over without copying them.
            auto shared = std::make_shared<const ScoreDistribution>(std::move(*d));
            QMetaObject::invokeMethod(this, [this, shared] { expertScoresWorkedOut(shared); }, Qt::QueuedConnection);
        } else {
            // Posted even without scores, as this call is what ends the work and joins the thread.
            QMetaObject::invokeMethod(this, [this] { expertScoresWorkedOut(nullptr); }, Qt::QueuedConnection);
        }
    });
}

// Stores the new costs and shows them. Clearing costsToWorkOut_ turns the status to the Expert's
// games, as working_ stays set until the worker's last call.
void frmStatistics::costsWorkedOut(std::vector<std::pair<QByteArray, QByteArray>> lines)
{
    costsToWorkOut_ = 0;
    const int index = cboPlayer_->currentIndex();
    // A copy, because readHistory replaces players_ while it still needs to know whom to choose
    // again.
    const std::optional<history::Player> keep =
        index >= 0 ? std::optional<history::Player>(players_[index]) : std::nullopt;
    // Into the history as it is now: a game finished meanwhile by another
    // run stays, and only lines exactly as they were read get their cost.
    const bool stored = game_.host().rewriteHistory(
        [&lines](const QByteArray &now) { return history::replaceLines(now, lines); });
    // Once stored, the history is read again, which also brings in games that were added to it in
    // the meantime.
    if (stored) {
        readHistory(keep ? &*keep : nullptr);
    } else {
        costsNotStored_ = true;
        // If it could not be stored, the costs go into the text in memory, so this window still
        // shows them. It must be parsed again because longer lines move the places of those after
        // them. The players are unchanged, so the box is left alone.
        text_ = history::replaceLines(text_, lines);
        read_ = history::parse(text_);
    }
    showPlayer(cboPlayer_->currentIndex());
}

// Runs as the worker's last posted call, so the join has next to nothing to wait for. Null means
// that no new scores were needed, and those already kept stay.
void frmStatistics::expertScoresWorkedOut(std::shared_ptr<const ScoreDistribution> scores)
{
    if (scores) {
        std::lock_guard lock(expertLock);
        expertScoresKept = std::move(scores);
    }
    // Must be cleared before showPlayer, which reads it for the status and for the texts that
    // stand in for the Expert's figures.
    working_ = false;
    if (worker_.joinable())
        worker_.join();
    showPlayer(cboPlayer_->currentIndex());
}

void frmStatistics::cboPlayer_Click(int index)
{
    showPlayer(index);
}

void frmStatistics::cmdClear_Click()
{
    const int index = cboPlayer_->currentIndex();
    if (index < 0 || index >= int(players_.size()))
        return;
    // A copy, since results of the worker may arrive while the question is open and replace
    // players_.
    const history::Player player = players_[index];
    if (game_.host().messageBox(clearQuestion(playerText(player), stats_.games), MsgBoxStyle::YesNoDefaultNo,
                                clearTitle())
        != MsgBoxAnswer::Yes)
        return;
    // The player's games are taken out of the history as it stands at this moment, not out of
    // text_, so games added since it was read are not lost.
    if (!game_.host().rewriteHistory([&player](const QByteArray &now) { return history::withoutPlayer(now, player); })) {
        game_.host().messageBox(notCleared(), MsgBoxStyle::Exclamation, clearTitle());
        return;
    }
    // The player is gone from the list, so none is asked for and the first one left is chosen.
    readHistory(nullptr);
    showPlayer(cboPlayer_->currentIndex());
}

void frmStatistics::cmdClose_Click()
{
    accept();
}

}  // namespace pindrax
