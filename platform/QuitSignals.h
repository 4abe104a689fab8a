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
// when the manager then says so (the protocol's Die, which Qt turns into a
// quit), and that end asks nothing more.

#include <QObject>
#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace pindrax {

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
    explicit QuitSignals(Unloads unloads, QObject *parent = nullptr);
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

protected:
    bool eventFilter(QObject *target, QEvent *event) override;

private:
    void pipeReadable();
    void sessionSave(QSessionManager &manager);

    Unloads unloads_;
    QSocketNotifier *notifier_ = nullptr;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace pindrax
