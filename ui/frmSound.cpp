#include "ui/frmSound.h"

#include "sound/Sound.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

namespace pindrax {

namespace {

// The client area holds both frames with the same 60-twip margin all round.
constexpr int ClientWidth = 3735;
constexpr int ClientHeight = 3615;

constexpr QRgb DarkBlue = bgrColour(0x00800000);

struct Place {
    const char *caption;
    int left, top, width, height;
};

// A few captions need more room than the old 8-point system font took:
// "No Sound", "WAV File Sounds", "Dice Throw", "Select Dice Group" and the
// right column of switches are wider, each still inside its frame. The
// speaker option stops where its Test button starts; the switches, 240
// twips apart, are 240 high so that no two of them share a pixel row.
constexpr std::array<Place, 3> MethodPlaces = {{
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "No Sound (Boring, but good for work!)"), 120, 300, 3255, 255},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Speaker Sound (Plain old Beeps)"), 120, 600, 2820, 255},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "WAV File Sounds (Best)"), 120, 900, 2235, 255},
}};

constexpr std::array<Place, 8> SwitchPlaces = {{
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Dice Throw"), 180, 480, 1275, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Hold Dice"), 180, 720, 1815, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Select Dice Group"), 180, 960, 1815, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Pindrax!"), 180, 1200, 1815, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "High Score!"), 2040, 480, 1545, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Clear Hold(s)"), 2040, 720, 1545, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "Stand"), 2040, 960, 1545, 240},
    {QT_TRANSLATE_NOOP("pindrax::frmSound", "All other sounds"), 2040, 1200, 1545, 240},
}};

// An option or a switch from its row of a table, called by its caption.
template <typename Button>
Button *placedButton(const Place &p, const char *name, int index, QWidget *parent)
{
    auto *b = new Button(QCoreApplication::translate("pindrax::frmSound", p.caption), parent);
    b->setObjectName(indexedName(name, index));
    b->setAccessibleName(b->text());
    placeTwips(b, p.left, p.top, p.width, p.height);
    return b;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(sansFont());
    b->setAccessibleName(withoutMnemonic(caption));
    return b;
}

// The wave-device messages share their second paragraph.
QString deviceMessage(const char *firstLine)
{
    return QCoreApplication::translate("pindrax::frmSound", firstLine)
           + QCoreApplication::translate("pindrax::frmSound", "\r\rPlease ensure your soundcard/speaker driver is configured "
                            "correctly and try again");
}

}  // namespace

frmSound::frmSound(GameData &gameData, Host &host, QWidget *parent)
    : QDialog(parent), data_(gameData), host_(host)
{
    setUpDialog(this, "frmSound", tr("Sound Setup"), QSize(twips(ClientWidth), twips(ClientHeight)),
                DialogKind::Titled);

    // ---- sound method ----
    fraMethod_ = new Frame(tr(" Choose Sound Method "), this);
    fraMethod_->setObjectName(QStringLiteral("fraMethod"));
    // The caption's colour is the frame's text colour, which the controls
    // inside would inherit: they get black set back explicitly.
    fraMethod_->setCaptionColour(DarkBlue);
    QPalette inside = palette();
    inside.setColor(QPalette::WindowText, QColor(Qt::black));
    // Ends one pixel higher than the old design so that it does not share
    // its bottom line with the frame of the switches.
    placeTwips(fraMethod_, 60, 60, 3615, 1440);

    for (int k = 0; k < 3; ++k) {
        auto *opt = placedButton<QRadioButton>(MethodPlaces[k], "optSound", k, fraMethod_);
        opt->setFont(sansFont());
        opt->setPalette(inside);
        onSelected(opt, this, [this, k] { optSound_Click(k); });
        optSound_[k] = opt;
    }

    cmdTestSpeaker_ = button(tr("Test"), "cmdTestSpeaker", fraMethod_);
    cmdTestSpeaker_->setPalette(inside);
    cmdTestSpeaker_->setAccessibleName(tr("Test speaker sound"));
    placeTwips(cmdTestSpeaker_, 2940, 600, 555, 255);
    connect(cmdTestSpeaker_, &QPushButton::clicked, this, &frmSound::cmdTestSpeaker_Click);

    cmdTestWAV_ = button(tr("Test"), "cmdTestWAV", fraMethod_);
    cmdTestWAV_->setPalette(inside);
    cmdTestWAV_->setAccessibleName(tr("Test WAV file sound"));
    placeTwips(cmdTestWAV_, 2940, 900, 555, 255);
    connect(cmdTestWAV_, &QPushButton::clicked, this, &frmSound::cmdTestWAV_Click);

    Label2_ = new QLabel(tr("Needs soundcard or speaker driver"), fraMethod_);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setTextFormat(Qt::PlainText);
    Label2_->setFont(sansFont());
    Label2_->setPalette(inside);
    Label2_->setAccessibleName(Label2_->text());
    // One pixel lower than the old place, clear of the wave option above it.
    placeTwips(Label2_, 420, 1155, 2655, 195);

    // ---- switches ----
    fraSounds_ = new Frame(QString(), this, false);
    fraSounds_->setObjectName(QStringLiteral("fraSounds"));
    fraSounds_->setAccessibleName(tr("Sound events"));
    placeTwips(fraSounds_, 60, 1500, 3615, 1575);

    Label1_ = new QLabel(tr("You can enable/disable specific sounds below:"), fraSounds_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setTextFormat(Qt::PlainText);
    Label1_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1_->setAccessibleName(Label1_->text());
    placeTwips(Label1_, 60, 180, 3495, 195);

    for (int i = 0; i < 8; ++i) {
        chkSound_[i] = placedButton<QCheckBox>(SwitchPlaces[i], "chkSound", i, fraSounds_);
        chkSound_[i]->setChecked(true);
    }

    cmdOK_ = button(tr("&Accept"), "cmdOK", this);
    cmdOK_->setDefault(true);
    placeTwips(cmdOK_, 480, 3180, 1215, 375);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSound::cmdOK_Click);

    cmdCancel_ = button(tr("&Cancel"), "cmdCancel", this);
    placeTwips(cmdCancel_, 2040, 3180, 1215, 375);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSound::cmdCancel_Click);

    Form_Load();
}

void frmSound::Form_Load()
{
    centreOnScreen(this);
    // Only an edited settings store can hold another method; silence is the
    // one choice that cannot surprise anybody.
    const Int16 method = data_.State.SoundMethod;
    // The options list the methods in their order: none, speaker, wave files.
    const int index = (method >= SoundMethods::None && method <= SoundMethods::WaveFiles) ? method - 1 : 0;
    optSound_[static_cast<std::size_t>(index)]->setChecked(true);
    // Only 1 means on, so a stray value shows as off and is stored as 0 on Accept.
    for (std::size_t i = 0; i < chkSound_.size(); ++i)
        chkSound_[i]->setChecked(data_.Sound[i] == 1);
}

void frmSound::optSound_Click(int index)
{
    // The buttons keep exactly one option selected; the choice counts on Accept.
    if (index >= 0 && index < int(optSound_.size()))
        optSound_[static_cast<std::size_t>(index)]->setChecked(true);
}

void frmSound::cmdTestSpeaker_Click()
{
    host_.beep();
}

void frmSound::cmdTestWAV_Click()
{
    if (host_.waveOutDevices() >= 1)
        (void)host_.playWave(soundFilePath(host_, 9));
    else
        host_.messageBox(deviceMessage(QT_TR_NOOP("CANNOT DETECT ANY DEVICE THAT CAN PLAY '.WAV' FILES")),
                         MsgBoxStyle::Exclamation, tr("Sound Setup Error"));
}

void frmSound::cmdOK_Click()
{
    Int16 method = SoundMethods::None;
    if (optSound_[2]->isChecked()) {
        // A host that cannot tell (-1) is treated like one without a device.
        if (host_.waveOutDevices() < 1) {
            host_.messageBox(deviceMessage(QT_TR_NOOP("CANNOT DETECT ANY DEVICE THAT CAN PLAY SOUND FILES")),
                             MsgBoxStyle::Exclamation, tr("Sound Setup Error"));
            return;
        }
        method = SoundMethods::WaveFiles;
    } else if (optSound_[1]->isChecked()) {
        method = SoundMethods::Speaker;
    }
    data_.State.SoundMethod = method;
    data_.StoredSoundMethod.reset();  // the player's own choice now, to be stored as made
    data_.WaveDevicesAwaited = false;  // and no later answer about devices overrides it
    for (std::size_t i = 0; i < chkSound_.size(); ++i)
        data_.Sound[i] = chkSound_[i]->isChecked() ? Int16(1) : Int16(0);
    accept();
}

void frmSound::cmdCancel_Click()
{
    reject();
}

}  // namespace pindrax
