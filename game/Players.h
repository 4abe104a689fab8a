#pragma once
// Players' names as the multiplayer dialog tidies and accepts them.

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

}  // namespace pindrax
