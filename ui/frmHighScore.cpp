#include "ui/frmHighScore.h"

#include "game/Settings.h"
#include "platform/Format.h"
#include "platform/LightPalette.h"
#include "scores/HighScoreTable.h"
#include "ui/FigureTable.h"
#include "ui/SelectAllText.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QKeyEvent>

namespace pindrax {

namespace {

// Window sizes are given as outer sizes, title bar and borders included;
// the client area is what is left inside them.
constexpr int OuterWidth = 5010;
constexpr int BorderWidth = 90;     // both side borders
constexpr int TitleAndBorders = 405; // title bar and the top and bottom borders
constexpr int EntryHeight = 4800;    // outer, with the congratulation and the name box
constexpr int ViewHeight = 4125;     // outer, table and buttons only

// The table: a heading line, then one row every 240 twips.
constexpr int FrameLeft = 60, FrameTop = 60, FrameWidth = 4815, FrameHeight = 3000;
constexpr int HeadingTop = 150;
constexpr int FirstRowTop = 435;
constexpr int RowPitch = 240;
constexpr int RowHeight = 225;

struct Column {
    int left, width;
};
// The name takes all the room that "10.", "32767" and "28 May 26" leave.
constexpr Column NumberColumn = {90, 300};
constexpr Column NameColumn = {450, 2820};
constexpr Column ScoreColumn = {3300, 510};
constexpr Column DateColumn = {3930, 825};

// Buttons under the table; the congratulation and the name box below them
// only show while a name is being entered.
constexpr int ButtonTop = 3150, ButtonHeight = 375;
constexpr int ClearLeft = 60, ClearWidth = 1680;
constexpr int OKLeft = 1800, OKEntryLeft = 980, OKWidth = 3075;
constexpr int Show1Top = 3600, Show1Height = 255;
constexpr int Show2Left = 60, Show2Top = 3930, Show2Width = 1995, Show2Height = 255;
constexpr int NameLeft = 2100, NameTop = 3900, NameWidth = 2775, NameHeight = 315;

constexpr QRgb Red = ReadableRed;
constexpr QRgb DarkBlue = bgrColour(0x00800000);
constexpr QRgb Black = bgrColour(0x00000000);

// A stored date as the player reads dates (shownDate). The stored text
// itself never changes, so a table written in one language reads the same
// in every other; a text the game did not write is shown as it is.
QString shownStoredDate(const QString &stored)
{
    const std::optional<QDate> date = storedDate(stored);
    return date ? shownDate(*date) : stored;
}

QSize clientSize(int outerHeight)
{
    return QSize(twips(OuterWidth - BorderWidth), twips(outerHeight - TitleAndBorders));
}

Label *tableLabel(const QString &caption, QWidget *parent, Column column, int top,
                  Qt::Alignment horizontal = Qt::AlignLeft)
{
    auto *l = new Label(caption, parent);
    l->setAlignment(horizontal | Qt::AlignVCenter);
    placeTwips(l, column.left, top, column.width, RowHeight);
    return l;
}

Label *heading(const QString &caption, const char *name, QWidget *parent, Column column,
               Qt::Alignment horizontal = Qt::AlignLeft)
{
    Label *l = tableLabel(caption, parent, column, HeadingTop, horizontal);
    l->setObjectName(QLatin1String(name));
    QFont f = sansFont(8.25, true);
    f.setUnderline(true);
    l->setFont(f);
    l->setAccessibleName(caption);
    return l;
}

}  // namespace

frmHighScore::frmHighScore(Game &game, QWidget *parent) : QDialog(parent), game_(game)
{
    setUpDialog(this, "frmHighScore", tr("Pindrax High Scores"), clientSize(EntryHeight),
                DialogKind::Titled);

    frmScores_ = new Frame(QString(), this);
    frmScores_->setObjectName(QStringLiteral("frmScores"));
    frmScores_->setAccessibleName(tr("High Scores"));
    placeTwips(frmScores_, FrameLeft, FrameTop, FrameWidth, FrameHeight);

    Label2_ = heading(tr("Player Name"), "Label2", frmScores_, NameColumn);
    Label3_ = heading(tr("Score"), "Label3", frmScores_, ScoreColumn, Qt::AlignRight);
    Label4_ = heading(tr("Date"), "Label4", frmScores_, DateColumn);

    for (int r = 0; r < HighScores::Size; ++r) {
        const int top = FirstRowTop + RowPitch * r;
        const auto i = static_cast<std::size_t>(r);
        const QString position = QString::number(r + 1);

        Label *number = tableLabel(position + QLatin1Char('.'), frmScores_, NumberColumn, top,
                                   Qt::AlignRight);
        number->setObjectName(indexedName("Label1", r));
        number->setAccessibleName(tr("Position %1").arg(position));
        Label1_[i] = number;

        // Names and dates are whatever was typed or stored: the labels show
        // them as plain text and carry them as their accessible description.
        const auto entry = [&](const QString &caption, const char *name, const char *what, Column column,
                               Qt::Alignment horizontal) {
            Label *l = tableLabel(caption, frmScores_, column, top, horizontal);
            l->setObjectName(indexedName(name, r));
            l->setAccessibleName(tr(what).arg(position));
            l->setDescribesCaption(true);
            return l;
        };
        lblName_[i] = entry(tr("Name"), "lblName", QT_TR_NOOP("Name at position %1"), NameColumn, Qt::AlignLeft);
        lblName_[i]->setFitsCaption(true);
        lblScore_[i] = entry(QStringLiteral("0"), "lblScore", QT_TR_NOOP("Score at position %1"), ScoreColumn, Qt::AlignRight);
        lblDate_[i] = entry(QString(), "lblDate", QT_TR_NOOP("Date at position %1"), DateColumn, Qt::AlignLeft);
    }

    cmdClearScores_ = new QPushButton(tr(" Clear High Scores"), this);
    cmdClearScores_->setObjectName(QStringLiteral("cmdClearScores"));
    cmdClearScores_->setAccessibleName(withoutMnemonic(cmdClearScores_->text()));
    placeTwips(cmdClearScores_, ClearLeft, ButtonTop, ClearWidth, ButtonHeight);
    connect(cmdClearScores_, &QPushButton::clicked, this, &frmHighScore::cmdClearScores_Click);

    cmdOK_ = new QPushButton(tr("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setFont(sansFont(8.25, true));
    cmdOK_->setDefault(true);
    cmdOK_->setAccessibleName(withoutMnemonic(cmdOK_->text()));
    placeTwips(cmdOK_, OKLeft, ButtonTop, OKWidth, ButtonHeight);
    connect(cmdOK_, &QPushButton::clicked, this, &frmHighScore::cmdOK_Click);

    lblShow1_ = new Label(tr("Congratulations, you have got a high score !!!"), this);
    lblShow1_->setObjectName(QStringLiteral("lblShow1"));
    {
        QFont f = sansFont(8.25, true);
        f.setItalic(true);
        f.setUnderline(true);
        lblShow1_->setFont(f);
    }
    lblShow1_->setForeColour(Red);
    lblShow1_->setAlignment(Qt::AlignCenter);
    lblShow1_->setAccessibleName(lblShow1_->caption());
    placeTwips(lblShow1_, FrameLeft, Show1Top, FrameWidth, Show1Height);
    lblShow1_->setVisible(false);

    lblShow2_ = new Label(tr("Please enter your name:"), this);
    lblShow2_->setObjectName(QStringLiteral("lblShow2"));
    lblShow2_->setFont(sansFont(8.25, true));
    lblShow2_->setForeColour(DarkBlue);
    lblShow2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblShow2_->setAccessibleName(lblShow2_->caption());
    placeTwips(lblShow2_, Show2Left, Show2Top, Show2Width, Show2Height);
    lblShow2_->setVisible(false);

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setMaxLength(25);
    {
        QPalette white = txtName_->palette();
        white.setColor(QPalette::Base, QColor(White));
        txtName_->setPalette(white);
    }
    txtName_->setAccessibleName(tr("Your name"));
    lblShow2_->setBuddy(txtName_);
    placeTwips(txtName_, NameLeft, NameTop, NameWidth, NameHeight);
    txtName_->setVisible(false);
    connect(txtName_, &QLineEdit::textChanged, this, &frmHighScore::txtName_Change);
    // A long name shows whole while it is typed, as it will in the table.
    const QFont nameFont = txtName_->font();
    connect(txtName_, &QLineEdit::textChanged, this, [this, nameFont](const QString &text) {
        txtName_->setFont(fittedFont(nameFont, text, QSize(txtName_->width() - 8, txtName_->height() - 4)));
    });

    setTabOrder(txtName_, cmdOK_);
    setTabOrder(cmdOK_, cmdClearScores_);

    Form_Load();
}

void frmHighScore::setWindowHeight(int outerTwips)
{
    setFixedSize(clientSize(outerTwips));
}

void frmHighScore::setRowColour(int row, QRgb colour)
{
    const auto i = static_cast<std::size_t>(row);
    lblName_[i]->setForeColour(colour);
    lblScore_[i]->setForeColour(colour);
    lblDate_[i]->setForeColour(colour);
}

void frmHighScore::showTable()
{
    const HighScores &scores = game_.data().Scores;
    for (int r = 0; r < HighScores::Size; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const HighScoreEntry &entry = scores[r + 1];
        lblName_[i]->setCaption(entry.Name);
        lblDate_[i]->setCaption(shownStoredDate(entry.Date));
        lblScore_[i]->setCaption(QString::number(entry.Score));
    }
}

void frmHighScore::Form_Load()
{
    GameState &s = game_.data().State;
    // Opened to be read: what other runs of the game have stored since shows too.
    if (!s.NewHighScore)
        game_.refreshHighScores();
    showTable();
    if (s.NewHighScore) {
        game_.PlaySoundEvent(SoundEvent::HighScore);
        // The game knows where it has just put the score. An empty name alone
        // could point at another entry, since a failed settings read leaves
        // names empty too.
        const int position = game_.newEntryPosition();
        if (position >= 1 && position <= HighScores::Size) {
            NewEntryRow = position - 1;
        } else {
            for (int r = 0; r < HighScores::Size; ++r)
                if (lblName_[static_cast<std::size_t>(r)]->caption().isEmpty())
                    NewEntryRow = r;
        }
        setRowColour(NewEntryRow, Red);
        setWindowHeight(EntryHeight);
        cmdClearScores_->setVisible(false);
        placeTwips(cmdOK_, OKEntryLeft, ButtonTop, OKWidth, ButtonHeight);
        lblShow1_->setVisible(true);
        lblShow2_->setVisible(true);
        txtName_->setVisible(true);

        const int player = s.CurrentPlayer;
        const QString offered = (player >= 0 && player < MaxPlayers)
                                    ? game_.model().playerName(player) : QString();
        const QString before = txtName_->text();
        txtName_->setText(offered);
        if (txtName_->text() == before)  // no change signal: copy it all the same
            txtName_Change();
        cmdOK_->setText(tr("&Accept"));
        cmdOK_->setAccessibleName(withoutMnemonic(cmdOK_->text()));
        txtName_->setFocus();
    } else {
        setWindowHeight(ViewHeight);
        lblShow1_->setVisible(false);
        lblShow2_->setVisible(false);
        txtName_->setVisible(false);
        cmdOK_->setFocus();
    }
    centreOnScreen(this);
}

void frmHighScore::Form_Activate()
{
    // Only the name box of this window may be selected, never a box of the
    // window that opened it.
    if (isActiveWindow())
        SelectAllText();
}

void frmHighScore::Form_Unload()
{
    game_.data().State.NewHighScore = false;
}

void frmHighScore::txtName_Change()
{
    lblName_[static_cast<std::size_t>(NewEntryRow)]->setCaption(txtName_->text());
}

void frmHighScore::cmdOK_Click()
{
    GameState &s = game_.data().State;
    if (!s.NewHighScore) {
        accept();
        return;
    }
    cmdOK_->setText(tr("&OK"));
    cmdOK_->setAccessibleName(withoutMnemonic(cmdOK_->text()));
    setWindowHeight(ViewHeight);
    lblShow1_->setVisible(false);
    lblShow2_->setVisible(false);
    txtName_->setVisible(false);
    s.NewHighScore = false;
    setRowColour(NewEntryRow, Black);
    Label *name = lblName_[static_cast<std::size_t>(NewEntryRow)];
    if (txtName_->text().isEmpty())
        name->setCaption(tr("Unknown"));
    // The named entry reaches the store at once, with everything else as the
    // unload would write it: a run that ends without its unload (a crash, a
    // lost display) keeps it all the same.
    game_.nameHighScore(NewEntryRow + 1, name->caption());
}

void frmHighScore::cmdClearScores_Click()
{
    if (game_.host().messageBox(tr("Are You Sure You Want To Clear All The Scores?"),
                                MsgBoxStyle::YesNoDefaultNo, tr("Warning!"))
        != MsgBoxAnswer::Yes)
        return;
    game_.clearHighScoreTable();
    showTable();
}

void frmHighScore::done(int result)
{
    // Closed by the desktop while the name is asked for: the entry keeps the
    // name as typed ("Unknown" when empty) rather than no name at all.
    if (game_.data().State.NewHighScore)
        cmdOK_Click();
    Form_Unload();
    QDialog::done(result);
}

bool frmHighScore::event(QEvent *e)
{
    // The focus reaches the name box only after the activation itself has
    // been delivered, so the selection waits for the next pass of the loop.
    // Only the window's own activation counts: coming back to it from another
    // program must not select, and so lose, a name half typed.
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        QMetaObject::invokeMethod(this, &frmHighScore::Form_Activate, Qt::QueuedConnection);
    }
    return QDialog::event(e);
}

void frmHighScore::keyPressEvent(QKeyEvent *e)
{
    // While a name is asked for, only Accept leaves entry mode: Escape would
    // leave the new entry without any name.
    if (e->key() == Qt::Key_Escape && game_.data().State.NewHighScore) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace pindrax
