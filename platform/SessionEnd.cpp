#include "platform/SessionEnd.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace pindrax::session {

namespace {

SmcConn smc(void *conn) { return static_cast<SmcConn>(conn); }

// One property of the session protocol: a list of strings, or one string.
struct Property {
    std::string name;
    std::string type;
    std::vector<std::string> values;
};

void setProperties(SmcConn conn, const std::vector<Property> &properties)
{
    std::vector<SmProp> props(properties.size());
    std::vector<std::vector<SmPropValue>> values(properties.size());
    std::vector<SmProp *> pointers;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        for (const std::string &v : properties[i].values)
            values[i].push_back({static_cast<int>(v.size()), const_cast<char *>(v.data())});
        props[i].name = const_cast<char *>(properties[i].name.c_str());
        props[i].type = const_cast<char *>(properties[i].type.c_str());
        props[i].num_vals = static_cast<int>(values[i].size());
        props[i].vals = values[i].data();
        pointers.push_back(&props[i]);
    }
    SmcSetProperties(conn, static_cast<int>(pointers.size()), pointers.data());
}

}  // namespace

QByteArray takeManagerAddress()
{
    const QByteArray address = qgetenv("SESSION_MANAGER");
    qunsetenv("SESSION_MANAGER");
    return address;
}

Client::Client(const QByteArray &address, Listener listener, QObject *parent)
    : QObject(parent), listener_(std::move(listener))
{
    if (address.isEmpty())
        return;
    // A manager that goes away is the connection's end, not the program's
    // (the library's own handler would end the process).
    IceSetIOErrorHandler([](IceConn) {});
    SmcCallbacks callbacks{};
    callbacks.save_yourself.callback = [](SmcConn, SmPointer self, int, Bool shutdown, int interactStyle, Bool) {
        auto *c = static_cast<Client *>(self);
        const bool ends = shutdown != 0;
        const bool mayAsk = interactStyle == SmInteractStyleAny;
        if (c->saving_) {
            // A request while one is under way: answered as done, as the
            // protocol lets a client do; the one under way goes on.
            SmcSaveYourselfDone(smc(c->conn_), True);
            return;
        }
        c->saving_ = true;
        c->cancelled_ = false;
        QMetaObject::invokeMethod(c, [c, ends, mayAsk] {
            if (c->listener_.save)
                c->listener_.save(ends, mayAsk);
            else
                c->saveDone(true);
        }, Qt::QueuedConnection);
    };
    callbacks.save_yourself.client_data = this;
    callbacks.die.callback = [](SmcConn, SmPointer self) {
        auto *c = static_cast<Client *>(self);
        QMetaObject::invokeMethod(c, [c] {
            c->close();  // as the protocol asks of a client told to die
            if (c->listener_.die)
                c->listener_.die();
        }, Qt::QueuedConnection);
    };
    callbacks.die.client_data = this;
    callbacks.save_complete.callback = [](SmcConn, SmPointer) {};
    callbacks.save_complete.client_data = this;
    callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer self) {
        auto *c = static_cast<Client *>(self);
        c->cancelled_ = true;
        QMetaObject::invokeMethod(c, [c] {
            if (c->listener_.shutdownCancelled)
                c->listener_.shutdownCancelled();
        }, Qt::QueuedConnection);
    };
    callbacks.shutdown_cancelled.client_data = this;

    char error[256] = {};
    char *clientId = nullptr;
    QByteArray network = address;
    conn_ = SmcOpenConnection(network.data(), this, SmProtoMajor, SmProtoMinor,
                              SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask
                                  | SmcShutdownCancelledProcMask,
                              &callbacks, nullptr, &clientId, sizeof error, error);
    if (!conn_)
        return;  // a manager named and gone: the run goes on without one, as a run outside a session
    std::free(clientId);
    // What the protocol asks every client to say of itself. The game keeps
    // no state of a session, so it is started again as it was first.
    const std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const passwd *user = ::getpwuid(::getuid());
    const std::string userName = user && user->pw_name ? user->pw_name : std::to_string(::getuid());
    setProperties(smc(conn_), {{SmProgram, SmARRAY8, {program}},
                               {SmUserID, SmARRAY8, {userName}},
                               {SmRestartCommand, SmLISTofARRAY8, {program}},
                               {SmCloneCommand, SmLISTofARRAY8, {program}},
                               {SmRestartStyleHint, SmCARD8, {std::string(1, char(SmRestartIfRunning))}}});
    notifier_ = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(smc(conn_))), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Client::readable);
}

Client::~Client() { close(); }

void Client::readable()
{
    if (!conn_)
        return;
    if (IceProcessMessages(SmcGetIceConnection(smc(conn_)), nullptr, nullptr) == IceProcessMessagesIOError) {
        // The manager has gone: nothing more to say to it.
        delete notifier_;
        notifier_ = nullptr;
        IceConn ice = SmcGetIceConnection(smc(conn_));
        IceSetShutdownNegotiation(ice, False);
        SmcCloseConnection(smc(conn_), 0, nullptr);
        conn_ = nullptr;
    }
}

void Client::close()
{
    if (!conn_)
        return;
    delete notifier_;
    notifier_ = nullptr;
    SmcCloseConnection(smc(conn_), 0, nullptr);
    conn_ = nullptr;
}

bool Client::requestQuestion()
{
    if (!conn_ || !saving_ || asking_)
        return false;
    const Status asked = SmcInteractRequest(
        smc(conn_), SmDialogNormal,
        [](SmcConn, SmPointer self) {
            auto *c = static_cast<Client *>(self);
            c->turn_ = true;
            QMetaObject::invokeMethod(c, [c] {
                if (c->cancelled_ || !c->listener_.ask)
                    c->questionDone(false);
                else
                    c->listener_.ask();
            }, Qt::QueuedConnection);
        },
        this);
    asking_ = asked != 0;
    turn_ = false;
    return asking_;
}

void Client::questionDone(bool cancelShutdown)
{
    if (!conn_ || !asking_)
        return;
    asking_ = false;
    // A shutdown the manager has called off meanwhile needs no answer.
    if (!cancelled_)
        SmcInteractDone(smc(conn_), cancelShutdown ? True : False);
}

void Client::saveDone(bool success)
{
    if (!conn_ || !saving_)
        return;
    saving_ = false;
    SmcSaveYourselfDone(smc(conn_), success ? True : False);
}

}  // namespace pindrax::session
