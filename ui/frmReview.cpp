/*
 * Goes back over a recorded game and shows each player's expected-score curve, the costliest
 * choices and the luck and cost of every turn. The figures depend on a strategy table that may
 * still be in the making, so the constructor starts it and shows either progress text or the
 * finished reviews. showReviews works out the reviews of all players, fills the chart and the
 * players' table, and ends in showPlayer, which refills everything that belongs to one player.
 * Changing the player runs showPlayer again on the stored reviews without working them out anew. A
 * selected row of the moments table is looked up by its number in moments_ and handed to
 * DecisionStill, which paints the dice and the card from its own copy.
 */
#include "ui/frmReview.h"

#include "ui/Charts.h"
#include "ui/FigureTable.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pindrax {

namespace st = strategy;
using review::Decision;

namespace {

// ---- every text the window shows ------------------------------------------------
//
// The moves read as the hint says them (the same words, "hold 6 6 6 and
// throw"), the boxes by the card's own captions and the seats by the words
// Player Options offers; figures in the locale's form (ui/FigureTable.h).

QString titleText() { return frmReview::tr("Pindrax - Game Review"); }
// The ampersand makes a keyboard shortcut, which reaches the players' box because build() makes
// the box this label's buddy. Where the text serves as an accessible name, withoutMnemonic() is
// applied first.
QString playerLabel() { return frmReview::tr("&Player:"); }
QString curvePage() { return frmReview::tr("&Curve"); }
QString momentsPage() { return frmReview::tr("&Moments"); }
QString turnsPage() { return frmReview::tr("Per &Turn"); }
QString closeCaption() { return frmReview::tr("Close"); }
QString pagesName(const QString &window) { return frmReview::tr("%1, pages").arg(window); }
QString statusName() { return frmReview::tr("Status"); }
QString chartTitle() { return frmReview::tr("Expected final score under perfect play"); }
QString turnAxis() { return frmReview::tr("Turn"); }
QString scoreAxis() { return frmReview::tr("Expected final score"); }
QString noThrowYet() { return frmReview::tr("No dice have been thrown in this game yet."); }
// The second percent sign has no digit after it, so arg() leaves it standing: 42 gives "42% done".
QString workingOut(int percent) { return frmReview::tr("Working out the best play: %1% done").arg(percent); }
QString playersTableName() { return frmReview::tr("Luck and cost of every player"); }
QStringList playersHeadings()
{
    return {frmReview::tr("Player"), frmReview::tr("Played By"), frmReview::tr("Start"), frmReview::tr("Luck"),
            frmReview::tr("Cost"), frmReview::tr("Final Score")};
}
QString momentsTableName() { return frmReview::tr("The moments that mattered, costliest first"); }
QStringList momentsHeadings()
{
    return {frmReview::tr("Cost"), frmReview::tr("Turn"), frmReview::tr("Dice"), frmReview::tr("Played"),
            frmReview::tr("Best Play")};
}
QString noMoments() { return frmReview::tr("No choice cost anything: every one was the best play."); }
QString turnsTableName() { return frmReview::tr("Luck and cost of every turn"); }
QStringList turnsHeadings()
{
    return {frmReview::tr("Turn"), frmReview::tr("Box"), frmReview::tr("Scored"), frmReview::tr("Luck"),
            frmReview::tr("Cost"), frmReview::tr("Expected After")};
}
QString allTurns() { return frmReview::tr("All turns"); }
QString stillName() { return frmReview::tr("The card and the dice at the moment chosen"); }
// Turns are counted from zero in a Decision and from one on screen, so turn 0 reads "Turn 1"; the
// throw number is shown as it is stored.
QString stillHeading(const Decision &d)
{
    return frmReview::tr("Turn %1, after throw %2").arg(d.turn + 1).arg(d.throwNumber);
}
QString stillCaption(const Decision &d, const QString &played, const QString &best)
{
    return frmReview::tr("%1:  %2  -  best: %3  (%4)").arg(stillHeading(d), played, best, decimalText(d.cost, 3));
}
QString playedRow() { return frmReview::tr("Played"); }
QString bestRow() { return frmReview::tr("Best"); }
QString chooseAMoment() { return frmReview::tr("Choose a moment above to see the card and the dice."); }
QString seatText(Seat seat) { return frmPlayers::seatCaption(seat); }
// No held faces get a sentence of their own, since the general one would be left with a gap after
// "hold".
QString holdText(const QString &faces)
{
    return faces.isEmpty() ? QCoreApplication::translate("ComputerPlay", "hold nothing and throw")
                           : QCoreApplication::translate("ComputerPlay", "hold %1 and throw").arg(faces);
}
QString standText() { return frmReview::tr("stand"); }
QString scoreText(const QString &box, int value)
{
    return QCoreApplication::translate("ComputerPlay", "score %1 for %2").arg(box, QString::number(value));
}
// Wraps the sentence of scoreText, so a value of 18 reads "stand and score ... for 18" and both
// wordings change together.
QString standAndScoreText(const QString &box, int value)
{
    return QCoreApplication::translate("ComputerPlay", "stand and %1").arg(scoreText(box, value));
}
QString boxCaption(st::Box box) { return QCoreApplication::translate("ScoreCard", st::boxName(box)); }
// All five texts go into a single arg() call, which replaces the places in one pass. With chained
// calls, a player's name that contains "%2" would be taken for a place to fill.
QString figuresText(const review::PlayerReview &r, const QString &result)
{
    return frmReview::tr("%1:  start %2,  luck %3,  cost %4,  so %5")
        .arg(r.name, decimalText(r.start, 3), signedText(r.luck, 3), decimalText(r.cost, 3), result);
}
QString finalText(int score) { return frmReview::tr("final score %1").arg(score); }
QString expectedText(double value) { return frmReview::tr("%1 expected").arg(decimalText(value, 3)); }
// Puts the chart into words, one clause per player, such as "Player 1 from 250.0 to 231.5". Every
// player is named here, also one whose curve is too short to be drawn as a line.
QString curveSummary(const std::vector<review::PlayerReview> &all)
{
    QStringList parts;
    for (const review::PlayerReview &r : all)
        parts << frmReview::tr("%1 from %2 to %3").arg(r.name, decimalText(r.start, 1), decimalText(r.now, 1));
    return parts.join(frmReview::tr("; "));
}

// ---- layout, in twips ------------------------------------------------------------

constexpr int ClientWidth = 9600;
constexpr int ClientHeight = 7200;
// Top of the foot with the status and the Close button. The pages' height is derived from it: 6660
// - 540 - 90 = 6030 from a top of 540, so they end at 6570, 90 twips above the foot.
constexpr int BottomTop = 6660;
// "Player:" and its translations ("Jugador:") beside the players' box.
constexpr int LabelWidth = 900;
constexpr int DieSize = 32;  // pixels
// The best box in the still: readable on white and on the scored yellow.
const QColor BestGreen(0x2E, 0x7D, 0x32);

QString diceText(const st::Dice &dice)
{
    QStringList faces;
    for (int f : dice)
        faces << QString::number(f);
    return faces.join(QLatin1Char(' '));
}

// Picks the faces by position, so dice 6 2 6 with the first and last held give "6 6". With none
// held the result is empty, which holdText relies on.
QString heldFaces(const st::Dice &dice, const std::array<bool, DiceCount> &held)
{
    QStringList faces;
    for (int i = 0; i < DiceCount; ++i)
        if (held[i])
            faces << QString::number(dice[i]);
    return faces.join(QLatin1Char(' '));
}

// Words a choice of the best play. A hold is stored as flags by position, so the dice it refers to
// have to come along. Standing names the box to score afterwards if one is given and is plain
// "stand" otherwise. The Box kind leaves the switch for the common return; without a default case,
// a compiler can point out a kind added later.
QString choiceText(const st::Choice &c, const st::Dice &dice, const std::optional<st::Choice> &afterStand)
{
    switch (c.kind) {
    case st::Choice::Kind::Keep: return holdText(heldFaces(dice, c.hold));
    case st::Choice::Kind::Stand:
        return afterStand ? standAndScoreText(boxCaption(afterStand->box), afterStand->boxValue) : standText();
    case st::Choice::Kind::Box: break;
    }
    return scoreText(boxCaption(c.box), c.boxValue);
}

}  // namespace

// ---- the still of a moment -----------------------------------------------------------

DecisionStill::DecisionStill(QWidget *parent) : QWidget(parent)
{
    setFont(sansFont());
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself; its white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    sheet_ = screenPicture(QStringLiteral("dice"));
    setAccessibleName(stillName());
}

void DecisionStill::showDecision(const Decision *decision, const QString &heading)
{
    // Keeps a copy rather than the pointer, so a later repaint does not depend on the review the
    // decision came from. A null pointer empties the still, and the heading is then all it shows.
    decision_ = decision ? std::optional<Decision>(*decision) : std::nullopt;
    heading_ = heading;
    // Painted words are out of reach of assistive technology, so the heading is also given as the
    // description.
    setAccessibleDescription(heading);
    update();
}

// Worked out afresh at each use from the present font and width, so nothing has to be kept up to
// date on a resize. With a line of 16 pixels and labels of 54, the dice start at 66 across and 28
// down, and the card's rows are 18 high.
DecisionStill::Layout DecisionStill::layout() const
{
    Layout l;
    const QFontMetrics fm(font());
    l.line = fm.height();
    // The rows' labels as wide as the wider of them needs, and never narrower than 54 pixels.
    l.labelWidth = std::max({54, fm.horizontalAdvance(playedRow()), fm.horizontalAdvance(bestRow())});
    l.diceLeft = 6 + l.labelWidth + 6;
    l.diceTop = 4 + l.line + 8;
    l.cardLeft = l.diceLeft + DiceCount * (DieSize + 8) + 16;
    l.rowHeight = l.line + 2;
    // Shares the width right of the dice between two columns, each a name, a value cell of 36 and
    // a gap of 12. With 400 pixels left, a name gets (400 - 12) / 2 - 40 = 154; the second column
    // starts at 202 and its cell ends at 392, 8 short of the edge. Names stop shrinking at 80.
    l.nameWidth = std::max(80, (width() - l.cardLeft - 12) / 2 - 40);
    return l;
}

// Gives the value cell of box b: boxes 0 to 5 fill the left column and the rest start again at the
// top of the right one, so box 8 is in the third row there. The cell is a pixel smaller than its
// row above and below, and texts() undoes that pixel to place the caption beside it.
QRect DecisionStill::valueRoom(const Layout &l, int b) const
{
    const int column = b < 6 ? 0 : 1;
    const int row = b < 6 ? b : b - 6;
    const int x = l.cardLeft + column * (l.nameWidth + 48);
    const int y = l.diceTop + row * l.rowHeight;
    return QRect(x + l.nameWidth, y + 1, 36, l.rowHeight - 2);
}

// The box to mark as best: the best choice itself if that is to score, otherwise the box that goes
// with standing, where the decision has one.
std::optional<st::Choice> DecisionStill::bestBox() const
{
    if (!decision_)
        return std::nullopt;
    if (decision_->best.kind == st::Choice::Kind::Box)
        return decision_->best;
    return decision_->bestBoxAfterStand;
}

// Gathers every piece of text with its room, alignment and style, leaving the drawing to
// paintEvent. Both take their positions from layout() and valueRoom(), which keeps words and
// pictures in line.
std::vector<DecisionStill::Text> DecisionStill::texts() const
{
    std::vector<Text> out;
    if (!decision_) {
        out.push_back({heading_, rect(), int(Qt::AlignCenter | Qt::TextWordWrap)});
        return out;
    }
    const Decision &d = *decision_;
    const Layout l = layout();
    out.push_back({heading_, QRect(6, 4, width() - 12, l.line), int(Qt::AlignLeft | Qt::AlignVCenter), true});
    out.push_back({playedRow(), QRect(6, l.diceTop, l.labelWidth, DieSize), int(Qt::AlignLeft | Qt::AlignVCenter)});
    // The second label appears under the same condition and at the same offset, DieSize + 14, as
    // the second row of dice in paintEvent; the two have to change together.
    if (d.best.kind == st::Choice::Kind::Keep)
        out.push_back({bestRow(), QRect(6, l.diceTop + DieSize + 14, l.labelWidth, DieSize),
                       int(Qt::AlignLeft | Qt::AlignVCenter)});
    const std::optional<st::Choice> best = bestBox();
    for (int b = 0; b < st::BoxCount; ++b) {
        const auto box = static_cast<st::Box>(b);
        const QRect value = valueRoom(l, b);
        out.push_back({boxCaption(box), QRect(value.left() - l.nameWidth, value.top() - 1, l.nameWidth, l.rowHeight),
                       int(Qt::AlignLeft | Qt::AlignVCenter)});
        const bool scoredHere = d.kind == Decision::Kind::Box && d.box == box;
        const bool bestHere = best && best->box == box;
        QString text;
        // The order decides what a cell shows: a box already filled keeps its card value, then
        // comes the score just played, then what the best play would have scored. Other boxes stay
        // blank.
        if (d.card.filled(box))
            text = QString::number(d.card.value(box));
        else if (scoredHere)
            text = QString::number(d.boxValue);
        else if (bestHere)
            text = QString::number(best->boxValue);
        // A box that was both played and best keeps black ink; its green outline alone tells that
        // the choice was right.
        if (!text.isEmpty())
            out.push_back({text, value, int(Qt::AlignCenter), false, bestHere && !scoredHere});
    }
    return out;
}

void DecisionStill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    // The half pixel puts a one-pixel line on the middle of the pixels; with antialiasing it would
    // otherwise blur over two.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const std::vector<Text> words = texts();
    // Starts from the widget's own font each time, so bold does not carry over from one text to
    // the next.
    auto write = [&](const Text &t, const QColor &ink) {
        QFont f = font();
        f.setBold(t.bold);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(t.room, t.flags, t.text);
    };
    if (!decision_) {
        for (const Text &t : words)
            write(t, Qt::black);
        return;
    }
    const Decision &d = *decision_;
    const Layout l = layout();

    // The dice: as played (the held ones framed), and for a keep as the best play holds them.
    const int cell = qRound(32 * sheet_.devicePixelRatio());
    // The sheet has a column for each of three colours; the clamp keeps a stored colour outside 1
    // to 3 from reading beyond it.
    const int colour = std::clamp(colour_, 1, 3);
    auto drawDice = [&](int top, const std::array<bool, DiceCount> &held) {
        // On the table's grey, which the dice pictures are drawn for.
        p.fillRect(QRect(l.diceLeft - 6, top - 6, DiceCount * (DieSize + 8) + 4, DieSize + 12), QColor(LightGrey));
        for (int i = 0; i < DiceCount; ++i) {
            const QRect box(l.diceLeft + i * (DieSize + 8), top, DieSize, DieSize);
            const int face = std::clamp(d.dice[i], 1, 6);
            // The source rectangle counts the sheet's own pixels, hence the cell scaled by its
            // pixel ratio. At a ratio of 1.5 a cell is 48, so colour 2 with face 5 is taken from
            // 48 across and 192 down.
            p.drawPixmap(box, sheet_, QRect((colour - 1) * cell, (face - 1) * cell, cell, cell));
            if (held[i]) {
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
                // The two-pixel pen reaches 4 pixels beyond the die, half the gap of 8, so the
                // frames of two held neighbours meet without overlapping.
                p.drawRect(QRectF(box).adjusted(-3, -3, 3, 3));
            }
        }
    };
    std::array<bool, DiceCount> none{};
    // Dice are framed only if the player held some and threw again; for standing or scoring the
    // row is drawn without frames.
    drawDice(l.diceTop, d.kind == Decision::Kind::Keep ? d.held : none);
    if (d.best.kind == st::Choice::Kind::Keep)
        drawDice(l.diceTop + DieSize + 14, d.best.hold);

    // The card as it stood: filled boxes grey, the box scored yellow, the
    // best box outlined.
    const std::optional<st::Choice> best = bestBox();
    for (int b = 0; b < st::BoxCount; ++b) {
        const auto box = static_cast<st::Box>(b);
        const QRect value = valueRoom(l, b);
        const bool scoredHere = d.kind == Decision::Kind::Box && d.box == box;
        QColor back = d.card.filled(box) ? QColor(LightGrey) : Qt::white;
        if (scoredHere)
            back = QColor(255, 240, 120);
        p.fillRect(value, back);
        p.setPen(QColor(96, 96, 96));
        p.drawRect(QRectF(value).adjusted(0.5, 0.5, -0.5, -0.5));
        // The outline lies wholly outside the cell and is two pixels thick, just the gap to the
        // next row, so the fill of the following cell does not cut into it.
        if (best && best->box == box) {
            p.setPen(QPen(BestGreen, 2));
            p.drawRect(QRectF(value).adjusted(-1, -1, 1, 1));
        }
    }

    // The words: a value the best play would score in the best box's green.
    for (const Text &t : words)
        write(t, t.best ? BestGreen : QColor(Qt::black));
}

// ---- the window ------------------------------------------------------------------

frmReview::frmReview(Game &game, StrategyTable &table, QWidget *parent)
    : QDialog(parent), game_(game), table_(table), record_(game.record())
{
    setUpDialog(this, "frmReview", titleText(), QSize(twips(ClientWidth), twips(ClientHeight)), DialogKind::Titled);
    build();
    // Connected before prepare() so that no signal is missed. The check of ready() afterwards
    // serves a table that was finished already and may have nothing more to report.
    connect(&table_, &StrategyTable::progressed, this, [this] { showProgress(); });
    connect(&table_, &StrategyTable::tableReady, this, [this] { showReviews(); });
    table_.prepare();
    if (table_.ready())
        showReviews();
    else
        showProgress();
    centreOnScreen(this);
}

void frmReview::build()
{
    lblPlayer_ = new QLabel(playerLabel(), this);
    lblPlayer_->setObjectName(QStringLiteral("lblPlayer"));
    lblPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    placeTwips(lblPlayer_, 120, 135, LabelWidth, 285);

    cboPlayer_ = new QComboBox(this);
    cboPlayer_->setObjectName(QStringLiteral("cboPlayer"));
    cboPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    cboPlayer_->setFont(sansFont());
    placeTwips(cboPlayer_, 120 + LabelWidth, 105, 3210 - 120 - LabelWidth, 345);
    lblPlayer_->setBuddy(cboPlayer_);
    for (const PlayerRecord &p : record_.players)
        cboPlayer_->addItem(p.name);
    // The inner max keeps the upper bound at 0 when the record has no players; std::clamp must not
    // be given an upper bound below the lower one.
    const int chosen = std::clamp<int>(game_.currentPlayer(), 0, std::max(0, int(record_.players.size()) - 1));
    cboPlayer_->setCurrentIndex(chosen);
    // Connected only after the box is filled and set. Adding the first name already changes the
    // index, and the handler would then reach for tables and a still that do not exist yet.
    connect(cboPlayer_, &QComboBox::currentIndexChanged, this, &frmReview::cboPlayer_Click);

    lblFigures_ = new QLabel(this);
    lblFigures_->setObjectName(QStringLiteral("lblFigures"));
    // The text contains a player's name; left to guess the format, the label could take a name
    // with angle brackets for markup.
    lblFigures_->setTextFormat(Qt::PlainText);
    lblFigures_->setFont(sansFont());
    // Two lines where a language's words and a long name need them.
    lblFigures_->setWordWrap(true);
    lblFigures_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(lblFigures_, 3240, 60, ClientWidth - 3240 - 120, 465);

    tabReview_ = figurePages(this, "tabReview", titleText(), pagesName(titleText()));
    placeTwips(tabReview_, 60, 540, ClientWidth - 120, BottomTop - 540 - 90);
    auto page = [this](const char *name, const QString &caption) { return addFigurePage(tabReview_, name, caption); };

    QVBoxLayout *curve = page("pagCurve", curvePage());
    // Created without a parent, as are the tables and the still below: adding them to a page's
    // layout gives them one, and with it an owner.
    picCurve_ = new ChartView;
    picCurve_->setObjectName(QStringLiteral("picCurve"));
    picCurve_->setTitle(chartTitle());
    curve->addWidget(picCurve_, 3);
    grdPlayers_ = figureTable(nullptr, "grdPlayers", playersTableName(), playersHeadings());
    curve->addWidget(grdPlayers_, 2);

    QVBoxLayout *moments = page("pagMoments", momentsPage());
    grdMoments_ = figureTable(nullptr, "grdMoments", momentsTableName(), momentsHeadings());
    moments->addWidget(grdMoments_, 3);
    // Follows the current cell rather than a mouse click, so moving through the rows with the
    // keyboard changes the still too.
    connect(grdMoments_, &QTableWidget::currentCellChanged, this, [this](int row) { grdMoments_Click(row); });
    picStill_ = new DecisionStill;
    picStill_->setObjectName(QStringLiteral("picStill"));
    picStill_->setDiceColour(game_.data().State.DiceColour);
    // Room for two rows of dice and three lines of text: with a font 16 pixels high, 64 + 48 = 112
    // pixels.
    picStill_->setMinimumHeight(2 * DieSize + 3 * QFontMetrics(font()).height());
    moments->addWidget(picStill_, 2);

    QVBoxLayout *turns = page("pagTurns", turnsPage());
    grdTurns_ = figureTable(nullptr, "grdTurns", turnsTableName(), turnsHeadings());
    turns->addWidget(grdTurns_);

    const FigureFoot foot = figureFoot(this, statusName(), closeCaption(), ClientWidth, BottomTop);
    pnlStatus_ = foot.status;
    cmdClose_ = foot.close;
    connect(cmdClose_, &QPushButton::clicked, this, &frmReview::cmdClose_Click);
}

void frmReview::showProgress()
{
    // Progress reported after the table is ready must not write over the status and the chart's
    // text that showReviews has set.
    if (table_.ready())
        return;
    const QString text = workingOut(qRound(100 * table_.progress()));
    pnlStatus_->setCaption(text);
    picCurve_->setEmptyText(text);
}

void frmReview::showReviews()
{
    // Replaces all reviews at once. moments_ was drawn from the earlier ones, so this method has
    // to end in showPlayer, which fills it again.
    reviews_ = review::reviewGame(record_, table_.expert());
    pnlStatus_->setCaption(record_.empty() ? noThrowYet() : QString());
    picCurve_->setEmptyText(noThrowYet());

    // The curves: one line per player, over the turns played so far.
    std::vector<ChartLine> lines;
    // The bounds start crossed, so low is still above high after the loop if there was no point at
    // all.
    double low = 1e9, high = -1e9;
    int turns = 1;
    for (std::size_t p = 0; p < reviews_.size(); ++p) {
        const review::PlayerReview &r = reviews_[p];
        ChartLine l;
        l.name = r.name;
        l.colour = playerColour(int(p));
        l.style = playerDash(int(p));
        for (const review::Point &pt : r.curve) {
            l.points.push_back({pt.x, pt.value});
            low = std::min(low, pt.value);
            high = std::max(high, pt.value);
        }
        turns = std::max(turns, int(r.turns.size()));
        // A single point makes no line, so such a player is left out of the chart, though the
        // point has already counted towards the range.
        if (r.curve.size() > 1)
            lines.push_back(std::move(l));
    }
    ChartAxis x{turnAxis(), 0, double(std::max(turns, 1)), {}};
    // Turn t covers the stretch from t - 1 to t, and its number stands in the middle: turn 3 is
    // labelled at 2.5.
    for (int t = 0; t < turns; ++t)
        x.ticks.push_back({t + 0.5, QString::number(t + 1)});
    if (low > high)
        low = high = 254.0;
    ChartAxis y{scoreAxis(), 0, 0, {}};
    const std::vector<double> ticks = roundTicks(low - 5, high + 5, 6);
    // The axis takes in both the padded range and the outermost ticks. With a low of 230 the
    // padded end is 225: a first tick at 220 moves the axis down to 220, while one at 230 leaves
    // it at 225.
    y.min = ticks.empty() ? low - 5 : std::min(ticks.front(), low - 5);
    y.max = ticks.empty() ? high + 5 : std::max(ticks.back(), high + 5);
    for (double t : ticks)
        y.ticks.push_back({t, QString::number(t, 'f', 0)});
    picCurve_->setAxes(x, y);
    picCurve_->setLines(std::move(lines));
    picCurve_->setSummary(curveSummary(reviews_));

    grdPlayers_->setRowCount(0);
    for (std::size_t p = 0; p < reviews_.size(); ++p) {
        const review::PlayerReview &r = reviews_[p];
        setFigureRow(grdPlayers_, int(p),
                     {r.name, seatText(r.seat), decimalText(r.start, 3), signedText(r.luck, 3),
                      decimalText(r.cost, 3),
                      r.complete ? QString::number(r.score) : expectedText(r.now)},
                     2);
    }
    grdPlayers_->resizeColumnsToContents();
    // Comes last because showPlayer reads the finished reviews and takes the lines back from the
    // chart to set their widths.
    showPlayer(cboPlayer_->currentIndex());
}

void frmReview::showPlayer(int player)
{
    grdMoments_->setRowCount(0);
    grdTurns_->setRowCount(0);
    moments_.clear();
    // The index is -1 when the box is empty, and before the table is ready there are no reviews
    // for any index. Either way the window is left blank for the player.
    if (player < 0 || player >= int(reviews_.size())) {
        lblFigures_->clear();
        picStill_->showDecision(nullptr, QString());
        return;
    }
    const review::PlayerReview &r = reviews_[player];
    lblFigures_->setText(figuresText(r, r.complete ? finalText(r.score) : expectedText(r.now)));
    lblFigures_->setAccessibleName(lblFigures_->text());

    // The lines of the other players stand back.
    std::vector<ChartLine> lines = picCurve_->lines();
    for (ChartLine &l : lines)
        l.width = l.name == r.name ? 2.5 : 1.25;
    picCurve_->setLines(std::move(lines));

    // Row i of the table is moments_[i]; grdMoments_Click depends on that, so the rows must not be
    // sorted or filtered apart from the list.
    moments_ = review::costliest(r, 10);
    for (std::size_t i = 0; i < moments_.size(); ++i) {
        const Decision &d = *moments_[i];
        setFigureRow(grdMoments_, int(i),
                     {decimalText(d.cost, 3), QString::number(d.turn + 1), diceText(d.dice), playedText(d),
                      bestText(d)},
                     0);
        // Columns 2 to 4 hold the dice and the two plays, which read as words and so line up on
        // the left.
        for (int c = 2; c < 5; ++c)
            grdMoments_->item(int(i), c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdMoments_->resizeColumnsToContents();
    if (moments_.empty()) {
        // An empty list has two meanings: nothing has been decided yet, or no decision cost
        // anything.
        picStill_->showDecision(nullptr, r.decisions.empty() ? noThrowYet() : noMoments());
    } else {
        picStill_->showDecision(nullptr, chooseAMoment());
        // Selecting the first row runs grdMoments_Click, which replaces the prompt by that moment.
        // It needs moments_ and the rows to be in place by now.
        grdMoments_->setCurrentCell(0, 0);
    }

    double luck = 0, cost = 0;
    for (std::size_t t = 0; t < r.turns.size(); ++t) {
        const review::TurnFigures &f = r.turns[t];
        luck += f.luck;
        cost += f.cost;
        // A turn in which no box has been scored leaves its box and score blank, so that it is not
        // mistaken for a score of 0.
        setFigureRow(grdTurns_, int(t),
                     {QString::number(t + 1), f.box ? boxCaption(*f.box) : QString(),
                      f.box ? QString::number(f.boxValue) : QString(), signedText(f.luck, 3),
                      decimalText(f.cost, 3), decimalText(f.valueAfter, 3)},
                     2);
    }
    // The totals go into the row after the last turn, row 3 after turns 0 to 2. Luck and cost are
    // the sums made above; without turns the row is left out.
    if (!r.turns.empty())
        setFigureRow(grdTurns_, int(r.turns.size()),
                     {allTurns(), QString(), QString::number(r.score), signedText(luck, 3), decimalText(cost, 3),
                      decimalText(r.now, 3)},
                     2);
    grdTurns_->resizeColumnsToContents();
}

QString frmReview::playedText(const Decision &d)
{
    switch (d.kind) {
    case Decision::Kind::Keep: return holdText(heldFaces(d.dice, d.held));
    case Decision::Kind::Stand: return standText();
    case Decision::Kind::Box: break;
    }
    return scoreText(boxCaption(d.box), d.boxValue);
}

QString frmReview::bestText(const Decision &d)
{
    return choiceText(d.best, d.dice, d.bestBoxAfterStand);
}

void frmReview::cboPlayer_Click(int index)
{
    showPlayer(index);
}

void frmReview::grdMoments_Click(int row)
{
    // Emptying the table also changes the current cell and reports row -1, which must not be used
    // as an index.
    if (row < 0 || row >= int(moments_.size()))
        return;
    const Decision &d = *moments_[row];
    picStill_->showDecision(&d, stillCaption(d, playedText(d), bestText(d)));
}

void frmReview::cmdClose_Click()
{
    accept();
}

}  // namespace pindrax
