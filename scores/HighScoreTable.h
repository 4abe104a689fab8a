#pragma once
// The ten-best table and the insertion of a new score into it.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace pindrax {

using Int16 = std::int16_t;

struct HighScoreEntry {
    QString Name;
    QString Date;
    Int16 Score = 0;
};

// Ten entries, position 1 the best; indexed from 1 like the table it shows.
class HighScores {
public:
    static constexpr int Size = 10;
    HighScoreEntry &operator[](int position) { return entries_.at(position - 1); }
    const HighScoreEntry &operator[](int position) const { return entries_.at(position - 1); }
    bool operator==(const HighScores &) const = default;

private:
    std::array<HighScoreEntry, Size> entries_{};
};

inline bool operator==(const HighScoreEntry &a, const HighScoreEntry &b)
{
    return a.Name == b.Name && a.Date == b.Date && a.Score == b.Score;
}

// The position (1..10) at which score enters the table, or 0 when it beats no
// entry. A score equal to an entry's does not beat it.
int highScorePosition(const HighScores &table, Int16 score);

// Inserts score at position (1..10): later entries move down one and the old
// tenth is lost; the new entry gets the date and an empty name.
void insertHighScore(HighScores &table, int position, Int16 score, const QString &date);

// Ten entries named "Pindrax" with no date and score 0.
void clearHighScores(HighScores &table);

// A score this run has put into the table, as it is known in the store that
// other runs of the game share: by its score, its date and the name it was
// offered under, or the name accepted for it since.
struct OwnEntry {
    Int16 Score = 0;
    QString Date;
    QString Offered;      // the name the high-score window offered
    QString Name;         // the offered name until a name is accepted
    bool Stored = false;  // the store has held it
};

// Where the table to merge into comes from: the store, read just now, or
// this run's own table (when the store holds none, or this run cleared it),
// which already holds this run's new entries.
enum class MergeInto { StoresTable, ThisRunsTable };

// Puts this run's entries, oldest first, into a table read from the store.
// An entry the table holds (the same score and date, and the name as
// offered, as accepted, or none yet) takes its present name; each entry of
// the table stands for one of ours at most. An entry the store has never
// held goes in where CheckHighScore would put it: below the entries with the
// same score. In the store's table it is never looked for, since it cannot
// be there: what stands there alike (the same score, day and offered name)
// is another run's. One it has held and holds no more (cleared by another
// run, or pushed out by ten better scores) stays out.
void mergeOwnEntries(HighScores &table, const std::vector<OwnEntry> &own, MergeInto into);

}  // namespace pindrax
