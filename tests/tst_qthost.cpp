// The real host's own services: random numbers, memory figures from the
// kernel's report, files, message boxes set up by style, the help viewer, and
// the pace of the dice roll.

#include "TestSupport.h"
#include "platform/QtHost.h"
#include "platform/RollPacer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QElapsedTimer>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

using namespace pindrax;

class TestQtHost : public QObject {
    Q_OBJECT

private slots:
    void deviceCheckLoadsNoAudioLibrary();
    void facesAreUniformAcrossReseeds();
    void reseedingDoesNotRestartTheSequence();
    void memoryFromTheKernelsReport_data();
    void memoryFromTheKernelsReport();
    void memoryOfThisMachine();
    void filesAndProgramFolder();
    void soundFileThatIsNoFileIsMissing_data();
    void soundFileThatIsNoFileIsMissing();
    void messageBoxStyles_data();
    void messageBoxStyles();
    void messageBoxTextIsPlain();
    void missingHelpFileIsReported();
    void helpViewerGoesWithItsOwner();
    void frameLengthFromTheRefreshRate_data();
    void frameLengthFromTheRefreshRate();
    void rollDeadlinesCountFromItsStart();
    void rollLastsTwentyFramesWhateverTheDrawingCosts_data();
    void rollLastsTwentyFramesWhateverTheDrawingCosts();
};

// The game's load asks for the wave devices without waiting for the answer,
// and nothing of the sound libraries is loaded for it before the window has
// painted. Once the load is started, the client library answers from the
// event loop. On a desktop without a sound server (this test's own runtime
// folder, a client configuration that would start one) the host cannot
// tell for this run (-1), so the player's stored choice stays, and no
// server has been started for the game.
void TestQtHost::deviceCheckLoadsNoAudioLibrary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("client.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly) && config.write("autospawn = yes\n") > 0);
    config.close();
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(config.fileName()));
    qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(dir.path()));
    qunsetenv("PULSE_SERVER");
    struct HostBesideTheGame : QtHost {
        QString programFolder() override { return test::programDir(); }
    } host;

    std::optional<int> told;
    host.askWaveOutDevices([&told](int devices) { told = devices; });
    QCoreApplication::processEvents();
    QVERIFY(!told);
    QVERIFY2(!test::libraryLoaded("libpulse") && !test::libraryLoaded("pindrax-wave.so"),
             "the device check before the window loaded the sound libraries");
    host.preloadWave();
    QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), test::deadline(20000));
    QCOMPARE(*told, -1);
    QVERIFY(test::libraryLoaded("pindrax-wave.so") && test::libraryLoaded("libpulse"));
    QVERIFY(!test::libraryLoaded("libQt6Multimedia"));
    QCOMPARE(host.waveOutDevices(), -1);
    QVERIFY2(!QFileInfo::exists(dir.filePath(QStringLiteral("pid"))), "a sound server was started for the game");
}

void TestQtHost::facesAreUniformAcrossReseeds()
{
    QtHost host;
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        host.randomize(host.secondsSinceMidnight());  // as the throw does before every face
        const double r = host.rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
        ++counts[static_cast<size_t>(r * 6)];
    }
    // Chi-square with 5 degrees of freedom: 20.5 is the 0.1 % point.
    double chi = 0;
    for (int c : counts)
        chi += (c - draws / 6.0) * (c - draws / 6.0) / (draws / 6.0);
    QVERIFY2(chi < 20.5, qPrintable(QStringLiteral("chi-square %1").arg(chi)));
}

void TestQtHost::reseedingDoesNotRestartTheSequence()
{
    QtHost host;
    QList<double> seen;
    for (int i = 0; i < 50; ++i) {
        host.randomize(42.0);  // the same clock tick every time
        seen.append(host.rnd());
    }
    std::sort(seen.begin(), seen.end());
    QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
}

void TestQtHost::memoryFromTheKernelsReport_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("load");
    QTest::addColumn<double>("available");
    QTest::newRow("usual") << QByteArray("MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
                                         "MemAvailable:    4000000 kB\nBuffers: 10 kB\n")
                           << true << 75 << 4000000.0 * 1024;
    QTest::newRow("old kernel without MemAvailable")
        << QByteArray("MemTotal: 1000 kB\nMemFree: 333 kB\n") << true << 67 << 333.0 * 1024;
    QTest::newRow("all free") << QByteArray("MemTotal: 1000 kB\nMemAvailable: 1000 kB\n") << true << 0 << 1024000.0;
    QTest::newRow("no total") << QByteArray("MemFree: 333 kB\n") << false << 0 << 0.0;
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a report\n") << false << 0 << 0.0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0.0;
}

void TestQtHost::memoryFromTheKernelsReport()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(bool, known);
    QFETCH(int, load);
    QFETCH(double, available);
    const auto status = parseMemInfo(meminfo);
    QCOMPARE(status.has_value(), known);
    if (known) {
        QCOMPARE(status->memoryLoad, load);
        QCOMPARE(status->availablePhysical, available);
    }
}

void TestQtHost::memoryOfThisMachine()
{
    QtHost host;
    const auto status = host.memoryStatus();
    QVERIFY(status.has_value());
    QVERIFY(status->memoryLoad >= 0 && status->memoryLoad <= 100);
    QVERIFY(status->availablePhysical > 0);
}

void TestQtHost::filesAndProgramFolder()
{
    QtHost host;
    QCOMPARE(host.programFolder(), QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sound1.snd"));
    QVERIFY(!host.fileExists(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(host.fileExists(file));
    QVERIFY(!host.fileExists(dir.path()));  // a folder is no file
}

void TestQtHost::soundFileThatIsNoFileIsMissing_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"FIFO", "link to a FIFO", "link to /dev/zero", "folder", "dangling link"})
        QTest::newRow(kind) << kind;
}

void TestQtHost::soundFileThatIsNoFileIsMissing()
{
    // A sound file's place holding something else: missing to the start's
    // check (so its event is switched off and the player told), and never
    // handed to the player, whose loading thread a FIFO would hold.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound1.snd"));
    const QByteArray p = QFile::encodeName(path), fifo = QFile::encodeName(dir.filePath("pipe"));
    if (kind.contains("FIFO"))
        QCOMPARE(::mkfifo(kind == "FIFO" ? p.constData() : fifo.constData(), 0600), 0);
    if (kind == "link to a FIFO")
        QCOMPARE(::symlink("pipe", p.constData()), 0);
    if (kind == "link to /dev/zero")
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    if (kind == "dangling link")
        QCOMPARE(::symlink("nowhere.snd", p.constData()), 0);
    struct HostBesideTheGame : QtHost {
        QString programFolder() override { return test::programDir(); }
    } host;
    QVERIFY(!host.fileExists(path));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!host.playWave(path));
    QVERIFY2(clock.elapsed() < test::deadline(5000), qPrintable(QString("%1 ms").arg(clock.elapsed())));
    struct stat st {};
    QCOMPARE(::lstat(p.constData(), &st), 0);  // still there, as it was
}

void TestQtHost::messageBoxStyles_data()
{
    QTest::addColumn<MsgBoxStyle>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("exclamation") << MsgBoxStyle::Exclamation << QStringList{"OK"} << "OK";
    QTest::newRow("yes or no") << MsgBoxStyle::YesNo << QStringList{"Yes", "No"} << "Yes";
    QTest::newRow("yes or no, no default") << MsgBoxStyle::YesNoDefaultNo << QStringList{"Yes", "No"} << "No";
}

static QString roleName(const QMessageBox &box, QAbstractButton *b)
{
    switch (box.buttonRole(b)) {
    case QMessageBox::YesRole: return QStringLiteral("Yes");
    case QMessageBox::NoRole: return QStringLiteral("No");
    default: return QStringLiteral("OK");
    }
}

void TestQtHost::messageBoxStyles()
{
    QFETCH(MsgBoxStyle, style);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QMessageBox box;
    QAbstractButton *yes = prepareMessageBox(box, QStringLiteral("Line one\rLine two"), style,
                                             QStringLiteral("Warning!"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Warning!"));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.text(), QStringLiteral("Line one\nLine two"));
    QStringList captions;
    for (QAbstractButton *b : box.buttons())
        captions.append(roleName(box, b));
    captions.sort();
    buttons.sort();
    QCOMPARE(captions, buttons);
    QVERIFY(box.defaultButton());
    QCOMPARE(roleName(box, box.defaultButton()), defaultButton);
    QCOMPARE(yes != nullptr, style != MsgBoxStyle::Exclamation);
    if (yes) {
        QCOMPARE(roleName(box, yes), QStringLiteral("Yes"));
        QCOMPARE(roleName(box, box.escapeButton()), QStringLiteral("No"));
    }
}

void TestQtHost::messageBoxTextIsPlain()
{
    QMessageBox box;
    prepareMessageBox(box, QStringLiteral("<b>Bo</b>\rsecond"), MsgBoxStyle::Exclamation, QStringLiteral("Pindrax"));
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QCOMPARE(box.text(), QStringLiteral("<b>Bo</b>\nsecond"));
}

void TestQtHost::missingHelpFileIsReported()
{
    // The real host, with its message boxes recorded instead of shown.
    struct Host : QtHost {
        QStringList said;
        MsgBoxAnswer messageBox(const QString &text, MsgBoxStyle style, const QString &title) override
        {
            const bool ok = style == MsgBoxStyle::Exclamation;
            said.append(QStringLiteral("%1|%2|%3").arg(title, ok ? QStringLiteral("OK") : QStringLiteral("?"), text));
            return MsgBoxAnswer::OK;
        }
    } host;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("PINDRAX.HLP"));
    host.showHelp(missing, HelpCommand::Contents);
    QCOMPARE(host.said.size(), 1);
    QCOMPARE(host.said[0], QStringLiteral("Pindrax Help|OK|Cannot open the help file %1.\r"
                                          "If this problem persists, try re-installing Pindrax.").arg(missing));
    host.quitHelp(missing);  // harmless with nothing open

    // The real file opens without a word, and the quit command closes it.
    host.showHelp(QDir(test::programDir()).filePath(QStringLiteral("PINDRAX.HLP")), HelpCommand::Contents);
    QCOMPARE(host.said.size(), 1);
    QWidget *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
            viewer = w;
    QVERIFY(viewer);
    host.quitHelp(QString());
    QVERIFY(!viewer->isVisible());
}

void TestQtHost::helpViewerGoesWithItsOwner()
{
    // As in the program: the main window goes first, then the host.
    auto host = std::make_unique<QtHost>();
    auto owner = std::make_unique<QWidget>();
    host->setOwner(owner.get());
    host->showHelp(QDir(test::programDir()).filePath(QStringLiteral("PINDRAX.HLP")), HelpCommand::Contents);
    owner.reset();
    host.reset();  // must not delete the viewer a second time

    // And the other way round.
    host = std::make_unique<QtHost>();
    owner = std::make_unique<QWidget>();
    host->setOwner(owner.get());
    host->showHelp(QString(), HelpCommand::HelpOnHelp);
    host.reset();
    owner.reset();
}

void TestQtHost::frameLengthFromTheRefreshRate_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<qint64>("frameNs");
    QTest::newRow("60 Hz") << 60.0 << qint64(16666667);
    QTest::newRow("144 Hz") << 144.0 << qint64(6944444);
    QTest::newRow("59.94 Hz") << 59.94 << qint64(16683350);
    QTest::newRow("unknown (0)") << 0.0 << qint64(16666667);
    QTest::newRow("not a number") << std::nan("") << qint64(16666667);
    QTest::newRow("1 Hz is no display") << 1.0 << qint64(16666667);
}

void TestQtHost::frameLengthFromTheRefreshRate()
{
    QFETCH(double, hz);
    QFETCH(qint64, frameNs);
    QCOMPARE(qint64(RollPacer::frameNs(hz)), frameNs);
}

void TestQtHost::rollDeadlinesCountFromItsStart()
{
    // A slow pass must not push the passes after it: pass 5 drawn 40 ms
    // late still leaves pass 6 its place at 7 frames from the start.
    RollPacer pacer;
    const std::int64_t start = 1'000'000'000, frame = 10'000'000;
    pacer.begin(start, frame);
    QCOMPARE(pacer.waitNs(0, start + 2'000'000), std::int64_t(8'000'000));
    QCOMPARE(pacer.waitNs(5, start + 100'000'000), std::int64_t(0));
    QCOMPARE(pacer.waitNs(6, start + 61'000'000), std::int64_t(9'000'000));
    QCOMPARE(pacer.deadlineNs(19), start + 20 * frame);
}

void TestQtHost::rollLastsTwentyFramesWhateverTheDrawingCosts_data()
{
    // What drawing each pass costs, in milliseconds, pass by pass.
    QTest::addColumn<QList<int>>("drawMs");
    QTest::newRow("instant drawing") << QList<int>(20, 0);
    QTest::newRow("half a frame per pass") << QList<int>(20, 8);
    QList<int> oneSlow(20, 1);
    oneSlow[3] = 45;  // nearly three frames
    QTest::newRow("one pass three frames long") << oneSlow;
}

void TestQtHost::rollLastsTwentyFramesWhateverTheDrawingCosts()
{
    // On a clock of the test's own: drawing a pass moves it on by what the
    // drawing costs, and the host's waits by what they wait. Each pass then
    // gives way exactly when its frame is over, or at once when its drawing
    // took longer, and the roll ends 20 frames after it began. (What the
    // roll takes on a real screen is bench_roll's to measure.)
    QFETCH(QList<int>, drawMs);
    struct TestClock : RollClock {
        std::int64_t now = 5'000'000'000;
        std::int64_t slept = 0;
        std::int64_t nowNs() override { return now; }
        void sleepNs(std::int64_t ns) override
        {
            QVERIFY(ns > 0);
            now += ns;
            slept += ns;
        }
    } clock;
    QtHost host;
    host.setRollClock(&clock);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const std::int64_t frame = RollPacer::frameNs(screen ? screen->refreshRate() : 0.0);
    const std::int64_t start = clock.now;
    host.beginRoll();
    for (int pass = 0; pass < 20; ++pass) {
        clock.now += std::int64_t(drawMs[pass]) * 1'000'000;  // the drawing
        const std::int64_t drawn = clock.now;
        host.rollFrame(pass);
        QCOMPARE(clock.now, std::max(drawn, start + (pass + 1) * frame));
    }
    QCOMPARE(clock.now - start, 20 * frame);
    std::int64_t drawing = 0;
    for (int ms : drawMs)
        drawing += std::int64_t(ms) * 1'000'000;
    QCOMPARE(clock.slept, 20 * frame - drawing);
}

QTEST_MAIN(TestQtHost)
#include "tst_qthost.moc"
