// Two real games on one account, side by side on an X server of their own,
// played through their windows (tests/RealGame.h) until each names a high
// score, in the orders people start and end them: whichever writes last
// must not take away what the other named.

#include "OwnDisplay.h"
#include "RealGame.h"
#include "StoreHost.h"
#include "TestSupport.h"
#include "game/History.h"
#include "platform/Format.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pindrax;
using test::RealGame;

class TestTwoGames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void neitherLosesTheOthersScore_data();
    void neitherLosesTheOthersScore();

private:
    QString nameIt(RealGame &game, const QString &table, const QString &name, bool accept = true);
    void closeTableAndExit(RealGame &game, bool named = true);

    test::Targets targets_;
    QTemporaryDir scratch_;
    int copies_ = 0;
};

void TestTwoGames::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (the test runs itself on one of its own)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing (scripts/setup.sh installs it)");
    targets_ = test::targetsFromTheProgramsOwnLayout();
}

QString TestTwoGames::nameIt(RealGame &game, const QString &table, const QString &name, bool accept)
{
    if (!game.typeName(table, name))
        return QString();
    if (accept)
        game.key(QStringLiteral("Return"), table);
    return table;
}

// A game that named its high score shows the table after the name: OK
// closes it. One that named none has no table to wait for.
void TestTwoGames::closeTableAndExit(RealGame &game, bool named)
{
    if (named) {
        const QString table = game.waitForWindow(QStringLiteral("Pindrax High Scores"), test::deadline(30000));
        QVERIFY2(!table.isEmpty(), qPrintable(QStringLiteral("no high-score table after the name; the windows: ")
                                              + game.windows().join(QLatin1Char(' '))));
        game.key(QStringLiteral("Return"), table);
    }
    QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 1, test::deadline(20000));
    game.clickExit();  // the game has ended: nothing to ask
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the game did not end at its Exit");
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
}

void TestTwoGames::neitherLosesTheOthersScore_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("A names and exits while an idle B runs, then B exits") << "idle B";
    QTest::newRow("both name, A exits first") << "A first";
    QTest::newRow("both name, B exits first") << "B first";
    QTest::newRow("B starts after A has named") << "B after";
    QTest::newRow("B starts at the moment A accepts") << "B at the accept";
}

void TestTwoGames::neitherLosesTheOthersScore()
{
    QFETCH(QString, order);
    QTemporaryDir config, data;
    // Both keep their finished games in one history too.
    const QMap<QString, QString> shared = {{QStringLiteral("XDG_DATA_HOME"), data.path()}};
    RealGame a(targets_), b(targets_);
    a.shareConfig(config.path());
    b.shareConfig(config.path());
    QVERIFY(a.seedStore(test::beatableStore()));

    // In opposite corners of the screen: the celebration and the high-score
    // window of one game, centred on the screen, then cover nothing the
    // other game's player clicks.
    QVERIFY2(a.start(shared), "A's window never showed");
    QVERIFY(a.moveTo(0, 0));
    auto startB = [&] {
        QVERIFY2(b.start(shared), "B's window never showed");
        QVERIFY(b.moveTo(568, 380));
    };
    bool bNames = true;
    if (order == "idle B") {
        startB();
        const QString table = a.playToTheHighScore();
        QVERIFY2(!table.isEmpty(), "A's game did not end in a new high score");
        nameIt(a, table, "Ann");
        closeTableAndExit(a);
        if (QTest::currentTestFailed())
            return;
        closeTableAndExit(b, false);
        bNames = false;
    } else if (order == "A first" || order == "B first") {
        startB();
        // One game to its high score, then the other, while the first one's
        // table waits for its name.
        const QString tableA = a.playToTheHighScore();
        const QString tableB = b.playToTheHighScore();
        QVERIFY2(!tableA.isEmpty() && !tableB.isEmpty(), "a game did not end in a new high score");
        nameIt(a, tableA, "Ann");
        nameIt(b, tableB, "Bob");
        RealGame &first = order == "A first" ? a : b;
        RealGame &second = order == "A first" ? b : a;
        closeTableAndExit(first);
        if (QTest::currentTestFailed())
            return;
        closeTableAndExit(second);
    } else {
        const QString tableA = a.playToTheHighScore();
        QVERIFY2(!tableA.isEmpty(), "A's game did not end in a new high score");
        if (order == "B after") {
            nameIt(a, tableA, "Ann");
            startB();
        } else {
            // B reads the store while A writes it.
            nameIt(a, tableA, "Ann", false);
            a.key(QStringLiteral("Return"), tableA);
            startB();
        }
        if (QTest::currentTestFailed())
            return;
        const QString tableB = b.playToTheHighScore();
        QVERIFY2(!tableB.isEmpty(), "B's game did not end in a new high score");
        nameIt(b, tableB, "Bob");
        closeTableAndExit(b);
        if (QTest::currentTestFailed())
            return;
        closeTableAndExit(a);
    }
    if (QTest::currentTestFailed())
        return;

    const auto stored = test::iniReading(a.confPath(), scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    QCOMPARE(stored.size(), 40);
    QStringList top;
    const int named = bNames ? 2 : 1;
    for (int p = 1; p <= named; ++p) {
        top << stored.value(QString("HighScores/%1Nm").arg(p));
        QVERIFY(stored.value(QString("HighScores/%1Sc").arg(p)).toInt() >= 5);
        QCOMPARE(stored.value(QString("HighScores/%1Dt").arg(p)), formatDate(QDate::currentDate()));
    }
    top.sort();
    QCOMPARE(top, bNames ? QStringList({"Ann", "Bob"}) : QStringList({"Ann"}));
    // Each once, and the table from before below them.
    for (int p = named + 1; p <= 10; ++p)
        QCOMPARE(stored.value(QString("HighScores/%1Nm").arg(p)), QString("Old%1").arg(p - named));

    // Every finished game is in the history the two share, whole, with the
    // score it named.
    QFile file(data.filePath(QStringLiteral("Pindrax/history.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const history::Read games = history::parse(file.readAll());
    QCOMPARE(games.damaged, 0);
    QCOMPARE(int(games.entries.size()), named);
    QStringList scores, named_;
    for (const history::Entry &e : games.entries)
        scores << QString::number(e.score);
    for (int p = 1; p <= named; ++p)
        named_ << stored.value(QString("HighScores/%1Sc").arg(p));
    scores.sort();
    named_.sort();
    QCOMPARE(scores, named_);
}

int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));  // as the program itself
    TestTwoGames test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_two_games.moc"
