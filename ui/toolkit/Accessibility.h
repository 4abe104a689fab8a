#pragma once
// Assistive technology sees some of the game's own controls in a role other
// than the widget they are made of: the continue panel is a button, the card
// cells are table cells. setAccessibleRole marks a widget; the factory that
// installAccessibility() registers gives it that role.

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

#include <functional>

namespace pindrax {

void setAccessibleRole(QWidget *widget, QAccessible::Role role);
// Offers assistive technology the press action on a widget with a clicked()
// signal that Tab does not reach (a die): pressing it is a click.
void setAccessiblePressable(QWidget *widget);
void installAccessibility();

// Sets a widget's accessible name (NameChanged) or description
// (DescriptionChanged) and so raises that event for assistive technology,
// also when the text is the same as before: a message said again is news too.
void announceAccessibleText(QWidget *widget, QAccessible::Event event, const QString &text);

// Runs `handler` whenever the option button becomes the selected one of its
// group: by a click, by the keyboard or by assistive technology's toggle
// action (which selects the button without any click). Selecting the
// button that is already selected changes nothing and runs nothing.
void onSelected(QAbstractButton *button, QObject *context, std::function<void()> handler);

}  // namespace pindrax
