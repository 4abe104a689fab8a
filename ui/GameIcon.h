#pragma once

#include <QIcon>

namespace pindrax {

// The game's icon in every size the desktop asks for, each drawn for its size.
QIcon gameIcon();

}  // namespace pindrax
