// The eight sound events by method and switch, the start-up check of the wave
// files, and the nine files the build synthesises.

#include "ScriptedHost.h"
#include "TestSupport.h"
#include "game/Settings.h"
#include "sound/Sound.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

using namespace pindrax;

namespace {

// Compared whole with the message text, so the wording and the carriage returns between sentences
// must match exactly.
const QString SoundErrorText = QStringLiteral(
    "Cannot find all the sound files.\rSome or all sound effects may not play.\r"
    "If this problem persists, try re-installing Pindrax.");

// Slot n-1 of the switches belongs to event n. By default all eight are on, so a test that finds
// silence or a cleared switch knows the code under test caused it.
GameData withMethod(Int16 method, SoundEnabled switches = {1, 1, 1, 1, 1, 1, 1, 1})
{
    // Only the method and the switches are set; the other fields keep what GameData gives them.
    GameData d;
    d.State.SoundMethod = method;
    d.Sound = switches;
    return d;
}

// A host whose program folder holds the wave files of the given events.
ScriptedHost hostWithFiles(QList<int> present)
{
    // Each entry is the full path string, joined with a slash, so it matches only while
    // host.folder stays unchanged and has no trailing slash.
    ScriptedHost host;
    for (int n : present)
        host.existingFiles.insert(host.folder + QString("/sound%1.snd").arg(n));
    return host;
}

const QList<int> allEight = {1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name plus _data first to
// fill its rows. The tests pass a GameData's method and switches to PlaySoundEvent or
// CheckSoundFiles, then read what the ScriptedHost recorded: beeps, played paths and messages. A
// failed QCOMPARE or QVERIFY returns from the slot at once.
class TestSound : public QObject {
    Q_OBJECT

private slots:
    void speakerBeeps_data();
    void speakerBeeps();
    void waveFiles_data();
    void waveFiles();
    void otherMethodsAreSilent_data();
    void otherMethodsAreSilent();
    void failedPlaybackIsIgnored();
    void soundFilePath_data();
    void soundFilePath();

    void eachMissingFileSwitchesOnlyItsEventOff_data();
    void eachMissingFileSwitchesOnlyItsEventOff();
    void checkLeavesSwitchesOfPresentFilesAsLoaded();
    void checkWithEveryFileMissing_data();
    void checkWithEveryFileMissing();
    void checkIgnoresTheTestSound();
    void checkOnlyRunsForWaveFiles_data();
    void checkOnlyRunsForWaveFiles();
    void missingFileStaysOffAfterExit();

    void generatedFilesArePlayableWaves();
};

void TestSound::speakerBeeps_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("switchValue");
    QTest::addColumn<int>("beeps");
    // Indexed by event - 1: events 4 and 5 beep ten times, event 6 twice, the others once.
    const int counts[] = {1, 1, 1, 10, 10, 2, 1, 1};
    for (int e = 1; e <= 8; ++e)
        QTest::addRow("event %d", e) << e << 1 << counts[e - 1];
    QTest::newRow("event 4 switched off") << 4 << 0 << 0;
    // Only the value 1 counts as on; 2 and -1 are as silent as 0.
    QTest::newRow("event 6 stray 2") << 6 << 2 << 0;
    QTest::newRow("event 1 switch -1") << 1 << -1 << 0;
    // For events outside 1 to 8 the switch column is never stored, so silence here comes from the
    // event number alone.
    QTest::newRow("event 0") << 0 << 1 << 0;
    QTest::newRow("event 9") << 9 << 1 << 0;
    QTest::newRow("event -1") << -1 << 1 << 0;
}

void TestSound::speakerBeeps()
{
    QFETCH(int, event);
    QFETCH(int, switchValue);
    QFETCH(int, beeps);
    GameData d = withMethod(2);
    // Without this guard, event 0 would write to index -1 and event 9 to index 8, both outside the
    // eight switches.
    if (event >= 1 && event <= 8)
        d.Sound[event - 1] = Int16(switchValue);
    ScriptedHost host;
    PlaySoundEvent(SoundEvent(event), d.State.SoundMethod, d.Sound, host);
    QCOMPARE(host.beeps, beeps);
    QVERIFY(host.played.isEmpty());
}

void TestSound::waveFiles_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("switchValue");
    QTest::addColumn<QString>("file");
    for (int e = 1; e <= 8; ++e)
        QTest::addRow("event %d", e) << e << 1 << QString("/opt/pindrax/sound%1.snd").arg(e);
    // An empty file column means that nothing may be played.
    QTest::newRow("event 5 switched off") << 5 << 0 << "";
    QTest::newRow("event 2 stray 2") << 2 << 2 << "";
    QTest::newRow("event 0") << 0 << 1 << "";
    QTest::newRow("event 9") << 9 << 1 << "";
}

void TestSound::waveFiles()
{
    QFETCH(int, event);
    QFETCH(int, switchValue);
    QFETCH(QString, file);
    GameData d = withMethod(3);
    if (event >= 1 && event <= 8)
        d.Sound[event - 1] = Int16(switchValue);
    ScriptedHost host;
    PlaySoundEvent(SoundEvent(event), d.State.SoundMethod, d.Sound, host);
    // Comparing the whole list also catches a file played twice or an extra one.
    QCOMPARE(host.played, file.isEmpty() ? QStringList() : QStringList{file});
    QCOMPARE(host.beeps, 0);
}

void TestSound::otherMethodsAreSilent_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("no sound") << 1;
    QTest::newRow("never loaded") << 0;
    QTest::newRow("edited to 4") << 4;
    QTest::newRow("negative") << -3;
}

void TestSound::otherMethodsAreSilent()
{
    QFETCH(int, method);
    const GameData d = withMethod(Int16(method));
    ScriptedHost host;
    // Runs one event past each end of the valid range. The host adds up over all ten calls, so
    // checking once afterwards is enough.
    for (int e = 0; e <= 9; ++e)
        PlaySoundEvent(SoundEvent(e), d.State.SoundMethod, d.Sound, host);
    QCOMPARE(host.beeps, 0);
    QVERIFY(host.played.isEmpty());
    QVERIFY(host.messages.isEmpty());
}

void TestSound::failedPlaybackIsIgnored()
{
    const GameData d = withMethod(3);
    ScriptedHost host;
    // A failed playback must neither raise a message nor fall back to the speaker.
    host.playFails = true;
    for (int e = 1; e <= 8; ++e)
        PlaySoundEvent(SoundEvent(e), d.State.SoundMethod, d.Sound, host);
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(host.beeps, 0);
}

void TestSound::soundFilePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/opt/pindrax" << 3 << "/opt/pindrax/sound3.snd";
    // A folder that already ends in a slash must not get a second one.
    QTest::newRow("trailing slash") << "/opt/pindrax/" << 9 << "/opt/pindrax/sound9.snd";
    QTest::newRow("blanks in folder") << "/home/a b/Pindrax" << 1 << "/home/a b/Pindrax/sound1.snd";
}

void TestSound::soundFilePath()
{
    QFETCH(QString, folder);
    QFETCH(int, n);
    QFETCH(QString, path);
    ScriptedHost host;
    host.folder = folder;
    // The namespace is needed: inside this class the plain name finds the test slot, which takes
    // no arguments.
    QCOMPARE(pindrax::soundFilePath(host, n), path);
}

void TestSound::eachMissingFileSwitchesOnlyItsEventOff_data()
{
    QTest::addColumn<int>("missing");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("sound%d.snd", n) << n;
}

void TestSound::eachMissingFileSwitchesOnlyItsEventOff()
{
    QFETCH(int, missing);
    QList<int> present = allEight;
    present.removeOne(missing);
    ScriptedHost host = hostWithFiles(present);
    GameData d = withMethod(3);
    // Changes d.Sound in place; the playback loop below depends on those changed switches.
    CheckSoundFiles(d.State.SoundMethod, d.Sound, host);

    // Must come before the messages[0] lines, since a failure here returns before an empty list is
    // indexed.
    QCOMPARE(host.messages.size(), 1);
    QCOMPARE(host.messages[0].text, SoundErrorText);
    QCOMPARE(host.messages[0].style, MsgBoxStyle::Exclamation);
    QCOMPARE(host.messages[0].title, QString("Sound Error!"));
    QCOMPARE(d.State.SoundMethod, Int16(3));

    for (int e = 1; e <= 8; ++e) {
        // The host keeps earlier plays, so without clearing, each comparison would also see the
        // previous events' files.
        host.played.clear();
        PlaySoundEvent(SoundEvent(e), d.State.SoundMethod, d.Sound, host);
        if (e == missing)
            QVERIFY2(host.played.isEmpty(), qPrintable(QString("event %1 still plays").arg(e)));
        else
            QCOMPARE(host.played, QStringList{host.folder + QString("/sound%1.snd").arg(e)});
    }
}

void TestSound::checkLeavesSwitchesOfPresentFilesAsLoaded()
{
    ScriptedHost host = hostWithFiles(allEight);
    // Holds zeros and a stray 2 to show that the check neither turns a switch on nor tidies an odd
    // value when the file is present.
    const SoundEnabled loaded = {1, 0, 1, 2, 1, 0, 1, 1};
    GameData d = withMethod(3, loaded);
    CheckSoundFiles(d.State.SoundMethod, d.Sound, host);
    QCOMPARE(d.Sound, loaded);
    QVERIFY(host.messages.isEmpty());
}

void TestSound::checkWithEveryFileMissing_data()
{
    QTest::addColumn<bool>("testFails");
    QTest::newRow("no file there") << false;
    QTest::newRow("file test fails") << true;  // counts as missing
}

void TestSound::checkWithEveryFileMissing()
{
    QFETCH(bool, testFails);
    // When the file test is to fail, all eight files are present, so only the failing test can
    // switch the events off.
    ScriptedHost host = hostWithFiles(testFails ? allEight : QList<int>{});
    host.fileTestFails = testFails;
    GameData d = withMethod(3);
    CheckSoundFiles(d.State.SoundMethod, d.Sound, host);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(d.Sound, (SoundEnabled{0, 0, 0, 0, 0, 0, 0, 0}));
    // Eight missing files still give one message, not one each.
    QCOMPARE(host.messages.size(), 1);
    QCOMPARE(d.State.SoundMethod, Int16(3));
}

void TestSound::checkIgnoresTheTestSound()
{
    ScriptedHost host = hostWithFiles(allEight);  // sound9.snd is not there
    GameData d = withMethod(3);
    CheckSoundFiles(d.State.SoundMethod, d.Sound, host);
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 1, 1, 1, 1, 1, 1}));
}

void TestSound::checkOnlyRunsForWaveFiles_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("speaker") << 2;
    QTest::newRow("no sound") << 1;
}

void TestSound::checkOnlyRunsForWaveFiles()
{
    QFETCH(int, method);
    // With no files at all, a check that ran by mistake would show a message and clear the
    // switches.
    ScriptedHost host = hostWithFiles({});
    GameData d = withMethod(Int16(method));
    CheckSoundFiles(d.State.SoundMethod, d.Sound, host);
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(d.Sound, (SoundEnabled{1, 1, 1, 1, 1, 1, 1, 1}));
}

// Start-up and exit as the main window runs them: the switch a missing file
// turned off is written as "0" and stays off once the file is back.
void TestSound::missingFileStaysOffAfterExit()
{
    ScriptedHost host = hostWithFiles({1, 2, 3, 4, 6, 7, 8});
    GameData run1;
    run1.State.DiceColour = 3;
    LoadSettings(run1, host);
    // CheckSoundFiles acts only on method 3, so the rest of the test would prove nothing with
    // another value.
    QCOMPARE(run1.State.SoundMethod, Int16(3));
    CheckSoundFiles(run1.State.SoundMethod, run1.Sound, host);
    QVERIFY(SaveSettings(run1, host));
    // The keys count from 0: event 5 is slot 4, hence Snd4.
    QCOMPARE(host.store["Options/Snd4"], QString("0"));
    QCOMPARE(host.store["Options/Sound"], QString("3"));

    // With the file back, only the stored "0" can keep event 5 off. The same host serves both runs
    // because its store carries the settings over.
    host.existingFiles.insert(host.folder + "/sound5.snd");
    host.messages.clear();
    GameData run2;
    run2.State.DiceColour = 3;
    LoadSettings(run2, host);
    CheckSoundFiles(run2.State.SoundMethod, run2.Sound, host);
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(run2.Sound, (SoundEnabled{1, 1, 1, 1, 0, 1, 1, 1}));
}

// The nine files beside the program: 16-bit PCM mono RIFF WAVE, short,
// small, not silent, and no two alike.
void TestSound::generatedFilesArePlayableWaves()
{
    const QString folder = test::programDir();
    if (folder.isEmpty())
        QSKIP("PINDRAX_PROGRAM_DIR is not set; run through ctest");
    QSet<QByteArray> digests;
    for (int n = 1; n <= 9; ++n) {
        const QString path = QDir(folder).filePath(QString("sound%1.snd").arg(n));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        // The lower bound also protects the reads below, which use fixed offsets into a 44-byte
        // header.
        QVERIFY2(bytes.size() > 44 && bytes.size() < 100 * 1024, qPrintable(path));
        QCOMPARE(bytes.mid(0, 4), QByteArray("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
        // The RIFF size leaves out its own first 8 bytes: a file of 1044 bytes stores 1036.
        QCOMPARE(qFromLittleEndian<quint32>(b + 4), quint32(bytes.size() - 8));
        QCOMPARE(qFromLittleEndian<quint16>(b + 20), quint16(1));  // PCM
        QCOMPARE(qFromLittleEndian<quint16>(b + 22), quint16(1));  // mono
        const quint32 rate = qFromLittleEndian<quint32>(b + 24);
        QCOMPARE(qFromLittleEndian<quint16>(b + 34), quint16(16));
        // Finding the data chunk at offset 36 means no other chunk may stand between it and the
        // format chunk.
        QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = qFromLittleEndian<quint32>(b + 40);
        QCOMPARE(qsizetype(dataBytes), bytes.size() - 44);
        // Each mono sample takes two bytes, so 22050 data bytes at a rate of 22050 last 0.5 s. A
        // rate of 0 gives infinity and fails the upper bound.
        const double seconds = dataBytes / 2.0 / rate;
        QVERIFY2(seconds > 0.03 && seconds < 2.0, qPrintable(QString("%1: %2 s").arg(path).arg(seconds)));
        int peak = 0;
        // Samples are widened to int before abs, so -32768 becomes 32768 without overflow. The
        // peak must pass 8000, about a quarter of full scale.
        for (quint32 i = 0; i < dataBytes; i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(b + 44 + i))));
        QVERIFY2(peak > 8000, qPrintable(path));
        // Hashes the samples without the header, so two files that differ only in their sample
        // rate would count as alike.
        digests.insert(QCryptographicHash::hash(bytes.mid(44), QCryptographicHash::Sha1));
    }
    // Equal digests collapse in the set, so any duplicate leaves fewer than nine.
    QCOMPARE(digests.size(), 9);
}

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
