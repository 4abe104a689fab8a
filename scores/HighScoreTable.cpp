/*
 * Ranks scores by a scan from position 1 down and inserts by shifting the rows below. The merge
 * first tries to match each entry to a row, and otherwise uses that same scan and shift. All
 * changes stay in the table passed in.
 */
#include "scores/HighScoreTable.h"

namespace pindrax {

int highScorePosition(const HighScores &table, Int16 score)
{
    // Strictly greater: among equal scores the one made first stays higher.
    for (int i = 1; i <= HighScores::Size; ++i)
        if (score > table[i].Score)
            return i;
    return 0;
}

void insertHighScore(HighScores &table, int position, Int16 score, const QString &date)
{
    // Position 0, the answer for a score that beats nothing, leaves the table unchanged.
    if (position < 1 || position > HighScores::Size)
        return;
    // Works from the bottom up so that no row is overwritten before it is copied: for position 8,
    // 9 goes to 10, then 8 to 9.
    for (int j = HighScores::Size; j > position; --j)
        table[j] = table[j - 1];
    // The name stays empty until the high-score window takes it.
    table[position] = HighScoreEntry{QString(), date, score};
}

void mergeOwnEntries(HighScores &table, const std::vector<OwnEntry> &own, MergeInto into)
{
    std::array<bool, HighScores::Size + 1> ours{};  // positions already standing for one of ours
    for (const OwnEntry &e : own) {
        auto holds = [&](int p, const QString &name) {
            return !ours[p] && table[p].Score == e.Score && table[p].Date == e.Date && table[p].Name == name;
        };
        int found = 0;
        const bool mayBeThere = e.Stored || into == MergeInto::ThisRunsTable;
        // Each name is sought through the whole table before the next, so a row with the accepted
        // name wins over a higher unnamed one.
        for (const QString &name : {e.Name, e.Offered, QString()}) {
            if (!mayBeThere)
                break;
            for (int p = 1; p <= HighScores::Size && !found; ++p)
                if (holds(p, name))
                    found = p;
            if (found)
                break;
        }
        if (found) {
            table[found].Name = e.Name;
            ours[found] = true;
            continue;
        }
        if (e.Stored)
            continue;
        const int position = highScorePosition(table, e.Score);
        if (position == 0)
            continue;
        insertHighScore(table, position, e.Score, e.Date);
        table[position].Name = e.Name;
        // The flags move down with their rows; otherwise a later entry could claim a row already
        // taken.
        for (int j = HighScores::Size; j > position; --j)
            ours[j] = ours[j - 1];
        ours[position] = true;
    }
}

void clearHighScores(HighScores &table)
{
    // After this a score of 1 enters at position 1, but 0 does not enter.
    for (int i = 1; i <= HighScores::Size; ++i)
        table[i] = HighScoreEntry{QStringLiteral("Pindrax"), QString(), 0};
}

}  // namespace pindrax
