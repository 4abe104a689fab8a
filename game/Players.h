#pragma once
// Players' names as the multiplayer dialog tidies and accepts them, and as
// the store gives them back.

#include "game/GameState.h"

#include <QString>

namespace pindrax {

// Capitalises a name: the first character upper case, every character that
// follows a blank upper case, all others lower case. A blank in the first
// position does not raise the character after it. An empty text stays empty.
QString applyNameRule(const QString &text);

// The caption player index (0-based) gets on Accept: "Player " and the
// player's number when the text is empty or blanks only, else the text as it
// is, blanks kept.
QString acceptedPlayerName(const QString &boxText, int index);

// The longest name a name box takes, in UTF-16 code units.
constexpr int MaxNameLength = 10;

// The name a seat's box holds until someone types another: "Player 2", or
// the computer's level and the seat's number ("Expert 2").
QString defaultPlayerName(Seat seat, int index);

// A name read back from the store as the name box would have taken it: at
// most MaxNameLength long (never half a character), a line break or other
// control character a blank, the name rule applied; blanks only or nothing
// give the seat's own name. Never markup: a name is always shown as text.
QString storedPlayerName(const QString &text, Seat seat, int index);

}  // namespace pindrax
