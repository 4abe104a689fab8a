// The sound server probe. How the client library finds its server, as
// measured with Debian 12's libpulse 16.1 (each rule below was tried against
// a real server, with the audio library's own device count as the judge):
//
// - PULSE_SERVER, when set, is the only server tried: a missing socket there
//   means no device, with no fall-back to the usual places.
// - Otherwise a default-server from the client configuration, likewise.
//   Exactly one configuration is read, the first that exists of
//   $PULSE_CLIENTCONFIG (when set, nothing else is read even if it is
//   missing), ~/.pulse/client.conf, ~/.config/pulse/client.conf and
//   /etc/pulse/client.conf, each followed by the *.conf files in the folder
//   of the same name with ".d" added, in name order, later ones winning.
//   XDG_CONFIG_HOME plays no part.
// - Otherwise the per-user socket ($PULSE_RUNTIME_PATH/native, or
//   $XDG_RUNTIME_DIR/pulse/native), then the system one (/var/run/pulse/native);
//   a socket nobody listens on counts as absent. Without either runtime
//   variable the library looks in a folder under the home that we do not
//   follow: Unknown.
// - Only when none of these is there does the library start a server
//   itself, and only when autospawn is on and the user is not root.
//   Debian's library has it off unless a configuration says "autospawn = yes"
//   (the system's client.conf.d holds such a file on machines without systemd).
// - The PULSE_SERVER property of the X root window is not consulted when a
//   connection is made.
//
// The exchange is the one the library makes: AUTH (with the process's
// credentials attached and the cookie), SET_CLIENT_NAME, then the sink list.
// An empty list is no device, any sink is one; a list that is not exactly a
// run of whole sinks is no answer.

#include "platform/SoundServer.h"

#include "platform/PlainFile.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pindrax {

namespace {

// ---- where the server is ------------------------------------------------------

struct ClientConfig {
    std::optional<QByteArray> defaultServer;
    std::optional<QByteArray> cookieFile;
    bool autospawn = false;       // Debian's library is built with it off
    bool tcpFallback = false;     // auto-connect-localhost or -display
    bool understood = true;       // false: a line we cannot read exactly
};

std::optional<bool> parseBool(const QByteArray &v)
{
    const QByteArray s = v.toLower();
    if (s == "1" || s == "yes" || s == "true" || s == "on")
        return true;
    if (s == "0" || s == "no" || s == "false" || s == "off")
        return false;
    return std::nullopt;
}

void readConfigLines(const QByteArray &text, ClientConfig &c)
{
    for (QByteArray line : text.split('\n')) {
        const qsizetype comment = std::min(line.indexOf(';') < 0 ? line.size() : line.indexOf(';'),
                                           line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
        line = line.left(comment).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {  // sections, .include and the like: not ours to guess
            c.understood = false;
            continue;
        }
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "default-server") {
            c.defaultServer = value;
        } else if (key == "cookie-file") {
            c.cookieFile = value;
        } else if (key == "autospawn" || key == "auto-connect-localhost" || key == "auto-connect-display") {
            const std::optional<bool> b = parseBool(value);
            if (!b)
                c.understood = false;
            else if (key == "autospawn")
                c.autospawn = *b;
            else
                c.tcpFallback = c.tcpFallback || *b;
        }
    }
}

// A configuration is a few lines; anything longer is not one we read.
constexpr qint64 MaxConfigSize = 1 << 20;

// Reads one existing file; false when it exists but cannot be read, or is no
// plain file of a sensible size (a FIFO would block the open, a device never
// end): the rule of platform/PlainFile.h.
bool readConfigFile(const QString &path, ClientConfig &c)
{
    const plainfile::Contents file = plainfile::readAll(path, MaxConfigSize);
    if (file.look.kind != plainfile::Kind::Regular || !file.whole)
        return false;
    readConfigLines(file.bytes, c);
    return true;
}

// The main file (which may be missing) and its ".d" folder.
void readConfigChain(const QString &main, ClientConfig &c)
{
    if (QFileInfo::exists(main) && !readConfigFile(main, c))
        c.understood = false;
    QDir dir(main + QStringLiteral(".d"));
    if (!dir.exists())
        return;
    QStringList names = dir.entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::Readable | QDir::System);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.toLocal8Bit() < b.toLocal8Bit();
    });
    for (const QString &name : names) {
        // A dangling link (Debian's autospawn switch when it is off) is no file.
        if (!QFileInfo::exists(dir.filePath(name)))
            continue;
        if (!readConfigFile(dir.filePath(name), c))
            c.understood = false;
    }
}

QString homeFolder()
{
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return QString::fromLocal8Bit(home);
    struct passwd pw {};
    struct passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QString::fromLocal8Bit(found->pw_dir);
    return {};
}

ClientConfig loadClientConfig(const QString &home)
{
    ClientConfig c;
    if (qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG")) {
        if (qEnvironmentVariableIsEmpty("PULSE_CLIENTCONFIG"))
            c.understood = false;
        readConfigChain(QString::fromLocal8Bit(qgetenv("PULSE_CLIENTCONFIG")), c);
        return c;
    }
    QStringList mains;
    if (!home.isEmpty())
        mains << home + QStringLiteral("/.pulse/client.conf") << home + QStringLiteral("/.config/pulse/client.conf");
    mains << QStringLiteral("/etc/pulse/client.conf");
    for (const QString &main : mains) {
        if (QFileInfo::exists(main)) {
            readConfigChain(main, c);
            return c;
        }
    }
    // No main file at all: the system's folder still holds its switches.
    readConfigChain(mains.last(), c);
    return c;
}

// A server string we can follow exactly: "unix:/path" or "/path", alone.
std::optional<QByteArray> unixPathOf(const QByteArray &server)
{
    const QByteArray s = server.trimmed();
    if (s.isEmpty() || s.contains(' ') || s.contains('\t') || s.contains('\n'))
        return std::nullopt;
    const QByteArray path = s.startsWith("unix:") ? s.mid(5) : s;
    if (!path.startsWith('/'))
        return std::nullopt;
    return path;
}

// ---- the wire -------------------------------------------------------------------

constexpr quint32 CommandError = 0;
constexpr quint32 CommandReply = 2;
constexpr quint32 CommandAuth = 8;
constexpr quint32 CommandSetClientName = 9;
constexpr quint32 CommandGetSinkInfoList = 22;
constexpr quint32 ProtocolVersion = 35;
constexpr quint32 ControlChannel = 0xffffffffu;
constexpr quint32 MaxFrame = 16u * 1024 * 1024;
constexpr int CookieLength = 256;

class Writer {
public:
    void u32(quint32 v)
    {
        data_.append('L');
        raw32(v);
    }
    void string(const char *s)
    {
        data_.append('t');
        data_.append(s, qsizetype(std::strlen(s)) + 1);
    }
    void arbitrary(const QByteArray &bytes)
    {
        data_.append('x');
        raw32(quint32(bytes.size()));
        data_.append(bytes);
    }
    void proplist(const char *key, const char *value)
    {
        data_.append('P');
        string(key);
        const QByteArray v(value, qsizetype(std::strlen(value)) + 1);
        u32(quint32(v.size()));
        arbitrary(v);
        data_.append('N');
    }
    // The frame: length, channel, two offset words, flags; then the tags.
    QByteArray packet() const
    {
        Writer head;
        head.raw32(quint32(data_.size()));
        head.raw32(ControlChannel);
        head.raw32(0);
        head.raw32(0);
        head.raw32(0);
        return head.data_ + data_;
    }

private:
    void raw32(quint32 v)
    {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        data_.append(b, 4);
    }
    QByteArray data_;
};

class Reader {
public:
    explicit Reader(const QByteArray &d) : d_(d) {}
    bool atEnd() const { return i_ == d_.size(); }
    char peek() const { return atEnd() ? '\0' : d_[i_]; }
    bool u32(quint32 &v)
    {
        return take('L') && raw32(v);
    }
    bool u8(quint8 &v)
    {
        return take('B') && raw8(v);
    }
    // The next value, which must carry this tag.
    bool expect(char tag)
    {
        return peek() == tag && skip();
    }
    // A string that may be null.
    bool text()
    {
        return (peek() == 't' || peek() == 'N') && skip();
    }
    bool boolean()
    {
        return (peek() == '0' || peek() == '1') && skip();
    }
    // Steps over one tagged value of any kind; false when it is malformed.
    bool skip(int depth = 0)
    {
        if (atEnd() || depth > 4)
            return false;
        const char tag = d_[i_++];
        switch (tag) {
        case 't': {
            const qsizetype nul = d_.indexOf('\0', i_);
            if (nul < 0)
                return false;
            i_ = nul + 1;
            return true;
        }
        case 'N': case '1': case '0': return true;
        case 'B': return bytes(1);
        case 'L': case 'V': return bytes(4);
        case 'R': case 'r': case 'U': case 'T': return bytes(8);
        case 'a': return bytes(6);
        case 'x': {
            quint32 n = 0;
            return raw32(n) && bytes(n);
        }
        case 'm': {
            quint8 n = 0;
            return raw8(n) && bytes(n);
        }
        case 'v': {
            quint8 n = 0;
            return raw8(n) && bytes(4u * n);
        }
        case 'P':
            // Pairs of key, length and value, closed by a null string.
            while (peek() != 'N') {
                quint32 length = 0;
                quint32 declared = 0;
                if (peek() != 't' || !skip(depth + 1) || !u32(length) || !take('x') || !raw32(declared)
                    || declared != length || !bytes(declared))
                    return false;
            }
            ++i_;
            return true;
        case 'f':
            return peek() == 'B' && skip(depth + 1) && peek() == 'P' && skip(depth + 1);
        default:
            return false;
        }
    }

private:
    bool take(char tag)
    {
        if (peek() != tag || atEnd())
            return false;
        ++i_;
        return true;
    }
    bool bytes(quint64 n)
    {
        if (quint64(d_.size() - i_) < n)
            return false;
        i_ += qsizetype(n);
        return true;
    }
    bool raw8(quint8 &v)
    {
        if (atEnd())
            return false;
        v = quint8(d_[i_++]);
        return true;
    }
    bool raw32(quint32 &v)
    {
        if (d_.size() - i_ < 4)
            return false;
        const auto *b = reinterpret_cast<const uchar *>(d_.constData() + i_);
        v = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
        i_ += 4;
        return true;
    }
    const QByteArray &d_;
    qsizetype i_ = 0;
};

class Connection {
public:
    explicit Connection(const QDeadlineTimer &deadline) : deadline_(deadline) {}
    ~Connection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    enum class Connect { Connected, Absent, Failed };
    Connect open(const QByteArray &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return Connect::Failed;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return Connect::Failed;
        int r;
        do
            r = ::connect(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        while (r < 0 && errno == EINTR);
        if (r == 0)
            return Connect::Connected;
        // What the library passes over to try the next place.
        return errno == ENOENT || errno == ECONNREFUSED ? Connect::Absent : Connect::Failed;
    }

    // Sends a whole packet; the first part carries the credentials if asked.
    bool send(const QByteArray &packet, bool withCredentials)
    {
        qsizetype sent = 0;
        while (sent < packet.size()) {
            iovec io{const_cast<char *>(packet.constData() + sent), std::size_t(packet.size() - sent)};
            msghdr msg{};
            msg.msg_iov = &io;
            msg.msg_iovlen = 1;
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
            if (withCredentials && sent == 0) {
                msg.msg_control = control;
                msg.msg_controllen = sizeof control;
                cmsghdr *c = CMSG_FIRSTHDR(&msg);
                c->cmsg_level = SOL_SOCKET;
                c->cmsg_type = SCM_CREDENTIALS;
                c->cmsg_len = CMSG_LEN(sizeof(ucred));
                const ucred mine{getpid(), getuid(), getgid()};
                std::memcpy(CMSG_DATA(c), &mine, sizeof mine);
            }
            const ssize_t n = ::sendmsg(fd_, &msg, MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                if (!wait(POLLOUT))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    // One control packet's tags; nullopt on a timeout, a closed connection
    // (silent() then says so) or a frame that is not a control packet.
    std::optional<QByteArray> receive()
    {
        QByteArray head;
        if (!readExactly(head, 20)) {
            silent_ = got_ == 0;
            return std::nullopt;
        }
        const auto *b = reinterpret_cast<const uchar *>(head.constData());
        auto word = [b](int k) {
            return quint32(b[4 * k]) << 24 | quint32(b[4 * k + 1]) << 16 | quint32(b[4 * k + 2]) << 8
                 | quint32(b[4 * k + 3]);
        };
        if (word(1) != ControlChannel || word(2) != 0 || word(3) != 0 || word(4) != 0 || word(0) == 0
            || word(0) > MaxFrame)
            return std::nullopt;
        QByteArray body;
        if (!readExactly(body, qsizetype(word(0))))
            return std::nullopt;
        return body;
    }

private:
    bool wait(short events)
    {
        for (;;) {
            const qint64 left = deadline_.remainingTime();
            if (left == 0)
                return false;
            pollfd p{fd_, events, 0};
            const int r = ::poll(&p, 1, left < 0 ? -1 : int(std::min<qint64>(left, 1 << 30)));
            if (r > 0)
                return (p.revents & events) != 0 || (p.revents & POLLHUP) != 0;
            if (r == 0)
                return false;
            if (errno != EINTR)
                return false;
        }
    }
    bool readExactly(QByteArray &into, qsizetype size)
    {
        into.resize(size);
        qsizetype got = 0;
        got_ = 0;
        while (got < size) {
            const ssize_t n = ::recv(fd_, into.data() + got, std::size_t(size - got), 0);
            if (n > 0) {
                got += n;
                got_ = got;
            } else if (n == 0) {
                return false;  // closed
            } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                if (!wait(POLLIN))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

public:
    // The last receive got nothing at all: the server was silent or hung up.
    bool silent() const { return silent_; }

private:
    const QDeadlineTimer &deadline_;
    int fd_ = -1;
    qsizetype got_ = 0;
    bool silent_ = false;
};

QByteArray readCookie(const QString &home, const ClientConfig &config)
{
    QStringList places;
    if (qEnvironmentVariableIsSet("PULSE_COOKIE"))
        places << QString::fromLocal8Bit(qgetenv("PULSE_COOKIE"));
    if (config.cookieFile)
        places << QString::fromLocal8Bit(*config.cookieFile);
    if (!home.isEmpty())
        places << home + QStringLiteral("/.config/pulse/cookie") << home + QStringLiteral("/.pulse-cookie");
    for (const QString &place : places) {
        const plainfile::Contents file = plainfile::readAll(place, CookieLength);
        if (file.look.kind == plainfile::Kind::Regular && file.bytes.size() == CookieLength)
            return file.bytes;
    }
    return QByteArray(CookieLength, '\0');
}

// One entry of the sink list, as the server writes it for this version.
bool readSink(Reader &r, quint32 version)
{
    quint32 index = 0;
    quint32 ports = 0;
    quint8 formats = 0;
    if (!r.u32(index) || !r.expect('t')            // index, name
        || !r.text() || !r.expect('a') || !r.expect('m')  // description, sample format, channel map
        || !r.expect('L') || !r.expect('v') || !r.boolean()  // module, volume, mute
        || !r.expect('L') || !r.text() || !r.expect('U')  // monitor source, its name, latency
        || !r.text() || !r.expect('L')                // driver, flags
        || !r.expect('P') || !r.expect('U')           // properties, configured latency
        || !r.expect('V') || !r.expect('L') || !r.expect('L') || !r.expect('L')  // base volume, state, steps, card
        || !r.u32(ports))
        return false;
    for (quint32 i = 0; i < ports; ++i) {
        // name, description, priority; availability from 24, its group and
        // the port's type from 34
        if (!r.text() || !r.text() || !r.expect('L') || (version >= 24 && !r.expect('L'))
            || (version >= 34 && (!r.text() || !r.expect('L'))))
            return false;
    }
    if (!r.text() || !r.u8(formats))  // active port, formats
        return false;
    for (quint8 i = 0; i < formats; ++i)
        if (!r.expect('f'))
            return false;
    return true;
}

// A reply to the request with this tag: the reader stands after the tag.
bool isReplyTo(Reader &r, quint32 tag)
{
    quint32 command = CommandError;
    quint32 got = 0;
    return r.u32(command) && command == CommandReply && r.u32(got) && got == tag;
}

SoundOutputs askServer(Connection &c, const QByteArray &cookie, SoundServerState &state)
{
    // Whatever goes wrong below: said by the server's manner of failing.
    auto noAnswer = [&] {
        state = c.silent() ? SoundServerState::Silent : SoundServerState::Unexpected;
        return SoundOutputs::Unknown;
    };
    Writer auth;
    auth.u32(CommandAuth);
    auth.u32(0);
    auth.u32(ProtocolVersion);  // no shared memory asked for
    auth.arbitrary(cookie);
    if (!c.send(auth.packet(), true)) {
        state = SoundServerState::Silent;
        return SoundOutputs::Unknown;
    }
    std::optional<QByteArray> reply = c.receive();
    if (!reply)
        return noAnswer();
    quint32 version = 0;
    {
        Reader r(*reply);
        // The lower half is the server's protocol version, the upper its
        // shared memory offers (none, as none was asked for). The fields of
        // a sink follow the older of the two versions; from 21 on they hold
        // everything up to the formats.
        state = SoundServerState::Unexpected;
        if (!isReplyTo(r, 0) || !r.u32(version))
            return SoundOutputs::Unknown;
        version = std::min(version & 0xffffu, ProtocolVersion);
        if (version < 21)
            return SoundOutputs::Unknown;
    }

    Writer name;
    name.u32(CommandSetClientName);
    name.u32(1);
    name.proplist("application.name", "Pindrax");
    if (!c.send(name.packet(), false) || !(reply = c.receive()))
        return noAnswer();
    {
        Reader r(*reply);
        quint32 index = 0;
        if (!isReplyTo(r, 1) || !r.u32(index))
            return SoundOutputs::Unknown;
    }

    Writer list;
    list.u32(CommandGetSinkInfoList);
    list.u32(2);
    if (!c.send(list.packet(), false) || !(reply = c.receive()))
        return noAnswer();
    Reader r(*reply);
    if (!isReplyTo(r, 2))
        return SoundOutputs::Unknown;
    // Every sink in full, to the last byte of the reply.
    int sinks = 0;
    while (!r.atEnd()) {
        if (!readSink(r, version))
            return SoundOutputs::Unknown;
        ++sinks;
    }
    state = SoundServerState::Answered;
    return sinks > 0 ? SoundOutputs::Some : SoundOutputs::None;
}

}  // namespace

SoundOutputs probeSoundOutputs(int deadlineMs, SoundServerState *stateOut)
{
    SoundServerState ignored = SoundServerState::NotFollowed;
    SoundServerState &state = stateOut ? *stateOut : ignored;
    state = SoundServerState::NotFollowed;
    const QDeadlineTimer deadline(std::max(0, deadlineMs));
    const QString home = homeFolder();
    const ClientConfig config = loadClientConfig(home);
    if (!config.understood)
        return SoundOutputs::Unknown;

    QList<QByteArray> places;
    bool onlyPlace = false;
    if (qEnvironmentVariableIsSet("PULSE_SERVER") || config.defaultServer) {
        const std::optional<QByteArray> path =
            unixPathOf(qEnvironmentVariableIsSet("PULSE_SERVER") ? qgetenv("PULSE_SERVER") : *config.defaultServer);
        if (!path)
            return SoundOutputs::Unknown;
        places << *path;
        onlyPlace = true;
    } else {
        // Only absolute folders: anything else is not ours to guess.
        if (qEnvironmentVariableIsSet("PULSE_RUNTIME_PATH")) {
            const QByteArray runtime = qgetenv("PULSE_RUNTIME_PATH");
            if (!runtime.startsWith('/'))
                return SoundOutputs::Unknown;
            places << runtime + "/native";
        } else {
            const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
            if (!xdg.startsWith('/'))
                return SoundOutputs::Unknown;
            places << xdg + "/pulse/native";
        }
        places << QByteArray("/var/run/pulse/native");
    }

    for (const QByteArray &place : places) {
        Connection c(deadline);
        switch (c.open(place)) {
        case Connection::Connect::Absent:
            continue;
        case Connection::Connect::Failed:
            state = SoundServerState::Unexpected;
            return SoundOutputs::Unknown;
        case Connection::Connect::Connected:
            return askServer(c, readCookie(home, config), state);
        }
    }
    // Nobody there. Beyond the usual places the library would try TCP if so
    // configured, or start a server of its own.
    if (!onlyPlace && (config.tcpFallback || (config.autospawn && getuid() != 0)))
        return SoundOutputs::Unknown;
    state = SoundServerState::Absent;
    return SoundOutputs::None;
}

}  // namespace pindrax
