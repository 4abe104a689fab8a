#pragma once
// A game on a Model without a main window, for the tests of the side
// windows: the settings read from a store that keeps sound off, and the named
// players seated as the multiplayer dialog leaves them.

#include "ScriptedHost.h"
#include "game/Game.h"

#include <QStringList>

namespace pindrax::test {

struct GameTable {
    GameData data;
    Model model;
    ScriptedHost host;
    Game game{data, model, host};

    explicit GameTable(const QStringList &names = {QStringLiteral("Player 1")})
    {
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
};

}  // namespace pindrax::test
