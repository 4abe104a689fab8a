/*
 * Builds the score card's widgets inside a frame the caller supplies, and answers two later
 * questions about its boxes: which background one has, and where an arrow key leads from one.
 * Fixed tables give each cell its names and its place, and the caller's layout gives the sizes.
 * The builder walks them section by section, panel by panel and row by row, and returns the value
 * labels indexed by cell number. Colouring and navigation keep no state: one reads the label's own
 * caption, the other asks a callback which boxes are open.
 */
#include "ui/ScoreCardView.h"

#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Twips.h"

#include <vector>

namespace pindrax {

namespace {

// A row is 300 twips, a cell 555 x 255.
constexpr int RowPitch = 300;
constexpr int CellWidth = 555;
// Shorter than the row pitch by 45 twips, which is the gap between one cell and the next.
constexpr int CellHeight = 255;

// Each cell of the card: its control name, the caption on its row, and its name
// for assistive technology.
struct CellLook {
    const char *name;
    const char *caption;
    const char *accessibleName;  // when it differs from the caption
};
// Indexed by cell number, so the entries must stand in the order of the Cell constants. The
// captions are only marked for translation here; the lookup happens as the card is built, under
// the same "ScoreCard" context.
constexpr std::array<CellLook, CardCellCount> CellLooks = {{
    {"lbl1s", QT_TRANSLATE_NOOP("ScoreCard", "Ones"), nullptr},
    {"lbl2s", QT_TRANSLATE_NOOP("ScoreCard", "Twos"), nullptr},
    {"lbl3s", QT_TRANSLATE_NOOP("ScoreCard", "Threes"), nullptr},
    {"lbl4s", QT_TRANSLATE_NOOP("ScoreCard", "Fours"), nullptr},
    {"lbl5s", QT_TRANSLATE_NOOP("ScoreCard", "Fives"), nullptr},
    {"lbl6s", QT_TRANSLATE_NOOP("ScoreCard", "Sixes"), nullptr},
    {"lbl1Tot", QT_TRANSLATE_NOOP("ScoreCard", "Total"), nullptr},
    {"lbl1Bonus", QT_TRANSLATE_NOOP("ScoreCard", "Bonus"), nullptr},
    {"lbl1STot", QT_TRANSLATE_NOOP("ScoreCard", "Section Total"), QT_TRANSLATE_NOOP("ScoreCard", "Upper Section Total")},
    {"lbl3Kind", QT_TRANSLATE_NOOP("ScoreCard", "Three of a Kind"), nullptr},
    {"lbl4Kind", QT_TRANSLATE_NOOP("ScoreCard", "Four of a Kind"), nullptr},
    {"lblFullHouse", QT_TRANSLATE_NOOP("ScoreCard", "Full House"), nullptr},
    {"lblLowStraight", QT_TRANSLATE_NOOP("ScoreCard", "Low Straight"), nullptr},
    {"lblHighStraight", QT_TRANSLATE_NOOP("ScoreCard", "High Straight"), nullptr},
    {"lblPindrax", QT_TRANSLATE_NOOP("ScoreCard", "Pindrax"), nullptr},
    {"lblChance", QT_TRANSLATE_NOOP("ScoreCard", "Chance"), nullptr},
    {"lbl2STot", QT_TRANSLATE_NOOP("ScoreCard", "Section Total"), QT_TRANSLATE_NOOP("ScoreCard", "Lower Section Total")},
    {"lblGrandTot", QT_TRANSLATE_NOOP("ScoreCard", "Game Total"), nullptr},
}};

// Between them the two sections must name every cell once: a cell left out would stay null in the
// array that buildScoreCard returns.
struct SectionRows {
    const char *name;
    std::array<std::vector<int>, 3> rows;  // the cells of each panel
};

}  // namespace

// The returned pointers are for access only: each label is created with its panel as parent, and
// each panel with the frame.
std::array<Label *, CardCellCount> buildScoreCard(QWidget *frame, const CardLayout &layout)
{
    installAccessibility();
    const std::array<SectionRows, 2> sections = {{
        {"pnlUpper",
         {std::vector<int>{Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s},
          std::vector<int>{Cell1Tot, Cell1Bonus}, std::vector<int>{Cell1STot}}},
        {"pnlLower",
         {std::vector<int>{Cell3Kind, Cell4Kind, CellFullHouse, CellLowStraight, CellHighStraight,
                           CellPindrax, CellChance},
          std::vector<int>{Cell2STot}, std::vector<int>{CellGrandTot}}},
    }};
    std::array<Label *, CardCellCount> cells{};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const CardLayout::Section &place = layout.sections[s];
        // Cells are placed from the panel's right edge: a panel 2400 wide with 120 to spare puts
        // them at 2400 - 555 - 120 = 1725. The caption gets what lies between captionLeft and
        // there.
        const int cellLeft = place.width - CellWidth - layout.cellRight;
        int top = layout.top;
        for (int k = 0; k < 3; ++k) {
            const int height = place.heights[k];
            const std::vector<int> &rows = sections[s].rows[k];
            auto *panel = new SSPanel(QString(), frame);
            panel->setObjectName(indexedName(sections[s].name, k));
            panel->setAccessibleName(s == 0 ? QCoreApplication::translate("ScoreCard", "Upper section") : QCoreApplication::translate("ScoreCard", "Lower section"));
            placeTwips(panel, place.left, top, place.width, height);
            // The rows sit in the middle of their panel.
            int rowTop = (height - (int(rows.size()) * RowPitch - (RowPitch - CellHeight))) / 2;
            // The gap below the last row is left out of the centring: six rows take 6 * 300 - 45 =
            // 1755 twips, so in a panel 1845 high the first starts at 45.
            for (int c : rows) {
                const CellLook &look = CellLooks[c];
                auto *caption = new Label(QCoreApplication::translate("ScoreCard", look.caption), panel);
                caption->setObjectName(QStringLiteral("lblCaption_%1").arg(QLatin1String(look.name)));
                // Of the captions only the game total's is bold, while all the cells are.
                caption->setFont(sansFont(8.25, c == CellGrandTot));
                caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                placeTwips(caption, layout.captionLeft, rowTop, cellLeft - layout.captionLeft, CellHeight);

                auto *cell = new Label(QString(), panel);
                cell->setObjectName(QLatin1String(look.name));
                cell->setBorder(true);
                cell->setAlignment(Qt::AlignCenter);
                cell->setFont(sansFont(8.25, true));
                cell->setBackColour(isBoxCell(c) ? White : LightGrey);
                setAccessibleRole(cell, QAccessible::Cell);
                // Both sections have a row captioned "Section Total", so those two cells carry
                // longer names that tell them apart.
                cell->setAccessibleName(QCoreApplication::translate("ScoreCard", look.accessibleName ? look.accessibleName : look.caption));
                cell->setDescribesCaption(true);
                caption->setBuddy(cell);
                placeTwips(cell, cellLeft, rowTop, CellWidth, CellHeight);
                cells[c] = cell;
                rowTop += RowPitch;
            }
            // The next panel starts where this one ends, without a gap.
            top += height;
        }
    }
    return cells;
}

// Goes by the caption alone, so call it after the text is set. A box showing "0" turns grey. It is
// meant for boxes: a total with an empty caption would turn white.
void colourBox(Label *box)
{
    box->setBackColour(box->caption().isEmpty() ? White : LightGrey);
}

int openBoxToward(const std::function<bool(int)> &open, int cell, CardDirection direction)
{
    // The card's two columns of boxes, row by row from the top.
    static constexpr std::array<int, 6> upper = {Cell1s, Cell2s, Cell3s, Cell4s, Cell5s, Cell6s};
    static constexpr std::array<int, 7> lower = {Cell3Kind, Cell4Kind, CellFullHouse, CellLowStraight,
                                                 CellHighStraight, CellPindrax, CellChance};
    const bool inUpper = cell >= Cell1s && cell <= Cell6s;
    const bool inLower = cell >= Cell3Kind && cell <= CellChance;
    if (!inUpper && !inLower)
        return -1;
    // Subtracting the first box gives the row only while the constants of each column are
    // consecutive and in the order of the arrays above.
    const int row = inUpper ? cell - Cell1s : cell - Cell3Kind;
    // The arrays differ in length and so in type; copying either into a vector lets the code below
    // treat both columns alike.
    const auto column = [&](bool up) { return up ? std::vector<int>(upper.begin(), upper.end()) : std::vector<int>(lower.begin(), lower.end()); };
    switch (direction) {
    case CardDirection::Up:
    case CardDirection::Down: {
        const std::vector<int> boxes = column(inUpper);
        const int step = direction == CardDirection::Up ? -1 : 1;
        // Passes over closed boxes and does not wrap: Down from Twos with Threes closed and Fours
        // open gives Fours, and Up from Ones ends at once with -1.
        for (int r = row + step; r >= 0 && r < int(boxes.size()); r += step)
            if (open(boxes[std::size_t(r)]))
                return boxes[std::size_t(r)];
        return -1;
    }
    case CardDirection::Left:
    case CardDirection::Right: {
        // The upper boxes stand left of the lower ones.
        if (inUpper == (direction == CardDirection::Left))
            return -1;
        // Only Right from the upper column or Left from the lower one gets this far, so the target
        // is always the other column.
        const std::vector<int> boxes = column(!inUpper);
        int best = -1, bestDistance = 0;
        for (int r = 0; r < int(boxes.size()); ++r) {
            const int distance = std::abs(r - row);
            // The strict comparison keeps the earlier row on a tie: Right from Threes (row 2) with
            // Full House closed and rows 1 and 3 open gives Four of a Kind. The lower column is
            // one row longer, so from Chance (row 6) the nearest candidate is Sixes, one row off.
            if (open(boxes[std::size_t(r)]) && (best < 0 || distance < bestDistance)) {
                best = boxes[std::size_t(r)];
                bestDistance = distance;
            }
        }
        return best;
    }
    }
    // The four directions all return inside the switch; this covers any other value.
    return -1;
}

}  // namespace pindrax
