#pragma once
// The eight sound events and the start-up check of their wave files.

#include "game/GameState.h"
#include "platform/Host.h"

namespace pindrax {

// Path of sound file n ("sound1.snd" .. "sound9.snd") beside the program.
QString soundFilePath(Host &host, int n);

// Plays event 1..8 by the sound method and the event's switch; returns at once.
void PlaySoundEvent(Int16 event, const GameData &data, Host &host);

// Switches off every event whose wave file is missing and says so once.
void CheckSoundFiles(GameData &data, Host &host);

}  // namespace pindrax
