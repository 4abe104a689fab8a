#include "platform/QuitSignals.h"

#include "platform/SessionEnd.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pindrax {

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeFds[2] = {-1, -1};

extern "C" void onSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that has not been handled yet.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(Unloads unloads, const QByteArray &sessionManager, QObject *parent)
    : QObject(parent), unloads_(std::move(unloads))
{
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
    } else {
        notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::pipeReadable);
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : Signals)
            ::sigaction(s, &action, nullptr);
    }
    // The session manager asks the game to save, at a checkpoint and before
    // the session ends, and at the end tells it so.
    session::Client::Listener listener;
    listener.save = [this](bool shutdown, bool mayAsk) { sessionSave(shutdown, mayAsk); };
    listener.ask = [this] { sessionAsk(); };
    listener.shutdownCancelled = [this] {
        // Called off before the game's turn to ask came: the session goes
        // on, so the store is saved as at a checkpoint, and the save is over.
        if (!session_->waitingForTurn())
            return;
        session_->forgoQuestion();
        if (!ended_ && !unloads_.save())
            std::fputs(tr("Pindrax could not save its options and high scores for the session manager.\n")
                           .toLocal8Bit()
                           .constData(),
                       stderr);
        session_->saveDone(true);
    };
    listener.die = [this] {
        // Everything was asked at the save before.
        if (!ended_)
            end(0);
    };
    session_ = new session::Client(sessionManager, std::move(listener), this);
}

bool QuitSignals::inSession() const { return session_ && session_->connected(); }

void QuitSignals::sessionSave(bool shutdown, bool mayAsk)
{
    if (ended_) {
        session_->saveDone(true);
        return;
    }
    if (!shutdown) {
        // A checkpoint: the session goes on, and so does the game.
        const bool saved = unloads_.save();
        if (!saved)
            std::fputs(tr("Pindrax could not save its options and high scores for the session manager.\n")
                           .toLocal8Bit()
                           .constData(),
                       stderr);
        session_->saveDone(saved);
        return;
    }
    // The manager grants the question only when asked for it, and only then
    // may a window be shown.
    if (unloads_.wouldAsk() && mayAsk && session_->requestQuestion())
        return;  // sessionAsk() when it is the game's turn
    if (!unloads_.quietly())
        std::fputs(tr("Pindrax could not save its options and high scores.\n"
                      "The settings kept from before are unchanged.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    session_->saveDone(true);
}

void QuitSignals::sessionAsk()
{
    // The unload with its question (if a game is still in progress); a No
    // keeps the game and calls the logout off.
    const bool leaving = ended_ || unloads_.asking();
    session_->questionDone(!leaving);
    session_->saveDone(true);
}

QuitSignals::~QuitSignals()
{
    if (pipeFds[0] < 0)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : Signals)
        ::sigaction(s, &action, nullptr);
    delete notifier_;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::pipeReadable()
{
    unsigned char byte = 0;
    int signal = 0;
    while (::read(pipeFds[0], &byte, 1) == 1)
        if (signal == 0)
            signal = byte;
    if (signal != 0)
        end(128 + signal);
}

void QuitSignals::end(int status)
{
    if (ended_)
        return;  // the run is already ending
    ended_ = true;
    status_ = status;
    // Every other window is modal and stands over the main one: close them
    // from the top, as the desktop would.
    for (int guard = 0; guard < 32; ++guard) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->close();
        if (modal->isVisible())
            modal->hide();
    }
    // No message box now: nobody may be there to answer it.
    if (!unloads_.quietly())
        std::fputs(tr("Pindrax could not save its options and high scores.\n"
                      "The settings kept from before are unchanged.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    // Leaves the main loop and every modal loop still open under us; a window
    // that would open meanwhile returns at once.
    QCoreApplication::exit(status);
}

}  // namespace pindrax
