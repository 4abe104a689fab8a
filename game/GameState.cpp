/*
 * Renders a card cell as text, keeping a scored 0 visible.
 */
#include "game/GameState.h"

namespace pindrax {

QString cellText(const CellValue &cell)
{
    return cell ? QString::number(*cell) : QString();
}

}  // namespace pindrax
