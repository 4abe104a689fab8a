// Works out, once for a run of the tests, what the computer's play and the
// statistics read: the Expert's table and the Expert's 100,000 simulated
// games, written into the cache folder given, under the names the game gives
// them below $XDG_CACHE_HOME:
//
//     strategy_cache <folder>      ->  <folder>/Pindrax/strategy-v1.bin
//                                      <folder>/Pindrax/expert-scores-v1.txt
//
// The tests that only read them start with a copy in their own cache folder
// (tests/own_world.sh --cache); the tests of the working-out itself (its
// progress, its cancel, a display lost meanwhile, a cache that is no file)
// start without one, or with a folder of their own. Both are worked out
// afresh on every run, by this build's own engine, so a test never reads a
// table of another version of the code.

#include "game/ExpertScores.h"
#include "game/Strategy.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace pindrax;
namespace st = pindrax::strategy;

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] != '/') {
        std::fprintf(stderr, "usage: strategy_cache <absolute folder>\n");
        return 2;
    }
    // The game's own names for both files follow from the cache folder.
    ::setenv("XDG_CACHE_HOME", argv[1], 1);
    const std::string tablePath = st::Table::defaultCachePath();
    const std::string scoresPath = ScoreDistribution::defaultPath();
    std::error_code gone;
    std::filesystem::remove(tablePath, gone);
    std::filesystem::remove(scoresPath, gone);

    st::Table table;
    if (!table.compute() || !table.save(tablePath)) {
        std::fprintf(stderr, "strategy_cache: could not work out or store %s\n", tablePath.c_str());
        return 1;
    }
    const st::Expert expert(table);
    const auto scores = ScoreDistribution::simulate(expert);
    if (!scores || !scores->save(scoresPath)) {
        std::fprintf(stderr, "strategy_cache: could not work out or store %s\n", scoresPath.c_str());
        return 1;
    }
    std::printf("strategy_cache: %s and %s (%d games, mean %.3f)\n", tablePath.c_str(), scoresPath.c_str(),
                scores->games, scores->mean());
    return 0;
}
