#pragma once
// The pace of the dice roll. Pass k of the roll stays on the screen until
// k + 1 display frames after the roll began, so a pass that took long to draw
// is made up by the passes after it and the whole roll lasts its frames,
// whatever each drawing costs.

#include <cmath>
#include <cstdint>

namespace pindrax {

class RollPacer {
public:
    // The length of one display frame for a screen's refresh rate; a rate the
    // screen cannot tell (0, not a number) or cannot mean counts as 60 Hz.
    static std::int64_t frameNs(double refreshHz)
    {
        if (!std::isfinite(refreshHz) || refreshHz < 20.0 || refreshHz > 1000.0)
            refreshHz = 60.0;
        return std::llround(1e9 / refreshHz);
    }

    void begin(std::int64_t nowNs, std::int64_t frameLengthNs)
    {
        start_ = nowNs;
        frame_ = frameLengthNs;
    }
    // When pass may give way to the next one (or the roll end, after the last).
    std::int64_t deadlineNs(int pass) const { return start_ + (pass + 1) * frame_; }
    // How long pass must still stay on the screen at nowNs.
    std::int64_t waitNs(int pass, std::int64_t nowNs) const
    {
        const std::int64_t left = deadlineNs(pass) - nowNs;
        return left > 0 ? left : 0;
    }

private:
    std::int64_t start_ = 0;
    std::int64_t frame_ = 0;
};

// The clock a roll is paced by: the steady clock and a sleep on it in the
// game, a clock of their own in the tests.
class RollClock {
public:
    virtual ~RollClock() = default;
    virtual std::int64_t nowNs() = 0;
    virtual void sleepNs(std::int64_t ns) = 0;
};

}  // namespace pindrax
