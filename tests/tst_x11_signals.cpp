// The real program, started as a player would start it, played through its
// real windows with real mouse clicks and key presses on the X server
// (xdotool), until a high score is named; then ended from outside by a
// signal. The settings file it leaves must hold the named entry. And the end
// of the desktop session, told by a session manager of the smallest kind that
// runs in this test (the X session protocol, through libSM), ends the program
// with its unload too; and a FIFO in the settings file's place neither stops
// the program from starting nor is replaced at its exit.
//
// Where to click comes from a main window built in this process from the same
// code (it is never shown): the offsets of the throw button, Stand, the boxes
// and EXIT inside the window are the program's own. When to click comes from
// what the game shows, read as a screen reader reads it (the status line, its
// windows, the name typed): the test runs on an X server and in a D-Bus
// session of its own with the accessibility bus.

#include "OwnDisplay.h"
#include "ScreenReader.h"
#include "ScriptedHost.h"
#include "StoreHost.h"
#include "TestSupport.h"
#include "platform/Format.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <vector>
#include <sys/stat.h>

// The X session protocol's own headers define Bool, Status, True and False.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

using namespace pindrax;

namespace {

// Takes a program's connection as a desktop's session manager would and,
// when told to, says that the session ends.
class SessionManager {
public:
    ~SessionManager()
    {
        notifiers_.clear();
        // As a session manager does once a client has gone: the connection
        // is closed without asking the other side, which may be dead.
        for (IceConn conn : connections_) {
            IceSetShutdownNegotiation(conn, False);
            IceCloseConnection(conn);
        }
        if (listen_)
            IceFreeListenObjs(listenCount_, listen_);
    }

    // The SESSION_MANAGER value that leads a program here; empty on failure.
    QString start()
    {
        char error[256] = {};
        if (!SmsInitialize("pindrax-test", "1.0", &SessionManager::newClient, this, &SessionManager::anyHost,
                           sizeof error, error))
            return QString();
        if (!IceListenForConnections(&listenCount_, &listen_, sizeof error, error))
            return QString();
        for (int i = 0; i < listenCount_; ++i) {
            IceSetHostBasedAuthProc(listen_[i], &SessionManager::anyHost);
            IceListenObj obj = listen_[i];
            watch(IceGetListenConnectionNumber(obj), [this, obj] { accept(obj); });
        }
        char *ids = IceComposeNetworkIdList(listenCount_, listen_);
        const QString address = QString::fromLocal8Bit(ids);
        std::free(ids);
        return address;
    }

    bool registered() const { return client_ != nullptr; }
    bool saveDone() const { return saveDone_; }

    // "The session ends": save everything (the program's data and its
    // state), the program is going away, it may ask the user.
    void endSession()
    {
        SmsSaveYourself(client_, SmSaveBoth, 1, SmInteractStyleAny, 0);
        IceFlush(SmsGetIceConnection(client_));
    }

private:
    void watch(int fd, std::function<void()> onReadable)
    {
        auto n = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(n.get(), &QSocketNotifier::activated, n.get(), std::move(onReadable));
        notifiers_.push_back(std::move(n));
    }
    void accept(IceListenObj obj)
    {
        IceAcceptStatus status;
        IceConn conn = IceAcceptConnection(obj, &status);
        if (!conn)
            return;
        connections_.push_back(conn);
        while (IceConnectionStatus(conn) == IceConnectPending)
            if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError)
                return;
        if (IceConnectionStatus(conn) != IceConnectAccepted)
            return;
        watch(IceConnectionNumber(conn), [conn, this] {
            if (!closed_ && IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError)
                closed_ = true;
        });
    }

    // No cookies here: any local program may connect.
    static int anyHost(char *) { return 1; }
    static int newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *cb, char **)
    {
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
                | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
                | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
                | SmsGetPropertiesProcMask;
        cb->register_client.callback = [](SmsConn c, SmPointer d, char *previous) -> int {
            std::free(previous);
            char *id = SmsGenerateClientID(c);
            SmsRegisterClientReply(c, id ? id : const_cast<char *>("pindrax-test-client"));
            std::free(id);
            static_cast<SessionManager *>(d)->client_ = c;
            return 1;
        };
        cb->interact_request.callback = [](SmsConn c, SmPointer, int) {
            SmsInteract(c);
            IceFlush(SmsGetIceConnection(c));
        };
        cb->interact_done.callback = [](SmsConn, SmPointer, int) {};
        cb->save_yourself_request.callback = [](SmsConn, SmPointer, int, int, int, int, int) {};
        cb->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) {
            SmsSaveYourselfPhase2(c);
            IceFlush(SmsGetIceConnection(c));
        };
        cb->save_yourself_done.callback = [](SmsConn, SmPointer d, int) {
            static_cast<SessionManager *>(d)->saveDone_ = true;
        };
        cb->close_connection.callback = [](SmsConn c, SmPointer d, int count, char **reasons) {
            SmFreeReasons(count, reasons);
            SmsCleanUp(c);
            static_cast<SessionManager *>(d)->closed_ = true;
        };
        cb->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp **props) {
            for (int i = 0; i < count; ++i)
                SmFreeProperty(props[i]);
            std::free(props);
        };
        cb->delete_properties.callback = [](SmsConn, SmPointer, int count, char **names) {
            for (int i = 0; i < count; ++i)
                std::free(names[i]);
            std::free(names);
        };
        cb->get_properties.callback = [](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); };
        for (SmPointer *d : {&cb->register_client.manager_data, &cb->interact_request.manager_data,
                             &cb->interact_done.manager_data, &cb->save_yourself_request.manager_data,
                             &cb->save_yourself_phase2_request.manager_data, &cb->save_yourself_done.manager_data,
                             &cb->close_connection.manager_data, &cb->set_properties.manager_data,
                             &cb->delete_properties.manager_data, &cb->get_properties.manager_data})
            *d = data;
        (void)conn;
        return 1;
    }

    int listenCount_ = 0;
    IceListenObj *listen_ = nullptr;
    std::vector<IceConn> connections_;  // every connection taken, closed at the end
    SmsConn client_ = nullptr;
    bool saveDone_ = false;
    bool closed_ = false;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
};

}  // namespace

#undef Bool
#undef Status
#undef True
#undef False

namespace {

constexpr std::array<int, 13> Boxes = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s, Cell3Kind,
                                       Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight,
                                       CellPindrax, CellChance};

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(test::deadline(10000))) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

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
    void endOfTheSessionRunsTheUnload();
    void storeThatIsNoFileNeitherHangsNorIsReplaced();

private:
    // The running program's visible windows.
    QStringList windows() const
    {
        const QString out = xdotool({"search", "--onlyvisible", "--pid", QString::number(process_->processId())});
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
    QString windowTitled(const QString &title) const
    {
        for (const QString &id : windows())
            if (xdotool({"getwindowname", id}) == title)
                return id;
        return QString();
    }
    QString waitForWindow(const QString &title)
    {
        QString id;
        test::waitUntil([&] { return !(id = windowTitled(title)).isEmpty(); }, test::deadline(20000));
        return id;
    }
    void clickAt(QPoint p)
    {
        // One connection: the server takes the move before the press. The
        // pointer then leaves the window, so that no tooltip comes up.
        xdotool({"mousemove", QString::number(origin_.x() + p.x()), QString::number(origin_.y() + p.y()), "click", "1",
                 "mousemove", "0", "0"});
    }
    void key(const QString &k) { xdotool({"key", k}); }
    // Gives a window the keyboard, and waits until the X server says it has it.
    bool focus(const QString &id)
    {
        const QString wanted = QString::number(id.toULongLong());
        return test::waitUntil(
            [&] {
                xdotool({"windowfocus", id});
                return xdotool({"getwindowfocus"}) == wanted;
            },
            test::deadline(20000));
    }
    // The status line, as the player reads it.
    QString status() { return reader_.status(); }
    // Waits for the status line to leave `before` with the main window alone
    // on the screen; says what it saw last when it does not.
    void waitForStatusOtherThan(const QString &before, const char *after)
    {
        QString now;
        int open = 0;
        const bool changed = test::waitUntil(
            [&] {
                now = status();
                open = int(reader_.windows().size());
                return open == 1 && !now.isEmpty() && now != before;
            },
            test::deadline(30000));
        QVERIFY2(changed, qPrintable(QStringLiteral("after %1 the status line still read \"%2\" (%3 windows open)")
                                         .arg(QLatin1String(after), now)
                                         .arg(open)));
    }
    QMap<QString, QString> storeOnDisk()
    {
        return test::iniReading(confPath(), scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    }
    QString confPath() const { return config_->path() + "/Pindrax/Pindrax.conf"; }
    bool waitForStoredName(const QString &name)
    {
        return test::waitUntil([&] { return storeOnDisk().value("HighScores/1Nm") == name; }, test::deadline(20000));
    }

    // The store is the seed's text, or a FIFO when there is no seed.
    void startGame(const QByteArray &seed, const QMap<QString, QString> &extraEnvironment);
    // One turn: one throw, Stand, then the box, each once the game shows
    // that the one before has been taken. A five of a kind is celebrated
    // first and needs no Stand.
    void playTurn(int cell)
    {
        const QString ready = status();
        clickAt(targets_.throwButton);
        waitForStatusOtherThan(ready, "the throw");
        if (QTest::currentTestFailed())
            return;
        QString thrown = status();
        if (!thrown.contains(QLatin1String("You Got Pindrax"))) {
            clickAt(targets_.stand);
            waitForStatusOtherThan(thrown, "Stand");
            if (QTest::currentTestFailed())
                return;
            thrown = status();
        }
        clickAt(targets_.cells[static_cast<std::size_t>(cell)]);
        // The next turn's line, or, after the last box, the high-score window.
        QString now;
        QVERIFY2(test::waitUntil(
                     [&] {
                         now = status();
                         return (!now.isEmpty() && now != thrown) || reader_.windows().size() > 1;
                     },
                     test::deadline(30000)),
                 qPrintable(QStringLiteral("after the box the status line still read \"%1\"").arg(now)));
    }
    struct Stop {
        QProcess *p;
        ~Stop()
        {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(test::deadline(10000));
            }
        }
    };

    Targets targets_;
    QString main_;  // the main window's id
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QProcess> process_;
    QPoint origin_;
    test::ScreenReader reader_;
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

void TestX11Signals::startGame(const QByteArray &seed, const QMap<QString, QString> &extraEnvironment)
{
    config_ = std::make_unique<QTemporaryDir>();
    QDir().mkpath(config_->path() + "/Pindrax");
    if (seed.isEmpty()) {
        QCOMPARE(::mkfifo(QFile::encodeName(confPath()).constData(), 0600), 0);
    } else {
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(seed);
    }
    main_.clear();

    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_->path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.remove("SESSION_MANAGER");
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it)
        env.insert(it.key(), it.value());
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QDir(test::programDir()).filePath("pindrax"), {});
    QVERIFY(process_->waitForStarted(test::deadline(10000)));

    main_ = waitForWindow("Pindrax");
    QVERIFY2(!main_.isEmpty(), "the game's window never showed");
    QVERIFY2(reader_.attach(process_->processId(), test::deadline(30000)), qPrintable(reader_.error()));
    QVERIFY2(test::waitUntil([this] { return !status().isEmpty(); }, test::deadline(20000)),
             "the status line never showed a message");
    const QStringList geometry = xdotool({"getwindowgeometry", "--shell", main_}).split('\n');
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

    // No sound (no device question), and a table any finished game beats
    // (a game scores at least 5, in Chance).
    QByteArray seed = "[Options]\nSound=1\n\n[HighScores]\n";
    for (int p = 1; p <= 10; ++p)
        seed += QByteArray::number(p) + "Sc=" + QByteArray::number((10 - p) / 2) + "\n" + QByteArray::number(p)
                + "Dt=01 Jan 26\n" + QByteArray::number(p) + "Nm=Old" + QByteArray::number(p) + "\n";
    startGame(seed, {});
    if (QTest::currentTestFailed())
        return;
    Stop stop{process_.get()};

    for (int c : Boxes)
        playTurn(c);
    const QString table = waitForWindow("Pindrax High Scores");
    QVERIFY2(!table.isEmpty(), "the game did not end in a new high score");
    QVERIFY2(focus(table), "the high-score window did not take the keyboard");
    key("ctrl+a");
    xdotool({"type", "--delay", "20", name});
    QString typed;
    QVERIFY2(test::waitUntil([&] { return (typed = reader_.fieldIn("Pindrax High Scores")) == name; },
                             test::deadline(20000)),
             qPrintable(QStringLiteral("the name field reads \"%1\"").arg(typed)));

    if (when == "accepted" || when == "question") {
        key("Return");  // Accept
        QVERIFY2(waitForStoredName(name), "the name did not reach the file when it was taken");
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
        QVERIFY2(test::waitUntil([&] { return windowTitled("Pindrax High Scores").isEmpty(); }, test::deadline(20000)),
                 "OK did not close the high-score window");
        const QString over = status();
        clickAt(targets_.click);  // "Click For A New Game"
        waitForStatusOtherThan(over, "the click for a new game");
        playTurn(CellChance);
        clickAt(targets_.exit);
        QVERIFY2(test::waitUntil([&] { return windows().size() == 2; }, test::deadline(20000)),
                 qPrintable(QStringLiteral("windows open: %1").arg(reader_.windowNames().join(", "))));
        // "Are You Sure You Want To Quit The Current Game?"
    }

    QCOMPARE(::kill(static_cast<pid_t>(process_->processId()), signal), 0);
    QVERIFY2(process_->waitForFinished(test::deadline(10000)), "the game did not end after the signal");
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

void TestX11Signals::endOfTheSessionRunsTheUnload()
{
    SessionManager manager;
    const QString address = manager.start();
    QVERIFY2(!address.isEmpty(), "no session manager could listen here");
    // The store holds one key; the unload writes all forty.
    startGame("[Options]\nSound=1\n", {{"SESSION_MANAGER", address}});
    if (QTest::currentTestFailed())
        return;
    Stop stop{process_.get()};
    QTRY_VERIFY_WITH_TIMEOUT(manager.registered(), test::deadline(20000));

    // A game in progress, which a close would ask about.
    playTurn(CellChance);
    QCOMPARE(windows().size(), 1);
    QVERIFY(!storeOnDisk().contains("HighScores/1Nm"));

    manager.endSession();
    QTRY_VERIFY_WITH_TIMEOUT(process_->state() == QProcess::NotRunning, test::deadline(20000));
    QCOMPARE(process_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process_->exitCode(), 0);
    QVERIFY(manager.saveDone());
    const auto stored = storeOnDisk();
    QCOMPARE(stored.size(), 40);
    QCOMPARE(stored.value("Options/Sound"), QString("1"));
    QCOMPARE(stored.value("HighScores/10Nm"), QString("Pindrax"));
}

void TestX11Signals::storeThatIsNoFileNeitherHangsNorIsReplaced()
{
    // A FIFO where the file should be: the game starts all the same, and its
    // exit says that it could not save, leaving the FIFO where it was.
    startGame(QByteArray(), {});
    if (QTest::currentTestFailed())
        return;
    Stop stop{process_.get()};
    clickAt(targets_.exit);
    QString box;
    test::waitUntil(
        [&] {
            for (const QString &id : windows())
                if (id != main_)
                    box = id;
            return !box.isEmpty();
        },
        test::deadline(20000));
    QVERIFY2(!box.isEmpty(), "no message at exit");
    QCOMPARE(process_->state(), QProcess::Running);
    QVERIFY2(focus(box), "the message did not take the keyboard");
    key("Return");
    QVERIFY(process_->waitForFinished(test::deadline(10000)));
    QCOMPARE(process_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process_->exitCode(), 0);
    QVERIFY(QFileInfo(confPath()).exists());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(confPath()).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

int main(int argc, char *argv[])
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));  // as the program itself
    TestX11Signals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_signals.moc"
