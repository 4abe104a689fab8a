#pragma once
// What the main window shows and the game works on: the current card's 18
// cells, the players' captions and running scores, the dice with their holds,
// the throw button, the continue panel, the status line and the Undo item.
// The card on the window *is* the current player's card, so the game rules
// read and write it here. The main window observes every change and shows it
// at once; tests use a Board without any window.

#include "game/GameState.h"

#include <QString>
#include <array>
#include <vector>

namespace pindrax {

class Board {
public:
    enum class Part {
        Cell,           // index: CardCell
        BoxPointer,     // index: CardCell of a box
        Score,          // index: player
        Player,         // index: player (caption or visibility)
        PlayerSelected, // index: the selected player
        PlayerLayout,   // index: player count the frame is laid out for
        DieTag,         // index: die
        DiePicture,     // index: die
        Hold,           // index: die (button caption, bold, value, die border, hold frame)
        DiceButtons,    // index: -1 (holds, Stand, Clear All Holds enabled)
        Throw,          // index: -1 (enabled, picture)
        ClickPanel,     // index: -1 (caption, visible)
        Status,         // index: -1
        Undo,           // index: -1
        ColourMenu,     // index: the checked colour item 1..3
    };

    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void boardChanged(Part part, int index) = 0;
    };

    struct Die {
        QString tag;             // the face "1".."6", empty before the first throw
        Int16 pictureColour = 0; // sprite column drawn (DiceColour), 0 when cleared
        Int16 pictureFace = 0;   // face drawn, 0 when the picture is cleared
        bool border = false;     // single border while held
    };
    struct HoldButton {
        QString caption = QStringLiteral("Hold");
        bool bold = false;
        Int16 value = 0;         // display setting: 1 held, 0 free
        bool enabled = false;
    };

    Board();

    void setObserver(Observer *observer) { observer_ = observer; }

    // Card cells.
    const QString &cell(int c) const { return cells_.at(c); }
    void setCell(int c, const QString &text);
    bool boxHand(int c) const { return hand_.at(c); }
    void setBoxHand(int c, bool hand);

    // Players.
    const QString &score(int p) const { return scores_.at(p); }
    void setScore(int p, const QString &text);
    const QString &playerCaption(int p) const { return captions_.at(p); }
    void setPlayerCaption(int p, const QString &caption);
    bool playerVisible(int p) const { return playerVisible_.at(p); }
    void setPlayerVisible(int p, bool visible);  // option button and running score
    int selectedPlayer() const { return selected_; }
    void selectPlayer(int p);
    int layoutPlayers() const { return layoutPlayers_; }
    void setLayoutPlayers(int n);

    // Dice and holds.
    const Die &die(int i) const { return dice_.at(i); }
    void setDieTag(int i, const QString &tag);
    void setDiePicture(int i, Int16 colour, Int16 face);  // face 0 clears the picture
    const HoldButton &hold(int i) const { return holds_.at(i); }
    bool isHeld(int i) const { return holds_.at(i).caption != QLatin1String("Hold"); }
    bool holdFrameVisible(int i) const { return holdFrame_.at(i); }
    // Sets all four hold marks of die i together.
    void setHoldMarks(int i, bool held);
    bool standEnabled() const { return standEnabled_; }
    bool clearHoldsEnabled() const { return clearEnabled_; }
    void setHoldEnabled(int i, bool enabled);
    void setStandEnabled(bool enabled);
    void setClearHoldsEnabled(bool enabled);

    // Throw button and continue panel.
    bool throwEnabled() const { return throwEnabled_; }
    void setThrowEnabled(bool enabled);
    bool throwPicture() const { return throwPicture_; }
    void setThrowPicture(bool shown);
    const QString &clickCaption() const { return clickCaption_; }
    bool clickVisible() const { return clickVisible_; }
    void setClickCaption(const QString &caption);
    void setClickVisible(bool visible);

    // Status line and menus.
    const QString &status() const { return status_; }
    void setStatus(const QString &text);
    bool undoEnabled() const { return undoEnabled_; }
    void setUndoEnabled(bool enabled);
    int colourChecked() const { return colourChecked_; }
    void setColourChecked(int item);  // 1 Red, 2 Green, 3 White, 0 none

private:
    void notify(Part part, int index = -1);

    Observer *observer_ = nullptr;
    ScoreCard cells_{};
    std::array<bool, CardCellCount> hand_{};
    std::array<QString, MaxPlayers> scores_;
    std::array<QString, MaxPlayers> captions_;
    std::array<bool, MaxPlayers> playerVisible_{};
    int selected_ = 0;
    int layoutPlayers_ = 6;
    std::array<Die, DiceCount> dice_{};
    std::array<HoldButton, DiceCount> holds_{};
    std::array<bool, DiceCount> holdFrame_{};
    bool standEnabled_ = false;
    bool clearEnabled_ = false;
    bool throwEnabled_ = true;
    bool throwPicture_ = true;
    QString clickCaption_;
    bool clickVisible_ = false;
    QString status_;
    bool undoEnabled_ = false;
    int colourChecked_ = 0;
};

}  // namespace pindrax
