#pragma once
// The game's side of the wave player. The player and the audio libraries it
// brings (Qt Multimedia and the sound server's client library) take about a
// tenth of the game's start-up to load, so they are not linked into the
// program: the module is loaded in the background once the window has shown
// (preload), long before a player can click anything that sounds. Until the
// player is there, the question "is there a device?" is answered by asking
// the sound server directly, without any audio library; only when that
// answer is unsure is the audio library asked.
//
// No question about devices waits longer than AnswerWithinMs: a sound server
// that takes the connection and never answers holds the audio library for
// twenty seconds and more. Qt is therefore asked in a thread of its own;
// when no answer has come by then, or the server has already failed to
// answer the probe, the run goes on without wave sound (deviceCount() -1:
// the host cannot tell), says so once on standard error, and never asks the
// audio library again.

#include "platform/WavePlayer.h"

#include <QSet>
#include <QString>
#include <memory>

namespace pindrax {

class WaveLoader {
public:
    static constexpr int AnswerWithinMs = 2000;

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
    // the module is missing or cannot be loaded, -1 when the host cannot
    // tell for this run: no sound server runs, or it could not be asked in
    // time (for the rest of the run, which then has no wave sound).
    int deviceCount();
    bool play(const QString &path);

    // The player once made (preloaded or asked for), else nullptr.
    WavePlayer *loadedPlayer() const { return player_.get(); }

    // Whether a question to the audio library is still under way in the
    // background, which the process must not end under by running its exit
    // handlers (they would take the library apart around it).
    static bool questionUnderWay();

private:
    struct Load;  // shared with the loading thread, which may outlive us
    WavePlayer *player(int waitMs);  // made on first need, waiting for a load under way
    void giveUp(const QString &why);

    QString path_;
    std::shared_ptr<Load> load_;
    std::shared_ptr<int> alive_;  // what the loading thread's queued call holds on to
    std::unique_ptr<WavePlayer> player_;
    QSet<QString> toldNoSound_;  // the files said on standard error to be no sound
    bool made_ = false;      // the player was tried, made or not
    bool gaveUp_ = false;    // no wave sound for the rest of the run
    bool serverSilent_ = false;  // a server that does not answer: the library is not even loaded
    bool serverOdd_ = false;     // a server that answered the probe out of turn
    int probed_ = -2;        // the sound server's own answer, once asked: 0, 1, or -1
};

}  // namespace pindrax
