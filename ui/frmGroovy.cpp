#include "ui/frmGroovy.h"

#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QPainter>
#include <array>

namespace pindrax {

namespace {

// Outer size of the window; the bonus line needs the taller one.
constexpr int WindowWidth = 4560;
constexpr int HeightWithBonus = 1610;
constexpr int HeightWithoutBonus = 1250;
// The raised border we draw ourselves round the panels, in pixels.
constexpr int Border = 3;

constexpr const char *Full = "  PINDRAX !";

// The word blinks, loses its letters from the right and grows back, shows
// whole, loses them from the left and grows back, then blinks again and
// stays for the last tick.
constexpr std::array<const char *, frmGroovy::TickCount> TickTexts = {{
    Full, "", Full, "", Full, "", Full,                                     // 1-7
    "  PINDRAX", "  PINDRA", "  PINDR", "  PIND", "  PIN", "  PI", "  P",  // 8-14
    "  PI", "  PIN", "  PIND", "  PINDR", "  PINDRA", "  PINDRAX",          // 15-20
    Full,                                                                   // 21
    "  INDRAX !", "  NDRAX !", "  DRAX !", "  RAX !", "  AX !", "  X !", "  !",  // 22-28
    "  X !", "  AX !", "  RAX !", "  DRAX !", "  NDRAX !", "  INDRAX !",        // 29-34
    Full, "", Full, "", Full, "", Full,                                     // 35-41
    Full,                                                                   // 42
}};

}  // namespace

QString frmGroovy::tickText(int tick)
{
    if (tick < 1 || tick > TickCount)
        return QLatin1String(Full);
    return QLatin1String(TickTexts[static_cast<std::size_t>(tick - 1)]);
}

frmGroovy::frmGroovy(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    // The height waits for the load, which knows whether the bonus line shows.
    setUpDialog(this, "frmGroovy", QString(), QSize(twips(WindowWidth), twips(HeightWithoutBonus)),
                DialogKind::Frameless);
    // The window says what it shows: the word as it stands now as its name,
    // the bonus line as its description (see tmrTimer_Timer and Form_Load).
    setAccessibleName(QLatin1String(Full).trimmed());

    const int clientWidth = twips(WindowWidth) - 2 * Border;
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->move(Border, Border);

    // The panels are drawn as wide as the area inside the border, so that
    // their right bevel shows and the word sits in the middle.
    pnlPindrax_ = new SSPanel(QLatin1String(Full), client_);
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
