// Every finished game stays in the history, whatever the history file held
// before: a long line of junk without a break, a million lines of junk, a
// sparse file of 2 GB of zeros, games behind gigabytes of zeros. The file
// is a real one (platform/HistoryFile, as the real host keeps it); a game
// is played to its end on the real main window, and the statistics are
// opened as a player opens them: the game's lines are the file's last, the
// file is cut back to what the history keeps (past 8 MiB its newest 6 MiB,
// of whole lines a game can be read from, junk and damage gone), and the
// statistics count every game the kept part holds, the new one with them.
// A file longer than the history keeps is read from its end: the
// statistics opened before the game count the games of its newest 8 MiB.
//
// The large files are sparse: their zeros take no disk, only what follows
// them is written.

#include "Modal.h"
#include "ReviewGames.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "game/History.h"
#include "platform/HistoryFile.h"
#include "ui/FigureTable.h"
#include "ui/frmStatistics.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace pindrax;
namespace st = pindrax::strategy;

namespace {

constexpr qint64 MiB = 1 << 20;

const st::Table &ownTable()
{
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 4);
    return table;
}

const QList<test::Seating> AnnAndBob = {{QStringLiteral("Ann"), Seat::Person}, {QStringLiteral("Bob"), Seat::Person}};

// The lines of whole games, as the game writes them at their end, with
// their costs already known.
QList<QByteArray> gameLines(int games)
{
    test::WindowTable t({QStringLiteral("Ann"), QStringLiteral("Bob")});
    const test::Levels levels(ownTable());
    test::ModalWatch watch;
    for (int g = 0; g < games; ++g)
        test::playWholeGame(t.w.game(), t.host, levels, AnnAndBob, 500 + std::uint64_t(g), false);
    QList<QByteArray> lines = t.host.history.split('\n');
    lines.removeAll(QByteArray());
    for (QByteArray &l : lines)
        l = history::withCost(l, 1.5) + '\n';
    return lines;
}

QString cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Ann's games in the statistics of the history the host reads, as the
// window counts them and shows them.
int annsGamesInStatistics(test::WindowTable &t)
{
    frmStatistics s(t.w.game(), t.w.strategyTable(), &t.w);
    s.show();
    if (!QTest::qWaitForWindowExposed(&s, test::deadline(20000)))
        return -1;
    if (!test::waitUntil([&] { return s.settled(); }, test::deadline(120000)))
        return -2;
    const int index = s.cboPlayer()->findText(QStringLiteral("Ann"));
    if (index < 0)
        return 0;
    s.cboPlayer()->setCurrentIndex(index);
    const int games = history::stats(s.history(), s.players()[index]).games;
    return cell(s.grdFigures(), 0, 1) == countText(games) ? games : -3;
}

// Ann's games among these lines.
int annsLines(const QList<QByteArray> &lines)
{
    int n = 0;
    for (const QByteArray &l : lines) {
        if (!l.contains("\tAnn\t"))
            continue;
        const history::Read read = history::parse(l);
        n += read.entries.size() == 1 && read.entries[0].name == QLatin1String("Ann");
    }
    return n;
}

}  // namespace

class TestHistoryKept : public QObject {
    Q_OBJECT

    QList<QByteArray> games_;  // 40 games' lines, Ann's and Bob's in turn

private slots:
    void initTestCase()
    {
        games_ = gameLines(40);
        QCOMPARE(games_.size(), 80);
    }

    void aFinishedGameIsKeptAndCounted_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qint64>("zeros");    // a hole of that many bytes first
        QTest::addColumn<qint64>("written");  // then this many bytes of `before`
        QTest::newRow("100 MB of junk without a line break") << "junk" << 91 * MiB << 9 * MiB;
        QTest::newRow("1,000,000 lines of junk") << "junk lines" << qint64(0) << qint64(17000000);
        QTest::newRow("1,000,000 short lines of junk, under the cap") << "short junk lines" << qint64(0) << qint64(2000000);
        QTest::newRow("2 GB of zeros") << "zeros" << (qint64(2) << 30) << qint64(0);
        QTest::newRow("a long damaged line, then games") << "a long line, then games" << qint64(0) << 200 * 1024LL;
        QTest::newRow("2 GB of zeros, then 9 MiB of games") << "games" << (qint64(2) << 30) << 9 * MiB;
    }

    void aFinishedGameIsKeptAndCounted()
    {
        QFETCH(QString, before);
        QFETCH(qint64, zeros);
        QFETCH(qint64, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Pindrax/history.txt"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));

        // The old lines as written, and the games among them.
        QList<QByteArray> old;
        qint64 size = 0;
        const auto add = [&](const QByteArray &line) {
            old.append(line);
            size += line.size();
        };
        if (zeros > 0 && before != "junk")
            add("\n");  // the hole's own line, of zeros
        if (before == "a long line, then games") {
            add(QByteArray(int(written), '~') + '\n');
            for (const QByteArray &l : games_)
                add(l);
        }
        for (int i = 0; size < written; ++i) {
            if (before == "junk")
                add(QByteArray(int(std::min<qint64>(written - size, MiB)), '#'));
            else if (before == "junk lines")
                add("P1\tjunk " + QByteArray::number(i).rightJustified(7, '0') + "\n");
            else if (before == "short junk lines")
                add("x\n");
            else
                add(games_[i % games_.size()]);
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(zeros));
            QVERIFY(f.seek(zeros));
            for (const QByteArray &l : old)
                QCOMPARE(f.write(l), l.size());
        }
        if (zeros > 0 && before == "junk")
            old.first().prepend(QByteArray(1, '\0'));  // the junk runs on from the zeros

        HistoryFile file(path);
        test::WindowTable t({QStringLiteral("Ann"), QStringLiteral("Bob")});
        t.host.historyFile = &file;
        // Before the game: the games of the newest 8 MiB.
        const auto annsWithin = [&](qint64 room) {
            QList<QByteArray> newest;
            qint64 used = 0;
            for (qsizetype i = old.size() - 1; i >= 0 && used + old[i].size() <= room; --i) {
                used += old[i].size();
                newest.prepend(old[i]);
            }
            return annsLines(newest);
        };
        if (before == "games") {
            const int newest = annsWithin(8 * MiB);
            qInfo("before the game: %d games of Ann's within the newest 8 MiB", newest);
            QVERIFY(newest > 9000);
            QCOMPARE(annsGamesInStatistics(t), newest);
        }

        {
            test::ModalWatch watch;  // the high-score windows
            test::playWholeGame(t.w.game(), t.host, test::Levels(ownTable()), AnnAndBob, 77, false);
        }
        QCOMPARE(t.host.historyAppends, 1);

        // The game's lines are the file's last; past the cap the file is
        // what the history keeps, every line of it a game.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 now = f.size();
        QVERIFY2(f.seek(std::max<qint64>(0, now - 8 * MiB)), qPrintable(QString::number(now)));
        const QByteArray tail = f.read(8 * MiB);  // what any of its lines after the cut are
        const history::Read read = history::parse(tail);
        QVERIFY(read.entries.size() >= 2);
        const history::Entry &lastA = read.entries[read.entries.size() - 2];
        const history::Entry &lastB = read.entries.back();
        QCOMPARE(lastA.name, QStringLiteral("Ann"));
        QCOMPARE(lastB.name, QStringLiteral("Bob"));
        QCOMPARE(lastB.finished, lastA.finished);
        QCOMPARE(lastB.lineStart + lastB.lineLength + 1, tail.size());
        const qint64 newLines = lastB.lineStart + lastB.lineLength + 1 - lastA.lineStart;
        const bool cut = zeros + size + newLines > 8 * MiB;
        int expected = 0;
        if (cut) {
            QVERIFY2(now <= 6 * MiB, qPrintable(QString::number(now)));
            QCOMPARE(qint64(tail.size()), now);
            QCOMPARE(read.damaged, 0);
            QCOMPARE(read.later, 0);
            expected = annsWithin(6 * MiB - newLines) + 1;
        } else {
            QCOMPARE(now, zeros + size + newLines);
            expected = annsLines(old) + 1;
        }
        // The statistics: every game kept, the new one with them.
        qInfo("%lld bytes after the game, %s; %d games of Ann's", now, cut ? "cut back" : "added to", expected);
        QCOMPARE(annsGamesInStatistics(t), expected);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestHistoryKept test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history_kept.moc"
