#include "ui/frmPlayers.h"

#include "game/Players.h"
#include "ui/SelectAllText.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <algorithm>

namespace pindrax {

namespace {

// The client area under the title bar; the frame and the two buttons below it
// fill it with a small margin all round. The seats' column stands to the right
// of the frame, row by row beside the names.
constexpr int ClientWidth = 5385;
constexpr int ClientHeight = 3300;

constexpr int RowTop = 510;    // first row inside the frame, under the heading
constexpr int RowPitch = 360;  // one row per player
constexpr int RowHeight = 315;
constexpr int CountLeft = 240;
constexpr int CountWidth = 480;
constexpr int NameLeft = 840;
constexpr int NameWidth = 1815;
constexpr int SeatFrameLeft = 3060;
constexpr int SeatFrameWidth = 2205;
constexpr int SeatLeft = 120;
constexpr int SeatWidth = 1965;

// The seat choices, in the order of Seat: a person, then the computer from
// its easiest level to its best.
constexpr std::array<const char *, 5> SeatCaptions = {
    QT_TRANSLATE_NOOP("pindrax::frmPlayers", "Person"), QT_TRANSLATE_NOOP("pindrax::frmPlayers", "Beginner Computer"),
    QT_TRANSLATE_NOOP("pindrax::frmPlayers", "Casual Computer"), QT_TRANSLATE_NOOP("pindrax::frmPlayers", "Good Computer"),
    QT_TRANSLATE_NOOP("pindrax::frmPlayers", "Expert Computer")};

}  // namespace

frmPlayers::frmPlayers(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    // No title-bar buttons: the players leave it through Accept or Cancel (or Escape).
    setUpDialog(this, "frmPlayers", tr("Player Options"), QSize(twips(ClientWidth), twips(ClientHeight)),
                DialogKind::Titled);

    buildControls();
    Form_Load();
}

void frmPlayers::buildControls()
{
    // The buttons come first so that the focus chain starts on Accept.
    cmdOK_ = new QPushButton(tr("&Accept"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setAccessibleName(withoutMnemonic(cmdOK_->text()));
    cmdOK_->setDefault(true);
    placeTwips(cmdOK_, 240, 2880, 1215, 330);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPlayers::cmdOK_Click);

    cmdCancel_ = new QPushButton(tr("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAccessibleName(withoutMnemonic(cmdCancel_->text()));
    placeTwips(cmdCancel_, 1620, 2880, 1215, 330);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPlayers::cmdCancel_Click);

    frame1_ = new Frame(tr(" Number of Players "), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1_, 120, 60, 2835, 2730);

    label1_ = new Label(tr("Player Names"), frame1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTwips(label1_, NameLeft, 285, NameWidth, 195);

    for (int i = 0; i < MaxPlayers; ++i) {
        const int top = RowTop + RowPitch * i;

        auto *count = new QRadioButton(QString::number(i + 1), frame1_);
        count->setObjectName(indexedName("optNumPlayers", i));
        count->setFont(sansFont(8.25, true));
        // "1" alone says little to someone who cannot see the column heading.
        count->setAccessibleName(i == 0 ? tr("1 player")
                                        : tr("%1 players").arg(i + 1));
        placeTwips(count, CountLeft, top, CountWidth, RowHeight);
        optNumPlayers_[i] = count;

        auto *name = new QLineEdit(QCoreApplication::translate("Players", "Player %1").arg(i + 1), frame1_);
        name->setObjectName(indexedName("txtPlayer", i));
        name->setFont(sansFont());
        name->setMaxLength(MaxNameLength);
        name->setAccessibleName(tr("Name of player %1").arg(i + 1));
        placeTwips(name, NameLeft, top, NameWidth, RowHeight);
        name->setVisible(i == 0);
        name->installEventFilter(this);
        txtPlayer_[i] = name;
    }
    optNumPlayers_[0]->setChecked(true);
    // From here on a button that becomes selected, whether clicked, chosen
    // from the keyboard or by assistive technology, runs the Click handler.
    for (int i = 0; i < MaxPlayers; ++i)
        onSelected(optNumPlayers_[i], this, [this, i] { optNumPlayers_Click(i); });

    fraSeat_ = new Frame(tr(" Played By "), this);
    fraSeat_->setObjectName(QStringLiteral("fraSeat"));
    placeTwips(fraSeat_, SeatFrameLeft, 60, SeatFrameWidth, 2730);
    for (int i = 0; i < MaxPlayers; ++i) {
        auto *seat = new QComboBox(fraSeat_);
        seat->setObjectName(indexedName("cboSeat", i));
        seat->setFont(sansFont());
        for (const char *caption : SeatCaptions)
            seat->addItem(tr(caption));
        seat->setAccessibleName(tr("Who plays seat %1").arg(i + 1));
        // On Linux assistive technology names a combo box by its choice
        // ("Person"); the description tells the seats apart.
        seat->setAccessibleDescription(seat->accessibleName());
        placeTwips(seat, SeatLeft, RowTop + RowPitch * i, SeatWidth, RowHeight);
        seat->setVisible(i == 0);
        connect(seat, &QComboBox::currentIndexChanged, this, [this, i] { cboSeat_Click(i); });
        cboSeat_[i] = seat;
    }

    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, optNumPlayers_[0]);
    for (int i = 1; i < MaxPlayers; ++i)
        setTabOrder(optNumPlayers_[i - 1], optNumPlayers_[i]);
    setTabOrder(optNumPlayers_[MaxPlayers - 1], txtPlayer_[0]);
    for (int i = 1; i < MaxPlayers; ++i)
        setTabOrder(txtPlayer_[i - 1], txtPlayer_[i]);
    setTabOrder(txtPlayer_[MaxPlayers - 1], cboSeat_[0]);
    for (int i = 1; i < MaxPlayers; ++i)
        setTabOrder(cboSeat_[i - 1], cboSeat_[i]);
    cmdOK_->setFocus();
}

void frmPlayers::Form_Load()
{
    GameState &s = game_.data().State;
    const int k = std::clamp(int(s.PlayerCount), 1, MaxPlayers) - 1;
    optNumPlayers_[k]->setChecked(true);
    optNumPlayers_Click(k);
    for (int i = 0; i <= k; ++i) {
        txtPlayer_[i]->setText(game_.model().playerName(i));
        seatShown_[i] = game_.model().seat(i);
        cboSeat_[i]->setCurrentIndex(static_cast<int>(seatShown_[i]));
    }
    savedPlayerCount_ = s.PlayerCount;
    centreOnScreen(this);
}

void frmPlayers::optNumPlayers_Click(int index)
{
    for (int i = 0; i < MaxPlayers; ++i) {
        txtPlayer_[i]->setVisible(i <= index);
        cboSeat_[i]->setVisible(i <= index);
    }
    game_.data().State.PlayerCount = static_cast<Int16>(index + 1);
}

bool frmPlayers::eventFilter(QObject *watched, QEvent *event)
{
    const auto box = std::find(txtPlayer_.begin(), txtPlayer_.end(), watched);
    if (box != txtPlayer_.end()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Switching to another window or opening a box's context menu is not
        // entering or leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int index = int(box - txtPlayer_.begin());
            if (event->type() == QEvent::FocusIn)
                txtPlayer_GotFocus(index);
            else
                txtPlayer_LostFocus(index);
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmPlayers::seatCaption(Seat seat)
{
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(seat), 0, int(SeatCaptions.size()) - 1));
    return tr(SeatCaptions[index]);
}

Seat frmPlayers::seatChosen(int i) const
{
    return static_cast<Seat>(std::clamp(cboSeat_.at(i)->currentIndex(), 0, int(SeatCaptions.size()) - 1));
}

void frmPlayers::cboSeat_Click(int index)
{
    // A name nobody has typed follows the seat: "Player 2" becomes "Expert 2".
    const Seat seat = seatChosen(index);
    QLineEdit *box = txtPlayer_[index];
    if (box->text() == defaultPlayerName(seatShown_[index], index))
        box->setText(defaultPlayerName(seat, index));
    seatShown_[index] = seat;
}

bool frmPlayers::seatsChanged() const
{
    for (int i = 0; i < game_.data().State.PlayerCount; ++i)
        if (seatChosen(i) != game_.model().seat(i))
            return true;
    return false;
}

void frmPlayers::txtPlayer_GotFocus(int)
{
    SelectAllText();
    // A mouse click that gives the focus goes on to place the cursor, which
    // drops the selection; selecting again once the click is done keeps it.
    QTimer::singleShot(0, this, [] { SelectAllText(); });
}

void frmPlayers::txtPlayer_LostFocus(int index)
{
    applyNameRuleTo(index);
}

void frmPlayers::applyNameRuleTo(int index)
{
    QLineEdit *box = txtPlayer_[index];
    const QString ruled = applyNameRule(box->text());
    if (ruled != box->text())
        box->setText(ruled);
}

void frmPlayers::cmdOK_Click()
{
    GameState &s = game_.data().State;
    Model &model = game_.model();

    if (game_.GameInProgress() && (s.PlayerCount != savedPlayerCount_ || seatsChanged())) {
        const MsgBoxAnswer answer = game_.host().messageBox(
            tr("Player Details Changed.\r"
                           "New Game Required To Include Changes.\r"
                           "Are You Sure You Want To Quit The Current Game?"),
            MsgBoxStyle::YesNo, QStringLiteral("Pindrax"));
        // Only a clear Yes abandons the game; the dialog stays open with its choices.
        if (answer != MsgBoxAnswer::Yes)
            return;
        game_.NewGame(NewGameQuestion::DontAsk);
    }

    // The main window's own rule puts the selection back on the player on turn.
    model.selectPlayer(0);
    game_.optPlayer_Click(0);

    for (int i = 0; i < MaxPlayers; ++i)
        applyNameRuleTo(i);

    for (int i = 0; i < MaxPlayers; ++i) {
        if (i >= s.PlayerCount) {
            model.setPlayerSeated(i, false);
            continue;
        }
        const QString name = acceptedPlayerName(txtPlayer_[i]->text(), i);
        txtPlayer_[i]->setText(name);
        model.setSeat(i, seatChosen(i));
        model.setPlayerSeated(i, true);
        model.setPlayerName(i, name);
    }

    game_.ApplyPlayerLayout();
    game_.rememberPlayers();
    accept();
}

void frmPlayers::cmdCancel_Click()
{
    // done() puts the count back and drops the typed names.
    reject();
}

void frmPlayers::done(int result)
{
    if (result != Accepted)
        game_.data().State.PlayerCount = savedPlayerCount_;
    QDialog::done(result);
}

}  // namespace pindrax
