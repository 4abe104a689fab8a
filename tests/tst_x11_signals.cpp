// The real program, started as a player would start it, played through its
// real windows with real mouse clicks and key presses on the X server
// (xdotool), until a high score is named; then ended from outside by a
// signal. The settings file it leaves must hold the named entry.
//
// Where to click comes from a main window built in this process from the same
// code (it is never shown): the offsets of the throw button, Stand, the boxes
// and EXIT inside the window are the program's own.

#include "ScriptedHost.h"
#include "TestSupport.h"
#include "platform/Format.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace pindrax;

namespace {

constexpr std::array<int, 13> Boxes = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s, Cell3Kind,
                                       Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight,
                                       CellPindrax, CellChance};

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void pause(int ms) { QTest::qWait(ms); }

// Where a player clicks, relative to the main window's top left corner.
struct Targets {
    QPoint throwButton, stand, exit, click;
    std::array<QPoint, CardCellCount> cells{};
};

Targets targetsFromTheProgramsOwnLayout()
{
    GameData data;
    ScriptedHost host;
    frmPindrax w(data, host);
    w.Form_Load();
    w.layout()->activate();
    const auto centre = [&w](QWidget *c) { return c->mapTo(&w, c->rect().center()); };
    Targets t;
    t.throwButton = centre(w.cmdThrow());
    t.stand = centre(w.cmdStand());
    t.exit = centre(w.cmdExit());
    t.click = centre(w.pnlClick());
    for (int c : Boxes)
        t.cells[static_cast<std::size_t>(c)] = centre(w.cell(c));
    return t;
}

}  // namespace

class TestX11Signals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namedHighScoreOutlivesTheRun_data();
    void namedHighScoreOutlivesTheRun();

private:
    // The running program's visible windows.
    QStringList windows() const
    {
        const QString out = xdotool({"search", "--onlyvisible", "--pid", QString::number(process_->processId())});
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
    QString waitForWindow(const QString &title, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            for (const QString &id : windows())
                if (xdotool({"getwindowname", id}) == title)
                    return id;
            pause(100);
        }
        return QString();
    }
    // Waits while any window stands over the main one (the celebration).
    void waitForMainAlone()
    {
        QElapsedTimer clock;
        clock.start();
        while (windows().size() > 1 && clock.elapsed() < 15000)
            pause(100);
    }
    void clickAt(QPoint p)
    {
        // One connection: the server takes the move before the press.
        xdotool({"mousemove", QString::number(origin_.x() + p.x()), QString::number(origin_.y() + p.y()), "click", "1"});
    }
    void key(const QString &k) { xdotool({"key", k}); }
    QMap<QString, QString> storeOnDisk()
    {
        const QString copy = scratch_.filePath(QString("copy%1.conf").arg(++copies_));
        if (!QFile::copy(confPath(), copy))
            return {};
        QSettings s(copy, QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString &k : s.allKeys())
            values.insert(k, s.value(k).toString());
        return values;
    }
    QString confPath() const { return config_->path() + "/Pindrax/Pindrax.conf"; }
    bool waitForStoredName(const QString &name, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (storeOnDisk().value("HighScores/1Nm") == name)
                return true;
            pause(100);
        }
        return false;
    }

    Targets targets_;
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QProcess> process_;
    QPoint origin_;
    QTemporaryDir scratch_;
    int copies_ = 0;
};

void TestX11Signals::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (the test script runs it under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing (scripts/setup.sh installs it)");
    targets_ = targetsFromTheProgramsOwnLayout();
}

void TestX11Signals::namedHighScoreOutlivesTheRun_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("when");
    // The name typed but not yet accepted: the signal's unload takes it as typed.
    QTest::newRow("SIGTERM while the name is typed") << int(SIGTERM) << "typing";
    // Accepted: on disk at once; another program then rewrites the file,
    // and the signal's unload writes the table back.
    QTest::newRow("SIGHUP after the name is taken") << int(SIGHUP) << "accepted";
    // A new game in progress and the quit question open: no answer needed.
    QTest::newRow("SIGINT at the quit question") << int(SIGINT) << "question";
    // No unload at all: the entry was written when its name was taken.
    QTest::newRow("SIGKILL after the name is taken") << int(SIGKILL) << "accepted";
}

void TestX11Signals::namedHighScoreOutlivesTheRun()
{
    QFETCH(int, signal);
    QFETCH(QString, when);
    const QString name = QStringLiteral("Zed %1").arg(signal);

    config_ = std::make_unique<QTemporaryDir>();
    QDir().mkpath(config_->path() + "/Pindrax");
    {
        // No sound (no device question), and a table any finished game beats
        // (a game scores at least 5, in Chance).
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray seed = "[Options]\nSound=1\n\n[HighScores]\n";
        for (int p = 1; p <= 10; ++p)
            seed += QByteArray::number(p) + "Sc=" + QByteArray::number((10 - p) / 2) + "\n" + QByteArray::number(p)
                    + "Dt=01 Jan 26\n" + QByteArray::number(p) + "Nm=Old" + QByteArray::number(p) + "\n";
        f.write(seed);
    }

    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_->path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QDir(test::programDir()).filePath("pindrax"), {});
    QVERIFY(process_->waitForStarted(5000));
    struct Stop {
        QProcess *p;
        ~Stop()
        {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    } stop{process_.get()};

    const QString main = waitForWindow("Pindrax", 10000);
    QVERIFY2(!main.isEmpty(), "the game's window never showed");
    pause(300);
    {
        const QStringList geometry = xdotool({"getwindowgeometry", "--shell", main}).split('\n');
        int x = -1, y = -1;
        for (const QString &l : geometry) {
            if (l.startsWith("X="))
                x = l.mid(2).toInt();
            if (l.startsWith("Y="))
                y = l.mid(2).toInt();
        }
        QVERIFY(x >= 0 && y >= 0);
        origin_ = QPoint(x, y);
    }

    // Thirteen turns: one throw, Stand, the next empty box.
    for (int c : Boxes) {
        clickAt(targets_.throwButton);
        pause(500);
        waitForMainAlone();  // a five of a kind is celebrated first
        clickAt(targets_.stand);
        pause(200);
        clickAt(targets_.cells[static_cast<std::size_t>(c)]);
        pause(250);
    }
    const QString table = waitForWindow("Pindrax High Scores", 10000);
    QVERIFY2(!table.isEmpty(), "the game did not end in a new high score");
    xdotool({"windowfocus", table});
    pause(300);
    key("ctrl+a");
    xdotool({"type", "--delay", "20", name});
    pause(300);

    if (when == "accepted" || when == "question") {
        key("Return");  // Accept
        QVERIFY2(waitForStoredName(name, 5000), "the name did not reach the file when it was taken");
        QCOMPARE(process_->state(), QProcess::Running);
    }
    if (when == "accepted" && signal != SIGKILL) {
        // Someone else's program rewrites the file meanwhile.
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Options]\nSound=1\n");
    }
    if (when == "question") {
        key("Return");  // OK closes the table
        QVERIFY(waitForWindow("Pindrax High Scores", 300).isEmpty());
        clickAt(targets_.click);  // "Click For A New Game"
        pause(300);
        clickAt(targets_.throwButton);
        pause(500);
        waitForMainAlone();
        clickAt(targets_.stand);
        pause(200);
        clickAt(targets_.cells[CellChance]);
        pause(250);
        clickAt(targets_.exit);
        QElapsedTimer clock;
        clock.start();
        while (windows().size() < 2 && clock.elapsed() < 5000)
            pause(100);
        QCOMPARE(windows().size(), 2);  // "Are You Sure You Want To Quit The Current Game?"
    }

    QCOMPARE(::kill(static_cast<pid_t>(process_->processId()), signal), 0);
    QVERIFY2(process_->waitForFinished(10000), "the game did not end after the signal");
    if (signal == SIGKILL) {
        QCOMPARE(process_->exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(process_->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process_->exitCode(), 128 + signal);
    }

    const auto stored = storeOnDisk();
    QCOMPARE(stored.value("HighScores/1Nm"), name);
    QVERIFY(stored.value("HighScores/1Sc").toInt() >= 5);
    QCOMPARE(stored.value("HighScores/1Dt"), formatDate(QDate::currentDate()));
    for (int p = 2; p <= 10; ++p)
        QCOMPARE(stored.value(QString("HighScores/%1Nm").arg(p)), QString("Old%1").arg(p - 1));
    QCOMPARE(stored.value("Options/Sound"), QString("1"));
    QCOMPARE(QDir(config_->path() + "/Pindrax").entryList({"Pindrax.conf.damaged-*"}), QStringList());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));  // as the program itself
    TestX11Signals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_signals.moc"
