#pragma once
// What the benchmarks that watch a program from outside share: starting it
// by fork and exec with a pipe on its standard input and output, reading the
// "bench: " lines that BenchHook.cpp prints, its end with its peak resident
// memory and processor time, the X server's map notices, and medians.

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace bench {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline double ms(long long ns)
{
    return double(ns) / 1e6;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

inline Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

// A settings folder of its own, so no run reads or writes the user's.
inline std::string privateFolder(const char *what)
{
    std::string path = std::string("/tmp/pindrax-") + what + "-XXXXXX";
    if (!mkdtemp(path.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return path;
}

// What a desktop session gives every program: a runtime folder of its own
// and, where PulseAudio is installed, a sound server in it with one (silent)
// output, as on a desktop with sound. Programs started with vars() find it
// the way any sound client does. Ends the server when it goes.
class SoundSession {
public:
    SoundSession()
    {
        runtime_ = privateFolder("session");
        chmod(runtime_.c_str(), 0700);
        const std::string home = privateFolder("session-home");
        const std::string socket = runtime_ + "/pulse/native";
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            setenv("HOME", home.c_str(), 1);
            unsetenv("PULSE_SERVER");
            // No session bus (neither the person's nor one libdbus would
            // start for the display): the server registers nowhere.
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
            unsetenv("DISPLAY");
            execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                   "-L", "module-null-sink sink_name=null", "-L", "module-native-protocol-unix", "-L",
                   "module-always-sink", static_cast<char *>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && server_ > 0; ++i) {
            if (access(socket.c_str(), F_OK) == 0) {
                running_ = true;
                break;
            }
            if (waitpid(server_, nullptr, WNOHANG) == server_) {
                server_ = -1;
                break;
            }
            usleep(50000);
        }
    }
    ~SoundSession()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    SoundSession(const SoundSession &) = delete;
    SoundSession &operator=(const SoundSession &) = delete;

    bool hasServer() const { return running_; }
    std::map<std::string, std::string> vars() const { return {{"XDG_RUNTIME_DIR", runtime_}}; }

private:
    std::string runtime_;
    pid_t server_ = -1;
    bool running_ = false;
};

class Child {
public:
    // Starts program with the given variables added to (or replacing those
    // of) this process's environment. started is taken just before the fork.
    Child(const std::string &program, const std::map<std::string, std::string> &vars)
    {
        std::map<std::string, std::string> env;
        for (char **e = environ; *e; ++e) {
            const char *eq = std::strchr(*e, '=');
            if (eq)
                env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
        }
        for (const auto &[k, v] : vars)
            env[k] = v;
        std::vector<std::string> strings;
        for (const auto &[k, v] : env)
            strings.push_back(k + "=" + v);
        std::vector<char *> envp;
        for (std::string &s : strings)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string prog = program;
        char *argv[] = {prog.data(), nullptr};

        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        started = monotonicNs();
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // Qt's and the sound server's warnings would only clutter the figures.
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0)
                dup2(devNull, STDERR_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execve(prog.c_str(), argv, envp.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        out_ = out[0];
        in_ = in[1];
        fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Child()
    {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(out_);
        close(in_);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    int outFd() const { return out_; }

    // Reads what has arrived; false once the child closed its output.
    bool pump()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n > 0) {
                pending_.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0)
                eof_ = true;
            break;
        }
        size_t nl;
        while ((nl = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (line.rfind("bench: ", 0) == 0)
                lines_.push_back(line.substr(7));
        }
        return !eof_;
    }
    // The next "bench: " line starting with prefix, waiting up to timeoutMs.
    bool waitFor(const std::string &prefix, std::string &line, int timeoutMs = 10000)
    {
        const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
        for (;;) {
            pump();
            for (auto it = lines_.begin(); it != lines_.end(); ++it) {
                if (it->rfind(prefix, 0) == 0) {
                    line = *it;
                    lines_.erase(lines_.begin(), it + 1);
                    return true;
                }
            }
            const long long left = deadline - monotonicNs();
            if (eof_ || left <= 0)
                return false;
            pollfd p{out_, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left / 1000000 + 1));
        }
    }
    void send(const char *command)
    {
        const std::string line = std::string(command) + "\n";
        (void)!write(in_, line.data(), line.size());
    }
    // Waits for the child's end; peakKb is its peak resident memory.
    void finish()
    {
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        endedAt = monotonicNs();
        ended = true;
        peakKb = usage.ru_maxrss;
        cpuNs = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000LL
            + (static_cast<long long>(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000LL;
        exitStatus = status;
    }
    void stop()
    {
        kill(pid, SIGKILL);
        finish();
    }

    pid_t pid = -1;
    long long started = 0;
    long long endedAt = 0;
    bool ended = false;
    long peakKb = 0;
    long long cpuNs = 0;  // user and system time of the whole run
    int exitStatus = 0;

private:
    int out_ = -1, in_ = -1;
    bool eof_ = false;
    std::string pending_;
    std::vector<std::string> lines_;
};

// The X server, watched for top-level windows being mapped (without a window
// manager a program's top levels are children of the root window).
class XServer {
public:
    XServer()
    {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) {
            std::fputs("No X display: run this under Xvfb (see the README's Benchmarks section).\n", stderr);
            std::exit(1);
        }
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
        XSync(dpy, True);
    }
    ~XServer() { XCloseDisplay(dpy); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // The time the next top-level window (not a menu or tooltip) was mapped,
    // reading the child's output meanwhile; 0 when none came in time.
    long long waitForMap(Child &child, int timeoutMs = 10000)
    {
        const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
        for (;;) {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type == MapNotify && !ev.xmap.override_redirect)
                    return monotonicNs();
            }
            const long long left = deadline - monotonicNs();
            if (left <= 0)
                return 0;
            pollfd p[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {child.outFd(), POLLIN, 0}};
            poll(p, 2, static_cast<int>(left / 1000000 + 1));
            if (p[1].revents)
                child.pump();
        }
    }
    // Forgets map notices of earlier programs.
    void drain()
    {
        XSync(dpy, False);
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
        }
    }

    ::Display *dpy = nullptr;
};

}  // namespace bench
