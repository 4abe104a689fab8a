#pragma once
// What lies on the table while the game is played: the card in play, the
// players with their names and running scores, the five dice with their
// holds, the phase of the turn, the last message and whether the last box
// can be taken back. The turn flow (Game) reads and writes it; the main
// window turns it into captions, bold marks, pictures and enabled states,
// and hears of every change at once through its Observer.
//
// The card in play is the current player's card. The other players' cards
// wait in GameData::Cards until their turn (one exception: while the next
// player is awaited, the card of the player who has just scored stays in play).

#include "game/GameState.h"

#include <QString>
#include <array>

namespace pindrax {

// Where a turn stands. The three marked "inside a move" last only while the
// game is busy with one move (the window takes no other input meanwhile);
// between moves a turn rests in one of the other five.
enum class Phase {
    BeforeFirstThrow,  // a turn has begun: throw the dice; nothing can be held yet
    Throwing,          // one or two throws made (ThrowCount): hold dice, throw again or stand
    Rolling,           // inside a move: the free dice tumble
    Celebrating,       // inside a move: the five of a kind just thrown is celebrated
    ChoosingBox,       // the dice are final: an empty box must be chosen
    Scoring,           // inside a move: a box has been scored, the turn is ending
                       // (at the game end the final scores are offered meanwhile)
    WaitingForNext,    // several players: the next player's click brings up that card
    GameOver,          // the last card is complete; the next click starts a new game
};

struct Die {
    int face = 0;       // 1..6; 0 before the first throw after start-up
    bool held = false;
    bool shown = false; // its picture is on the table; a new turn takes the
                        // pictures away but keeps the faces
};

// The dice-colour menu lists Red, Green, White (items 1..3); DiceColour counts
// white 1, green 2, red 3.
constexpr Int16 colourOfMenuItem(int item) { return static_cast<Int16>(item >= 1 && item <= 3 ? 4 - item : 0); }
constexpr int menuItemOfColour(Int16 colour) { return colour >= 1 && colour <= 3 ? 4 - colour : 1; }

class Model {
public:
    enum class Part {
        Cell,           // index: CardCell
        Score,          // index: player
        Player,         // index: player (name or seat)
        PlayerSelected, // index: the player whose button is selected
        PlayerLayout,   // index: player count the player frame is laid out for
        DieFace,        // index: die (its face, or whether it is shown)
        DieHold,        // index: die (held or free)
        Phase,          // index: -1
        Panel,          // index: -1 (the continue panel's message)
        Status,         // index: -1
        Undo,           // index: -1
        Colour,         // index: -1 (DiceColour has changed)
    };

    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void modelChanged(Part part, int index) = 0;
    };

    Model();

    void setObserver(Observer *observer) { observer_ = observer; }

    Phase phase() const { return phase_; }
    void setPhase(Phase phase);

    // The card in play.
    const CellValue &cell(int c) const { return card_.at(c); }
    bool isEmpty(int c) const { return !card_.at(c).has_value(); }
    void setCell(int c, const CellValue &value);
    const ScoreCard &card() const { return card_; }
    void setCard(const ScoreCard &card);  // cell by cell, in card order

    // Players.
    int score(int p) const { return scores_.at(p); }
    void setScore(int p, int score);
    const QString &playerName(int p) const { return names_.at(p); }
    void setPlayerName(int p, const QString &name);
    bool playerSeated(int p) const { return seated_.at(p); }
    void setPlayerSeated(int p, bool seated);  // its button and running score show
    Seat seat(int p) const { return seats_.at(p); }
    void setSeat(int p, Seat seat);
    bool playedByComputer(int p) const { return seats_.at(p) != Seat::Person; }
    int selectedPlayer() const { return selected_; }
    void selectPlayer(int p);
    int layoutPlayers() const { return layoutPlayers_; }
    void setLayoutPlayers(int n);

    // Dice.
    const Die &die(int i) const { return dice_.at(i); }
    void setFace(int i, int face);  // and shows it
    void setHeld(int i, bool held);
    void showDice();                // every die that has a face
    void hideDice();

    // Messages: the status line, and the continue panel's while it shows.
    const QString &status() const { return status_; }
    void setStatus(const QString &text);
    const QString &panelText() const { return panelText_; }
    void setPanelText(const QString &text);
    // The game's result over the game-over panel's own message ("Ann Wins
    // With 251 Points"): set at the end of a game of several players,
    // empty otherwise; and the same in brief, where a tie of many long names
    // leaves no room for them ("A Tie At 251 Points"). It changes the panel
    // (Part::Panel).
    const QString &result() const { return result_; }
    const QString &resultInBrief() const { return resultBrief_.isEmpty() ? result_ : resultBrief_; }
    void setResult(const QString &text, const QString &brief = {});

    // Whether the last scored box can be taken back.
    bool undoAvailable() const { return undoAvailable_; }
    void setUndoAvailable(bool available);

    // Tells the observer that DiceColour has changed.
    void colourChanged() { notify(Part::Colour); }

private:
    void notify(Part part, int index = -1);

    Observer *observer_ = nullptr;
    Phase phase_ = Phase::BeforeFirstThrow;
    ScoreCard card_{};
    std::array<int, MaxPlayers> scores_{};
    std::array<QString, MaxPlayers> names_;
    std::array<bool, MaxPlayers> seated_{};
    std::array<Seat, MaxPlayers> seats_{};
    int selected_ = 0;
    int layoutPlayers_ = MaxPlayers;
    std::array<Die, DiceCount> dice_{};
    QString status_;
    QString panelText_;
    QString result_;
    QString resultBrief_;
    bool undoAvailable_ = false;
};

// How the phase shows on the main window: the throw button (enabled, and
// whether it carries its picture), the continue panel over it, the hold
// buttons with Stand and Clear All Holds, and the hand over the empty boxes.
bool throwButtonEnabled(Phase phase);
bool throwButtonPicture(Phase phase);
bool continuePanelShown(Phase phase);
// While the dice roll the dice buttons stay as they were: enabled from the
// second throw of a turn on.
bool diceButtonsEnabled(Phase phase, int throwCount);
bool boxShowsHand(const Model &model, int cell);

}  // namespace pindrax
