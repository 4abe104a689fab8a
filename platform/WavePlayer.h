#pragma once
// What the game asks of the wave player. The player lives in a module of its
// own (pindrax-wave.so, beside the program), so that the sound server's
// client library and the sound file library it brings are loaded after the
// window is up rather than before it; see WaveLoader.h for the game's side.

#include <QString>
#include <QStringList>

namespace pindrax {

// How a sound server that is there failed to say what it offers.
enum class WaveTrouble {
    None,    // it answered, or nobody is there at all
    Closed,  // it took the connection and closed it
    Late,    // it did not answer in time
    Odd,     // it answered, but not as its protocol says (or refused us)
};

// What the player tells the game, from a thread of the player's own.
class WaveListener {
public:
    // The number of outputs the sound server offers (0: it has none), or -1
    // when that cannot be told: nobody is there (trouble None), or the
    // server does not answer as it should. Told once.
    virtual void outputsKnown(int count, WaveTrouble trouble) = 0;

protected:
    ~WaveListener() = default;
};

class WavePlayer {
public:
    // Disconnects from the sound server and stops the player's own thread;
    // returns once it has stopped.
    virtual ~WavePlayer() = default;
    // Starts the file and returns at once; false when it will not be heard
    // (no output, a file that was not given or could not be read). A sound
    // asked for while its file is still on its way to the server starts
    // once it is there.
    virtual bool play(const QString &path) = 0;
};

// The module's entry. Called in a thread of the game's own, which it does
// not hold for long: the files are read and the connection to the sound
// server is begun there; everything after that goes on in the player's own
// thread, where the answer about the outputs comes from (to the listener,
// which must outlive the player). The server is not waited for beyond
// `answerWithinMs`. `files` are the sound files to keep ready on the server
// (each a regular file, as the game's file rule found it); play() is then
// called from the game's main thread.
using CreateWavePlayer = WavePlayer *(*)(WaveListener *listener, const QStringList &files, int answerWithinMs);
inline constexpr const char *WaveModuleEntry = "pindrax_create_wave_player";
inline constexpr const char *WaveModuleFile = "pindrax-wave.so";

}  // namespace pindrax
