#pragma once
// The 18-cell score card as the main window and the card viewer show it: two
// sections of three stacked panels, a caption and a cell on every row. Each
// window gives its own sizes; the rows, names and look are the card's own.

#include "game/GameState.h"

#include <QWidget>
#include <array>
#include <functional>

namespace pindrax {

class Label;

// Where the panels and cells stand inside the card's frame, in twips.
struct CardLayout {
    struct Section {
        int left, width;
        std::array<int, 3> heights;  // the three stacked panels, top down
    };
    int top;                          // of the first panel of each section
    std::array<Section, 2> sections;  // upper, lower
    int captionLeft;                  // where a row's caption starts in its panel
    int cellRight;                    // room between a cell and its panel's right edge
};

// Builds the card's panels, captions and cells in frame. The cells are bold,
// centred and bordered, the boxes white and the totals grey; every cell is a
// table cell for assistive technology, named after its caption.
std::array<Label *, CardCellCount> buildScoreCard(QWidget *frame, const CardLayout &layout);

// A box is white while it is empty and grey once it is scored.
void colourBox(Label *box);

// Where an arrow key takes the focus from a box, among the boxes `open`
// says are open: Up and Down to the next open box of its column (the upper
// boxes, Ones to Sixes; the lower, Three of a Kind to Chance), Left and
// Right to the open box of the other column on the nearest row (the upper
// of two as near). -1 where there is none: the focus stays.
enum class CardDirection { Up, Down, Left, Right };
int openBoxToward(const std::function<bool(int)> &open, int cell, CardDirection direction);

}  // namespace pindrax
