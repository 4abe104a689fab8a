#pragma once
// The celebration of a five of a kind: "  PINDRAX !" (as the language writes
// it: "  ¡PINDRAX!" in Spanish) blinks, shrinks and grows back for 42 ticks
// of a tenth of a second, then the window closes
// itself. When the Pindrax box already holds 50 or more, the window also
// hands out the 100-point bonus and says so in a second line.

#include "game/Game.h"
#include "ui/toolkit/Controls.h"

#include <QDialog>
#include <QTimer>

namespace pindrax {

class frmGroovy : public QDialog {
    Q_OBJECT
public:
    // The text of pnlPindrax at each of the ticks 1..42.
    static constexpr int TickCount = 42;
    static QString tickText(int tick);

    frmGroovy(Game &game, QWidget *parent = nullptr);

    void tmrTimer_Timer();

    // The animation cannot be cut short: Esc and the window manager's close
    // request leave it running until its last tick.
    void reject() override {}

    int animationTick() const { return AnimationTick; }
    QTimer *tmrTimer() const { return tmrTimer_; }
    SSPanel *pnlPindrax() const { return pnlPindrax_; }
    SSPanel *pnlPindrax2() const { return pnlPindrax2_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void fitBonusLine();

    Game &game_;
    Int16 AnimationTick = 0;
    QWidget *client_ = nullptr;
    SSPanel *pnlPindrax_ = nullptr;
    SSPanel *pnlPindrax2_ = nullptr;
    QTimer *tmrTimer_ = nullptr;
};

}  // namespace pindrax
