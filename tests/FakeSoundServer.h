#pragma once
// Sockets that stand where a sound server is looked for and behave the way a
// broken or hostile one might: for the tests of the device question and of
// the game's start against them. Each runs on a thread of its own.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pindrax::test {

inline int listeningSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    std::memcpy(a.sun_path, p.constData(), std::size_t(std::min<qsizetype>(p.size(), sizeof a.sun_path - 1)));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// The native protocol's frames as a server sends them: length, channel (all
// ones for a control packet), two offset words and flags, then tagged values.
inline QByteArray word(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
inline QByteArray u32(quint32 v)
{
    return 'L' + word(v);
}
inline QByteArray frame(const QByteArray &tags)
{
    return word(quint32(tags.size())) + word(0xffffffffu) + word(0) + word(0) + word(0) + tags;
}
inline QByteArray reply(quint32 tag, const QByteArray &rest = {})
{
    return frame(u32(2) + u32(tag) + rest);
}

// A listener on a thread of its own that accepts every client and answers
// the way a broken or hostile server might.
class FakeServer {
public:
    enum class Mode {
        Silent,        // accepts, never answers
        Garbage,       // answers the first bytes with a frame of nonsense
        Hangs,         // closes each connection at once
        RefusesAuth,   // an error reply to the authentication
        Truncated,     // a frame that stops half-way, then closes
        WrongTag,      // a reply to a request never made
        Unsolicited,   // an event where the reply to the client name belongs
        ErrorOnList,   // an error reply to the sink list
        BadList,       // a sink list that breaks off inside a sink
    };
    FakeServer(const QString &path, Mode mode) : mode_(mode), fd_(listeningSocket(path))
    {
        if (fd_ >= 0)
            thread_ = std::thread([this] { run(); });
    }
    ~FakeServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

private:
    bool readable(int fd)
    {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 20);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }
    // One request's command and tag; false when the client went away.
    bool request(int fd, quint32 &command, quint32 &tag)
    {
        QByteArray got;
        while (got.size() < 20 || got.size() < 20 + qsizetype(quint32(uchar(got[3])) | quint32(uchar(got[2])) << 8)) {
            char buffer[4096];
            if (!readable(fd))
                return false;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            got.append(buffer, n);
        }
        const auto *b = reinterpret_cast<const uchar *>(got.constData()) + 20;
        command = quint32(b[1]) << 24 | quint32(b[2]) << 16 | quint32(b[3]) << 8 | b[4];
        tag = quint32(b[6]) << 24 | quint32(b[7]) << 16 | quint32(b[8]) << 8 | b[9];
        return true;
    }
    void send(int fd, const QByteArray &bytes)
    {
        (void)::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL);
    }
    void serve(int c)
    {
        if (mode_ == Mode::Hangs)
            return;
        if (mode_ == Mode::Silent) {
            while (readable(c)) {
                char sink[4096];
                if (::recv(c, sink, sizeof sink, 0) <= 0)
                    return;
            }
            return;
        }
        quint32 command = 0;
        quint32 tag = 0;
        while (request(c, command, tag)) {
            const bool auth = command == 8;
            const bool name = command == 9;
            switch (mode_) {
            case Mode::Garbage:
                send(c, frame("GARBAGE!") + "\x01\x02\x03");
                break;
            case Mode::RefusesAuth:
                send(c, frame(u32(0) + u32(tag) + u32(1)));
                break;
            case Mode::Truncated:
                send(c, reply(tag, u32(35)).left(26));
                return;
            case Mode::WrongTag:
                send(c, reply(tag + 7, u32(35)));
                break;
            case Mode::Unsolicited:
                send(c, auth ? reply(tag, u32(35)) : frame(u32(66) + u32(0xffffffffu) + u32(0) + u32(0)));
                break;
            case Mode::ErrorOnList:
                send(c, auth ? reply(tag, u32(35)) : name ? reply(tag, u32(3)) : frame(u32(0) + u32(tag) + u32(1)));
                break;
            case Mode::BadList:
                send(c, auth ? reply(tag, u32(35))
                             : name ? reply(tag, u32(3))
                                    : reply(tag, u32(0) + QByteArray("tnull", 6) + 'a' + QByteArray(2, '\0')));
                break;
            default:
                return;
            }
        }
    }
    void run()
    {
        while (!stop_) {
            if (!readable(fd_))
                continue;
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            serve(c);
            ::close(c);
        }
    }
    Mode mode_;
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A TCP listener on the loopback that takes every connection and never
// answers: the client library waits for it, and the game gives up on it
// after its bound.
class SilentTcpListener {
public:
    SilentTcpListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &length) != 0) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = -1;
            return;
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            std::vector<int> held;
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (c >= 0)
                        held.push_back(c);
                }
            }
            for (int c : held)
                ::close(c);
        });
    }
    ~SilentTcpListener()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace pindrax::test
