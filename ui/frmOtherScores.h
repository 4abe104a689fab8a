#pragma once
// The score-card viewer: every player with the running score on the left, and
// on the right the card a chosen player left at the end of the last turn, as
// PlayerCards holds it. It reads the game and changes nothing outside itself.

#include "game/Game.h"
#include "ui/toolkit/Controls.h"

#include <QDialog>
#include <QRadioButton>
#include <array>

namespace pindrax {

class Frame;
class Label;
class SSCommand;
class SSPanel;

class frmOtherScores : public QDialog {
    Q_OBJECT
public:
    frmOtherScores(Game &game, QWidget *parent = nullptr);

    SSPanel *SSPanel6() const { return panel6_; }
    Frame *fraPlayer() const { return fraPlayer_; }
    Label *Label1() const { return label1_; }
    QRadioButton *optPlayer(int i) const { return optPlayer_.at(i); }
    Label *lblScores(int i) const { return lblScores_.at(i); }
    Frame *fraBlock1() const { return fraBlock1_; }
    Label *cell(int c) const { return cells_.at(c); }
    SSCommand *cmdExit() const { return cmdExit_; }

    // The caption of player i's button and of the card frame as the user
    // reads them (the buttons' own texts protect '&' from becoming a shortcut).
    QString playerCaption(int i) const { return captions_.at(i); }
    QString cardCaption() const { return cardCaption_; }

    // Handlers and routines, named after their control and event.
    void optPlayer_Click(int index);
    void ShowPlayerCard(int player);
    void lblBox_Change(int cell);
    void cmdExit_Click();

private:
    void buildPlayerFrame();
    void buildCard();
    void Form_Load();
    void setPlayerCaption(int i, const QString &caption);
    void setCardCaption(int player);

    Game &game_;
    SSPanel *panel6_ = nullptr;
    Frame *fraPlayer_ = nullptr;
    Label *label1_ = nullptr;
    std::array<NameButton *, MaxPlayers> optPlayer_{};
    std::array<Label *, MaxPlayers> lblScores_{};
    std::array<QString, MaxPlayers> captions_;
    Frame *fraBlock1_ = nullptr;
    QString cardCaption_;
    std::array<Label *, CardCellCount> cells_{};
    SSCommand *cmdExit_ = nullptr;
};

}  // namespace pindrax
