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
    if (position < 1 || position > HighScores::Size)
        return;
    for (int j = HighScores::Size; j > position; --j)
        table[j] = table[j - 1];
    // The name stays empty until the high-score window takes it.
    table[position] = HighScoreEntry{QString(), date, score};
}

void clearHighScores(HighScores &table)
{
    for (int i = 1; i <= HighScores::Size; ++i)
        table[i] = HighScoreEntry{QStringLiteral("Pindrax"), QString(), 0};
}

}  // namespace pindrax
