#pragma once
// The table of the ten best scores. Opened from the menu it shows the table
// and can clear it (view mode); opened at the end of a game for a score that
// has just entered the table it congratulates the player and takes the name
// for the new row (entry mode).

#include "game/Game.h"
#include "ui/toolkit/Controls.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace pindrax {

class frmHighScore : public QDialog {
    Q_OBJECT
public:
    frmHighScore(Game &game, QWidget *parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void txtName_Change();
    void cmdOK_Click();
    void cmdClearScores_Click();

    // The row (0..9) whose name is being entered.
    int newEntryRow() const { return NewEntryRow; }

    Label *Label1(int row) const { return Label1_.at(row); }
    Label *lblName(int row) const { return lblName_.at(row); }
    Label *lblScore(int row) const { return lblScore_.at(row); }
    Label *lblDate(int row) const { return lblDate_.at(row); }
    Frame *frmScores() const { return frmScores_; }
    Label *lblShow1() const { return lblShow1_; }
    Label *lblShow2() const { return lblShow2_; }
    QLineEdit *txtName() const { return txtName_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdClearScores() const { return cmdClearScores_; }

    void done(int result) override;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showTable();
    void setRowColour(int row, QRgb colour);
    void setWindowHeight(int outerTwips);

    Game &game_;
    int NewEntryRow = 0;
    bool activated_ = false;  // the window's first activation has been handled
    Frame *frmScores_ = nullptr;
    Label *Label2_ = nullptr;
    Label *Label3_ = nullptr;
    Label *Label4_ = nullptr;
    std::array<Label *, HighScores::Size> Label1_{};
    std::array<Label *, HighScores::Size> lblName_{};
    std::array<Label *, HighScores::Size> lblScore_{};
    std::array<Label *, HighScores::Size> lblDate_{};
    QPushButton *cmdClearScores_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    Label *lblShow1_ = nullptr;
    Label *lblShow2_ = nullptr;
    QLineEdit *txtName_ = nullptr;
};

}  // namespace pindrax
