#pragma once
// The record of a game: for each player, every decision as it was made. The
// card before each turn, the dice of each throw, the dice held for each next
// throw, Stand, the box chosen and what it scored, and the throws that
// brought 100 points. The game keeps it as the moves happen (game/Game.h),
// so people and computers are recorded alike; Undo takes the undone box out
// again, so the record is what was finally played.
//
// A player's turns also go into one line of text (the history of finished
// games keeps them so) and come back from it: the decisions alone, replayed
// by the rules, which also checks that they are a game the rules allow.

#include "game/Model.h"
#include "game/Strategy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace pindrax {

struct ThrowRecord {
    strategy::Dice dice{};                   // the faces after the throw
    std::array<bool, DiceCount> held{};      // the dice held for it: none for a turn's first
    bool bonus = false;                      // a five of a kind that brought 100 points
};

struct TurnRecord {
    strategy::Card before;                   // the card before the turn's first throw
    std::vector<ThrowRecord> throws;         // one to three
    bool stood = false;                      // Stand after the first or second throw
    std::optional<strategy::Box> box;        // the box scored, once it is
    int boxValue = 0;

    // Whether the throwing has ended: Stand, the third throw or a five of a kind.
    bool throwingEnded() const;
};

struct PlayerRecord {
    QString name;
    Seat seat = Seat::Person;
    std::vector<TurnRecord> turns;

    // Thirteen turns, each with its box.
    bool complete() const;
    // The card after the last box scored (bonuses included).
    strategy::Card card() const;
};

// Every player at the table, in seat order.
struct PlayRecord {
    std::vector<PlayerRecord> players;
    bool empty() const;
};

// The decisions of a player's turns as one line's worth of text: the turns
// separated by commas, each its first throw's faces, then for every further
// throw the holds ('H' held, '-' free, by die) and its faces, then "S" for a
// Stand, then the box's code as the card knows it ("1s" to "6s", "3K", "4K",
// "FH", "LS", "HS", "PI", "CH"):
//     "31462 H--H- 35465 S FH,66612 HHH-- 66653 HHH-- 66666 PI,..."
// Only turns with their box are written.
QByteArray encodeTurns(const std::vector<TurnRecord> &turns);

// The turns of such a text played again by the rules from an empty card,
// with each turn's card before it, every box's value and every bonus filled
// in; nothing when the text is not a game the rules allow (a held die that
// changed its face, a fourth throw, a Stand after the third, a throw after a
// five of a kind, a box scored twice, more than thirteen turns, anything
// unreadable).
std::optional<std::vector<TurnRecord>> decodeTurns(QByteArrayView text);

// The box's code in that text ("FH"), and back; nothing for an unknown code.
const char *boxCode(strategy::Box box);
std::optional<strategy::Box> boxOfCode(QByteArrayView code);

}  // namespace pindrax
