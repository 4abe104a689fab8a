#pragma once
// The card in play and the dice on the table as the strategy reads them.

#include "game/GameState.h"
#include "game/Model.h"
#include "game/Strategy.h"

namespace pindrax {

inline strategy::Card strategyCard(const ScoreCard &card)
{
    strategy::Card c;
    for (int i = 0; i < strategy::BoxCount; ++i)
        c.boxes[i] = card[BoxCells[i]];
    return c;
}

inline strategy::Dice strategyDice(const Model &model)
{
    strategy::Dice d{};
    for (int i = 0; i < DiceCount; ++i)
        d[i] = model.die(i).face;
    return d;
}

// The card cell of a box.
inline int cellOf(strategy::Box box)
{
    return BoxCells[static_cast<int>(box)];
}

}  // namespace pindrax
