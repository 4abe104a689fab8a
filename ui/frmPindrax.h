#pragma once
// The main window: players and running scores, the current card, the dice
// with their holds, the throw button, the status line and the menus. It shows
// the Model at every change and hands every click to the Game.

#include "game/ComputerPlay.h"
#include "game/Game.h"
#include "game/Model.h"
#include "ui/toolkit/Controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>
#include <QWidget>
#include <array>

namespace pindrax {

// Where the main window opens: centred across; on a screen 7200 twips high
// or less near the top, on any taller one centred.
QPoint mainWindowPosition(const QRect &screen, const QSize &outer);

class frmPindrax : public QWidget, private Model::Observer, private GameWindows {
    Q_OBJECT
public:
    frmPindrax(GameData &data, Host &host, QWidget *parent = nullptr);
    ~frmPindrax() override;

    Game &game() { return game_; }
    Model &model() { return model_; }

    // Start-up: placement, the player frame for one player, the help file,
    // then the game's own load steps. Runs once, before the first show.
    void Form_Load();
    // The close request: asks before abandoning a game in progress, writes
    // the settings and closes the help viewer. Returns true when it may close.
    bool Form_Unload();
    // The same unload for a run ended from outside (a signal, the end of the
    // desktop session): no question and no message box. Returns whether the
    // settings were saved.
    bool unloadWithoutAsking();
    // The store alone, quietly (the session manager's checkpoint): whether
    // it was written.
    bool saveSettings();

    QString helpFile() const { return helpFile_; }

    // Controls, for the side windows and for tests.
    QRadioButton *optPlayer(int i) const { return optPlayer_.at(i); }
    Label *lblScores(int i) const { return lblScores_.at(i); }
    Label *cell(int c) const { return cells_.at(c); }
    PictureBox *imgDice(int i) const { return imgDice_.at(i); }
    Shape *shpHold(int i) const { return shpHold_.at(i); }
    // The hint's mark round a die it says to hold, shown until the dice change.
    Shape *shpHint(int i) const { return shpHint_.at(i); }
    SSCommand *cmdHold(int i) const { return cmdHold_.at(i); }
    SSCommand *cmdClearHolds() const { return cmdClearHolds_; }
    SSCommand *cmdStand() const { return cmdStand_; }
    SSCommand *cmdThrow() const { return cmdThrow_; }
    SSCommand *cmdPic() const { return cmdPic_; }
    SSCommand *cmdExit() const { return cmdExit_; }
    SSPanel *pnlClick() const { return pnlClick_; }
    SSPanel *pnlStatus() const { return pnlStatus_; }
    QPushButton *cmdOptions() const { return cmdOptions_; }
    QPushButton *cmdViewScores() const { return cmdViewScores_; }
    Frame *fraPlayer() const { return fraPlayer_; }
    Frame *fraBlock1() const { return fraBlock1_; }
    Frame *fraThrow() const { return fraThrow_; }
    PictureBox *picAllDice() const { return picAllDice_; }
    QMenuBar *menuBar() const { return menuBar_; }
    // 12 is "&Hint", 13 "&Review Game...", 14 "St&atistics..."
    QAction *mnuGame(int i) const { return mnuGame_.at(i); }
    QAction *mnuColour(int i) const { return mnuColour_.at(i); }
    QAction *mnuHelp(int i) const { return mnuHelp_.at(i); }
    QWidget *clientArea() const { return client_; }

    // Command handlers, named after their control and event.
    void mnuGame_Click(int index);
    void mnuHelp_Click(int index);
    void cmdOptions_Click();
    void cmdViewScores_Click();
    void cmdExit_Click();
    void lblBox_Change(int cell);
    void DrawDie(int die);  // the stretched copy of die's face, shown at once

    // Computer players: the pause before each of their moves (about half a
    // second, twice that before a computer takes over from the panel), and
    // the table the Expert level and the hints read.
    void setComputerPace(int milliseconds);
    int computerPace() const { return computerPace_; }
    StrategyTable &strategyTable() { return strategy_; }
    // The box a computer has chosen and will score after its pause; -1 for none.
    int pendingBox() const { return pendingBox_; }

signals:
    // A computer player is about to make this move.
    void computerMoving(const pindrax::ComputerMove &move);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modelChanged(Model::Part part, int index) override;
    void showPhase();
    void showBoxPointer(int cell);
    void showFace(int die);
    void showHold(int die);
    static QString holdName(int die, bool held);
    void buildPlayKeys();
    void keyThrow();
    // The keyboard focus follows play: to where the next key is expected
    // (see playFocus), from wherever play had it. `before` is the widget
    // that held it before the change.
    void followPlay(QWidget *before);
    QWidget *playFocus() const;
    bool isBox(const QWidget *w) const;
    int cellOf(const QWidget *w) const;  // -1 for no cell
    void showHint();
    void showPanelFocus();
    void showHintMarks(const std::array<bool, DiceCount> &hold);
    void processEvents() override;
    void showCelebration() override;
    void showHighScores() override;
    // Shows a side window modally and takes the focus back once it has closed.
    template <typename Window, typename... Args>
    void showModal(Args &...args);

    // A person's click or key: ignored while a computer plays its turn; a
    // hint or progress line on the status gives way to the normal one.
    template <typename Move>
    void personMove(Move &&move);
    void mnuHint_Click();
    void armComputer();
    void computerTimer_Timer();
    void performComputerMove(const ComputerMove &move);
    const strategy::Player *levelOf(int player);
    void markPendingBox(int cell);
    void showBoxOffer(int cell);
    void showAside(const QString &text, bool progress = false);  // over the normal status, until the next move
    void endAside();
    QString tableProgressText() const;
    void strategyProgressed();
    void strategyReady();

    void buildPlayerFrame();
    void buildCard();
    void buildThrowFrame();
    void buildMenus();
    void applyLayout(int players);

    Model model_;
    Game game_;
    Host &host_;
    QString helpFile_;

    QWidget *client_ = nullptr;
    QWidget *focusRest_ = nullptr;
    QMenuBar *menuBar_ = nullptr;
    Frame *fraPlayer_ = nullptr;
    Frame *fraBlock1_ = nullptr;
    Frame *fraThrow_ = nullptr;
    std::array<NameButton *, MaxPlayers> optPlayer_{};
    std::array<Label *, MaxPlayers> lblScores_{};
    std::array<Label *, CardCellCount> cells_{};
    std::array<PictureBox *, DiceCount> imgDice_{};
    std::array<Shape *, DiceCount> shpHold_{};
    std::array<Shape *, DiceCount> shpHint_{};
    std::array<SSCommand *, DiceCount> cmdHold_{};
    SSCommand *cmdClearHolds_ = nullptr;
    SSCommand *cmdStand_ = nullptr;
    SSCommand *cmdThrow_ = nullptr;
    SSCommand *cmdPic_ = nullptr;
    SSCommand *cmdExit_ = nullptr;
    SSPanel *pnlClick_ = nullptr;
    SSPanel *pnlStatus_ = nullptr;
    QPushButton *cmdOptions_ = nullptr;
    QPushButton *cmdViewScores_ = nullptr;
    PictureBox *picAllDice_ = nullptr;
    std::array<QAction *, 15> mnuGame_{};
    std::array<QAction *, 4> mnuColour_{};
    std::array<QAction *, 5> mnuHelp_{};

    QTimer computerTimer_;
    int computerPace_ = 500;
    int pendingBox_ = -1;
    bool computerActing_ = false;
    bool closed_ = false;
    int sideWindows_ = 0;
    bool hintWanted_ = false;     // asked before the table was ready
    bool asideShown_ = false;
    QString asideText_;
    bool asideProgress_ = false;  // the aside is the table's progress
    QString statusBeforeAside_;
    // The number the computer on turn decides by, drawn from the game's
    // random source once per decision, until the phase or the player changes.
    std::optional<double> computerChance_;
    StrategyTable strategy_;
};

}  // namespace pindrax
