#pragma once
// A run ended from outside: SIGTERM, SIGINT or SIGHUP (a shutdown, a logout,
// a closed terminal, Ctrl+C) or the end of the desktop session. Each gets the
// main window's unload without its question, and then the run ends.
//
// The signal handler only writes the signal's number into a pipe (the one
// thing it may safely do); the event loop notices the pipe and does the rest.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace pindrax {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // unload writes what must last and returns false when it could not.
    explicit QuitSignals(std::function<bool()> unload, QObject *parent = nullptr);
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

private:
    void pipeReadable();

    std::function<bool()> unload_;
    QSocketNotifier *notifier_ = nullptr;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace pindrax
