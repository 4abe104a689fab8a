// Synthesises the game's nine sound files, sound1.snd .. sound9.snd, into the
// folder given as the first argument. Each is a short 16-bit PCM mono RIFF
// WAVE file at 22050 Hz. The noise comes from a fixed-seed generator, so every
// build makes the same bytes.
//
//   1 dice throw        rattle of clicks that slow down as the dice settle
//   2 hold dice         one short click
//   3 select dice group soft two-note chime
//   4 "Pindrax!"        rising brass fanfare ending on a held chord
//   5 high score        a different fanfare: repeated call, then a bright chord
//   6 clear holds       two quick clicks over a falling sweep
//   7 stand             low thud
//   8 all other sounds  neutral pop
//   9 wave test         a pleasant major chord

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double TwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

// xorshift32: small, fast and the same on every compiler.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next()  // uniform in [-1, 1)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

Buffer silence(double seconds)
{
    return Buffer(static_cast<std::size_t>(seconds * SampleRate), 0.0);
}

int at(double seconds) { return static_cast<int>(seconds * SampleRate); }

void mixAt(Buffer &into, const Buffer &part, int start)
{
    for (std::size_t i = 0; i < part.size(); ++i) {
        const std::size_t j = static_cast<std::size_t>(start) + i;
        if (j < into.size())
            into[j] += part[i];
    }
}

// A plastic "tock": filtered noise for the impact plus a quickly dying
// resonance. Brightness and pitch vary per click so a rattle never repeats.
Buffer click(Noise &noise, double pitch, double decaySeconds, double length = 0.04)
{
    Buffer b = silence(length);
    double low = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double env = std::exp(-t / decaySeconds);
        const double raw = noise.next();
        low += 0.35 * (raw - low);  // one-pole low-pass
        const double hiss = raw - low;   // what the low-pass left: the bright part
        const double ring = std::sin(TwoPi * pitch * t) * std::exp(-t / (decaySeconds * 1.6));
        b[i] = env * (0.55 * hiss + 0.25 * low) + 0.45 * ring;
    }
    return b;
}

// A note with a few harmonics, a soft attack and an exponential or held tail.
struct Voice {
    std::vector<double> harmonics{1.0};  // amplitude of partial 1, 2, ...
    double attack = 0.01;
    double release = 0.08;
    double decay = 0.0;         // seconds to 1/e while held; 0 keeps it level
    double vibratoDepth = 0.0;  // fraction of the pitch
    double vibratoRate = 5.5;
};

Buffer note(double freq, double seconds, const Voice &v)
{
    Buffer b = silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = freq * (1.0 + v.vibratoDepth * std::sin(TwoPi * v.vibratoRate * t));
        phase += TwoPi * f / SampleRate;
        double s = 0.0;
        for (std::size_t h = 0; h < v.harmonics.size(); ++h)
            s += v.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        double env = std::min(1.0, t / v.attack);
        if (v.decay > 0.0)
            env *= std::exp(-t / v.decay);
        env *= std::min(1.0, (seconds - t) / v.release);
        b[i] = s * env;
    }
    return b;
}

Buffer chord(const std::vector<double> &freqs, double seconds, const Voice &v)
{
    Buffer b = silence(seconds);
    for (double f : freqs)
        mixAt(b, note(f, seconds, v), 0);
    return b;
}

// Peak to 0.8 of full scale, with 3 ms fades so the ends never click.
void finish(Buffer &b)
{
    double peak = 0.0;
    for (double s : b)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0.0 ? 0.8 / peak : 0.0;
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(0.003 * SampleRate), b.size() / 2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double edge = 1.0;
        if (i < fade)
            edge = static_cast<double>(i) / static_cast<double>(fade);
        else if (b.size() - 1 - i < fade)
            edge = static_cast<double>(b.size() - 1 - i) / static_cast<double>(fade);
        b[i] *= gain * edge;
    }
}

// ---- the nine sounds ----------------------------------------------------------

Buffer diceThrow()
{
    Noise noise(0x5EED0001u);
    Buffer b = silence(0.62);
    // Fast at first, slowing and fading as the dice come to rest.
    double t = 0.005;
    double gap = 0.022;
    double level = 1.0;
    while (t < 0.56) {
        const double jitter = 0.6 + 0.4 * (noise.next() + 1.0);
        Buffer c = click(noise, 1700.0 + 900.0 * noise.next(), 0.004 + 0.002 * (noise.next() + 1.0));
        for (double &s : c)
            s *= level * (0.7 + 0.3 * noise.next());
        mixAt(b, c, at(t));
        t += gap * jitter;
        gap *= 1.12;
        level *= 0.9;
    }
    return b;
}

Buffer holdDice()
{
    Noise noise(0x5EED0002u);
    Buffer b = silence(0.07);
    mixAt(b, click(noise, 1200.0, 0.006, 0.06), 0);
    return b;
}

Buffer selectGroup()
{
    Voice soft;
    soft.harmonics = {1.0, 0.15};
    soft.attack = 0.008;
    soft.decay = 0.12;
    soft.release = 0.05;
    Buffer b = silence(0.36);
    mixAt(b, note(880.0, 0.30, soft), 0);
    mixAt(b, note(1318.5, 0.28, soft), at(0.07));
    return b;
}

Voice brass()
{
    Voice v;
    v.harmonics = {1.0, 0.6, 0.45, 0.3, 0.18, 0.1};
    v.attack = 0.02;
    v.release = 0.04;
    return v;
}

Buffer pindraxFanfare()
{
    const Voice shortNote = brass();
    Voice held = brass();
    held.vibratoDepth = 0.006;
    held.release = 0.35;
    // C5 E5 G5, then a held C major chord topped by C6.
    Buffer b = silence(1.55);
    mixAt(b, note(523.25, 0.14, shortNote), at(0.00));
    mixAt(b, note(659.25, 0.14, shortNote), at(0.15));
    mixAt(b, note(783.99, 0.14, shortNote), at(0.30));
    mixAt(b, chord({523.25, 659.25, 783.99, 1046.50}, 1.08, held), at(0.46));
    return b;
}

Buffer highScoreFanfare()
{
    Voice call;  // brighter and hollower than the five-of-a-kind fanfare
    call.harmonics = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
    call.attack = 0.01;
    call.release = 0.03;
    Voice held = call;
    held.vibratoDepth = 0.008;
    held.vibratoRate = 6.5;
    held.release = 0.3;
    // G4 G4 G4 . D5 . then a held G major chord.
    Buffer b = silence(1.45);
    mixAt(b, note(392.00, 0.09, call), at(0.00));
    mixAt(b, note(392.00, 0.09, call), at(0.11));
    mixAt(b, note(392.00, 0.09, call), at(0.22));
    mixAt(b, note(587.33, 0.20, call), at(0.36));
    mixAt(b, chord({392.00, 493.88, 587.33, 783.99}, 0.85, held), at(0.60));
    return b;
}

Buffer clearHolds()
{
    Noise noise(0x5EED0006u);
    Buffer b = silence(0.2);
    mixAt(b, click(noise, 1500.0, 0.005, 0.05), at(0.0));
    mixAt(b, click(noise, 1100.0, 0.005, 0.05), at(0.09));
    // A faint falling whistle ties the two together.
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += TwoPi * (1800.0 - 4000.0 * t) / SampleRate;
        b[i] += 0.12 * std::sin(phase) * std::sin(std::numbers::pi * t / 0.2);
    }
    return b;
}

Buffer stand()
{
    Noise noise(0x5EED0007u);
    Buffer b = silence(0.38);
    double phase = 0.0;
    double low = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = 70.0 + 60.0 * std::exp(-t / 0.05);  // pitch falls like a drum
        phase += TwoPi * f / SampleRate;
        low += 0.08 * (noise.next() - low);
        b[i] = std::sin(phase) * std::exp(-t / 0.11) + 0.6 * low * std::exp(-t / 0.015);
    }
    return b;
}

Buffer otherPop()
{
    Voice pop;
    pop.harmonics = {1.0, 0.25};
    pop.attack = 0.003;
    pop.decay = 0.035;
    pop.release = 0.02;
    return note(660.0, 0.12, pop);
}

Buffer waveTest()
{
    Voice warm;
    warm.harmonics = {1.0, 0.3, 0.12};
    warm.attack = 0.05;
    warm.decay = 0.9;
    warm.release = 0.25;
    // C4 E4 G4 C5, rolled slightly so the chord opens up.
    Buffer b = silence(1.1);
    mixAt(b, note(261.63, 1.05, warm), at(0.00));
    mixAt(b, note(329.63, 1.02, warm), at(0.03));
    mixAt(b, note(392.00, 0.99, warm), at(0.06));
    mixAt(b, note(523.25, 0.96, warm), at(0.09));
    return b;
}

// ---- writing ------------------------------------------------------------------

void put16(std::string &out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string &out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

std::string waveFile(const Buffer &samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2);  // bytes per second
    put16(out, 2);               // block align
    put16(out, 16);              // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (double s : samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace

// Qt's sound effect on a PulseAudio server stops its stream about a tenth of
// a second before the sample ends: measured on the sink's monitor, the last
// 90 to 115 ms of every sound never reached the device (the pop of event 8
// lasted 16 ms of its 114). Every file therefore ends in a quarter second of
// silence, which can be lost without losing anything.
constexpr double TailSeconds = 0.25;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gensounds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    Buffer (*const makers[])() = {diceThrow, holdDice, selectGroup, pindraxFanfare, highScoreFanfare,
                                  clearHolds, stand, otherPop, waveTest};
    int n = 0;
    for (auto make : makers) {
        ++n;
        Buffer b = make();
        finish(b);
        b.resize(b.size() + static_cast<std::size_t>(TailSeconds * SampleRate), 0.0);
        const std::string bytes = waveFile(b);
        const std::filesystem::path path = folder / ("sound" + std::to_string(n) + ".snd");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::fprintf(stderr, "gensounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
