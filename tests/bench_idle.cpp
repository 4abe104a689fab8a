// Wake-ups of the idle game, taken from outside, with each side window open.
//
//   bench_idle [seconds]
//
// Starts bench_pindrax (the game's own main() and code with BenchHook.cpp)
// with PINDRAX_BENCH_WATCH=1, and for a side window PINDRAX_BENCH_OPEN set to
// the menu command that opens it (the celebration is shown the way a five of
// a kind shows it). Once the window has painted and a second has passed,
// it counts, over the given seconds (3 by default):
//   switches  context switches of all the process's threads, from the kernel
//             (voluntary_ctxt_switches + nonvoluntary_ctxt_switches in
//             /proc/<pid>/task/*/status): every wake-up of any thread
//   timers    timer events delivered in the program
//   events    all events delivered in the program
// An idle window should show 0 in all three; only the celebration animates.
// Beside them: the threads and the resident memory of the settled process.
// The main window is also counted after a throw, once its sound has played
// (with a sound server and its wave method that is a real wave; without one,
// a beep). For comparison the bare Qt window is counted the same way. Needs an X
// server (Xvfb will do); it never fails.

#include "BenchOutside.h"

#include <X11/extensions/XTest.h>
#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace bench;

namespace {

long long contextSwitches(pid_t pid)
{
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.substr(line.find(':') + 1).c_str());
        }
    }
    closedir(dir);
    return total;
}

// Resident memory now, in MB.
double residentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.substr(6).c_str()) / 1024.0;
    return 0;
}

int threads(pid_t pid)
{
    int n = 0;
    DIR *dir = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!dir)
        return 0;
    while (dirent *entry = readdir(dir))
        n += entry->d_name[0] != '.';
    closedir(dir);
    return n;
}

struct Case {
    const char *label;
    const char *program;
    const char *open;        // menu command or frmGroovy; empty for the main window alone
    bool animates;           // counted at once, while it moves
    bool throwFirst = false; // the throw button clicked first, its sound played out
};

void click(::Display *dpy, int x, int y)
{
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

void count(Child &child, const std::string &label, int seconds)
{
    std::string line;
    child.send("count");
    if (!child.waitFor("counting", line)) {
        std::printf("%-44s (no answer)\n", label.c_str());
        return;
    }
    usleep(200000);  // the answer's own wake-up is over
    const long long before = contextSwitches(child.pid);
    usleep(static_cast<useconds_t>(seconds) * 1000000);
    const long long after = contextSwitches(child.pid);
    child.send("report");
    long long timers = -1, events = -1;
    if (child.waitFor("timer-events ", line))
        std::sscanf(line.c_str(), "timer-events %lld events %lld", &timers, &events);
    std::printf("%-44s %9lld %9lld %9lld %8d %8.1f\n", label.c_str(), after - before, timers, events, threads(child.pid),
                residentMb(child.pid));
}

}  // namespace

int main(int argc, char *argv[])
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    XServer x;
    const std::string config = privateFolder("idle");
    const std::string data = privateFolder("idle-data");  // no history of the person's is read
    const Case cases[] = {
        {"bare Qt window", BENCH_BARE_PROGRAM, "", false},
        {"main window", BENCH_GAME_PROGRAM, "", false},
        {"main window after a throw and its sound", BENCH_GAME_PROGRAM, "", false, true},
        {"Multiplayer Setup", BENCH_GAME_PROGRAM, "mnuGame(7)", false},
        {"View Other Players Scores", BENCH_GAME_PROGRAM, "mnuGame(8)", false},
        {"View High Scores", BENCH_GAME_PROGRAM, "mnuGame(9)", false},
        {"Statistics", BENCH_GAME_PROGRAM, "mnuGame(14)", false},
        {"Sound Setup", BENCH_GAME_PROGRAM, "mnuGame(4)", false},
        {"About", BENCH_GAME_PROGRAM, "mnuHelp(4)", false},
        {"Pindrax Help", BENCH_GAME_PROGRAM, "mnuHelp(1)", false},
        {"celebration, animating", BENCH_GAME_PROGRAM, "frmGroovy", true},
    };

    std::printf("Wake-ups over %d s of an idle window\n", seconds);
    std::printf("%-44s %9s %9s %9s %8s %8s\n", "", "switches", "timers", "events", "threads", "rss MB");
    for (const Case &c : cases) {
        std::map<std::string, std::string> vars = {
            {"PINDRAX_BENCH_WATCH", "1"}, {"QT_QPA_PLATFORM", "xcb"}, {"XDG_CONFIG_HOME", config},
            {"XDG_DATA_HOME", data}};
        if (*c.open)
            vars["PINDRAX_BENCH_OPEN"] = c.open;
        Child child(c.program, vars);
        std::string line, button;
        child.waitFor("widget cmdThrow ", button);
        if (!child.waitFor("ready", line)) {
            std::printf("%-44s (did not start)\n", c.label);
            continue;
        }
        std::string painted;
        if (*c.open) {
            if (!child.waitFor("first-paint ", painted, 5000)) {
                std::printf("%-44s (no window opened)\n", c.label);
                child.stop();
                continue;
            }
        }
        std::string label = c.label;
        if (*c.open) {
            // The window that opened, by the name the hook saw.
            std::istringstream in(painted);
            std::string word, when, name;
            in >> word >> when >> name;
            label += " (" + name + ")";
        }
        if (c.throwFirst) {
            int bx = 0, by = 0, bw = 0, bh = 0;
            std::sscanf(button.c_str(), "widget cmdThrow %d %d %d %d", &bx, &by, &bw, &bh);
            usleep(300000);
            click(x.dpy, bx + bw / 2, by + bh / 2);
            usleep(2000000);  // the roll, and the sound played out
        }
        if (!c.animates)
            usleep(1000000);
        count(child, label, seconds);
        if (c.animates && child.waitFor("closed frmGroovy", line, 10000)) {
            usleep(1000000);
            count(child, "main window after the celebration", seconds);
        }
        child.stop();
    }
    return 0;
}
