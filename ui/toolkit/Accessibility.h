#pragma once
// Assistive technology sees some of the game's own controls in a role other
// than the widget they are made of: the continue panel is a button, the card
// cells are table cells. setAccessibleRole marks a widget; the factory that
// installAccessibility() registers gives it that role.

#include <QAccessible>
#include <QWidget>

namespace pindrax {

void setAccessibleRole(QWidget *widget, QAccessible::Role role);
void installAccessibility();

}  // namespace pindrax
