#include "game/Game.h"

#include "game/History.h"
#include "game/Players.h"
#include "game/Rules.h"
#include "game/StrategyGame.h"
#include "platform/Format.h"
#include "game/Settings.h"
#include "scores/HighScoreTable.h"
#include "sound/Sound.h"

#include <QCoreApplication>

#include <algorithm>

namespace pindrax {

namespace {
const QString PindraxCheck = QStringLiteral("PINDRAX_CHECK");
}

QString quitQuestion()
{
    return QCoreApplication::translate("Game", "Are You Sure You Want To Quit The Current Game?");
}

QString gameResult(const QStringList &names, const QList<int> &scores, bool namingTies)
{
    const qsizetype n = std::min(names.size(), scores.size());
    if (n < 2)
        return {};
    const int best = *std::max_element(scores.begin(), scores.begin() + n);
    QStringList winners;
    for (qsizetype i = 0; i < n; ++i)
        if (scores[i] == best)
            winners << names[i];
    // A list after a colon needs no "and", whose form some languages bend
    // to the word that follows it. One arg() for every marker: a name may
    // hold a "%2" of its own.
    const QString points = QString::number(best);
    if (winners.size() > 1 && !namingTies)
        return best == 1 ? QCoreApplication::translate("Game", "A Tie At 1 Point")
                         : QCoreApplication::translate("Game", "A Tie At %1 Points").arg(points);
    if (winners.size() > 1) {
        const QString tied = winners.join(QStringLiteral(", "));
        return best == 1 ? QCoreApplication::translate("Game", "A Tie At 1 Point: %1").arg(tied)
                         : QCoreApplication::translate("Game", "A Tie At %1 Points: %2").arg(points, tied);
    }
    return best == 1 ? QCoreApplication::translate("Game", "%1 Wins With 1 Point").arg(winners.front())
                     : QCoreApplication::translate("Game", "%1 Wins With %2 Points").arg(winners.front(), points);
}

Game::Game(GameData &data, Model &model, Host &host, GameWindows *windows)
    : d_(data), m_(model), host_(host), windows_(windows)
{
}

void Game::PlaySoundEvent(SoundEvent event)
{
    pindrax::PlaySoundEvent(event, d_.State.SoundMethod, d_.Sound, host_);
}

void Game::addToCell(int cell, int amount)
{
    m_.setCell(cell, m_.cell(cell).value_or(0) + amount);
}

void Game::addToScore(int player, int amount)
{
    m_.setScore(player, m_.score(player) + amount);
}

// ---- start-up -----------------------------------------------------------------

void Game::Load()
{
    GameState &s = d_.State;
    s.DiceColour = 3;
    host_.randomize(host_.secondsSinceMidnight());
    m_.setPhase(Phase::BeforeFirstThrow);
    SetBoxPointers(BoxPointers::Arrow);
    s.CurrentPlayer = 0;
    // From here on a failing step is skipped; the settings and sound checks
    // guard every read themselves and report through their own message box.
    LoadSettings(d_, host_, [this] { m_.colourChanged(); });
    // The device question is answered after the first paint, and where
    // every sound file is there, its answer changes nothing of what the
    // check does (no switch, no message). Where one is missing, the message
    // comes before the window only if there is a device: that one case
    // waits for the answer here, within the host's bound.
    if (d_.WaveDevicesAwaited && s.SoundMethod == SoundMethods::WaveFiles && anySoundFileMissing(host_))
        applyWaveDevices(d_, host_.waveOutDevices());
    if (s.SoundMethod == SoundMethods::WaveFiles)
        CheckSoundFiles(s.SoundMethod, d_.Sound, host_);
    s.PlayerCount = 1;
    // The players of the last run sit down again, where the store has them.
    if (const std::optional<PlayerSetup> players = LoadPlayers(host_))
        seatPlayers(*players);
    m_.setStatus(QCoreApplication::translate("Game", "Press 'Player Options' To Setup Players, Then Throw The Dice"));
}

bool Game::GameInProgress() const
{
    return gameStarted_ && !gameEnded_;
}

// ---- the throw ------------------------------------------------------------------

void Game::cmdThrow_Click()
{
    GameState &s = d_.State;
    // The throw button is disabled while a box must be chosen; the other
    // phases last only inside a move.
    const Phase phase = m_.phase();
    if (phase != Phase::BeforeFirstThrow && phase != Phase::Throwing && phase != Phase::WaitingForNext
        && phase != Phase::GameOver)
        return;
    if (m_.undoAvailable())
        m_.setUndoAvailable(false);
    // The continue panel shows while the next player is awaited and after
    // the game end; its click is this click, and no throw.
    if (phase == Phase::WaitingForNext || phase == Phase::GameOver) {
        PlaySoundEvent(SoundEvent::DiceThrow);
        continueClick();
        return;
    }
    std::array<bool, DiceCount> held{};
    for (int i = 0; i < DiceCount; ++i)
        held[i] = m_.die(i).held;
    m_.setPhase(Phase::Rolling);  // the throw button is disabled meanwhile
    PlaySoundEvent(SoundEvent::DiceThrow);

    // Twenty passes over the free dice; each pass stays on screen for a frame.
    host_.beginRoll();
    for (int pass = 0; pass < 20; ++pass) {
        for (int i = 0; i < DiceCount; ++i) {
            host_.randomize(host_.secondsSinceMidnight());
            const int face = 1 + static_cast<int>(host_.rnd() * 6);
            if (!m_.die(i).held)
                m_.setFace(i, face);
        }
        host_.rollFrame(pass);
    }
    recordThrow(phase == Phase::BeforeFirstThrow, held);
    ++s.ThrowCount;

    const QString who = name(s.CurrentPlayer);
    if (EvaluateDice(PindraxCheck) == 999) {
        m_.setPhase(Phase::Celebrating);
        PlaySoundEvent(SoundEvent::Pindrax);
        if (!m_.isEmpty(CellPindrax)) {
            const int face = m_.die(0).face;
            if (face >= 1 && face <= 6 && !m_.isEmpty(Cell1s + face - 1))
                s.JokerActive = true;
        }
        s.ThrowCount = 0;
        ResetHolds();
        if (windows_)
            windows_->showCelebration();
        SetBoxPointers(BoxPointers::Hand);
        m_.setStatus(QCoreApplication::translate("Game", "%1,  You Got Pindrax !  -  Select A Box.").arg(name(s.CurrentPlayer)));
        return;
    }

    switch (s.ThrowCount) {
    case 1:
        // EnableDiceButtons and the throw button enabled: the dice buttons are
        // enabled exactly while the turn is Throwing.
        m_.setPhase(Phase::Throwing);
        m_.setStatus(QCoreApplication::translate("Game", "%1,  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)").arg(who));
        break;
    case 2:
        m_.setPhase(Phase::Throwing);
        m_.setStatus(QCoreApplication::translate("Game", "%1,  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)").arg(who));
        break;
    default:
        s.ThrowCount = 0;
        ResetHolds();
        SetBoxPointers(BoxPointers::Hand);
        m_.setStatus(QCoreApplication::translate("Game", "%1,  Choose A Score Box").arg(who));
        break;
    }
}

void Game::toggleHold(int index)
{
    m_.setHeld(index, !m_.die(index).held);
    if (windows_)
        windows_->processEvents();
    PlaySoundEvent(SoundEvent::HoldDice);
}

void Game::cmdHold_Click(int index)
{
    // The hold buttons are enabled only while throwing.
    if (m_.phase() != Phase::Throwing)
        return;
    toggleHold(index);
}

void Game::imgDice_Click(int index)
{
    if (m_.phase() != Phase::Throwing)  // cmdHold(0) is not enabled
        return;
    toggleHold(index);
}

void Game::cmdClearHolds_Click()
{
    if (m_.phase() != Phase::Throwing)
        return;
    PlaySoundEvent(SoundEvent::ClearHolds);
    for (int i = 0; i < DiceCount; ++i) {
        m_.setHeld(i, false);
        if (windows_)
            windows_->processEvents();
    }
}

// Releases every hold and shows every die that has a face. The dice buttons
// that the routine leaves disabled (DisableDiceButtons) are disabled by the
// phase its callers move to: celebrating, choosing a box, or a new game.
void Game::ResetHolds()
{
    for (int i = 0; i < DiceCount; ++i)
        m_.setHeld(i, false);
    m_.showDice();
}

void Game::cmdStand_Click()
{
    if (m_.phase() != Phase::Throwing)
        return;
    GameState &s = d_.State;
    if (!turns_[s.CurrentPlayer].empty())
        turns_[s.CurrentPlayer].back().stood = true;
    PlaySoundEvent(SoundEvent::Stand);
    s.ThrowCount = 0;
    ResetHolds();
    SetBoxPointers(BoxPointers::Hand);
    m_.setStatus(QCoreApplication::translate("Game", "%1,  You Have Decided To Stand.  Choose A Score Box").arg(name(s.CurrentPlayer)));
}

// ---- evaluation and scoring -----------------------------------------------------

static Faces tableFaces(const Model &m)
{
    Faces faces{};
    for (int i = 0; i < DiceCount; ++i)
        faces[i] = m.die(i).face;
    return faces;
}

Int16 Game::EvaluateDice(const QString &code)
{
    GameState &s = d_.State;
    const Int16 value = diceValue(code, tableFaces(m_), s.JokerActive);
    s.JokerActive = false;
    SetBoxPointers(BoxPointers::Arrow);
    if (code != PindraxCheck)
        PlaySoundEvent(SoundEvent::SelectDiceGroup);
    return value;
}

Int16 Game::SumOfFace(Int16 face)
{
    const Int16 sum = faceSum(face, tableFaces(m_));
    SetBoxPointers(BoxPointers::Arrow);
    PlaySoundEvent(SoundEvent::SelectDiceGroup);
    return sum;
}

// ChoosingBox and the pointers of the boxes always change together, so the
// phase stands for both: the hand shows over the empty boxes while choosing,
// and the throw button is disabled. Arrow ends the choosing (the box is being
// scored and the throw button comes back); outside the choosing it changes
// nothing.
void Game::SetBoxPointers(BoxPointers mode)
{
    if (mode == BoxPointers::Hand)
        m_.setPhase(Phase::ChoosingBox);
    else if (m_.phase() == Phase::ChoosingBox)
        m_.setPhase(Phase::Scoring);
}

void Game::Box_Click(int cell)
{
    static const std::array<const char *, CardCellCount> codes = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "3K", "4K", "FH", "LS", "HS", "PI", "CH", nullptr, nullptr};
    if (!isBoxCell(cell))
        return;
    GameState &s = d_.State;
    if (m_.phase() != Phase::ChoosingBox || !m_.isEmpty(cell))
        return;

    const ScoreCard before = m_.card();
    SaveUndo(UndoMode::Snapshot);
    gameStarted_ = true;
    Int16 value = 0;
    if (cell <= Cell6s) {
        value = SumOfFace(static_cast<Int16>(cell - Cell1s + 1));
        m_.setCell(cell, value);
        addToCell(Cell1Tot, value);
        addToCell(Cell1STot, value);
    } else {
        value = EvaluateDice(QLatin1String(codes[cell]));
        m_.setCell(cell, value);
        addToCell(Cell2STot, value);
    }
    const int scorer = s.CurrentPlayer;
    recordBox(cell, value, before);
    addToScore(scorer, value);
    EndTurn();
    // A finished game cannot be taken back: its scores have gone to the table.
    // Nor can a computer's box: Undo is there for a person's slip.
    if (!gameEnded_ && !m_.playedByComputer(scorer))
        m_.setUndoAvailable(true);
}

// ---- undo -------------------------------------------------------------------------

void Game::SaveUndo(UndoMode mode)
{
    GameState &s = d_.State;
    if (mode == UndoMode::Snapshot) {
        d_.Undo.cells = m_.card();
        d_.Undo.score = m_.score(s.CurrentPlayer);
        undoJoker_ = s.JokerActive;
        undoStarted_ = gameStarted_;
    } else {
        m_.setCard(d_.Undo.cells);
        m_.setScore(s.PreviousPlayer, d_.Undo.score);
        s.JokerActive = undoJoker_;
        // Taking back the game's first box leaves no game in progress.
        gameStarted_ = undoStarted_;
    }
}

void Game::Undo()
{
    if (!m_.undoAvailable())
        return;
    GameState &s = d_.State;
    m_.setUndoAvailable(false);
    SaveUndo(UndoMode::Restore);
    // The box undone leaves the record too: the turn is open again for its box.
    if (std::vector<TurnRecord> &turns = turns_[s.PreviousPlayer]; !turns.empty()) {
        turns.back().box.reset();
        turns.back().boxValue = 0;
    }
    PlaySoundEvent(SoundEvent::Other);
    s.CurrentPlayer = s.PreviousPlayer;
    // Back to choosing: the throw button is disabled, and a continue panel
    // that was showing goes, giving the throw button its picture back.
    SetBoxPointers(BoxPointers::Hand);
    m_.setStatus(QCoreApplication::translate("Game", "%1,  Un-Done Selection,  Choose A New Score Box").arg(name(s.PreviousPlayer)));
}

// ---- end of turn ------------------------------------------------------------------

void Game::EndTurn()
{
    GameState &s = d_.State;
    bool upperFilled = true;
    for (int c = Cell1s; c <= Cell6s; ++c)
        upperFilled = upperFilled && !m_.isEmpty(c);
    if (m_.isEmpty(Cell1Bonus) && upperFilled) {
        const int total = m_.cell(Cell1Tot).value_or(0);
        if (total >= 63) {
            m_.setCell(Cell1Bonus, 35);
            addToScore(s.CurrentPlayer, 35);
        } else {
            m_.setCell(Cell1Bonus, 0);
        }
        m_.setCell(Cell1STot, total + m_.cell(Cell1Bonus).value_or(0));
    }

    bool lowerFilled = true;
    for (int c = Cell3Kind; c <= CellChance; ++c)
        lowerFilled = lowerFilled && !m_.isEmpty(c);
    if (m_.isEmpty(CellGrandTot) && !m_.isEmpty(Cell1Bonus) && lowerFilled) {
        m_.setCell(CellGrandTot, m_.cell(Cell1STot).value_or(0) + m_.cell(Cell2STot).value_or(0));
        if (s.CurrentPlayer >= s.PlayerCount - 1) {
            gameEnd();
            return;
        }
    }

    StoreCard(CardCopy::Store);
    s.PreviousPlayer = s.CurrentPlayer;
    s.CurrentPlayer = static_cast<Int16>(s.CurrentPlayer + 1);
    if (s.CurrentPlayer >= s.PlayerCount)
        s.CurrentPlayer = 0;

    if (s.PlayerCount < 2) {
        m_.setPhase(Phase::BeforeFirstThrow);
        m_.setStatus(QCoreApplication::translate("Game", "%1,  Throw The Dice").arg(name(s.CurrentPlayer)));
        return;
    }
    // The throw button loses its picture under the panel and stays enabled.
    m_.setPanelText(QCoreApplication::translate("Game", "%1,  Click To Continue").arg(name(s.CurrentPlayer)));
    m_.setPhase(Phase::WaitingForNext);
    m_.setStatus(QCoreApplication::translate("Game", "%1,  It's Your Go!").arg(name(s.CurrentPlayer)));
}

void Game::gameEnd()
{
    GameState &s = d_.State;
    gameEnded_ = true;
    StoreCard(CardCopy::Store);
    // Into the history before the high-score windows open: a run that ends
    // while a name is typed has kept its game all the same.
    recordHistory();
    // Who has won, said first; the high scores' own lines follow it on the
    // status line, and the game-over panel keeps it over its own message.
    if (s.PlayerCount >= 2) {
        QStringList names;
        QList<int> totals;
        for (int i = 0; i < s.PlayerCount; ++i) {
            names << name(i);
            totals << d_.Cards[i][CellGrandTot].value_or(0);
        }
        const QString result = gameResult(names, totals);
        m_.setResult(result, gameResult(names, totals, false));
        m_.setStatus(result);
    }
    // The scores enter the table as it stands now, with what another run
    // of the game may have stored meanwhile.
    refreshHighScores();
    for (int i = 0; i < s.PlayerCount; ++i) {
        s.CurrentPlayer = static_cast<Int16>(i);
        const int total = d_.Cards[i][CellGrandTot].value_or(0);
        CheckHighScore(static_cast<Int16>(std::min(total, 32767)));
    }
    // The throw button is disabled: the game-over phase that the last
    // player's high-score check has entered says so.
}

void Game::StoreCard(CardCopy mode)
{
    const int p = d_.State.CurrentPlayer;
    if (mode == CardCopy::Store)
        d_.Cards[p] = m_.card();
    else
        m_.setCard(d_.Cards[p]);
}

void Game::continueClick()
{
    GameState &s = d_.State;
    if (m_.phase() == Phase::GameOver) {  // the panel reads "Click For A New Game"
        NewGame(NewGameQuestion::AskIfInProgress);
        return;
    }
    m_.selectPlayer(s.CurrentPlayer);
    StoreCard(CardCopy::Restore);
    m_.hideDice();
    // The panel goes, the throw button gets its picture back and is enabled.
    m_.setPhase(Phase::BeforeFirstThrow);
    m_.setStatus(QCoreApplication::translate("Game", "%1,  Throw The Dice").arg(name(s.CurrentPlayer)));
}

// ---- high scores --------------------------------------------------------------------

void Game::CheckHighScore(Int16 score)
{
    GameState &s = d_.State;
    if (s.CurrentPlayer + 1 == s.PlayerCount) {
        m_.setStatus(QCoreApplication::translate("Game", "Press F2 For Another Game"));
        // The panel offers a new game over the throw button, now without its picture.
        m_.setPanelText(QCoreApplication::translate("Game", "Click For A New Game"));
        m_.setPhase(Phase::GameOver);
    }
    const int position = highScorePosition(d_.Scores, score);
    if (position == 0)
        return;
    // The table is the people's: a computer's score would have entered it,
    // and the status line says why it does not.
    if (m_.playedByComputer(s.CurrentPlayer)) {
        m_.setStatus(QCoreApplication::translate("Game", "%1 Is A Computer Player, So No High Score  -  Press F2 For Another Game").arg(name(s.CurrentPlayer)));
        return;
    }
    s.NewHighScore = true;
    m_.setStatus(QCoreApplication::translate("Game", "Congratulations On The High Score %1 !  -  Press F2 For Another Game")
                     .arg(name(s.CurrentPlayer)));
    const QString date = formatDate(host_.today());
    insertHighScore(d_.Scores, position, score, date);
    newEntryPosition_ = position;
    // The entry reaches the store before its window opens, under the name
    // the window offers: a run that ends while the name is typed (a lost
    // display, a crash) keeps it all the same. The table here holds it
    // without a name until one is accepted. Quietly: the unload tries again.
    const QString offered = name(s.CurrentPlayer);
    d_.OwnScores.push_back(OwnEntry{score, date, offered, offered, false});
    newOwnScore_ = static_cast<int>(d_.OwnScores.size()) - 1;
    SaveSettings(d_, host_);
    if (windows_)
        windows_->showHighScores();
    s.NewHighScore = false;
    newEntryPosition_ = 0;
    newOwnScore_ = -1;
}

void Game::nameHighScore(int position, const QString &newName)
{
    if (position < 1 || position > HighScores::Size)
        return;
    d_.Scores[position].Name = newName;
    if (position == newEntryPosition_ && newOwnScore_ >= 0
        && newOwnScore_ < static_cast<int>(d_.OwnScores.size()))
        d_.OwnScores[static_cast<std::size_t>(newOwnScore_)].Name = newName;
    SaveSettings(d_, host_);
}

void Game::clearHighScoreTable()
{
    clearHighScores(d_.Scores);
    // Entries made before the clear are gone with it, here and in the store.
    d_.OwnScores.clear();
    newOwnScore_ = -1;
    d_.ScoresCleared = true;
    SaveSettings(d_, host_);
}

void Game::refreshHighScores()
{
    RefreshHighScores(d_, host_);
}

// ---- new game ---------------------------------------------------------------------------

void Game::NewGame(NewGameQuestion question)
{
    GameState &s = d_.State;
    if (GameInProgress() && question == NewGameQuestion::AskIfInProgress) {
        if (host_.messageBox(quitQuestion(), MsgBoxStyle::YesNo, QStringLiteral("Pindrax")) == MsgBoxAnswer::No)
            return;
    }
    PlaySoundEvent(SoundEvent::Other);
    // The record goes with the game, before the window shows the new one.
    for (auto &turns : turns_)
        turns.clear();
    m_.setCard(ScoreCard{});
    m_.setResult(QString());
    s.ThrowCount = 0;
    ResetHolds();
    // The throw button enabled with its picture, the dice buttons disabled,
    // the panel hidden and every box with the arrow: the first phase of a turn.
    m_.setPhase(Phase::BeforeFirstThrow);
    SetBoxPointers(BoxPointers::Arrow);
    s.CurrentPlayer = 0;
    m_.selectPlayer(0);
    for (auto &card : d_.Cards)
        card.fill(std::nullopt);
    m_.setStatus(QCoreApplication::translate("Game", "%1,  Throw The Dice").arg(name(0)));
    m_.hideDice();
    for (int p = 0; p < MaxPlayers; ++p)
        m_.setScore(p, 0);
    host_.randomize(host_.secondsSinceMidnight());
    // The last game's snapshot must never land on the fresh card.
    m_.setUndoAvailable(false);
    gameStarted_ = false;
    gameEnded_ = false;
}

// ---- menus and buttons ------------------------------------------------------------------

void Game::mnuColour_Click(int index)
{
    if (index < 1 || index > 3)
        return;
    d_.State.DiceColour = colourOfMenuItem(index);
    m_.colourChanged();
    m_.showDice();
}

void Game::optPlayer_Click(int)
{
    m_.selectPlayer(d_.State.CurrentPlayer);
}

void Game::ApplyPlayerLayout()
{
    m_.setLayoutPlayers(d_.State.PlayerCount);
}

void Game::seatPlayers(const PlayerSetup &players)
{
    const int n = std::clamp(players.count, 1, MaxPlayers);
    d_.State.PlayerCount = static_cast<Int16>(n);
    for (int p = 0; p < MaxPlayers; ++p) {
        const auto at = static_cast<std::size_t>(p);
        m_.setSeat(p, p < n ? players.seats[at] : Seat::Person);
        if (p < n)
            m_.setPlayerName(p, players.names[at].isEmpty() ? defaultPlayerName(players.seats[at], p) : players.names[at]);
        m_.setPlayerSeated(p, p < n);
    }
    ApplyPlayerLayout();
}

PlayerSetup Game::players() const
{
    PlayerSetup players;
    players.count = std::clamp<int>(d_.State.PlayerCount, 1, MaxPlayers);
    for (int p = 0; p < players.count; ++p) {
        players.names[static_cast<std::size_t>(p)] = m_.playerName(p);
        players.seats[static_cast<std::size_t>(p)] = m_.seat(p);
    }
    return players;
}

QString Game::PindraxBonus()
{
    const int p = d_.State.CurrentPlayer;
    if (m_.cell(CellPindrax).value_or(0) < 50)
        return {};
    const QString line = QCoreApplication::translate("Game", "%1, You Just Got A 100 Point Bonus !!!").arg(name(p));
    addToCell(CellPindrax, 100);
    addToCell(Cell2STot, 100);
    addToScore(p, 100);
    if (!turns_[p].empty() && !turns_[p].back().throws.empty())
        turns_[p].back().throws.back().bonus = true;
    return line;
}

// ---- the record of the game -------------------------------------------------------

void Game::recordThrow(bool firstOfTurn, const std::array<bool, DiceCount> &held)
{
    std::vector<TurnRecord> &turns = turns_[d_.State.CurrentPlayer];
    if (firstOfTurn || turns.empty() || turns.back().box) {
        TurnRecord turn;
        turn.before = strategyCard(m_.card());
        turns.push_back(std::move(turn));
    }
    ThrowRecord t;
    t.held = held;
    t.dice = strategyDice(m_);
    turns.back().throws.push_back(t);
}

void Game::recordBox(int cell, int value, const ScoreCard &before)
{
    std::vector<TurnRecord> &turns = turns_[d_.State.CurrentPlayer];
    if (turns.empty() || turns.back().box || turns.back().throws.empty()) {
        // Dice that came to the table without a throw of this turn (only a
        // test puts them there): taken as thrown once, and stood on.
        TurnRecord turn;
        turn.before = strategyCard(before);
        ThrowRecord t;
        t.dice = strategyDice(m_);
        turn.throws.push_back(t);
        turn.stood = true;
        turns.push_back(std::move(turn));
    }
    const auto box = std::find(BoxCells.begin(), BoxCells.end(), cell);
    turns.back().box = static_cast<strategy::Box>(box - BoxCells.begin());
    turns.back().boxValue = value;
}

bool Game::hasRecord() const
{
    return std::any_of(turns_.begin(), turns_.end(), [](const auto &turns) { return !turns.empty(); });
}

PlayRecord Game::record() const
{
    PlayRecord r;
    const int count = std::clamp<int>(d_.State.PlayerCount, 0, MaxPlayers);
    for (int p = 0; p < count; ++p) {
        PlayerRecord player;
        player.name = m_.playerName(p);
        player.seat = m_.seat(p);
        player.turns = turns_[p];
        r.players.push_back(std::move(player));
    }
    return r;
}

void Game::recordHistory()
{
    const PlayRecord r = record();
    const int seconds = std::clamp(static_cast<int>(host_.secondsSinceMidnight()), 0, 86399);
    const QString finished = host_.today().toString(QStringLiteral("yyyy-MM-dd"))
                             + QStringLiteral("T%1:%2:%3")
                                   .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                   .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    QByteArray lines;
    for (const PlayerRecord &p : r.players)
        if (p.complete())
            lines += history::line(p, finished, static_cast<int>(r.players.size()));
    // A history that cannot take the game is said once on standard error by
    // the host; the game goes on. When the history has to be cut back, only
    // lines the statistics can read are kept.
    if (!lines.isEmpty())
        host_.appendHistory(lines, history::isKept);
}

}  // namespace pindrax
