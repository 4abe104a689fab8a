#pragma once
// A run ended from outside: SIGTERM, SIGINT or SIGHUP (a shutdown, a logout,
// a closed terminal, Ctrl+C) or the end of the desktop session. Each gets the
// main window's unload without its question, and then the run ends.
//
// The signal handler only writes the signal's number into a pipe (the one
// thing it may safely do); the event loop notices the pipe and does the rest.
//
// The session manager's requests to save: a checkpoint (the session goes
// on) saves the store and nothing else. The save before the session ends
// runs the unload: with its question when a game is in progress and the
// manager lets the program ask (a No cancels the logout through the
// manager, and the game goes on), without it otherwise. The run ends only
// when the manager then says so (the protocol's Die), and that end asks
// nothing more. The game holds its session connection itself
// (platform/SessionEnd.h), since only the protocol tells a checkpoint from
// the save before a logout.

#include <QByteArray>
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace pindrax {

namespace session {
class Client;
}

class QuitSignals : public QObject {
    Q_OBJECT
public:
    struct Unloads {
        // The unload without its question: writes what must last and
        // returns false when it could not.
        std::function<bool()> quietly;
        // The unload as a close runs it, question included: false when the
        // player keeps the game.
        std::function<bool()> asking;
        // Whether the quit question would be asked now.
        std::function<bool()> wouldAsk;
        // The store alone, quietly; false when it could not be written.
        std::function<bool()> save;
    };
    // sessionManager: the desktop's session manager to speak to
    // (session::takeManagerAddress()), none when empty.
    explicit QuitSignals(Unloads unloads, const QByteArray &sessionManager = {}, QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // Whether the run has been ended so, and the exit status it ends with:
    // 128 + the signal's number, or 0 at the end of the session.
    bool ended() const { return ended_; }
    int exitStatus() const { return status_; }

    // What a signal or the session's end runs, on the event loop: closes the
    // windows open over the main one (a name being typed for the high-score
    // table is taken as it stands), unloads and leaves every event loop.
    void end(int status);

    // Whether the session manager holds the game's connection.
    bool inSession() const;

private:
    void pipeReadable();
    void sessionSave(bool shutdown, bool mayAsk);
    void sessionAsk();

    Unloads unloads_;
    QSocketNotifier *notifier_ = nullptr;
    session::Client *session_ = nullptr;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace pindrax
