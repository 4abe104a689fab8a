/*
 * Keeps the window's state and reports each write: a setter stores the value first and then calls
 * the observer directly, so the observer can read the new state through the getters. The call
 * names only the part and an index, not the value. Apart from the box pointer, writing an equal
 * value is reported again. Setters that write into an array check the index with at(), which
 * throws std::out_of_range before anything is changed or reported.
 */
#include "game/Board.h"

namespace pindrax {

Board::Board()
{
    for (int p = 0; p < MaxPlayers; ++p) {
        scores_[p] = QStringLiteral("0");
        captions_[p] = QStringLiteral("Player %1").arg(p + 1);
    }
    // Only the first player shows until setPlayerVisible() brings in others.
    playerVisible_[0] = true;
}

void Board::notify(Part part, int index)
{
    if (observer_)
        observer_->boardChanged(part, index);
}

void Board::setCell(int c, const QString &text)
{
    cells_.at(c) = text;
    notify(Part::Cell, c);
}

void Board::setBoxHand(int c, bool hand)
{
    if (hand_.at(c) == hand)
        return;
    // The comparison above has already checked c.
    hand_[c] = hand;
    notify(Part::BoxPointer, c);
}

void Board::setScore(int p, const QString &text)
{
    scores_.at(p) = text;
    notify(Part::Score, p);
}

void Board::setPlayerCaption(int p, const QString &caption)
{
    captions_.at(p) = caption;
    notify(Part::Player, p);
}

void Board::setPlayerVisible(int p, bool visible)
{
    playerVisible_.at(p) = visible;
    notify(Part::Player, p);
}

void Board::selectPlayer(int p)
{
    selected_ = p;
    notify(Part::PlayerSelected, p);
}

void Board::setLayoutPlayers(int n)
{
    layoutPlayers_ = n;
    notify(Part::PlayerLayout, n);
}

void Board::setDieTag(int i, const QString &tag)
{
    dice_.at(i).tag = tag;
    notify(Part::DieTag, i);
}

void Board::setDiePicture(int i, Int16 colour, Int16 face)
{
    Die &d = dice_.at(i);
    // A cleared picture has no colour either: colour 3 with face 0 is stored as 0 and 0.
    d.pictureColour = face ? colour : Int16(0);
    d.pictureFace = face;
    notify(Part::DiePicture, i);
}

void Board::setHoldMarks(int i, bool held)
{
    HoldButton &h = holds_.at(i);
    // isHeld() compares this caption with "Hold", so the wording decides whether the die counts as
    // held.
    h.caption = held ? QStringLiteral("HELD") : QStringLiteral("Hold");
    h.bold = held;
    h.value = held ? 1 : 0;
    // holds_.at(i) has checked i, and these arrays are just as long.
    dice_[i].border = held;
    holdFrame_[i] = held;
    notify(Part::Hold, i);
}

void Board::setHoldEnabled(int i, bool enabled)
{
    holds_.at(i).enabled = enabled;
    notify(Part::DiceButtons);
}

void Board::setStandEnabled(bool enabled)
{
    standEnabled_ = enabled;
    notify(Part::DiceButtons);
}

void Board::setClearHoldsEnabled(bool enabled)
{
    clearEnabled_ = enabled;
    notify(Part::DiceButtons);
}

void Board::setThrowEnabled(bool enabled)
{
    throwEnabled_ = enabled;
    notify(Part::Throw);
}

void Board::setThrowPicture(bool shown)
{
    throwPicture_ = shown;
    notify(Part::Throw);
}

void Board::setClickCaption(const QString &caption)
{
    clickCaption_ = caption;
    notify(Part::ClickPanel);
}

void Board::setClickVisible(bool visible)
{
    clickVisible_ = visible;
    notify(Part::ClickPanel);
}

void Board::setStatus(const QString &text)
{
    status_ = text;
    notify(Part::Status);
}

void Board::setUndoEnabled(bool enabled)
{
    undoEnabled_ = enabled;
    notify(Part::Undo);
}

void Board::setColourChecked(int item)
{
    colourChecked_ = item;
    notify(Part::ColourMenu, item);
}

}  // namespace pindrax
