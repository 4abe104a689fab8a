#pragma once
// Everything the table takes from the game's rules, in one place: the value of
// a box for five dice with or without the joker, when the joker is on, the
// five-of-a-kind bonus and the upper bonus. Every client judges every move by
// these, so they must be the very rules a game at one window plays by; this
// file is the only one of the table that reaches into game/, and the only one
// to change when the rules move.

#include <QString>

#include <array>
#include <optional>

namespace pindrax::online::rules {

constexpr int DiceCount = 5;
constexpr int BoxCount = 13;
constexpr int UpperBoxes = 6;  // boxes 0..5: Ones to Sixes; 6..12 the lower section

using Faces = std::array<int, DiceCount>;  // 1..6 each

// One seat's card as the table keeps it: the thirteen boxes (a box holding 0
// is scored) and the upper bonus once the upper section is full. The Pindrax
// box holds its five-of-a-kind bonuses too, as on the card at one window.
struct Card {
    std::array<std::optional<int>, BoxCount> box{};
    std::optional<int> upperBonus;

    bool full() const;
    int total() const;
    bool operator==(const Card &) const = default;
};

// What the dice are worth in the box, with the joker on or off.
int boxValue(int box, const Faces &faces, bool joker);

bool fiveOfAKind(const Faces &faces);

// After a throw of five of a kind: whether the joker is on (the Pindrax box
// and the upper box of the face are both scored already).
bool jokerOn(const Card &card, const Faces &faces);

// After a throw of five of a kind: adds the bonus to the Pindrax box (100
// while it holds 50 or more) and returns it, 0 where there is none.
int addFiveOfAKindBonus(Card &card);

// Scores the box on the card and, once the upper section is full, its bonus:
// what a box click does to the card.
void scoreBox(Card &card, int box, int value);

// The box's code on the wire and in the records ("1" to "6", then "3K", "4K",
// "FH", "LS", "HS", "PI", "CH"), and back; -1 for no box.
QString boxCode(int box);
int boxOfCode(const QString &code);

}  // namespace pindrax::online::rules
