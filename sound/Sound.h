#pragma once
// The eight sound events and the start-up check of their wave files.

#include "platform/Host.h"

#include <array>

namespace pindrax {

// The game's sound events; each number is also the number of its wave file
// and of its switch in the settings store (switch n - 1).
enum class SoundEvent : Int16 {
    DiceThrow = 1,
    HoldDice = 2,
    SelectDiceGroup = 3,
    Pindrax = 4,
    HighScore = 5,
    ClearHolds = 6,
    Stand = 7,
    Other = 8,  // "All other sounds"
};
constexpr int SoundEventCount = 8;

// Switch of sound event n at index n - 1; only 1 means on.
using SoundEnabled = std::array<Int16, SoundEventCount>;

// The sound method as the settings store keeps it.
namespace SoundMethods {
constexpr Int16 None = 1;
constexpr Int16 Speaker = 2;
constexpr Int16 WaveFiles = 3;
}

// Path of sound file n ("sound1.snd" .. "sound9.snd") in the data folder.
QString soundFilePath(Host &host, int n);

// Plays the event by the sound method and the event's switch; returns at once.
void PlaySoundEvent(SoundEvent event, Int16 method, const SoundEnabled &switches, Host &host);

// With wave files as the method: switches off every event whose wave file is
// missing and says so once.
void CheckSoundFiles(Int16 method, SoundEnabled &switches, Host &host);

}  // namespace pindrax
