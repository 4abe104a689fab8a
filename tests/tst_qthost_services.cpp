// The real settings file and the real wave player (its module, loaded as the
// game loads it): what reaches the disk,
// what a hand-edited or damaged file gives, a folder that cannot be written,
// and playback with and without an audio device.

#include "ScriptedHost.h"
#include "StoreHost.h"
#include "TestSupport.h"
#include "platform/QtHostServices.h"
#include "platform/WaveLoader.h"
#include "game/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pindrax;
using pindrax::test::StoreHost;
using pindrax::test::beforeLoad;

namespace {

bool canCreateFileIn(const QString &folder)
{
    QFile probe(folder + "/.probe");
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

// Root ignores permission bits; the immutable flag stops it too, where the
// file system and the process's capabilities allow setting it.
bool setImmutable(const QString &folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray randomBytes(int size)
{
    QRandomGenerator gen(20261220);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

}  // namespace

class TestQtHostServices : public QObject {
    Q_OBJECT

public:
    explicit TestQtHostServices(QString configHome) : configHome_(std::move(configHome)) {}

private slots:
    void init();
    void cleanup();

    void storeLivesInTheUsersConfigFolder();
    void relativeConfigFolderIsIgnored_data();
    void relativeConfigFolderIsIgnored();
    void readsOfAnAbsentStoreGiveDefaultsAndCreateNothing();
    void anyTextComesBackExactly_data();
    void anyTextComesBackExactly();
    void exitWritesTheFortyKeysAsText();
    void handEditedBadValues();
    void damagedFileIsKeptBesideTheNewOne_data();
    void damagedFileIsKeptBesideTheNewOne();
    void fileIsReplacedInOneStep();
    void readOnlyFolderLeavesTheOldFileWhole_data();
    void readOnlyFolderLeavesTheOldFileWhole();

    void deviceQueryIsQuick();
    void noDeviceMeansNoPlayback();
    void realPlaybackReturnsAtOnce();
    void playerSaysNothingOfItsOwn();
    void preloadMakesThePlayerFromTheEventLoop();
    void playAskedForDuringTheLoadReturnsAtOnce();
    void missingModuleMeansNoWaveSound();

private:
    QString folder() const { return configHome_ + "/Pindrax"; }
    QString confPath() const { return folder() + "/Pindrax.conf"; }
    QByteArray fileBytes() const
    {
        QFile f(confPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Written as a user's editor would; every file gets its own time stamp,
    // so the store never mistakes it for the one it read before.
    void writeConf(const QByteArray &bytes)
    {
        QDir().mkpath(folder());
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + ++stamp_),
                              QFileDevice::FileModificationTime));
    }
    // The file as a new run of the game would parse it: through a copy, so
    // nothing this process already holds in memory can answer.
    QMap<QString, QVariant> onDisk()
    {
        const QString copy = scratch_.filePath(QString("copy%1.conf").arg(++copies_));
        QFile::remove(copy);
        if (!QFile::copy(confPath(), copy))
            return {};
        QSettings s(copy, QSettings::IniFormat);
        QMap<QString, QVariant> values;
        for (const QString &k : s.allKeys())
            values.insert(k, s.value(k));
        return values;
    }
    QStringList damagedCopies() const
    {
        return QDir(folder()).entryList({"Pindrax.conf.damaged-*"}, QDir::Files);
    }

    QString configHome_;
    QTemporaryDir scratch_;
    int stamp_ = 0;
    int copies_ = 0;
};

void TestQtHostServices::init()
{
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setImmutable(folder(), false);
    QDir(folder()).removeRecursively();
}

void TestQtHostServices::cleanup() { init(); }

void TestQtHostServices::storeLivesInTheUsersConfigFolder()
{
    QCOMPARE(QtSettingsStore::filePath("Pindrax"), confPath());
    QtSettingsStore store;
    store.write("Pindrax", "Options", "Sound", "2");
    QVERIFY(store.flush());
    QVERIFY(QFile::exists(confPath()));
    QCOMPARE(onDisk().value("Options/Sound"), QVariant(QString("2")));
}

void TestQtHostServices::relativeConfigFolderIsIgnored_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("relative") << QByteArray("my/config");
    QTest::newRow("dot") << QByteArray(".");
    QTest::newRow("empty") << QByteArray("");
}

void TestQtHostServices::relativeConfigFolderIsIgnored()
{
    // As the base-directory rules say: a value that is not an absolute path
    // is ignored, never taken as a folder under wherever the game started.
    QFETCH(QByteArray, value);
    QTemporaryDir home;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", value);
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString path = QtSettingsStore::filePath("Pindrax");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("HOME", oldHome);
    QCOMPARE(path, home.path() + "/.config/Pindrax/Pindrax.conf");
}

void TestQtHostServices::readsOfAnAbsentStoreGiveDefaultsAndCreateNothing()
{
    QtSettingsStore store;
    QCOMPARE(store.read("Pindrax", "Options", "Sound", "3"), std::optional<QString>("3"));
    QCOMPARE(store.read("Pindrax", "HighScores", "1Dt", ""), std::optional<QString>(""));
    QVERIFY(!QFile::exists(confPath()));
}

void TestQtHostServices::anyTextComesBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks") << "Ann Lee";
    QTest::newRow("leading and trailing blanks") << "  Ann  ";
    QTest::newRow("equals") << "a=b";
    QTest::newRow("semicolon") << "x;y";
    QTest::newRow("hash") << "#1 player";
    QTest::newRow("double quotes") << "say \"hi\"";
    QTest::newRow("single quotes") << "O'Neil";
    QTest::newRow("comma") << "Smith, John";
    QTest::newRow("backslash") << "C:\\games\\";
    QTest::newRow("brackets") << "[HighScores]";
    QTest::newRow("at sign first") << "@ByteArray(x)";
    QTest::newRow("percent") << "100%";
    QTest::newRow("non-ASCII letters") << "Zoë Ångström-Łukasz";
    QTest::newRow("other scripts") << "日本語 Ελένη";
    QTest::newRow("emoji") << "Ace 🎲";
    QTest::newRow("tab and newline") << "a\tb\nc";
    QTest::newRow("25 characters") << "ABCDEFGHIJKLMNOPQRSTUVWXY";
    QTest::newRow("empty") << "";
    QTest::newRow("date") << "05 Mar 27";
}

void TestQtHostServices::anyTextComesBackExactly()
{
    QFETCH(QString, text);
    {
        QtSettingsStore store;
        store.write("Pindrax", "HighScores", "1Nm", text);
        store.write("Pindrax", "HighScores", "1Dt", text);
        QVERIFY(store.flush());
    }
    const auto values = onDisk();
    QCOMPARE(values.value("HighScores/1Nm").typeId(), int(QMetaType::QString));
    QCOMPARE(values.value("HighScores/1Nm").toString(), text);
    QCOMPARE(values.value("HighScores/1Dt").toString(), text);

    QtSettingsStore again;
    QCOMPARE(again.read("Pindrax", "HighScores", "1Nm", "Pindrax"), std::optional<QString>(text));
    // What the store writes never looks damaged to it on the next exit.
    again.write("Pindrax", "Options", "Sound", "1");
    QVERIFY(again.flush());
    QCOMPARE(damagedCopies(), QStringList());
    QCOMPARE(onDisk().value("HighScores/1Nm").toString(), text);
}

void TestQtHostServices::exitWritesTheFortyKeysAsText()
{
    {
        StoreHost host;
        GameData d = beforeLoad();
        LoadSettings(d, host);
        d.Scores[1] = {"Eve", "20 Dec 26", 312};
        QVERIFY(SaveSettings(d, host));
    }
    const auto values = onDisk();
    QStringList keys = values.keys();
    keys.sort();
    QCOMPARE(keys, test::fortyKeys());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY2(it.value().typeId() == QMetaType::QString, qPrintable(it.key()));
    QCOMPARE(values["Options/Sound"].toString(), QString("3"));
    QCOMPARE(values["Options/Snd7"].toString(), QString("1"));
    QCOMPARE(values["Options/Colour"].toString(), QString("1"));
    QCOMPARE(values["HighScores/1Sc"].toString(), QString("312"));
    QCOMPARE(values["HighScores/1Dt"].toString(), QString("20 Dec 26"));
    QCOMPARE(values["HighScores/1Nm"].toString(), QString("Eve"));
    QCOMPARE(values["HighScores/10Sc"].toString(), QString("0"));
    QCOMPARE(values["HighScores/10Dt"].toString(), QString(""));
    QCOMPARE(values["HighScores/10Nm"].toString(), QString("Pindrax"));

    const QByteArray text = fileBytes();
    QVERIFY(text.contains("[Options]\n"));
    QVERIFY(text.contains("[HighScores]\n"));
    QVERIFY(text.contains("\nSound=3\n"));
    QVERIFY(text.contains("\n10Nm=Pindrax\n"));
}

void TestQtHostServices::handEditedBadValues()
{
    writeConf("[Options]\n"
              "Sound=loud\n"
              "Snd0=0\n"
              "Snd1=2\n"
              "Snd2=\n"
              "Snd3=1.5\n"
              "Snd4=@Rect(1 2 3 4)\n"
              "Snd5=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4Foo\\0)\n"
              "Colour=9\n"
              "Extra=keep me\n"
              "\n"
              "[HighScores]\n"
              "1Sc=250\n"
              "1Dt=20 Dec 26\n"
              "1Nm=Smith, John\n"
              "2Sc=lots\n"
              "2Nm=\"  spaced  \"\n"
              "3Sc=40000\n"
              "3Nm=Zo\xc3\xab\n"
              "4Sc=@Variant(garbage)\n"
              "\n"
              "[Mine]\n"
              "Note=do not lose this\n");
    StoreHost host;
    GameData d = beforeLoad();
    // Stored types Qt cannot rebuild make their reads fail, without a word on the terminal.
    QTest::failOnWarning(QRegularExpression("."));
    LoadSettings(d, host);
    QCOMPARE(d.State.SoundMethod, Int16(3));
    QCOMPARE(d.Sound, (SoundEnabled{0, 2, 0, 0, 0, 0, 1, 1}));
    QCOMPARE(d.Scores[4], (HighScoreEntry{"Pindrax", "", 0}));
    QCOMPARE(d.State.DiceColour, Int16(1));
    QCOMPARE(d.Scores[1], (HighScoreEntry{"Smith, John", "20 Dec 26", 250}));
    QCOMPARE(d.Scores[2], (HighScoreEntry{"  spaced  ", "", 0}));
    QCOMPARE(d.Scores[3], (HighScoreEntry{"Zoë", "", 0}));

    QVERIFY(SaveSettings(d, host));
    QCOMPARE(damagedCopies(), QStringList());  // bad values are not a damaged file
    const auto values = onDisk();
    QCOMPARE(values["Options/Sound"].toString(), QString("3"));
    QCOMPARE(values["Options/Snd1"].toString(), QString("2"));
    QCOMPARE(values["Options/Snd4"].toString(), QString("0"));
    QCOMPARE(values["Options/Colour"].toString(), QString("1"));
    QCOMPARE(values["HighScores/1Nm"].toString(), QString("Smith, John"));
    QCOMPARE(values["Options/Extra"].toString(), QString("keep me"));
    QCOMPARE(values["Mine/Note"].toString(), QString("do not lose this"));
}

void TestQtHostServices::damagedFileIsKeptBesideTheNewOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("random bytes") << randomBytes(4000) << 3 << "Pindrax";
    // The clean file replaces this one too, and the save says so: no false alarm.
    QTest::newRow("400 KB of random bytes") << randomBytes(400 * 1024) << 3 << "Pindrax";
    QTest::newRow("nul in a value") << QByteArray("[Options]\nSound=2\0\1\n", 20) << 3 << "Pindrax";
    QTest::newRow("invalid UTF-8") << QByteArray("[HighScores]\n1Nm=B\xffob\n") << 3 << "B\uFFFDob";
    QTest::newRow("broken section header") << QByteArray("[Options\nSound=2\n") << 2 << "Pindrax";
}

void TestQtHostServices::damagedFileIsKeptBesideTheNewOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, method);
    QFETCH(QString, firstName);
    writeConf(bytes);
    StoreHost host;
    GameData d = beforeLoad();
    LoadSettings(d, host);
    QCOMPARE(d.State.SoundMethod, Int16(method));
    QCOMPARE(d.Scores[1].Name, firstName);

    QVERIFY(SaveSettings(d, host));
    const QStringList copies = damagedCopies();
    QCOMPARE(copies.size(), 1);
    QFile kept(folder() + "/" + copies[0]);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    // The new file holds the game's keys and none of the old fragments.
    QStringList keys = onDisk().keys();
    keys.sort();
    QCOMPARE(keys, test::fortyKeys());

    QVERIFY(SaveSettings(d, host));
    QCOMPARE(damagedCopies(), copies);
}

void TestQtHostServices::fileIsReplacedInOneStep()
{
    QtSettingsStore store;
    store.write("Pindrax", "Options", "Sound", "2");
    QVERIFY(store.flush());
    const ino_t before = inodeOf(confPath());
    store.write("Pindrax", "Options", "Sound", "1");
    QVERIFY(store.flush());
    // A new file renamed over the old one, never the old one rewritten in place.
    QVERIFY(inodeOf(confPath()) != before);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pindrax.conf"});
}

void TestQtHostServices::readOnlyFolderLeavesTheOldFileWhole_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("staleLock");
    QTest::newRow("good file") << false << false;
    QTest::newRow("damaged file") << true << false;
    // A crash in mid-write left the lock behind: the save must give up, not hang.
    QTest::newRow("stale lock") << false << true;
}

void TestQtHostServices::readOnlyFolderLeavesTheOldFileWhole()
{
    QFETCH(bool, damaged);
    QFETCH(bool, staleLock);
    StoreHost host;
    GameData d = beforeLoad();
    if (damaged) {
        writeConf(randomBytes(2000));
    } else {
        LoadSettings(d, host);
        QVERIFY(SaveSettings(d, host));
    }
    const QByteArray old = fileBytes();
    if (staleLock) {
        QFile lock(confPath() + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray("2147480000\npindrax\n") + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    const QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);

    QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    bool immutable = false;
    if (canCreateFileIn(folder()))
        immutable = setImmutable(folder(), true);
    struct Restore {
        QString f;
        bool immutable;
        ~Restore()
        {
            if (immutable)
                setImmutable(f, false);
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } restore{folder(), immutable};
    if (canCreateFileIn(folder()))
        QSKIP("the config folder stays writable after chmod 0555 (running as root without the "
              "right to set the immutable flag); the read-only case cannot be shown here");

    d.State.DiceColour = 2;
    test::ownHighScore(d, 1, {"Eve", "20 Dec 26", 300});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!SaveSettings(d, host));
    QVERIFY2(clock.elapsed() < test::deadline(60000), "the save gave up in bounded time");
    QCOMPARE(fileBytes(), old);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), entries);

    // Once the folder can be written again, the next exit stores everything.
    if (immutable)
        QVERIFY(setImmutable(folder(), false));
    QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(SaveSettings(d, host));
    const auto values = onDisk();
    QCOMPARE(values.size(), 40);
    QCOMPARE(values["Options/Colour"].toString(), QString("2"));
    QCOMPARE(values["HighScores/1Nm"].toString(), QString("Eve"));
    QCOMPARE(damagedCopies().size(), damaged ? 1 : 0);
}

namespace {

// The sound files beside the game, as the real host hands them to its loader.
QStringList soundFiles()
{
    QStringList files;
    for (int n = 1; n <= 9; ++n)
        files << QDir(test::programDir()).filePath(QStringLiteral("sound%1.snd").arg(n));
    return files;
}

}  // namespace

void TestQtHostServices::deviceQueryIsQuick()
{
    QTest::failOnWarning(QRegularExpression("."));
    WaveLoader player(test::programDir(), soundFiles());
    QElapsedTimer timer;
    timer.start();
    const int devices = player.deviceCount();
    QVERIFY(devices >= -1);  // -1: no sound server runs here, the host cannot tell
    QCOMPARE(player.deviceCount(), devices);
    // A bound on a hang: the loader's own limit for the question is two
    // seconds.
    QVERIFY2(timer.elapsed() < test::deadline(20000), qPrintable(QString("%1 ms").arg(timer.elapsed())));
}

void TestQtHostServices::noDeviceMeansNoPlayback()
{
    QTest::failOnWarning(QRegularExpression("."));
    WaveLoader player(test::programDir(), soundFiles());
    if (player.deviceCount() > 0)
        QSKIP("this machine has an audio output; realPlaybackReturnsAtOnce covers it");
    const QString sound = QDir(test::programDir()).filePath("sound1.snd");
    QVERIFY(QFile::exists(sound));
    QVERIFY(!player.play(sound));
    QCoreApplication::processEvents();
}

void TestQtHostServices::realPlaybackReturnsAtOnce()
{
    QTest::failOnWarning(QRegularExpression("."));
    WaveLoader player(test::programDir(), soundFiles());
    if (player.deviceCount() < 1)
        QSKIP("no audio output device on this machine (as on a build machine); playback not tried");
    const QString dir = test::programDir();
    QVERIFY(!player.play(QDir(dir).filePath("sound0.snd")));
    for (const char *name : {"sound9.snd", "sound1.snd", "sound1.snd"}) {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(player.play(QDir(dir).filePath(name)));
        // Only a bound on a hang: that a request leaves its sound playing
        // is tst_real_sound's to hear.
        QVERIFY2(timer.elapsed() < test::deadline(20000), qPrintable(QString("%1 took %2 ms").arg(name).arg(timer.elapsed())));
    }
    QCoreApplication::processEvents();
}

// The client library and the sound file library report through no message
// handler of Qt's: whatever they had to say on a machine without a sound
// server would greet the player at every start. The whole round (the load,
// the answer, a sound asked for, the end) says nothing.
void TestQtHostServices::playerSaysNothingOfItsOwn()
{
    QTest::failOnWarning(QRegularExpression("."));
    {
        WaveLoader loader(test::programDir(), soundFiles());
        loader.preload();
        (void)loader.play(soundFiles().first());
        const int devices = loader.deviceCount();
        QTRY_VERIFY_WITH_TIMEOUT(loader.loadedPlayer(), test::deadline(20000));
        QCOMPARE(loader.deviceCount(), devices);
    }
    QCoreApplication::processEvents();
}

// The game preloads once its window is up: the call returns at once, and the
// player is taken over and the answer given by the main thread's event loop,
// not before.
void TestQtHostServices::preloadMakesThePlayerFromTheEventLoop()
{
    WaveLoader loader(test::programDir(), soundFiles());
    std::optional<int> told;
    loader.whenDevicesKnown([&told](int devices) { told = devices; });
    loader.preload();
    QVERIFY(!loader.loadedPlayer());
    QVERIFY(!told);
    QTRY_VERIFY_WITH_TIMEOUT(loader.loadedPlayer() && told.has_value(), test::deadline(20000));
    loader.preload();  // again: nothing more
    QCOMPARE(loader.deviceCount(), *told);
    // Asked once it is known: answered at once.
    std::optional<int> again;
    loader.whenDevicesKnown([&again](int devices) { again = devices; });
    QCOMPARE(again, told);
}

// A sound asked for while the module is still loading is kept for the
// player rather than waited for (tst_real_sound hears it played once the
// server holds it); without an output it goes, and no later one is asked.
void TestQtHostServices::playAskedForDuringTheLoadReturnsAtOnce()
{
    WaveLoader loader(test::programDir(), soundFiles());
    loader.preload();
    const bool kept = loader.play(soundFiles().first());
    const int devices = loader.deviceCount();
    QTRY_VERIFY_WITH_TIMEOUT(loader.loadedPlayer(), test::deadline(20000));
    if (devices < 1) {
        QVERIFY(!loader.play(soundFiles().first()));
    } else {
        QVERIFY(kept);
        QVERIFY(loader.play(soundFiles().first()));
    }
}

// A damaged install without the module: no wave sound, said once, no crash.
void TestQtHostServices::missingModuleMeansNoWaveSound()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    WaveLoader loader(empty.path(), soundFiles());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Pindrax cannot play its sound files: .*pindrax-wave"));
    QCOMPARE(loader.deviceCount(), 0);
    QVERIFY(!loader.play(QDir(test::programDir()).filePath("sound1.snd")));
    QCOMPARE(loader.deviceCount(), 0);
    QVERIFY(!loader.loadedPlayer());
}

int main(int argc, char **argv)
{
    // QSettings settles its folders at its first use in a process, so the
    // private config folder must be in place before anything can touch it.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QGuiApplication app(argc, argv);
    TestQtHostServices test(config.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qthost_services.moc"
