#include "ui/frmGroovy.h"

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QPainter>
#include <QStringList>

namespace pindrax {

namespace {

// Outer size of the window; the bonus line needs the taller one.
constexpr int WindowWidth = 4560;
constexpr int HeightWithBonus = 1610;
constexpr int HeightWithoutBonus = 1250;
// The raised border we draw ourselves round the panels, in pixels.
constexpr int Border = 3;

constexpr int Blinks = 7;
constexpr int Steps = 7;  // frames in each shrinking, down to one piece of the word

// The word as the language writes it, its two leading blanks kept.
QString fullText()
{
    //: The five-of-a-kind celebration. Keep the two leading blanks; the word
    //: then loses its letters one at a time, a mark before it going with its
    //: first letter and the mark after it going first.
    return frmGroovy::tr("  PINDRAX !");
}

// The word in the pieces it loses one at a time: each letter, the marks
// before the word going with its first letter (a Spanish "¡"), the marks
// after it, with the blank before them, as one piece ("  PINDRAX !" gives
// P I N D R A X " !"). The blanks before the word are kept apart.
struct Pieces {
    QString lead;
    QStringList pieces;
};

Pieces piecesOf(const QString &text)
{
    Pieces p;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    p.lead = text.left(i);
    QString before;
    for (; i < text.size() && !text.at(i).isLetterOrNumber(); ++i)
        before += text.at(i);
    for (; i < text.size() && text.at(i).isLetterOrNumber(); ++i) {
        p.pieces << before + text.at(i);
        before.clear();
    }
    const QString after = before + text.mid(i);
    if (!after.trimmed().isEmpty())
        p.pieces << after;
    return p;
}

QString withoutLeadingBlanks(QString s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

// `Steps` frames from `frames`, longest first: all of them when there are as
// many, else spread evenly over them, so that the animation keeps its length
// whatever the length of the word.
QStringList spread(const QStringList &frames)
{
    if (frames.size() == Steps || frames.isEmpty())
        return frames;
    QStringList out;
    for (int i = 0; i < Steps; ++i)
        out << frames.at(qRound(double(i) * double(frames.size() - 1) / double(Steps - 1)));
    return out;
}

// The word blinks, loses its pieces from the right down to the first one and
// grows back, shows whole, loses them from the left down to the last one and
// grows back, then blinks again and stays for the last tick.
QStringList tickTexts()
{
    const QString full = fullText();
    const Pieces p = piecesOf(full);
    QStringList fromRight, fromLeft;
    for (qsizetype n = p.pieces.size() - 1; n >= 1; --n) {
        fromRight << p.lead + p.pieces.mid(0, n).join(QString());
        fromLeft << p.lead + withoutLeadingBlanks(p.pieces.mid(p.pieces.size() - n).join(QString()));
    }
    fromRight = spread(fromRight);
    fromLeft = spread(fromLeft);

    QStringList ticks;
    const auto blink = [&] {
        for (int i = 0; i < Blinks; ++i)
            ticks << (i % 2 == 0 ? full : QString());
    };
    const auto shrinkAndGrow = [&](const QStringList &frames) {
        ticks << frames;
        for (qsizetype i = frames.size() - 2; i >= 0; --i)
            ticks << frames.at(i);
    };
    blink();
    shrinkAndGrow(fromRight);
    ticks << full;
    shrinkAndGrow(fromLeft);
    blink();
    ticks << full;
    // A word of no pieces at all (an empty translation) still runs its ticks.
    while (ticks.size() < frmGroovy::TickCount)
        ticks << full;
    return ticks.mid(0, frmGroovy::TickCount);
}

}  // namespace

QString frmGroovy::tickText(int tick)
{
    if (tick < 1 || tick > TickCount)
        return fullText();
    return tickTexts().at(tick - 1);
}

frmGroovy::frmGroovy(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    // The height waits for the load, which knows whether the bonus line shows.
    setUpDialog(this, "frmGroovy", QString(), QSize(twips(WindowWidth), twips(HeightWithoutBonus)),
                DialogKind::Frameless);
    // The window says what it shows: the word as it stands now as its name,
    // the bonus line as its description (see tmrTimer_Timer and Form_Load).
    setAccessibleName(fullText().trimmed());

    const int clientWidth = twips(WindowWidth) - 2 * Border;
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->move(Border, Border);

    // The panels are drawn as wide as the area inside the border, so that
    // their right bevel shows and the word sits in the middle.
    pnlPindrax_ = new SSPanel(fullText(), client_);
    pnlPindrax_->setObjectName(QStringLiteral("pnlPindrax"));
    pnlPindrax_->setFont(serifFont(35.25, true));
    pnlPindrax_->setTextColour(bgrColour(0x00000080));
    pnlPindrax_->setBevelWidth(2);
    pnlPindrax_->setNamedByCaption(true);
    placeTwips(pnlPindrax_, 0, 0, 4575, 1155);
    pnlPindrax_->resize(clientWidth, pnlPindrax_->height());

    pnlPindrax2_ = new SSPanel(QString(), client_);
    pnlPindrax2_->setObjectName(QStringLiteral("pnlPindrax2"));
    pnlPindrax2_->setFont(sansFont(8.25, true));
    pnlPindrax2_->setTextColour(bgrColour(0x00800000));
    pnlPindrax2_->setNamedByCaption(true);
    placeTwips(pnlPindrax2_, 0, 1140, 4575, 375);
    pnlPindrax2_->resize(clientWidth, pnlPindrax2_->height());

    tmrTimer_ = new QTimer(this);
    tmrTimer_->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer_->setInterval(100);
    connect(tmrTimer_, &QTimer::timeout, this, &frmGroovy::tmrTimer_Timer);

    Form_Load();
}

void frmGroovy::Form_Load()
{
    tmrTimer_->start();
    const QString bonus = game_.PindraxBonus();
    const int height = twips(bonus.isEmpty() ? HeightWithoutBonus : HeightWithBonus);
    if (bonus.isEmpty()) {
        pnlPindrax2_->hide();
    } else {
        pnlPindrax2_->setCaption(bonus);
        fitBonusLine();
        pnlPindrax2_->show();
    }
    announceAccessibleText(this, QAccessible::DescriptionChanged, bonus);
    client_->resize(twips(WindowWidth) - 2 * Border, height - 2 * Border);
    setFixedSize(twips(WindowWidth), height);
    centreOnScreen(this);
}

// A long name in a wide face could push the line past the panel, where it
// would wrap out of sight: shrink (and at the floor narrow) it to one line.
void frmGroovy::fitBonusLine()
{
    const int margin = pnlPindrax2_->bevelWidth() + 2;
    const QSize room(pnlPindrax2_->width() - 2 * margin, pnlPindrax2_->height());
    pnlPindrax2_->setFont(fittedFont(sansFont(8.25, true), pnlPindrax2_->caption(), room));
}

void frmGroovy::tmrTimer_Timer()
{
    AnimationTick = static_cast<Int16>(AnimationTick + 1);
    pnlPindrax_->setCaption(tickText(AnimationTick));
    announceAccessibleText(this, QAccessible::NameChanged, tickText(AnimationTick).trimmed());
    // Each frame shows as it is set, even while the event loop is busy elsewhere.
    pnlPindrax_->repaint();
    if (AnimationTick >= TickCount) {
        AnimationTick = 0;
        tmrTimer_->stop();
        accept();
    }
}

void frmGroovy::paintEvent(QPaintEvent *)
{
    // A raised border two lines deep, on the light grey of the window.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(LightGrey));
    drawEdge(p, r, 0, QColor(LightGrey), QColor(0, 0, 0));
    drawEdge(p, r, 1, QColor(255, 255, 255), QColor(128, 128, 128));
}

}  // namespace pindrax
