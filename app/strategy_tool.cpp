// pindrax-strategy: the exact expected final score of optimal play and of
// each computer level from an empty card, and seeded simulations of whole
// games with each, with what their decisions cost against the best and how
// often they made a choice a person would call absurd; each level also by the
// rule it played by before, for comparison.

#include "game/Strategy.h"
#include "game/StrategySim.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace pindrax::strategy;

namespace {

// The stream is the caller's choice: stdout when the help was asked for, stderr when refuse adds
// it to an error. The defaults in the text are written by hand and match the initial values in
// main, so change both together.
void usage(FILE *to)
{
    std::fprintf(to,
                 "Usage: pindrax-strategy [options]\n"
                 "Prints the exact expected final score of optimal play and of each computer\n"
                 "level from an empty card, then simulates seeded games with each level and\n"
                 "counts its absurd choices; each level also by the former rule, for comparison.\n\n"
                 "  --games N     games to simulate with each level (default 10000, 0: none)\n"
                 "  --seed S      seed of the simulated dice (default 1)\n"
                 "  --threads T   threads for the table and the games (default: one per core)\n"
                 "  --cache FILE  where the table is kept (default: the user's cache folder)\n"
                 "  --fresh       compute the table even when the cache holds it\n"
                 "  --timing      also time the table with 1, 2 and all threads, and one decision\n"
                 "  --no-levels   only the Expert: no level's exact score (seconds each) or games\n"
                 "  --help        this text\n");
}

// A whole decimal number of digits alone: no sign, no blanks (strtoull
// would skip leading blanks and quietly wrap " -5" round to a huge number).
bool number(const char *text, unsigned long long &out)
{
    // The empty string needs its own test: it would pass the digit loop below, and strtoull would
    // then read it as 0.
    if (!text || !*text)
        return false;
    for (const char *c = text; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    char *end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // make a good number look bad. 18446744073709551615 is accepted; one more overflows and is
    // refused. The out value is written either way, so callers must go by the result.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

// Says what is wrong with the command line, naming the value, and gives the usage.
int refuse(const std::string &what)
{
    // Status 2 stands for a bad command line, apart from the 1 that main returns when the table
    // could not be stored.
    std::fprintf(stderr, "pindrax-strategy: %s\n\n", what.c_str());
    usage(stderr);
    return 2;
}

// The steady clock does not jump when the system time is set, so a difference is a real duration.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void printSummary(const char *level, const Summary &s)
{
    // The name is padded to 8 characters but not cut, so a longer label such as one ending in "by
    // the former rule" pushes the rest to the right. bonusShare is a fraction: 0.25 prints as
    // 25.00%.
    std::printf("%-8s %d games: mean %.3f, standard deviation %.3f, standard error %.3f, upper bonus in %.2f%%\n",
                level, s.games, s.mean, s.stddev, s.standardError(), 100.0 * s.bonusShare);
}

// What the player's decisions gave away against the Expert's best.
void printCosts(const Summary &s)
{
    // A summary without decisions gives 0 for each band instead of a division by zero. With 1,000
    // decisions, 150 in a band print as 15.00%.
    const auto share = [&s](std::size_t band) {
        return s.decisions > 0 ? 100.0 * static_cast<double>(s.costBands[band]) / static_cast<double>(s.decisions) : 0.0;
    };
    // Five bands are printed with three limits: band 0 is the best move itself, bands 1 to 3 end
    // at CostBands[1] to CostBands[3], and band 4 is open upwards. The limits are printed from the
    // array, so the text follows if they change.
    std::printf("        %ld decisions: cost %.3f a decision, %.3f a game, largest %.3f; the best move %.2f%%,\n"
                "        costing up to %g point %.2f%%, %g to %g %.2f%%, %g to %g %.2f%%, %g or more %.2f%%\n",
                s.decisions, s.costPerDecision, s.costPerGame, s.largestCost, share(0), CostBands[1], share(1),
                CostBands[1], CostBands[2], share(2), CostBands[2], CostBands[3], share(3), CostBands[3], share(4));
}

// How many choices of each absurd class a player made.
void printAbsurdTotal(const Summary &s)
{
    // The classes can be added because each figure is a rate over the same 1,000 games.
    double all = 0;
    for (int a = 0; a < AbsurdityCount; ++a)
        all += s.absurdPerThousandGames(static_cast<Absurdity>(a));
    std::printf("        absurd choices: %.2f per 1,000 games in all (by class below)\n", all);
}

// Each absurd class per 1,000 games, a column for each player: the levels
// before (by the former rule) and after, then the Expert.
void printAbsurdTable(const std::vector<const char *> &names, const std::vector<const Summary *> &before,
                      const std::vector<const Summary *> &after, const Summary &expert)
{
    std::printf("Absurd choices per 1,000 games, before (the former rule) and after (the levels' rule):\n");
    // The empty field is as wide as the class names below, so the player columns start at the same
    // place. A name takes a blank and 17 characters, as much as the two figures under it with a
    // blank and 8 each.
    std::printf("%-52s", "");
    for (const char *name : names)
        std::printf(" %-17s", name);
    std::printf(" %s\n%-52s", "Expert", "");
    for (std::size_t i = 0; i < names.size(); ++i)
        std::printf(" %8s %8s", "before", "after");
    std::printf("\n");
    for (int a = 0; a < AbsurdityCount; ++a) {
        const auto c = static_cast<Absurdity>(a);
        std::printf("%-52s", absurdityName(c));
        // The three lists run in parallel: before[i] and after[i] must belong to names[i] and be
        // at least as long.
        for (std::size_t i = 0; i < names.size(); ++i)
            std::printf(" %8.2f %8.2f", before[i]->absurdPerThousandGames(c), after[i]->absurdPerThousandGames(c));
        std::printf(" %6.2f\n", expert.absurdPerThousandGames(c));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // All three have the type number() writes to. The bounds given to numberFor below make the
    // later casts to int and unsigned lossless.
    unsigned long long games = 10000, seed = 1, threads = 0;
    std::string cache = Table::defaultCachePath();
    bool fresh = false, timing = false, withLevels = true;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // This only looks ahead. It is null for the last argument, and i moves on only when an
        // option really takes the value.
        const char *v = i + 1 < argc ? argv[i + 1] : nullptr;
        // An option with a number: the value must be one, within the bound.
        auto numberFor = [&](unsigned long long &into, unsigned long long most, const char *what) -> std::string {
            // The result is the complaint, and an empty string means success. The target may
            // already hold a value over the bound when the complaint comes back, which does no
            // harm because refuse then ends the run.
            if (!v)
                return std::string(a) + " needs a value: " + what;
            if (!number(v, into) || into > most)
                return std::string("\"") + v + "\" is not a valid value for " + a + ": " + what;
            // Steps over the value so that the loop does not read it as an option: in "--games 500
            // --seed 7" i goes from 1 to 2 here and the loop goes on at 3.
            ++i;
            return {};
        };
        std::string problem;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            usage(stdout);
            return 0;
        } else if (!std::strcmp(a, "--games")) {
            problem = numberFor(games, 100000000ull, "a whole number of games from 0 to 100000000");
        } else if (!std::strcmp(a, "--seed")) {
            // The bound is the largest value of the type, so the overflow test in number() is what
            // refuses anything larger.
            problem = numberFor(seed, ~0ull, "a whole number from 0 to 18446744073709551615");
        } else if (!std::strcmp(a, "--threads")) {
            problem = numberFor(threads, 1024, "a whole number of threads from 0 (one per core) to 1024");
        } else if (!std::strcmp(a, "--cache")) {
            if (!v) {
                problem = "--cache needs a value: the file that keeps the table";
            } else {
                cache = v;
                ++i;
            }
        } else if (!std::strcmp(a, "--fresh")) {
            fresh = true;
        } else if (!std::strcmp(a, "--timing")) {
            timing = true;
        } else if (!std::strcmp(a, "--no-levels")) {
            withLevels = false;
        } else {
            problem = std::string("there is no option \"") + a + "\"";
        }
        // The first problem ends the run before any table is computed. Arguments are taken in
        // order, so "--help" answers at once only if nothing before it was refused.
        if (!problem.empty())
            return refuse(problem);
    }
    const unsigned t = static_cast<unsigned>(threads);

    // Declared before the Expert and the levels that are built on it, and so destroyed after them.
    Table table;
    const auto start = std::chrono::steady_clock::now();
    Table::Source source;
    int status = 0;
    if (fresh) {
        // The cache is not read on this path, only written, and an empty path leaves out the
        // writing as well.
        table.compute(t);
        std::string problem;
        // Asked to store the table afresh: not storing it is a failure.
        if (!cache.empty() && !table.save(cache, &problem)) {
            std::fprintf(stderr, "pindrax-strategy: the table could not be stored: %s %s\n", cache.c_str(),
                         problem.empty() ? "could not be written" : problem.c_str());
            // The run still goes on with the table in memory and prints its results; only the exit
            // status tells of the failure.
            status = 1;
        }
        source = Table::Source::Computed;
    } else {
        std::string note;
        // No progress callback and no cancel flag are given here. A note is passed on to stderr
        // and leaves the exit status at 0.
        source = table.loadOrCompute(cache, t, {}, nullptr, &note);
        if (!note.empty())
            std::fprintf(stderr, "pindrax-strategy: %s\n", note.c_str());
    }
    const double tableTime = seconds(start);
    std::fprintf(stderr, "Table of %zu turn-start states (%zu bytes) %s in %.3f s\n", table.stateCount(),
                 table.bytes(), source == Table::Source::Loaded ? "read from the cache" : "computed", tableTime);

    const Expert expert(table);
    std::printf("Expected final score of optimal play: %.6f\n", expert.expectedFinal(Card{}));
    // The levels as they play, then by the former rule.
    std::vector<Level> levels, former;
    // exact[i] belongs to levels[i] and formerExact[i] to former[i]; the games below rely on it.
    std::vector<double> exact, formerExact;
    // With --no-levels neither this loop nor the next runs once. The vectors stay empty, and the
    // later loops over them then leave the Expert alone without a test of their own.
    for (std::size_t i = 0; withLevels && i < LevelRules.size(); ++i) {
        const LevelRule &rule = LevelRules[i];
        levels.emplace_back(table, rule);
        const auto s = std::chrono::steady_clock::now();
        exact.push_back(levels.back().expectedFinal(Card{}, t));
        std::fprintf(stderr, "%s's table computed in %.3f s\n", rule.name, seconds(s));
        std::printf("Expected final score of %s's play: %.6f (bound %g, power %d, gap %g, surcharge %g)\n", rule.name,
                    exact.back(), rule.bound, rule.power, rule.gap, rule.surcharge);
    }
    for (std::size_t i = 0; withLevels && i < FormerLevelRules.size(); ++i) {
        const LevelRule &rule = FormerLevelRules[i];
        former.emplace_back(table, rule);
        const auto s = std::chrono::steady_clock::now();
        formerExact.push_back(former.back().expectedFinal(Card{}, t));
        std::fprintf(stderr, "%s's table by the former rule computed in %.3f s\n", rule.name, seconds(s));
        std::printf("Expected final score of %s's play by the former rule: %.6f (bound %g, power %d)\n", rule.name,
                    formerExact.back(), rule.bound, rule.power);
    }

    if (timing) {
        // hardware_concurrency may return 0 when the number of cores is unknown. On a machine with
        // one or two cores the list below times the same count twice.
        const unsigned all = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned n : {1u, 2u, all}) {
            // A new table for each count, so that each timing covers the whole work and the table
            // in use is left alone.
            Table other;
            const auto s = std::chrono::steady_clock::now();
            other.compute(n);
            std::printf("Table computed with %u thread%s in %.3f s\n", n, n == 1 ? "" : "s", seconds(s));
        }
        // A decision of the first turn after its first throw: the most work
        // one decision needs (the whole turn with two throws to come).
        const Dice dice = {1, 3, 4, 6, 6};
        // One call is too short to time well, so the mean of 200 is printed: 0.5 s in all would be
        // 2.5 ms each.
        const int repeat = 200;
        const auto s = std::chrono::steady_clock::now();
        for (int i = 0; i < repeat; ++i)
            (void)expert.advise(Card{}, dice, 1);
        std::printf("One decision takes %.3f ms\n", 1000.0 * seconds(s) / repeat);
        const auto v = std::chrono::steady_clock::now();
        for (int i = 0; i < repeat; ++i)
            (void)expert.choices(Card{}, dice, 1);
        std::printf("The values of all its moves take %.3f ms\n", 1000.0 * seconds(v) / repeat);
    }

    if (games > 0) {
        // The levels, the Expert, then the levels by the former rule.
        struct Run {
            // Points into levels or former, or at expert, without owning it. These pointers are
            // taken only after both vectors are full, since growing would move their elements.
            const Player *player;
            std::string label;
            double expected;
            Summary summary;
        };
        std::vector<Run> runs;
        // The order of the runs matters to the table at the end. With three levels, 0 to 2 are the
        // levels, 3 is the Expert and 4 to 6 are the levels by the former rule.
        for (std::size_t i = 0; i < levels.size(); ++i)
            runs.push_back({&levels[i], levels[i].name(), exact[i], {}});
        runs.push_back({&expert, expert.name(), expert.expectedFinal(Card{}), {}});
        for (std::size_t i = 0; i < former.size(); ++i)
            runs.push_back({&former[i], std::string(former[i].name()) + " by the former rule", formerExact[i], {}});
        for (Run &run : runs) {
            // Each player gets the same number of games and the same seed, so a run can be
            // repeated exactly from its command line.
            run.summary = simulate(*run.player, static_cast<int>(games), seed, t);
            const Summary &s = run.summary;
            printSummary(run.label.c_str(), s);
            // Checks the simulation against the exact value: a mean 0.5 away with a standard error
            // of 0.25 is 2 standard errors off, which chance alone seldom exceeds.
            std::printf("        expected value %.6f; simulated mean - expected value = %.3f (%.2f standard errors)\n",
                        run.expected, s.mean - run.expected, s.standardErrorsFrom(run.expected));
            printCosts(s);
            printAbsurdTotal(s);
        }
        std::vector<const char *> names;
        std::vector<const Summary *> before, after;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            names.push_back(levels[i].name());
            after.push_back(&runs[i].summary);
            // Skips the levels and the Expert to reach the same level by the former rule: with
            // three levels, level 1 has its former run at 3 + 1 + 1 = 5. Both rule lists must
            // therefore name the levels in the same order and number.
            before.push_back(&runs[levels.size() + 1 + i].summary);
        }
        printAbsurdTable(names, before, after, runs[levels.size()].summary);
    }
    return status;
}
