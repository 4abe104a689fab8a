// Entering a final score into the ten-best table, and clearing the table.

#include "scores/HighScoreTable.h"

#include <QTest>

using namespace pindrax;

namespace {

const QString Today = QStringLiteral("07 Mar 24");

// Entries named E1..E10 with dates d1..d10, so moves can be followed.
HighScores tableOf(const QList<int> &scores)
{
    HighScores table;
    for (int i = 1; i <= HighScores::Size; ++i)
        table[i] = {QStringLiteral("E%1").arg(i), QStringLiteral("d%1").arg(i), Int16(scores.at(i - 1))};
    return table;
}

QStringList namesOf(const HighScores &table)
{
    QStringList names;
    for (int i = 1; i <= HighScores::Size; ++i)
        names << table[i].Name;
    return names;
}

QList<int> scoresOf(const HighScores &table)
{
    QList<int> scores;
    for (int i = 1; i <= HighScores::Size; ++i)
        scores << table[i].Score;
    return scores;
}

const QList<int> Zeros(10, 0);
const QList<int> Tens = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const QStringList Unmoved = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10"};

}  // namespace

class TestHighScores : public QObject {
    Q_OBJECT

private slots:
    void insertion_data();
    void insertion();
    void sameScoreSameGame();
    void positionOutsideTableChangesNothing();
    void clear();
};

void TestHighScores::insertion_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("names");  // after; "" is the new entry
    QTest::addColumn<QList<int>>("scores");  // after

    QTest::newRow("ten zeros, 1 enters at 1")
        << Zeros << 1 << 1 << QStringList{"", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"}
        << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("ten zeros, 0 never enters") << Zeros << 0 << 0 << Unmoved << Zeros;
    QTest::newRow("equal to entry 10") << Tens << 10 << 0 << Unmoved << Tens;
    QTest::newRow("below every entry") << Tens << 3 << 0 << Unmoved << Tens;
    QTest::newRow("above 10, below 9")
        << Tens << 15 << 10 << QStringList{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", ""}
        << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 15};
    QTest::newRow("above 10, equal to 9")
        << Tens << 20 << 10 << QStringList{"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", ""}
        << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 20};
    QTest::newRow("higher than every entry")
        << Tens << 101 << 1 << QStringList{"", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"}
        << QList<int>{101, 100, 90, 80, 70, 60, 50, 40, 30, 20};
    QTest::newRow("equal to 1, above 2")
        << Tens << 100 << 2 << QStringList{"E1", "", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"}
        << QList<int>{100, 100, 90, 80, 70, 60, 50, 40, 30, 20};
    QTest::newRow("equal to 3 and 4, above 5")
        << QList<int>{100, 90, 80, 80, 70, 60, 50, 40, 30, 20} << 80 << 5
        << QStringList{"E1", "E2", "E3", "E4", "", "E5", "E6", "E7", "E8", "E9"}
        << QList<int>{100, 90, 80, 80, 80, 70, 60, 50, 40, 30};
    QTest::newRow("equal to every entry") << QList<int>(10, 50) << 50 << 0 << Unmoved << QList<int>(10, 50);
    QTest::newRow("largest score")
        << QList<int>(10, 32766) << 32767 << 1
        << QStringList{"", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"}
        << QList<int>{32767, 32766, 32766, 32766, 32766, 32766, 32766, 32766, 32766, 32766};
}

void TestHighScores::insertion()
{
    QFETCH(QList<int>, before);
    QFETCH(int, score);
    QFETCH(int, position);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, scores);

    HighScores table = tableOf(before);
    QCOMPARE(highScorePosition(table, Int16(score)), position);
    if (position > 0) {
        insertHighScore(table, position, Int16(score), Today);
        QCOMPARE(table[position].Date, Today);
        QVERIFY(table[position].Name.isEmpty());
    }
    QCOMPARE(namesOf(table), names);
    QCOMPARE(scoresOf(table), scores);
    // Moved entries keep their own dates.
    for (int i = 1; i <= HighScores::Size; ++i)
        if (!table[i].Name.isEmpty())
            QCOMPARE(table[i].Date, QString(table[i].Name).replace('E', 'd'));
}

void TestHighScores::sameScoreSameGame()
{
    // Two players of one game end on 55: each insertion sees the table as the
    // one before left it, so the later player goes below.
    HighScores table = tableOf(Tens);
    const int first = highScorePosition(table, 55);
    QCOMPARE(first, 6);
    insertHighScore(table, first, 55, Today);
    table[first].Name = QStringLiteral("Ann");  // named in the high-score window

    const int second = highScorePosition(table, 55);
    QCOMPARE(second, 7);
    insertHighScore(table, second, 55, Today);
    QCOMPARE(namesOf(table), (QStringList{"E1", "E2", "E3", "E4", "E5", "Ann", "", "E6", "E7", "E8"}));
    QCOMPARE(scoresOf(table), (QList<int>{100, 90, 80, 70, 60, 55, 55, 50, 40, 30}));
}

void TestHighScores::positionOutsideTableChangesNothing()
{
    const HighScores before = tableOf(Tens);
    for (int position : {0, -1, 11}) {
        HighScores table = before;
        insertHighScore(table, position, 500, Today);
        QVERIFY2(table == before, qPrintable(QString::number(position)));
    }
}

void TestHighScores::clear()
{
    HighScores table = tableOf(Tens);
    clearHighScores(table);
    for (int i = 1; i <= HighScores::Size; ++i) {
        QCOMPARE(table[i].Name, QStringLiteral("Pindrax"));
        QVERIFY(table[i].Date.isEmpty());
        QCOMPARE(table[i].Score, Int16(0));
    }
    // A cleared table takes any score above 0 at the top and never a 0.
    QCOMPARE(highScorePosition(table, 0), 0);
    QCOMPARE(highScorePosition(table, 1), 1);
}

QTEST_APPLESS_MAIN(TestHighScores)
#include "tst_highscores.moc"
