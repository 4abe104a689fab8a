#pragma once
// Whether there is a wave device, known before the window shows and without
// loading the audio library: the game's audio back end on Linux is a
// PulseAudio client, and every output it lists is a sink of the user's sound
// server. This asks that server for its sinks over the server's own native
// protocol, found the way the client library finds it.
//
// Only the cases that can be answered exactly get None or Some; everything
// else (a TCP server, a list of servers, an answer out of the ordinary, a
// server the library might start by itself) is Unknown, and the caller then
// asks the audio library itself.

namespace pindrax {

enum class SoundOutputs { None, Some, Unknown };

// What lies behind the answer, for a caller that must decide whether asking
// the audio library is worth the wait.
enum class SoundServerState {
    Answered,     // a server listed its sinks: None or Some is its own word
    Absent,       // nobody at any place the library would try (None)
    Silent,       // a server took the connection, then gave no answer in time or closed it (Unknown)
    Unexpected,   // it answered, but not as the protocol says (Unknown)
    NotFollowed,  // a configuration the probe does not follow (Unknown)
};

// Whether the user's sound server offers at least one output, asked the way
// the audio library finds and asks it, but without loading that library.
// Never blocks longer than the deadline; Unknown whenever it cannot be sure.
SoundOutputs probeSoundOutputs(int deadlineMs = 500, SoundServerState *state = nullptr);

}  // namespace pindrax
