#pragma once
// The state the whole game shares: one GameState record and four tables.
// There is one GameData per run, owned by the main window and handed to every
// routine that needs it.

#include "scores/HighScoreTable.h"
#include "sound/Sound.h"

#include <QString>
#include <array>
#include <cstdint>

namespace pindrax {

struct GameState {
    Int16 DiceColour = 0;      // 1 white, 2 green, 3 red
    Int16 PlayerCount = 0;     // 1..6
    Int16 CurrentPlayer = 0;   // 0-based
    Int16 PreviousPlayer = 0;  // 0-based, the player who scored last
    Int16 ThrowCount = 0;      // throws made this turn
    bool ChoosingBox = false;  // the player must choose a score box
    bool NewHighScore = false; // a final score waits for its name
    Int16 SoundMethod = 0;     // 1 none, 2 speaker, 3 wave files
    bool JokerActive = false;  // the dice may be scored as a joker
};

// The 18 cells of a score card, in the order of every whole-card copy.
enum CardCell : int {
    Cell1s = 0, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s,
    Cell1Tot,         // 6  upper running Total
    Cell1Bonus,       // 7  "35" or "0" once the upper boxes are filled
    Cell1STot,        // 8  upper Section Total
    Cell3Kind,        // 9
    Cell4Kind,        // 10
    CellFullHouse,    // 11
    CellLowStraight,  // 12
    CellHighStraight, // 13
    CellPindrax,      // 14
    CellChance,       // 15
    Cell2STot,        // 16 lower Section Total
    CellGrandTot,     // 17 Game Total
};
constexpr int CardCellCount = 18;
constexpr int MaxPlayers = 6;
constexpr int DiceCount = 5;

// The thirteen boxes a click can fill, in card order.
constexpr std::array<int, 13> BoxCells = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s,
                                          Cell3Kind, Cell4Kind, CellFullHouse, CellLowStraight,
                                          CellHighStraight, CellPindrax, CellChance};
constexpr bool isBoxCell(int cell) { return (cell >= Cell1s && cell <= Cell6s) || (cell >= Cell3Kind && cell <= CellChance); }

using ScoreCard = std::array<QString, CardCellCount>;

// Every player's card as it stood at the end of that player's last turn:
// PlayerCards[player][cell].
using PlayerCards = std::array<ScoreCard, MaxPlayers>;

// Cells 0..17 of the card being scored, then (18) the scorer's running score.
using UndoCard = std::array<QString, CardCellCount + 1>;

struct GameData {
    GameState State;
    PlayerCards Cards{};
    UndoCard Undo{};
    SoundEnabled Sound{};
    HighScores Scores;
};

// Card arithmetic: a cell's number is its leading decimal digits, an empty
// cell reads as 0; results go back as plain decimal text.
int cellNumber(const QString &text);
QString cellText(int value);

}  // namespace pindrax
