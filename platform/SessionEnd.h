#pragma once
// The game's own client of the desktop's session manager, through the X
// session library's public interface (SmcOpenConnection and the rest).
//
// Qt's X session code would speak to the manager for us, but it turns
// every request to save (the protocol's SaveYourself) into one signal,
// commitDataRequest, and tells nothing of whether the session ends after it
// or goes on (a checkpoint): a checkpoint that lets the program ask would
// then put the quit question to a player whose session is not ending. The
// protocol says which in every request, so the game holds the connection
// itself: the manager's address is taken out of the environment before Qt
// starts (takeManagerAddress), which keeps Qt's session code away, and the
// connection is opened once the application is there.
//
// Everything the manager says is handed on from the event loop, never from
// inside the session library's own message processing, so that a question
// shown for it runs its own loop without nesting in the library.

#include <QByteArray>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace pindrax::session {

// SESSION_MANAGER as the desktop gave it, removed from the environment;
// empty when there is none. Called before the application is made.
QByteArray takeManagerAddress();

class Client : public QObject {
public:
    struct Listener {
        // A request to save: `shutdown` when the session ends after it,
        // `mayAsk` when the manager allows questions to the user (after
        // requestQuestion() and the question's turn). Answered by saveDone().
        std::function<void(bool shutdown, bool mayAsk)> save;
        // The game's turn to ask, after requestQuestion().
        std::function<void()> ask;
        // The session ends now.
        std::function<void()> die;
        // The shutdown the latest save was for is called off.
        std::function<void()> shutdownCancelled;
    };

    // Connects to the manager at `address` (nothing when it is empty or the
    // manager cannot be reached).
    Client(const QByteArray &address, Listener listener, QObject *parent = nullptr);
    ~Client() override;
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool connected() const { return conn_ != nullptr; }

    // During a save that may ask: asks the manager for the game's turn to
    // ask; false when it cannot be asked for (the save then goes on without).
    bool requestQuestion();
    // The question is over; `cancelShutdown` when the player keeps the game,
    // which calls the logout off.
    void questionDone(bool cancelShutdown);
    // The game's turn to ask has been asked for and has not come yet.
    bool waitingForTurn() const { return asking_ && !turn_; }
    // Gives up a turn asked for and not come (the shutdown was called off).
    void forgoQuestion() { asking_ = false; }
    // The save is over.
    void saveDone(bool success);

private:
    void readable();
    void close();

    void *conn_ = nullptr;  // SmcConn
    QSocketNotifier *notifier_ = nullptr;
    Listener listener_;
    bool saving_ = false;       // a SaveYourself waits for its SaveYourselfDone
    bool asking_ = false;       // our turn to ask has been asked for, or is under way
    bool turn_ = false;         // and it has come
    bool cancelled_ = false;    // the shutdown was cancelled while we asked
};

}  // namespace pindrax::session
