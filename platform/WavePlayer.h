#pragma once
// What the game asks of the wave player. The player lives in a module of its
// own (pindrax-wave.so, beside the program), so that the audio libraries it
// brings are loaded after the window is up rather than before it; see
// WaveLoader.h for the game's side.

#include <QString>

namespace pindrax {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // The audio outputs there are to play on.
    virtual int deviceCount() = 0;
    // Starts the file and returns at once; false when there is nothing to
    // play it on or no such file. A file already playing starts again.
    virtual bool play(const QString &path) = 0;
};

// The module's entries. The first makes a player, owned by the caller, in
// the calling thread (the main one). The second counts the audio outputs
// from any thread: the first such question connects the audio library to
// the sound server, which may take as long as the server makes it, so the
// game asks it in a thread of its own before any player asks.
using CreateWavePlayer = WavePlayer *(*)();
inline constexpr const char *WaveModuleEntry = "pindrax_create_wave_player";
using CountWaveOutputs = int (*)();
inline constexpr const char *WaveModuleCount = "pindrax_count_wave_outputs";
inline constexpr const char *WaveModuleFile = "pindrax-wave.so";

}  // namespace pindrax
