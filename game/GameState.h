#pragma once
// The state the whole game shares: one GameState record and four tables.
// There is one GameData per run, owned by main and handed to every routine
// that needs it. What lies on the table during a turn (the card in play, the
// dice, the phase of the turn) is the Model (game/Model.h).

#include "scores/HighScoreTable.h"
#include "sound/Sound.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pindrax {

struct GameState {
    Int16 DiceColour = 0;      // 1 white, 2 green, 3 red
    Int16 PlayerCount = 0;     // 1..6
    Int16 CurrentPlayer = 0;   // 0-based
    Int16 PreviousPlayer = 0;  // 0-based, the player who scored last
    Int16 ThrowCount = 0;      // throws made this turn (0 again once the dice are final)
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

// A cell is empty (a box not scored, a total not computed) or holds a number;
// a box holding 0 is scored like any other.
using CellValue = std::optional<int>;
using ScoreCard = std::array<CellValue, CardCellCount>;

// Every player's card as it stood at the end of that player's last turn:
// PlayerCards[player][cell].
using PlayerCards = std::array<ScoreCard, MaxPlayers>;

// Who plays a seat at the table: a person, or the computer at one of its
// levels, from the easiest (Expert plays the best possible game).
enum class Seat { Person, Beginner, Casual, Good, Expert };

// Who sits at the table, as Player Options leaves it: how many play, what
// they are called and who plays each seat. A name left empty is the seat's
// own ("Player 2", "Expert 3") in the language of the run.
struct PlayerSetup {
    int count = 1;
    std::array<QString, MaxPlayers> names;
    std::array<Seat, MaxPlayers> seats{};
    bool operator==(const PlayerSetup &) const = default;
};

// The card being scored and the scorer's running score, as they stood just
// before the last box was scored.
struct UndoCard {
    ScoreCard cells{};
    int score = 0;
};

struct GameData {
    GameState State;
    PlayerCards Cards{};
    UndoCard Undo{};
    SoundEnabled Sound{};
    HighScores Scores;

    // The store is shared with any other run of the game on the account, so
    // a write puts this run's own high scores into the table the store holds
    // then, rather than writing back the whole table as this run knows it.
    std::vector<OwnEntry> OwnScores;
    bool ScoresCleared = false;  // this run cleared the table, and the store does not know yet
    // The sound method the store holds, while this run plays without wave
    // sound only because the host could not say whether it has a device:
    // written back in place of that run's "no sound", until the player
    // chooses a method.
    std::optional<Int16> StoredSoundMethod;
    // The players this run has accepted in Player Options, for the store;
    // until then the store keeps the players it holds, whoever wrote them.
    std::optional<PlayerSetup> Players;
    // The load chose wave sound and the host has not yet said whether it has
    // a device (it answers after the window has shown); its answer then
    // applies the load's rule, unless the player has chosen a method since.
    bool WaveDevicesAwaited = false;
};

// The text a cell shows: nothing while empty, else plain decimal digits.
QString cellText(const CellValue &cell);

}  // namespace pindrax
