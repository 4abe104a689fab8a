// The sound setup dialog: what it shows on opening, what Accept and Cancel
// store, the two test buttons, and the host without a wave-output device.

#include "LayoutChecks.h"
#include "ScriptedHost.h"
#include "sound/Sound.h"
#include "ui/frmSound.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pindrax;

namespace {

// Compared character for character with the host's message, \r\r included. This is the wording
// expected from cmdTestWAV_Click(); cmdOK_Click() is expected to give the other one, which differs
// just in "SOUND" for "'.WAV'".
const QString NoWaveDevice = QStringLiteral(
    "CANNOT DETECT ANY DEVICE THAT CAN PLAY '.WAV' FILES\r\rPlease ensure your "
    "soundcard/speaker driver is configured correctly and try again");
const QString NoSoundDevice = QStringLiteral(
    "CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES\r\rPlease ensure your "
    "soundcard/speaker driver is configured correctly and try again");

// Counts the device queries, so a test can tell when the dialog asks.
class CountingHost : public ScriptedHost {
public:
    // Starts again from zero for each test and data row, because init() assigns a fresh host.
    int deviceQueries = 0;
    int waveOutDevices() override
    {
        // The answer itself still comes from ScriptedHost, so the devices value a test sets keeps
        // its effect.
        ++deviceQueries;
        return ScriptedHost::waveOutDevices();
    }
};

// Each character becomes its digit value, not a plain on or off, so "12191111" puts a 2 in entry 1
// and a 9 in entry 3. The pattern must have at least eight characters, since at(i) does not check
// for the end.
SoundEnabled switches(const QString &pattern)  // "10110111": entry 0 first
{
    SoundEnabled s{};
    for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<Int16>(pattern.at(i).digitValue());
    return s;
}

// Reads the boxes in the same order as switches(), entry 0 first, so a stored pattern and a shown
// one can be compared as text. A box is either 1 or 0 here; a stray stored value cannot be seen
// through it.
QString ticks(const frmSound &dlg)
{
    QString s;
    for (int i = 0; i < 8; ++i)
        s += dlg.chkSound(i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Sets the state directly instead of clicking, so it also works on a dialog that was never shown.
// A character other than '1' clears the box.
void setTicks(frmSound &dlg, const QString &pattern)
{
    for (int i = 0; i < 8; ++i)
        dlg.chkSound(i)->setChecked(pattern.at(i) == QLatin1Char('1'));
}

// Gives the index 0 to 2 of the checked option, -1 if none is checked and -2 if several are.
// Neither negative value is ever expected by a test, so both states fail the comparison.
int checkedOption(const frmSound &dlg)
{
    int found = -1;
    for (int k = 0; k < 3; ++k)
        if (dlg.optSound(k)->isChecked()) {
            if (found != -1)
                return -2;  // more than one
            found = k;
        }
    return found;
}

}  // namespace

// Each test builds its own frmSound on the shared data and host, drives it by clicks, keys or
// direct calls of its handlers, and then looks at both: data for what was stored, host for the
// messages, beeps and sounds asked for.
class tst_sound_dialog : public QObject {
    Q_OBJECT

    GameData data;
    CountingHost host;

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // what an earlier one stored or recorded. The start is method 3 with every switch on;
    // speakerTestBeeps() relies on that 3.
    void init()
    {
        data = GameData{};
        host = CountingHost{};
        data.State.SoundMethod = 3;
        data.Sound = switches(QStringLiteral("11111111"));
    }

    void design_data();
    void design();
    void layoutFits();
    void opensWithStoredValues_data();
    void opensWithStoredValues();
    void acceptStoresChoice_data();
    void acceptStoresChoice();
    void enterAccepts();
    void speakerTestBeeps_data();
    void speakerTestBeeps();
    void waveTestPlaysTestSound_data();
    void waveTestPlaysTestSound();
    void noDeviceWaveTest_data();
    void noDeviceWaveTest();
    void noDeviceAcceptKeepsDialogOpen_data();
    void noDeviceAcceptKeepsDialogOpen();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void reopenShowsLastAccepted();
};

// Positions are in twips and are compared with x() and y(), which Qt measures from the parent
// widget, not from the dialog. The width is a lower bound: a control may be wider than listed but
// not narrower.
void tst_sound_dialog::design_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");  // at least

    QTest::newRow("fraMethod") << "fraMethod" << " Choose Sound Method " << 60 << 60 << 3615;
    QTest::newRow("optSound(0)") << "optSound(0)" << "No Sound (Boring, but good for work!)" << 120 << 300 << 3075;
    QTest::newRow("optSound(1)") << "optSound(1)" << "Speaker Sound (Plain old Beeps)" << 120 << 600 << 2820;
    QTest::newRow("cmdTestSpeaker") << "cmdTestSpeaker" << "Test" << 2940 << 600 << 555;
    QTest::newRow("optSound(2)") << "optSound(2)" << "WAV File Sounds (Best)" << 120 << 900 << 2055;
    QTest::newRow("cmdTestWAV") << "cmdTestWAV" << "Test" << 2940 << 900 << 555;
    QTest::newRow("Label2") << "Label2" << "Needs soundcard or speaker driver" << 420 << 1155 << 2655;
    QTest::newRow("fraSounds") << "fraSounds" << "" << 60 << 1500 << 3615;
    QTest::newRow("Label1") << "Label1" << "You can enable/disable specific sounds below:" << 60 << 180 << 3495;
    QTest::newRow("chkSound(0)") << "chkSound(0)" << "Dice Throw" << 180 << 480 << 1155;
    QTest::newRow("chkSound(1)") << "chkSound(1)" << "Hold Dice" << 180 << 720 << 1815;
    QTest::newRow("chkSound(2)") << "chkSound(2)" << "Select Dice Group" << 180 << 960 << 1695;
    QTest::newRow("chkSound(3)") << "chkSound(3)" << "Pindrax!" << 180 << 1200 << 1815;
    QTest::newRow("chkSound(4)") << "chkSound(4)" << "High Score!" << 2040 << 480 << 1455;
    QTest::newRow("chkSound(5)") << "chkSound(5)" << "Clear Hold(s)" << 2040 << 720 << 1455;
    QTest::newRow("chkSound(6)") << "chkSound(6)" << "Stand" << 2040 << 960 << 1455;
    QTest::newRow("chkSound(7)") << "chkSound(7)" << "All other sounds" << 2040 << 1200 << 1455;
    QTest::newRow("cmdOK") << "cmdOK" << "&Accept" << 480 << 3180 << 1215;
    QTest::newRow("cmdCancel") << "cmdCancel" << "&Cancel" << 2040 << 3180 << 1215;
}

void tst_sound_dialog::design()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);

    frmSound dlg(data, host);
    // The lookup goes by object name, so "chkSound(0)" is a plain name with its brackets, not an
    // index into something.
    auto *w = dlg.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QString shown;
    // QAbstractButton covers push buttons, radio buttons and check boxes alike. text() keeps the
    // mnemonic mark, hence "&Accept" in the table.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        shown = b->text();
    else if (auto *l = qobject_cast<QLabel *>(w))
        shown = l->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        shown = g->title();
    QCOMPARE(shown, caption);
    QCOMPARE(w->x(), twips(left));
    QCOMPARE(w->y(), twips(top));
    QVERIFY(w->width() >= twips(width));
}

void tst_sound_dialog::layoutFits()
{
    frmSound dlg(data, host);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Sound Setup"));
    auto *title = dlg.findChild<QGroupBox *>(QStringLiteral("fraMethod"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // The blue is the title's only: the options inside read black.
    QCOMPARE(dlg.optSound(0)->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Qt hands a group box's font down to its children unless they set their own, so bold text
    // needs the same check as the colour.
    QVERIFY(!dlg.optSound(0)->font().bold());
    QVERIFY(dlg.cmdOK()->isDefault());
    // The three lists are joined before the check, so one failing run prints every fault found,
    // one per line.
    const QStringList faults = test::titledDialogFaults(&dlg) + test::layoutFaults(&dlg) + test::namingFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// For the methods 1 to 3 the option index is the method less one: 3 opens with option 2. The box
// pattern is shown whatever the method, even for "none".
void tst_sound_dialog::opensWithStoredValues_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("shown");

    QTest::newRow("none") << 1 << "10101010" << 0 << "10101010";
    QTest::newRow("speaker") << 2 << "01010101" << 1 << "01010101";
    QTest::newRow("wave") << 3 << "11111111" << 2 << "11111111";
    QTest::newRow("all off") << 3 << "00000000" << 2 << "00000000";
    // Only 1 means on: a stray value shows as off.
    QTest::newRow("stray switch") << 2 << "12191111" << 1 << "10101111";
    // Only an edited store gives these; the dialog offers silence.
    QTest::newRow("method 0") << 0 << "11111111" << 0 << "11111111";
    QTest::newRow("method 4") << 4 << "11111111" << 0 << "11111111";
    QTest::newRow("method -1") << -1 << "11111111" << 0 << "11111111";
}

void tst_sound_dialog::opensWithStoredValues()
{
    QFETCH(int, method);
    QFETCH(QString, stored);
    QFETCH(int, option);
    QFETCH(QString, shown);

    data.State.SoundMethod = static_cast<Int16>(method);
    data.Sound = switches(stored);
    // With no device at hand, a dialog that asked on opening would show up twice: in the query
    // count and as a message.
    host.devices = 0;
    frmSound dlg(data, host);
    QCOMPARE(checkedOption(dlg), option);
    QCOMPARE(ticks(dlg), shown);
    QCOMPARE(host.deviceQueries, 0);
    QVERIFY(host.messages.isEmpty());
    // Opening alone stores nothing.
    QCOMPARE(data.State.SoundMethod, Int16(method));
    // The comparison is with the raw stored pattern, so the 2 and the 9 of "12191111" must still
    // be there although their boxes show as off.
    QVERIFY(data.Sound == switches(stored));
}

// The first three rows start from a method other than the one expected, so a dialog that failed to
// store it would be caught. The last keeps method 3 and changes the boxes alone.
void tst_sound_dialog::acceptStoresChoice_data()
{
    QTest::addColumn<int>("startMethod");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("method");

    QTest::newRow("no sound keeps the boxes") << 3 << 0 << "01100101" << 1;
    QTest::newRow("speaker") << 1 << 1 << "10000001" << 2;
    QTest::newRow("wave") << 2 << 2 << "11110000" << 3;
    QTest::newRow("same method, boxes off") << 3 << 2 << "00000000" << 3;
}

void tst_sound_dialog::acceptStoresChoice()
{
    QFETCH(int, startMethod);
    QFETCH(int, option);
    QFETCH(QString, boxes);
    QFETCH(int, method);

    data.State.SoundMethod = static_cast<Int16>(startMethod);
    frmSound dlg(data, host);
    // The dialog has to be visible first, or the isVisible() check after Accept would prove
    // nothing.
    dlg.show();
    QTest::mouseClick(dlg.optSound(option), Qt::LeftButton);
    // Checked before going on, so a click that missed the option is not mistaken for a fault in
    // Accept.
    QCOMPARE(checkedOption(dlg), option);
    setTicks(dlg, boxes);
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(data.State.SoundMethod, Int16(method));
    QVERIFY(data.Sound == switches(boxes));
    // Accepting is silent, also for the wave row: no message, no beep, no sample of the chosen
    // sound.
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(host.beeps, 0);
    QVERIFY(host.played.isEmpty());
}

void tst_sound_dialog::enterAccepts()
{
    data.State.SoundMethod = 2;
    frmSound dlg(data, host);
    dlg.show();
    dlg.chkSound(6)->setChecked(false);
    // The key goes to the dialog itself, not to a button, so it takes effect through the default
    // button, which layoutFits() checks to be cmdOK.
    QTest::keyClick(&dlg, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(data.State.SoundMethod, Int16(2));
    QVERIFY(data.Sound == switches(QStringLiteral("11111101")));
}

void tst_sound_dialog::speakerTestBeeps_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("no sound selected") << 0;
    QTest::newRow("speaker selected") << 1;
    QTest::newRow("wave selected") << 2;
}

void tst_sound_dialog::speakerTestBeeps()
{
    QFETCH(int, option);
    frmSound dlg(data, host);
    dlg.optSound_Click(option);
    // All boxes are cleared to show that the test button follows neither the switches nor the
    // selected option.
    setTicks(dlg, QStringLiteral("00000000"));
    QTest::mouseClick(dlg.cmdTestSpeaker(), Qt::LeftButton);
    QCOMPARE(host.beeps, 1);
    QVERIFY(host.played.isEmpty());
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(checkedOption(dlg), option);
    // Still the 3 from init(): trying a sound does not store the option selected at the time.
    QCOMPARE(data.State.SoundMethod, Int16(3));
}

void tst_sound_dialog::waveTestPlaysTestSound_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("no sound selected") << 0;
    QTest::newRow("speaker selected") << 1;
    QTest::newRow("wave selected") << 2;
}

void tst_sound_dialog::waveTestPlaysTestSound()
{
    QFETCH(int, option);
    // Stored method 1 means no sound, and the test button is expected to play all the same.
    data.State.SoundMethod = 1;
    frmSound dlg(data, host);
    dlg.optSound_Click(option);
    setTicks(dlg, QStringLiteral("00000000"));
    QTest::mouseClick(dlg.cmdTestWAV(), Qt::LeftButton);
    // Comparing the whole list checks two things at once: exactly one request was made, and it was
    // for this file.
    QCOMPARE(host.played, QStringList{QStringLiteral("/opt/pindrax/sound9.snd")});
    QCOMPARE(host.beeps, 0);
    QVERIFY(host.messages.isEmpty());

    // A request the host cannot make goes unremarked.
    host.playFails = true;
    dlg.cmdTestWAV_Click();
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(data.State.SoundMethod, Int16(1));
}

void tst_sound_dialog::noDeviceWaveTest_data()
{
    QTest::addColumn<int>("devices");
    QTest::newRow("no device") << 0;
    QTest::newRow("host cannot tell") << -1;
}

// A negative count is expected to be treated like zero: nothing is played and exactly one message
// appears.
void tst_sound_dialog::noDeviceWaveTest()
{
    QFETCH(int, devices);
    host.devices = devices;
    frmSound dlg(data, host);
    dlg.cmdTestWAV_Click();
    QVERIFY(host.played.isEmpty());
    QCOMPARE(host.messages.size(), 1);
    QCOMPARE(host.messages[0].text, NoWaveDevice);
    QCOMPARE(host.messages[0].style, MsgBoxStyle::Exclamation);
    QCOMPARE(host.messages[0].title, QStringLiteral("Sound Setup Error"));
}

void tst_sound_dialog::noDeviceAcceptKeepsDialogOpen_data()
{
    QTest::addColumn<int>("devices");
    QTest::newRow("no device") << 0;
    QTest::newRow("host cannot tell") << -1;
}

void tst_sound_dialog::noDeviceAcceptKeepsDialogOpen()
{
    QFETCH(int, devices);
    host.devices = devices;
    data.State.SoundMethod = 2;
    data.Sound = switches(QStringLiteral("11111111"));
    frmSound dlg(data, host);
    dlg.show();
    dlg.optSound_Click(2);
    // Differs from the stored "11111111", so boxes written before the device check would show in
    // the data.
    setTicks(dlg, QStringLiteral("00110011"));

    dlg.cmdOK_Click();
    QCOMPARE(host.messages.size(), 1);
    QCOMPARE(host.messages[0].text, NoSoundDevice);
    QCOMPARE(host.messages[0].style, MsgBoxStyle::Exclamation);
    QCOMPARE(host.messages[0].title, QStringLiteral("Sound Setup Error"));
    QVERIFY(dlg.isVisible());
    // QDialog::Rejected is 0 too, so this shows no more than that the dialog was not accepted; the
    // isVisible() check above is what tells it from a cancelled one.
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(data.State.SoundMethod, Int16(2));
    QVERIFY(data.Sound == switches(QStringLiteral("11111111")));
    // Everything stays as the user left it.
    QCOMPARE(checkedOption(dlg), 2);
    QCOMPARE(ticks(dlg), QStringLiteral("00110011"));

    // Another method goes through without asking for a device.
    const int queries = host.deviceQueries;
    dlg.optSound_Click(0);
    dlg.cmdOK_Click();
    QCOMPARE(host.deviceQueries, queries);
    QCOMPARE(host.messages.size(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(data.State.SoundMethod, Int16(1));
    // The boxes set before the refused Accept are the ones stored now, without being set again.
    QVERIFY(data.Sound == switches(QStringLiteral("00110011")));
}

void tst_sound_dialog::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void tst_sound_dialog::cancelChangesNothing()
{
    QFETCH(QString, how);
    data.State.SoundMethod = 2;
    data.Sound = switches(QStringLiteral("10101010"));
    const GameData before = data;
    frmSound dlg(data, host);
    dlg.show();
    dlg.optSound_Click(2);
    // The exact opposite of the stored pattern, and option 2 would mean method 3 instead of 2, so
    // any value written through would be noticed.
    setTicks(dlg, QStringLiteral("01010101"));
    if (how == QLatin1String("button"))
        QTest::mouseClick(dlg.cmdCancel(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();
    QVERIFY(!dlg.isVisible());
    // A new QDialog already has this result, so the check rules out acceptance; that the dialog
    // really closed is shown by isVisible() above.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(data.State.SoundMethod, before.State.SoundMethod);
    QVERIFY(data.Sound == before.Sound);
    QVERIFY(host.messages.isEmpty());
}

// Follows the settings through three dialogs on the same data: one after the start-up check, one
// after an accepted change, one after a cancelled change.
void tst_sound_dialog::reopenShowsLastAccepted()
{
    // The start-up check switches off the event whose file is missing.
    for (int n = 1; n <= 8; ++n)
        if (n != 5)
            host.existingFiles.insert(soundFilePath(host, n));
    // Files are numbered from 1 and switches from 0, so the missing file 5 turns off entry 4,
    // which gives the "11110111" expected below. It also costs one message.
    CheckSoundFiles(data.State.SoundMethod, data.Sound, host);
    QCOMPARE(host.messages.size(), 1);
    {
        // The inner blocks destroy each dialog before the next is built, so what the next one
        // shows can only come from data.
        frmSound dlg(data, host);
        QCOMPARE(checkedOption(dlg), 2);
        QCOMPARE(ticks(dlg), QStringLiteral("11110111"));
        dlg.optSound_Click(1);
        dlg.chkSound(0)->setChecked(false);
        // Stores method 2 and, with box 0 cleared as well, turns "11110111" into "01110111".
        dlg.cmdOK_Click();
    }
    {
        frmSound dlg(data, host);
        QCOMPARE(checkedOption(dlg), 1);
        QCOMPARE(ticks(dlg), QStringLiteral("01110111"));
        // A cancelled change is not shown next time.
        dlg.optSound_Click(0);
        dlg.chkSound(7)->setChecked(false);
        dlg.cmdCancel_Click();
    }
    frmSound dlg(data, host);
    QCOMPARE(checkedOption(dlg), 1);
    QCOMPARE(ticks(dlg), QStringLiteral("01110111"));
}

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_sound_dialog)
#include "tst_sound_dialog.moc"
