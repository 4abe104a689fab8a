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

// Table rows as "name score date", for the merge's cases.
using Rows = QStringList;
HighScores tableFrom(const Rows &rows)
{
    HighScores table;
    clearHighScores(table);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = rows[i].split(' ');
        table[i + 1] = {f[0] == "-" ? QString() : f[0], f[2], Int16(f[1].toInt())};
    }
    return table;
}
Rows rowsOf(const HighScores &table, int count)
{
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("%1 %2 %3").arg(table[i].Name.isEmpty() ? QStringLiteral("-") : table[i].Name)
                    .arg(table[i].Score).arg(table[i].Date.isEmpty() ? QStringLiteral("-") : table[i].Date);
    return rows;
}
// "score date offered name stored" for each of the run's own entries.
std::vector<OwnEntry> ownFrom(const QStringList &specs)
{
    std::vector<OwnEntry> own;
    for (const QString &spec : specs) {
        const QStringList f = spec.split(' ');
        own.push_back({Int16(f[0].toInt()), f[1], f[2], f[3], f[4] == "stored"});
    }
    return own;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<OwnEntry>)

class TestHighScores : public QObject {
    Q_OBJECT

private slots:
    void insertion_data();
    void insertion();
    void sameScoreSameGame();
    void positionOutsideTableChangesNothing();
    void clear();
    void ownEntriesIntoTheStoresTable_data();
    void ownEntriesIntoTheStoresTable();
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

void TestHighScores::ownEntriesIntoTheStoresTable_data()
{
    QTest::addColumn<Rows>("store");  // the table the store holds now (the rest Pindrax 0)
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<Rows>("expected");  // its first rows after the merge
    QTest::addColumn<bool>("ours");  // the table is this run's own, not read from the store

    // Another run wrote the store since this one read it: our entry goes
    // into that table, not ours.
    QTest::newRow("new entry into another run's table")
        << Rows{"Bob 400 d1", "Cy 200 d1"} << QStringList{"300 d2 Ann Ann new"}
        << Rows{"Bob 400 d1", "Ann 300 d2", "Cy 200 d1", "Pindrax 0 -"} << false;
    QTest::newRow("an equal score already there stays above ours")
        << Rows{"Bob 300 d1"} << QStringList{"300 d2 Ann Ann new"} << Rows{"Bob 300 d1", "Ann 300 d2"} << false;
    // Written when offered, named since: found by the offered name.
    QTest::newRow("offered entry takes the accepted name")
        << Rows{"Bob 400 d1", "Ann 300 d2"} << QStringList{"300 d2 Ann Eve stored"}
        << Rows{"Bob 400 d1", "Eve 300 d2", "Pindrax 0 -"} << false;
    QTest::newRow("named entry written again stays once")
        << Rows{"Eve 300 d2", "Bob 200 d1"} << QStringList{"300 d2 Ann Eve stored"}
        << Rows{"Eve 300 d2", "Bob 200 d1", "Pindrax 0 -"} << false;
    QTest::newRow("this run's table, the entry not named yet")
        << Rows{"- 300 d2", "Bob 200 d1"} << QStringList{"300 d2 Ann Ann new"} << Rows{"Ann 300 d2", "Bob 200 d1"} << true;
    // Another run cleared the table after ours was stored: it stays cleared.
    QTest::newRow("stored entry the store no longer holds stays out")
        << Rows{} << QStringList{"300 d2 Ann Eve stored"} << Rows{"Pindrax 0 -", "Pindrax 0 -"} << false;
    QTest::newRow("someone else of the same score and day is not ours")
        << Rows{"Bob 300 d2"} << QStringList{"300 d2 Ann Eve stored"} << Rows{"Bob 300 d2", "Pindrax 0 -"} << false;
    // Two players of one game with the same name, score and day: two entries.
    QTest::newRow("two equal entries of ours")
        << Rows{"Ann 300 d2"} << QStringList{"300 d2 Ann Ann stored", "300 d2 Ann Ann new"}
        << Rows{"Ann 300 d2", "Ann 300 d2", "Pindrax 0 -"} << false;
    QTest::newRow("two of ours, the later named first")
        << Rows{"Ann 300 d2", "Ann 300 d2"} << QStringList{"300 d2 Ann Ann stored", "300 d2 Ann Zed stored"}
        << Rows{"Ann 300 d2", "Zed 300 d2", "Pindrax 0 -"} << false;
    // Another run's entry of the same score, day and offered name: ours is
    // new, so it goes in beside it.
    QTest::newRow("another run's twin is not our new entry")
        << Rows{"Ann 300 d2"} << QStringList{"300 d2 Ann Ann new"} << Rows{"Ann 300 d2", "Ann 300 d2", "Pindrax 0 -"}
        << false;
    Rows better;
    for (int i = 0; i < 10; ++i)
        better << QStringLiteral("B%1 %2 d1").arg(i).arg(900 - i);
    QTest::newRow("ten better scores leave no room") << better << QStringList{"300 d2 Ann Ann new"} << better << false;
}

void TestHighScores::ownEntriesIntoTheStoresTable()
{
    QFETCH(Rows, store);
    QFETCH(QStringList, own);
    QFETCH(Rows, expected);
    QFETCH(bool, ours);
    HighScores table = tableFrom(store);
    mergeOwnEntries(table, ownFrom(own), ours ? MergeInto::ThisRunsTable : MergeInto::StoresTable);
    QCOMPARE(rowsOf(table, static_cast<int>(expected.size())), expected);
    // Merging again changes nothing: each entry is there once.
    std::vector<OwnEntry> again = ownFrom(own);
    for (OwnEntry &e : again)
        e.Stored = true;
    HighScores twice = table;
    mergeOwnEntries(twice, again, MergeInto::StoresTable);
    QCOMPARE(rowsOf(twice, HighScores::Size), rowsOf(table, HighScores::Size));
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
