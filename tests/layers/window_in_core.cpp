// Built with the core's include path and libraries only: a rules file that
// reaches for a window must not compile. The test of the layers builds this
// file and expects the compiler to miss the window's headers.
#include "game/Game.h"
#include "ui/frmPindrax.h"
