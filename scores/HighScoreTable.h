#pragma once
// The ten-best table and the insertion of a new score into it.

#include <QString>
#include <array>
#include <cstdint>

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

}  // namespace pindrax
