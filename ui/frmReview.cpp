/*
 * Shows a finished or running game replayed against perfect play: a curve per player, their luck
 * and cost, the costliest choices, and the figures turn by turn and step by step. The constructor
 * builds the controls and asks the strategy table to prepare itself; until it is ready the window
 * shows progress, then the reviews are worked out from the game's record. The reviews and their
 * rounded figures are kept side by side under one player index, and choosing a player refills the
 * tables from them. The moments listed point into those reviews, so they must be refilled whenever
 * the reviews are replaced. Choosing a moment hands its decision to a small painted still of the
 * card and dice.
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
#include <QHBoxLayout>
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
QString workingOut(int percent) { return frmReview::tr("Working out the best play: %1% done").arg(percent); }
QString playersTableName() { return frmReview::tr("Luck and cost of every player"); }
// The headings fix the column order; showReviews fills its rows in the same order, so a change
// here needs the same change there.
QStringList playersHeadings()
{
    return {frmReview::tr("Player"), frmReview::tr("Played By"), frmReview::tr("Start"), frmReview::tr("Luck"),
            frmReview::tr("Cost"), frmReview::tr("Final Score")};
}
QString momentsTableName() { return frmReview::tr("The moments that mattered, costliest first"); }
// showPlayer left-aligns columns 2 to 4 of this table (dice, played, best play) by number, so a
// column moved or inserted here must be followed there.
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
QString stepsPage() { return frmReview::tr("Step by &Step"); }
QString stepsTableName() { return frmReview::tr("The curve of the player chosen, step by step"); }
// Luck and cost stand in separate columns because a step fills just one of them: a throw has luck,
// a choice has cost.
QStringList stepsHeadings()
{
    return {frmReview::tr("Turn"), frmReview::tr("Step"), frmReview::tr("Expected Score"), frmReview::tr("Luck"),
            frmReview::tr("Cost")};
}
QString startStep() { return frmReview::tr("before the first throw"); }
QString throwStep(int number, const QString &dice) { return frmReview::tr("throw %1: %2").arg(number).arg(dice); }
QString stillName() { return frmReview::tr("The card and the dice at the moment chosen"); }
// Turns are counted from 0 in the decision and from 1 on screen, while the throw number is shown
// as stored: turn 4 with throw number 2 reads "Turn 5, after throw 2".
QString stillHeading(const Decision &d)
{
    return frmReview::tr("Turn %1, after throw %2").arg(d.turn + 1).arg(d.throwNumber);
}
QString stillCaption(const Decision &d, const QString &played, const QString &best, const QString &cost)
{
    // One arg call with several texts fills all the markers in a single pass, so a percent sign
    // and digit inside one text is not taken for the next marker.
    return frmReview::tr("%1:  %2  -  best: %3  (%4)").arg(stillHeading(d), played, best, cost);
}
QString playedRow() { return frmReview::tr("Played"); }
QString bestRow() { return frmReview::tr("Best"); }
QString chooseAMoment() { return frmReview::tr("Choose a moment above to see the card and the dice."); }
QString seatText(Seat seat) { return frmPlayers::seatCaption(seat); }
// The wording has to match the ComputerPlay source texts exactly, since the translation is looked
// up by them; a text changed on one side would appear untranslated. With no face held, the
// sentence changes rather than leaving a gap.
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
QString standAndScoreText(const QString &box, int value)
{
    return QCoreApplication::translate("ComputerPlay", "stand and %1").arg(scoreText(box, value));
}
QString boxCaption(st::Box box) { return QCoreApplication::translate("ScoreCard", st::boxName(box)); }
// The review's figures with one decimal (DESIGN.md, "The review"), rounded
// so that they add up as shown (review::shownFigures).
constexpr int Places = 1;
// The units are whole steps of the last decimal shown, so with one place 2543 stands for 254.3.
// Working in whole units is what lets the shown figures add up exactly.
QString shown(qint64 units) { return decimalText(double(units) / std::pow(10.0, Places), Places); }
QString shownSigned(qint64 units) { return signedText(double(units) / std::pow(10.0, Places), Places); }
QString figuresText(const review::PlayerReview &r, const review::ShownFigures &f, const QString &result)
{
    // The name is what a player typed, so it goes in by the single-pass form of arg: a name such
    // as "%2" stays as it is.
    return frmReview::tr("%1:  start %2,  luck %3,  cost %4,  so %5")
        .arg(r.name, shown(f.start), shownSigned(f.totalLuck), shown(f.totalCost), result);
}
QString finalText(int score) { return frmReview::tr("final score %1").arg(score); }
QString expectedText(qint64 units) { return frmReview::tr("%1 expected").arg(shown(units)); }
// A text account of the chart, one part per player. It starts from the unrounded start and current
// values, not from the whole units that shown() takes.
QString curveSummary(const std::vector<review::PlayerReview> &all)
{
    QStringList parts;
    for (const review::PlayerReview &r : all)
        parts << frmReview::tr("%1 from %2 to %3").arg(r.name, decimalText(r.start, 1), decimalText(r.now, 1));
    return parts.join(frmReview::tr("; "));
}

// ---- layout, in twips ------------------------------------------------------------

// The size the window opens at where the screen has room.
constexpr int ClientWidth = 9600;
constexpr int ClientHeight = 7200;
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

// Gives the held faces in the order the dice lie, so dice 6 2 6 1 6 with the first, third and
// fifth held give "6 6 6". The result is empty when nothing is held, which holdText turns into its
// own sentence.
QString heldFaces(const st::Dice &dice, const std::array<bool, DiceCount> &held)
{
    QStringList faces;
    for (int i = 0; i < DiceCount; ++i)
        if (held[i])
            faces << QString::number(dice[i]);
    return faces.join(QLatin1Char(' '));
}

// Words a best play. A stand is joined with the box to score after it when that box is known,
// giving "stand and score ... for ..."; otherwise it is just "stand". The Box case leaves the
// switch so that the function ends in a return on every path.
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
    // This tells Qt not to clear the background first, so paintEvent has to cover the whole widget
    // itself; it does so with its white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    sheet_ = screenPicture(QStringLiteral("dice"));
    setAccessibleName(stillName());
}

// Takes the moment to draw, or null to show the heading alone as a centred message. The heading
// also becomes the accessible description, as the painted words are not controls of their own.
void DecisionStill::showDecision(const Decision *decision, const QString &heading)
{
    // The decision is copied, so the still can go on painting after the review it came from has
    // been replaced.
    decision_ = decision ? std::optional<Decision>(*decision) : std::nullopt;
    heading_ = heading;
    setAccessibleDescription(heading);
    // A longer heading may need another line.
    updateGeometry();
    update();
}

namespace {

// The frame round a held die lies 3 pixels outside it, so the frames of two neighbouring held dice
// meet in the middle of this gap. A smaller gap would make them overlap.
constexpr int DieGap = 6;
constexpr int ValueWidth = 36;
constexpr int ColumnGap = 12;
constexpr int DiceLeft = 8;

// One gap fewer than there are dice: the last gap is taken off again.
int diceWidth()
{
    return DiceCount * (DieSize + DieGap) - DieGap;
}

}  // namespace

// Works out all positions for a given width. The size hints, the texts and the painting all go
// through it, so they agree on where things are; a distance changed here moves the words and the
// drawing together. The left part holds the dice, the right part the two columns of the card.
DecisionStill::Layout DecisionStill::layout(int width) const
{
    Layout l;
    const QFontMetrics fm(font());
    l.line = fm.height();
    QFont bold = font();
    bold.setBold(true);
    // The heading breaks into as many lines as the width needs.
    const int headingWidth = std::max(1, width - 12);
    // Measured in bold because the heading of a decision is painted bold. The 10000 is just a
    // height with room for the wrapped lines, and an empty heading still takes one line.
    l.headingHeight = std::max(l.line, QFontMetrics(bold).boundingRect(QRect(0, 0, headingWidth, 10000),
                                                                       Qt::TextWordWrap, heading_).height());
    // Each top builds on the one before. With a line height of 16 and a one-line heading, the
    // labels start at 4 + 16 + 4 = 24, the dice at 48, the second label at 90 and the second dice
    // at 114.
    l.labelTop = 4 + l.headingHeight + 4;
    l.diceTop = l.labelTop + l.line + 8;
    l.bestLabelTop = l.diceTop + DieSize + 10;
    l.bestDiceTop = l.bestLabelTop + l.line + 8;
    l.rowHeight = l.line + 2;
    // The taller side decides. The dice side ends at 156 for a line height of 16, against 24 + 7 *
    // 18 + 4 = 154 for seven card rows; at a line height of 20 it is 168 against 186, and the card
    // decides. Space for the second row of dice is kept even when it is not drawn, so the height
    // does not depend on the kind of best play.
    l.bottom = std::max(l.bestDiceTop + DieSize + 10, l.labelTop + 7 * l.rowHeight + 4);
    // The 3 is the overhang of the frame round a held last die, the 14 the space before the card.
    l.cardLeft = DiceLeft + diceWidth() + 3 + 14;
    // Each column of the card as wide as its longest box; what room is left
    // goes to both alike.
    for (int b = 0; b < st::BoxCount; ++b)
        l.nameWidth[b < 6 ? 0 : 1] = std::max(l.nameWidth[b < 6 ? 0 : 1],
                                              fm.horizontalAdvance(boxCaption(static_cast<st::Box>(b))) + 6);
    const int needed = l.nameWidth[0] + l.nameWidth[1] + 2 * ValueWidth + ColumnGap + 8;
    const int spare = width - l.cardLeft - needed;
    // Up to 80 pixels go to each column: 100 spare pixels give 50 to each, 300 give 80 to each and
    // leave the rest empty on the right. When the width is too small, the columns keep the widths
    // their captions need.
    if (spare > 0) {
        const int each = std::min(spare / 2, 80);
        l.nameWidth[0] += each;
        l.nameWidth[1] += each;
    }
    return l;
}

QSize DecisionStill::minimumSizeHint() const
{
    // A width of 0 leaves nothing to spare, so the columns come out at their bare minimum. Only
    // the widths of this layout are used; its heading height belongs to a width of one pixel,
    // which is why the height below is taken from a second layout at the real width.
    const Layout at = layout(0);
    const int width = at.cardLeft + at.nameWidth[0] + at.nameWidth[1] + 2 * ValueWidth + ColumnGap + 8;
    if (!decision_) {
        // The message alone, in as many lines as the width needs.
        const QFontMetrics fm(font());
        // This is a height in pixels, not a count of lines; the message may need more room than
        // the card and dice would.
        const int lines = fm.boundingRect(QRect(0, 0, width - 12, 10000), Qt::TextWordWrap, heading_).height();
        return QSize(width, std::max(layout(width).bottom, lines + 12));
    }
    return QSize(width, layout(width).bottom);
}

QSize DecisionStill::sizeHint() const
{
    return minimumSizeHint();
}

// The frame for the value of box b: boxes 0 to 5 fill the left column, the rest the right one, so
// box 8 is in row 2 on the right. The name's place is derived from this rectangle by going left by
// the column's name width. Two pixels are left between the values of adjoining rows.
QRect DecisionStill::valueRoom(const Layout &l, int b) const
{
    const int column = b < 6 ? 0 : 1;
    const int row = b < 6 ? b : b - 6;
    const int x = l.cardLeft + (column ? l.nameWidth[0] + ValueWidth + ColumnGap : 0);
    const int y = l.labelTop + row * l.rowHeight;
    return QRect(x + l.nameWidth[column], y + 1, ValueWidth, l.rowHeight - 2);
}

// The box to mark as best. A best play that is itself a box gives it directly; otherwise it is the
// box noted for after a stand, if there is one. Both texts and paintEvent ask here, so the value
// and the outline mark the same box.
std::optional<st::Choice> DecisionStill::bestBox() const
{
    if (!decision_)
        return std::nullopt;
    if (decision_->best.kind == st::Choice::Kind::Box)
        return decision_->best;
    return decision_->bestBoxAfterStand;
}

// Lists every word of the still with its rectangle, flags and style, separately from the drawing,
// so paintEvent needs just to write them out. Without a decision the list is the message alone,
// spread over the whole widget.
std::vector<DecisionStill::Text> DecisionStill::texts() const
{
    std::vector<Text> out;
    if (!decision_) {
        out.push_back({heading_, rect(), int(Qt::AlignCenter | Qt::TextWordWrap)});
        return out;
    }
    const Decision &d = *decision_;
    const Layout l = layout(width());
    out.push_back({heading_, QRect(6, 4, width() - 12, l.headingHeight), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
                   true});
    const int labelWidth = l.cardLeft - DiceLeft - 8;
    out.push_back({playedRow(), QRect(DiceLeft, l.labelTop, labelWidth, l.line), int(Qt::AlignLeft | Qt::AlignVCenter)});
    if (d.best.kind == st::Choice::Kind::Keep)
        out.push_back({bestRow(), QRect(DiceLeft, l.bestLabelTop, labelWidth, l.line), int(Qt::AlignLeft | Qt::AlignVCenter)});
    const std::optional<st::Choice> best = bestBox();
    for (int b = 0; b < st::BoxCount; ++b) {
        const auto box = static_cast<st::Box>(b);
        const QRect value = valueRoom(l, b);
        const int nameWidth = l.nameWidth[b < 6 ? 0 : 1];
        out.push_back({boxCaption(box), QRect(value.left() - nameWidth, value.top() - 1, nameWidth, l.rowHeight),
                       int(Qt::AlignLeft | Qt::AlignVCenter)});
        // The card is drawn as it stood before the choice, so the box scored now is not yet filled
        // and takes its value from the decision.
        const bool scoredHere = d.kind == Decision::Kind::Box && d.box == box;
        const bool bestHere = best && best->box == box;
        QString text;
        if (d.card.filled(box))
            text = QString::number(d.card.value(box));
        else if (scoredHere)
            text = QString::number(d.boxValue);
        else if (bestHere)
            text = QString::number(best->boxValue);
        // The order above lets a box's existing value win over the one scored now, and that over
        // the best play's value; other boxes stay blank. When the best box is the very one scored,
        // its value stays black on yellow and just the outline tells that it was best.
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
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const std::vector<Text> words = texts();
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
        // Nothing below may run without a decision, since both the dice and the card read it.
        return;
    }
    const Decision &d = *decision_;
    const Layout l = layout(width());

    // The dice: as played (the held ones framed), and for a keep as the best play holds them.
    const int cell = qRound(32 * sheet_.devicePixelRatio());
    // Clamped, as is each face below, so that an odd value still picks a cell the sheet is
    // expected to have.
    const int colour = std::clamp(colour_, 1, 3);
    auto drawDice = [&](int top, const std::array<bool, DiceCount> &held) {
        // On the table's grey, which the dice pictures are drawn for.
        p.fillRect(QRect(DiceLeft - 6, top - 6, diceWidth() + 12, DieSize + 12), QColor(LightGrey));
        for (int i = 0; i < DiceCount; ++i) {
            const QRect box(DiceLeft + i * (DieSize + DieGap), top, DieSize, DieSize);
            const int face = std::clamp(d.dice[i], 1, 6);
            p.drawPixmap(box, sheet_, QRect((colour - 1) * cell, (face - 1) * cell, cell, cell));
            if (held[i]) {
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(box).adjusted(-3, -3, 3, 3));
            }
        }
    };
    // A stand or a box holds no dice, so then the played dice are drawn without frames.
    std::array<bool, DiceCount> none{};
    drawDice(l.diceTop, d.kind == Decision::Kind::Keep ? d.held : none);
    if (d.best.kind == st::Choice::Kind::Keep)
        drawDice(l.bestDiceTop, d.best.hold);

    // The card as it stood: filled boxes grey, the box scored yellow, the
    // best box outlined.
    const std::optional<st::Choice> best = bestBox();
    // Each box is filled and outlined before the words are written at the end; the other way
    // round, the fill would cover the values.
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
    setUpResizableDialog(this, "frmReview", titleText(), QSize(twips(ClientWidth), twips(ClientHeight)));
    build();
    // Connected before prepare is called, so that nothing it reports from then on is missed. With
    // this dialog as the context object the connections end with it, although the table belongs to
    // the caller and may live on.
    connect(&table_, &StrategyTable::progressed, this, [this] { showProgress(); });
    connect(&table_, &StrategyTable::tableReady, this, [this] { showReviews(); });
    table_.prepare();
    // A table that was ready beforehand may send no signal, so the state is asked for as well.
    // showReviews fills everything anew, so running it more than once just gives the same contents
    // again.
    if (table_.ready())
        showReviews();
    else
        showProgress();
    keepWholeAtMinimum(this);
    centreOnScreen(this, SizeInArea::Fitted);
}

void frmReview::build()
{
    lblPlayer_ = new QLabel(playerLabel(), this);
    lblPlayer_->setObjectName(QStringLiteral("lblPlayer"));
    lblPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    // A translated caption wider than the planned width pushes the box to the right instead of
    // being cut off.
    lblPlayer_->setMinimumWidth(std::max(twips(LabelWidth), lblPlayer_->sizeHint().width() + 2));
    lblPlayer_->setFixedHeight(twips(285));

    cboPlayer_ = new QComboBox(this);
    cboPlayer_->setObjectName(QStringLiteral("cboPlayer"));
    cboPlayer_->setAccessibleName(withoutMnemonic(playerLabel()));
    cboPlayer_->setFont(sansFont());
    cboPlayer_->setFixedHeight(twips(345));
    cboPlayer_->setMinimumWidth(twips(3210 - 120 - LabelWidth));
    lblPlayer_->setBuddy(cboPlayer_);
    for (const PlayerRecord &p : record_.players)
        cboPlayer_->addItem(p.name);
    // The inner maximum keeps the upper bound from falling below 0 when the record has no players,
    // which std::clamp does not allow. The empty box then keeps index -1, and showPlayer handles
    // that.
    const int chosen = std::clamp<int>(game_.currentPlayer(), 0, std::max(0, int(record_.players.size()) - 1));
    cboPlayer_->setCurrentIndex(chosen);
    // Connected after the box is filled and preselected: adding the first name already changes the
    // index, and showPlayer would run before the tables it fills have been made.
    connect(cboPlayer_, &QComboBox::currentIndexChanged, this, &frmReview::cboPlayer_Click);

    lblFigures_ = new QLabel(this);
    lblFigures_->setObjectName(QStringLiteral("lblFigures"));
    // The text contains names typed by the players; as plain text, a name with angle brackets is
    // shown as typed instead of being read as markup.
    lblFigures_->setTextFormat(Qt::PlainText);
    lblFigures_->setFont(sansFont());
    // Two lines where a language's words and a long name need them, more
    // where the window is narrow.
    lblFigures_->setWordWrap(true);
    lblFigures_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblFigures_->setMinimumSize(twips(2400), twips(465));
    lblFigures_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(twips(60), 0, twips(60), 0);
    top->setSpacing(0);
    top->addWidget(lblPlayer_, 0, Qt::AlignVCenter);
    top->addWidget(cboPlayer_, 0, Qt::AlignVCenter);
    top->addSpacing(twips(30));
    top->addWidget(lblFigures_, 1);

    tabReview_ = figurePages(this, "tabReview", titleText(), pagesName(titleText()));
    auto page = [this](const char *name, const QString &caption) { return addFigurePage(tabReview_, name, caption); };

    QVBoxLayout *curve = page("pagCurve", curvePage());
    picCurve_ = new ChartView;
    picCurve_->setObjectName(QStringLiteral("picCurve"));
    picCurve_->setTitle(chartTitle());
    curve->addWidget(picCurve_, 3);
    grdPlayers_ = figureTable(nullptr, "grdPlayers", playersTableName(), playersHeadings());
    curve->addWidget(grdPlayers_, 2);

    QVBoxLayout *moments = page("pagMoments", momentsPage());
    grdMoments_ = figureTable(nullptr, "grdMoments", momentsTableName(), momentsHeadings());
    moments->addWidget(grdMoments_, 3);
    // This signal covers the mouse and the keyboard alike, and also the row that showPlayer
    // selects itself.
    connect(grdMoments_, &QTableWidget::currentCellChanged, this, [this](int row) { grdMoments_Click(row); });
    picStill_ = new DecisionStill;
    picStill_->setObjectName(QStringLiteral("picStill"));
    picStill_->setDiceColour(game_.data().State.DiceColour);
    moments->addWidget(picStill_, 2);

    QVBoxLayout *turns = page("pagTurns", turnsPage());
    grdTurns_ = figureTable(nullptr, "grdTurns", turnsTableName(), turnsHeadings());
    turns->addWidget(grdTurns_);

    QVBoxLayout *steps = page("pagSteps", stepsPage());
    grdSteps_ = figureTable(nullptr, "grdSteps", stepsTableName(), stepsHeadings());
    steps->addWidget(grdSteps_);

    // A table keeps its headings and a row or two in sight however low the
    // window; it scrolls for the rest.
    for (QTableWidget *t : {grdPlayers_, grdMoments_, grdTurns_, grdSteps_})
        t->setMinimumHeight(t->horizontalHeader()->sizeHint().height() + 2 * t->verticalHeader()->defaultSectionSize() + 4);

    const FigureFoot foot = figureFoot(this, statusName(), closeCaption());
    pnlStatus_ = foot.status;
    cmdClose_ = foot.close;
    connect(cmdClose_, &QPushButton::clicked, this, &frmReview::cmdClose_Click);
    figureWindowLayout(this, top, tabReview_, foot);
}

void frmReview::showProgress()
{
    // A progress report that arrives once the table is ready must not write over the captions
    // showReviews has set.
    if (table_.ready())
        return;
    const QString text = workingOut(qRound(100 * table_.progress()));
    pnlStatus_->setCaption(text);
    picCurve_->setEmptyText(text);
}

// Works out the reviews and refills the window from them. The order matters: the chart lines and
// the rounded figures must be in place before showPlayer, which reads both.
void frmReview::showReviews()
{
    // This replaces what the pointers in moments_ refer to; the showPlayer call at the end clears
    // and refills them.
    reviews_ = review::reviewGame(record_, table_.expert());
    pnlStatus_->setCaption(record_.empty() ? noThrowYet() : QString());
    picCurve_->setEmptyText(noThrowYet());

    // The curves: one line per player, over the turns played so far.
    std::vector<ChartLine> lines;
    // Starting values beyond any score, so that the first point sets both. If they are still
    // crossed after the loop, no player had a point, and a fixed value takes their place.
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
        // A single point is just the start and makes no line, though it has already counted
        // towards the range of the axis. The list of lines can therefore be shorter than the list
        // of players.
        if (r.curve.size() > 1)
            lines.push_back(std::move(l));
    }
    ChartAxis x{turnAxis(), 0, double(std::max(turns, 1)), {}};
    // Turn t covers the stretch from t to t + 1, so its number stands in the middle: turn 1 at
    // 0.5, turn 2 at 1.5.
    for (int t = 0; t < turns; ++t)
        x.ticks.push_back({t + 0.5, QString::number(t + 1)});
    if (low > high)
        low = high = 254.0;
    ChartAxis y{scoreAxis(), 0, 0, {}};
    // Room above the highest line and below the lowest, the axis ending on
    // a tick past each.
    const double pad = std::max(5.0, 0.08 * (high - low));
    const std::vector<double> ticks = roundTicks(low - pad, high + pad, 6);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 10.0;
    // Both ends are moved outwards to a multiple of the step. For a range from 249 to 259 and
    // ticks 2 apart, the axis runs from 248 to 260.
    y.min = std::floor((low - pad) / step) * step;
    y.max = std::ceil((high + pad) / step) * step;
    // Each tick is computed from its number rather than by adding up steps, so rounding errors do
    // not build up; the tiny allowance keeps the last tick when its value comes out a hair above
    // the end.
    for (int i = 0; y.min + i * step <= y.max + step * 1e-9; ++i) {
        const double t = y.min + i * step;
        y.ticks.push_back({t, QString::number(t, 'f', 0)});
    }
    picCurve_->setAxes(x, y);
    picCurve_->setLines(std::move(lines));
    picCurve_->setSummary(curveSummary(reviews_));

    shown_.clear();
    grdPlayers_->setRowCount(0);
    for (std::size_t p = 0; p < reviews_.size(); ++p) {
        const review::PlayerReview &r = reviews_[p];
        // Added in step with reviews_, so that one player index serves both; showPlayer relies on
        // this.
        shown_.push_back(review::shownFigures(r, Places));
        const review::ShownFigures &f = shown_.back();
        setFigureRow(grdPlayers_, int(p),
                     {r.name, seatText(r.seat), shown(f.start), shownSigned(f.totalLuck), shown(f.totalCost),
                      r.complete ? QString::number(r.score) : expectedText(f.now)},
                     2);
    }
    grdPlayers_->resizeColumnsToContents();
    fitLastColumn(grdPlayers_);
    // The box's current index counts here, so a player chosen while the table was still being
    // worked out is the one shown.
    showPlayer(cboPlayer_->currentIndex());
}

// Fills the three tables, the line of figures and the still for one player. Everything is emptied
// first, so a player with fewer rows leaves none of the previous player's behind.
void frmReview::showPlayer(int player)
{
    // Emptying the table also drops its current cell. That is what makes selecting row 0 further
    // down count as a change, and so reach grdMoments_Click, even if row 0 was selected before.
    grdMoments_->setRowCount(0);
    grdTurns_->setRowCount(0);
    grdSteps_->setRowCount(0);
    moments_.clear();
    momentCosts_.clear();
    // True for -1 from an empty box, and for a choice made before the reviews exist; the tables
    // then stay empty.
    if (player < 0 || player >= int(reviews_.size())) {
        lblFigures_->clear();
        picStill_->showDecision(nullptr, QString());
        return;
    }
    const review::PlayerReview &r = reviews_[player];
    const review::ShownFigures &f = shown_[player];
    lblFigures_->setText(figuresText(r, f, r.complete ? finalText(r.score) : expectedText(f.now)));
    lblFigures_->setAccessibleName(lblFigures_->text());

    // The lines of the other players stand back.
    std::vector<ChartLine> lines = picCurve_->lines();
    for (ChartLine &l : lines)
        l.width = l.name == r.name ? 2.5 : 1.25;
    picCurve_->setLines(std::move(lines));

    // The costliest choices whose cost reads as more than nothing, each with
    // the cost its step shows.
    for (const Decision *d : review::costliest(r, r.decisions.size())) {
        // The pointers lead into r.decisions, so the distance from its start is the decision's
        // index, and with it the way to its rounded cost.
        const qint64 cost = f.decisionCost(std::size_t(d - r.decisions.data()));
        if (cost <= 0)
            continue;
        // The two lists grow together; a row number in the table is the index into both. A choice
        // whose shown cost is zero is in neither, and the list stops at ten.
        moments_.push_back(d);
        momentCosts_.push_back(cost);
        if (moments_.size() == 10)
            break;
    }
    for (std::size_t i = 0; i < moments_.size(); ++i) {
        const Decision &d = *moments_[i];
        setFigureRow(grdMoments_, int(i),
                     {shown(momentCosts_[i]), QString::number(d.turn + 1), diceText(d.dice), playedText(d),
                      bestText(d)},
                     0);
        for (int c = 2; c < 5; ++c)
            grdMoments_->item(int(i), c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdMoments_->resizeColumnsToContents();
    fitLastColumn(grdMoments_);
    if (moments_.empty()) {
        // An empty list has two reasons: no choice has been made yet, or no choice had a cost to
        // show.
        picStill_->showDecision(nullptr, r.decisions.empty() ? noThrowYet() : noMoments());
    } else {
        picStill_->showDecision(nullptr, chooseAMoment());
        // Selecting the first row runs grdMoments_Click, which replaces the message just set with
        // the costliest moment. Both lists must be complete by now, since the handler reads them.
        grdMoments_->setCurrentCell(0, 0);
    }

    for (std::size_t t = 0; t < r.turns.size(); ++t) {
        const review::TurnFigures &turn = r.turns[t];
        // A turn still under way has no box yet, so its box and score cells stay blank while its
        // luck and cost so far are shown.
        setFigureRow(grdTurns_, int(t),
                     {QString::number(t + 1), turn.box ? boxCaption(*turn.box) : QString(),
                      turn.box ? QString::number(turn.boxValue) : QString(), shownSigned(f.turnLuck[t]),
                      shown(f.turnCost[t]), shown(f.turnValue[t])},
                     2);
    }
    // The totals go in the row after the last turn, and are left out when there are no turns to
    // add up.
    if (!r.turns.empty())
        setFigureRow(grdTurns_, int(r.turns.size()),
                     {allTurns(), QString(), QString::number(r.score), shownSigned(f.totalLuck), shown(f.totalCost),
                      shown(f.now)},
                     2);
    grdTurns_->resizeColumnsToContents();
    fitLastColumn(grdTurns_);

    // Every point of the curve: the start, each throw with its luck, each
    // choice with its cost, and the expected final score after it.
    setFigureRow(grdSteps_, 0, {QString(), startStep(), shown(f.start), QString(), QString()}, 2);
    // Row 0 is the start, so step i goes into row i + 1, while the rounded value, luck and cost
    // are looked up by i itself.
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const review::Step &step = r.steps[i];
        const bool thrown = step.kind == review::Step::Kind::Throw;
        // Only a step that is not a throw has its decision number looked up; a throw is worded
        // from its own dice.
        const QString what = thrown ? throwStep(step.throwNumber, diceText(step.dice))
                                    : playedText(r.decisions[std::size_t(step.decision)]);
        setFigureRow(grdSteps_, int(i) + 1,
                     {QString::number(step.turn + 1), what, shown(f.value[i]), thrown ? shownSigned(f.luck[i]) : QString(),
                      thrown ? QString() : shown(f.cost[i])},
                     2);
        grdSteps_->item(int(i) + 1, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdSteps_->item(0, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdSteps_->resizeColumnsToContents();
    fitLastColumn(grdSteps_);
}

// Words the choice made. Unlike bestText, a stand is given alone, without the box to score after
// it.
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
    // The row is -1 when the table loses its current cell, as when showPlayer empties it; the
    // still is then left to showPlayer.
    if (row < 0 || row >= int(moments_.size()))
        return;
    const Decision &d = *moments_[row];
    picStill_->showDecision(&d, stillCaption(d, playedText(d), bestText(d), shown(momentCosts_[row])));
}

void frmReview::cmdClose_Click()
{
    accept();
}

}  // namespace pindrax
