#include "online/TableRules.h"

#include "game/GameState.h"
#include "game/Rules.h"

#include <algorithm>

namespace pindrax::online::rules {

namespace {

// The lower boxes' codes as game/Rules.h names them, in card order.
constexpr std::array<const char *, BoxCount - UpperBoxes> LowerCodes = {"3K", "4K", "FH", "LS", "HS", "PI", "CH"};
constexpr int PindraxBox = 11;
constexpr int UpperBonusFrom = 63;
constexpr int UpperBonus = 35;
constexpr int PindraxBonusFrom = 50;
constexpr int PindraxBonus = 100;

pindrax::Faces coreFaces(const Faces &faces)
{
    pindrax::Faces f{};
    std::copy(faces.begin(), faces.end(), f.begin());
    return f;
}

}  // namespace

static_assert(DiceCount == pindrax::DiceCount);
static_assert(BoxCount == static_cast<int>(pindrax::BoxCells.size()));

bool Card::full() const
{
    return std::all_of(box.begin(), box.end(), [](const std::optional<int> &b) { return b.has_value(); });
}

int Card::total() const
{
    int sum = upperBonus.value_or(0);
    for (const std::optional<int> &b : box)
        sum += b.value_or(0);
    return sum;
}

int boxValue(int box, const Faces &faces, bool joker)
{
    if (box >= 0 && box < UpperBoxes)
        return pindrax::faceSum(box + 1, coreFaces(faces));
    if (box >= UpperBoxes && box < BoxCount)
        return pindrax::diceValue(QLatin1String(LowerCodes[static_cast<std::size_t>(box - UpperBoxes)]),
                                  coreFaces(faces), joker);
    return 0;
}

bool fiveOfAKind(const Faces &faces)
{
    return pindrax::diceValue(QStringLiteral("PINDRAX_CHECK"), coreFaces(faces), false) == 999;
}

// As the throw at one window sets it (Game::cmdThrow_Click).
bool jokerOn(const Card &card, const Faces &faces)
{
    const int face = faces[0];
    return fiveOfAKind(faces) && card.box[PindraxBox].has_value() && face >= 1 && face <= 6
           && card.box[static_cast<std::size_t>(face - 1)].has_value();
}

// As the celebration at one window adds it (Game::PindraxBonus).
int addFiveOfAKindBonus(Card &card)
{
    std::optional<int> &pindrax = card.box[PindraxBox];
    if (pindrax.value_or(0) < PindraxBonusFrom)
        return 0;
    *pindrax += PindraxBonus;
    return PindraxBonus;
}

// As a box click and the end of the turn do it at one window (Game::Box_Click,
// Game::EndTurn).
void scoreBox(Card &card, int box, int value)
{
    if (box < 0 || box >= BoxCount)
        return;
    card.box[static_cast<std::size_t>(box)] = value;
    if (card.upperBonus)
        return;
    int upper = 0;
    for (int b = 0; b < UpperBoxes; ++b) {
        if (!card.box[static_cast<std::size_t>(b)])
            return;
        upper += *card.box[static_cast<std::size_t>(b)];
    }
    card.upperBonus = upper >= UpperBonusFrom ? UpperBonus : 0;
}

QString boxCode(int box)
{
    if (box >= 0 && box < UpperBoxes)
        return QString::number(box + 1);
    if (box >= UpperBoxes && box < BoxCount)
        return QLatin1String(LowerCodes[static_cast<std::size_t>(box - UpperBoxes)]);
    return {};
}

int boxOfCode(const QString &code)
{
    for (int b = 0; b < BoxCount; ++b)
        if (code == boxCode(b))
            return b;
    return -1;
}

}  // namespace pindrax::online::rules
