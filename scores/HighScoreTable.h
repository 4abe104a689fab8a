#pragma once
// Insertion into the ten-best table.

#include "game/GameState.h"

namespace pindrax {

// The position (1..10) at which score enters the table, or 0 when it beats no
// entry. A score equal to an entry's does not beat it.
int highScorePosition(const HighScores &table, Int16 score);

// Inserts score at position (1..10): later entries move down one and the old
// tenth is lost; the new entry gets the date and an empty name.
void insertHighScore(HighScores &table, int position, Int16 score, const QString &date);

// Ten entries named "Pindrax" with no date and score 0.
void clearHighScores(HighScores &table);

}  // namespace pindrax
