#pragma once
// The game's rules and turn flow: the throw and the holds, the scoring of a
// box, undo, the end of a turn, the game end and a new game. A Game works on
// the shared GameData and on the Board (what the main window shows); it opens
// side windows and lets the window repaint through GameWindows, and reaches
// the machine only through the Host.

#include "game/Board.h"
#include "game/GameState.h"
#include "platform/Host.h"
#include "sound/Sound.h"

#include <QString>

namespace pindrax {

// What the rules need of the windows around them.
class GameWindows {
public:
    virtual ~GameWindows() = default;
    // Processes pending window events once (repaints, queued clicks).
    virtual void processEvents() = 0;
    // Shows the five-of-a-kind celebration modally; returns when it has closed.
    virtual void showCelebration() = 0;
    // Shows the high-score window modally; returns when it has closed.
    virtual void showHighScores() = 0;
};

class Game {
public:
    Game(GameData &data, Board &board, Host &host, GameWindows *windows = nullptr);

    GameData &data() { return d_; }
    Board &board() { return b_; }
    Host &host() { return host_; }
    void setWindows(GameWindows *windows) { windows_ = windows; }

    // Start-up, from setting the dice colour to the first status line.
    void Load();

    // A game is in progress once any player has scored a box in this game,
    // until the game has ended.
    bool GameInProgress() const;

    // Throw button, continue panel, holds, dice.
    void cmdThrow_Click();
    void pnlClick_Click() { cmdThrow_Click(); }
    void cmdHold_Click(int index);
    void imgDice_Click(int index);
    void imgDice_DblClick(int index) { imgDice_Click(index); }
    void cmdClearHolds_Click();
    void cmdStand_Click();
    void EnableDiceButtons();
    void DisableDiceButtons();
    void ResetHolds();
    void DrawDie(int die, Int16 face);

    // Scoring.
    Int16 EvaluateDice(const QString &code);
    Int16 SumOfFace(Int16 face);
    void SetBoxPointers(Int16 mode);
    void Box_Click(int cell);  // the click of one of the thirteen boxes
    void SaveUndo(Int16 mode);
    void Undo();               // the Undo command of the Game menu

    // Turn flow.
    void EndTurn();
    void StoreCard(Int16 mode);
    void NewGame(Int16 askFlag);
    void CheckHighScore(Int16 score);

    // Menus and buttons of the main window served by the rules.
    void mnuColour_Click(int index);
    void MarkColourMenu();      // check mark from DiceColour
    void optPlayer_Click(int index);
    void ApplyPlayerLayout();   // player frame for PlayerCount players

    // The five-of-a-kind bonus of the celebration window: when the Pindrax
    // box holds 50 or more, adds 100 to it, to the lower Section Total and
    // to the running score, and returns the bonus line; else returns empty.
    QString PindraxBonus();

    // The player's name as the option button shows it now.
    QString name(int player) const { return b_.playerCaption(player); }

    // While the high-score window takes a new name: the table position of
    // the entry just inserted (1..10); 0 otherwise.
    int newEntryPosition() const { return newEntryPosition_; }

    // A sound event by the sound method and switches of the moment.
    void PlaySoundEvent(SoundEvent event);

private:
    void addToCell(int cell, int amount);
    void addToScore(int player, int amount);
    void toggleHold(int index);
    void continueClick();
    void gameEnd();

    GameData &d_;
    Board &b_;
    Host &host_;
    GameWindows *windows_;
    bool gameStarted_ = false;  // a box has been scored in this game
    bool gameEnded_ = false;
    bool undoJoker_ = false;    // JokerActive as it stood at the Undo snapshot
    bool undoStarted_ = false;  // whether a box had been scored before the snapshot
    int newEntryPosition_ = 0;
};

}  // namespace pindrax
