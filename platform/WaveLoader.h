#pragma once
// The game's side of the wave player. The player and the libraries it
// brings (the sound server's client library, the sound file library) are
// not linked into the program, whose start they would lengthen: the module
// is loaded in the background once the window has shown (preload), and the
// question "is there a device?" is settled there by the client library, in
// the player's own thread, while the game goes on. Whoever needs the answer
// sooner waits for it (deviceCount()), or is told when it comes
// (whenDevicesKnown()).
//
// No question about devices waits longer than AnswerWithinMs from the
// moment the load began: a sound server that takes the connection and never
// answers would hold the client library for half a minute. When no answer
// has come by then, or the server answered out of turn, the run goes on
// without wave sound (-1: the host cannot tell), says so once on standard
// error, and asks no more. Nobody at the server's place at all is -1 as
// well, without a word: a desktop without a sound server.

#include "platform/WavePlayer.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace pindrax {

class WaveLoader {
public:
    static constexpr int AnswerWithinMs = 2000;

    // moduleFolder: where the module lies (the program's folder); files: the
    // sound files to keep ready (those that are regular files).
    WaveLoader(QString moduleFolder, QStringList files);
    // Stops the player (and its connection) and the loading thread; both
    // return within their bounds, so this never waits on a sound server.
    ~WaveLoader();
    WaveLoader(const WaveLoader &) = delete;
    WaveLoader &operator=(const WaveLoader &) = delete;

    // Starts loading the module and asking the sound server, in a thread of
    // its own, and returns at once. Again or later: nothing more.
    void preload();

    // At least 1 when there is an output to play on, 0 when the server has
    // none, or the module is missing or cannot be loaded; -1 when the host
    // cannot tell for this run. Waits for the answer, within the bound.
    int deviceCount();
    // The same answer, given on the main thread's event loop once it is
    // there (at once, inside this call, when it already is). Starts nothing:
    // the answer comes once the load has been started.
    void whenDevicesKnown(std::function<void(int)> answer);

    // Starts the sound and returns at once (a sound asked for before the
    // player is ready plays once it is); false when it will not be heard.
    bool play(const QString &path);

    // The player once made, else nullptr.
    WavePlayer *loadedPlayer() const;

private:
    struct Shared;  // what the loading thread and the player's thread tell us
    void settle(int count);  // on the main thread: the answer is there
    void giveUp(const QString &why);

    QString path_;
    QStringList files_;
    std::shared_ptr<Shared> shared_;
    std::thread loading_;
    std::vector<std::function<void(int)>> waiting_;
    std::vector<QString> pending_;  // asked for before the player was made
    std::unique_ptr<WavePlayer> player_;
    QSet<QString> toldNoSound_;  // the files said on standard error to be no sound
    std::unique_ptr<QTimer> deadlineTimer_;  // the bound on the answer, on the main thread
    int answer_ = -2;        // -2 until settled
    bool gaveUp_ = false;    // no wave sound for the rest of the run
};

}  // namespace pindrax
