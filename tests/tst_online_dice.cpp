// The fair dice: hash chains that every link is checked against, and faces
// made from a digest without bias.

#include "online/FairDice.h"

#include <QTest>

#include <cmath>

using namespace pindrax::online;

namespace {

QByteArray seedOf(int n)
{
    return sha256(QByteArray("seed ") + QByteArray::number(n));
}

// The value a chi-square statistic of k degrees of freedom exceeds with
// probability 1e-4 (Wilson and Hilferty's approximation, within 3 % here).
double chiSquareBound(int k)
{
    const double z = 3.719;
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

template <std::size_t N>
double chiSquare(const std::array<long, N> &counts)
{
    long total = 0;
    for (long c : counts)
        total += c;
    const double expected = double(total) / N;
    double x = 0;
    for (long c : counts)
        x += (double(c) - expected) * (double(c) - expected) / expected;
    return x;
}

// The plain modulo of each of the first five bytes: what the dice would be
// without passing over the bytes from 252 up.
rules::Faces moduloFaces(const QByteArray &digest)
{
    rules::Faces f{};
    for (int i = 0; i < 5; ++i)
        f[static_cast<std::size_t>(i)] = static_cast<unsigned char>(digest[i]) % 6 + 1;
    return f;
}

}  // namespace

class TestOnlineDice : public QObject {
    Q_OBJECT
private slots:
    void chainFollowsItsCommitment();
    void linksThatDoNotFollow_data();
    void linksThatDoNotFollow();
    void seedsComeFromTheSystem();
    void bytesFrom252AreSkipped_data();
    void bytesFrom252AreSkipped();
    void everyInputChangesTheDice();
    void facesAreUnbiased();
    void moduloWouldFailTheSameBound();
};

void TestOnlineDice::chainFollowsItsCommitment()
{
    const HashChain chain(seedOf(1));
    QVERIFY(chain.isValid());
    QCOMPARE(chain.commitment().size(), DigestBytes);
    // The commitment is the seed hashed Length times, and each round's link
    // hashes to the one before it.
    QByteArray v = seedOf(1);
    for (int i = 0; i < HashChain::Length; ++i)
        v = sha256(v);
    QCOMPARE(chain.commitment(), v);
    QByteArray known = chain.commitment();
    for (int round = 1; round <= HashChain::Length; ++round) {
        const QByteArray link = chain.link(round);
        QVERIFY2(linkFollows(link, round, known, round - 1), qPrintable(QString::number(round)));
        QVERIFY(linkFollows(link, round, chain.commitment(), 0));
        known = link;
    }
    // A participant who was away reveals across the rounds it missed.
    QVERIFY(linkFollows(chain.link(200), 200, chain.link(37), 37));
    QCOMPARE(chain.link(HashChain::Length), seedOf(1));
    QVERIFY(chain.link(0).isEmpty());
    QVERIFY(chain.link(HashChain::Length + 1).isEmpty());
    // The same seed makes the same chain: a client restarted goes on with it.
    QCOMPARE(HashChain(seedOf(1)).link(99), chain.link(99));
    QVERIFY(!HashChain(QByteArray(31, 'x')).isValid());
}

void TestOnlineDice::linksThatDoNotFollow_data()
{
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<int>("round");
    QTest::addColumn<QByteArray>("known");
    QTest::addColumn<int>("knownRound");
    const HashChain a(seedOf(2));
    const HashChain b(seedOf(3));
    QByteArray flipped = a.link(5);
    flipped[7] = static_cast<char>(flipped[7] ^ 1);
    QTest::newRow("one bit changed") << flipped << 5 << a.link(4) << 4;
    QTest::newRow("another chain's link") << b.link(5) << 5 << a.link(4) << 4;
    QTest::newRow("the link of a later round") << a.link(6) << 5 << a.link(4) << 4;
    QTest::newRow("the known link again") << a.link(4) << 5 << a.link(4) << 4;
    QTest::newRow("a round already past") << a.link(4) << 4 << a.link(4) << 4;
    QTest::newRow("past the chain") << a.link(5) << HashChain::Length + 1 << a.link(4) << 4;
    QTest::newRow("short") << a.link(5).left(31) << 5 << a.link(4) << 4;
    QTest::newRow("the seed against the commitment, a round short") << a.seed() << HashChain::Length - 1
                                                                    << a.commitment() << 0;
}

void TestOnlineDice::linksThatDoNotFollow()
{
    QFETCH(QByteArray, link);
    QFETCH(int, round);
    QFETCH(QByteArray, known);
    QFETCH(int, knownRound);
    QVERIFY(!linkFollows(link, round, known, knownRound));
}

void TestOnlineDice::seedsComeFromTheSystem()
{
    const HashChain first = HashChain::fresh();
    const HashChain second = HashChain::fresh();
    QVERIFY(first.isValid());
    QCOMPARE(first.seed().size(), DigestBytes);
    QVERIFY(first.seed() != second.seed());
    QVERIFY(first.seed() != QByteArray(DigestBytes, '\0'));
    QCOMPARE(HashChain(first.seed()).commitment(), first.commitment());
}

void TestOnlineDice::bytesFrom252AreSkipped_data()
{
    QTest::addColumn<QByteArray>("digest");
    QTest::addColumn<QList<int>>("faces");
    auto bytes = [](std::initializer_list<int> list) {
        QByteArray d;
        for (int b : list)
            d.append(static_cast<char>(b));
        d.append(QByteArray(DigestBytes - d.size(), '\xff'));
        return d;
    };
    QTest::newRow("plain") << bytes({0, 1, 2, 3, 4}) << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("the highest taken") << bytes({251, 246, 245, 6, 5}) << QList<int>{6, 1, 6, 1, 6};
    QTest::newRow("252 to 255 passed over") << bytes({252, 5, 253, 254, 255, 0, 7, 8, 9})
                                            << QList<int>{6, 1, 2, 3, 4};
    QTest::newRow("spread out") << bytes({255, 10, 255, 255, 11, 252, 12, 253, 13, 14}) << QList<int>{5, 6, 1, 2, 3};
}

void TestOnlineDice::bytesFrom252AreSkipped()
{
    QFETCH(QByteArray, digest);
    QFETCH(QList<int>, faces);
    const rules::Faces got = facesFromDigest(digest);
    QCOMPARE(QList<int>(got.begin(), got.end()), faces);
}

void TestOnlineDice::everyInputChangesTheDice()
{
    const HashChain a(seedOf(4));
    const HashChain b(seedOf(5));
    const QString game = QStringLiteral("00112233445566778899aabbccddeeff");
    auto links = [&](int round) {
        return std::vector<RevealedLink>{{QStringLiteral("a@x"), a.link(round)}, {QStringLiteral("b@x"), b.link(round)}};
    };
    // Over 40 throws each, a change of any one input gives other dice at
    // least 35 times (five faces agree by chance once in 7,776).
    int sameGame = 0, sameThrow = 0, sameRound = 0, sameLink = 0, sameOrder = 0, sameName = 0, again = 0;
    for (int t = 1; t <= 40; ++t) {
        const rules::Faces base = diceOf(game, t, t, links(t));
        again += diceOf(game, t, t, links(t)) == base;
        sameGame += diceOf(QStringLiteral("10112233445566778899aabbccddeeff"), t, t, links(t)) == base;
        sameThrow += diceOf(game, t + 1, t, links(t)) == base;
        sameRound += diceOf(game, t, t + 1, links(t)) == base;
        auto other = links(t);
        other[1].link = b.link(t + 1);
        sameLink += diceOf(game, t, t, other) == base;
        auto swapped = links(t);
        std::swap(swapped[0], swapped[1]);
        sameOrder += diceOf(game, t, t, swapped) == base;
        auto renamed = links(t);
        renamed[0].jid = QStringLiteral("c@x");
        sameName += diceOf(game, t, t, renamed) == base;
    }
    QCOMPARE(again, 40);
    QVERIFY(sameGame <= 5);
    QVERIFY(sameThrow <= 5);
    QVERIFY(sameRound <= 5);
    QVERIFY(sameLink <= 5);
    QVERIFY(sameOrder <= 5);
    QVERIFY(sameName <= 5);
}

// 240,000 throws of three participants' chains over 1,000 games, every face
// of every die counted: each die's faces, all faces together, and the pairs
// of neighbouring dice, each held to a chi-square bound that a fair die
// passes 9,999 times in 10,000. The seeds are fixed, so the verdict is too.
void TestOnlineDice::facesAreUnbiased()
{
    const HashChain chains[] = {HashChain(seedOf(10)), HashChain(seedOf(11)), HashChain(seedOf(12))};
    std::array<std::array<long, 6>, 5> perDie{};
    std::array<long, 6> all{};
    std::array<long, 36> pairs{};
    for (int game = 0; game < 1000; ++game) {
        const QString id = QString::fromLatin1(sha256(QByteArray::number(game)).left(16).toHex());
        for (int round = 1; round <= 240; ++round) {
            std::vector<RevealedLink> links;
            for (int c = 0; c < 3; ++c)
                links.push_back({QStringLiteral("p%1@example.org").arg(c), chains[c].link(round)});
            const rules::Faces f = diceOf(id, round, round, links);
            for (int i = 0; i < 5; ++i) {
                const int face = f[static_cast<std::size_t>(i)];
                QVERIFY(face >= 1 && face <= 6);
                ++perDie[static_cast<std::size_t>(i)][static_cast<std::size_t>(face - 1)];
                ++all[static_cast<std::size_t>(face - 1)];
            }
            for (int i = 0; i < 4; ++i)
                ++pairs[static_cast<std::size_t>((f[static_cast<std::size_t>(i)] - 1) * 6 + f[static_cast<std::size_t>(i + 1)] - 1)];
        }
    }
    for (const auto &counts : perDie)
        QVERIFY2(chiSquare(counts) < chiSquareBound(5), qPrintable(QString::number(chiSquare(counts))));
    QVERIFY2(chiSquare(all) < chiSquareBound(5), qPrintable(QString::number(chiSquare(all))));
    QVERIFY2(chiSquare(pairs) < chiSquareBound(35), qPrintable(QString::number(chiSquare(pairs))));
}

// The same bound over the same kind of digests catches a map that takes
// bytes modulo 6 (faces 1 to 4 a 256th more likely than 5 and 6), while the
// game's own map passes it.
void TestOnlineDice::moduloWouldFailTheSameBound()
{
    std::array<long, 6> fair{};
    std::array<long, 6> modulo{};
    for (int i = 0; i < 240000; ++i) {
        const QByteArray digest = sha256(QByteArray::number(i));
        for (int face : facesFromDigest(digest))
            ++fair[static_cast<std::size_t>(face - 1)];
        for (int face : moduloFaces(digest))
            ++modulo[static_cast<std::size_t>(face - 1)];
    }
    QVERIFY2(chiSquare(fair) < chiSquareBound(5), qPrintable(QString::number(chiSquare(fair))));
    QVERIFY2(chiSquare(modulo) > chiSquareBound(5), qPrintable(QString::number(chiSquare(modulo))));
}

QTEST_GUILESS_MAIN(TestOnlineDice)
#include "tst_online_dice.moc"
