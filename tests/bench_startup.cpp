// Start-up time and peak memory of the game against a bare Qt window, taken
// from outside, in one run.
//
//   bench_startup [runs [game-program bare-program]]
//
// (The two programs can be replaced, to weigh another build of either the
// same way; both must be linked with BenchHook.cpp.)
//
// What is compared: bench_pindrax (the game's own main() and code, built with
// BenchHook.cpp), bench_bare_window (a bare Qt window of the main window's
// size with the same menu bar and style) and, between the two,
// bench_bare_window_audio: the same bare window that also links the sound
// server's client library and asks the server for its outputs before it
// shows. That row is what the question costs where it comes before the
// window; the game asks it after its first paint instead, from its wave
// player module (its exit, cpu and peak still include that load, which the
// run waits for before it ends).
// Each is started by fork and exec with PINDRAX_BENCH_QUIT_AFTER_PAINT=1, so
// it quits itself right after its first paint, in the same session of their
// own: a private runtime folder, as a desktop session gives, with a sound
// server in it (PulseAudio with one silent output) when PulseAudio is
// installed, so that the device checks ask a real server. Runs take turns, each round
// starting with another program, after one warm-up run of each that is not
// counted.
//
// For each program it prints the median (and lowest-highest) of:
//   map    fork to the X server's MapNotify of its window
//   paint  fork to the first paint event of its window (CLOCK_MONOTONIC)
//   exit   fork to the end of the process
//   cpu    processor time of the whole run, user and system (wait4's rusage):
//          the work done, which other programs on the machine disturb less
//          than the wall-clock times above
//   at paint  the most memory resident until the first paint (VmHWM then)
//   peak   the process's peak resident memory over the whole run (wait4's
//          ru_maxrss): for the game, this includes its wave player module,
//          which it starts loading after the first paint and which the run
//          waits for before it ends
// and the ratio to the bare window of each median. Needs an X server (Xvfb
// will do); it never fails.

#include "BenchOutside.h"

#include <array>
#include <cstdio>

using namespace bench;

namespace {

struct Run {
    double map = 0, paint = 0, exit = 0, cpu = 0, atPaintMb = 0, peakMb = 0;
    std::string size;
};

Run startOnce(XServer &x, const char *program, const std::string &config, const SoundSession &session)
{
    x.drain();
    std::map<std::string, std::string> vars = session.vars();
    vars["PINDRAX_BENCH_QUIT_AFTER_PAINT"] = "1";
    vars["QT_QPA_PLATFORM"] = "xcb";
    vars["XDG_CONFIG_HOME"] = config;
    Child child(program, vars);
    Run run;
    const long long mapped = x.waitForMap(child);
    std::string line;
    if (child.waitFor("first-paint ", line)) {
        long long when = 0;
        long residentKb = 0;
        char name[128] = {}, size[64] = {};
        if (std::sscanf(line.c_str(), "first-paint %lld %127s %63s %ld", &when, name, size, &residentKb) == 4) {
            run.paint = ms(when - child.started);
            run.size = size;
            run.atPaintMb = double(residentKb) / 1024.0;
        }
    }
    while (child.pump()) {
        pollfd p{child.outFd(), POLLIN, 0};
        poll(&p, 1, 1000);
    }
    child.finish();
    run.map = mapped ? ms(mapped - child.started) : 0;
    run.exit = ms(child.endedAt - child.started);
    run.cpu = ms(child.cpuNs);
    run.peakMb = double(child.peakKb) / 1024.0;
    if (!mapped || run.paint == 0 || child.exitStatus != 0)
        std::fprintf(stderr, "%s: no clean start (mapped %d, painted %d, status %d)\n", program, mapped != 0,
                     run.paint != 0, child.exitStatus);
    return run;
}

}  // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    struct Program {
        const char *name;
        const char *path;
    };
    std::vector<Program> programs = {
        {"bare", BENCH_BARE_PROGRAM}, {"+audio", BENCH_BARE_AUDIO_PROGRAM}, {"game", BENCH_GAME_PROGRAM}};
    if (argc > 3)
        programs = {{"bare", argv[3]}, {"game", argv[2]}};
    const size_t n = programs.size();
    XServer x;
    const std::string config = privateFolder("startup");
    const SoundSession session;

    std::vector<std::vector<Run>> results(n);
    std::vector<std::string> sizes(n);
    for (const Program &p : programs)
        startOnce(x, p.path, config, session);  // warm-up: disk cache, font cache
    for (int r = 0; r < runs; ++r) {
        // Each round starts with another program, so none always follows the same one.
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (k + static_cast<size_t>(r)) % n;
            Run run = startOnce(x, programs[i].path, config, session);
            sizes[i] = run.size;
            results[i].push_back(run);
        }
    }

    std::printf("Start-up to the first paint and peak memory, %d runs of each, interleaved,\n"
                "in a session of their own %s\n",
                runs, session.hasServer() ? "with a sound server (one silent output)" : "without a sound server (none installed)");
    std::printf("(window sizes:");
    for (size_t i = 0; i < n; ++i)
        std::printf(" %s %s", programs[i].name, sizes[i].c_str());
    std::printf(")\n\n");
    std::printf("%-13s %22s %22s %22s %22s %22s %22s\n", "", "map (ms)", "paint (ms)", "exit (ms)", "cpu (ms)",
                "at paint (MB)", "peak (MB)");
    constexpr int Measures = 6;
    std::vector<std::array<Spread, Measures>> s(n);
    for (size_t i = 0; i < n; ++i) {
        std::vector<double> v[Measures];
        for (const Run &run : results[i]) {
            v[0].push_back(run.map);
            v[1].push_back(run.paint);
            v[2].push_back(run.exit);
            v[3].push_back(run.cpu);
            v[4].push_back(run.atPaintMb);
            v[5].push_back(run.peakMb);
        }
        std::printf("%-13s", programs[i].name);
        for (int m = 0; m < Measures; ++m) {
            s[i][m] = spread(v[m]);
            std::printf(" %8.1f (%5.1f-%5.1f)", s[i][m].median, s[i][m].low, s[i][m].high);
        }
        std::printf("\n");
    }
    for (size_t i = 1; i < n; ++i) {
        std::printf("%-13s", (std::string(programs[i].name) + " / bare").c_str());
        for (int m = 0; m < Measures; ++m)
            std::printf(" %22.2f", s[0][m].median > 0 ? s[i][m].median / s[0][m].median : 0.0);
        std::printf("\n");
    }
    return 0;
}
