#pragma once
// The real main window, loaded with sound off and the given players seated
// as the player setup leaves them. Not shown: each test shows it the way it
// needs (exposed, or active for keys).

#include "ScriptedHost.h"
#include "game/GameState.h"
#include "ui/frmPindrax.h"

#include <QStringList>

namespace pindrax::test {

struct WindowTable {
    GameData data;
    ScriptedHost host;
    frmPindrax w{data, host};

    explicit WindowTable(const QStringList &names)
    {
        host.store.insert(QStringLiteral("Options/Sound"), QStringLiteral("1"));
        w.Form_Load();
        data.State.PlayerCount = static_cast<Int16>(names.size());
        for (int p = 0; p < MaxPlayers; ++p)
            w.model().setPlayerSeated(p, p < names.size());
        for (int p = 0; p < names.size(); ++p)
            w.model().setPlayerName(p, names[p]);
        w.game().ApplyPlayerLayout();
    }
};

}  // namespace pindrax::test
