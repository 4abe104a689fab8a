#pragma once
// The game's side of the wave player. The player and the audio libraries it
// brings (Qt Multimedia and the sound server's client library) take about a
// tenth of the game's start-up to load, so they are not linked into the
// program: the module is loaded in the background once the window has shown
// (preload), long before a player can click anything that sounds. Until the
// player is there, the question "is there a device?" is answered by asking
// the sound server directly, without any audio library; only when that
// answer is unsure is the module loaded there and then and asked.

#include "platform/WavePlayer.h"

#include <QString>
#include <future>
#include <memory>

class QLibrary;
class QObject;

namespace pindrax {

class WaveLoader {
public:
    // folder: where the module lies (the program's folder).
    explicit WaveLoader(QString folder);
    ~WaveLoader();
    WaveLoader(const WaveLoader &) = delete;
    WaveLoader &operator=(const WaveLoader &) = delete;

    // Starts loading the module in a thread of its own and returns at once;
    // when it is loaded, the player is made in this (the main) thread from
    // its event loop, and asked for its devices, so that the first sound does
    // not wait for the sound server either. Again or later: nothing more.
    void preload();

    // At least 1 when there is an output to play on, 0 when there is none or
    // the module is missing or cannot be loaded.
    int deviceCount();
    bool play(const QString &path);

    // The player once made (preloaded or asked for), else nullptr.
    WavePlayer *loadedPlayer() const { return player_.get(); }

private:
    WavePlayer *player();  // made on first need, waiting for a load under way

    QString path_;
    std::unique_ptr<QLibrary> library_;
    std::future<bool> loading_;
    std::unique_ptr<QObject> context_;  // for the queued call from the loading thread
    std::unique_ptr<WavePlayer> player_;
    bool made_ = false;  // the player was tried, made or not
};

}  // namespace pindrax
