/*
 * Works out what five dice are worth in a box. The lower boxes are judged from a tally of the
 * faces, built afresh for each call, while the upper boxes need a plain sum; nothing is kept
 * between calls.
 */
#include "game/Rules.h"

#include <algorithm>

namespace pindrax {

namespace {

struct Tally {
    std::array<int, 7> count{};  // count[f]: dice showing face f; [0] unused
    int sum = 0;
    int most = 0;                // the largest count

    explicit Tally(const Faces &faces)
    {
        for (int f : faces) {
            sum += f;
            // Faces are always 1..6; anything else is left out of the counts
            // rather than written past them.
            if (f >= 1 && f <= 6)
                ++count[f];
        }
        most = *std::max_element(count.begin(), count.end());
    }
    bool has(int face) const { return count[face] > 0; }
    // An exact count, not a minimum: five of a kind has neither a three nor a two, so it makes no
    // full house without the joker.
    bool hasCount(int n) const { return std::find(count.begin() + 1, count.end(), n) != count.end(); }
    bool hasRun(int from, int length) const
    {
        for (int f = from; f < from + length; ++f)
            if (!has(f))
                return false;
        return true;
    }
};

}  // namespace

// Joker leaves the other codes alone. Dice 3 3 5 5 5 give 25 for "FH" and their sum, 21, for "3K"
// and "CH".
Int16 diceValue(const QString &code, const Faces &faces, bool joker)
{
    const Tally t(faces);
    int value = 0;
    if (code == u"3K")
        value = t.most >= 3 ? t.sum : 0;
    else if (code == u"4K")
        value = t.most >= 4 ? t.sum : 0;
    else if (code == u"FH")
        value = (t.hasCount(3) && t.hasCount(2)) || joker ? 25 : 0;
    else if (code == u"LS")
        value = t.hasRun(1, 4) || t.hasRun(2, 4) || t.hasRun(3, 4) || joker ? 30 : 0;
    else if (code == u"HS")
        value = t.hasRun(1, 5) || t.hasRun(2, 5) || joker ? 40 : 0;
    else if (code == u"PI")
        value = t.most == 5 ? 50 : 0;
    else if (code == u"CH")
        value = t.sum;
    else if (code == u"PINDRAX_CHECK")
        value = t.most == 5 ? 999 : 0;
    return static_cast<Int16>(value);
}

// Dice 4 4 2 4 1 with face 4 give 12; a face that is absent gives 0.
Int16 faceSum(int face, const Faces &faces)
{
    int sum = 0;
    for (int f : faces)
        if (f == face)
            sum += face;
    return static_cast<Int16>(sum);
}

}  // namespace pindrax
