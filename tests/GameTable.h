#pragma once
// A game on a Model without a main window: the settings read from a store
// that keeps sound off, the named players seated as the multiplayer dialog
// leaves them, and side windows stood in for by TestWindows. Moves go through
// the game's own handlers, as the window would make them.

#include "ScriptedHost.h"
#include "game/Game.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace pindrax::test {

using Dice = std::array<int, 5>;

// The side windows as the rules meet them. Without a stand-in of its own a
// celebration does what the real window does to the game: it hands out the
// five-of-a-kind bonus.
struct TestWindows : GameWindows {
    Game *game = nullptr;
    int events = 0;
    int celebrations = 0;
    QStringList bonusLines;
    QList<int> highScorePlayers;           // the player on turn at each opening
    std::function<void()> celebration;     // stands in for the celebration window
    std::function<void()> highScores;      // runs while the high-score window is open

    void processEvents() override { ++events; }
    void showCelebration() override
    {
        ++celebrations;
        if (celebration)
            celebration();
        else
            bonusLines.append(game->PindraxBonus());
    }
    void showHighScores() override
    {
        highScorePlayers.append(game->data().State.CurrentPlayer);
        if (highScores)
            highScores();
    }
};

// One card filled turn by turn: box and the dice thrown for it.
const std::array<std::pair<int, Dice>, 13> FullCard = {{
    {Cell1s, {1, 1, 1, 2, 3}},            // 3
    {Cell2s, {2, 2, 2, 1, 3}},            // 6
    {Cell3s, {3, 3, 3, 1, 2}},            // 9
    {Cell4s, {4, 4, 4, 1, 2}},            // 12
    {Cell5s, {5, 5, 5, 1, 2}},            // 15
    {Cell6s, {6, 6, 6, 1, 2}},            // 18 -> 63, bonus 35
    {Cell3Kind, {6, 6, 6, 5, 5}},         // 28
    {Cell4Kind, {6, 6, 6, 6, 5}},         // 29
    {CellFullHouse, {2, 2, 3, 3, 3}},     // 25
    {CellLowStraight, {1, 2, 3, 4, 6}},   // 30
    {CellHighStraight, {2, 3, 4, 5, 6}},  // 40
    {CellPindrax, {4, 4, 4, 4, 4}},       // 50
    {CellChance, {6, 6, 5, 5, 4}},        // 26
}};
constexpr int FullCardTotal = 63 + 35 + 28 + 29 + 25 + 30 + 40 + 50 + 26;

inline QStringList defaultNames(int players)
{
    QStringList names;
    for (int p = 0; p < players; ++p)
        names << QStringLiteral("Player %1").arg(p + 1);
    return names;
}

struct GameTable {
    GameData data;
    Model model;
    ScriptedHost host;
    TestWindows windows;
    Game game{data, model, host, &windows};

    explicit GameTable(const QStringList &names = {QStringLiteral("Player 1")})
    {
        windows.game = &game;
        host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
        game.Load();
        const int n = int(names.size());
        data.State.PlayerCount = static_cast<Int16>(n);
        for (int p = 0; p < MaxPlayers; ++p)
            model.setPlayerSeated(p, p < n);
        for (int p = 0; p < n; ++p)
            model.setPlayerName(p, names[p]);
        game.ApplyPlayerLayout();
        host.messages.clear();
    }
    explicit GameTable(int players) : GameTable(defaultNames(players)) {}

    // Wave sound on, every event switched on: the played files name the events.
    void hearEvents()
    {
        data.State.SoundMethod = SoundMethods::WaveFiles;
        data.Sound.fill(1);
        host.played.clear();
    }
    QList<int> events() const
    {
        QList<int> result;
        static const QRegularExpression re(QStringLiteral("sound(\\d)\\.snd$"));
        for (const QString &path : host.played)
            result.append(re.match(path).captured(1).toInt());
        return result;
    }

    void throwDice(Dice faces)
    {
        host.queueThrow(faces);
        game.cmdThrow_Click();
    }
    Dice faces() const
    {
        Dice f{};
        for (int i = 0; i < DiceCount; ++i)
            f[i] = model.die(i).face;
        return f;
    }
    // One whole turn: continue if asked, one throw, Stand unless choosing already, the box.
    void scoreTurn(int cell, Dice dice)
    {
        if (panelShown())
            game.pnlClick_Click();
        throwDice(dice);
        if (model.phase() != Phase::ChoosingBox)
            game.cmdStand_Click();
        game.Box_Click(cell);
    }

    // The dice put straight on the table and a box chosen for them, as after
    // a Stand; the waiting player's click comes first if the panel asks for it.
    void scoreBox(int cell, Dice dice = {3, 3, 3, 1, 2})
    {
        if (panelShown())
            game.pnlClick_Click();
        for (int i = 0; i < DiceCount; ++i)
            model.setFace(i, dice[i]);
        model.setPhase(Phase::ChoosingBox);
        game.Box_Click(cell);
    }

    // What the main window shows of the phase.
    bool throwEnabled() const { return throwButtonEnabled(model.phase()); }
    bool throwPicture() const { return throwButtonPicture(model.phase()); }
    bool panelShown() const { return continuePanelShown(model.phase()); }
    bool diceButtons() const { return diceButtonsEnabled(model.phase(), data.State.ThrowCount); }
    int handCount() const
    {
        int n = 0;
        for (int c : BoxCells)
            n += boxShowsHand(model, c) ? 1 : 0;
        return n;
    }
};

}  // namespace pindrax::test
