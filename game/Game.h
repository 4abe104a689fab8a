#pragma once
// The game's rules and turn flow: the throw and the holds, the scoring of a
// box, undo, the end of a turn, the game end and a new game. A Game works on
// the shared GameData and on the Model (what lies on the table); it opens
// side windows and lets the window repaint through GameWindows, and reaches
// the machine only through the Host.
//
// The handlers below are the moves a player makes: the window calls them
// for clicks and keys, and a computer player or a test calls the same ones.

#include "game/GameState.h"
#include "game/Model.h"
#include "game/PlayRecord.h"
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

// The modes of the shared routines.
enum class UndoMode { Snapshot = 1, Restore = 2 };            // SaveUndo
enum class CardCopy { Store = 1, Restore = 2 };                // StoreCard: into PlayerCards, or back
enum class BoxPointers { Hand = -1, Arrow = 0 };               // SetBoxPointers
enum class NewGameQuestion { AskIfInProgress = -1, DontAsk = 0 };  // NewGame

class Game {
public:
    Game(GameData &data, Model &model, Host &host, GameWindows *windows = nullptr);

    GameData &data() { return d_; }
    const GameData &data() const { return d_; }
    Model &model() { return m_; }
    const Model &model() const { return m_; }
    Host &host() { return host_; }

    // What a player (or a computer player) reads.
    Phase phase() const { return m_.phase(); }
    const Die &die(int i) const { return m_.die(i); }
    const CellValue &box(int cell) const { return m_.cell(cell); }
    int throwCount() const { return d_.State.ThrowCount; }
    bool jokerActive() const { return d_.State.JokerActive; }
    int currentPlayer() const { return d_.State.CurrentPlayer; }
    int playerCount() const { return d_.State.PlayerCount; }

    // Start-up, from setting the dice colour to the first status line.
    void Load();

    // A game is in progress once any player has scored a box in this game,
    // until the game has ended.
    bool GameInProgress() const;

    // Throw button and continue panel (throw, continue, or a new game after
    // the game end), holds, dice, Stand.
    void cmdThrow_Click();
    void pnlClick_Click() { cmdThrow_Click(); }
    void cmdHold_Click(int index);
    void imgDice_Click(int index);
    void imgDice_DblClick(int index) { imgDice_Click(index); }
    void cmdClearHolds_Click();
    void cmdStand_Click();
    void ResetHolds();

    // Scoring.
    Int16 EvaluateDice(const QString &code);
    Int16 SumOfFace(Int16 face);
    void SetBoxPointers(BoxPointers mode);
    void Box_Click(int cell);  // the click of one of the thirteen boxes
    void SaveUndo(UndoMode mode);
    void Undo();               // the Undo command of the Game menu

    // Turn flow.
    void EndTurn();
    void StoreCard(CardCopy mode);
    void NewGame(NewGameQuestion question);
    void CheckHighScore(Int16 score);

    // Menus and buttons of the main window served by the rules.
    void mnuColour_Click(int index);
    void optPlayer_Click(int index);
    void ApplyPlayerLayout();   // player frame for PlayerCount players
    // Seats the players as given: the count, every seat and name, the player
    // frame laid out for them.
    void seatPlayers(const PlayerSetup &players);
    // The players on the table now, as Player Options has accepted them:
    // they go to the store with the options, and come back at the next start.
    PlayerSetup players() const;
    void rememberPlayers() { d_.Players = players(); }

    // The five-of-a-kind bonus of the celebration window: when the Pindrax
    // box holds 50 or more, adds 100 to it, to the lower Section Total and
    // to the running score, and returns the bonus line; else returns empty.
    QString PindraxBonus();

    // The player's name as the option button shows it now.
    QString name(int player) const { return m_.playerName(player); }

    // While the high-score window takes a new name: the table position of
    // the entry just inserted (1..10); 0 otherwise.
    int newEntryPosition() const { return newEntryPosition_; }

    // The high-score window's Accept: the entry at the position gets the
    // name, in the table and in the store at once (all forty keys, as the
    // unload writes them; quietly if that fails, the unload tries again).
    void nameHighScore(int position, const QString &name);
    // The high-score window's Clear, after its question: the cleared table
    // is stored at once, so that a score another run names later is kept.
    void clearHighScoreTable();
    // Before the table is shown or entered: it catches up with what other
    // runs of the game have stored since (game/Settings.h).
    void refreshHighScores();

    // A sound event by the sound method and switches of the moment.
    void PlaySoundEvent(SoundEvent event);

    // The record of the game on the table (in play, or just ended): every
    // seated player's decisions so far, under the names and seats of now.
    // Empty before the first throw of a game.
    PlayRecord record() const;
    // Whether anything of this game is recorded yet: a throw has been made.
    bool hasRecord() const;

private:
    void addToCell(int cell, int amount);
    void addToScore(int player, int amount);
    void toggleHold(int index);
    void continueClick();
    void gameEnd();
    // The record: each move's decision as it is made.
    void recordThrow(bool firstOfTurn, const std::array<bool, DiceCount> &held);
    void recordBox(int cell, int value, const ScoreCard &before);
    void recordHistory();

    GameData &d_;
    Model &m_;
    Host &host_;
    GameWindows *windows_;
    bool gameStarted_ = false;  // a box has been scored in this game
    bool gameEnded_ = false;
    bool undoJoker_ = false;    // JokerActive as it stood at the Undo snapshot
    bool undoStarted_ = false;  // whether a box had been scored before the snapshot
    int newEntryPosition_ = 0;
    int newOwnScore_ = -1;  // the entry's place among the run's own scores
    std::array<std::vector<TurnRecord>, MaxPlayers> turns_;  // each player's, this game
};

// The question before a game in progress is abandoned (new game, quit).
QString quitQuestion();

// Who has won a finished game of several players, and with how many points:
// "Ann Wins With 251 Points", or for a tie every player on the top score in
// the order of play, "A Tie At 251 Points: Ann, Cy" (without `namingTies`,
// "A Tie At 251 Points" alone). Empty for one player.
QString gameResult(const QStringList &names, const QList<int> &scores, bool namingTies = true);

}  // namespace pindrax
