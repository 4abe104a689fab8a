#pragma once
// The options and the high-score table kept between runs: read once while the
// main window loads, written back at every unload.

#include "game/GameState.h"
#include "platform/Host.h"

#include <functional>
#include <optional>

namespace pindrax {

// The store's text converted to a 16-bit signed integer; empty when the text
// is no number or lies outside -32768..32767.
std::optional<Int16> textToInt16(const QString &text);

// Fills SoundMethod, SoundEnabled, DiceColour and HighScores from the store;
// markColourMenu runs right after the colour has been read.
void LoadSettings(GameData &data, Host &host, const std::function<void()> &markColourMenu = {});

// Writes all forty keys. Returns false when the store could not be written;
// the previous store is then left whole.
bool SaveSettings(const GameData &data, Host &host);

}  // namespace pindrax
