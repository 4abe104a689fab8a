#pragma once
// An XMPP server of the test's own: Prosody started as an ordinary process
// from a private config, with its data folder, its log and its ports on an
// address of the test (127.0.0.1, or one in a network namespace the test
// made), multi-user chat with its archive, accounts by in-band registration,
// and certificates from an authority the test makes with openssl. Nothing of
// the machine's own Prosody (its config, its data, its service) is used.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pindrax::test {

// Runs a helper program to its end; whether it succeeded.
inline bool runTool(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(deadline(60000));
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A certificate authority of the test: its own key and certificate, and
// server certificates it signs for the names asked.
class TestAuthority {
public:
    explicit TestAuthority(const QString &dir) : dir_(dir) {}
    QString caFile() const { return dir_ + QStringLiteral("/ca.crt"); }

    bool make()
    {
        QDir().mkpath(dir_);
        return runTool(QStringLiteral("openssl"),
                       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Pindrax test authority",
                        "-keyout", dir_ + "/ca.key", "-out", caFile()});
    }

    // A key and a certificate for `names` (the first is its subject), signed by this authority.
    bool issue(const QStringList &names, const QString &certFile, const QString &keyFile) const
    {
        const QString csr = certFile + QStringLiteral(".csr"), ext = certFile + QStringLiteral(".ext");
        QStringList alt;
        for (const QString &n : names)
            alt << QStringLiteral("DNS:") + n;
        QFile e(ext);
        if (!e.open(QIODevice::WriteOnly))
            return false;
        e.write(("subjectAltName=" + alt.join(QLatin1Char(',')) + "\nbasicConstraints=CA:FALSE\n").toUtf8());
        e.close();
        return runTool(QStringLiteral("openssl"), {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + names.first(),
                                                   "-keyout", keyFile, "-out", csr})
               && runTool(QStringLiteral("openssl"), {"x509", "-req", "-in", csr, "-CA", caFile(), "-CAkey", dir_ + "/ca.key",
                                                      "-CAcreateserial", "-days", "2", "-extfile", ext, "-out", certFile});
    }

private:
    QString dir_;
};

// A port on 127.0.0.1 that nothing listens on now.
inline quint16 freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    quint16 port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

class Prosody {
public:
    struct Host {
        QString domain;
        // The names its certificate is for; the domain and its conference service when empty.
        QStringList certificateNames;
    };

    // `dir` is the server's own folder (config, data, certificates, log).
    Prosody(const QString &dir, const QList<Host> &hosts, const TestAuthority &ca)
        : dir_(dir), hosts_(hosts), ca_(ca)
    {
    }
    ~Prosody() { stop(); }

    // Where it listens: an address, and a command it runs under (e.g. `ip
    // netns exec NAME`) to be in a network namespace.
    void setAddress(const QString &address, const QStringList &prefix = {}) { address_ = address; prefix_ = prefix; }
    void setPorts(quint16 c2s, quint16 s2s) { c2s_ = c2s; s2s_ = s2s; }
    // Names of other servers and their addresses, for federation without DNS.
    void setHosts(const QString &hostsText) { hostsText_ = hostsText; }
    void addConfig(const QString &lines) { extra_ += lines + QLatin1Char('\n'); }

    quint16 c2sPort() const { return c2s_; }
    QString address() const { return address_; }
    QString logText() const
    {
        QFile f(dir_ + QStringLiteral("/prosody.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Starts it and waits until it takes connections.
    bool start(QString *why = nullptr)
    {
        if (!prepared_ && !prepare(why))
            return false;
        QFile::remove(dir_ + QStringLiteral("/prosody.log"));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(dir_ + QStringLiteral("/console.log"));
        process_.setProcessEnvironment(serverEnvironment(dir_, dir_));
        QStringList command = prefix_;
        command << QStringLiteral("prosody") << QStringLiteral("-F") << QStringLiteral("--config") << config();
        process_.start(command.takeFirst(), command);
        if (!process_.waitForStarted(deadline(10000))) {
            if (why)
                *why = QStringLiteral("prosody did not start: ") + process_.errorString();
            return false;
        }
        const bool up = waitUntil([&] {
            return process_.state() != QProcess::Running || logText().contains(QStringLiteral("Activated service 'c2s' on"));
        }, deadline(30000));
        if (!up || process_.state() != QProcess::Running) {
            if (why)
                *why = QStringLiteral("prosody did not come up:\n") + logText();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        resume();
        process_.terminate();
        if (!process_.waitForFinished(deadline(10000))) {
            process_.kill();
            process_.waitForFinished(deadline(5000));
        }
    }
    // Hangs it (it keeps its connections open and answers nothing), and lets it go on.
    void pause() { if (process_.processId() > 0) ::kill(pid_t(process_.processId()), SIGSTOP); }
    void resume() { if (process_.processId() > 0) ::kill(pid_t(process_.processId()), SIGCONT); }
    bool running() const { return process_.state() == QProcess::Running; }

private:
    QString config() const { return dir_ + QStringLiteral("/prosody.cfg.lua"); }

    bool prepare(QString *why)
    {
        QDir().mkpath(dir_ + QStringLiteral("/data"));
        QDir().mkpath(dir_ + QStringLiteral("/certs"));
        if (c2s_ == 0)
            c2s_ = freePort();
        if (s2s_ == 0)
            s2s_ = freePort();
        QString text;
        // Prosody refuses root unless told: the tests run as whoever runs them.
        if (geteuid() == 0)
            text += QStringLiteral("run_as_root = true\n");
        text += QStringLiteral(
                    "pidfile = \"%1/prosody.pid\"\n"
                    "data_path = \"%1/data\"\n"
                    "interfaces = { \"%2\" }\n"
                    "c2s_ports = { %3 }\n"
                    "s2s_ports = { %4 }\n"
                    "c2s_direct_tls_ports = {}\n"
                    "s2s_direct_tls_ports = {}\n"
                    "legacy_ssl_ports = {}\n"
                    "http_ports = {}\n"
                    "https_ports = {}\n"
                    "log = { debug = \"%1/prosody.log\" }\n"
                    "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"dialback\"; \"disco\"; \"ping\"; \"register\"; \"smacks\"; \"time\"; \"version\" }\n"
                    "modules_disabled = { \"s2s_bidi\" }\n"
                    "allow_registration = true\n"
                    "min_seconds_between_registrations = 0\n"
                    "registration_throttle_max = 1000\n"
                    "c2s_require_encryption = true\n"
                    "s2s_require_encryption = true\n"
                    "s2s_secure_auth = true\n"
                    "authentication = \"internal_hashed\"\n"
                    "storage = \"internal\"\n"
                    "certificates = \"%1/certs\"\n"
                    "ssl = { cafile = \"%5\" }\n")
                    .arg(dir_, address_, QString::number(c2s_), QString::number(s2s_), ca_.caFile());
        if (!hostsText_.isEmpty()) {
            QFile hosts(dir_ + QStringLiteral("/hosts"));
            QFile resolv(dir_ + QStringLiteral("/resolv.conf"));
            if (!hosts.open(QIODevice::WriteOnly) || !resolv.open(QIODevice::WriteOnly))
                return false;
            hosts.write(hostsText_.toUtf8());
            // No name server but one on its own loopback, where none
            // listens: names come from the test's hosts file alone.
            resolv.write("nameserver 127.0.0.1\n");
            text += QStringLiteral("unbound = { hoststxt = \"%1/hosts\"; resolvconf = \"%1/resolv.conf\" }\n").arg(dir_);
        }
        text += extra_;
        for (const Host &h : hosts_) {
            QStringList names = h.certificateNames;
            if (names.isEmpty())
                names = {h.domain, QStringLiteral("conference.") + h.domain};
            const QString cert = dir_ + QStringLiteral("/certs/") + h.domain;
            if (!ca_.issue(names, cert + QStringLiteral(".crt"), cert + QStringLiteral(".key"))) {
                if (why)
                    *why = QStringLiteral("no certificate for ") + h.domain;
                return false;
            }
            text += QStringLiteral(
                        "VirtualHost \"%1\"\n"
                        "  ssl = { certificate = \"%2.crt\"; key = \"%2.key\"; cafile = \"%3\" }\n"
                        "Component \"conference.%1\" \"muc\"\n"
                        "  ssl = { certificate = \"%2.crt\"; key = \"%2.key\"; cafile = \"%3\" }\n"
                        "  modules_enabled = { \"muc_mam\" }\n"
                        "  muc_room_default_history_messages = 0\n"
                        "  max_archive_query_results = 50\n")
                        .arg(h.domain, cert, ca_.caFile());
        }
        QFile f(config());
        if (!f.open(QIODevice::WriteOnly)) {
            if (why)
                *why = QStringLiteral("cannot write ") + config();
            return false;
        }
        f.write(text.toUtf8());
        prepared_ = true;
        return true;
    }

    QString dir_;
    QList<Host> hosts_;
    const TestAuthority &ca_;
    QString address_ = QStringLiteral("127.0.0.1");
    QStringList prefix_;
    quint16 c2s_ = 0, s2s_ = 0;
    QString hostsText_;
    QString extra_;
    bool prepared_ = false;
    QProcess process_;
};

}  // namespace pindrax::test
