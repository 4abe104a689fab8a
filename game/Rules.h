#pragma once
// The values the dice are worth in each box. Pure functions of the faces: the
// game engine wraps them with the steps every choice of a box shares.

#include "game/GameState.h"

#include <QString>
#include <array>

namespace pindrax {

using Faces = std::array<int, DiceCount>;  // 1..6 each

// Value of the lower box with this code ("3K", "4K", "FH", "LS", "HS", "PI",
// "CH"), or 999 for "PINDRAX_CHECK" on five of a kind; 0 for any other code.
// With joker set, "FH", "LS" and "HS" score 25, 30 and 40 whatever the dice.
Int16 diceValue(const QString &code, const Faces &faces, bool joker);

// The face times the number of dice showing it.
Int16 faceSum(int face, const Faces &faces);

}  // namespace pindrax
