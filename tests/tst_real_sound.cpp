// Wave sound on a real sound server. The test starts its own PulseAudio
// server with a null sink as a child process (private runtime folder and
// home), or, as tst_real_sound_pipewire, PipeWire with its session manager
// and its PulseAudio server (whose own null output then plays), records the sink's monitor with parec, and asks the real host for
// each sound event through the game's sound routine with wave files chosen.
// Each event switched on must put its own file on the device: audible for
// about as long as the file lasts. Each event switched off must put nothing
// there. A sound file that is no sound (2 GB, or no RIFF WAVE) is never
// handed to the player, and said once. The server and the recorder are stopped at the end and die with the
// test if it is killed.

#include "TestSupport.h"
#include "platform/QtHost.h"
#include "sound/Sound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTest>
#include <QtEndian>

#include <sys/prctl.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace pindrax;

namespace {

// What parec records: 16-bit stereo at 44.1 kHz.
constexpr int RecordRate = 44100;
constexpr int RecordChannels = 2;
constexpr int BytesPerSecond = RecordRate * RecordChannels * 2;

// A sample counts as sound from 1 % of full scale; the null sink's silence is
// exactly zero, so this only leaves out the quietest end of a fade.
constexpr int Audible = 328;

struct Span {
    double start = -1;  // seconds from the start of the samples, -1 when silent
    double end = -1;
    int peak = 0;
    double length() const { return start < 0 ? 0.0 : end - start; }
};

// First to last audible sample of interleaved 16-bit little-endian samples.
Span audibleSpan(const QByteArray &pcm, int rate, int channels)
{
    Span s;
    const auto *b = reinterpret_cast<const uchar *>(pcm.constData());
    const qsizetype samples = pcm.size() / 2;
    for (qsizetype i = 0; i < samples; ++i) {
        const int v = std::abs(int(qFromLittleEndian<qint16>(b + 2 * i)));
        s.peak = std::max(s.peak, v);
        if (v >= Audible) {
            const double t = double(i / channels) / rate;
            if (s.start < 0)
                s.start = t;
            s.end = t;
        }
    }
    return s;
}

// The audible part of a sound file (16-bit PCM mono RIFF WAVE with the data
// right after a 44-byte header, as the build makes them).
Span fileSpan(const QString &path, double *seconds)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (bytes.size() <= 44 || bytes.mid(36, 4) != "data")
        return {};
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int rate = int(qFromLittleEndian<quint32>(b + 24));
    const QByteArray pcm = bytes.mid(44);
    *seconds = double(pcm.size()) / 2.0 / rate;
    return audibleSpan(pcm, rate, 1);
}

// Children that must not outlive the test, whatever ends it.
void dieWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// The real host; only its program folder is the build folder, where the
// sound files lie beside the game (this test runs from tests/).
struct HostBesideTheGame : QtHost {
    QString programFolder() override { return test::programDir(); }
};

// The real host of a game whose folder is another.
struct HostInFolder : QtHost {
    explicit HostInFolder(QString f) : folder(std::move(f)) {}
    QString programFolder() override { return folder; }
    QString folder;
};

// What `work` writes to this process's standard error.
QByteArray standardErrorOf(const std::function<void()> &work)
{
    QTemporaryFile file;
    if (!file.open())
        return "<no file>";
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file.handle(), 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    file.seek(0);
    return file.readAll();
}

void stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(test::deadline(10000))) {
        p.kill();
        p.waitForFinished(test::deadline(10000));
    }
}

}  // namespace

class TestRealSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hostSeesAWaveDevice();
    void eventSwitchedOnPlaysItsFile_data();
    void eventSwitchedOnPlaysItsFile();
    void eventSwitchedOffStaysSilent_data();
    void eventSwitchedOffStaysSilent();
    void aDamagedSoundFileIsNotPlayed();
    void soundAskedForBeforeTheAnswerIsHeard();
    void hostGoesAtAnyMomentOfTheLoad();

private:
    // Lets the recording run for the given time; the event loop keeps
    // serving the sound effects meanwhile.
    void record(double seconds);
    qsizetype recorded() const { return recording_.size(); }
    // Records until a sound has been heard since `from` and silence has
    // followed it for a fifth of a second; false when that has not come
    // within the sound's length and a long margin for a stalled recorder.
    bool recordUntilQuietAfterSound(qsizetype from, double soundSeconds)
    {
        const qsizetype bound = from + qsizetype((soundSeconds + test::deadline(10000) / 1000.0) * BytesPerSecond);
        while (recorded() < bound) {
            record(0.05);
            const Span heard = audibleSpan(since(from), RecordRate, RecordChannels);
            if (heard.start >= 0 && double(recorded() - from) / BytesPerSecond - heard.end >= 0.2)
                return true;
        }
        return false;
    }
    QByteArray since(qsizetype offset) const
    {
        const qsizetype from = offset - offset % 4;  // whole stereo frames
        return recording_.mid(from);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    bool pipeWire_ = false;
    std::vector<std::unique_ptr<QProcess>> helpers_;  // a session bus, PipeWire and its session manager
    QProcess server_;
    QProcess recorder_;
    QByteArray recording_;
    std::unique_ptr<HostBesideTheGame> host_;
    SoundEnabled switches_{};
};

void TestRealSound::initTestCase()
{
    // PulseAudio by default; PipeWire's PulseAudio server (with PipeWire,
    // its session manager and a session bus of their own) when the test is
    // run as tst_real_sound_pipewire.
    pipeWire_ = qgetenv("PINDRAX_REAL_SOUND_SERVER") == "pipewire";
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    QVERIFY2(!parec.isEmpty() && (pipeWire_ || !pulseaudio.isEmpty()),
             "pulseaudio and parec are missing: scripts/setup.sh installs them "
             "(Debian's pulseaudio and pulseaudio-utils)");
    QVERIFY2(!test::programDir().isEmpty(), "PINDRAX_PROGRAM_DIR is not set; run through ctest");

    // A short path: the server's socket path must fit a socket address.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pindrax-pa-XXXXXX"));
    QVERIFY(dir_->isValid());
    const QString runtime = dir_->filePath(QStringLiteral("run"));
    const QString home = dir_->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(home));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = runtime + QStringLiteral("/pulse/native");

    QProcessEnvironment env = test::serverEnvironment(home, runtime);
    QString name = QStringLiteral("PulseAudio server");
    QString program = pulseaudio;
    QStringList args = {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                        QStringLiteral("--log-target=stderr"),
                        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=null"),
                        QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
                        QStringLiteral("-L"), QStringLiteral("module-always-sink")};
    if (pipeWire_) {
        QStringList missing;
        for (const char *p : {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
                missing << QString::fromLatin1(p);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))
                                               + QStringLiteral(" missing: scripts/setup.sh installs them")));
        // The session manager links the streams, and wants a session bus.
        auto bus = std::make_unique<QProcess>();
        bus->setProcessEnvironment(env);
        bus->setChildProcessModifier(dieWithParent);
        bus->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address")});
        QVERIFY(bus->waitForStarted(test::deadline(10000)));
        QVERIFY2(test::waitUntil(
                     [&] {
                         if (!bus->canReadLine())
                             bus->waitForReadyRead(50);
                         return bus->canReadLine();
                     },
                     test::deadline(10000)),
                 "the session bus gave no address");
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(bus->readLine().trimmed()));
        helpers_.push_back(std::move(bus));
        for (const char *p : {"pipewire", "wireplumber"}) {
            auto helper = std::make_unique<QProcess>();
            helper->setProcessEnvironment(env);
            helper->setChildProcessModifier(dieWithParent);
            helper->setProcessChannelMode(QProcess::MergedChannels);
            helper->start(QString::fromLatin1(p), {});
            QVERIFY2(helper->waitForStarted(test::deadline(10000)), p);
            if (std::strcmp(p, "pipewire") == 0)
                QVERIFY2(test::waitUntil([&] { return QFileInfo::exists(runtime + QStringLiteral("/pipewire-0")); },
                                         test::deadline(10000)),
                         "PipeWire did not come up");
            helpers_.push_back(std::move(helper));
        }
        name = QStringLiteral("PulseAudio server of PipeWire");
        program = QStringLiteral("pipewire-pulse");
        args.clear();
    }
    server_.setProcessEnvironment(env);
    server_.setChildProcessModifier(dieWithParent);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(program, args);
    if (!server_.waitForStarted(test::deadline(10000)))
        QSKIP(qPrintable(QStringLiteral("The %1 could not be started: %2").arg(name, server_.errorString())));
    QDeadlineTimer up(test::deadline(10000));
    while (!QFileInfo(socket).exists() && server_.state() == QProcess::Running && !up.hasExpired())
        server_.waitForFinished(50);
    if (!QFileInfo(socket).exists()) {
        const bool exited = server_.state() == QProcess::NotRunning;
        const int code = server_.exitCode();
        stop(server_);
        const QString log = QString::fromLocal8Bit(server_.readAll());
        QSKIP(qPrintable((exited ? QStringLiteral("The %1 exited with code %2 before it was ready:\n").arg(name).arg(code)
                                 : QStringLiteral("The %1 did not come up within 10 s:\n").arg(name))
                         + log));
    }

    // This process is the game's side: it finds the server the way any
    // client on the desktop would, and keeps away from the user's own files.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("HOME", home.toLocal8Bit());
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toLocal8Bit());

    recorder_.setProcessEnvironment(env);
    recorder_.setChildProcessModifier(dieWithParent);
    connect(&recorder_, &QProcess::readyReadStandardOutput, this,
            [this] { recording_ += recorder_.readAllStandardOutput(); });
    recorder_.start(parec, {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"),
                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(RecordRate),
                            QStringLiteral("--channels=%1").arg(RecordChannels),
                            QStringLiteral("--latency-msec=20")});
    QVERIFY2(recorder_.waitForStarted(test::deadline(10000)), qPrintable(recorder_.errorString()));
    // The monitor streams silence all the time: wait for the first tenth of a second.
    QDeadlineTimer flowing(test::deadline(10000));
    while (recorded() < BytesPerSecond / 10 && !flowing.hasExpired())
        QTest::qWait(20);
    QVERIFY2(recorded() >= BytesPerSecond / 10,
             qPrintable(QStringLiteral("parec recorded nothing from the null sink: ")
                        + QString::fromLocal8Bit(recorder_.readAllStandardError())));

    host_ = std::make_unique<HostBesideTheGame>();
}

void TestRealSound::cleanupTestCase()
{
    host_.reset();  // lets go of the audio streams before the server goes
    stop(recorder_);
    stop(server_);
    while (!helpers_.empty()) {
        stop(*helpers_.back());
        helpers_.pop_back();
    }
}

void TestRealSound::record(double seconds)
{
    const qsizetype until = recorded() + qsizetype(seconds * BytesPerSecond);
    // Bounded by the wall clock as well, should the recorder stall.
    QDeadlineTimer deadline(qint64(seconds * 1000) + test::deadline(10000));
    while (recorded() < until && !deadline.hasExpired())
        QTest::qWait(10);
    QVERIFY2(recorded() >= until, "the recording stalled");
}

// The game's load asks for the device without waiting for it, and nothing
// of the sound libraries comes before its window: once the window has
// painted, the wave player is loaded and the server's own client library
// answers, from the event loop, with the server's one output.
void TestRealSound::hostSeesAWaveDevice()
{
    std::optional<int> told;
    host_->askWaveOutDevices([&told](int devices) { told = devices; });
    QCoreApplication::processEvents();
    QVERIFY2(!told, "answered before the load was started");
    QVERIFY2(!test::libraryLoaded("libpulse") && !test::libraryLoaded("pindrax-wave.so"),
             "the question before the window loaded the sound libraries");
    host_->preloadWave();
    QVERIFY2(!told, "answered inside the call that starts the load");
    QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), test::deadline(20000));
    QCOMPARE(*told, 1);
    QVERIFY(test::libraryLoaded("pindrax-wave.so") && test::libraryLoaded("libpulse"));
    QVERIFY(!test::libraryLoaded("libQt6Multimedia"));
    QCOMPARE(host_->waveOutDevices(), 1);
}

void TestRealSound::eventSwitchedOnPlaysItsFile_data()
{
    QTest::addColumn<int>("event");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("event %d", n) << n;
}

void TestRealSound::eventSwitchedOnPlaysItsFile()
{
    QFETCH(int, event);
    double fileSeconds = 0;
    const Span expected = fileSpan(
        QDir(test::programDir()).filePath(QStringLiteral("sound%1.snd").arg(event)), &fileSeconds);
    QVERIFY2(expected.start >= 0, "the sound file is missing or silent");

    switches_ = {1, 1, 1, 1, 1, 1, 1, 1};
    record(0.1);  // a quiet lead-in
    QVERIFY2(audibleSpan(since(recorded() - BytesPerSecond / 10), RecordRate, RecordChannels).start < 0,
             "something was still playing before the request");
    const qsizetype from = recorded();
    PlaySoundEvent(SoundEvent(event), SoundMethods::WaveFiles, switches_, *host_);
    // What the recorder had delivered when the request returned.
    while (recorder_.waitForReadyRead(0)) {
    }
    const qsizetype returned = recorded();
    // Then recorded until the sound is over: heard, and silent again for a
    // fifth of a second.
    QVERIFY2(recordUntilQuietAfterSound(from, fileSeconds), "the sound never ended");

    const Span heard = audibleSpan(since(from), RecordRate, RecordChannels);
    QVERIFY2(heard.start >= 0, "nothing was heard");
    const QString figures = QStringLiteral("heard %1 s from %2 s after the request, peak %3; file %4 s audible, peak %5")
                                .arg(heard.length(), 0, 'f', 3).arg(heard.start, 0, 'f', 3).arg(heard.peak)
                                .arg(expected.length(), 0, 'f', 3).arg(expected.peak);
    qInfo("event %d: %s", event, qPrintable(figures));
    // About the file's length: within a twentieth of a second or a tenth of it.
    const double tolerance = std::max(0.05, 0.1 * expected.length());
    QVERIFY2(std::abs(heard.length() - expected.length()) <= tolerance, qPrintable(figures));
    // Never louder than the file itself: a sound started twice over itself,
    // or overdriven, would be. (No lower bound: a stream joining the running
    // null sink loses its first 10 to 20 ms, a system player's as well, and
    // for the short clicks that is where the loudest part lies.)
    QVERIFY2(heard.peak <= expected.peak * 13 / 10, qPrintable(figures));
    // The request returned before its sound was over: of a long sound, most
    // is heard after the return (a request that waited for its sound would
    // leave nothing after it but the recorder's lag of some milliseconds).
    if (expected.length() > 1.0) {
        const Span after = audibleSpan(since(returned), RecordRate, RecordChannels);
        QVERIFY2(after.length() > expected.length() / 2,
                 qPrintable(figures + QStringLiteral("; %1 s of it heard after the request returned").arg(after.length())));
    }
}

void TestRealSound::eventSwitchedOffStaysSilent_data()
{
    eventSwitchedOnPlaysItsFile_data();
}

void TestRealSound::eventSwitchedOffStaysSilent()
{
    QFETCH(int, event);
    // Only this event's switch is off; the others stay on.
    switches_ = {1, 1, 1, 1, 1, 1, 1, 1};
    switches_[std::size_t(event - 1)] = 0;
    record(0.1);
    const qsizetype from = recorded();
    PlaySoundEvent(SoundEvent(event), SoundMethods::WaveFiles, switches_, *host_);
    // Far longer than any switched-on event took to be heard.
    record(0.5);
    const Span heard = audibleSpan(since(from), RecordRate, RecordChannels);
    QVERIFY2(heard.start < 0, qPrintable(QStringLiteral("heard %1 s, peak %2").arg(heard.length()).arg(heard.peak)));
}

// A sound file that is no sound under its name is never handed to the
// player, and said once on standard error: one of 2 GB (a sparse file, its
// header a sound's, which the audio library would read whole into memory at
// every play: 2 GB and 2.6 s for one) and one that is no RIFF WAVE; a
// sound's own file beside them still plays.
void TestRealSound::aDamagedSoundFileIsNotPlayed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir to(folder.path());
    QVERIFY(QFile::link(QDir(test::programDir()).filePath(QStringLiteral("pindrax-wave.so")),
                        to.filePath(QStringLiteral("pindrax-wave.so"))));
    QFile good(QDir(test::programDir()).filePath(QStringLiteral("sound1.snd")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray sound = good.readAll();
    {
        QFile huge(to.filePath(QStringLiteral("sound1.snd")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QByteArray head = sound.left(44);
        const quint32 dataBytes = (quint32(2) << 30) - 44;
        qToLittleEndian<quint32>(dataBytes + 36, head.data() + 4);
        qToLittleEndian<quint32>(dataBytes, head.data() + 40);
        QCOMPARE(huge.write(head), 44);
        QVERIFY(huge.resize(qint64(2) << 30));
        QFile other(to.filePath(QStringLiteral("sound2.snd")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(sound.size(), 'x'));
        QFile own(to.filePath(QStringLiteral("sound3.snd")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(sound);
    }
    HostInFolder host(folder.path());
    switches_ = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int event : {1, 2}) {
        const QByteArray said = standardErrorOf(
            [&] { PlaySoundEvent(SoundEvent(event), SoundMethods::WaveFiles, switches_, host); });
        QCOMPARE(QString::fromLocal8Bit(said),
                 QStringLiteral("Pindrax: %1 is not a sound file; it is not played.\n")
                     .arg(to.filePath(QStringLiteral("sound%1.snd").arg(event))));
    }
    // Said once: a second play is as silent, on the terminal too.
    QCOMPARE(standardErrorOf([&] { PlaySoundEvent(SoundEvent(1), SoundMethods::WaveFiles, switches_, host); }),
             QByteArray());
    // The sound beside them plays as ever.
    record(0.1);
    const qsizetype from = recorded();
    PlaySoundEvent(SoundEvent(3), SoundMethods::WaveFiles, switches_, host);
    double seconds = 0;
    fileSpan(to.filePath(QStringLiteral("sound3.snd")), &seconds);
    QVERIFY2(recordUntilQuietAfterSound(from, seconds), "the sound never ended");
    QVERIFY(audibleSpan(since(from), RecordRate, RecordChannels).start >= 0);
}

// A sound asked for the moment the load starts, before the server has
// answered or holds the samples, is not lost: it plays once it can.
void TestRealSound::soundAskedForBeforeTheAnswerIsHeard()
{
    HostBesideTheGame fresh;
    record(0.1);
    const qsizetype from = recorded();
    fresh.preloadWave();
    QVERIFY(fresh.playWave(soundFilePath(fresh, 4)));
    double fileSeconds = 0;
    const Span expected =
        fileSpan(QDir(test::programDir()).filePath(QStringLiteral("sound4.snd")), &fileSeconds);
    QVERIFY2(recordUntilQuietAfterSound(from, fileSeconds), "the sound never came, or never ended");
    const Span heard = audibleSpan(since(from), RecordRate, RecordChannels);
    qInfo("heard %.3f s from %.3f s after the request; the file's %.3f s", heard.length(), heard.start,
          expected.length());
    QVERIFY(std::abs(heard.length() - expected.length()) <= std::max(0.05, 0.1 * expected.length()));
}

// A run may end at any moment of the load: before the module is there,
// while the server is asked, as its answer comes, during the uploads. The
// host's end then stops the player and its thread, never a hang and never
// a crash. (The answer, told under the player's own lock, once met the
// loader's end holding its own: a run quitting right after its first paint
// hung at its exit, about once in a hundred starts of the start-up
// benchmark. This walk over the moments is what a test can do against
// that; it does not hit so narrow a moment every time.)
void TestRealSound::hostGoesAtAnyMomentOfTheLoad()
{
    for (int round = 0; round < 200; ++round) {
        HostBesideTheGame host;
        host.preloadWave();
        // Let the load get further each round (a tenth of a millisecond more
        // of it before the end), the event loop not turning: the player is
        // then still the loader's when the host goes, as when a run quits
        // right after its first paint.
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < qint64(round) * 100000)
            QThread::yieldCurrentThread();
    }
    QCOMPARE(host_->waveOutDevices(), 1);  // the test's own host is untouched
}

QTEST_GUILESS_MAIN(TestRealSound)
#include "tst_real_sound.moc"
