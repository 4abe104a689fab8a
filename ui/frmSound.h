#pragma once
// Sound setup: the sound method (none, speaker beeps, wave files), a test
// button for each audible method, and the switches of the eight sound
// events. The dialog edits nothing until Accept; Cancel leaves the game's
// sound settings exactly as they were.

#include "game/GameState.h"
#include "platform/Host.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace pindrax {

class Frame;

class frmSound : public QDialog {
    Q_OBJECT
public:
    frmSound(GameData &data, Host &host, QWidget *parent = nullptr);

    void Form_Load();
    void optSound_Click(int index);
    void cmdTestSpeaker_Click();
    void cmdTestWAV_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QRadioButton *optSound(int i) const { return optSound_.at(i); }
    QCheckBox *chkSound(int i) const { return chkSound_.at(i); }
    QPushButton *cmdTestSpeaker() const { return cmdTestSpeaker_; }
    QPushButton *cmdTestWAV() const { return cmdTestWAV_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

private:
    GameData &data_;
    Host &host_;
    Frame *fraMethod_ = nullptr;
    Frame *fraSounds_ = nullptr;
    std::array<QRadioButton *, 3> optSound_{};
    std::array<QCheckBox *, 8> chkSound_{};
    QPushButton *cmdTestSpeaker_ = nullptr;
    QPushButton *cmdTestWAV_ = nullptr;
    QLabel *Label1_ = nullptr;
    QLabel *Label2_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

}  // namespace pindrax
