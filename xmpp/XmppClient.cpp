/*
 * Keeps a connection to an XMPP server over libstrophe, driven by the Qt event loop, to sign in or
 * to register an account. start() checks the address, a detached thread looks up the server, and
 * connectNext() tries the addresses found one after another. Socket notifiers and timers lead to
 * pump(), which runs libstrophe; its callbacks come back through connEvent() and stanza(). Reasons
 * for failure collect in attemptFailure_, from which finishConnection() chooses the next address,
 * a later retry or giving up. generation_ rises with each lookup and sign-out, so that a late
 * lookup result can be recognised as stale.
 */
#include "xmpp/XmppClient.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <resolv.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcXmpp, "pindrax.xmpp", QtWarningMsg)

namespace pindrax::xmpp {

namespace {

constexpr const char *kPingNs = "urn:xmpp:ping";

// libstrophe's certificate and socket callbacks carry no data of ours: the
// connection finds its client here (all on the thread of the clients).
QHash<xmpp_conn_t *, XmppClient *> &owners()
{
    // Holds plain pointers and owns nothing: an entry has to go before its connection is released,
    // as resetConnection() and the destructor do, or a callback could find a client that is gone.
    static QHash<xmpp_conn_t *, XmppClient *> map;
    return map;
}

struct Libstrophe {
    Libstrophe() { xmpp_initialize(); }
};

// OpenSSL writes to the socket with write(): a server that closed its end
// would end the whole program with SIGPIPE. While libstrophe runs, the
// signal is held back on this thread and one it raised is taken away, so
// that the write fails as it should and nothing else of the program's
// signals changes.
class NoSigpipe {
public:
    // Notes whether a SIGPIPE was already waiting before ours is blocked. Such a signal belongs to
    // the rest of the program, and the destructor then leaves it in place.
    NoSigpipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~NoSigpipe()
    {
        // The signal is taken away before the old mask returns: unblocking first would deliver it
        // and end the program. With a zero timeout sigtimedwait() returns at once, with -1 when
        // nothing is pending, which ends the loop.
        if (!wasPending_) {
            const timespec zero{};
            while (sigtimedwait(&pipe_, nullptr, &zero) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    NoSigpipe(const NoSigpipe &) = delete;
    NoSigpipe &operator=(const NoSigpipe &) = delete;

private:
    sigset_t pipe_{}, old_{};
    bool wasPending_ = false;
};

// The client inside a call into libstrophe on this thread: the certificate
// callback gets no connection to find its client by.
thread_local XmppClient *pumping = nullptr;

// Puts the earlier value back instead of null, so that a call nested inside another one leaves the
// outer client findable.
class Pumping {
public:
    explicit Pumping(XmppClient *c) : previous_(std::exchange(pumping, c)) {}
    ~Pumping() { pumping = previous_; }
    Pumping(const Pumping &) = delete;
    Pumping &operator=(const Pumping &) = delete;

private:
    XmppClient *previous_;
};

void initialiseOnce()
{
    // A local static is built on the first call and then never again, so libstrophe is initialised
    // once however many clients are made.
    static Libstrophe once;
    (void)once;
}

}  // namespace

QString describeFailure(Failure f, const QString &domain, const QString &detail)
{
    const char *ctx = "pindrax::xmpp";
    switch (f) {
    case Failure::None:
        return {};
    case Failure::BadAddress:
        return QCoreApplication::translate(ctx, "This is not an address of the form name@server.");
    case Failure::WrongPassword:
        return QCoreApplication::translate(ctx, "The server did not accept this address and password.");
    case Failure::UnknownServer:
        return QCoreApplication::translate(ctx, "No server called %1 was found.").arg(domain);
    case Failure::Unreachable:
        return QCoreApplication::translate(ctx, "The server %1 does not answer.").arg(domain);
    case Failure::CertificateName:
        // `detail` holds the names the certificate does carry and is used for this failure only.
        // The two-argument arg() fills both places in one pass, so a "%2" inside a certificate's
        // name is not taken for a placeholder.
        return detail.isEmpty()
                   ? QCoreApplication::translate(ctx, "The server's certificate is not for %1: the connection was not made.").arg(domain)
                   : QCoreApplication::translate(ctx, "The server's certificate is for %1, not for %2: the connection was not made.").arg(detail, domain);
    case Failure::CertificateUntrusted:
        return QCoreApplication::translate(ctx, "The certificate of %1 is not from an authority this computer trusts, or it has expired: the connection was not made.").arg(domain);
    case Failure::NotSecure:
        return QCoreApplication::translate(ctx, "The server %1 offers no encrypted connection: the connection was not made.").arg(domain);
    case Failure::Timeout:
        return QCoreApplication::translate(ctx, "The server %1 stopped answering.").arg(domain);
    case Failure::ServerGone:
        return QCoreApplication::translate(ctx, "The connection to %1 was lost.").arg(domain);
    case Failure::NameTaken:
        return QCoreApplication::translate(ctx, "This name is taken on %1.").arg(domain);
    case Failure::RegistrationRefused:
        return QCoreApplication::translate(ctx, "The server %1 does not let new accounts be made here.").arg(domain);
    case Failure::NoNetwork:
        return QCoreApplication::translate(ctx, "Server names cannot be looked up: is this computer on a network?");
    case Failure::Other:
        break;
    }
    return QCoreApplication::translate(ctx, "The connection to %1 failed.").arg(domain);
}

// ---- what outlives the client: a name lookup in a thread of its own ------------

struct XmppClient::Shared {
    std::mutex mutex;
    XmppClient *owner = nullptr;
};

namespace {

struct Lookup {
    QList<QPair<QByteArray, quint16>> targets;
    Failure failure = Failure::None;
};

// Numeric addresses of a host, so that libstrophe's own lookup (on the
// thread of the window) never waits for a name server.
Failure addresses(const QByteArray &host, quint16 port, QList<QPair<QByteArray, quint16>> &out)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo *res = nullptr;
    const int err = getaddrinfo(host.constData(), nullptr, &hints, &res);
    // EAI_AGAIN means that no name server gave an answer for now, which is taken as a missing
    // network; other errors count as a name that does not exist.
    if (err != 0)
        return err == EAI_AGAIN ? Failure::NoNetwork : Failure::UnknownServer;
    for (addrinfo *a = res; a; a = a->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            const QPair<QByteArray, quint16> t{QByteArray(text), port};
            if (!out.contains(t))
                out.append(t);
        }
    }
    freeaddrinfo(res);
    return out.isEmpty() ? Failure::UnknownServer : Failure::None;
}

// The domain's XMPP client service records (RFC 6120, 3.2.1), by priority.
struct Srv { int priority; int weight; QByteArray host; quint16 port; };
// Returns true only when at least one usable record was found. `nameExists` becomes false only
// when the resolver reports HOST_NOT_FOUND; after other errors it stays true, as nothing is known
// about the name.
bool serviceRecords(const QByteArray &domain, QList<Srv> &out, bool &nameExists)
{
    nameExists = true;
    // A resolver state of its own, since lookups of several clients can run at the same time in
    // different threads. Its error code is read before res_nclose() gives the state up.
    struct __res_state rs{};
    if (res_ninit(&rs) != 0)
        return false;
    unsigned char answer[NS_PACKETSZ * 4];
    const QByteArray name = "_xmpp-client._tcp." + domain;
    const int n = res_nquery(&rs, name.constData(), ns_c_in, ns_t_srv, answer, sizeof answer);
    const int herr = rs.res_h_errno;
    res_nclose(&rs);
    if (n < 0) {
        nameExists = herr != HOST_NOT_FOUND;
        return false;
    }
    ns_msg msg;
    if (ns_initparse(answer, n, &msg) != 0)
        return false;
    for (int i = 0; i < ns_msg_count(msg, ns_s_an); ++i) {
        ns_rr rr;
        // The data of an SRV record is three 16-bit numbers, priority at byte 0, weight at 2 and
        // port at 4, then the target name from byte 6. Fewer than 7 bytes leave no room for even
        // the shortest name.
        if (ns_parserr(&msg, ns_s_an, i, &rr) != 0 || ns_rr_type(rr) != ns_t_srv || ns_rr_rdlen(rr) < 7)
            continue;
        const unsigned char *rd = ns_rr_rdata(rr);
        char target[NS_MAXDNAME];
        if (dn_expand(ns_msg_base(msg), ns_msg_end(msg), rd + 6, target, sizeof target) < 0)
            continue;
        if (qstrcmp(target, ".") == 0 || target[0] == '\0')
            continue;  // "no service here"
        out.append({int(ns_get16(rd)), int(ns_get16(rd + 2)), QByteArray(target), quint16(ns_get16(rd + 4))});
    }
    // The lowest priority comes first, and within one priority the highest weight. Records (10,
    // 5), (10, 60), (5, 0) end up as (5, 0), (10, 60), (10, 5). The order is fixed, with no random
    // choice by weight.
    std::stable_sort(out.begin(), out.end(), [](const Srv &a, const Srv &b) {
        return a.priority != b.priority ? a.priority < b.priority : a.weight > b.weight;
    });
    return !out.isEmpty();
}

// Runs on the lookup thread and touches no client. A server given by hand is used alone, without
// service records, on port 5222 when its port is 0. Otherwise the records come first, and the
// domain itself on port 5222 is the fallback when there are none or when none of their hosts has
// an address.
Lookup lookUp(const QByteArray &domain, const QByteArray &server, quint16 port)
{
    Lookup l;
    if (!server.isEmpty()) {
        l.failure = addresses(server, port ? port : 5222, l.targets);
        return l;
    }
    QList<Srv> records;
    bool exists = true;
    if (serviceRecords(domain, records, exists)) {
        // The result for a single host is ignored on purpose of the list: one host without an
        // address does not matter while another has one, and `failure` then stays None.
        for (const Srv &r : records)
            addresses(r.host, r.port, l.targets);
        if (!l.targets.isEmpty())
            return l;
    }
    l.failure = addresses(domain, 5222, l.targets);
    // A name server that answered HOST_NOT_FOUND shows that the network works, so a NoNetwork from
    // the second query is turned into UnknownServer.
    if (!exists && l.failure != Failure::None)
        l.failure = Failure::UnknownServer;
    return l;
}

}  // namespace

// ---- a watch on libstrophe's blocking TLS handshake -----------------------------
// libstrophe waits inside its handshake until the server answers: a server
// that stops in the middle would hold the window for ever. While a call into
// libstrophe runs during signing in, this thread shuts the socket down at
// the attempt's deadline, which ends the wait with an error.
class XmppClient::StallGuard {
public:
    StallGuard() : thread_([this] { run(); }) {}
    ~StallGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    // Called again for each pump() while connecting. The notify wakes the thread so that it takes
    // up the new deadline; without it an idle thread would sleep on and never shut the socket
    // down.
    void arm(int fd, std::chrono::steady_clock::time_point until)
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            fd_ = fd;
            until_ = until;
            armed_ = true;
        }
        cv_.notify_all();
    }
    // Needs no notify: the thread wakes at the old deadline at the latest, sees armed_ false and
    // goes back to waiting. The thread calls shutdown() with the mutex held, so once this returns
    // it no longer touches the descriptor it was given.
    void disarm()
    {
        std::lock_guard<std::mutex> lock(m_);
        armed_ = false;
    }
    bool fired() const { return fired_.load(); }
    void clearFired() { fired_ = false; }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_);
        while (!quit_) {
            if (!armed_) {
                cv_.wait(lock);
                continue;
            }
            const auto until = until_;
            // True means that something changed before the deadline: quitting, disarmed, or armed
            // again with another time. If the thread waits for 10:00:05 and arm() sets 10:00:07,
            // the loop starts over and waits for the later time. False means that the deadline
            // passed with the guard still armed for it.
            if (cv_.wait_until(lock, until, [&] { return quit_ || !armed_ || until_ != until; }))
                continue;
            if (armed_ && fd_ >= 0) {
                ::shutdown(fd_, SHUT_RDWR);
                // Stays set after disarm(), so that pump() and connEvent() can tell a forced end
                // from one made by the server. connectNext() clears it for the next address.
                fired_ = true;
                armed_ = false;
            }
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool quit_ = false;
    bool armed_ = false;
    int fd_ = -1;
    std::chrono::steady_clock::time_point until_;
    std::atomic<bool> fired_{false};
    // Declared last because members are built in this order: the thread starts running at once and
    // needs the mutex, the condition and the flags to exist already.
    std::thread thread_;
};

// ---- the client -------------------------------------------------------------

XmppClient::XmppClient(QObject *parent) : QObject(parent), shared_(std::make_shared<Shared>())
{
    initialiseOnce();
    shared_->owner = this;
    // The handler has to be filled in before the context is made, and log_ is a member because
    // libstrophe keeps the pointer for as long as the context lives.
    log_.handler = &XmppClient::onLog;
    log_.userdata = this;
    ctx_ = xmpp_ctx_new(nullptr, &log_);
    guard_ = std::make_unique<StallGuard>();

    auto timer = [this](bool single) {
        auto *t = new QTimer(this);
        t->setSingleShot(single);
        return t;
    };
    // libstrophe runs its timed handlers only inside xmpp_run_once(), so while a connection is
    // being set up something has to call it even when the socket is quiet. The timer stops once
    // the client is online.
    handlerTimer_ = timer(false);
    handlerTimer_->setInterval(250);
    connect(handlerTimer_, &QTimer::timeout, this, [this] { ++wakeUps_; pump(); });
    deadline_ = timer(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        ++wakeUps_;
        if (state_ == State::Connecting && conn_) {
            // Where the attempt got stuck names the failure: without a TCP connection the server
            // cannot be reached, with one it stopped answering. It is set before dropConnection()
            // because connEvent() keeps a reason that is already there.
            attemptFailure_ = tcpUp_ ? Failure::Timeout : Failure::Unreachable;
            dropConnection();
        }
    });
    keepAlive_ = timer(true);
    connect(keepAlive_, &QTimer::timeout, this, [this] { ++wakeUps_; keepAlive(); });
    retry_ = timer(true);
    connect(retry_, &QTimer::timeout, this, [this] { ++wakeUps_; resolve(); });
    // A single shot of 0 ms runs on the next turn of the event loop, so several stanzas sent in
    // one go are written by one pump().
    flush_ = timer(true);
    flush_->setInterval(0);
    connect(flush_, &QTimer::timeout, this, [this] { pump(); });
}

XmppClient::~XmppClient()
{
    {
        // The lookup thread posts its result while holding this mutex. After this block no thread
        // can reach the client any more, and a call posted earlier is dropped by Qt together with
        // the object.
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->owner = nullptr;
    }
    // Callers that still wait get their null stanza here, so a reply can run while the client is
    // being destroyed.
    failRequests();
    if (conn_) {
        NoSigpipe quiet;
        owners().remove(conn_);
        // The notifiers go before the connection: releasing it closes the socket, and a notifier
        // must not watch a closed descriptor. The context is freed last, as the connection belongs
        // to it.
        delete readNotifier_;
        delete writeNotifier_;
        readNotifier_ = writeNotifier_ = nullptr;
        xmpp_conn_release(conn_);  // closes the socket at once
        conn_ = nullptr;
    }
    guard_.reset();
    xmpp_ctx_free(ctx_);
}

QString XmppClient::newId()
{
    // The counter keeps the ids of one client apart even if the random part repeats. That part is
    // in base 36, digits and letters only, so it brings no "%" that could upset the second arg().
    return QStringLiteral("p%1-%2").arg(QString::number(QRandomGenerator::global()->generate64(), 36)).arg(++idCounter_);
}

bool XmppClient::streamManagement() const
{
    // libstrophe enables it by itself when the server offers it (asking for
    // its state would take it away from the connection): the server's
    // answer says whether it did.
    return conn_ && smEnabled_;
}

void XmppClient::signIn(const Account &account) { start(Mode::SignIn, account); }
void XmppClient::registerAccount(const Account &account) { start(Mode::Register, account); }

void XmppClient::start(Mode mode, const Account &account)
{
    // Ends whatever ran before, so signing in twice or registering while online starts from a
    // clean Offline state.
    signOut();
    mode_ = mode;
    account_ = account;
    // Until this attempt has been online once, finishConnection() reports a failure instead of
    // trying again later.
    everOnline_ = false;
    retryMs_ = timing_.firstRetryMs;
    const QString jid = account.jid.trimmed();
    const qsizetype at = jid.indexOf(QLatin1Char('@'));
    // indexOf() gives -1 without an "@" and 0 without a name, both caught by `at <= 0`. "anna@"
    // fails because the "@" is the last character, and "anna@a@b" because a second one follows.
    // failed() is emitted before signIn() or registerAccount() returns.
    if (at <= 0 || at == jid.size() - 1 || jid.contains(QLatin1Char('/')) || jid.contains(QLatin1Char(' '))
        || jid.indexOf(QLatin1Char('@'), at + 1) >= 0) {
        emit failed(Failure::BadAddress, describeFailure(Failure::BadAddress));
        return;
    }
    account_.jid = jid;
    resolve();
}

// Starts an attempt from the lookup, for the first one and for each retry, so a server that moved
// is found at its new address.
void XmppClient::resolve()
{
    state_ = State::Resolving;
    const int generation = ++generation_;
    const QByteArray domain = jidDomain(account_.jid).toUtf8();
    const QByteArray server = account_.server.trimmed().toUtf8();
    const quint16 port = account_.port;
    std::shared_ptr<Shared> shared = shared_;
    // The thread gets copies only and never reads a member of the client. It is detached because a
    // lookup cannot be cancelled: destroying the client need not wait for it.
    std::thread([shared, generation, domain, server, port] {
        const Lookup l = lookUp(domain, server, port);
        QList<Target> targets;
        for (const auto &t : l.targets)
            targets.append({t.first, t.second});
        std::lock_guard<std::mutex> lock(shared->mutex);
        // The mutex is held over both the test and the posting, so the client cannot be destroyed
        // in between. The queued call brings the result to the client's own thread.
        if (XmppClient *owner = shared->owner)
            QMetaObject::invokeMethod(owner, [owner, generation, targets, f = l.failure] {
                owner->resolved(generation, targets, f);
            }, Qt::QueuedConnection);
    }).detach();
}

void XmppClient::resolved(int generation, const QList<Target> &targets, Failure failure)
{
    // A result is dropped when signOut() or a newer lookup came in the meantime. With generation_
    // at 5 when the thread started and at 6 now, its targets belong to an abandoned attempt.
    if (generation != generation_ || state_ != State::Resolving)
        return;
    ++wakeUps_;
    if (failure != Failure::None) {
        attemptFailure_ = failure;
        finishConnection();
        return;
    }
    targets_ = targets;
    attemptFailure_ = Failure::None;
    connectNext();
}

// Takes the next address from the list, so each is tried once per lookup. An empty list ends the
// attempt with the failure already noted.
void XmppClient::connectNext()
{
    if (targets_.isEmpty()) {
        finishConnection();
        return;
    }
    const Target target = targets_.takeFirst();
    resetConnection();
    state_ = State::Connecting;
    closing_ = false;
    tcpUp_ = false;
    certDetail_.clear();
    guard_->clearFired();
    conn_ = xmpp_conn_new(ctx_);
    // Has to come before the connect call: libstrophe calls onSocket() from within it, and without
    // this entry fd_ would stay -1 and the attempt would count as failed.
    owners().insert(conn_, this);
    // Encryption is not optional; a certificate that does not check ends
    // the attempt (there is no way to accept one anyway).
    xmpp_conn_set_flags(conn_, XMPP_CONN_FLAG_MANDATORY_TLS);
    xmpp_conn_set_jid(conn_, account_.jid.toUtf8().constData());
    xmpp_conn_set_pass(conn_, account_.password.toUtf8().constData());
    if (!account_.caFile.isEmpty())
        xmpp_conn_set_cafile(conn_, account_.caFile.toLocal8Bit().constData());
    xmpp_conn_set_certfail_handler(conn_, &XmppClient::onCertFail);
    xmpp_conn_set_sockopt_callback(conn_, &XmppClient::onSocket);
    int rc;
    // A raw connection leaves the stream to us and reports XMPP_CONN_RAW_CONNECT; the other one
    // secures the stream and signs in by itself before it reports XMPP_CONN_CONNECT.
    if (mode_ == Mode::Register)
        rc = xmpp_connect_raw(conn_, target.address.constData(), target.port, &XmppClient::onConnEvent, this);
    else
        rc = xmpp_connect_client(conn_, target.address.constData(), target.port, &XmppClient::onConnEvent, this);
    if (rc != XMPP_EOK || fd_ < 0) {
        attemptFailure_ = Failure::Unreachable;
        // The next address waits for the event loop instead of being tried in a nested call. If
        // signOut() comes first, the generation or the state no longer matches and nothing
        // happens.
        QTimer::singleShot(0, this, [this, g = generation_] {
            if (g == generation_ && state_ == State::Connecting)
                connectNext();
        });
        return;
    }
    // One limit for the whole way to being online: TCP, TLS and sign-in together. pump() hands
    // what is left of it to the guard.
    deadline_->start(timing_.connectMs);
    handlerTimer_->start();
    updateWatch();
}

int XmppClient::onSocket(xmpp_conn_t *conn, void *sock)
{
    const int fd = *static_cast<int *>(sock);
    XmppClient *self = owners().value(conn);
    if (self)
        self->fd_ = fd;
    // The kernel watches a quiet connection without waking us: keep-alive
    // probes after a minute of silence, and a write that nobody
    // acknowledges ends the connection after the same time.
    int on = 1, idle = 60, interval = 15, count = 4;
    // Milliseconds, unlike the seconds of the values above: 60000 here is the same minute as 60 in
    // `idle`.
    unsigned int userTimeout = 60000;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, sizeof userTimeout);
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return 0;
}

int XmppClient::onCertFail(const xmpp_tlscert_t *cert, const char *errormsg)
{
    XmppClient *self = owners().value(xmpp_tlscert_get_conn(cert), pumping);
    if (self) {
        const QByteArray why(errormsg ? errormsg : "");
        if (why.contains("hostname mismatch")) {
            self->attemptFailure_ = Failure::CertificateName;
            QStringList names;
            for (size_t n = 0; n < 8; ++n) {
                // The names are numbered from 0 and the first null ends them; no more than eight
                // are listed for the user.
                const char *name = xmpp_tlscert_get_dnsname(cert, n);
                if (!name)
                    break;
                names << QString::fromUtf8(name);
            }
            if (names.isEmpty()) {
                // The subject's common name, as "/CN=name" or "CN = name".
                const QString subject = QString::fromUtf8(xmpp_tlscert_get_string(cert, XMPP_CERT_SUBJECT));
                const qsizetype at = subject.indexOf(QLatin1String("CN"));
                if (at >= 0) {
                    // From "/CN=chat.example.org/O=Example" this keeps
                    // "=chat.example.org/O=Example", then drops the "=" and cuts at the next "/".
                    // From "CN = chat.example.org, O = Example" the cut is at the comma. Both give
                    // "chat.example.org".
                    QString cn = subject.mid(at + 2).trimmed();
                    if (cn.startsWith(QLatin1Char('=')))
                        cn = cn.mid(1).trimmed();
                    names << cn.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(','), 0, 0).trimmed();
                }
            }
            self->certDetail_ = names.join(QStringLiteral(", "));
        } else if (self->attemptFailure_ != Failure::CertificateName) {
            self->attemptFailure_ = Failure::CertificateUntrusted;
        }
    }
    return 0;  // never go on with a certificate that does not check
}

void XmppClient::onLog(void *userdata, xmpp_log_level_t level, const char *area, const char *msg)
{
    // The debug lines hold every stanza sent and received, the sign-in
    // exchange included: they are never written anywhere.
    auto *self = static_cast<XmppClient *>(userdata);
    if (!msg || level == XMPP_LEVEL_INFO)
        return;
    const QByteArray text(msg);
    if (level == XMPP_LEVEL_DEBUG) {
        // Not XML: this is no XMPP server, or it broke; libstrophe would
        // wait for the end of the stream that will not come.
        if (text.startsWith("parse error") && qstrcmp(area, "xmpp") == 0 && self->conn_) {
            if (self->attemptFailure_ == Failure::None)
                self->attemptFailure_ = self->state_ == State::Online ? Failure::ServerGone : Failure::Other;
            // libstrophe is in the middle of parsing here, so the connection is dropped from the
            // event loop. The generation keeps this from hitting the connection of a later
            // attempt.
            QTimer::singleShot(0, self, [self, g = self->generation_] {
                if (g == self->generation_)
                    self->dropConnection();
            });
        }
        return;
    }
    // These two reasons are read from the wording of libstrophe's log, so a release that words
    // them differently would make them appear as another failure. They are noted before the
    // connection ends, and connEvent() then leaves them alone unless a stream error names a reason
    // of its own.
    if (text.startsWith("Cannot authenticate with known methods"))
        self->attemptFailure_ = Failure::WrongPassword;
    else if (text.startsWith("TLS is not supported, but set as mandatory"))
        self->attemptFailure_ = Failure::NotSecure;
    qCDebug(lcXmpp) << area << msg;
}

// Sets the notifiers to what the connection waits for now. It has to follow each run of
// libstrophe, because that can fill or empty the send queue or end the connection.
void XmppClient::updateWatch()
{
    if (!conn_ || fd_ < 0 || xmpp_conn_is_disconnected(conn_)) {
        if (readNotifier_)
            readNotifier_->setEnabled(false);
        if (writeNotifier_)
            writeNotifier_->setEnabled(false);
        return;
    }
    if (!readNotifier_) {
        readNotifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
        connect(readNotifier_, &QSocketNotifier::activated, this, [this] { ++wakeUps_; pump(); });
        writeNotifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Write, this);
        connect(writeNotifier_, &QSocketNotifier::activated, this, [this] {
            ++wakeUps_;
            if (!tcpUp_) {
                // The connection was made, or refused: a socket with a peer
                // is made (SO_ERROR would be libstrophe's to read).
                sockaddr_storage peer{};
                socklen_t len = sizeof peer;
                if (::getpeername(fd_, reinterpret_cast<sockaddr *>(&peer), &len) != 0)
                    attemptFailure_ = Failure::Unreachable;
            }
            tcpUp_ = true;
            pump();
        });
    }
    // While TCP connects, only writing is watched, since a socket becomes writable when the
    // attempt is decided. Later the write side is on only with something queued: an idle socket is
    // nearly always writable and would wake the program without end.
    readNotifier_->setEnabled(tcpUp_);
    writeNotifier_->setEnabled(!tcpUp_ || xmpp_conn_send_queue_len(conn_) > 0);
}

void XmppClient::pump()
{
    if (!conn_)
        return;
    // One call reads at most 4 KiB; what TLS has already taken from the
    // socket is not seen by the notifier again, so a few calls drain a
    // whole record (16 KiB) and leave the rest to the next wake-up.
    const bool negotiating = state_ == State::Connecting;
    // remainingTime() is 0 when the deadline is overdue and -1 when the timer is not running.
    // std::max turns both into 1 ms, so the guard still ends a handshake that blocks.
    if (negotiating && fd_ >= 0)
        guard_->arm(fd_, std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, deadline_->remainingTime())));
    {
        NoSigpipe quiet;
        Pumping self(this);
        // conn_ is tested before each round because a signal sent from a handler can lead to
        // signOut(), which clears it.
        for (int i = 0; i < 5 && conn_; ++i)
            xmpp_run_once(ctx_, 0);
    }
    if (negotiating) {
        guard_->disarm();
        if (guard_->fired() && attemptFailure_ == Failure::None)
            attemptFailure_ = Failure::Timeout;
    }
    updateWatch();
}

void XmppClient::flushSoon()
{
    if (!flush_->isActive())
        flush_->start();
}

void XmppClient::send(const Stanza &s)
{
    if (!conn_ || state_ != State::Online || s.isNull())
        return;
    // Only queues the stanza; the bytes leave in a later xmpp_run_once(), hence flushSoon().
    // Calling pump() here would enter libstrophe again when send() is used from one of its
    // handlers.
    xmpp_send(conn_, s.raw());
    flushSoon();
}

// The reply gets the answer, or a null stanza when the client is not online, when requestMs pass
// or when the connection ends. Even the offline case goes through the event loop, so a reply never
// runs before this function has returned.
void XmppClient::request(Stanza iq, Reply reply)
{
    if (!conn_ || state_ != State::Online) {
        if (reply)
            QTimer::singleShot(0, this, [reply] { reply(Stanza()); });
        return;
    }
    QString id = iq.id();
    if (id.isEmpty()) {
        id = newId();
        iq.setAttr("id", id);
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] {
        ++wakeUps_;
        auto it = requests_.find(id);
        if (it == requests_.end())
            return;
        // The reply is copied and its entry erased before the call: erasing destroys the stored
        // one, and the reply may start a request that changes requests_.
        Reply r = it->first;
        it->second->deleteLater();
        requests_.erase(it);
        if (r)
            r(Stanza());
    });
    timer->start(timing_.requestMs);
    // Entered before sending, so the answer finds its entry.
    requests_.insert(id, {std::move(reply), timer});
    send(iq);
}

void XmppClient::failRequests()
{
    // The whole table is moved out first, so a reply that makes a new request changes the fresh
    // table and not the one being walked.
    const auto pending = std::exchange(requests_, {});
    for (const auto &p : pending) {
        p.second->deleteLater();
        if (p.first)
            p.first(Stanza());
    }
}

void XmppClient::onConnEvent(xmpp_conn_t *, xmpp_conn_event_t event, int error,
                             xmpp_stream_error_t *streamError, void *userdata)
{
    static_cast<XmppClient *>(userdata)->connEvent(event, error, streamError);
}

void XmppClient::connEvent(xmpp_conn_event_t event, int error, xmpp_stream_error_t *streamError)
{
    if (event == XMPP_CONN_RAW_CONNECT) {
        // In-band registration: our own way through the stream's start
        // (its features are taken when the server has opened its stream).
        xmpp_conn_open_stream_default(conn_);
        return;
    }
    if (event == XMPP_CONN_CONNECT) {
        // The server has opened a raw stream. This happens twice in a registration, before and
        // after TLS, and the features handler is added for each. The state stays Connecting, so
        // the deadline and the guard still apply.
        if (mode_ == Mode::Register) {
            xmpp_handler_add(conn_, &XmppClient::onRawFeatures, XMPP_NS_STREAMS, "features", nullptr, this);
            return;
        }
        state_ = State::Online;
        deadline_->stop();
        handlerTimer_->stop();
        boundJid_ = QString::fromUtf8(xmpp_conn_get_bound_jid(conn_));
        // With namespace, name and type all null the handler gets every kind of stanza; stanza()
        // sorts them.
        xmpp_handler_add(conn_, &XmppClient::onStanza, nullptr, nullptr, nullptr, this);
        // Available to the server, not to contacts: the table needs no roster.
        Stanza presence(xmpp_presence_new(ctx_), true);
        xmpp_send(conn_, presence.raw());
        everOnline_ = true;
        retryMs_ = timing_.firstRetryMs;
        pingOut_ = false;
        keepAlive_->start(timing_.keepAliveMs);
        flushSoon();
        // Comes last, because a slot may send at once and needs the state, the bound address and
        // the timers in place.
        emit signedIn();
        return;
    }
    // XMPP_CONN_DISCONNECT or XMPP_CONN_FAIL
    if (streamError) {
        switch (streamError->type) {
        case XMPP_SE_HOST_UNKNOWN:
        case XMPP_SE_IMPROPER_ADDR:
            attemptFailure_ = Failure::UnknownServer;
            break;
        case XMPP_SE_NOT_AUTHORIZED:
            attemptFailure_ = Failure::WrongPassword;
            break;
        case XMPP_SE_CONN_TIMEOUT:
            attemptFailure_ = Failure::Timeout;
            break;
        case XMPP_SE_POLICY_VIOLATION:
        case XMPP_SE_RESOURCE_CONSTRAINT:
            if (attemptFailure_ == Failure::None)
                attemptFailure_ = Failure::Other;
            break;
        default:
            if (attemptFailure_ == Failure::None)
                attemptFailure_ = Failure::ServerGone;
            break;
        }
    } else if (attemptFailure_ == Failure::None) {
        if (!tcpUp_ || error == ECONNREFUSED || error == ETIMEDOUT || error == EHOSTUNREACH || error == ENETUNREACH)
            attemptFailure_ = state_ == State::Online ? Failure::ServerGone : Failure::Unreachable;
        else if (guard_->fired())
            attemptFailure_ = Failure::Timeout;
        else
            attemptFailure_ = state_ == State::Online ? Failure::ServerGone : Failure::Other;
    }
    // libstrophe is still inside its own call: the rest waits for the loop.
    if (readNotifier_)
        readNotifier_->setEnabled(false);
    if (writeNotifier_)
        writeNotifier_->setEnabled(false);
    QTimer::singleShot(0, this, [this, g = generation_] {
        if (g == generation_)
            finishConnection();
    });
}

// Brings timers, notifiers, connection and per-connection fields back to the start. It leaves
// state_, targets_ and attemptFailure_ alone, since its callers still decide by them.
void XmppClient::resetConnection()
{
    keepAlive_->stop();
    deadline_->stop();
    handlerTimer_->stop();
    flush_->stop();
    if (readNotifier_) {
        readNotifier_->setEnabled(false);
        // Deleted later, not at once: this can run from inside a notifier's own signal, by way of
        // pump() and a slot that signs out.
        readNotifier_->deleteLater();
        writeNotifier_->setEnabled(false);
        writeNotifier_->deleteLater();
        readNotifier_ = writeNotifier_ = nullptr;
    }
    if (conn_) {
        NoSigpipe quiet;
        owners().remove(conn_);
        xmpp_conn_release(conn_);
        conn_ = nullptr;
    }
    fd_ = -1;
    tcpUp_ = false;
    smEnabled_ = false;
    boundJid_.clear();
}

void XmppClient::finishConnection()
{
    // State and reason are read before failRequests(), whose replies are code of the callers and
    // may change them.
    const bool wasOnline = state_ == State::Online;
    const Failure why = attemptFailure_;
    failRequests();
    resetConnection();
    // An end we asked for, such as the one after a successful registration, goes to Offline
    // without any signal from here.
    if (closing_) {
        state_ = State::Offline;
        return;
    }
    if (mode_ == Mode::Register && why == Failure::None) {
        state_ = State::Offline;
        return;  // registered() went out already
    }
    // A refusal is final; a lost or unreachable server is tried again once
    // the account was signed in (a first sign-in says why and stops).
    const bool permanent = why == Failure::WrongPassword || why == Failure::CertificateName
                           || why == Failure::CertificateUntrusted || why == Failure::NotSecure
                           || why == Failure::UnknownServer || why == Failure::BadAddress
                           || why == Failure::NameTaken || why == Failure::RegistrationRefused;
    // Unreachable at the first of three addresses moves on to the second, while a wrong password
    // stops at once, as another address of the same domain would not change it. A connection that
    // was online starts again from a new lookup instead.
    if (!permanent && !targets_.isEmpty() && !wasOnline && state_ != State::Offline) {
        attemptFailure_ = Failure::None;
        connectNext();  // the domain's next address
        return;
    }
    if (everOnline_ && !permanent && mode_ == Mode::SignIn) {
        // Sent only when an online connection ends. Failed retries after that emit retrying()
        // alone.
        if (wasOnline)
            emit connectionLost(describeFailure(why == Failure::None ? Failure::ServerGone : why, domain()));
        scheduleRetry();
        return;
    }
    state_ = State::Offline;
    const Failure f = why == Failure::None ? Failure::Other : why;
    emit failed(f, describeFailure(f, domain(), certDetail_));
}

void XmppClient::scheduleRetry()
{
    state_ = State::WaitingToRetry;
    // Spread out, so that the players of a table whose server came back do
    // not all knock at once.
    const double spread = 0.75 + 0.5 * QRandomGenerator::global()->generateDouble();
    // The factor lies from 0.75 up to just below 1.25. With retryMs_ at 4000 the wait is between
    // 3000 and 5000 ms, and the next round starts from 8000 or lastRetryMs, whichever is less.
    // Being online again brings it back to firstRetryMs.
    const int wait = int(retryMs_ * spread);
    retryMs_ = std::min(timing_.lastRetryMs, retryMs_ * 2);
    retry_->start(wait);
    emit retrying(wait);
}

void XmppClient::signOut()
{
    // A lookup that is still running now brings its result under an old number, and resolved()
    // drops it.
    ++generation_;
    retry_->stop();
    failRequests();
    if (conn_ && state_ == State::Online) {
        closing_ = true;
        NoSigpipe quiet;
        // The end of the stream goes out now; the socket closes with the
        // connection (the server needs no answer to go on).
        xmpp_disconnect(conn_);
        // xmpp_disconnect() only queues the end of the stream; these rounds write it before
        // resetConnection() closes the socket.
        for (int i = 0; i < 3; ++i)
            xmpp_run_once(ctx_, 0);
    }
    resetConnection();
    state_ = State::Offline;
    closing_ = false;
}

void XmppClient::dropConnection()
{
    if (!conn_ || fd_ < 0)
        return;
    ::shutdown(fd_, SHUT_RDWR);
    // Shutting down keeps the descriptor valid, so libstrophe meets the end of the connection
    // itself in this pump() and reports it through connEvent(). With tcpUp_ set, updateWatch()
    // also listens for reading, where a shut socket shows up.
    tcpUp_ = true;
    pump();
}

void XmppClient::keepAlive()
{
    if (state_ != State::Online)
        return;
    // The timer has two stages. After keepAliveMs of silence a ping goes out and the timer is set
    // to keepAliveAnswerMs; if it fires again with pingOut_ still set, nothing at all came from
    // the server and the connection is dropped.
    if (pingOut_) {
        attemptFailure_ = Failure::Timeout;
        dropConnection();
        return;
    }
    pingOut_ = true;
    Stanza iq(xmpp_iq_new(ctx_, "get", newId().toUtf8().constData()), true);
    iq.setAttr("to", domain());
    iq.addElement("ping", kPingNs);
    // Sent without an entry in requests_: the answer matches no request and counts only as a sign
    // of life, which stanza() notes for anything that arrives.
    xmpp_send(conn_, iq.raw());
    flushSoon();
    keepAlive_->start(timing_.keepAliveAnswerMs);
}

int XmppClient::onStanza(xmpp_conn_t *, xmpp_stanza_t *stanza, void *userdata)
{
    auto *self = static_cast<XmppClient *>(userdata);
    // The stanza belongs to libstrophe, so a reference is added instead of taken over. Returning 1
    // keeps the handler in place; 0 would remove it.
    self->stanza(Stanza(stanza, false));
    return 1;
}

void XmppClient::stanza(const Stanza &s)
{
    // Anything from the server shows the connection is alive: the next
    // keep-alive is a whole interval away.
    pingOut_ = false;
    keepAlive_->start(timing_.keepAliveMs);
    const QString name = s.name();
    if (name == QLatin1String("enabled") && s.ns() == QLatin1String(XMPP_NS_SM)) {
        smEnabled_ = true;
        return;
    }
    if (name == QLatin1String("iq")) {
        const QString type = s.type();
        if (type == QLatin1String("result") || type == QLatin1String("error")) {
            // An answer whose id is unknown, for example one that came after its timeout, is
            // ignored. As in the timeout, the entry is erased before the reply runs.
            auto it = requests_.find(s.id());
            // An answer must come from whom we asked (or our server for ourselves).
            if (it != requests_.end()) {
                Reply r = it->first;
                it->second->deleteLater();
                requests_.erase(it);
                if (r)
                    r(s);
            }
            return;
        }
        // XMPP demands an answer to each get and set. A ping gets an empty result and the rest an
        // error, so that the asker does not wait for nothing.
        if (type == QLatin1String("get") || type == QLatin1String("set")) {
            Stanza reply;
            if (type == QLatin1String("get") && !s.child("ping", kPingNs).isNull()) {
                reply = Stanza(xmpp_iq_new(ctx_, "result", s.id().toUtf8().constData()), true);
            } else {
                reply = Stanza(xmpp_stanza_reply_error(s.raw(), "cancel", "service-unavailable", nullptr), true);
            }
            if (!s.from().isEmpty())
                reply.setAttr("to", s.from());
            send(reply);
        }
        return;
    }
    if (name == QLatin1String("message"))
        emit messageReceived(s);
    else if (name == QLatin1String("presence"))
        emit presenceReceived(s);
}

// ---- in-band registration: the stream taken by hand up to the request --------

int XmppClient::onRawFeatures(xmpp_conn_t *conn, xmpp_stanza_t *features, void *userdata)
{
    auto *self = static_cast<XmppClient *>(userdata);
    Stanza f(features, false);
    if (!xmpp_conn_is_secured(conn)) {
        if (f.child("starttls", XMPP_NS_TLS).isNull()) {
            self->attemptFailure_ = Failure::NotSecure;
            xmpp_disconnect(conn);
            return 0;
        }
        xmpp_handler_add(conn, &XmppClient::onRawProceed, XMPP_NS_TLS, nullptr, nullptr, self);
        Stanza starttls = Stanza::element(self->ctx_, "starttls", XMPP_NS_TLS);
        xmpp_send(conn, starttls.raw());
        return 0;
    }
    if (f.child("register", "http://jabber.org/features/iq-register").isNull()) {
        self->attemptFailure_ = Failure::RegistrationRefused;
        xmpp_disconnect(conn);
        return 0;
    }
    const QString jid = self->account_.jid;
    Stanza iq(xmpp_iq_new(self->ctx_, "set", "register"), true);
    iq.setAttr("to", jidDomain(jid));
    Stanza query = iq.addElement("query", XMPP_NS_REGISTER);
    query.addTextElement("username", jid.left(jid.indexOf(QLatin1Char('@'))));
    query.addTextElement("password", self->account_.password);
    // Added before sending, so the answer finds it. A fixed id is enough because a stream carries
    // one registration.
    xmpp_id_handler_add(conn, &XmppClient::onRawRegister, "register", self);
    xmpp_send(conn, iq.raw());
    return 0;
}

int XmppClient::onRawProceed(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata)
{
    auto *self = static_cast<XmppClient *>(userdata);
    // The handler was added for the whole TLS namespace, so a refusal by the server arrives here
    // too. When the handshake itself fails, onCertFail() may have noted the reason already, and
    // that one is kept.
    if (qstrcmp(xmpp_stanza_get_name(stanza), "proceed") != 0 || xmpp_conn_tls_start(conn) != 0) {
        if (self->attemptFailure_ == Failure::None)
            self->attemptFailure_ = Failure::NotSecure;
        xmpp_disconnect(conn);
        return 0;
    }
    // After TLS the stream starts afresh: opening it leads to a second XMPP_CONN_CONNECT and to
    // the features of the secured stream.
    xmpp_conn_open_stream_default(conn);
    return 0;
}

int XmppClient::onRawRegister(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata)
{
    auto *self = static_cast<XmppClient *>(userdata);
    Stanza s(stanza, false);
    if (s.type() == QLatin1String("result")) {
        self->attemptFailure_ = Failure::None;
        // Makes finishConnection() end quietly instead of reporting the closing as a failure.
        self->closing_ = true;
        xmpp_disconnect(conn);
        // Emitted from the event loop, so a slot that calls signIn() and thereby releases this
        // connection does not do so inside its handler.
        QTimer::singleShot(0, self, [self] { emit self->registered(); });
        return 0;
    }
    const Stanza error = s.child("error");
    // A "conflict" inside the error means that the name exists already; any other error counts as
    // a refusal. finishConnection() treats both as final and emits failed().
    self->attemptFailure_ = !error.child("conflict").isNull() ? Failure::NameTaken : Failure::RegistrationRefused;
    xmpp_disconnect(conn);
    return 0;
}

}  // namespace pindrax::xmpp
