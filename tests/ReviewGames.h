#pragma once
// Whole games for the review's tests, played through the game's own turn
// flow as the window's clicks and a computer's moves make them. The dice come
// from one seeded stream; each computer decides by its level's advice with
// its numbers from a second stream, and every advice's cost is added up for
// its player. A person holds dice at random, stands now and then, scores a
// box at random, and, when asked to, takes a box back now and then and
// scores another.

#include "ScriptedHost.h"
#include "game/Game.h"
#include "game/StrategyGame.h"
#include "game/StrategySim.h"

#include <QList>
#include <QString>
#include <vector>

namespace pindrax::test {

struct Seating {
    QString name;
    Seat seat = Seat::Person;
};

// The Expert and the levels below it, on one table.
struct Levels {
    explicit Levels(const strategy::Table &table) : expert(table)
    {
        for (const strategy::LevelRule &rule : strategy::LevelRules)
            levels.emplace_back(table, rule);
    }
    const strategy::Player *of(Seat seat) const
    {
        switch (seat) {
        case Seat::Beginner: return &levels[0];
        case Seat::Casual: return &levels[1];
        case Seat::Good: return &levels[2];
        case Seat::Expert: return &expert;
        case Seat::Person: break;
        }
        return nullptr;
    }
    strategy::Expert expert;
    std::vector<strategy::Level> levels;
};

struct Played {
    std::vector<double> adviceCost;  // per player: what the computer's own advice said it cost
    int undos = 0;
};

// Plays a new game to its end on a game whose players are seated as given.
inline Played playWholeGame(Game &game, ScriptedHost &host, const Levels &levels, const QList<Seating> &seats,
                            std::uint64_t seed, bool undos)
{
    Played g;
    const Model &m = game.model();
    g.adviceCost.assign(seats.size(), 0.0);
    strategy::DiceRng dice(seed), choices(seed * 7919 + 13);
    auto emptyBox = [&] {
        std::vector<int> open;
        for (int c : BoxCells)
            if (m.isEmpty(c))
                open.push_back(c);
        return open[choices.next() % open.size()];
    };
    game.NewGame(NewGameQuestion::DontAsk);
    for (int guard = 0; m.phase() != Phase::GameOver && guard < 200; ++guard) {
        if (continuePanelShown(m.phase()))
            game.pnlClick_Click();
        const int p = game.currentPlayer();
        const strategy::Player *level = levels.of(seats[p].seat);
        auto chance = [&] { return level && level->drawsChance() ? choices.chance() : 0.0; };
        for (int throws = 1;; ++throws) {
            std::array<int, 5> next{};
            for (int i = 0; i < 5; ++i)
                next[i] = m.die(i).held ? m.die(i).face : dice.face();
            host.queueThrow(next);
            game.cmdThrow_Click();
            if (m.phase() == Phase::ChoosingBox)
                break;
            if (level) {
                const strategy::Advice a = level->advise(strategyCard(m.card()), strategyDice(m), throws, chance());
                g.adviceCost[p] += a.cost;
                if (a.chooseBox) {
                    game.cmdStand_Click();
                    break;
                }
                for (int i = 0; i < 5; ++i)
                    if (m.die(i).held != a.hold[i])
                        game.cmdHold_Click(i);
            } else {
                if (choices.next() % 5 == 0) {
                    game.cmdStand_Click();
                    break;
                }
                for (int i = 0; i < 5; ++i)
                    if (choices.next() % 2)
                        game.cmdHold_Click(i);
            }
        }
        if (level) {
            const strategy::Advice a = level->advise(strategyCard(m.card()), strategyDice(m), 3, chance());
            g.adviceCost[p] += a.cost;
            game.Box_Click(cellOf(a.box));
        } else {
            game.Box_Click(emptyBox());
            if (undos && m.undoAvailable() && choices.next() % 3 == 0) {
                game.Undo();
                ++g.undos;
                game.Box_Click(emptyBox());
            }
        }
    }
    return g;
}

}  // namespace pindrax::test
