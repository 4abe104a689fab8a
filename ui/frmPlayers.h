#pragma once
// The multiplayer setup dialog: how many players take part, what they are
// called and who plays each seat (a person or the computer at one of its
// levels). The count is edited in place in the game state while the dialog is
// open; every way of leaving it other than Accept puts the old count back.

#include "game/Game.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace pindrax {

class Frame;
class Label;

class frmPlayers : public QDialog {
    Q_OBJECT
public:
    frmPlayers(Game &game, QWidget *parent = nullptr);

    Frame *Frame1() const { return frame1_; }
    Label *Label1() const { return label1_; }
    QRadioButton *optNumPlayers(int i) const { return optNumPlayers_.at(i); }
    QLineEdit *txtPlayer(int i) const { return txtPlayer_.at(i); }
    Frame *fraSeat() const { return fraSeat_; }
    QComboBox *cboSeat(int i) const { return cboSeat_.at(i); }
    Seat seatChosen(int i) const;
    // Who plays a seat, in the words the seat boxes offer ("Expert Computer"):
    // the other windows name a seat so too.
    static QString seatCaption(Seat seat);
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    Int16 savedPlayerCount() const { return savedPlayerCount_; }

    // Handlers, named after their control and event.
    void optNumPlayers_Click(int index);
    void txtPlayer_GotFocus(int index);
    void txtPlayer_LostFocus(int index);
    void cboSeat_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Every close without Accept (Cancel, Escape, the window's close) ends here.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void applyNameRuleTo(int index);
    bool seatsChanged() const;

    Game &game_;
    Int16 savedPlayerCount_ = 0;
    Frame *frame1_ = nullptr;
    Label *label1_ = nullptr;
    std::array<QRadioButton *, MaxPlayers> optNumPlayers_{};
    std::array<QLineEdit *, MaxPlayers> txtPlayer_{};
    Frame *fraSeat_ = nullptr;
    std::array<QComboBox *, MaxPlayers> cboSeat_{};
    std::array<Seat, MaxPlayers> seatShown_{};  // what each seat box showed before its last change
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

}  // namespace pindrax
