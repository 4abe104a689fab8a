// Random play over the real main window and its real side windows: seeded
// games of one to six players, driven only the way a player drives
// them (clicks on the controls, keys, menu commands, the answers to the
// game's questions, the player setup, the celebration and the high-score
// window). After every action the card on the window is checked against
// totals worked out here from the boxes it shows, every player's running
// score and the high-score table against this test's own account of the
// game, and clicks that must do nothing against a picture of everything
// before them.
//
// PINDRAX_SOAK_GAMES sets how many games to start (default 200, fewer in a
// sanitizer build), PINDRAX_SOAK_SEED the seed. A failure names the seed,
// the game and the last actions taken.

#include "TestSupport.h"
#include "Modal.h"
#include "ScriptedHost.h"
#include "platform/Format.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmPindrax.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <random>

using namespace pindrax;
using pindrax::test::onNextModal;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultGames = 40;
#else
constexpr int DefaultGames = 200;
#endif

using Faces = std::array<int, 5>;
using Box = std::optional<int>;

// The faces run upwards here and Cell1s to Cell6s are taken as consecutive numbers. throwDice
// finds the lowest empty upper box by taking the first match in this list, and turns a box into
// its face with cell - Cell1s + 1.
constexpr std::array<int, 6> UpperBoxes = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s};
constexpr std::array<int, 7> LowerBoxes = {Cell3Kind, Cell4Kind, CellFullHouse, CellLowStraight,
                                           CellHighStraight, CellPindrax, CellChance};

// ---- the rules, worked out again from the dice ---------------------------------

bool hasRun(const std::array<int, 7> &count, int from, int length)
{
    // The index is the face itself, so from + length - 1 must not pass 6. The callers' largest
    // case is from 3 with length 4, which ends on face 6.
    for (int f = from; f < from + length; ++f)
        if (count[std::size_t(f)] == 0)
            return false;
    return true;
}

// Worth of one box for five thrown dice, worked out without asking the game. The dice must be
// faces 1 to 6, so it is called after a throw. Example: 3 3 3 5 5 gives 19 for Cell3Kind, 25 for
// CellFullHouse, 0 for CellLowStraight and 9 for Cell3s. A cell that is no scoring box gives -1.
int boxValue(int cell, const Faces &dice, bool joker)
{
    // Slot 0 stays unused so that a face can index the array directly. The searches below begin at
    // count.begin() + 1 for the same reason.
    std::array<int, 7> count{};
    int sum = 0;
    for (int f : dice) {
        ++count[std::size_t(f)];
        sum += f;
    }
    const int most = *std::max_element(count.begin() + 1, count.end());
    // These look for exactly three and exactly two of a face. Five 4s set neither flag, so they
    // are worth 0 as a full house unless the joker is active, which makes them 25.
    const bool three = std::find(count.begin() + 1, count.end(), 3) != count.end();
    const bool two = std::find(count.begin() + 1, count.end(), 2) != count.end();
    if (cell >= Cell1s && cell <= Cell6s) {
        const int face = cell - Cell1s + 1;
        return face * count[std::size_t(face)];
    }
    switch (cell) {
    case Cell3Kind: return most >= 3 ? sum : 0;
    case Cell4Kind: return most >= 4 ? sum : 0;
    case CellFullHouse: return (three && two) || joker ? 25 : 0;
    // The conditional operator binds more loosely than ||, so the joker is one more way to the
    // full 30 points. A run of five contains a run of four: 2 3 4 5 6 is worth 30 here and 40 in
    // the high straight.
    case CellLowStraight: return hasRun(count, 1, 4) || hasRun(count, 2, 4) || hasRun(count, 3, 4) || joker ? 30 : 0;
    case CellHighStraight: return hasRun(count, 1, 5) || hasRun(count, 2, 5) || joker ? 40 : 0;
    case CellPindrax: return most == 5 ? 50 : 0;
    case CellChance: return sum;
    default: return -1;
    }
}

// The five totals of a card and its running score, from its thirteen boxes.
struct Totals {
    QString upper, bonus, upperSection, lowerSection, grand;
    int running = 0;
};

// A total with nothing to show yet stays an empty text, which is not the same as "0": a zero
// scored in a box counts as filled. Example: with Cell1s at 3 and Cell6s at 18, upper and
// upperSection are "21", the three other texts are empty and running is 21.
Totals totalsOf(const std::array<Box, CardCellCount> &boxes)
{
    Totals t;
    int upper = 0, lower = 0, upperFilled = 0, lowerFilled = 0;
    for (int c : UpperBoxes)
        if (boxes[std::size_t(c)]) {
            upper += *boxes[std::size_t(c)];
            ++upperFilled;
        }
    for (int c : LowerBoxes)
        if (boxes[std::size_t(c)]) {
            lower += *boxes[std::size_t(c)];
            ++lowerFilled;
        }
    int bonus = 0;
    // The bonus is decided when the sixth upper box is filled, and shows as "0" if it was missed.
    // The limit of 63 equals three of every face: 3 + 6 + 9 + 12 + 15 + 18.
    if (upperFilled == 6) {
        bonus = upper >= 63 ? 35 : 0;
        t.bonus = QString::number(bonus);
    }
    // The bonus counts in the section total but not in the plain upper sum. Boxes adding up to 63
    // show 63, 35 and 98.
    if (upperFilled > 0) {
        t.upper = QString::number(upper);
        t.upperSection = QString::number(upper + bonus);
    }
    if (lowerFilled > 0)
        t.lowerSection = QString::number(lower);
    if (upperFilled == 6 && lowerFilled == 7)
        t.grand = QString::number(upper + bonus + lower);
    // Unlike the texts, the running score is a number from the start: 0 for an empty card. The
    // bonus enters it with the sixth upper box, before the rest of the card is done.
    t.running = upper + bonus + lower;
    return t;
}

// ---- this test's own account of the game -----------------------------------------

enum class Turn { BeforeFirstThrow, Throwing, Choosing, Waiting, GameOver };

struct Entry {
    QString name, date;
    int score = 0;
    bool operator==(const Entry &) const = default;
};

// What the game ought to hold after the actions so far. The action methods update it from the
// rules and from what they did to the window, and check() compares the two. Copying a value from
// the window into it would make that comparison worthless.
struct Account {
    using Card = std::array<Box, CardCellCount>;

    int players = 1;
    std::array<QString, MaxPlayers> names;
    std::array<Card, MaxPlayers> cards{};
    // The player on turn. With several players it moves on as soon as a box is scored, while shown
    // stays on the scorer until the continue panel is clicked. The two therefore differ during
    // Turn::Waiting, and code that reads boxes must choose the right one.
    int current = 0;
    int shown = 0;  // whose card the window shows
    Turn phase = Turn::BeforeFirstThrow;
    // Throws made so far in this turn. It goes back to 0 when the throwing ends, so outside
    // Turn::Throwing it holds 0.
    int throws = 0;
    // A zero means that no throw has been made yet, and check() then leaves that die alone. A new
    // game keeps the old faces.
    Faces dice{};
    std::array<bool, 5> held{};
    bool joker = false;
    bool started = false;  // a box has been scored in this game
    bool ended = false;
    // Undo goes back one scored box. It is switched on by scoring, and off again by the next
    // throw, the continue click, the undo itself, a new game or the end of the game.
    bool undoOn = false;
    // The scorer's whole card as it was before the box was filled. Together with the three values
    // below it is all that undo() has to put back.
    Card undoCard{};
    int undoScorer = 0;
    bool undoJoker = false;
    bool undoStarted = false;
    std::array<Entry, HighScores::Size> table;
    std::optional<QString> status;  // empty when the test does not know it
    std::optional<QString> panel;

    // Throwing alone does not make a game count as in progress; the first scored box does. This
    // decides whether a new game, a changed number of players or a close has to ask its question
    // first.
    bool inProgress() const { return started && !ended; }
    bool complete(int p) const
    {
        const Card &c = cards[std::size_t(p)];
        return std::all_of(BoxCells.begin(), BoxCells.end(), [&](int b) { return c[std::size_t(b)].has_value(); });
    }
    int total(int p) const { return totalsOf(cards[std::size_t(p)]).running; }
    QString name(int p) const { return names[std::size_t(p)]; }

    // The names, the number of players and the high-score table carry over. The joker is not
    // touched either, since throwDice() clears it before the next box can be chosen.
    void newGame()
    {
        for (auto &c : cards)
            c = Card{};
        current = shown = 0;
        phase = Turn::BeforeFirstThrow;
        throws = 0;
        held = {};
        started = ended = false;
        undoOn = false;
        status = name(0) + QStringLiteral(",  Throw The Dice");
        panel.reset();
    }
};

// Everything a player can see or hear, for the clicks that must change nothing.
struct Picture {
    // Filled by Soak::picture() in a fixed order. Two pictures are compared entry by entry, so the
    // order matters only in being the same both times.
    QStringList texts;
    QList<bool> flags;
    int beeps = 0;
    qsizetype messages = 0;
    HighScores scores;
    GameState state;
    Phase phase = Phase::BeforeFirstThrow;
    // The game state is compared through the chosen members below, not as a whole. A member added
    // to GameState that an ignored click could disturb must be added here too, or a change to it
    // goes unnoticed.
    bool operator==(const Picture &o) const
    {
        return texts == o.texts && flags == o.flags && beeps == o.beeps && messages == o.messages
               && scores == o.scores && state.CurrentPlayer == o.state.CurrentPlayer
               && state.PreviousPlayer == o.state.PreviousPlayer && state.ThrowCount == o.state.ThrowCount
               && phase == o.phase && state.JokerActive == o.state.JokerActive
               && state.PlayerCount == o.state.PlayerCount;
    }
};

// Names as typed into the player setup and as the game shows them.
struct NameCase {
    const char *typed;
    const char *shown;  // nullptr: the default "Player n"
};
// The expected forms are written out by hand instead of being computed, so the game's capitalising
// is tested against fixed answers: "CY LEE" must become "Cy Lee". Empty and blank names stand for
// the default.
constexpr NameCase NamePool[] = {
    {"Ann", "Ann"}, {"bob", "Bob"}, {"CY LEE", "Cy Lee"}, {"Di", "Di"}, {"ed o", "Ed O"},
    {"Flo", "Flo"}, {"gus", "Gus"}, {"", nullptr},        {"   ", nullptr}, {"Ida May", "Ida May"},
};

// Plays at random and keeps the account alongside. act() picks an action that suits the phase, the
// action method drives the window and updates a_, and run() then calls check(). The loop ends at
// the first fault. An action method must leave a_ describing the window as it should now look,
// because check() runs straight after it.
class Soak {
public:
    // The choices of dice, actions and names all come from this one generator, so a seed stands
    // for a whole run. Adding or removing a draw anywhere changes what follows it, and old seeds
    // then play other games.
    Soak(quint32 seed, int games) : seed_(seed), games_(games), rng_(seed) {}

    // Plays the games; returns the first fault found, or an empty text.
    QString run();

private:
    // ---- the window ------------------------------------------------------------
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    QString cellText(int c) const { return w_->cell(c)->text(); }

    Picture picture() const;
    void check();
    void fault(const QString &what);
    void note(const QString &action);

    // ---- actions -----------------------------------------------------------------
    void act();
    void throwDice();
    void toggleHold(int die, int route);
    void doubleClickDie(int die);
    void clearHolds();
    void stand();
    void scoreBox(int cell);
    void continueOrNewGame();
    void undo();
    void newGameCommand();
    void playerSetup();
    void viewHighScores();
    void closeWindow();
    void checkStoredTable(const QString &when);
    void mustChangeNothing(const QString &what, const std::function<void()> &action);
    void noOpClick();

    void gameEnd();
    void enterName(QWidget *modal);
    // Gives 0 to n - 1. The distribution needs n to be at least 1, so a list must not be empty
    // when its size is passed in.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    void expectQuestion(bool asked, const QString &text, qsizetype before);

    quint32 seed_;
    int games_;
    std::mt19937 rng_;
    // Starts at 1 because the window opens with a game ready to play. It goes up when the next one
    // begins.
    int gamesStarted_ = 1;
    int gamesFinished_ = 0;
    int actions_ = 0;
    int celebrations_ = 0;
    int bonuses_ = 0;
    int jokers_ = 0;
    int entries_ = 0;
    int questions_ = 0;
    int exactly63_ = 0;
    int exactly62_ = 0;
    std::deque<QString> recent_;
    QStringList faults_;

    // The window is built on references to the two objects above it in use, the data and the host.
    // Members are destroyed in reverse order, so w_ goes first and does not outlive them; keep
    // these three in this order.
    std::unique_ptr<GameData> data_;
    std::unique_ptr<ScriptedHost> host_;
    std::unique_ptr<frmPindrax> w_;
    Account a_;
    // The texts to type, next one first. gameEnd() fills the list before the last box is clicked,
    // and enterName() takes one from the front for each window. An empty text means that the name
    // field is to be cleared.
    QStringList namesToEnter_;  // for the high-score windows of this game end
    // An action raises the expected count before it opens a window, and the handler raises the
    // seen count when the window appears. check() wants them equal, which catches a window that
    // failed to open.
    int modalsExpected_ = 0;
    int modalsSeen_ = 0;

public:
    QString summary() const
    {
        // QString::arg fills the lowest numbered marker still left, so the calls below must follow
        // the order of the numbers in the text.
        return QStringLiteral("%1 games started, %2 played to the end, %3 actions, %4 celebrations "
                              "(%5 with the 100-point bonus), %6 joker choices, %7 high scores named, "
                              "%8 questions answered, %9 upper sections of exactly 63 and %10 of 62")
            .arg(gamesStarted_).arg(gamesFinished_).arg(actions_).arg(celebrations_).arg(bonuses_)
            .arg(jokers_).arg(entries_).arg(questions_).arg(exactly63_).arg(exactly62_);
    }
};

// Called before the action is carried out, so that the last line of a failure report is the action
// that went wrong. The oldest line drops out once there are more than 25.
void Soak::note(const QString &action)
{
    recent_.push_back(QStringLiteral("#%1 %2").arg(actions_).arg(action));
    if (recent_.size() > 25)
        recent_.pop_front();
}

// Keeps the first fault and ignores later ones, which may just follow from it. It does not stop
// anything itself: the rest of the check still runs, and run() looks at the list afterwards.
void Soak::fault(const QString &what)
{
    if (faults_.isEmpty())
        faults_.append(what);
}

// Takes what is on the window along with the sounds, the messages, the scores and the turn state.
// A click that should be ignored must also be silent, which is why the beep count belongs here.
Picture Soak::picture() const
{
    Picture p;
    for (int c = 0; c < CardCellCount; ++c)
        p.texts << w_->cell(c)->text();
    for (int i = 0; i < MaxPlayers; ++i) {
        p.texts << w_->lblScores(i)->text() << w_->optPlayer(i)->text();
        p.flags << w_->optPlayer(i)->isVisible() << w_->optPlayer(i)->isChecked() << w_->lblScores(i)->isVisible();
    }
    for (int i = 0; i < DiceCount; ++i) {
        p.texts << w_->imgDice(i)->tag() << w_->cmdHold(i)->caption();
        p.flags << w_->cmdHold(i)->isEnabled() << w_->shpHold(i)->isVisible();
    }
    for (int c : BoxCells)
        p.flags << (w_->cell(c)->mousePointer() == 99);
    p.texts << w_->pnlStatus()->caption() << w_->pnlClick()->caption();
    p.flags << w_->cmdThrow()->isEnabled() << w_->cmdStand()->isEnabled() << w_->cmdClearHolds()->isEnabled()
            << w_->pnlClick()->isVisible() << w_->mnuGame(3)->isEnabled() << w_->cmdThrow()->picture().isNull();
    p.beeps = host_->beeps;
    p.messages = host_->messages.size();
    p.scores = data_->Scores;
    p.state = data_->State;
    p.phase = w_->game().phase();
    return p;
}

// Everything that the window shows against this test's account, and the
// card's totals against its own boxes.
void Soak::check()
{
    const Account &a = a_;
    // The text is built before the call, even when the check passes. Its arguments must therefore
    // be valid in both cases, as with the missing box value further down that is replaced by an
    // empty QString.
    auto expect = [this](bool ok, const QString &what) {
        if (!ok)
            fault(what);
    };

    // The card on the window, read as a player reads it.
    std::array<Box, CardCellCount> read{};
    // An empty text leaves the box without a value, while "0" is a filled box worth nothing. The
    // totals depend on that difference.
    for (int c : BoxCells) {
        const QString t = cellText(c);
        if (t.isEmpty())
            continue;
        bool ok = false;
        const int v = t.toInt(&ok);
        // Turning the number back into text rejects forms that toInt accepts but the card should
        // not show: "05" reads as 5, and "5" is not "05".
        expect(ok && QString::number(v) == t, QStringLiteral("box %1 shows \"%2\"").arg(c).arg(t));
        read[std::size_t(c)] = v;
    }
    // The totals are worked out from the boxes read off the window, not from the account. A wrong
    // box and a wrong sum are thus found separately, each with its own message.
    const Totals t = totalsOf(read);
    const std::array<std::pair<int, QString>, 5> totals = {{{Cell1Tot, t.upper}, {Cell1Bonus, t.bonus},
                                                            {Cell1STot, t.upperSection},
                                                            {Cell2STot, t.lowerSection}, {CellGrandTot, t.grand}}};
    for (const auto &[cell, want] : totals)
        expect(cellText(cell) == want, QStringLiteral("total cell %1 shows \"%2\", its boxes make \"%3\"")
                                           .arg(cell).arg(cellText(cell), want));
    expect(w_->lblScores(a.shown)->text() == QString::number(t.running),
           QStringLiteral("running score of player %1 is %2, the card on the window makes %3")
               .arg(a.shown + 1).arg(w_->lblScores(a.shown)->text()).arg(t.running));

    // The boxes against this test's account.
    for (int c : BoxCells) {
        // The card of the player shown, who during Turn::Waiting is the one who just scored and
        // not the one on turn.
        const Box want = a.cards[std::size_t(a.shown)][std::size_t(c)];
        expect(read[std::size_t(c)] == want,
               QStringLiteral("box %1 of player %2 shows \"%3\", expected \"%4\"")
                   .arg(c).arg(a.shown + 1).arg(cellText(c), want ? QString::number(*want) : QString()));
        // White while empty, grey once scored.
        expect(w_->cell(c)->backColour() == (want ? LightGrey : White),
               QStringLiteral("box %1 has the wrong background").arg(c));
        // The hand shows over the empty boxes while a box is to be chosen.
        expect((w_->cell(c)->mousePointer() == 99) == (a.phase == Turn::Choosing && !want),
               QStringLiteral("box %1 has the wrong pointer").arg(c));
    }
    // Each player in the game is compared, not just the one whose card is shown, so a score that
    // lands on the wrong player is found at once.
    for (int p = 0; p < a.players; ++p) {
        expect(w_->optPlayer(p)->isVisible() && w_->lblScores(p)->isVisible(),
               QStringLiteral("player %1 is hidden").arg(p + 1));
        expect(w_->optPlayer(p)->text() == a.name(p),
               QStringLiteral("player %1 is called \"%2\", expected \"%3\"").arg(p + 1).arg(w_->optPlayer(p)->text(), a.name(p)));
        expect(w_->lblScores(p)->text() == QString::number(a.total(p)),
               QStringLiteral("running score of player %1 is %2, expected %3")
                   .arg(p + 1).arg(w_->lblScores(p)->text()).arg(a.total(p)));
    }
    for (int p = a.players; p < MaxPlayers; ++p)
        expect(!w_->optPlayer(p)->isVisible() && !w_->lblScores(p)->isVisible(),
               QStringLiteral("player %1 shows").arg(p + 1));

    // The dice and their holds.
    for (int i = 0; i < DiceCount; ++i) {
        if (a.dice[std::size_t(i)] != 0)
            expect(w_->imgDice(i)->tag() == QString::number(a.dice[std::size_t(i)]),
                   QStringLiteral("die %1 shows %2, expected %3").arg(i + 1).arg(w_->imgDice(i)->tag()).arg(a.dice[std::size_t(i)]));
        const bool held = a.held[std::size_t(i)];
        expect(w_->cmdHold(i)->caption() == (held ? QStringLiteral("HELD") : QStringLiteral("Hold"))
                   && w_->shpHold(i)->isVisible() == held,
               QStringLiteral("die %1 should be %2").arg(i + 1).arg(held ? "held" : "free"));
        // Holding makes sense between the first throw and the end of the throwing, so the hold,
        // Stand and Clear All Holds buttons share this one condition.
        expect(w_->cmdHold(i)->isEnabled() == (a.phase == Turn::Throwing),
               QStringLiteral("hold button %1 has the wrong enabled state").arg(i + 1));
    }
    expect(w_->cmdStand()->isEnabled() == (a.phase == Turn::Throwing), QStringLiteral("Stand has the wrong enabled state"));
    expect(w_->cmdClearHolds()->isEnabled() == (a.phase == Turn::Throwing),
           QStringLiteral("Clear All Holds has the wrong enabled state"));

    // Throw button, panel, Undo and the state behind them.
    const bool throwOn = a.phase == Turn::BeforeFirstThrow || a.phase == Turn::Throwing || a.phase == Turn::Waiting;
    // The throw button and the panel follow different rules. While waiting, the button is enabled
    // and the panel shows; after the game the panel shows and the button is off; while a box is to
    // be chosen there is neither.
    expect(w_->cmdThrow()->isEnabled() == throwOn, QStringLiteral("the throw button has the wrong enabled state"));
    const bool panelOn = a.phase == Turn::Waiting || a.phase == Turn::GameOver;
    expect(w_->pnlClick()->isVisible() == panelOn, QStringLiteral("the continue panel has the wrong visibility"));
    expect(w_->cmdThrow()->picture().isNull() == panelOn, QStringLiteral("the throw picture is wrong"));
    // The panel text is compared when the account knows it and the panel is up. After a player
    // setup it is unknown, since the old text may contain an old name.
    if (a.panel && panelOn)
        expect(w_->pnlClick()->caption() == *a.panel,
               QStringLiteral("the panel reads \"%1\", expected \"%2\"").arg(w_->pnlClick()->caption(), *a.panel));
    expect(w_->mnuGame(3)->isEnabled() == a.undoOn, QStringLiteral("Undo is %1").arg(a.undoOn ? "off" : "on"));
    if (a.status)
        expect(w_->pnlStatus()->caption() == *a.status,
               QStringLiteral("the status line reads \"%1\", expected \"%2\"").arg(w_->pnlStatus()->caption(), *a.status));
    const GameState &s = data_->State;
    // Indexed by the value of Turn, so the entries must stand in the same order as the names in
    // that enum. A phase added to one needs its place in the other.
    static constexpr Phase phases[] = {Phase::BeforeFirstThrow, Phase::Throwing, Phase::ChoosingBox,
                                       Phase::WaitingForNext, Phase::GameOver};
    expect(w_->game().phase() == phases[int(a.phase)],
           QStringLiteral("the turn is in phase %1, expected %2").arg(int(w_->game().phase())).arg(int(phases[int(a.phase)])));
    expect(s.PlayerCount == a.players, QStringLiteral("PlayerCount is %1, expected %2").arg(s.PlayerCount).arg(a.players));
    expect(s.CurrentPlayer == a.current, QStringLiteral("CurrentPlayer is %1, expected %2").arg(s.CurrentPlayer).arg(a.current));
    expect(!s.NewHighScore, QStringLiteral("NewHighScore is left set"));
    expect(w_->game().GameInProgress() == a.inProgress(),
           QStringLiteral("the game counts as %1 in progress").arg(a.inProgress() ? "not" : ""));

    // The high-score table.
    for (int i = 1; i <= HighScores::Size; ++i) {
        // The game's table counts from 1 and this test's from 0, hence the i - 1.
        const HighScoreEntry &e = data_->Scores[i];
        const Entry &want = a.table[std::size_t(i - 1)];
        expect(e.Name == want.name && e.Date == want.date && e.Score == want.score,
               QStringLiteral("high score %1 is %2 \"%3\" %4, expected %5 \"%6\" %7")
                   .arg(i).arg(e.Score).arg(e.Name, e.Date).arg(want.score).arg(want.name, want.date));
    }
    // The throw must have used up all the numbers that were queued for it. Leftovers would feed
    // the next throw and make its dice differ from the account, so they are reported here, close
    // to the cause.
    expect(host_->randoms.empty(), QStringLiteral("%1 dice draws were left unused").arg(host_->randoms.size()));
    expect(modalsSeen_ == modalsExpected_,
           QStringLiteral("%1 side windows opened, %2 expected").arg(modalsSeen_).arg(modalsExpected_));
}

// The caller takes before, the number of messages, ahead of its action. Exactly one new message
// with the right text is wanted if asked is true, and none otherwise. The answers are cleared at
// the end so that one left unused cannot answer a later question.
void Soak::expectQuestion(bool asked, const QString &text, qsizetype before)
{
    const qsizetype now = host_->messages.size();
    if (asked) {
        if (now != before + 1 || host_->messages.last().text != text)
            fault(QStringLiteral("the question \"%1\" was not asked").arg(text));
        else
            ++questions_;
    } else if (now != before) {
        fault(QStringLiteral("an unexpected question: \"%1\"").arg(host_->messages.last().text));
    }
    host_->answers.clear();
}

// Compares the window before and after the action. The account is deliberately left as it is, so
// the check() that follows also tests that nothing moved.
void Soak::mustChangeNothing(const QString &what, const std::function<void()> &action)
{
    note(what + QStringLiteral(" (must change nothing)"));
    const Picture before = picture();
    action();
    if (!(picture() == before))
        fault(what + QStringLiteral(" changed something"));
    host_->randoms.clear();
}

// ---- the actions ---------------------------------------------------------------------

void Soak::throwDice()
{
    // The dice are settled first and queued for the window, then the account takes the result, the
    // bonus and the celebration, and after that the button is clicked. The phase and the status
    // line are worked out last from the number of throws.
    Account &a = a_;
    const auto heldBefore = a.held;
    Faces result = a.dice;
    // A few throws make five of a kind on purpose, so that the celebration,
    // its bonus and the joker come up often enough.
    const bool five = chance(0.03);
    int fiveFace = 1 + pick(6);
    // A held die cannot change, so five of a kind must use its face. If dice with different faces
    // are held, the last one sets the face and the throw does not become five of a kind.
    for (int i = 0; i < DiceCount; ++i)
        if (heldBefore[std::size_t(i)])
            fiveFace = a.dice[std::size_t(i)];
    for (int i = 0; i < DiceCount; ++i)
        if (!heldBefore[std::size_t(i)])
            result[std::size_t(i)] = five ? fiveFace : 1 + pick(6);
    // Others make exactly three of the lowest face whose upper box is still
    // empty, so that upper sections of exactly 63, and just either side of
    // it, come up as well.
    const Account::Card &before = a.cards[std::size_t(a.current)];
    // A filled box counts even when it holds 0, since the test is whether there is a value.
    const auto target = std::find_if(UpperBoxes.begin(), UpperBoxes.end(),
                                     [&](int c) { return !before[std::size_t(c)]; });
    // Example: Cell4s is the lowest empty box and one 4 is held. have starts at 1, the first two
    // free dice become 4 and the others get different faces. If three or more are held already, no
    // further 4 is added.
    if (!five && target != UpperBoxes.end() && chance(0.3)) {
        const int face = *target - Cell1s + 1;
        int have = 0;
        for (int i = 0; i < DiceCount; ++i)
            if (heldBefore[std::size_t(i)] && a.dice[std::size_t(i)] == face)
                ++have;
        for (int i = 0; i < DiceCount; ++i) {
            if (heldBefore[std::size_t(i)])
                continue;
            if (have < 3) {
                result[std::size_t(i)] = face;
                ++have;
            } else {
                // With face 4, pick(5) makes the sum 4 to 8, the remainder 4, 5, 0, 1 or 2, and
                // the die 5, 6, 1, 2 or 3. The face itself would need an offset of 5, which
                // pick(5) does not give.
                result[std::size_t(i)] = 1 + (face + pick(5)) % 6;  // any other face
            }
        }
    }
    note(QStringLiteral("throw, dice show %1%2%3%4%5").arg(result[0]).arg(result[1]).arg(result[2]).arg(result[3]).arg(result[4]));
    // Must come before the click, because the window takes its dice from the host while it handles
    // the click.
    host_->queueThrow(result);

    a.undoOn = false;
    a.dice = result;
    a.joker = false;
    // Judged from the final dice and not from the flag five, as a plain random throw can also come
    // out this way and a planned one can be spoiled by mixed holds.
    const bool fiveOfAKind = std::all_of(result.begin(), result.end(), [&](int f) { return f == result[0]; });
    Account::Card &card = a.cards[std::size_t(a.current)];
    if (fiveOfAKind) {
        const Box pindrax = card[CellPindrax];
        // The joker needs the Pindrax box filled, even with 0, and the upper box of the thrown
        // face filled too. Five 4s with Cell4s still empty bring no joker.
        if (pindrax && card[std::size_t(Cell1s + result[0] - 1)])
            a.joker = true;
        // A Pindrax box given up for 0 earns no bonus. The test is for at least 50 because each
        // bonus adds 100 to the same box: 50, 150, 250.
        const bool bonus = pindrax && *pindrax >= 50;
        const QString line = bonus ? a.name(a.current) + QStringLiteral(", You Just Got A 100 Point Bonus !!!") : QString();
        ++modalsExpected_;
        // Set up before the click, since the celebration opens and closes while the click is still
        // being handled. bonus and line are captured by value because their block has ended by the
        // time the handler runs.
        onNextModal(
            [this, bonus, line](QWidget *modal) {
                ++modalsSeen_;
                auto *groovy = qobject_cast<frmGroovy *>(modal);
                if (!groovy) {
                    fault(QStringLiteral("%1 opened instead of the celebration").arg(modal->objectName()));
                    return;
                }
                // The line must be hidden without a bonus. Its text is compared when there is one.
                if (groovy->pnlPindrax2()->isVisible() != bonus
                    || (bonus && groovy->pnlPindrax2()->caption() != line))
                    fault(QStringLiteral("the bonus line is \"%1\"").arg(groovy->pnlPindrax2()->caption()));
                // Its 42 ticks at once: it closes itself after the last.
                for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
                    groovy->tmrTimer_Timer();
            },
            0);
        ++celebrations_;
        if (bonus) {
            card[CellPindrax] = *card[CellPindrax] + 100;
            ++bonuses_;
        }
    }

    click(w_->cmdThrow());

    // Five of a kind ends the throwing at once, even on the first throw. Otherwise the third throw
    // does. In both cases the holds are dropped and the count starts over for the next turn.
    if (fiveOfAKind) {
        a.held = {};
        a.throws = 0;
        a.phase = Turn::Choosing;
        a.status = a.name(a.current) + QStringLiteral(",  You Got Pindrax !  -  Select A Box.");
    } else if (++a.throws == 3) {
        a.held = {};
        a.throws = 0;
        a.phase = Turn::Choosing;
        a.status = a.name(a.current) + QStringLiteral(",  Choose A Score Box");
    } else {
        a.phase = Turn::Throwing;
        a.status = a.name(a.current)
                   + (a.throws == 1 ? QStringLiteral(",  Hold Required Dice, Then Throw Again   (1st Throw, 2 Remaining)")
                                    : QStringLiteral(",  Hold Required Dice, Then Throw Again   (2nd Throw, 1 Remaining)"));
    }
}

// Route 0: the hold button; 1: a click on the die; 2: Space on the focused hold button.
void Soak::toggleHold(int die, int route)
{
    static const char *const routes[] = {"hold button", "die", "Space on hold button"};
    note(QStringLiteral("%1 %2").arg(QLatin1String(routes[route])).arg(die + 1));
    if (route == 0)
        click(w_->cmdHold(die));
    else if (route == 1)
        click(w_->imgDice(die));
    else
        QTest::keyClick(w_->cmdHold(die), Qt::Key_Space);
    // The three routes must do the same thing, so one change to the account serves them all. Were
    // a route to toggle twice or not at all, check() would find the hold wrong.
    a_.held[std::size_t(die)] = !a_.held[std::size_t(die)];
}

// A double-click as the mouse makes it: press, release, then the second press
// reported as a double-click, and its release. Every click toggles once.
void Soak::doubleClickDie(int die)
{
    note(QStringLiteral("double-click on die %1").arg(die + 1));
    QWidget *d = w_->imgDice(die);
    // The account is not changed, as two toggles cancel out. The final state cannot tell two
    // toggles from none, so the sounds are counted as well: one for each.
    const int beeps = host_->beeps;
    QTest::mouseClick(d, Qt::LeftButton);
    QTest::mouseDClick(d, Qt::LeftButton);
    QTest::mouseRelease(d, Qt::LeftButton);
    // Two hold sounds, the hold as it was.
    if (host_->beeps != beeps + 2)
        fault(QStringLiteral("a double-click on a die made %1 sounds").arg(host_->beeps - beeps));
}

void Soak::clearHolds()
{
    note(QStringLiteral("Clear All Holds"));
    click(w_->cmdClearHolds());
    a_.held = {};
}

void Soak::stand()
{
    note(QStringLiteral("Stand"));
    click(w_->cmdStand());
    // Standing leads to the same phase as a third throw, with a status line of its own.
    a_.held = {};
    a_.throws = 0;
    a_.phase = Turn::Choosing;
    a_.status = a_.name(a_.current) + QStringLiteral(",  You Have Decided To Stand.  Choose A Score Box");
}

void Soak::scoreBox(int cell)
{
    Account &a = a_;
    // Worked out before anything is changed, because the joker may be cleared below and the dice
    // and joker of this moment decide the value.
    const int value = boxValue(cell, a.dice, a.joker);
    note(QStringLiteral("box %1 for %2%3").arg(cell).arg(value).arg(a.joker ? " (joker)" : ""));
    if (a.joker && (cell == CellFullHouse || cell == CellLowStraight || cell == CellHighStraight))
        ++jokers_;
    // The snapshot has to be taken before the box is written and the joker cleared, or Undo would
    // bring back the state after the choice.
    a.undoCard = a.cards[std::size_t(a.current)];
    a.undoScorer = a.current;
    a.undoJoker = a.joker;
    a.undoStarted = a.started;
    a.cards[std::size_t(a.current)][std::size_t(cell)] = value;
    // A box in the lower section uses the joker up. An upper box leaves the flag set until the
    // next throw clears it.
    if (cell >= Cell3Kind)
        a.joker = false;
    a.started = true;

    if (cell <= Cell6s) {
        const Totals t = totalsOf(a.cards[std::size_t(a.current)]);
        // The bonus text is there only once all six upper boxes are filled. As this box is an
        // upper one, it is the box that completed the section, so a finished section is not
        // counted again by later lower boxes.
        if (!t.bonus.isEmpty()) {
            if (t.upper == QLatin1String("63"))
                ++exactly63_;
            else if (t.upper == QLatin1String("62"))
                ++exactly62_;
        }
    }
    // Players take turns in order, so when the last one fills the final box, the other cards are
    // full already.
    const bool gameOver = a.complete(a.current) && a.current == a.players - 1;
    // Kept so that a rise in entries_ shows whether gameEnd() placed a score. The store is checked
    // then, without waiting for the window to close.
    const int named = entries_;
    if (gameOver)
        gameEnd();  // sets up the high-score windows the click will open

    if (chance(0.2))
        QTest::keyClick(w_->cell(cell), Qt::Key_Space);
    else
        click(w_->cell(cell));

    if (gameOver) {
        // A named score reaches the store at once, with the whole table.
        if (entries_ > named)
            checkStoredTable(QStringLiteral("after the names were taken"));
        a.phase = Turn::GameOver;
        a.ended = true;
        // The final box cannot be taken back. The current and shown players also stay as they are,
        // on the last player, until a new game starts.
        a.undoOn = false;
        a.panel = QStringLiteral("Click For A New Game");
        ++gamesFinished_;
        return;
    }
    a.undoOn = true;
    // Goes round after the last player: with three players, 2 is followed by 0.
    a.current = (a.current + 1) % a.players;
    // Alone there is nobody to hand over to, so the next turn starts without the panel. With more
    // players the scorer's card stays on the window until the panel is clicked.
    if (a.players < 2) {
        a.phase = Turn::BeforeFirstThrow;
        a.status = a.name(a.current) + QStringLiteral(",  Throw The Dice");
    } else {
        a.phase = Turn::Waiting;
        a.panel = a.name(a.current) + QStringLiteral(",  Click To Continue");
        a.status = a.name(a.current) + QStringLiteral(",  It's Your Go!");
    }
}

// Every final score in player order, each named in the high-score window as
// soon as it enters the table.
void Soak::gameEnd()
{
    // The last box must already be in the account, since the final totals are read here. The table
    // is brought to its final state before the click, and the names that the windows will be given
    // are put aside in the same order.
    Account &a = a_;
    const QString date = formatDate(host_->date);
    QStringList plan;
    a.status = QStringLiteral("Press F2 For Another Game");
    for (int p = 0; p < a.players; ++p) {
        // The table takes at most 32767, the largest signed 16-bit number, so a higher total is
        // cut to that. The running score on the window is not.
        const int score = std::min(a.total(p), 32767);
        // Counts from 1, and 0 means not placed. Only a strictly higher score passes an entry, so
        // a tie goes below the older one: 180 against 200, 180, 150 takes place 3. Equalling the
        // last entry is not enough to get in.
        int position = 0;
        for (int i = 0; i < HighScores::Size && position == 0; ++i)
            if (score > a.table[std::size_t(i)].score)
                position = i + 1;
        if (position == 0)
            continue;
        // Moves the entries down from the bottom, and the last one drops out. Going from the top
        // would copy one entry over all those below it. This is repeated per player, so a later
        // score meets the table as earlier ones left it.
        for (int j = HighScores::Size - 1; j >= position; --j)
            a.table[std::size_t(j)] = a.table[std::size_t(j - 1)];
        // The name: kept as offered, typed over it, or left empty.
        QString name;
        const int how = pick(3);
        if (how == 0)
            name = a.name(p);
        else if (how == 1)
            name = QStringLiteral("Winner %1").arg(pick(100));
        // An empty name is stored as "Unknown", while the plan keeps the empty text, because that
        // is what must be typed.
        const QString stored = name.isEmpty() ? QStringLiteral("Unknown") : name;
        a.table[std::size_t(position - 1)] = Entry{stored, date, score};
        // The congratulation belongs to the last player alone. If an earlier player got in and the
        // last did not, the plain F2 line stays.
        if (p == a.players - 1)
            a.status = QStringLiteral("Congratulations On The High Score ") + a.name(p)
                       + QStringLiteral(" !  -  Press F2 For Another Game");
        ++modalsExpected_;
        ++entries_;
        plan.append(name);
    }
    // Without a placed score no window opens, so no handler may be left waiting: it would catch
    // some later window instead.
    if (plan.isEmpty())
        return;
    namesToEnter_ = plan;
    onNextModal([this](QWidget *modal) { enterName(modal); }, 0);
}

// One high-score window after the other, each opened once the one before has
// closed.
void Soak::enterName(QWidget *modal)
{
    ++modalsSeen_;
    auto *hs = qobject_cast<frmHighScore *>(modal);
    if (!hs || !hs->txtName()->isVisible()) {
        fault(QStringLiteral("%1 opened instead of the high-score entry").arg(modal->objectName()));
        // The wrong window is closed here, as the click that opened it would otherwise not return
        // and the fault could not be reported.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        return;
    }
    // The player comes from the game's own state, because a_.current stays on the last player
    // while the earlier ones are asked too.
    const QString offered = a_.name(data_->State.CurrentPlayer);
    if (hs->txtName()->text() != offered)
        fault(QStringLiteral("the high-score window offers \"%1\", expected \"%2\"").arg(hs->txtName()->text(), offered));
    const QString name = namesToEnter_.takeFirst();
    if (name != offered) {
        // With the old name selected, typing replaces it and Delete clears it. Without the
        // selection the new text would be added to the offered one.
        hs->txtName()->selectAll();
        if (name.isEmpty())
            QTest::keyClick(hs->txtName(), Qt::Key_Delete);
        else
            QTest::keyClicks(hs->txtName(), name);
    }
    // Read before Accept, so this tests that the table row follows the typing.
    if (hs->lblName(hs->newEntryRow())->text() != name)
        fault(QStringLiteral("the new row shows \"%1\" while \"%2\" is typed")
                  .arg(hs->lblName(hs->newEntryRow())->text(), name));
    QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);  // Accept
    QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);  // OK closes
    // Prepares for the next window before this one is left. With no names remaining nothing is set
    // up, and a further window would be unexpected.
    if (!namesToEnter_.isEmpty())
        onNextModal([this](QWidget *next) { enterName(next); }, 0);
}

// The continue panel: the next player's turn, or a new game after the last.
void Soak::continueOrNewGame()
{
    Account &a = a_;
    note(QStringLiteral("click on \"%1\"").arg(w_->pnlClick()->caption()));
    click(w_->pnlClick());
    a.undoOn = false;
    // The account still has the phase from before the click, and that decides what the click
    // meant.
    if (a.phase == Turn::GameOver) {
        a.newGame();
        ++gamesStarted_;
        return;
    }
    // The card of the player on turn comes up now, which ends the time when current and shown
    // differ.
    a.shown = a.current;
    a.phase = Turn::BeforeFirstThrow;
    a.throws = 0;
    a.status = a.name(a.current) + QStringLiteral(",  Throw The Dice");
}

void Soak::undo()
{
    Account &a = a_;
    note(QStringLiteral("Undo"));
    w_->mnuGame(3)->trigger();
    // The card goes back to whoever scored, who need not be the player now on turn. The dice need
    // no restoring: a throw switches Undo off, so they are still the ones this choice was made
    // with.
    a.cards[std::size_t(a.undoScorer)] = a.undoCard;
    a.joker = a.undoJoker;
    a.started = a.undoStarted;
    a.current = a.shown = a.undoScorer;
    a.phase = Turn::Choosing;
    a.undoOn = false;
    a.held = {};
    a.status = a.name(a.current) + QStringLiteral(",  Un-Done Selection,  Choose A New Score Box");
}

// F2 or the menu; while a game is in progress the game asks first.
void Soak::newGameCommand()
{
    Account &a = a_;
    const bool asks = a.inProgress();
    const bool yes = chance(0.5);
    // The key goes to the window only while it is active; otherwise the menu is used. The random
    // draw stands first so that it is made in either case and the later choices of the run stay
    // the same.
    const bool byKey = chance(0.5) && QApplication::activeWindow() == w_.get();
    note(QStringLiteral("New Game by %1%2").arg(byKey ? "F2" : "menu").arg(asks ? (yes ? ", Yes" : ", No") : ""));
    const qsizetype before = host_->messages.size();
    // No has its own path because nothing may change. The picture is taken after the answer is
    // queued and before the command.
    if (asks && !yes) {
        host_->queueAnswer(MsgBoxAnswer::No);
        const Picture was = picture();
        if (byKey)
            QTest::keyClick(w_.get(), Qt::Key_F2);
        else
            w_->mnuGame(1)->trigger();
        Picture now = picture();
        // The question itself is one more message and is expected, so that count is evened out
        // before comparing. expectQuestion() checks it separately.
        now.messages = was.messages;
        if (!(now == was))
            fault(QStringLiteral("No to the new-game question changed something"));
        expectQuestion(true, QStringLiteral("Are You Sure You Want To Quit The Current Game?"), before);
        return;
    }
    if (asks)
        host_->queueAnswer(MsgBoxAnswer::Yes);
    if (byKey)
        QTest::keyClick(w_.get(), Qt::Key_F2);
    else
        w_->mnuGame(1)->trigger();
    expectQuestion(asks, QStringLiteral("Are You Sure You Want To Quit The Current Game?"), before);
    // Reached after Yes and also when no question was due, for example with dice thrown but no box
    // scored yet.
    a.newGame();
    ++gamesStarted_;
}

// The player setup: a number of players and their names, then Accept or
// Cancel. Changing the number during a game asks whether to quit it.
void Soak::playerSetup()
{
    Account &a = a_;
    const int count = 1 + pick(MaxPlayers);
    std::array<const NameCase *, MaxPlayers> typed{};
    for (auto &t : typed)
        t = &NamePool[pick(int(std::size(NamePool)))];
    const bool accept = chance(0.8);
    // Only a different number of players asks. New names with the same number are taken into the
    // running game, and Cancel does not ask at all.
    const bool asks = accept && a.inProgress() && count != a.players;
    const bool yes = chance(0.5);
    note(QStringLiteral("player setup: %1 players, %2%3")
             .arg(count).arg(accept ? "Accept" : "Cancel").arg(asks ? (yes ? ", Yes" : ", No then Cancel") : ""));
    const qsizetype before = host_->messages.size();
    const Picture was = picture();
    const bool byButton = chance(0.5);

    ++modalsExpected_;
    onNextModal(
        [this, count, typed, accept, asks, yes](QWidget *modal) {
            ++modalsSeen_;
            auto *dlg = qobject_cast<frmPlayers *>(modal);
            if (!dlg) {
                fault(QStringLiteral("%1 opened instead of the player setup").arg(modal->objectName()));
                return;
            }
            QTest::mouseClick(dlg->optNumPlayers(count - 1), Qt::LeftButton);
            for (int i = 0; i < count; ++i) {
                QLineEdit *box = dlg->txtPlayer(i);
                // Typed key by key in some cases and set directly in others. An empty name has to
                // be set directly, since typing nothing over a selection would leave the old text
                // in place.
                if (chance(0.3) && !QByteArray(typed[std::size_t(i)]->typed).isEmpty()) {
                    box->selectAll();
                    QTest::keyClicks(box, QLatin1String(typed[std::size_t(i)]->typed));
                } else {
                    box->setText(QLatin1String(typed[std::size_t(i)]->typed));
                }
            }
            if (!accept) {
                QTest::mouseClick(dlg->cmdCancel(), Qt::LeftButton);
                return;
            }
            // Queued right before the click on Accept that brings up the question. Without a
            // question there is no answer to leave behind.
            if (asks)
                host_->queueAnswer(yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No);
            QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
            if (asks && !yes) {
                // The dialog stays open with its choices; Cancel leaves it.
                if (!dlg->isVisible())
                    fault(QStringLiteral("No closed the player setup"));
                QTest::mouseClick(dlg->cmdCancel(), Qt::LeftButton);
            }
        },
        0);
    if (byButton)
        click(w_->cmdOptions());
    else
        w_->mnuGame(7)->trigger();

    expectQuestion(asks,
                   QStringLiteral("Player Details Changed.\rNew Game Required To Include Changes.\r"
                                  "Are You Sure You Want To Quit The Current Game?"),
                   before);
    // Both ways of leaving by Cancel must keep the old players, names and game.
    if (!accept || (asks && !yes)) {
        Picture now = picture();
        now.messages = was.messages;
        now.beeps = was.beeps;  // the button's own sound
        if (!(now == was))
            fault(QStringLiteral("a player setup left without Accept changed something"));
        return;
    }
    // A Yes starts a new game before the new number is set. Without a question the game goes on,
    // with a running card keeping its boxes.
    if (asks) {
        a.newGame();
        ++gamesStarted_;
    }
    // Just the first count names change. Those of the players beyond it stay as they were and are
    // not compared while these players are hidden.
    a.players = count;
    for (int i = 0; i < count; ++i)
        a.names[std::size_t(i)] = typed[std::size_t(i)]->shown ? QLatin1String(typed[std::size_t(i)]->shown)
                                                                : QStringLiteral("Player %1").arg(i + 1);
    // Messages already on screen keep the names they were written with.
    a.status.reset();
    a.panel.reset();
}

// The table from the menu; now and then cleared, with both answers.
void Soak::viewHighScores()
{
    Account &a = a_;
    const bool clear = chance(0.3);
    const bool yes = chance(0.5);
    note(QStringLiteral("view high scores%1").arg(clear ? (yes ? ", clear, Yes" : ", clear, No") : ""));
    ++modalsExpected_;
    onNextModal(
        [this, clear, yes](QWidget *modal) {
            ++modalsSeen_;
            auto *hs = qobject_cast<frmHighScore *>(modal);
            // The same window class serves for viewing and for entering a name. A visible name
            // field means it opened in the wrong mode.
            if (!hs || hs->txtName()->isVisible()) {
                fault(QStringLiteral("%1 opened instead of the high-score table").arg(modal->objectName()));
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->done(QDialog::Rejected);
                return;
            }
            for (int r = 0; r < HighScores::Size; ++r) {
                const Entry &e = a_.table[std::size_t(r)];
                if (hs->lblName(r)->text() != e.name || hs->lblScore(r)->text() != QString::number(e.score)
                    || hs->lblDate(r)->text() != e.date)
                    fault(QStringLiteral("row %1 of the high-score window shows %2 \"%3\" %4")
                              .arg(r + 1).arg(hs->lblScore(r)->text(), hs->lblName(r)->text(), hs->lblDate(r)->text()));
            }
            if (clear) {
                // The count is taken inside the handler because the question comes up while the
                // high-score window is open. After Yes the account gets the same blank entries
                // that run() uses to fill its table.
                const qsizetype before = host_->messages.size();
                host_->queueAnswer(yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No);
                QTest::mouseClick(hs->cmdClearScores(), Qt::LeftButton);
                expectQuestion(true, QStringLiteral("Are You Sure You Want To Clear All The Scores?"), before);
                if (yes)
                    for (Entry &e : a_.table)
                        e = Entry{QStringLiteral("Pindrax"), QString(), 0};
            }
            QTest::mouseClick(hs->cmdOK(), Qt::LeftButton);
        },
        0);
    w_->mnuGame(9)->trigger();
    (void)a;
}

// A click that the game must ignore in the state it is in.
void Soak::noOpClick()
{
    // Collects the clicks that have no effect in the present phase and carries out one of them. A
    // new control or phase needs its condition here to match the rules in check(), or a click that
    // is allowed will be reported as a fault.
    Account &a = a_;
    QList<std::pair<QString, std::function<void()>>> options;
    // Looks at the card shown, because those are the boxes that get clicked. While waiting, that
    // is not the card of the player on turn.
    auto boxes = [&](bool filled) {
        QList<int> list;
        for (int c : BoxCells)
            if (a.cards[std::size_t(a.shown)][std::size_t(c)].has_value() == filled)
                list.append(c);
        return list;
    };
    const QList<int> filled = boxes(true), empty = boxes(false);
    if (!filled.isEmpty()) {
        // A filled box cannot be scored again, so this option holds in every phase, even while a
        // box is being chosen.
        const int c = filled[pick(int(filled.size()))];
        options.append({QStringLiteral("click on filled box %1").arg(c), [this, c] { click(w_->cell(c)); }});
    }
    if (a.phase != Turn::Choosing && !empty.isEmpty()) {
        const int c = empty[pick(int(empty.size()))];
        options.append({QStringLiteral("click on empty box %1 while not choosing").arg(c), [this, c] { click(w_->cell(c)); }});
        options.append({QStringLiteral("Space on empty box %1 while not choosing").arg(c),
                        [this, c] { QTest::keyClick(w_->cell(c), Qt::Key_Space); }});
    }
    if (a.phase != Turn::Throwing) {
        const int d = pick(DiceCount);
        options.append({QStringLiteral("click on die %1 while not throwing").arg(d + 1), [this, d] { click(w_->imgDice(d)); }});
        options.append({QStringLiteral("click on hold button %1 while not throwing").arg(d + 1),
                        [this, d] { click(w_->cmdHold(d)); }});
        options.append({QStringLiteral("click on Stand while not throwing"), [this] { click(w_->cmdStand()); }});
        options.append({QStringLiteral("click on Clear All Holds while not throwing"), [this] { click(w_->cmdClearHolds()); }});
    }
    if (a.phase == Turn::Choosing || a.phase == Turn::GameOver)
        options.append({QStringLiteral("click on the disabled throw button"), [this] { click(w_->cmdThrow()); }});
    if (!a.undoOn)
        options.append({QStringLiteral("Undo while it is off"), [this] { w_->mnuGame(3)->trigger(); }});
    // Another player's button changes nothing while the mark is on the player
    // on turn. (While the next player is awaited the mark is still on the one
    // who scored, and any click puts it on the player on turn.)
    if (a.players > 1 && w_->optPlayer(a.current)->isChecked()) {
        // Steps 1 to players - 1 places on from the current player and so cannot land on that
        // player. With four players and current 2, the result is 3, 0 or 1.
        const int p = (a.current + 1 + pick(a.players - 1)) % a.players;
        if (!w_->optPlayer(p)->isChecked())
            options.append({QStringLiteral("click on player %1's button").arg(p + 1), [this, p] { click(w_->optPlayer(p)); }});
    }
    if (options.isEmpty())
        return;
    const auto &[what, action] = options[pick(int(options.size()))];
    mustChangeNothing(what, action);
}

void Soak::act()
{
    Account &a = a_;
    ++actions_;
    // One draw is divided into bands: 0.3% new game, 0.3% player setup, 0.2% high scores, 5.2%
    // ignored clicks, and 4% Undo if it is on. With Undo off, its band goes to the normal moves.
    // The limits are running sums, so widening one band shifts or narrows the next.
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    // Rare commands in every state.
    if (r < 0.003) {
        newGameCommand();
        return;
    }
    if (r < 0.006) {
        playerSetup();
        return;
    }
    if (r < 0.008) {
        viewHighScores();
        return;
    }
    if (r < 0.06) {
        noOpClick();
        return;
    }
    if (a.undoOn && r < 0.10) {
        undo();
        return;
    }
    switch (a.phase) {
    case Turn::BeforeFirstThrow:
        throwDice();
        break;
    case Turn::Throwing: {
        // Out of 20: 8 throw again, 6 toggle a hold, 1 double-clicks, 1 clears the holds and 4
        // stand.
        const int k = pick(20);
        if (k < 8)
            throwDice();
        else if (k < 14)
            toggleHold(pick(DiceCount), pick(3));
        else if (k < 15)
            doubleClickDie(pick(DiceCount));
        else if (k < 16)
            clearHolds();
        else
            stand();
        break;
    }
    case Turn::Choosing: {
        // Not empty in this phase: the game ends when the last player's card is full, so nobody
        // with a full card comes to choose.
        QList<int> empty;
        for (int c : BoxCells)
            if (!a.cards[std::size_t(a.current)][std::size_t(c)])
                empty.append(c);
        // Half the time the box worth most now (the Pindrax box first for a
        // five of a kind, which brings the 100-point bonus and the joker
        // into play), else any empty box.
        int best = empty[pick(int(empty.size()))];
        // Finds an empty upper box for which the dice show exactly three of its face, for example
        // 12 points in Cell4s. Taking it four times out of five makes the sections near 63 that
        // throwDice() prepares come about.
        const auto three = std::find_if(empty.begin(), empty.end(), [&](int c) {
            return c <= Cell6s && boxValue(c, a.dice, false) == 3 * (c - Cell1s + 1);
        });
        if (three != empty.end() && chance(0.8))
            best = *three;
        else if (chance(0.5))
            for (int c : empty)
                if (boxValue(c, a.dice, a.joker) > boxValue(best, a.dice, a.joker))
                    best = c;
        scoreBox(best);
        break;
    }
    case Turn::Waiting:
    case Turn::GameOver:
        continueOrNewGame();
        break;
    }
}

void Soak::closeWindow()
{
    // With a game in progress the close asks; No keeps the window open.
    const bool asks = a_.inProgress();
    // With a game in progress, both answers are tried: No first, where the window must stay, and
    // then Yes for the second close.
    if (asks) {
        note(QStringLiteral("close, No"));
        const qsizetype before = host_->messages.size();
        host_->queueAnswer(MsgBoxAnswer::No);
        w_->close();
        expectQuestion(true, QStringLiteral("Are You Sure You Want To Quit The Current Game?"), before);
        if (!w_->isVisible())
            fault(QStringLiteral("No to the quit question closed the window"));
        host_->queueAnswer(MsgBoxAnswer::Yes);
    }
    note(QStringLiteral("close"));
    w_->close();
    // Drops an answer that the close did not use, which keeps it from being taken by anything
    // later.
    host_->answers.clear();
    if (w_->isVisible())
        fault(QStringLiteral("the window did not close"));
    // What lasts: the table as this test kept it.
    checkStoredTable(QStringLiteral("after the close"));
}

void Soak::checkStoredTable(const QString &when)
{
    // Looks at the host's store itself and not at the game's table. Every row is compared, so a
    // save that wrote just the new entry after moving the others down would be found.
    for (int i = 1; i <= HighScores::Size; ++i) {
        const Entry &e = a_.table[std::size_t(i - 1)];
        const auto stored = [&](const char *suffix) {
            return host_->store.value(QStringLiteral("HighScores/%1%2").arg(i).arg(QLatin1String(suffix)));
        };
        if (stored("Nm") != e.name || stored("Dt") != e.date || stored("Sc") != QString::number(e.score))
            fault(QStringLiteral("%1 the stored high score %2 is %3 \"%4\" %5")
                      .arg(when).arg(i).arg(stored("Sc"), stored("Nm"), stored("Dt")));
    }
}

QString Soak::run()
{
    // The store is filled before the window is created and loaded, and the same entries go into
    // a_.table. The account and the window thus start from the same scores.
    data_ = std::make_unique<GameData>();
    host_ = std::make_unique<ScriptedHost>();
    // Speaker beeps, so that every sound is counted.
    host_->store.insert(QStringLiteral("Options/Sound"), QStringLiteral("2"));
    // A table that is partly filled already, highest first.
    int score = 150 + pick(150);
    for (int i = 1; i <= HighScores::Size; ++i) {
        const bool filled = i <= 1 + pick(HighScores::Size);
        Entry e{QStringLiteral("Pindrax"), QString(), 0};
        if (filled) {
            e = Entry{QStringLiteral("Old %1").arg(i), QStringLiteral("0%1 Jan 25").arg(i % 9 + 1), score};
            score -= pick(30);
        }
        a_.table[std::size_t(i - 1)] = e;
        host_->store.insert(QStringLiteral("HighScores/%1Sc").arg(i), QString::number(e.score));
        host_->store.insert(QStringLiteral("HighScores/%1Nm").arg(i), e.name);
        host_->store.insert(QStringLiteral("HighScores/%1Dt").arg(i), e.date);
    }
    w_ = std::make_unique<frmPindrax>(*data_, *host_);
    w_->Form_Load();
    w_->show();
    w_->activateWindow();
    if (!QTest::qWaitForWindowExposed(w_.get(), test::deadline(20000)))
        return QStringLiteral("the main window did not show");
    a_.names[0] = QStringLiteral("Player 1");
    for (int p = 1; p < MaxPlayers; ++p)
        a_.names[std::size_t(p)] = QStringLiteral("Player %1").arg(p + 1);
    // The opening status line, which stays until the first action writes another.
    a_.status = QStringLiteral("Press 'Player Options' To Setup Players, Then Throw The Dice");

    // Needs at least one fault in the list. It puts the seed and the number of games in a form
    // that can be given straight to the next run.
    auto failure = [this] {
        QString text = QStringLiteral("seed %1, game %2, action %3: %4\n"
                                      "(again with PINDRAX_SOAK_SEED=%1 PINDRAX_SOAK_GAMES=%5)\nlast actions:\n")
                           .arg(seed_).arg(gamesStarted_).arg(actions_).arg(faults_.first()).arg(games_);
        for (const QString &step : recent_)
            text += QStringLiteral("  ") + step + QLatin1Char('\n');
        return text;
    };
    // A side window that opens when none is expected has nobody to close it:
    // one still open a moment later is a fault, and is closed so that the
    // run can report it instead of hanging.
    QTimer watchdog;
    // A QPointer turns null when its window is deleted, so a new window that happens to get the
    // same address is not taken for the old one.
    QPointer<QWidget> lastModal;
    watchdog.setInterval(250);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [this, &lastModal] {
        QWidget *modal = QApplication::activeModalWidget();
        // The first sight of a window is merely remembered. It becomes a fault if the next tick,
        // 250 ms later, finds it still there, which leaves the regular handlers time to close
        // theirs.
        if (!modal || modal != lastModal) {
            lastModal = modal;
            return;
        }
        fault(QStringLiteral("%1 opened unexpectedly and stayed open").arg(modal->objectName()));
        if (auto *groovy = qobject_cast<frmGroovy *>(modal))
            while (groovy->isVisible())
                groovy->tmrTimer_Timer();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
    });
    // The ticks arrive while a side window runs its own event loop. That is when the test itself
    // is stuck inside a click and could not help.
    watchdog.start();

    // The freshly opened window is checked before the first action, so a fault at the start is not
    // blamed on a move.
    check();
    int reported = 0;
    while (gamesStarted_ <= games_ && faults_.isEmpty()) {
        // Stops on the finished last game. Another action here could start one more than was asked
        // for.
        if (a_.phase == Turn::GameOver && gamesStarted_ == games_)
            break;
        // Each game on its own date, so that the table shows when each score came.
        if (a_.phase == Turn::BeforeFirstThrow && !a_.started)
            host_->date = QDate(2026, 1, 1).addDays(gamesStarted_ % 700);
        act();
        check();
        // The helpers' spent timers, which only an event loop would delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (gamesStarted_ / 500 > reported) {
            reported = gamesStarted_ / 500;
            qInfo("soak: %d games started", gamesStarted_);
        }
    }
    // End inside a game, so that closing the window asks its question.
    for (int extra = 0; extra < 500 && faults_.isEmpty() && !a_.inProgress(); ++extra) {
        act();
        check();
    }
    // After a fault the closing steps are skipped, since the account and the window no longer
    // agree and their messages would add nothing.
    if (faults_.isEmpty()) {
        closeWindow();
        if (faults_.isEmpty())
            return {};
    }
    return failure();
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomPlayOverTheRealWindows();
};

namespace {
// The handler that was in place before, to which all other messages are passed on.
QtMessageHandler testLog = nullptr;

// The offscreen platform notes each fixed-size side window it shows; over
// thousands of games that would crowd out everything else Qt Test reports.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    testLog(type, context, message);
}
}  // namespace

void TestSoak::randomPlayOverTheRealWindows()
{
    testLog = qInstallMessageHandler(dropSizeHintNotes);
    // Puts the old handler back on every way out, including the early return that QVERIFY2 makes
    // on a failure.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(testLog); });
    bool ok = false;
    int games = qEnvironmentVariableIntValue("PINDRAX_SOAK_GAMES", &ok);
    // A missing, unreadable or non-positive number falls back to the default, so a mistyped
    // setting cannot turn the test into one that plays nothing.
    if (!ok || games < 1)
        games = DefaultGames;
    // Without a usable seed a fixed one is taken, so that plain runs repeat the same games.
    quint32 seed = quint32(qEnvironmentVariableIntValue("PINDRAX_SOAK_SEED", &ok));
    if (!ok)
        seed = 20261220;
    QElapsedTimer clock;
    clock.start();
    Soak soak(seed, games);
    const QString failure = soak.run();
    // Printed before the result is tested, so the counts appear for failed runs as well and show
    // how much was covered.
    qInfo("soak: seed %u, %s in %.1f s", seed, qPrintable(soak.summary()), double(clock.elapsed()) / 1000.0);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Written out in place of a Qt Test macro because the time limit has to be in the environment
// before the test runs. The value is in milliseconds and comes to 24 hours; a limit that is
// already set is respected. The fixed style keeps the widgets from depending on the desktop.
int main(int argc, char *argv[])
{
    // A longer run than the default may take longer than Qt Test's five
    // minutes per test function.
    if (qEnvironmentVariableIsSet("PINDRAX_SOAK_GAMES") && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
