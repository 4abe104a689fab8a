// The value of every box for every throw, checked against rules written here
// a second way: on the sorted dice and the set of faces shown, not on counts.

#include "game/Rules.h"

#include <QTest>
#include <algorithm>
#include <numeric>
#include <set>

using namespace pindrax;

// Checks diceValue and faceSum, first over all 7776 ordered throws and then on hand-picked rows.
// In everyThrow each code, real or misspelt, runs with the joker off and on: forEveryThrow feeds
// each throw to a lambda that compares diceValue with expected, and the number of non-zero results
// is then held against fixed totals. faceSumEveryThrow does the same for single faces and ties
// their total to the CH box. The metatype declared here lets a Faces value travel through a test
// data column to QFETCH.
Q_DECLARE_METATYPE(pindrax::Faces)

namespace {

QString text(const Faces &f)
{
    return QStringLiteral("%1-%2-%3-%4-%5").arg(f[0]).arg(f[1]).arg(f[2]).arg(f[3]).arg(f[4]);
}

// The expected value, from the dice in ascending order.
int expected(const QString &code, const Faces &dice, bool joker)
{
    // Sorting puts equal dice side by side, so a group is found by comparing its two end dice. The
    // throw 5-5-5-5-2 becomes 2-5-5-5-5, where s[1] == s[4] shows the four.
    Faces s = dice;
    std::sort(s.begin(), s.end());
    const int sum = std::accumulate(s.begin(), s.end(), 0);
    QString shown;  // the distinct faces, ascending, e.g. "1345"
    for (int f : std::set<int>(s.begin(), s.end()))
        shown += QString::number(f);

    const bool five = s[0] == s[4];
    const bool four = s[0] == s[3] || s[1] == s[4];
    const bool three = s[0] == s[2] || s[1] == s[3] || s[2] == s[4];
    // A house needs two different faces. With 6-6-6-6-6 both halves fail on the inequality, so
    // five of a kind gets 25 only with the joker.
    const bool house = (s[0] == s[1] && s[2] == s[4] && s[1] != s[2])
                       || (s[0] == s[2] && s[3] == s[4] && s[2] != s[3]);
    // Repeated faces must be gone before this search: 2-3-4-4-5 gives "2345" and matches, while
    // "23445" would not.
    const bool low = shown.contains(u"1234") || shown.contains(u"2345") || shown.contains(u"3456");
    const bool high = shown == u"12345" || shown == u"23456";

    if (code == u"3K") return three ? sum : 0;
    if (code == u"4K") return four ? sum : 0;
    // The joker waives the pattern for FH, LS and HS alone; the other boxes still follow the dice.
    if (code == u"FH") return house || joker ? 25 : 0;
    if (code == u"LS") return low || joker ? 30 : 0;
    if (code == u"HS") return high || joker ? 40 : 0;
    if (code == u"PI") return five ? 50 : 0;
    if (code == u"CH") return sum;
    if (code == u"PINDRAX_CHECK") return five ? 999 : 0;
    // A code that equals none of the texts above is worth 0, joker or not.
    return 0;
}

template<typename F>
void forEveryThrow(F check)
{
    Faces f{};
    // One failure is enough: stop rather than report thousands.
    for (int n = 0; n < 6 * 6 * 6 * 6 * 6 && !QTest::currentTestFailed(); ++n) {
        // n is read as a five-digit number in base 6, lowest digit first, so every ordered throw
        // comes up once. n = 7 gives 2-2-1-1-1 and the last, 7775, gives 6-6-6-6-6.
        int k = n;
        for (int &face : f) {
            face = k % 6 + 1;
            k /= 6;
        }
        check(f);
    }
}

}  // namespace

class TestRules : public QObject {
    Q_OBJECT

private slots:
    void everyThrow_data();
    void everyThrow();
    void namedThrows_data();
    void namedThrows();
    void faceSumEveryThrow();
    void faceSumExamples_data();
    void faceSumExamples();
};

void TestRules::everyThrow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("joker");
    const QStringList real = {"3K", "4K", "FH", "LS", "HS", "PI", "CH", "PINDRAX_CHECK"};
    // Near misses of every code check that codes are matched as exact texts.
    QStringList codes = real;
    // The loop walks real because codes grows inside it. Each of the 8 codes gains 3 variants;
    // with the 3 texts added below that makes 35 codes, or 70 rows with the joker off and on.
    for (const QString &code : real)
        codes << code.toLower() << " " + code << code + " ";
    codes << "" << "5K" << "PINDRAX";
    for (const QString &code : codes)
        for (bool joker : {false, true})
            QTest::addRow("%s joker %s", qPrintable(code.isEmpty() ? "<empty>" : code),
                          joker ? "on" : "off")
                << code << joker;
}

void TestRules::everyThrow()
{
    QFETCH(QString, code);
    QFETCH(bool, joker);
    int met = 0;
    forEveryThrow([&](const Faces &f) {
        const int want = expected(code, f, joker);
        const int got = diceValue(code, f, joker);
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("%1 on %2: got %3, want %4")
                                 .arg(code, text(f)).arg(got).arg(want)));
        if (got != 0)
            ++met;
    });
    // QFAIL inside the lambda returns from the lambda only, so this function has to stop itself.
    // Otherwise a count cut short would be compared below.
    if (QTest::currentTestFailed())
        return;
    // The number of ordered throws that score guards the independent rule too.
    static const QHash<QString, int> scoring = {
        {"3K", 1656}, {"4K", 156}, {"FH", 300}, {"LS", 1200}, {"HS", 240},
        {"PI", 6}, {"CH", 7776}, {"PINDRAX_CHECK", 6}};
    // Near misses are not in the table and so must score on 0 throws. The 3K total, for example,
    // is 1500 throws with exactly three alike, 150 with four and 6 with five.
    int want = scoring.value(code, 0);
    // With the joker these three boxes pay a fixed value on any throw, hence all 7776.
    if (joker && (code == u"FH" || code == u"LS" || code == u"HS"))
        want = 7776;
    QCOMPARE(met, want);
}

void TestRules::namedThrows_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("joker");
    QTest::addColumn<int>("value");

    const Faces run{1, 2, 3, 4, 5};
    QTest::newRow("1-2-3-4-5 LS") << run << "LS" << false << 30;
    QTest::newRow("1-2-3-4-5 HS") << run << "HS" << false << 40;
    QTest::newRow("1-2-3-4-5 3K") << run << "3K" << false << 0;
    QTest::newRow("1-2-3-4-5 FH") << run << "FH" << false << 0;
    QTest::newRow("1-2-3-4-5 CH") << run << "CH" << false << 15;

    QTest::newRow("6-2-5-3-4 HS") << Faces{6, 2, 5, 3, 4} << "HS" << false << 40;
    QTest::newRow("6-2-5-3-4 LS") << Faces{6, 2, 5, 3, 4} << "LS" << false << 30;

    QTest::newRow("1-3-4-5-6 LS") << Faces{1, 3, 4, 5, 6} << "LS" << false << 30;
    QTest::newRow("1-3-4-5-6 HS") << Faces{1, 3, 4, 5, 6} << "HS" << false << 0;
    QTest::newRow("1-2-3-4-6 LS") << Faces{1, 2, 3, 4, 6} << "LS" << false << 30;
    QTest::newRow("2-3-4-5-5 LS") << Faces{2, 3, 4, 5, 5} << "LS" << false << 30;
    QTest::newRow("1-2-3-5-6 LS") << Faces{1, 2, 3, 5, 6} << "LS" << false << 0;

    QTest::newRow("2-3-4-4-5 LS") << Faces{2, 3, 4, 4, 5} << "LS" << false << 30;
    QTest::newRow("2-3-4-4-5 HS") << Faces{2, 3, 4, 4, 5} << "HS" << false << 0;
    QTest::newRow("2-3-4-4-5 3K") << Faces{2, 3, 4, 4, 5} << "3K" << false << 0;

    QTest::newRow("2-2-3-3-3 FH") << Faces{2, 2, 3, 3, 3} << "FH" << false << 25;
    QTest::newRow("2-2-3-3-3 3K") << Faces{2, 2, 3, 3, 3} << "3K" << false << 13;
    QTest::newRow("2-2-3-3-3 4K") << Faces{2, 2, 3, 3, 3} << "4K" << false << 0;

    QTest::newRow("5-5-5-5-2 FH") << Faces{5, 5, 5, 5, 2} << "FH" << false << 0;
    QTest::newRow("5-5-5-5-2 4K") << Faces{5, 5, 5, 5, 2} << "4K" << false << 22;
    QTest::newRow("5-5-5-5-2 3K") << Faces{5, 5, 5, 5, 2} << "3K" << false << 22;
    QTest::newRow("3-3-3-3-2 3K") << Faces{3, 3, 3, 3, 2} << "3K" << false << 14;
    QTest::newRow("3-3-3-3-2 4K") << Faces{3, 3, 3, 3, 2} << "4K" << false << 14;

    const Faces sixes{6, 6, 6, 6, 6};
    QTest::newRow("6s PI") << sixes << "PI" << false << 50;
    QTest::newRow("6s 3K") << sixes << "3K" << false << 30;
    QTest::newRow("6s 4K") << sixes << "4K" << false << 30;
    QTest::newRow("6s CH") << sixes << "CH" << false << 30;
    QTest::newRow("6s FH") << sixes << "FH" << false << 0;
    QTest::newRow("6s LS") << sixes << "LS" << false << 0;
    QTest::newRow("6s HS") << sixes << "HS" << false << 0;
    QTest::newRow("6s check") << sixes << "PINDRAX_CHECK" << false << 999;
    QTest::newRow("6s joker FH") << sixes << "FH" << true << 25;
    QTest::newRow("6s joker LS") << sixes << "LS" << true << 30;
    QTest::newRow("6s joker HS") << sixes << "HS" << true << 40;
    QTest::newRow("6s joker PI") << sixes << "PI" << true << 50;
    QTest::newRow("6s joker check") << sixes << "PINDRAX_CHECK" << true << 999;

    // The joker flag is taken as given: 25 is due here although the dice are not five of a kind.
    QTest::newRow("1-1-2-2-6 joker FH") << Faces{1, 1, 2, 2, 6} << "FH" << true << 25;
    QTest::newRow("1-1-2-2-6 FH") << Faces{1, 1, 2, 2, 6} << "FH" << false << 0;
    QTest::newRow("1-1-1-1-2 check") << Faces{1, 1, 1, 1, 2} << "PINDRAX_CHECK" << false << 0;

    QTest::newRow("unknown code") << sixes << "XX" << false << 0;
    QTest::newRow("unknown code joker") << sixes << "XX" << true << 0;
    QTest::newRow("lower-case code") << Faces{1, 2, 3, 4, 5} << "ch" << false << 0;
}

void TestRules::namedThrows()
{
    QFETCH(Faces, dice);
    QFETCH(QString, code);
    QFETCH(bool, joker);
    QFETCH(int, value);
    QCOMPARE(int(diceValue(code, dice, joker)), value);
}

void TestRules::faceSumEveryThrow()
{
    forEveryThrow([](const Faces &f) {
        Faces s = f;
        std::sort(s.begin(), s.end());
        int total = 0;
        for (int face = 1; face <= 6; ++face) {
            // The dice showing face form one block of the sorted throw.
            const auto [from, to] = std::equal_range(s.begin(), s.end(), face);
            // equal_range needs the sorted copy. For 6-6-1-6-2, sorted 1-2-6-6-6, face 6 spans
            // three dice and gives 18; an absent face yields an empty block and 0.
            const int want = face * int(to - from);
            const int got = faceSum(face, f);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("face %1 on %2: got %3, want %4")
                                     .arg(face).arg(text(f)).arg(got).arg(want)));
            total += got;
        }
        // Each die shows exactly one face, so the six sums together must equal the sum of the
        // dice.
        if (total != diceValue(QStringLiteral("CH"), f, false))
            QFAIL(qPrintable(QStringLiteral("upper boxes of %1 do not add up to the chance").arg(text(f))));
    });
}

void TestRules::faceSumExamples_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("sum");
    QTest::newRow("three 6s") << Faces{6, 6, 1, 6, 2} << 6 << 18;
    QTest::newRow("no 5") << Faces{6, 6, 1, 6, 2} << 5 << 0;
    QTest::newRow("one 1") << Faces{6, 6, 1, 6, 2} << 1 << 1;
    QTest::newRow("three 4s") << Faces{4, 2, 4, 4, 3} << 4 << 12;
    QTest::newRow("five 5s") << Faces{5, 5, 5, 5, 5} << 5 << 25;
}

void TestRules::faceSumExamples()
{
    QFETCH(Faces, dice);
    QFETCH(int, face);
    QFETCH(int, sum);
    QCOMPARE(int(faceSum(face, dice)), sum);
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
