// The dice roll as a person sees it, taken from outside on the X server.
//
//   bench_roll [throws]
//
// Starts bench_pindrax (the game's own main() and code with BenchHook.cpp)
// with PINDRAX_BENCH_WATCH=1, which says where the throw button, the dice and
// the status line are. For each throw it clicks the throw button through the
// XTest extension, as a mouse would, then grabs the dice and the status line
// from the screen (XGetImage) in a tight loop until the status line shows its
// new text. It prints, as median and lowest-highest:
//   roll   click to the status line's new text, and its ratio to 20 display
//          frames at the screen's refresh rate (60 Hz where unknown)
//   passes how many pictures of the dice the grabs saw stay half a frame or
//          more in between: 20 when every pass of the roll reached the screen
//   pass   the longest time one picture of the dice stayed, in frames
// Three throws make a turn; then the game is started again. A throw that
// brings five of a kind (the celebration opens) is left out. Needs an X
// server (Xvfb will do); it never fails.

#include "BenchOutside.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <sstream>

using namespace bench;

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

std::string grab(::Display *dpy, const Rect &r)
{
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.h));
    XDestroyImage(image);
    return pixels;
}

double refreshHz(::Display *dpy)
{
    // What the X server says of its current mode; 60 Hz where it cannot tell.
    XRRScreenConfiguration *config = XRRGetScreenInfo(dpy, DefaultRootWindow(dpy));
    double hz = 0;
    if (config) {
        hz = XRRConfigCurrentRate(config);
        XRRFreeScreenConfigInfo(config);
    }
    return hz >= 20 && hz <= 1000 ? hz : 60.0;
}

}  // namespace

int main(int argc, char *argv[])
{
    const int throws = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    XServer x;
    ::Display *dpy = x.dpy;
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor)) {
        std::fputs("The X server has no XTest extension to click with.\n", stderr);
        return 1;
    }
    const double hz = refreshHz(dpy);
    const double twentyFramesMs = 20 * 1000.0 / hz;
    const std::string config = privateFolder("roll");

    std::vector<double> rolls, faces, longest;
    int celebrations = 0;
    while (static_cast<int>(rolls.size()) < throws) {
        Child child(BENCH_GAME_PROGRAM, {{"PINDRAX_BENCH_WATCH", "1"}, {"QT_QPA_PLATFORM", "xcb"}, {"XDG_CONFIG_HOME", config}});
        Rect button, status, dice;
        int left = 1 << 30, right = 0;
        std::string line;
        while (child.waitFor("", line)) {
            if (line == "ready")
                break;
            std::istringstream in(line);
            std::string word, name;
            Rect r;
            in >> word >> name >> r.x >> r.y >> r.w >> r.h;
            if (word != "widget")
                continue;
            if (name == "cmdThrow")
                button = r;
            else if (name == "pnlStatus")
                status = r;
            else if (name.rfind("imgDice", 0) == 0) {
                dice = r;
                left = std::min(left, r.x);
                right = std::max(right, r.x + r.w);
            }
        }
        dice.x = left;
        dice.w = right - left;
        if (button.w == 0 || status.w == 0 || dice.w <= 0) {
            std::fputs("The game did not say where its controls are.\n", stderr);
            return 1;
        }
        usleep(300000);  // let the start settle
        for (int t = 0; t < 3 && static_cast<int>(rolls.size()) < throws; ++t) {
            const std::string before = grab(dpy, status);
            XTestFakeMotionEvent(dpy, -1, button.x + button.w / 2, button.y + button.h / 2, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XSync(dpy, False);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);  // the click happens at the release
            XSync(dpy, False);
            const long long clicked = monotonicNs();
            // When each new picture of the dice appeared; a grab can catch a
            // pass half drawn, so only pictures that stayed half a frame or
            // more count as passes seen.
            std::string last = grab(dpy, dice);
            std::vector<long long> appeared;
            long long changed = 0;
            while (monotonicNs() - clicked < 5000000000LL) {
                const std::string now = grab(dpy, dice);
                if (now != last) {
                    appeared.push_back(monotonicNs());
                    last = now;
                }
                if (grab(dpy, status) != before) {
                    changed = monotonicNs();
                    break;
                }
            }
            appeared.push_back(changed);
            const double frameNs = 1e9 / hz;
            int seen = 0;
            double stayed = 0;
            for (size_t k = 0; k + 1 < appeared.size(); ++k) {
                const double frames = double(appeared[k + 1] - appeared[k]) / frameNs;
                if (frames >= 0.5) {
                    ++seen;
                    stayed = std::max(stayed, frames);
                }
            }
            child.pump();
            bool celebrated = false;
            std::string painted;
            while (child.waitFor("first-paint", painted, 0))
                celebrated = true;  // a second window: the celebration
            if (celebrated) {
                ++celebrations;
                break;  // its turn goes on with choosing a box; start again
            }
            if (!changed) {
                std::fputs("The status line never changed.\n", stderr);
                return 1;
            }
            rolls.push_back(ms(changed - clicked));
            faces.push_back(seen);
            longest.push_back(stayed);
            usleep(100000);
        }
        child.stop();
    }

    const Spread r = spread(rolls), f = spread(faces), l = spread(longest);
    std::printf("The roll as seen on the screen, %d throws (%.1f Hz, 20 frames = %.1f ms)\n", throws, hz, twentyFramesMs);
    std::printf("  roll   %7.1f ms (%.1f-%.1f)   ratio to 20 frames %.3f (%.3f-%.3f)\n", r.median, r.low, r.high,
                r.median / twentyFramesMs, r.low / twentyFramesMs, r.high / twentyFramesMs);
    std::printf("  passes %7.0f      (%.0f-%.0f) pictures of the dice that stayed half a frame or more\n", f.median, f.low,
                f.high);
    std::printf("  pass   %7.2f frames (%.2f-%.2f) the longest a picture stayed\n", l.median, l.low, l.high);
    if (celebrations)
        std::printf("  (%d throws brought five of a kind and were left out)\n", celebrations);
    return 0;
}
