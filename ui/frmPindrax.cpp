#include "ui/frmPindrax.h"

#include "game/Settings.h"
#include "platform/LightPalette.h"
#include "platform/Translations.h"
#include "ui/GameIcon.h"
#include "ui/ScoreCardView.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmOtherScores.h"
#include "ui/frmPlayers.h"
#include "ui/frmReview.h"
#include "ui/frmStatistics.h"
#include "ui/frmSound.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace pindrax {

namespace {

// The client area that holds every control at its place: the card and the
// dice frame reach 5355 twips down, the throw button 6645 across.
constexpr int ClientWidth = 6720;
constexpr int ClientHeight = 5415;
constexpr int StatusHeight = 345;

// Who plays a seat, for a listener; a person's seat needs no word.
QString seatDescription(Seat seat)
{
    switch (seat) {
    case Seat::Beginner: return QCoreApplication::translate("pindrax::frmPindrax", "Beginner computer player");
    case Seat::Casual: return QCoreApplication::translate("pindrax::frmPindrax", "Casual computer player");
    case Seat::Good: return QCoreApplication::translate("pindrax::frmPindrax", "Good computer player");
    case Seat::Expert: return QCoreApplication::translate("pindrax::frmPindrax", "Expert computer player");
    case Seat::Person: break;
    }
    return {};
}

// The box a computer player has chosen, for the pause before it is scored.
constexpr QRgb PendingBoxColour = qRgb(255, 255, 160);

// The hint's mark round a die to hold: dashed, so that it never reads as the
// hold frame's solid black, in a blue that stands out on the board's grey
// (4.7 : 1) and on the dice.
constexpr QRgb HintMarkColour = qRgb(0, 0, 255);

// The card in the Dice Groups frame: the upper section left, the lower right.
constexpr CardLayout Card = {
    .top = 240,
    .sections = {{{.left = 180, .width = 1935, .heights = {1935, 720, 480}},
                  {.left = 2220, .width = 2115, .heights = {2235, 420, 480}}}},
    .captionLeft = 105,
    .cellRight = 120,
};

// Children of a bold frame keep the normal weight.
void plainFont(QWidget *w)
{
    w->setFont(sansFont());
}

// The throw button's picture says its words in the language the game speaks
// ("throw_de.png"); a language drawn without one has the English picture.
QPixmap throwPicture()
{
    const QPixmap own = screenPicture(fileInLanguage(QStringLiteral("throw"), gameLanguage()));
    return own.isNull() ? screenPicture(QStringLiteral("throw")) : own;
}

}  // namespace

frmPindrax::frmPindrax(GameData &gameData, Host &host, QWidget *parent)
    : QWidget(parent), game_(gameData, model_, host, this), host_(host)
{
    installAccessibility();
    setObjectName(QStringLiteral("frmPindrax"));
    setWindowTitle(QStringLiteral("Pindrax"));
    // A fixed size: close and minimise, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    holdFixedSize(this, TitleButtons::MinimiseClose);
    // The game's window, not a pane inside one, to assistive technology.
    setAccessibleRole(this, QAccessible::Window);
    // The program gives every window the game's icon; setting it again here
    // would send all its sizes to the display a second time at start-up.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(gameIcon());
    setFont(sansFont());
    useGamePalette(this);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setFixedSize(twips(ClientWidth), twips(ClientHeight));
    layout->addWidget(client_);
    // Where the keyboard focus rests while no control of the board can take
    // it (the dice rolling, a computer's turn): one pixel of the board's
    // corner, clear of every control, so that taking the focus repaints
    // nothing else; Tab never stops there.
    focusRest_ = new QWidget(client_);
    focusRest_->setObjectName(QStringLiteral("focusRest"));
    focusRest_->setGeometry(0, 0, 1, 1);

    pnlStatus_ = new SSPanel(QString(), this);
    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setFixedHeight(twips(StatusHeight));
    setAccessibleRole(pnlStatus_, QAccessible::StatusBar);
    pnlStatus_->setAccessibleName(tr("Status"));
    pnlStatus_->setDescribesCaption(true);
    pnlStatus_->setFitsCaption(true);
    layout->addWidget(pnlStatus_);

    buildPlayerFrame();
    buildCard();
    buildThrowFrame();
    buildMenus();

    // Hidden holders of the sprite sheet and of the throw picture.
    picAllDice_ = new PictureBox(client_);
    picAllDice_->setObjectName(QStringLiteral("picAllDice"));
    const QPixmap sheet = screenPicture(QStringLiteral("dice"));
    picAllDice_->resize(sheet.deviceIndependentSize().toSize());
    picAllDice_->surface() = sheet;
    picAllDice_->markDrawn();
    picAllDice_->move(twips(6900), twips(120));
    picAllDice_->hide();

    cmdPic_ = new SSCommand(QString(), client_);
    cmdPic_->setObjectName(QStringLiteral("cmdPic"));
    cmdPic_->setPicture(throwPicture());
    placeTwips(cmdPic_, 6900, 3060, 675, 555);
    cmdPic_->hide();

    cmdThrow_->setPicture(cmdPic_->picture());

    computerTimer_.setSingleShot(true);
    computerTimer_.setTimerType(Qt::PreciseTimer);  // the pause is never shorter than the pace
    connect(&computerTimer_, &QTimer::timeout, this, &frmPindrax::computerTimer_Timer);
    connect(&strategy_, &StrategyTable::progressed, this, &frmPindrax::strategyProgressed);
    connect(&strategy_, &StrategyTable::tableReady, this, &frmPindrax::strategyReady);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { mnuHelp_Click(1); });
    buildPlayKeys();

    model_.setObserver(this);
    // Show the model's first state.
    for (int c = 0; c < CardCellCount; ++c)
        modelChanged(Model::Part::Cell, c);
    for (int p = 0; p < MaxPlayers; ++p) {
        modelChanged(Model::Part::Player, p);
        modelChanged(Model::Part::Score, p);
    }
    modelChanged(Model::Part::PlayerSelected, 0);
    for (int i = 0; i < DiceCount; ++i)
        modelChanged(Model::Part::DieHold, i);
    modelChanged(Model::Part::Phase, -1);
    modelChanged(Model::Part::Undo, -1);
    applyLayout(MaxPlayers);

    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmPindrax::~frmPindrax()
{
    computerTimer_.stop();
    disconnect(&strategy_, nullptr, this, nullptr);
    // The focus moves as the window's controls go, after this part of the
    // window is gone.
    disconnect(qApp, nullptr, this, nullptr);
    model_.setObserver(nullptr);
}

void frmPindrax::buildPlayerFrame()
{
    fraPlayer_ = new Frame(tr(" Player "), client_);
    fraPlayer_->setObjectName(QStringLiteral("fraPlayer"));
    placeTwips(fraPlayer_, 120, 60, 1875, 2895);
    for (int i = 0; i < MaxPlayers; ++i) {
        auto *opt = new NameButton(fraPlayer_);
        opt->setText(literalCaption(model_.playerName(i)));
        opt->setObjectName(indexedName("optPlayer", i));
        plainFont(opt);
        placeTwips(opt, 180, 360 + 300 * i, 1035, 255);
        connect(opt, &QRadioButton::clicked, this, [this, i] { game_.optPlayer_Click(i); });
        // Assistive technology's toggle action selects a button without a
        // click. The handler puts the selection back on the player on turn,
        // which cannot be done from inside the toggle, so it runs once the
        // toggle is over, unless a click has run it meanwhile.
        connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || i == model_.selectedPlayer())
                return;
            QMetaObject::invokeMethod(this, [this, i] {
                if (optPlayer_[i]->isChecked() && i != model_.selectedPlayer())
                    game_.optPlayer_Click(i);
            }, Qt::QueuedConnection);
        });
        optPlayer_[i] = opt;

        auto *score = new Label(QStringLiteral("0"), fraPlayer_);
        score->setObjectName(indexedName("lblScores", i));
        score->setBorder(true);
        score->setAlignment(Qt::AlignCenter);
        placeTwips(score, 1260, 375 + 300 * i, 435, 255);
        score->setAccessibleName(tr("Score of player %1").arg(i + 1));
        score->setDescribesCaption(true);
        lblScores_[i] = score;
    }
    auto *heading = new Label(tr("Score"), fraPlayer_);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    // Centred over the scores; one pixel narrower than 1200..1755 so that it
    // clears the first player's button.
    placeTwips(heading, 1215, 180, 525, 195);

    cmdOptions_ = new QPushButton(tr("Multiplayer..."), fraPlayer_);
    cmdOptions_->setObjectName(QStringLiteral("cmdOptions"));
    plainFont(cmdOptions_);
    placeTwips(cmdOptions_, 180, 2220, 1515, 255);
    connect(cmdOptions_, &QPushButton::clicked, this, &frmPindrax::cmdOptions_Click);

    cmdViewScores_ = new QPushButton(tr("View All Scores..."), fraPlayer_);
    cmdViewScores_->setObjectName(QStringLiteral("cmdViewScores"));
    plainFont(cmdViewScores_);
    placeTwips(cmdViewScores_, 180, 2520, 1515, 255);
    connect(cmdViewScores_, &QPushButton::clicked, this, &frmPindrax::cmdViewScores_Click);

    cmdExit_ = new SSCommand(tr("EXIT"), client_);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setFont(sansFont(9.75, true));
    // A deep red: the bright one reads at 2.2 : 1 on the grey face.
    cmdExit_->setTextColour(ReadableRed);
    cmdExit_->setNamedByCaption(true);
    placeTwips(cmdExit_, 540, 3000, 1035, 435);
    connect(cmdExit_, &SSCommand::clicked, this, &frmPindrax::cmdExit_Click);
}

void frmPindrax::buildCard()
{
    fraBlock1_ = new Frame(tr(" Dice Groups "), client_);
    fraBlock1_->setObjectName(QStringLiteral("fraBlock1"));
    placeTwips(fraBlock1_, 2160, 60, 4515, 3495);
    cells_ = buildScoreCard(fraBlock1_, Card);
    // The tip of the finger, (30, 9) at 32 pixels. Qt 6.4 on X hands the hot
    // spot to the server as pixels of the picture, so a finer picture gets
    // it in its own pixels.
    const QPixmap handPicture = screenPicture(QStringLiteral("hand"));
    const qreal handRatio = handPicture.devicePixelRatio();
    const QCursor hand(handPicture, qRound(30 * handRatio), qRound(9 * handRatio));
    for (int c : BoxCells) {
        Label *box = cells_[c];
        box->setMouseIcon(hand);
        box->setKeyboardClickable(true);
        box->installEventFilter(this);  // the arrow keys
        connect(box, &Label::clicked, this, [this, c] { personMove([this, c] { game_.Box_Click(c); }); });
        connect(box, &Label::change, this, [this, c] { lblBox_Change(c); });
    }
}

void frmPindrax::buildThrowFrame()
{
    fraThrow_ = new Frame(tr(" Dice Throw "), client_);
    fraThrow_->setObjectName(QStringLiteral("fraThrow"));
    placeTwips(fraThrow_, 120, 3600, 4815, 1755);
    for (int i = 0; i < DiceCount; ++i) {
        auto *shape = new Shape(fraThrow_);
        shape->setObjectName(indexedName("shpHold", i));
        shape->setAccessibleName(tr("Hold mark of die %1").arg(i + 1));
        placeTwips(shape, 180 + 900 * i, 300, 855, 855);
        shape->hide();
        shpHold_[i] = shape;

        // Between the hold frame and the die, so that a held die shows both.
        auto *mark = new Shape(fraThrow_, 2, HintMarkColour, Qt::DashLine);
        mark->setObjectName(indexedName("shpHint", i));
        mark->setAccessibleName(tr("Hint mark of die %1").arg(i + 1));
        placeTwips(mark, 210 + 900 * i, 330, 795, 795);
        mark->hide();
        shpHint_[i] = mark;

        auto *die = new PictureBox(fraThrow_);
        die->setObjectName(indexedName("imgDice", i));
        placeTwips(die, 240 + 900 * i, 360, 735, 735);
        setAccessibleRole(die, QAccessible::Graphic);
        setAccessiblePressable(die);
        die->setAccessibleName(tr("Die %1").arg(i + 1));
        die->setAccessibleDescription(QString());
        connect(die, &PictureBox::clicked, this, [this, i] { personMove([this, i] { game_.imgDice_Click(i); }); });
        connect(die, &PictureBox::doubleClicked, this,
                [this, i] { personMove([this, i] { game_.imgDice_DblClick(i); }); });
        imgDice_[i] = die;

        auto *hold = new SSCommand(tr("Hold"), fraThrow_);
        hold->setObjectName(indexedName("cmdHold", i));
        plainFont(hold);
        hold->setAccessibleName(holdName(i, false));
        placeTwips(hold, 240 + 900 * i, 1140, 735, 255);
        connect(hold, &SSCommand::clicked, this, [this, i] { personMove([this, i] { game_.cmdHold_Click(i); }); });
        cmdHold_[i] = hold;
    }
    cmdClearHolds_ = new SSCommand(tr("Clear All Holds"), fraThrow_);
    cmdClearHolds_->setObjectName(QStringLiteral("cmdClearHolds"));
    plainFont(cmdClearHolds_);
    cmdClearHolds_->setNamedByCaption(true);
    placeTwips(cmdClearHolds_, 1140, 1440, 1215, 255);
    connect(cmdClearHolds_, &SSCommand::clicked, this, [this] { personMove([this] { game_.cmdClearHolds_Click(); }); });

    cmdStand_ = new SSCommand(tr("Stand"), fraThrow_);
    cmdStand_->setObjectName(QStringLiteral("cmdStand"));
    plainFont(cmdStand_);
    cmdStand_->setNamedByCaption(true);
    placeTwips(cmdStand_, 2520, 1440, 1155, 255);
    connect(cmdStand_, &SSCommand::clicked, this, [this] { personMove([this] { game_.cmdStand_Click(); }); });

    cmdThrow_ = new SSCommand(QString(), client_);
    cmdThrow_->setObjectName(QStringLiteral("cmdThrow"));
    cmdThrow_->setAccessibleName(tr("Throw"));
    placeTwips(cmdThrow_, 5100, 3840, 1545, 1230);
    connect(cmdThrow_, &SSCommand::clicked, this, [this] { personMove([this] { game_.cmdThrow_Click(); }); });

    pnlClick_ = new SSPanel(QString(), client_);
    pnlClick_->setObjectName(QStringLiteral("pnlClick"));
    pnlClick_->setTextColour(qRgb(0, 0, 255));
    pnlClick_->setFitsCaption(true);
    pnlClick_->setFocusFrameRoom(true);
    setAccessibleRole(pnlClick_, QAccessible::Button);
    pnlClick_->setNamedByCaption(true);
    placeTwips(pnlClick_, 5340, 3960, 1095, 975);
    pnlClick_->hide();
    // The throw button under it has the keyboard while it can be clicked;
    // after the game, with the button off, the panel has it itself.
    connect(qApp, &QApplication::focusChanged, this, [this] { showPanelFocus(); });
    connect(pnlClick_, &SSPanel::clicked, this, [this] { personMove([this] { game_.pnlClick_Click(); }); });
}

void frmPindrax::buildMenus()
{
    auto action = [](QMenu *menu, const QString &caption, const char *name, int index) {
        QAction *a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        a->setObjectName(indexedName(name, index));
        return a;
    };
    // A drop-down menu is a window of its own and takes the desktop's font
    // unless told otherwise: the menus read in the menu bar's face.
    const auto dropDown = [](QMenu *menu) { menu->setFont(sansFont()); };
    menuBar_->setFont(sansFont());
    QMenu *game = menuBar_->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("mnuGameMenu"));
    dropDown(game);
    game->menuAction()->setObjectName(QStringLiteral("mnuHeader(1)"));
    mnuGame_[1] = action(game, tr("&New Game"), "mnuGame", 1);
    // F2, and the keys every desktop program has for a new document, an
    // undo and quitting. The menu shows the first key of each beside the
    // caption (F2 for New Game), the captions themselves stay as they are.
    mnuGame_[1]->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    mnuGame_[1]->setShortcutContext(Qt::WindowShortcut);
    mnuGame_[2] = action(game, QStringLiteral("-"), "mnuGame", 2);
    mnuGame_[3] = action(game, tr("&Undo"), "mnuGame", 3);
    mnuGame_[3]->setEnabled(false);
    mnuGame_[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuGame_[3]->setShortcutContext(Qt::WindowShortcut);
    // The best move now, for the person on turn. H is taken by no other
    // command, access key or play key of the window.
    mnuGame_[12] = action(game, tr("&Hint"), "mnuGame", 12);
    mnuGame_[12]->setShortcut(QKeySequence(Qt::Key_H));
    mnuGame_[12]->setShortcutContext(Qt::WindowShortcut);
    // The game held against perfect play, and every finished game's figures:
    // R and A are no other item's access key in this menu.
    mnuGame_[13] = action(game, tr("&Review Game..."), "mnuGame", 13);
    mnuGame_[14] = action(game, tr("St&atistics..."), "mnuGame", 14);
    mnuGame_[4] = action(game, tr("&Sound Setup..."), "mnuGame", 4);
    QMenu *colour = game->addMenu(tr("&Dice Colour"));
    colour->setObjectName(QStringLiteral("mnuColourMenu"));
    dropDown(colour);
    mnuGame_[5] = colour->menuAction();
    mnuGame_[5]->setObjectName(QStringLiteral("mnuGame(5)"));
    const std::array<const char *, 4> colours = {nullptr, QT_TR_NOOP("&Red"), QT_TR_NOOP("&Green"), QT_TR_NOOP("&White")};
    for (int i = 1; i <= 3; ++i) {
        mnuColour_[i] = action(colour, tr(colours[i]), "mnuColour", i);
        mnuColour_[i]->setCheckable(true);
        connect(mnuColour_[i], &QAction::triggered, this, [this, i] {
            game_.mnuColour_Click(i);
            // The mark follows DiceColour; a click on a checked item must not clear it.
            modelChanged(Model::Part::Colour, -1);
        });
    }
    mnuGame_[6] = action(game, QStringLiteral("-"), "mnuGame", 6);
    mnuGame_[7] = action(game, tr("&Multiplayer Setup..."), "mnuGame", 7);
    mnuGame_[8] = action(game, tr("View &Other Players Scores..."), "mnuGame", 8);
    mnuGame_[9] = action(game, tr("&View High Scores..."), "mnuGame", 9);
    mnuGame_[10] = action(game, QStringLiteral("-"), "mnuGame", 10);
    mnuGame_[11] = action(game, tr("E&xit"), "mnuGame", 11);
    mnuGame_[11]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnuGame_[11]->setShortcutContext(Qt::WindowShortcut);
    for (int i : {1, 3, 4, 7, 8, 9, 11, 12, 13, 14})
        connect(mnuGame_[i], &QAction::triggered, this, [this, i] { mnuGame_Click(i); });

    QMenu *help = menuBar_->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    dropDown(help);
    help->menuAction()->setObjectName(QStringLiteral("mnuHeader(2)"));
    mnuHelp_[1] = action(help, tr("&Pindrax Help                       F1"), "mnuHelp", 1);
    mnuHelp_[2] = action(help, tr("&Using Help"), "mnuHelp", 2);
    mnuHelp_[3] = action(help, QStringLiteral("-"), "mnuHelp", 3);
    mnuHelp_[4] = action(help, tr("&About Pindrax v2.0..."), "mnuHelp", 4);
    for (int i : {1, 2, 4})
        connect(mnuHelp_[i], &QAction::triggered, this, [this, i] { mnuHelp_Click(i); });
}

void frmPindrax::applyLayout(int n)
{
    const int extra = 300 * (n - 1);
    cmdOptions_->move(cmdOptions_->x(), twips(720 + extra));
    cmdViewScores_->move(cmdViewScores_->x(), twips(1020 + extra));
    fraPlayer_->resize(fraPlayer_->width(), twips(1395 + extra));
    cmdExit_->move(cmdExit_->x(), twips(1500 + extra));
}

// ---- start-up and shut-down -------------------------------------------------

QPoint mainWindowPosition(const QRect &screen, const QSize &outer)
{
    const int left = int((screen.width() - outer.width()) * 0.5);
    const int top = screen.height() <= twips(7200) ? twips(285) : (screen.height() - outer.height()) / 2;
    return screen.topLeft() + QPoint(left, top);
}

void frmPindrax::Form_Load()
{
    adjustSize();  // the window's own fixed size, before it is first shown
    // Placed by its outer frame, and placed again once a window manager has
    // framed it (the frame is not known before).
    placeByFrame(this, [](const QRect &screen, const QSize &outer) { return mainWindowPosition(screen, outer); });
    model_.setLayoutPlayers(1);
    const QDir folder(host_.dataFolder());
    helpFile_ = folder.filePath(QStringLiteral("PINDRAX.HLP"));
    // The help in the game's language where there is one, else the English.
    if (const QString own = folder.filePath(fileInLanguage(QStringLiteral("PINDRAX.HLP"), gameLanguage()));
        own != helpFile_ && host_.fileExists(own))
        helpFile_ = own;
    game_.Load();
    // The first focus is where a frame shows it from the start, and where
    // Space does what the status line asks first: the throw button.
    cmdThrow_->setFocus(Qt::OtherFocusReason);
}

bool frmPindrax::Form_Unload()
{
    bool cancel = false;
    if (game_.GameInProgress()
        && host_.messageBox(quitQuestion(), MsgBoxStyle::YesNo, QStringLiteral("Pindrax")) == MsgBoxAnswer::No)
        cancel = true;
    if (!SaveSettings(game_.data(), host_))
        host_.messageBox(tr("Pindrax could not save its options and high scores.\r"
                                        "The settings kept from before are unchanged."),
                         MsgBoxStyle::Exclamation, QStringLiteral("Pindrax"));
    host_.quitHelp(helpFile_);
    return !cancel;
}

bool frmPindrax::unloadWithoutAsking()
{
    const bool saved = SaveSettings(game_.data(), host_);
    host_.quitHelp(helpFile_);
    return saved;
}

bool frmPindrax::saveSettings()
{
    return SaveSettings(game_.data(), host_);
}

void frmPindrax::closeEvent(QCloseEvent *event)
{
    if (Form_Unload()) {
        closed_ = true;
        computerTimer_.stop();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- commands -----------------------------------------------------------------

template <typename Window, typename... Args>
void frmPindrax::showModal(Args &...args)
{
    // A computer player waits while a side window is open.
    ++sideWindows_;
    struct Closed {
        frmPindrax *w;
        ~Closed()
        {
            --w->sideWindows_;
            w->armComputer();
        }
    } closed{this};
    Window window(args..., this);
    window.exec();
    // Keys such as F1 and F2 reach the main window again, also on a desktop
    // that does not hand the focus back itself.
    activateWindow();
}

void frmPindrax::mnuGame_Click(int index)
{
    switch (index) {
    case 1: endAside(); game_.NewGame(NewGameQuestion::AskIfInProgress); break;
    case 3: endAside(); game_.Undo(); break;
    case 12: mnuHint_Click(); break;
    case 13: showModal<frmReview>(game_, strategy_); break;
    case 14: showModal<frmStatistics>(game_, strategy_); break;
    case 4: showModal<frmSound>(game_.data(), host_); break;
    case 7: showModal<frmPlayers>(game_); break;
    case 8: showModal<frmOtherScores>(game_); break;
    case 9: showModal<frmHighScore>(game_); break;
    case 11: close(); break;
    default: break;
    }
}

void frmPindrax::mnuHelp_Click(int index)
{
    switch (index) {
    case 1: host_.showHelp(helpFile_, HelpCommand::Contents); break;
    case 2: host_.showHelp(helpFile_, HelpCommand::HelpOnHelp); break;
    case 4: showModal<frmAbout>(host_); break;
    default: break;
    }
}

void frmPindrax::cmdOptions_Click()
{
    game_.PlaySoundEvent(SoundEvent::Other);
    showModal<frmPlayers>(game_);
}

void frmPindrax::cmdViewScores_Click()
{
    game_.PlaySoundEvent(SoundEvent::Other);
    showModal<frmOtherScores>(game_);
}

void frmPindrax::cmdExit_Click()
{
    close();
}

void frmPindrax::lblBox_Change(int c)
{
    colourBox(cells_[c]);
}

void frmPindrax::DrawDie(int die)
{
    PictureBox *box = imgDice_[die];
    const Die &d = model_.die(die);
    if (!d.shown || d.face < 1 || d.face > 6) {
        box->clearPicture();
        return;
    }
    const int colour = game_.data().State.DiceColour;
    QPixmap &surface = box->surface();
    QPainter p(&surface);
    // The sheet may be drawn finer than 32 pixels to a cell, for a finer screen.
    const QPixmap &sheet = picAllDice_->surface();
    const int cell = qRound(32 * sheet.devicePixelRatio());
    const QRect source((colour - 1) * cell, (d.face - 1) * cell, cell, cell);
    p.drawPixmap(QRect(QPoint(0, 0), surface.deviceIndependentSize().toSize()), sheet, source);
    p.end();
    box->markDrawn();
    box->refresh();
}

// ---- the model on screen ----------------------------------------------------------

void frmPindrax::showPhase()
{
    const Phase phase = model_.phase();
    // While a computer plays its turn, people cannot throw, hold or choose.
    const bool person = !computerOnTurn(game_);
    const bool throwOn = person && throwButtonEnabled(phase);
    const bool panelShown = continuePanelShown(phase);
    const bool diceButtons = person && diceButtonsEnabled(phase, game_.data().State.ThrowCount);
    // A control that goes off or out of sight with the focus would hand it
    // to the next one in the chain (the first player's button, as the dice
    // roll): the focus rests on the board itself first, until play says
    // where it goes.
    QWidget *before = focusWidget();
    const bool diceButton = before == cmdStand_ || before == cmdClearHolds_
                            || std::find(cmdHold_.begin(), cmdHold_.end(), before) != cmdHold_.end();
    if ((before == cmdThrow_ && !throwOn) || (before == pnlClick_ && !panelShown) || (diceButton && !diceButtons))
        focusRest_->setFocus(Qt::OtherFocusReason);
    cmdThrow_->setEnabled(throwOn);
    cmdThrow_->setPicture(throwButtonPicture(phase) && cmdPic_ ? cmdPic_->picture() : QPixmap());
    pnlClick_->setKeyboardClickable(panelShown && !throwOn);
    pnlClick_->setVisible(panelShown);
    if (panelShown)
        pnlClick_->raise();
    for (SSCommand *hold : cmdHold_)
        hold->setEnabled(diceButtons);
    cmdStand_->setEnabled(diceButtons);
    cmdClearHolds_->setEnabled(diceButtons);
    for (int c : BoxCells)
        showBoxPointer(c);
    mnuGame_[12]->setEnabled(hintOffered(game_));
    mnuGame_[13]->setEnabled(game_.hasRecord());
    followPlay(before);
}

int frmPindrax::cellOf(const QWidget *w) const
{
    const auto at = std::find(cells_.begin(), cells_.end(), w);
    return w && at != cells_.end() ? int(at - cells_.begin()) : -1;
}

bool frmPindrax::isBox(const QWidget *w) const
{
    return isBoxCell(cellOf(w));
}

// Where the next key of the game is expected: the throw button for a throw
// or the next player's click, the first open box when a box must be
// chosen, the panel once the game is over; nowhere in particular (the board
// itself) inside a move and while a computer plays.
QWidget *frmPindrax::playFocus() const
{
    if (computerOnTurn(game_))
        return focusRest_;
    switch (model_.phase()) {
    case Phase::BeforeFirstThrow:
    case Phase::Throwing:
    case Phase::WaitingForNext:
        return cmdThrow_->isEnabled() ? static_cast<QWidget *>(cmdThrow_) : focusRest_;
    case Phase::ChoosingBox:
        for (int c : BoxCells)
            if (model_.isEmpty(c))
                return cells_[c];
        return focusRest_;
    case Phase::GameOver:
        return pnlClick_->isVisible() ? static_cast<QWidget *>(pnlClick_) : focusRest_;
    default:
        return focusRest_;
    }
}

// The focus follows play while play has it: on the throw button, the panel,
// a box or the board, or wherever Qt put it when its control went off. A
// control the player has put it on (Stand, a hold button, the player
// frame's buttons) keeps it while it can be used.
void frmPindrax::followPlay(QWidget *before)
{
    QWidget *now = focusWidget();
    const auto played = [this](const QWidget *w) {
        return !w || w == focusRest_ || w == cmdThrow_ || w == pnlClick_ || isBox(w);
    };
    if (!played(now) && now == before)
        return;
    QWidget *target = playFocus();
    // A box to choose keeps it: the arrow keys may have moved it there.
    if (model_.phase() == Phase::ChoosingBox && isBox(now) && model_.isEmpty(cellOf(now)) && !computerOnTurn(game_)) {
        showPanelFocus();
        return;
    }
    if (now != target)
        target->setFocus(Qt::OtherFocusReason);
    showPanelFocus();
}

void frmPindrax::showPanelFocus()
{
    // The panel spread over the whole face hides the throw button's own frame.
    const bool spread = pnlClick_->geometry() != twipsRect(5340, 3960, 1095, 975);
    pnlClick_->setFocusFrame(spread && pnlClick_->isVisible() && cmdThrow_->hasFocus());
}

void frmPindrax::showHintMarks(const std::array<bool, DiceCount> &hold)
{
    for (int i = 0; i < DiceCount; ++i)
        shpHint_[i]->setVisible(hold[i]);
}

void frmPindrax::showBoxPointer(int c)
{
    cells_[c]->setMousePointer(boxShowsHand(model_, c) && !computerOnTurn(game_) ? 99 : 0);
    showBoxOffer(c);
}

// While a box must be chosen, every empty box tells what it would score now.
void frmPindrax::showBoxOffer(int c)
{
    Label *box = cells_[c];
    if (model_.phase() == Phase::ChoosingBox && model_.isEmpty(c)) {
        const QString score = tr("would score %1 now").arg(boxScoreNow(game_, c));
        box->setToolTip(box->accessibleName() + QLatin1Char(' ') + score);
        box->setAccessibleDescription(score);
    } else {
        box->setToolTip(QString());
        box->setAccessibleDescription(box->caption());
    }
}

void frmPindrax::showFace(int i)
{
    const Die &d = model_.die(i);
    const QString face = d.face ? QString::number(d.face) : QString();
    imgDice_[i]->setTag(face);
    imgDice_[i]->setAccessibleDescription(face);
    DrawDie(i);
}

// The four marks of a held die: the button's caption, its bold caption and
// its pressed-in look, the die's border and the hold frame around it.
void frmPindrax::showHold(int i)
{
    const Die &d = model_.die(i);
    cmdHold_[i]->setCaption(d.held ? tr("HELD") : tr("Hold"));
    cmdHold_[i]->setAccessibleName(holdName(i, d.held));
    cmdHold_[i]->setFontBold(d.held);
    cmdHold_[i]->setValue(d.held ? 1 : 0);
    imgDice_[i]->setBorder(d.held);
    shpHold_[i]->setVisible(d.held);
    // Drawn after the border, which changes the inner size the face is stretched to.
    DrawDie(i);
}

void frmPindrax::modelChanged(Model::Part part, int index)
{
    using P = Model::Part;
    switch (part) {
    case P::Cell:
        cells_[index]->setCaption(cellText(model_.cell(index)));
        if (isBoxCell(index))
            showBoxPointer(index);
        break;
    case P::Score:
        lblScores_[index]->setCaption(QString::number(model_.score(index)));
        break;
    case P::Player:
        optPlayer_[index]->setName(model_.playerName(index));
        optPlayer_[index]->setAccessibleDescription(seatDescription(model_.seat(index)));
        optPlayer_[index]->setVisible(model_.playerSeated(index));
        lblScores_[index]->setVisible(model_.playerSeated(index));
        showHintMarks({});
        // Who plays the seat decides who may use the dice. Every computer
        // level plays by the Expert's table, worked out from the moment a
        // computer takes a seat.
        computerChance_.reset();
        if (model_.playerSeated(index) && model_.playedByComputer(index))
            strategy_.prepare();
        showPhase();
        armComputer();
        break;
    case P::PlayerSelected:
        computerChance_.reset();
        optPlayer_[index]->setChecked(true);
        // A new game or the next player's card: no box of the card before
        // keeps the keyboard focus (and with it a mark, and Space to score
        // it), and no die the hint's mark.
        showHintMarks({});
        showPhase();
        armComputer();
        break;
    case P::PlayerLayout:
        applyLayout(index);
        break;
    case P::DieFace:
        showFace(index);
        break;
    case P::DieHold:
        showHold(index);
        break;
    case P::Phase:
        computerChance_.reset();  // every decision follows a change of phase
        markPendingBox(-1);
        showHintMarks({});  // the hint was for the dice as they lay
        // The focus goes on with play: to the throw button once a box is
        // scored, to the first open box once the dice are final.
        showPhase();
        armComputer();
        break;
    case P::Panel: {
        // A message that needs a smaller face in the panel's own place gets
        // the whole face of the throw button it lies on instead. At the
        // game's end the result stands over the message; a tie of names that
        // could be shown only squeezed past reading (six of ten letters) is
        // shown in brief, its names having been on the status line, and a
        // listener hears them all.
        const QRect design = twipsRect(5340, 3960, 1095, 975);
        const QRect spread = cmdThrow_->geometry().adjusted(4, 4, -4, -4);
        const QString caption = SSPanel::displayTextOf(model_.panelText());
        QString heading = model_.result();
        if (!heading.isEmpty()) {
            const QString whole = heading + QLatin1Char('\n') + caption;
            const QSize room = pnlClick_->textRoom(spread).size();
            if (!textFits(fittedFont(pnlClick_->font(), whole, room, true, LegibleFloor, NameNarrowestStretch), whole,
                          room, true))
                heading = model_.resultInBrief();
        }
        pnlClick_->setHeading(heading, model_.result());
        const QString shown = heading.isEmpty() ? caption : heading + QLatin1Char('\n') + caption;
        const bool fits = textFits(pnlClick_->font(), shown, pnlClick_->textRoom(design).size(), true);
        pnlClick_->setGeometry(fits ? design : spread);
        pnlClick_->setCaption(model_.panelText());
        showPanelFocus();
        break;
    }
    case P::Status:
        pnlStatus_->setCaption(model_.status());
        break;
    case P::Undo:
        mnuGame_[3]->setEnabled(model_.undoAvailable());
        break;
    case P::Colour: {
        const int checked = menuItemOfColour(game_.data().State.DiceColour);
        for (int i = 1; i <= 3; ++i)
            mnuColour_[i]->setChecked(i == checked);
        for (int i = 0; i < DiceCount; ++i)
            DrawDie(i);
        break;
    }
    }
}

QString frmPindrax::holdName(int die, bool held)
{
    return held ? tr("Die %1 held").arg(die + 1) : tr("Hold die %1").arg(die + 1);
}

void frmPindrax::buildPlayKeys()
{
    // T throws, or clicks the continue panel while it shows; 1 to 5 click a
    // die. Plain keys: no control of this window takes typed text, and no
    // access key or function key of the window uses them.
    auto *throwKey = new QShortcut(QKeySequence(Qt::Key_T), this);
    throwKey->setObjectName(QStringLiteral("keyThrow"));
    throwKey->setContext(Qt::WindowShortcut);
    connect(throwKey, &QShortcut::activated, this, &frmPindrax::keyThrow);
    // S stands: the caption's first letter. It is no access key of the
    // window (those are Alt+G and Alt+H); the S of "Sound Setup..." works
    // only inside the open Game menu, where the window's own keys do not.
    auto *standKey = new QShortcut(QKeySequence(Qt::Key_S), this);
    standKey->setObjectName(QStringLiteral("keyStand"));
    standKey->setContext(Qt::WindowShortcut);
    connect(standKey, &QShortcut::activated, this, [this] {
        if (cmdStand_->isEnabled() && cmdStand_->isVisible())
            cmdStand_->click();
    });
    for (int i = 0; i < DiceCount; ++i) {
        auto *dieKey = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        dieKey->setObjectName(indexedName("keyDie", i));
        dieKey->setContext(Qt::WindowShortcut);
        connect(dieKey, &QShortcut::activated, this, [this, i] {
            // Exactly a click: the die's own Click, only where a click could
            // reach it (not while the window is disabled by a side window).
            if (imgDice_[i]->isEnabled() && imgDice_[i]->isVisible())
                emit imgDice_[i]->clicked();
        });
    }
}

void frmPindrax::keyThrow()
{
    // A click on what lies on top: the continue panel while it shows, else
    // the throw button, which a click reaches only while it is enabled.
    if (pnlClick_->isVisible() && pnlClick_->isEnabled())
        emit pnlClick_->clicked();
    else if (!pnlClick_->isVisible() && cmdThrow_->isEnabled())
        cmdThrow_->click();
}

bool frmPindrax::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys move the focus among the open boxes, along the card's
    // two columns.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int cell = cellOf(qobject_cast<QWidget *>(watched));
        std::optional<CardDirection> toward;
        switch (key->key()) {
        case Qt::Key_Up: toward = CardDirection::Up; break;
        case Qt::Key_Down: toward = CardDirection::Down; break;
        case Qt::Key_Left: toward = CardDirection::Left; break;
        case Qt::Key_Right: toward = CardDirection::Right; break;
        default: break;
        }
        if (toward && isBoxCell(cell) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int next = openBoxToward([this](int c) { return model_.isEmpty(c); }, cell, *toward);
            if (next >= 0)
                cells_[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPindrax::processEvents()
{
    QCoreApplication::processEvents();
}

void frmPindrax::showCelebration()
{
    showModal<frmGroovy>(game_);
}

void frmPindrax::showHighScores()
{
    showModal<frmHighScore>(game_);
}

// ---- computer players and hints -----------------------------------------------

template <typename Move>
void frmPindrax::personMove(Move &&move)
{
    if (computerOnTurn(game_))
        return;
    hintWanted_ = false;
    endAside();
    move();
}

void frmPindrax::setComputerPace(int milliseconds)
{
    computerPace_ = milliseconds;
    if (computerTimer_.isActive())
        armComputer();
}

const strategy::Player *frmPindrax::levelOf(int player)
{
    if (model_.seat(player) == Seat::Person)
        return nullptr;
    strategy_.prepare();
    return strategy_.player(model_.seat(player));
}

// Called at every change of phase, player or seat, and when a side window
// closes: the computer's next move comes one pause after the last change, and
// nothing ticks while no computer has a move to make.
void frmPindrax::armComputer()
{
    const bool computerMoves = computerOnTurn(game_)
                               || (model_.phase() == Phase::WaitingForNext
                                   && model_.playedByComputer(game_.currentPlayer()));
    if (!computerMoves || closed_) {
        computerTimer_.stop();
        return;
    }
    // A computer taking over from the panel waits a little longer, so that
    // the person who has just scored sees the card and can still take the box back.
    const bool handOver = model_.phase() == Phase::WaitingForNext;
    computerTimer_.start(handOver ? 2 * computerPace_ : computerPace_);
}

void frmPindrax::computerTimer_Timer()
{
    if (computerActing_)
        return;  // inside the computer's own move; armed again once it ends
    if (sideWindows_ > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        computerTimer_.start(computerPace_);  // paused until the window or menu closes
        return;
    }
    const bool continueClick = model_.phase() == Phase::WaitingForNext;
    const strategy::Player *level = continueClick ? nullptr : levelOf(game_.currentPlayer());
    if (!continueClick && !level && model_.playedByComputer(game_.currentPlayer())) {
        // The table is still being worked out; its arrival wakes the computer.
        showAside(tableProgressText(), true);
        return;
    }
    if (needsChance(game_, level) && !computerChance_)
        computerChance_ = game_.host().rnd();
    const ComputerMove move = nextComputerMove(game_, level, computerChance_.value_or(0.0));
    if (move.kind == ComputerMove::Kind::None)
        return;
    if (move.kind == ComputerMove::Kind::Box && pendingBox_ != move.index) {
        // The chosen box shows before it is scored.
        markPendingBox(move.index);
        computerTimer_.start(computerPace_);
        return;
    }
    performComputerMove(move);
    armComputer();
}

void frmPindrax::performComputerMove(const ComputerMove &move)
{
    emit computerMoving(move);
    computerActing_ = true;
    using K = ComputerMove::Kind;
    switch (move.kind) {
    case K::Throw: game_.cmdThrow_Click(); break;
    case K::Hold: game_.cmdHold_Click(move.index); break;
    case K::Stand: game_.cmdStand_Click(); break;
    case K::Box:
        markPendingBox(-1);
        game_.Box_Click(move.index);
        break;
    case K::Continue: game_.pnlClick_Click(); break;
    case K::None: break;
    }
    computerActing_ = false;
}

void frmPindrax::markPendingBox(int cell)
{
    if (pendingBox_ == cell)
        return;
    const int before = pendingBox_;
    pendingBox_ = cell;
    if (before >= 0)
        colourBox(cells_[before]);
    if (cell >= 0)
        cells_[cell]->setBackColour(PendingBoxColour);
}

void frmPindrax::mnuHint_Click()
{
    if (!hintOffered(game_))
        return;
    strategy_.prepare();
    if (!strategy_.ready()) {
        hintWanted_ = true;
        showAside(tableProgressText(), true);
        return;
    }
    showHint();
}

void frmPindrax::showHint()
{
    const Hint h = hint(game_, strategy_.expert());
    showAside(h.text);
    if (h.throwsAgain)
        showHintMarks(h.hold);
}

void frmPindrax::showAside(const QString &text, bool progress)
{
    if (!asideShown_ || model_.status() != asideText_)
        statusBeforeAside_ = model_.status();
    asideShown_ = true;
    asideText_ = text;
    asideProgress_ = progress;
    model_.setStatus(text);
}

void frmPindrax::endAside()
{
    if (!asideShown_)
        return;
    asideShown_ = false;
    // Only the line it covered comes back: a move since then has written its own.
    if (model_.status() == asideText_)
        model_.setStatus(statusBeforeAside_);
}

QString frmPindrax::tableProgressText() const
{
    return tr("Working out the best play: %1% done").arg(qRound(100 * strategy_.progress()));
}

void frmPindrax::strategyProgressed()
{
    if (asideShown_ && model_.status() == asideText_ && asideProgress_)
        showAside(tableProgressText(), true);
}

void frmPindrax::strategyReady()
{
    if (asideShown_ && model_.status() == asideText_ && asideProgress_)
        endAside();
    if (hintWanted_) {
        hintWanted_ = false;
        if (hintOffered(game_))
            showHint();
    }
    armComputer();
}

}  // namespace pindrax
