#pragma once
// The history of finished games: one line per player and game, written when
// the game ends, and what the statistics make of it. This is the lines'
// form and their reading; the file itself is the host's (platform/Host.h),
// kept with the care of the settings store.
//
// A line is eight fields separated by tabs:
//     P1  finished  seat  players  score  cost  name  turns
// "P1" names this form (a line of a later form is kept as it is and passed
// over); `finished` the local time the game ended, "2026-12-21T10:15:30";
// `seat` "Person" or a computer level ("Beginner", "Casual", "Good",
// "Expert"); `players` how many sat at the table; `score` the final score;
// `cost` what the player's choices gave away against perfect play, to six
// decimals, or "-" while not yet worked out (it needs the Expert's table);
// `name` the name as typed, every byte below 32 and the backslash written
// "\xHH"; and the decisions of the thirteen turns (game/PlayRecord.h).
// The decisions are played again by the rules when the line is read, and
// must come to the score: a line that does not, or that breaks any other
// rule of its form, is damaged, and costs only itself.

#include "game/Model.h"
#include "game/PlayRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace pindrax::history {

// A line longer than this is damaged.
constexpr qsizetype MaxLineBytes = 4096;
// A name longer than this (in characters) is damaged.
constexpr qsizetype MaxNameLength = 100;

// One player's finished game.
struct Entry {
    QString finished;  // "2026-12-21T10:15:30"
    QString name;
    Seat seat = Seat::Person;
    int players = 1;
    int score = 0;
    bool upperBonus = false;
    int fives = 0;  // five of a kinds thrown
    std::optional<double> cost;
    // Where the line lies in the text it was read from, its line break excluded.
    qsizetype lineStart = 0;
    qsizetype lineLength = 0;
};

// The line of a player's finished game (with its line break).
QByteArray line(const PlayerRecord &record, const QString &finished, int players,
                std::optional<double> cost = std::nullopt);

struct Read {
    std::vector<Entry> entries;  // in the order of the text: the oldest first
    int damaged = 0;             // lines passed over
    int later = 0;               // lines of a later form, passed over
};
Read parse(const QByteArray &text);

// Whether a line (without its line break) is worth keeping when the history
// drops its oldest games: a game of this form the rules let stand, or a
// line of a later form. A damaged line, junk and blank lines are not.
bool isKept(QByteArrayView line);

// The decisions of an entry's line, replayed.
std::optional<std::vector<TurnRecord>> turnsOf(const QByteArray &text, const Entry &entry);

// Whose games: the name as typed, and a computer kept apart by its level.
struct Player {
    QString name;
    Seat seat = Seat::Person;
    bool operator==(const Player &) const = default;
};
// Everyone in the history, people first, each group in the order of names.
std::vector<Player> players(const Read &read);

struct Stats {
    int games = 0;
    double mean = 0;
    double stddev = 0;  // of one game's score; 0 for a single game
    int best = 0;
    int worst = 0;
    double bonusShare = 0;  // share of games with the upper bonus
    int fives = 0;          // five of a kinds in all games
    // Over the games whose cost is known.
    int costed = 0;
    double meanCost = 0;
    // The last games' cost against the games before them: over the last
    // `trendGames` games whose cost is known (at most 20, at least 4), the
    // mean cost of the later half less that of the earlier half. Below 0:
    // the player gives away less than before.
    std::optional<double> trend;
    int trendGames = 0;
    std::vector<const Entry *> entries;  // the player's games, the oldest first
};
Stats stats(const Read &read, const Player &player);

// The text without the player's lines, every other line as it was.
QByteArray withoutPlayer(const QByteArray &text, const Player &player);

// A line as it was read, with its cost set; the text of a line whose cost is
// already known comes back unchanged.
QByteArray withCost(QByteArrayView line, double cost);
// The text with these lines replaced (each line as it was read, without its
// line break, mapped to its new text without the line break); every other
// line as it was.
QByteArray replaceLines(const QByteArray &text, const std::vector<std::pair<QByteArray, QByteArray>> &lines);

// Scores counted in bins of `width` points from `from` up: bin i holds the
// scores from from + i * width to one below from + (i + 1) * width; the
// first bin also holds everything below, the last everything above.
std::vector<int> bins(const std::vector<int> &scores, int from, int width, int count);

// The seat's word in a line, and back.
const char *seatWord(Seat seat);
std::optional<Seat> seatOfWord(QByteArrayView word);

}  // namespace pindrax::history
