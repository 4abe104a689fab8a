#pragma once
// How the Expert's final scores fall: a seeded simulation of many Expert
// games, worked out once (in a worker thread, on every core) and kept beside
// the strategy table in the user's cache folder, through the one rule for
// files (platform/PlainFile.h). The statistics draw a person's scores
// against it.

#include "game/Strategy.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pindrax {

struct ScoreDistribution {
    static constexpr int DefaultGames = 100000;
    static constexpr std::uint64_t DefaultSeed = 20261220;
    // Raised whenever the file's form changes; the table's own version is
    // in the file as well, so a new table makes a new simulation.
    static constexpr int FormatVersion = 1;

    std::uint64_t seed = DefaultSeed;
    int games = 0;
    std::vector<std::int64_t> counts;  // counts[s]: games that ended with s points

    double mean() const;
    double stddev() const;
    // The scores one by one would be 100,000 numbers: the counts in bins
    // as history::bins counts a person's scores.
    std::vector<std::int64_t> bins(int from, int width, int count) const;

    // Plays the games (game i seeded from (seed, i), as the strategy tool's
    // simulation does, so any number of threads gives the same counts).
    // `progress` is called from the calling thread with the share done.
    // Nothing when `cancel` became true.
    static std::optional<ScoreDistribution> simulate(const strategy::Expert &expert, int games = DefaultGames,
                                                     std::uint64_t seed = DefaultSeed, unsigned threads = 0,
                                                     const std::function<void(double)> &progress = {},
                                                     const std::atomic<bool> *cancel = nullptr);

    // Its text, and back: nothing when the text is not a whole distribution
    // of this form and table version.
    std::string text() const;
    static std::optional<ScoreDistribution> fromText(const std::string &text);

    // The file beside the strategy table ($XDG_CACHE_HOME/Pindrax/...), or
    // empty when no cache folder is known.
    static std::string defaultPath();
    // Reads the file: nothing when it is absent, damaged, of another
    // version, not of these games, or not a regular file.
    static std::optional<ScoreDistribution> load(const std::string &path, int games = DefaultGames,
                                                 std::uint64_t seed = DefaultSeed);
    // Replaces the file (its folder made when missing); false when it could not.
    bool save(const std::string &path) const;
};

}  // namespace pindrax
