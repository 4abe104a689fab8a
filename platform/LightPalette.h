#pragma once
// The light palette every window of the game is drawn in, whatever the
// desktop's theme: the colours of Qt's own look on a light desktop, fixed.
// The game's windows stand on fixed light backgrounds (the grey of the
// board, the white of the help pages); a dark desktop palette would give
// their texts, menus and buttons light colours on that light ground. The one
// change from Qt's colours is a deeper selection blue, on which white text
// reads (5.3 : 1 rather than 3.7 : 1).

#include <QPalette>

namespace pindrax {

QPalette lightPalette();

// The red of the texts that call for attention (EXIT, the high-score
// congratulation and the new entry's row): a deep red that reads on the
// board's grey at 4.9 : 1, where pure red gives 2.3 : 1.
constexpr QRgb ReadableRed = 0xff990000;

}  // namespace pindrax
