#include "game/Game.h"

#include "game/Rules.h"
#include "platform/Format.h"
#include "game/Settings.h"
#include "scores/HighScoreTable.h"
#include "sound/Sound.h"

#include <algorithm>

namespace pindrax {

namespace {
const QString PindraxCheck = QStringLiteral("PINDRAX_CHECK");
const QString NewGameCaption = QStringLiteral("Click For A New Game");
}

Game::Game(GameData &data, Board &board, Host &host, GameWindows *windows)
    : d_(data), b_(board), host_(host), windows_(windows)
{
}

void Game::PlaySoundEvent(SoundEvent event)
{
    pindrax::PlaySoundEvent(event, d_.State.SoundMethod, d_.Sound, host_);
}

void Game::addToCell(int cell, int amount)
{
    b_.setCell(cell, cellText(cellNumber(b_.cell(cell)) + amount));
}

void Game::addToScore(int player, int amount)
{
    b_.setScore(player, cellText(cellNumber(b_.score(player)) + amount));
}

// ---- start-up -----------------------------------------------------------------

void Game::Load()
{
    GameState &s = d_.State;
    s.DiceColour = 3;
    host_.randomize(host_.secondsSinceMidnight());
    s.ChoosingBox = false;
    SetBoxPointers(0);
    s.CurrentPlayer = 0;
    // From here on a failing step is skipped; the settings and sound checks
    // guard every read themselves and report through their own message box.
    LoadSettings(d_, host_, [this] { MarkColourMenu(); });
    if (s.SoundMethod == SoundMethods::WaveFiles)
        CheckSoundFiles(s.SoundMethod, d_.Sound, host_);
    s.PlayerCount = 1;
    b_.setStatus(QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice"));
}

bool Game::GameInProgress() const
{
    return gameStarted_ && !gameEnded_;
}

// ---- the throw ------------------------------------------------------------------

void Game::cmdThrow_Click()
{
    GameState &s = d_.State;
    if (b_.undoEnabled())
        b_.setUndoEnabled(false);
    b_.setThrowEnabled(false);
    PlaySoundEvent(SoundEvent::DiceThrow);
    if (b_.clickVisible()) {
        continueClick();
        return;
    }

    // Twenty passes over the free dice; each pass stays on screen for a frame.
    for (int pass = 0; pass < 20; ++pass) {
        for (int i = 0; i < DiceCount; ++i) {
            host_.randomize(host_.secondsSinceMidnight());
            const auto face = static_cast<Int16>(1 + static_cast<int>(host_.rnd() * 6));
            if (b_.hold(i).caption == QLatin1String("Hold")) {
                b_.setDieTag(i, QString::number(face));
                DrawDie(i, face);
            }
        }
        host_.rollFrame();
    }
    ++s.ThrowCount;

    const QString who = name(s.CurrentPlayer);
    if (EvaluateDice(PindraxCheck) == 999) {
        PlaySoundEvent(SoundEvent::Pindrax);
        if (!b_.cell(CellPindrax).isEmpty()) {
            const int face = b_.die(0).tag.toInt();
            if (face >= 1 && face <= 6 && !b_.cell(Cell1s + face - 1).isEmpty())
                s.JokerActive = true;
        }
        s.ThrowCount = 0;
        ResetHolds();
        if (windows_)
            windows_->showCelebration();
        b_.setThrowEnabled(false);
        s.ChoosingBox = true;
        SetBoxPointers(-1);
        b_.setStatus(name(s.CurrentPlayer) + QStringLiteral(",  You Got Pindrax !  -  Select A Box."));
        return;
    }

    switch (s.ThrowCount) {
    case 1:
        EnableDiceButtons();
        b_.setThrowEnabled(true);
        b_.setStatus(who + QStringLiteral(",  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)"));
        break;
    case 2:
        b_.setThrowEnabled(true);
        b_.setStatus(who + QStringLiteral(",  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)"));
        break;
    default:
        s.ThrowCount = 0;
        ResetHolds();
        b_.setThrowEnabled(false);
        s.ChoosingBox = true;
        SetBoxPointers(-1);
        b_.setStatus(who + QStringLiteral(",  Choose A Score Box"));
        break;
    }
}

void Game::DrawDie(int die, Int16 face)
{
    b_.setDiePicture(die, d_.State.DiceColour, face);
}

void Game::toggleHold(int index)
{
    b_.setHoldMarks(index, !b_.isHeld(index));
    DrawDie(index, static_cast<Int16>(b_.die(index).tag.toInt()));
    if (windows_)
        windows_->processEvents();
    PlaySoundEvent(SoundEvent::HoldDice);
}

void Game::cmdHold_Click(int index)
{
    toggleHold(index);
}

void Game::imgDice_Click(int index)
{
    if (!b_.hold(0).enabled)
        return;
    toggleHold(index);
}

void Game::cmdClearHolds_Click()
{
    PlaySoundEvent(SoundEvent::ClearHolds);
    for (int i = 0; i < DiceCount; ++i) {
        b_.setHoldMarks(i, false);
        DrawDie(i, static_cast<Int16>(b_.die(i).tag.toInt()));
        if (windows_)
            windows_->processEvents();
    }
}

void Game::EnableDiceButtons()
{
    for (int i = 0; i < DiceCount; ++i)
        b_.setHoldEnabled(i, true);
    b_.setStandEnabled(true);
    b_.setClearHoldsEnabled(true);
}

void Game::DisableDiceButtons()
{
    for (int i = 0; i < DiceCount; ++i)
        b_.setHoldEnabled(i, false);
    b_.setStandEnabled(false);
    b_.setClearHoldsEnabled(false);
}

void Game::ResetHolds()
{
    EnableDiceButtons();
    for (int i = 0; i < DiceCount; ++i) {
        b_.setHoldMarks(i, false);
        if (!b_.die(i).tag.isEmpty())
            DrawDie(i, static_cast<Int16>(b_.die(i).tag.toInt()));
    }
    DisableDiceButtons();
}

void Game::cmdStand_Click()
{
    GameState &s = d_.State;
    PlaySoundEvent(SoundEvent::Stand);
    s.ThrowCount = 0;
    ResetHolds();
    b_.setThrowEnabled(false);
    s.ChoosingBox = true;
    SetBoxPointers(-1);
    b_.setStatus(name(s.CurrentPlayer) + QStringLiteral(",  You Have Decided To Stand.  Choose A Score Box"));
}

// ---- evaluation and scoring -----------------------------------------------------

static Faces tableFaces(const Board &b)
{
    std::array<QString, DiceCount> tags;
    for (int i = 0; i < DiceCount; ++i)
        tags[i] = b.die(i).tag;
    return facesFromTags(tags);
}

Int16 Game::EvaluateDice(const QString &code)
{
    GameState &s = d_.State;
    const Int16 value = diceValue(code, tableFaces(b_), s.JokerActive);
    s.ChoosingBox = false;
    s.JokerActive = false;
    SetBoxPointers(0);
    b_.setThrowEnabled(true);
    if (code != PindraxCheck)
        PlaySoundEvent(SoundEvent::SelectDiceGroup);
    return value;
}

Int16 Game::SumOfFace(Int16 face)
{
    const Int16 sum = faceSum(face, tableFaces(b_));
    d_.State.ChoosingBox = false;
    SetBoxPointers(0);
    b_.setThrowEnabled(true);
    PlaySoundEvent(SoundEvent::SelectDiceGroup);
    return sum;
}

void Game::SetBoxPointers(Int16 mode)
{
    for (int cell : BoxCells) {
        if (mode == -1) {
            if (b_.cell(cell).isEmpty())
                b_.setBoxHand(cell, true);
        } else {
            b_.setBoxHand(cell, false);
        }
    }
}

void Game::Box_Click(int cell)
{
    static const std::array<const char *, CardCellCount> codes = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "3K", "4K", "FH", "LS", "HS", "PI", "CH", nullptr, nullptr};
    if (!isBoxCell(cell))
        return;
    GameState &s = d_.State;
    if (!s.ChoosingBox || !b_.cell(cell).isEmpty())
        return;

    SaveUndo(1);
    gameStarted_ = true;
    if (cell <= Cell6s) {
        const Int16 value = SumOfFace(static_cast<Int16>(cell - Cell1s + 1));
        b_.setCell(cell, cellText(value));
        addToCell(Cell1Tot, value);
        addToCell(Cell1STot, value);
    } else {
        const Int16 value = EvaluateDice(QLatin1String(codes[cell]));
        b_.setCell(cell, cellText(value));
        addToCell(Cell2STot, value);
    }
    addToScore(s.CurrentPlayer, cellNumber(b_.cell(cell)));
    EndTurn();
    // A finished game cannot be taken back: its scores have gone to the table.
    if (!gameEnded_)
        b_.setUndoEnabled(true);
}

// ---- undo -------------------------------------------------------------------------

void Game::SaveUndo(Int16 mode)
{
    GameState &s = d_.State;
    if (mode == 1) {
        for (int c = 0; c < CardCellCount; ++c)
            d_.Undo[c] = b_.cell(c);
        d_.Undo[CardCellCount] = b_.score(s.CurrentPlayer);
        undoJoker_ = s.JokerActive;
        undoStarted_ = gameStarted_;
    } else if (mode == 2) {
        for (int c = 0; c < CardCellCount; ++c)
            b_.setCell(c, d_.Undo[c]);
        b_.setScore(s.PreviousPlayer, d_.Undo[CardCellCount]);
        s.JokerActive = undoJoker_;
        // Taking back the game's first box leaves no game in progress.
        gameStarted_ = undoStarted_;
    }
}

void Game::Undo()
{
    GameState &s = d_.State;
    b_.setUndoEnabled(false);
    SaveUndo(2);
    PlaySoundEvent(SoundEvent::Other);
    s.CurrentPlayer = s.PreviousPlayer;
    s.ChoosingBox = true;
    SetBoxPointers(-1);
    b_.setStatus(name(s.PreviousPlayer) + QStringLiteral(",  Un-Done Selection,  Choose A New Score Box"));
    b_.setThrowEnabled(false);
    if (b_.clickVisible()) {
        b_.setClickVisible(false);
        b_.setThrowPicture(true);
    }
}

// ---- end of turn ------------------------------------------------------------------

void Game::EndTurn()
{
    GameState &s = d_.State;
    bool upperFilled = true;
    for (int c = Cell1s; c <= Cell6s; ++c)
        upperFilled = upperFilled && !b_.cell(c).isEmpty();
    if (b_.cell(Cell1Bonus).isEmpty() && upperFilled) {
        if (cellNumber(b_.cell(Cell1Tot)) >= 63) {
            b_.setCell(Cell1Bonus, QStringLiteral("35"));
            addToScore(s.CurrentPlayer, 35);
        } else {
            b_.setCell(Cell1Bonus, QStringLiteral("0"));
        }
        b_.setCell(Cell1STot, cellText(cellNumber(b_.cell(Cell1Tot)) + cellNumber(b_.cell(Cell1Bonus))));
    }

    bool lowerFilled = true;
    for (int c = Cell3Kind; c <= CellChance; ++c)
        lowerFilled = lowerFilled && !b_.cell(c).isEmpty();
    if (b_.cell(CellGrandTot).isEmpty() && !b_.cell(Cell1Bonus).isEmpty() && lowerFilled) {
        b_.setCell(CellGrandTot, cellText(cellNumber(b_.cell(Cell1STot)) + cellNumber(b_.cell(Cell2STot))));
        if (s.CurrentPlayer >= s.PlayerCount - 1) {
            gameEnd();
            return;
        }
    }

    StoreCard(1);
    s.PreviousPlayer = s.CurrentPlayer;
    s.CurrentPlayer = static_cast<Int16>(s.CurrentPlayer + 1);
    if (s.CurrentPlayer >= s.PlayerCount)
        s.CurrentPlayer = 0;

    if (s.PlayerCount < 2) {
        b_.setStatus(name(s.CurrentPlayer) + QStringLiteral(",  Throw The Dice"));
        return;
    }
    b_.setThrowPicture(false);
    b_.setClickCaption(name(s.CurrentPlayer) + QStringLiteral(",  Click To Continue"));
    b_.setClickVisible(true);
    b_.setStatus(name(s.CurrentPlayer) + QStringLiteral(",  It's Your Go!"));
}

void Game::gameEnd()
{
    GameState &s = d_.State;
    gameEnded_ = true;
    StoreCard(1);
    for (int i = 0; i < s.PlayerCount; ++i) {
        s.CurrentPlayer = static_cast<Int16>(i);
        const int total = cellNumber(d_.Cards[i][CellGrandTot]);
        CheckHighScore(static_cast<Int16>(std::min(total, 32767)));
    }
    b_.setThrowEnabled(false);
}

void Game::StoreCard(Int16 mode)
{
    const int p = d_.State.CurrentPlayer;
    if (mode == 1) {
        for (int c = 0; c < CardCellCount; ++c)
            d_.Cards[p][c] = b_.cell(c);
    } else if (mode == 2) {
        for (int c = 0; c < CardCellCount; ++c)
            b_.setCell(c, d_.Cards[p][c]);
    }
}

void Game::continueClick()
{
    GameState &s = d_.State;
    if (b_.clickCaption() == NewGameCaption) {
        NewGame(-1);
        return;
    }
    b_.selectPlayer(s.CurrentPlayer);
    StoreCard(2);
    b_.setClickVisible(false);
    for (int i = 0; i < DiceCount; ++i)
        b_.setDiePicture(i, 0, 0);
    b_.setThrowPicture(true);
    b_.setStatus(name(s.CurrentPlayer) + QStringLiteral(",  Throw The Dice"));
    b_.setThrowEnabled(true);
}

// ---- high scores --------------------------------------------------------------------

void Game::CheckHighScore(Int16 score)
{
    GameState &s = d_.State;
    if (s.CurrentPlayer + 1 == s.PlayerCount) {
        b_.setStatus(QStringLiteral("Press F2 For Another Game"));
        b_.setThrowPicture(false);
        b_.setClickCaption(NewGameCaption);
        b_.setClickVisible(true);
    }
    const int position = highScorePosition(d_.Scores, score);
    if (position == 0)
        return;
    s.NewHighScore = true;
    b_.setStatus(QStringLiteral("Congratulations On The High Score ") + name(s.CurrentPlayer)
                 + QStringLiteral(" !  -  Press F2 For Another Game"));
    insertHighScore(d_.Scores, position, score, formatDate(host_.today()));
    newEntryPosition_ = position;
    if (windows_)
        windows_->showHighScores();
    s.NewHighScore = false;
    newEntryPosition_ = 0;
}

// ---- new game ---------------------------------------------------------------------------

void Game::NewGame(Int16 askFlag)
{
    GameState &s = d_.State;
    if (GameInProgress() && askFlag == -1) {
        if (host_.messageBox(QStringLiteral("Are You Sure You Want To Quit The Current Game?"),
                             MsgBoxStyle::YesNo, QStringLiteral("Pindrax"))
            == MsgBoxAnswer::No)
            return;
    }
    PlaySoundEvent(SoundEvent::Other);
    for (int c = 0; c < CardCellCount; ++c)
        b_.setCell(c, QString());
    s.ThrowCount = 0;
    ResetHolds();
    b_.setThrowEnabled(true);
    b_.setClearHoldsEnabled(false);
    s.ChoosingBox = false;
    SetBoxPointers(0);
    s.CurrentPlayer = 0;
    b_.selectPlayer(0);
    for (auto &card : d_.Cards)
        card.fill(QString());
    b_.setStatus(name(0) + QStringLiteral(",  Throw The Dice"));
    b_.setClickVisible(false);
    b_.setThrowPicture(true);
    for (int i = 0; i < DiceCount; ++i)
        b_.setDiePicture(i, 0, 0);
    for (int p = 0; p < MaxPlayers; ++p)
        b_.setScore(p, QStringLiteral("0"));
    host_.randomize(host_.secondsSinceMidnight());
    // The last game's snapshot must never land on the fresh card.
    b_.setUndoEnabled(false);
    gameStarted_ = false;
    gameEnded_ = false;
}

// ---- menus and buttons ------------------------------------------------------------------

void Game::mnuColour_Click(int index)
{
    static constexpr Int16 colourOfItem[] = {0, 3, 2, 1};
    if (index < 1 || index > 3)
        return;
    d_.State.DiceColour = colourOfItem[index];
    b_.setColourChecked(index);
    for (int i = 0; i < DiceCount; ++i)
        if (!b_.die(i).tag.isEmpty())
            DrawDie(i, static_cast<Int16>(b_.die(i).tag.toInt()));
}

void Game::MarkColourMenu()
{
    switch (d_.State.DiceColour) {
    case 1: b_.setColourChecked(3); break;
    case 2: b_.setColourChecked(2); break;
    default: b_.setColourChecked(1); break;
    }
}

void Game::optPlayer_Click(int)
{
    b_.selectPlayer(d_.State.CurrentPlayer);
}

void Game::ApplyPlayerLayout()
{
    b_.setLayoutPlayers(d_.State.PlayerCount);
}

QString Game::PindraxBonus()
{
    const int p = d_.State.CurrentPlayer;
    if (cellNumber(b_.cell(CellPindrax)) < 50)
        return {};
    const QString line = name(p) + QStringLiteral(", You Just Got A 100 Point Bonus !!!");
    addToCell(CellPindrax, 100);
    addToCell(Cell2STot, 100);
    addToScore(p, 100);
    return line;
}

}  // namespace pindrax
