#pragma once
// Selects the whole text of the box that holds the keyboard focus, so that
// typing into a name box replaces the name instead of adding to it.

namespace pindrax {

// Works on the focus widget of the active window; when that is not a text
// box (or nothing has the focus) it does nothing.
void SelectAllText();

}  // namespace pindrax
