/*
 * Stores the table's state and reports changes as they happen: each setter writes its value first
 * and then calls notify, which passes part and index on to the one observer, if set. An observer
 * that reads the model during the call therefore finds the new value. Setters do not compare with
 * the old value, so setting the same value again is reported too. The free functions at the end
 * work out from the phase what the controls show.
 */
#include "game/Model.h"

#include <QCoreApplication>

namespace pindrax {

Model::Model()
{
    // Translated once, at construction; a translator installed later does not change these names.
    for (int p = 0; p < MaxPlayers; ++p)
        names_[p] = QCoreApplication::translate("Players", "Player %1").arg(p + 1);
    seated_[0] = true;
}

void Model::notify(Part part, int index)
{
    if (observer_)
        observer_->modelChanged(part, index);
}

void Model::setPhase(Phase phase)
{
    phase_ = phase;
    notify(Part::Phase);
}

void Model::setCell(int c, const CellValue &value)
{
    // at() throws for a cell out of range, before anything is stored or reported.
    card_.at(c) = value;
    notify(Part::Cell, c);
}

void Model::setCard(const ScoreCard &card)
{
    // An observer reading the whole card during this loop sees new cells up to c and old ones
    // after it.
    for (int c = 0; c < CardCellCount; ++c)
        setCell(c, card[c]);
}

void Model::setScore(int p, int score)
{
    scores_.at(p) = score;
    notify(Part::Score, p);
}

void Model::setPlayerName(int p, const QString &name)
{
    names_.at(p) = name;
    notify(Part::Player, p);
}

void Model::setPlayerSeated(int p, bool seated)
{
    seated_.at(p) = seated;
    notify(Part::Player, p);
}

void Model::setSeat(int p, Seat seat)
{
    seats_.at(p) = seat;
    notify(Part::Player, p);
}

void Model::selectPlayer(int p)
{
    selected_ = p;
    notify(Part::PlayerSelected, p);
}

void Model::setLayoutPlayers(int n)
{
    layoutPlayers_ = n;
    notify(Part::PlayerLayout, n);
}

void Model::setFace(int i, int face)
{
    dice_.at(i).face = face;
    dice_[i].shown = true;
    notify(Part::DieFace, i);
}

void Model::setHeld(int i, bool held)
{
    dice_.at(i).held = held;
    notify(Part::DieHold, i);
}

void Model::showDice()
{
    for (int i = 0; i < DiceCount; ++i) {
        dice_[i].shown = dice_[i].face != 0;
        notify(Part::DieFace, i);
    }
}

void Model::hideDice()
{
    for (int i = 0; i < DiceCount; ++i) {
        dice_[i].shown = false;
        notify(Part::DieFace, i);
    }
}

void Model::setStatus(const QString &text)
{
    status_ = text;
    notify(Part::Status);
}

void Model::setPanelText(const QString &text)
{
    panelText_ = text;
    notify(Part::Panel);
}

void Model::setResult(const QString &text, const QString &brief)
{
    // Both texts are stored before the single notification, so the observer never reads a new
    // result with an old brief.
    result_ = text;
    resultBrief_ = brief;
    notify(Part::Panel);
}

void Model::setUndoAvailable(bool available)
{
    undoAvailable_ = available;
    notify(Part::Undo);
}

bool throwButtonEnabled(Phase phase)
{
    return phase != Phase::Rolling && phase != Phase::ChoosingBox && phase != Phase::GameOver;
}

bool throwButtonPicture(Phase phase)
{
    return !continuePanelShown(phase);
}

bool continuePanelShown(Phase phase)
{
    return phase == Phase::WaitingForNext || phase == Phase::GameOver;
}

bool diceButtonsEnabled(Phase phase, int throwCount)
{
    // While rolling, a throwCount of 0 gives false and 1 gives true.
    return phase == Phase::Throwing || (phase == Phase::Rolling && throwCount > 0);
}

bool boxShowsHand(const Model &model, int cell)
{
    return isBoxCell(cell) && model.phase() == Phase::ChoosingBox && model.isEmpty(cell);
}

}  // namespace pindrax
