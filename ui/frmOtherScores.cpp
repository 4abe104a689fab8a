/*
 * Builds a dialog whose player buttons pick the score card displayed in the right-hand frame. The
 * constructor lays out both halves, wires the buttons and then lets Form_Load copy names and
 * running scores from the model. Those are read once, while the card is read afresh at each
 * selection. A selected button leads through optPlayer_Click to the frame title and
 * ShowPlayerCard, and a caption change in a box cell leads on to lblBox_Change, which recolours
 * it.
 */
#include "ui/frmOtherScores.h"

#include "ui/ScoreCardView.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

namespace pindrax {

namespace {

// The client area under the title bar. The player list with its button sits
// on the left, the card on the right, both under the hint panel.
constexpr int ClientWidth = 6300;
constexpr int ClientHeight = 3600;
constexpr int PanelHeight = 315;
constexpr int RowPitch = 360;
// Wide enough for the names players actually type; the card takes the rest.
constexpr int PlayerFrameWidth = 2190;
constexpr int PlayerFrameHeight = 2655;

// The main window's card, a little tighter to leave room for the names.
constexpr CardLayout Card = {
    .top = 285,
    .sections = {{{.left = 120, .width = 1725, .heights = {1845, 645, 345}},
                  {.left = 1905, .width = 1905, .heights = {2145, 345, 345}}}},
    .captionLeft = 90,
    .cellRight = 90,
};

// Blanks only, as the name boxes count them.
QString trimBlanks(const QString &text)
{
    // Two indexes close in from the ends: for "  Ann Lee " first stops at 2 and last at 9, giving
    // the 7 characters "Ann Lee". Tabs and inner blanks stay. A text of blanks alone gives an
    // empty string, as first reaches the end and the second loop stops at once.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

frmOtherScores::frmOtherScores(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    setUpDialog(this, "frmOtherScores", tr("Pindrax - Player Scores"),
                QSize(twips(ClientWidth), twips(ClientHeight)), DialogKind::Titled);

    panel6_ = new SSPanel(tr("Click on the required player to view their scores"), this);
    panel6_->setObjectName(QStringLiteral("SSPanel6"));
    panel6_->setNamedByCaption(true);
    placeTwips(panel6_, 0, 0, ClientWidth, PanelHeight);

    // Both halves must exist before the buttons are connected: buildPlayerFrame already checks
    // button 0, and optPlayer_Click needs the card frame and its cells.
    buildPlayerFrame();
    buildCard();
    // A button that becomes selected, whether clicked, chosen from the
    // keyboard or by assistive technology, runs the Click handler.
    for (int i = 0; i < MaxPlayers; ++i)
        onSelected(optPlayer_[i], this, [this, i] { optPlayer_Click(i); });
    Form_Load();
}

void frmOtherScores::buildPlayerFrame()
{
    fraPlayer_ = new Frame(tr(" Choose Player "), this);
    fraPlayer_->setObjectName(QStringLiteral("fraPlayer"));
    placeTwips(fraPlayer_, 60, PanelHeight + 60, PlayerFrameWidth, PlayerFrameHeight);

    label1_ = new Label(tr("Score"), fraPlayer_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    placeTwips(label1_, 1575, 285, 555, 195);

    for (int i = 0; i < MaxPlayers; ++i) {
        const int top = 495 + RowPitch * i;
        auto *opt = new NameButton(fraPlayer_);
        opt->setObjectName(indexedName("optPlayer", i));
        opt->setFont(sansFont());
        placeTwips(opt, 120, top, 1455, 285);
        optPlayer_[i] = opt;
        setPlayerCaption(i, QCoreApplication::translate("Players", "Player %1").arg(i + 1));

        auto *score = new Label(QStringLiteral("0"), fraPlayer_);
        score->setObjectName(indexedName("lblScores", i));
        score->setBorder(true);
        score->setAlignment(Qt::AlignCenter);
        score->setAccessibleName(tr("Score of player %1").arg(i + 1));
        score->setDescribesCaption(true);
        placeTwips(score, 1635, top + 15, 435, 255);
        lblScores_[i] = score;
    }
    optPlayer_[0]->setChecked(true);

    cmdExit_ = new SSCommand(tr("Return to Game"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setNamedByCaption(true);
    // Centred under the player frame: 330 to 1980 and 60 to 2250 share the middle 1155.
    placeTwips(cmdExit_, 330, PanelHeight + 60 + PlayerFrameHeight + 75, 1650, 420);
    connect(cmdExit_, &SSCommand::clicked, this, &frmOtherScores::cmdExit_Click);
}

void frmOtherScores::buildCard()
{
    fraBlock1_ = new Frame(tr(" Players Current Score Card "), this);
    fraBlock1_->setObjectName(QStringLiteral("fraBlock1"));
    cardCaption_ = fraBlock1_->title();
    // The three gaps of 60 make up the 180: the card starts at 2310, is 3930 wide and ends at 6240
    // of 6300.
    placeTwips(fraBlock1_, 60 + PlayerFrameWidth + 60, PanelHeight + 60,
               ClientWidth - PlayerFrameWidth - 180, 3195);

    cells_ = buildScoreCard(fraBlock1_, Card);
    for (int c : BoxCells)
        connect(cells_[c], &Label::change, this, [this, c] { lblBox_Change(c); });
}

void frmOtherScores::Form_Load()
{
    const int count = game_.data().State.PlayerCount;
    const Model &model = game_.model();
    for (int i = 0; i < MaxPlayers; ++i) {
        if (i < count) {
            setPlayerCaption(i, model.playerName(i));
            lblScores_[i]->setCaption(QString::number(model.score(i)));
        } else {
            // Seats beyond the player count keep the "Player N" caption and the 0 given when they
            // were built.
            optPlayer_[i]->setEnabled(false);
            lblScores_[i]->setEnabled(false);
        }
    }
    // Has to follow the loop, since the title is made from captions_[0].
    setCardCaption(0);
    // The first player is shown whoever is on turn.
    ShowPlayerCard(0);
    centreOnScreen(this);
}

void frmOtherScores::setPlayerCaption(int i, const QString &caption)
{
    captions_[i] = caption;
    optPlayer_[i]->setName(caption);
    optPlayer_[i]->setAccessibleName(caption);
}

void frmOtherScores::setCardCaption(int player)
{
    // The index is not checked here; optPlayer_Click rejects a bad one before calling.
    cardCaption_ = tr("%1's Current Score Card").arg(trimBlanks(captions_[player]));
    fraBlock1_->setTitle(literalCaption(cardCaption_));
    fraBlock1_->setAccessibleName(cardCaption_);
}

void frmOtherScores::optPlayer_Click(int index)
{
    if (index < 0 || index >= MaxPlayers)
        return;
    // For a call from code rather than from the button. If this selects the button and so runs the
    // handler again, the inner call finds it checked already and goes no deeper.
    optPlayer_[index]->setChecked(true);
    setCardCaption(index);
    ShowPlayerCard(index);
}

void frmOtherScores::ShowPlayerCard(int player)
{
    // Fills the cells only: called on its own, it leaves the frame title and the checked button on
    // the player chosen before.
    if (player < 0 || player >= MaxPlayers)
        return;
    const ScoreCard &card = game_.data().Cards[player];
    for (int c = 0; c < CardCellCount; ++c)
        cells_[c]->setCaption(cellText(card[c]));
}

void frmOtherScores::lblBox_Change(int c)
{
    colourBox(cells_[c]);
}

void frmOtherScores::cmdExit_Click()
{
    accept();
}

}  // namespace pindrax
