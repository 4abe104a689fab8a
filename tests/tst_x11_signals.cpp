// The real program, started as a player would start it, played through its
// real windows with real mouse clicks and key presses on the X server
// (xdotool, tests/RealGame.h), until a high score is named; then ended from
// outside by a signal. The settings file it leaves must hold the named entry.
// A session manager of the smallest kind that runs in this test (the X
// session protocol, through libSM) asks for checkpoints and ends the session
// with and without letting the game ask, and cancels; the game saves at each,
// asks its question only at the end, and ends only when the manager says so.
// And things that are not files in the settings file's or its lock file's
// place neither stop the program nor are replaced.

#include "OwnDisplay.h"
#include "RealGame.h"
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
#include <cstring>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // Goes away as a manager that crashes does: every connection cut at once.
    void vanish()
    {
        notifiers_.clear();
        for (IceConn conn : connections_)
            ::shutdown(IceConnectionNumber(conn), SHUT_RDWR);
        // No client will say goodbye now: the session's side goes as well.
        if (client_ && !closed_)
            SmsCleanUp(client_);
        client_ = nullptr;
        closed_ = true;
    }

    // The SESSION_MANAGER value that leads a program here; empty on failure.
    QString start()
    {
        // A game that has gone is this test's failure to report: the
        // library's own handler would end the whole test with exit().
        IceSetIOErrorHandler([](IceConn) {});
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
    // How many clients have registered: one per game (its own connection,
    // and no second one of Qt's).
    int registrations() const { return registrations_; }
    // The names of the properties the clients have set.
    QSet<QString> properties() const { return properties_; }

    // What the manager does once the client is done with a save that ends
    // the session: what a real one does (Die, unless a client cancelled
    // the shutdown, then ShutdownCancelled), or a cancel of its own, as when
    // another program of the session said no.
    // Or a cancel that comes while the program waits for its turn to ask.
    enum class AfterShutdown { AsTheClientsSay, Cancel, CancelBeforeTheQuestion };

    // Asks for a save: everything (the program's data and its state); a
    // shutdown or a checkpoint, the program allowed to ask the user or not.
    void save(bool shutdown, bool interact, AfterShutdown after = AfterShutdown::AsTheClientsSay)
    {
        saves_ = 0;
        interactRequests_ = 0;
        cancelledByClient_ = false;
        shutdown_ = shutdown;
        after_ = after;
        SmsSaveYourself(client_, SmSaveBoth, shutdown ? 1 : 0, interact ? SmInteractStyleAny : SmInteractStyleNone, 0);
        IceFlush(SmsGetIceConnection(client_));
    }
    // The answers to the latest save.
    int savesDone() const { return saves_; }
    bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
    int interactRequests() const { return interactRequests_; }
    bool cancelledByClient() const { return cancelledByClient_; }
    bool dieSent() const { return dieSent_; }
    bool shutdownCancelSent() const { return cancelSent_; }

private:
    void saveYourselfDone(bool success)
    {
        lastSaveSucceeded_ = success;
        ++saves_;
        if (!shutdown_ || after_ == AfterShutdown::CancelBeforeTheQuestion)
            return;
        if (cancelledByClient_ || after_ == AfterShutdown::Cancel) {
            SmsShutdownCancelled(client_);
            cancelSent_ = true;
        } else {
            SmsDie(client_);
            dieSent_ = true;
        }
        IceFlush(SmsGetIceConnection(client_));
    }

public:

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
            ++static_cast<SessionManager *>(d)->registrations_;
            return 1;
        };
        cb->interact_request.callback = [](SmsConn c, SmPointer d, int) {
            auto *m = static_cast<SessionManager *>(d);
            ++m->interactRequests_;
            if (m->after_ == AfterShutdown::CancelBeforeTheQuestion) {
                SmsShutdownCancelled(c);
                m->cancelSent_ = true;
            } else {
                SmsInteract(c);
            }
            IceFlush(SmsGetIceConnection(c));
        };
        cb->interact_done.callback = [](SmsConn, SmPointer d, int cancelShutdown) {
            if (cancelShutdown)
                static_cast<SessionManager *>(d)->cancelledByClient_ = true;
        };
        cb->save_yourself_request.callback = [](SmsConn, SmPointer, int, int, int, int, int) {};
        cb->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) {
            SmsSaveYourselfPhase2(c);
            IceFlush(SmsGetIceConnection(c));
        };
        cb->save_yourself_done.callback = [](SmsConn, SmPointer d, int success) {
            static_cast<SessionManager *>(d)->saveYourselfDone(success != 0);
        };
        cb->close_connection.callback = [](SmsConn c, SmPointer d, int count, char **reasons) {
            SmFreeReasons(count, reasons);
            SmsCleanUp(c);
            static_cast<SessionManager *>(d)->closed_ = true;
        };
        cb->set_properties.callback = [](SmsConn, SmPointer d, int count, SmProp **props) {
            for (int i = 0; i < count; ++i) {
                static_cast<SessionManager *>(d)->properties_.insert(QString::fromLatin1(props[i]->name));
                SmFreeProperty(props[i]);
            }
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
    int registrations_ = 0;
    QSet<QString> properties_;
    bool closed_ = false;
    bool shutdown_ = false;
    AfterShutdown after_ = AfterShutdown::AsTheClientsSay;
    int saves_ = 0;
    bool lastSaveSucceeded_ = false;
    int interactRequests_ = 0;
    bool cancelledByClient_ = false;
    bool dieSent_ = false;
    bool cancelSent_ = false;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
};

}  // namespace

#undef Bool
#undef Status
#undef True
#undef False

using test::RealGame;
using test::xdotool;

class TestX11Signals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void managerGoneLeavesTheGameRunning();
    void namedHighScoreOutlivesTheRun_data();
    void namedHighScoreOutlivesTheRun();
    void sessionManagerSavesAndEnds_data();
    void sessionManagerSavesAndEnds();
    void storeThatIsNoFileNeitherHangsNorIsReplaced_data();
    void storeThatIsNoFileNeitherHangsNorIsReplaced();

private:
    QMap<QString, QString> storeOnDisk(RealGame &game)
    {
        return test::iniReading(game.confPath(), scratch_.filePath(QString("copy%1.conf").arg(++copies_)));
    }
    bool waitForStoredName(RealGame &game, const QString &name, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (storeOnDisk(game).value("HighScores/1Nm") == name)
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    // A game in progress with a named high score: a whole game that enters
    // the table, the name typed and accepted, then one box of a new game.
    void nameAHighScoreAndPlayOn(RealGame &game, const QString &name);
    // The table of the store as it must stand after the name: the name at
    // the top, the store's own entries below it.
    void checkNamedTable(RealGame &game, const QString &name);

    test::Targets targets_;
    QTemporaryDir scratch_;
    int copies_ = 0;
};

void TestX11Signals::initTestCase()
{
    // The stand-in session manager writes to games that may have gone; a
    // write to one is its failure, never the end of the test. (Set here,
    // after the test library has put its own handlers in place.)
    std::signal(SIGPIPE, SIG_IGN);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (the test script runs it under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is missing (scripts/setup.sh installs it)");
    targets_ = test::targetsFromTheProgramsOwnLayout();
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
    // No unload, and the name never accepted: the entry was written when it
    // was offered, under the offered name.
    QTest::newRow("SIGKILL while the name is typed") << int(SIGKILL) << "offered";
}

void TestX11Signals::namedHighScoreOutlivesTheRun()
{
    QFETCH(int, signal);
    QFETCH(QString, when);
    const QString name = QStringLiteral("Zed %1").arg(signal);

    RealGame game(targets_);
    QVERIFY(game.seedStore(test::beatableStore()));
    QVERIFY2(game.start(), "the game's window never showed");

    const QString table = game.playToTheHighScore();
    QVERIFY2(!table.isEmpty(), "the game did not end in a new high score");
    if (when == "offered") {
        // The offered name ("Player 1") is on disk while the window is open.
        QVERIFY2(waitForStoredName(game, "Player 1", test::deadline(20000)), "the offered entry was not stored");
    } else {
        QVERIFY(game.typeName(table, name));
    }

    if (when == "accepted" || when == "question") {
        game.key("Return");  // Accept
        QVERIFY2(waitForStoredName(game, name, test::deadline(20000)), "the name did not reach the file when it was taken");
        QCOMPARE(game.process().state(), QProcess::Running);
    }
    if (when == "accepted" && signal != SIGKILL) {
        // Someone else's program rewrites the file meanwhile.
        QFile f(game.confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Options]\nSound=1\n");
    }
    if (when == "question") {
        game.key("Return");  // OK closes the table
        QVERIFY2(test::waitUntil([&] { return game.windows().size() == 1; }, test::deadline(20000)),
                 "OK did not close the high-score window");
        QVERIFY(game.clickPanel());  // "Click For A New Game"
        QVERIFY(game.playTurn(CellChance));
        game.clickExit();
        QVERIFY2(!game.waitForOtherWindow(test::deadline(20000)).isEmpty(),
                 "no \"Are You Sure You Want To Quit The Current Game?\"");
    }

    QCOMPARE(::kill(static_cast<pid_t>(game.process().processId()), signal), 0);
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the game did not end after the signal");
    if (signal == SIGKILL) {
        QCOMPARE(game.process().exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.process().exitCode(), 128 + signal);
    }
    checkNamedTable(game, when == "offered" ? QStringLiteral("Player 1") : name);
    QCOMPARE(storeOnDisk(game).value("Options/Sound"), QString("1"));
}

void TestX11Signals::nameAHighScoreAndPlayOn(RealGame &game, const QString &name)
{
    const QString table = game.playToTheHighScore();
    QVERIFY2(!table.isEmpty(), "the game did not end in a new high score");
    QVERIFY(game.typeName(table, name));
    game.key("Return");  // Accept
    QVERIFY2(waitForStoredName(game, name, test::deadline(20000)), "the name did not reach the file when it was taken");
    game.key("Return");  // OK closes the table
    QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 1, test::deadline(20000));
    QVERIFY(game.clickPanel());  // "Click For A New Game"
    QVERIFY(game.playTurn(CellChance));  // a game in progress
}

void TestX11Signals::checkNamedTable(RealGame &game, const QString &name)
{
    const auto stored = storeOnDisk(game);
    QCOMPARE(stored.size(), 40);
    QCOMPARE(stored.value("HighScores/1Nm"), name);
    QVERIFY(stored.value("HighScores/1Sc").toInt() >= 5);
    QCOMPARE(stored.value("HighScores/1Dt"), formatDate(QDate::currentDate()));
    for (int p = 2; p <= 10; ++p)
        QCOMPARE(stored.value(QString("HighScores/%1Nm").arg(p)), QString("Old%1").arg(p - 1));
    QCOMPARE(QDir(game.configHome() + "/Pindrax").entryList({"Pindrax.conf.damaged-*"}), QStringList());
}

void TestX11Signals::sessionManagerSavesAndEnds_data()
{
    // Each step: "checkpoint", "yes" and "no" (a shutdown that lets the
    // game ask, and the answer), "quiet" (a shutdown that does not),
    // "cancelled" (a shutdown the manager then cancels itself).
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("a checkpoint, a No, a cancel by the manager, then a Yes")
        << QStringList{"checkpoint", "no", "cancelled", "yes"};
    // "withdrawn": a shutdown that lets the game ask, called off by the
    // manager before the game's turn to ask has come.
    QTest::newRow("a shutdown called off before the question, a checkpoint, then a Yes")
        << QStringList{"withdrawn", "checkpoint", "yes"};
    QTest::newRow("the end without a question") << QStringList{"quiet"};
    QTest::newRow("a checkpoint that may not ask, then the end without a question")
        << QStringList{"checkpoint quiet", "quiet"};
}

void TestX11Signals::sessionManagerSavesAndEnds()
{
    QFETCH(QStringList, steps);
    SessionManager manager;
    const QString address = manager.start();
    QVERIFY2(!address.isEmpty(), "no session manager could listen here");
    RealGame game(targets_);
    QVERIFY(game.seedStore(test::beatableStore()));
    QVERIFY2(game.start({{"SESSION_MANAGER", address}}), "the game's window never showed");
    QTRY_VERIFY_WITH_TIMEOUT(manager.registered(), test::deadline(20000));
    // What the protocol asks every client to say of itself.
    QTRY_VERIFY_WITH_TIMEOUT((QSet<QString>{SmProgram, SmUserID, SmRestartCommand, SmCloneCommand}
                                  .subtract(manager.properties())
                                  .isEmpty()),
                             test::deadline(20000));
    QCOMPARE(manager.registrations(), 1);
    const QString name = QStringLiteral("Sam %1").arg(steps.size());
    nameAHighScoreAndPlayOn(game, name);
    if (QTest::currentTestFailed())
        return;

    for (const QString &step : steps) {
        // The store as another program leaves it, with other options and no
        // table: every save writes the game's again.
        QFile f(game.confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Options]\nSound=1\nColour=3\n");
        f.close();
        const bool shutdown = !step.startsWith("checkpoint");
        const bool interact = step == "checkpoint" || step == "yes" || step == "no" || step == "withdrawn";
        manager.save(shutdown, interact,
                     step == "cancelled"   ? SessionManager::AfterShutdown::Cancel
                     : step == "withdrawn" ? SessionManager::AfterShutdown::CancelBeforeTheQuestion
                                           : SessionManager::AfterShutdown::AsTheClientsSay);
        if (step == "yes" || step == "no") {
            const QString question = game.waitForOtherWindow(test::deadline(10000));
            QVERIFY2(!question.isEmpty(), qPrintable(step + ": no quit question at the end of the session"));
            QCOMPARE(manager.interactRequests(), 1);
            game.key(step == "yes" ? "Return" : "Escape", question);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(manager.savesDone() == 1 || !game.running(), qPrintable(step + ": the save never ended"),
                                  test::deadline(10000));
        // Every save has written the named score and the game's options.
        checkNamedTable(game, name);
        QCOMPARE(storeOnDisk(game).value("Options/Colour"), QString("1"));
        if (step.startsWith("checkpoint") || step == "quiet" || step == "cancelled")
            QCOMPARE(manager.interactRequests(), 0);  // nothing asked
        if (step == "withdrawn") {
            // The turn was asked for, never came, and the save was answered all the same.
            QCOMPARE(manager.interactRequests(), 1);
            QVERIFY(manager.shutdownCancelSent());
        }
        if (step == "no") {
            QVERIFY(manager.cancelledByClient());  // the logout is called off
            QVERIFY(!manager.lastSaveSucceeded() || manager.cancelledByClient());
        }
        if (step == "yes" || step == "quiet") {
            // The manager's Die ends the run, with nothing more asked.
            QVERIFY(manager.dieSent());
            // Waiting with the event loop running: the game's farewell to
            // the manager wants an answer.
            QTRY_VERIFY2_WITH_TIMEOUT(!game.running(), "the game did not end with the session", test::deadline(10000));
            QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(game.process().exitCode(), 0);
            checkNamedTable(game, name);
            return;
        }
        // The session goes on, and so does the game, in progress as before:
        // its close still asks the question (answered No here).
        QCOMPARE(game.process().state(), QProcess::Running);
        QCOMPARE(game.windows().size(), 1);
        if (step == "cancelled" || step == "withdrawn")
            QVERIFY(manager.shutdownCancelSent());
        game.clickExit();
        const QString question = game.waitForOtherWindow(test::deadline(10000));
        QVERIFY2(!question.isEmpty(), qPrintable(step + ": the game in progress is gone"));
        game.key("Escape", question);
        QTRY_VERIFY_WITH_TIMEOUT(game.windows().size() == 1, test::deadline(20000));
        QCOMPARE(game.process().state(), QProcess::Running);
    }
    QFAIL("the steps never ended the session");
}

// A session manager that goes away (it crashed, or the desktop restarts it)
// ends the connection, not the game: the session library's own handler of a
// lost connection would end the process.
void TestX11Signals::managerGoneLeavesTheGameRunning()
{
    auto manager = std::make_unique<SessionManager>();
    const QString address = manager->start();
    QVERIFY2(!address.isEmpty(), "no session manager could listen here");
    RealGame game(targets_);
    QVERIFY(game.seedStore(test::beatableStore()));
    QVERIFY2(game.start({{"SESSION_MANAGER", address}}), "the game's window never showed");
    QTRY_VERIFY_WITH_TIMEOUT(manager->registered(), test::deadline(20000));
    // The game's sockets: the one to the manager goes once it has seen the end.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(game.process().processId());
    auto sockets = [&fds] {
        int n = 0;
        for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const QByteArray link = QFile::encodeName(fds + QLatin1Char('/') + fd);
            if (::readlink(link.constData(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:[", 8) == 0)
                ++n;
        }
        return n;
    };
    const int before = sockets();
    manager->vanish();
    QVERIFY2(test::waitUntil([&] { return !game.running() || sockets() < before; }, test::deadline(10000)),
             "the game never let go of the connection");
    // It is still there, with its window, and still ends as it should.
    QVERIFY(game.running());
    QCOMPARE(game.windows().size(), 1);
    QCOMPARE(::kill(static_cast<pid_t>(game.process().processId()), SIGTERM), 0);
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the game did not end at SIGTERM");
    QCOMPARE(game.process().exitCode(), 128 + SIGTERM);
    manager.reset();
}

void TestX11Signals::storeThatIsNoFileNeitherHangsNorIsReplaced_data()
{
    QTest::addColumn<QString>("where");  // "store" or "lock"
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO as the store") << "store" << "fifo";
    QTest::newRow("a FIFO as the lock file") << "lock" << "fifo";
    QTest::newRow("the lock file a link to /dev/zero") << "lock" << "zero";
}

void TestX11Signals::storeThatIsNoFileNeitherHangsNorIsReplaced()
{
    // The game starts all the same, a name is accepted without a wait, and
    // its exit says that it could not save, leaving the thing where it was.
    QFETCH(QString, where);
    QFETCH(QString, kind);
    RealGame game(targets_);
    QVERIFY(game.seedStore(test::beatableStore()));
    const QString path = where == "store" ? game.confPath() : game.confPath() + ".lock";
    const QByteArray native = QFile::encodeName(path);
    if (where == "store")
        QVERIFY(QFile::remove(path));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    struct stat before {};
    QCOMPARE(::lstat(native.constData(), &before), 0);
    QVERIFY2(game.start(), "the game's window never showed");

    if (where == "lock") {
        // The store is read; every write of it fails at once.
        const QString table = game.playToTheHighScore();
        QVERIFY2(!table.isEmpty(), "the game did not end in a new high score");
        QVERIFY(game.typeName(table, "Una"));
        game.key("Return");  // Accept
        game.key("Return");  // OK closes the table
        QTRY_VERIFY2_WITH_TIMEOUT(game.windows().size() == 1, "the table did not close: the game hangs",
                                  test::deadline(10000));
    }
    game.clickExit();
    const QString box = game.waitForOtherWindow(test::deadline(10000));
    QVERIFY2(!box.isEmpty(), "no message at exit");
    QCOMPARE(game.process().state(), QProcess::Running);
    game.key("Return", box);
    QVERIFY2(game.process().waitForFinished(test::deadline(10000)), "the exit hangs");
    QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process().exitCode(), 0);
    struct stat after {};
    QCOMPARE(::lstat(native.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    if (where == "lock")
        QCOMPARE(storeOnDisk(game).value("HighScores/1Nm"), QString("Old1"));  // untouched too
}

int main(int argc, char *argv[])
{
    // On an X server of its own (the test moves the pointer and types), in a
    // D-Bus session of its own with the accessibility bus, through which it
    // reads what the game shows.
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None, test::SessionBus::WithAccessibility);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));  // as the program itself
    TestX11Signals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_signals.moc"
