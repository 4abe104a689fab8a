/*
 * Plays many seeded Expert games across worker threads, counts how often each final score comes
 * up, and derives mean, spread and bins from those counts. The result also travels as plain text:
 * save writes what text produces, and load hands the file to fromText, then checks that seed and
 * game count match the request. A stale or damaged file therefore reads as nothing, just like an
 * absent one. Worker threads share only two counters, the cancel flag and the merged counts.
 */
#include "game/ExpertScores.h"

#include "game/StrategySim.h"
#include "platform/PlainFile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <sstream>
#include <thread>

namespace pindrax {

namespace st = strategy;

namespace {

constexpr int MaxScore = 2000;          // above anything thirteen boxes can hold
constexpr qint64 MaxFileBytes = 1 << 20;
const std::string Heading = "Pindrax Expert scores";

bool cancelled(const std::atomic<bool> *cancel)
{
    // A null pointer means the run cannot be cancelled. Relaxed order is enough because no other
    // data is passed along with the flag.
    return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

double ScoreDistribution::mean() const
{
    std::int64_t n = 0, sum = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        n += counts[s];
        sum += counts[s] * static_cast<std::int64_t>(s);
    }
    return n > 0 ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
}

double ScoreDistribution::stddev() const
{
    std::int64_t n = 0, sum = 0, squares = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        const auto score = static_cast<std::int64_t>(s);
        n += counts[s];
        sum += counts[s] * score;
        squares += counts[s] * score * score;
    }
    if (n < 2)
        return 0.0;
    __extension__ using Wide = __int128;
    // This is n squared times the population variance, kept in integers so that subtracting two
    // large, close numbers loses nothing. Scores 1 and 3, once each, give 2*10 - 4*4 = 4, and 4 /
    // (2*1) = 2 is the sample variance. With the 100,000,000 games fromText admits, n * squares
    // can exceed 64 bits.
    const Wide spread = Wide(n) * squares - Wide(sum) * sum;
    return std::sqrt(static_cast<double>(spread) / (static_cast<double>(n) * static_cast<double>(n - 1)));
}

std::vector<std::int64_t> ScoreDistribution::bins(int from, int width, int count) const
{
    std::vector<std::int64_t> b(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (count <= 0 || width <= 0)
        return b;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        const int score = static_cast<int>(s);
        // Scores outside the range land in the end bins, so the bins still add up to all games.
        // With from 100, width 50 and count 4, a 99 goes to bin 0, 260 to bin 3, and 400 would be
        // bin 6 but is held at 3.
        const int i = score < from ? 0 : std::min((score - from) / width, count - 1);
        b[static_cast<std::size_t>(i)] += counts[s];
    }
    return b;
}

std::optional<ScoreDistribution> ScoreDistribution::simulate(const st::Expert &expert, int games, std::uint64_t seed,
                                                             unsigned threads,
                                                             const std::function<void(double)> &progress,
                                                             const std::atomic<bool> *cancel)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    ScoreDistribution d;
    d.seed = seed;
    d.games = std::max(games, 0);
    d.counts.assign(MaxScore + 1, 0);
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex merge;
    st::onThreads(threads, [&](bool callingThread) {
        std::vector<std::int64_t> counts(MaxScore + 1, 0);
        // Each index goes to exactly one worker, whichever is free. The cancel test comes first,
        // so a cancelled worker claims no further game.
        for (int i; !cancelled(cancel) && (i = next.fetch_add(1)) < d.games;) {
            // The seeds of the strategy tool's simulation (game/StrategySim.cpp).
            st::DiceRng seeder(seed ^ (0x632be59bd9b4e019ull * static_cast<std::uint64_t>(i + 1)));
            // Each game gets its own generator, so its dice depend on seed and i alone, not on
            // which thread plays it or when.
            st::DiceRng rng(seeder.next());
            const st::GameRecord r = st::playGame(expert, rng);
            ++counts[static_cast<std::size_t>(std::clamp(r.total, 0, MaxScore))];
            const int finished = done.fetch_add(1) + 1;
            // Multiples of 1000 finished by other workers go unreported, so progress comes at
            // uneven steps.
            if (callingThread && progress && finished % 1000 == 0)
                progress(static_cast<double>(finished) / d.games);
        }
        // Workers count privately and merge once, avoiding a lock per game. The unlocked reads
        // below rely on onThreads returning after every worker has merged.
        std::lock_guard lock(merge);
        for (std::size_t s = 0; s < counts.size(); ++s)
            d.counts[s] += counts[s];
    });
    if (cancelled(cancel))
        return std::nullopt;
    // Ends the vector at the highest score reached, the same length fromText builds.
    while (!d.counts.empty() && d.counts.back() == 0)
        d.counts.pop_back();
    if (progress)
        progress(1.0);
    return d;
}

std::string ScoreDistribution::text() const
{
    std::ostringstream out;
    out << Heading << ' ' << FormatVersion << '\n'
        << "table " << st::Table::FormatVersion << '\n'
        << "seed " << seed << '\n'
        << "games " << games << '\n';
    for (std::size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0)
            out << s << ' ' << counts[s] << '\n';
    return out.str();
}

std::optional<ScoreDistribution> ScoreDistribution::fromText(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    auto numberAfter = [&](const std::string &word, std::uint64_t &value) {
        if (!std::getline(in, line) || line.compare(0, word.size() + 1, word + ' ') != 0)
            return false;
        const char *first = line.data() + word.size() + 1, *last = line.data() + line.size();
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last && first != last && *first != '+';
    };
    if (!std::getline(in, line) || line != Heading + ' ' + std::to_string(FormatVersion))
        return std::nullopt;
    std::uint64_t table = 0, seed = 0, games = 0;
    // Each call consumes one line, so this order must match text(). The upper limit also keeps
    // games within an int.
    if (!numberAfter("table", table) || table != st::Table::FormatVersion || !numberAfter("seed", seed)
        || !numberAfter("games", games) || games == 0 || games > 100000000)
        return std::nullopt;
    ScoreDistribution d;
    d.seed = seed;
    d.games = static_cast<int>(games);
    std::uint64_t total = 0;
    long previous = -1;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            return std::nullopt;
        unsigned score = 0;
        std::uint64_t count = 0;
        const char *p = line.data(), *mid = p + blank, *last = p + line.size();
        const auto a = std::from_chars(p, mid, score);
        const auto b = std::from_chars(mid + 1, last, count);
        // Scores must rise strictly, which rules out duplicates, and the bound on score is tested
        // before it sizes the vector.
        if (a.ec != std::errc() || a.ptr != mid || mid == p || b.ec != std::errc() || b.ptr != last
            || mid + 1 == last || score > MaxScore || static_cast<long>(score) <= previous || count == 0
            || count > games)
            return std::nullopt;
        previous = score;
        d.counts.resize(score + 1, 0);
        d.counts[score] = static_cast<std::int64_t>(count);
        total += count;
    }
    // Catches a file cut off between two score lines, where every remaining line is still well
    // formed.
    if (total != games)
        return std::nullopt;
    return d;
}

std::string ScoreDistribution::defaultPath()
{
    const std::string table = st::Table::defaultCachePath();
    if (table.empty())
        return {};
    return QFileInfo(QString::fromStdString(table)).dir().filePath(
                   QStringLiteral("expert-scores-v%1.txt").arg(FormatVersion))
        .toStdString();
}

std::optional<ScoreDistribution> ScoreDistribution::load(const std::string &path, int games, std::uint64_t seed)
{
    if (path.empty())
        return std::nullopt;
    const plainfile::Contents c = plainfile::readAll(QString::fromStdString(path), MaxFileBytes);
    if (c.look.kind != plainfile::Kind::Regular || !c.whole)
        return std::nullopt;
    std::optional<ScoreDistribution> d = fromText(c.bytes.toStdString());
    if (!d || d->games != games || d->seed != seed)
        return std::nullopt;
    return d;
}

bool ScoreDistribution::save(const std::string &path) const
{
    if (path.empty())
        return false;
    const QString file = QString::fromStdString(path);
    const plainfile::Look found = plainfile::look(file);
    if (!plainfile::replaceable(found))
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The view passed below does not own its bytes, so this string must outlive the call.
    const std::string bytes = text();
    return plainfile::replace(file, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                              plainfile::Durability::Cached)
        .done;
}

}  // namespace pindrax
