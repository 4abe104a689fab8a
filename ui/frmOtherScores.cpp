#include "ui/frmOtherScores.h"

#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <vector>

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

// The row captions and accessible names of the card, as the main window
// shows them.
struct CellSpec {
    const char *name;
    const char *caption;
    const char *accessibleName;  // when it differs from the caption
};
constexpr std::array<CellSpec, CardCellCount> CellSpecs = {{
    {"lbl1s", "Ones", nullptr},
    {"lbl2s", "Twos", nullptr},
    {"lbl3s", "Threes", nullptr},
    {"lbl4s", "Fours", nullptr},
    {"lbl5s", "Fives", nullptr},
    {"lbl6s", "Sixes", nullptr},
    {"lbl1Tot", "Total", nullptr},
    {"lbl1Bonus", "Bonus", nullptr},
    {"lbl1STot", "Section Total", "Upper Section Total"},
    {"lbl3Kind", "Three of a Kind", nullptr},
    {"lbl4Kind", "Four of a Kind", nullptr},
    {"lblFullHouse", "Full House", nullptr},
    {"lblLowStraight", "Low Straight", nullptr},
    {"lblHighStraight", "High Straight", nullptr},
    {"lblPindrax", "Pindrax", nullptr},
    {"lblChance", "Chance", nullptr},
    {"lbl2STot", "Section Total", "Lower Section Total"},
    {"lblGrandTot", "Game Total", nullptr},
}};

QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// Blanks only, as the name boxes count them.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QGroupBox *frame(const QString &caption, const char *name, QWidget *parent)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setAccessibleName(caption.trimmed());
    f->setFont(sansFont(8.25, true));
    return f;
}

}  // namespace

frmOtherScores::frmOtherScores(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    installAccessibility();
    setObjectName(QStringLiteral("frmOtherScores"));
    setWindowTitle(QStringLiteral("Pindrax - Player Scores"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(sansFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(LightGrey));
    pal.setColor(QPalette::Button, QColor(LightGrey));
    // Disabled captions in dark grey: the default disabled grey vanishes on this background.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(twips(ClientWidth), twips(ClientHeight));

    panel6_ = new SSPanel(QStringLiteral("Click on the required player to view their scores"), this);
    panel6_->setObjectName(QStringLiteral("SSPanel6"));
    panel6_->setDock(SSPanel::Dock::Top);
    panel6_->setNamedByCaption(true);
    placeTwips(panel6_, 0, 0, ClientWidth, PanelHeight);

    buildPlayerFrame();
    buildCard();
    Form_Load();
}

void frmOtherScores::buildPlayerFrame()
{
    fraPlayer_ = frame(QStringLiteral(" Choose Player "), "fraPlayer", this);
    placeTwips(fraPlayer_, 60, PanelHeight + 60, PlayerFrameWidth, PlayerFrameHeight);

    label1_ = new Label(QStringLiteral("Score"), fraPlayer_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    placeTwips(label1_, 1575, 285, 555, 195);

    for (int i = 0; i < MaxPlayers; ++i) {
        const int top = 495 + RowPitch * i;
        auto *opt = new QRadioButton(fraPlayer_);
        opt->setObjectName(indexed("optPlayer", i));
        opt->setFont(sansFont());
        placeTwips(opt, 120, top, 1455, 285);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optPlayer_Click(i); });
        optPlayer_[i] = opt;
        setPlayerCaption(i, QStringLiteral("Player %1").arg(i + 1));

        auto *score = new Label(QStringLiteral("0"), fraPlayer_);
        score->setObjectName(indexed("lblScores", i));
        score->setBorder(true);
        score->setAlignment(Qt::AlignCenter);
        score->setAccessibleName(QStringLiteral("Score of player %1").arg(i + 1));
        score->setDescribesCaption(true);
        placeTwips(score, 1635, top + 15, 435, 255);
        lblScores_[i] = score;
    }
    optPlayer_[0]->setChecked(true);

    cmdExit_ = new SSCommand(QStringLiteral("Return to Game"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setNamedByCaption(true);
    placeTwips(cmdExit_, 330, PanelHeight + 60 + PlayerFrameHeight + 75, 1650, 420);
    connect(cmdExit_, &SSCommand::clicked, this, &frmOtherScores::cmdExit_Click);
}

void frmOtherScores::buildCard()
{
    fraBlock1_ = frame(QStringLiteral(" Players Current Score Card "), "fraBlock1", this);
    cardCaption_ = fraBlock1_->title();
    placeTwips(fraBlock1_, 60 + PlayerFrameWidth + 60, PanelHeight + 60,
               ClientWidth - PlayerFrameWidth - 180, 3195);

    // The main window's card, a little tighter to leave room for the names:
    // each section is three stacked panels, a row is 300 twips and a cell
    // 555 x 255.
    struct Stack {
        const char *name;
        int left, width;
        std::array<int, 3> heights;
        std::array<std::vector<int>, 3> rows;  // cells in each panel
    };
    const std::array<Stack, 2> stacks = {{
        {"pnlUpper", 120, 1725, {1845, 645, 345},
         {std::vector<int>{Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s},
          std::vector<int>{Cell1Tot, Cell1Bonus}, std::vector<int>{Cell1STot}}},
        {"pnlLower", 1905, 1905, {2145, 345, 345},
         {std::vector<int>{Cell3Kind, Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight,
                           CellPindrax, CellChance},
          std::vector<int>{Cell2STot}, std::vector<int>{CellGrandTot}}},
    }};
    for (const Stack &stack : stacks) {
        int top = 285;
        for (int k = 0; k < 3; ++k) {
            auto *panel = new SSPanel(QString(), fraBlock1_);
            panel->setObjectName(indexed(stack.name, k));
            placeTwips(panel, stack.left, top, stack.width, stack.heights[k]);
            const int rowCount = int(stack.rows[k].size());
            int rowTop = (stack.heights[k] - (rowCount * 300 - 45)) / 2;
            for (int c : stack.rows[k]) {
                const CellSpec &spec = CellSpecs[c];
                const bool box = isBoxCell(c);
                auto *caption = new Label(QLatin1String(spec.caption), panel);
                caption->setObjectName(QStringLiteral("lblCaption_%1").arg(QLatin1String(spec.name)));
                caption->setFont(sansFont(8.25, c == CellGrandTot));
                caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                placeTwips(caption, 90, rowTop, stack.width - 555 - 180, 255);

                auto *cell = new Label(QString(), panel);
                cell->setObjectName(QLatin1String(spec.name));
                cell->setBorder(true);
                cell->setAlignment(Qt::AlignCenter);
                cell->setFont(sansFont(8.25, true));
                cell->setBackColour(box ? White : LightGrey);
                cell->setAccessibleName(QLatin1String(spec.accessibleName ? spec.accessibleName : spec.caption));
                cell->setDescribesCaption(true);
                setAccessibleRole(cell, QAccessible::Cell);
                caption->setBuddy(cell);
                placeTwips(cell, stack.width - 555 - 90, rowTop, 555, 255);
                if (box)
                    connect(cell, &Label::change, this, [this, c] { lblBox_Change(c); });
                cells_[c] = cell;
                rowTop += 300;
            }
            top += stack.heights[k];
        }
    }
}

void frmOtherScores::Form_Load()
{
    const int count = game_.data().State.PlayerCount;
    const Board &board = game_.board();
    for (int i = 0; i < MaxPlayers; ++i) {
        if (i < count) {
            setPlayerCaption(i, board.playerCaption(i));
            lblScores_[i]->setCaption(board.score(i));
        } else {
            optPlayer_[i]->setEnabled(false);
            lblScores_[i]->setEnabled(false);
        }
    }
    setCardCaption(0);
    // The first player is shown whoever is on turn.
    ShowPlayerCard(0);
    centreOnScreen(this);
}

void frmOtherScores::setPlayerCaption(int i, const QString &caption)
{
    captions_[i] = caption;
    optPlayer_[i]->setText(literalCaption(caption));
    optPlayer_[i]->setAccessibleName(caption);
}

void frmOtherScores::setCardCaption(int player)
{
    cardCaption_ = trimBlanks(captions_[player]) + QStringLiteral("'s Current Score Card");
    fraBlock1_->setTitle(literalCaption(cardCaption_));
    fraBlock1_->setAccessibleName(cardCaption_);
}

void frmOtherScores::optPlayer_Click(int index)
{
    if (index < 0 || index >= MaxPlayers)
        return;
    optPlayer_[index]->setChecked(true);
    setCardCaption(index);
    ShowPlayerCard(index);
}

void frmOtherScores::ShowPlayerCard(int player)
{
    if (player < 0 || player >= MaxPlayers)
        return;
    const ScoreCard &card = game_.data().Cards[player];
    for (int c = 0; c < CardCellCount; ++c)
        cells_[c]->setCaption(card[c]);
}

void frmOtherScores::lblBox_Change(int c)
{
    cells_[c]->setBackColour(cells_[c]->caption().isEmpty() ? White : LightGrey);
}

void frmOtherScores::cmdExit_Click()
{
    accept();
}

}  // namespace pindrax
