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

// The players the store keeps in a section of its own, "Players" (Count,
// Name1 to Name6, Seat1 to Seat6), made fit to seat: the count within 1 to
// 6, each name as storedPlayerName gives it back, each seat a person unless
// its word names a computer level. Nothing when the store holds no count
// or cannot be read. The forty keys never depend on it, and a build that
// knows nothing of the section leaves it where it is.
std::optional<PlayerSetup> LoadPlayers(Host &host);

// The load's rule for the host's answer about wave devices, which may come
// after the load: with wave sound still chosen as loaded, no device (0) or
// no answer (-1) means no sound for this run, and where the host could not
// tell, the store keeps the player's choice. Nothing once the player has
// chosen a method in the sound setup, or when the answer was applied already.
void applyWaveDevices(GameData &data, int devices);

// Whether any of the event's wave files is missing: the files CheckSoundFiles tests.
bool anySoundFileMissing(Host &host);

// Writes all forty keys in one step under the store's lock: the options as
// this run holds them, and the high-score table as the store holds it at
// that moment with this run's own entries put in (OwnScores), so that
// another run of the game writing the same store loses nothing of ours and
// we nothing of theirs. The players section in the same step: the players
// this run has accepted (GameData::Players), else what the store holds, so
// that a clean file written over a damaged one keeps them too. Returns
// false when the store could not be written; the previous store is then
// left whole.
bool SaveSettings(GameData &data, Host &host);

// The table this run shows catches up with the store: what other runs have
// put there since, with this run's own entries in it. Nothing changes when
// the store cannot be read, holds no table, or this run has cleared the
// table and not stored that yet. True when the table changed.
bool RefreshHighScores(GameData &data, Host &host);

}  // namespace pindrax
