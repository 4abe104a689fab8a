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

// Whether the user's sound server offers at least one output, asked the way
// the audio library finds and asks it, but without loading that library.
// Never blocks longer than the deadline; Unknown whenever it cannot be sure.
SoundOutputs probeSoundOutputs(int deadlineMs = 500);

}  // namespace pindrax
