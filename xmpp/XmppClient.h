#pragma once
// One XMPP account signed in: the connection (TLS with the certificate
// checked, SASL, stream management where the server offers it), kept up with
// keep-alives and brought back with back-off when it is lost, and the
// stanzas that come and go on it. libstrophe runs inside Qt's event loop:
// a QSocketNotifier on its socket wakes it when the server sends something
// or when it has something to write, and a timer runs only while libstrophe
// has timed handlers of its own (signing in, signing out). An idle
// connection wakes only for its keep-alive.

#include "xmpp/Stanza.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace pindrax::xmpp {

struct Account {
    QString jid;       // local@domain
    QString password;
    // Where the server is, when not where the domain's DNS records say (a
    // party's server on the local network, a test's server on 127.0.0.1):
    // a host name or an address, and a port (0: 5222).
    QString server;
    quint16 port = 0;
    // Certificate authorities to trust besides the system's (a party's or a
    // test's own authority), as a PEM file; empty for the system's alone.
    QString caFile;
};

// How long things may take. The defaults are for people on the internet;
// tests shorten them.
struct Timing {
    int keepAliveMs = 60000;        // a ping to the server after this long with nothing received
    int keepAliveAnswerMs = 20000;  // the connection counts as lost when the ping gets no answer
    int connectMs = 10000;          // the server's address to a secured, signed-in stream
    int requestMs = 30000;          // an answer to a request (iq)
    int firstRetryMs = 1000;        // back-off after a lost connection: first wait,
    int lastRetryMs = 60000;        // doubled up to this
};

enum class Failure {
    None,
    BadAddress,            // not an address local@domain
    WrongPassword,         // the server refused the address and password
    UnknownServer,         // no such server (the name does not resolve, or the server does not serve it)
    Unreachable,           // the server's address is known but nothing answers there
    CertificateName,       // the server's certificate is for another name
    CertificateUntrusted,  // the certificate is not from an authority this machine trusts (or expired)
    NotSecure,             // the server offers no encrypted connection
    Timeout,               // the server stopped answering while signing in
    ServerGone,            // the connection was lost (the server stopped, the network went)
    NameTaken,             // registration: the name is taken
    RegistrationRefused,   // registration: the server does not allow it, or refused it
    NoNetwork,             // names cannot be looked up at all
    Other,
};

// The words for the status line and the sign-in window: what happened, for a player.
QString describeFailure(Failure f, const QString &domain = QString(), const QString &detail = QString());

class XmppClient : public QObject {
    Q_OBJECT
public:
    enum class State { Offline, Resolving, Connecting, Online, WaitingToRetry };
    using Reply = std::function<void(const Stanza &reply)>;  // a null stanza when no answer came

    explicit XmppClient(QObject *parent = nullptr);
    ~XmppClient() override;

    void setTiming(const Timing &t) { timing_ = t; }
    const Timing &timing() const { return timing_; }

    // Signs in; signedIn() or failed(). Once signed in, a lost connection is
    // reported (connectionLost) and brought back until signOut().
    void signIn(const Account &account);
    // Makes the account by in-band registration (XEP-0077) on a secured
    // stream, then closes it: registered() or failed().
    void registerAccount(const Account &account);
    void signOut();

    State state() const { return state_; }
    bool isOnline() const { return state_ == State::Online; }
    QString ownJid() const { return boundJid_; }           // full, as the server bound it
    QString ownBareJid() const { return bareJid(account_.jid); }
    QString domain() const { return jidDomain(account_.jid); }
    xmpp_ctx_t *context() const { return ctx_; }
    bool streamManagement() const;

    QString newId();
    void send(const Stanza &s);
    // Sends an iq and calls `reply` once with its answer, or with a null
    // stanza when none comes in time or the connection goes.
    void request(Stanza iq, Reply reply);

    // How often the event loop woke for the connection (its socket or one of
    // its timers): what an idle connection costs.
    quint64 wakeUps() const { return wakeUps_; }

    // For tests: ends the connection as a broken network would, without a word to the server.
    void dropConnection();

signals:
    void signedIn();                                    // first time and after each reconnection
    void failed(pindrax::xmpp::Failure why, const QString &text);  // sign-in or registration refused; no retry
    void connectionLost(const QString &text);           // then retrying after the back-off
    void retrying(int inMs);
    void registered();
    void messageReceived(const pindrax::xmpp::Stanza &m);
    void presenceReceived(const pindrax::xmpp::Stanza &p);

private:
    enum class Mode { SignIn, Register };
    struct Target { QByteArray address; quint16 port; };

    void start(Mode mode, const Account &account);
    void resolve();
    void resolved(int generation, const QList<Target> &targets, Failure failure);
    void connectNext();
    void pump();
    void flushSoon();
    void updateWatch();
    void armTimers();
    void keepAlive();
    void loseConnection(Failure why);
    void finishConnection();
    void scheduleRetry();
    void setOffline();
    void resetConnection();
    void failRequests();

    // libstrophe's callbacks
    static void onConnEvent(xmpp_conn_t *conn, xmpp_conn_event_t event, int error,
                            xmpp_stream_error_t *streamError, void *userdata);
    static int onSocket(xmpp_conn_t *conn, void *sock);
    static int onCertFail(const xmpp_tlscert_t *cert, const char *errormsg);
    static int onStanza(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata);
    static int onRawFeatures(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata);
    static int onRawProceed(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata);
    static int onRawRegister(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata);
    static void onLog(void *userdata, xmpp_log_level_t level, const char *area, const char *msg);
    void connEvent(xmpp_conn_event_t event, int error, xmpp_stream_error_t *streamError);
    void stanza(const Stanza &s);

    Timing timing_;
    Account account_;
    Mode mode_ = Mode::SignIn;
    State state_ = State::Offline;
    bool everOnline_ = false;     // signed in once since signIn(): losses are retried
    bool closing_ = false;        // we asked for the end of the stream
    int generation_ = 0;          // of the current attempt: late answers of an older one are dropped
    int retryMs_ = 0;

    xmpp_log_t log_{};
    xmpp_ctx_t *ctx_ = nullptr;
    xmpp_conn_t *conn_ = nullptr;
    int fd_ = -1;
    QSocketNotifier *readNotifier_ = nullptr;
    QSocketNotifier *writeNotifier_ = nullptr;
    bool tcpUp_ = false;
    QTimer *handlerTimer_ = nullptr;   // libstrophe's own timed handlers, while it has some
    QTimer *deadline_ = nullptr;       // connecting and signing in must be over by then
    QTimer *keepAlive_ = nullptr;
    QTimer *retry_ = nullptr;
    QTimer *flush_ = nullptr;
    bool pingOut_ = false;
    bool smEnabled_ = false;
    QList<Target> targets_;
    Failure attemptFailure_ = Failure::None;   // why the current attempt went, as far as we know
    QString certDetail_;
    QString boundJid_;
    QHash<QString, std::pair<Reply, QTimer *>> requests_;
    quint64 wakeUps_ = 0;
    quint64 idCounter_ = 0;

    struct Shared;
    std::shared_ptr<Shared> shared_;   // what a lookup thread may still reach after we are gone
    class StallGuard;
    std::unique_ptr<StallGuard> guard_;
};

}  // namespace pindrax::xmpp
