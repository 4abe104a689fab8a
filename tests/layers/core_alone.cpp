// The same build as window_in_core.cpp without the window: every core header
// compiles on the core's include path alone.
#include "game/Model.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Players.h"
#include "game/Rules.h"
#include "game/Settings.h"
#include "game/Strategy.h"
#include "game/StrategySim.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "scores/HighScoreTable.h"
#include "sound/Sound.h"
