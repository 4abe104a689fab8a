/*
 * Writes a player's finished turns as one line of text and plays such text back into full records.
 * The text holds the decisions alone, so decoding carries one running card through the turns to
 * rebuild the cards, box values and bonuses, and gives up the whole text at the first thing the
 * rules forbid. Both directions share one table of box codes. The small queries derive the current
 * card and completeness from the last turn.
 */
#include "game/PlayRecord.h"

namespace pindrax {

namespace st = strategy;

namespace {

// Indexed by the numeric value of st::Box, so the order must follow that enum: boxCode and
// boxOfCode cast between the two. Lines already stored hold these codes, so changing one makes
// them unreadable.
constexpr std::array<const char *, st::BoxCount> BoxCodes = {"1s", "2s", "3s", "4s", "5s", "6s", "3K",
                                                             "4K", "FH", "LS", "HS", "PI", "CH"};
constexpr int PindraxBonusAt = 50;
constexpr int PindraxBonus = 100;

// A five of a kind brings 100 points once the Pindrax box holds 50 or more.
bool bringsBonus(const st::Card &card, const st::Dice &dice)
{
    return st::isPindrax(dice) && card.value(st::Box::Pindrax) >= PindraxBonusAt;
}

}  // namespace

bool TurnRecord::throwingEnded() const
{
    // The empty test must come before back(), which needs at least one throw.
    return stood || throws.size() >= 3 || (!throws.empty() && st::isPindrax(throws.back().dice));
}

bool PlayerRecord::complete() const
{
    return turns.size() == st::BoxCount && turns.back().box.has_value();
}

st::Card PlayerRecord::card() const
{
    if (turns.empty())
        return {};
    // The last turn is enough, because its card before already carries the earlier turns. An
    // unfinished turn adds its bonus but no box.
    const TurnRecord &last = turns.back();
    st::Card c = last.before;
    for (const ThrowRecord &t : last.throws)
        if (t.bonus)
            c.set(st::Box::Pindrax, c.value(st::Box::Pindrax) + PindraxBonus);
    if (last.box)
        c.set(*last.box, last.boxValue);
    return c;
}

bool PlayRecord::empty() const
{
    for (const PlayerRecord &p : players)
        if (!p.turns.empty())
            return false;
    return true;
}

const char *boxCode(st::Box box)
{
    return BoxCodes[static_cast<int>(box)];
}

std::optional<st::Box> boxOfCode(QByteArrayView code)
{
    for (int b = 0; b < st::BoxCount; ++b)
        if (code == QByteArrayView(BoxCodes[b]))
            return static_cast<st::Box>(b);
    return std::nullopt;
}

QByteArray encodeTurns(const std::vector<TurnRecord> &turns)
{
    QByteArray out;
    // The longest turn is three throws and a box: 5 + 12 + 12 + 3 = 32 characters, 33 with its
    // comma, so 34 a turn avoids regrowth.
    out.reserve(static_cast<qsizetype>(turns.size()) * 34);
    for (const TurnRecord &turn : turns) {
        if (!turn.box || turn.throws.empty())
            continue;
        if (!out.isEmpty())
            out += ',';
        for (std::size_t k = 0; k < turn.throws.size(); ++k) {
            const ThrowRecord &t = turn.throws[k];
            if (k > 0) {
                out += ' ';
                for (bool h : t.held)
                    out += h ? 'H' : '-';
                out += ' ';
            }
            for (int f : t.dice)
                out += static_cast<char>('0' + f);
        }
        if (turn.stood)
            out += " S";
        out += ' ';
        out += boxCode(*turn.box);
    }
    return out;
}

std::optional<std::vector<TurnRecord>> decodeTurns(QByteArrayView text)
{
    auto faces = [](QByteArrayView w, st::Dice &dice) {
        if (w.size() != DiceCount)
            return false;
        for (int i = 0; i < DiceCount; ++i) {
            if (w[i] < '1' || w[i] > '6')
                return false;
            dice[i] = w[i] - '0';
        }
        return true;
    };
    std::vector<TurnRecord> turns;
    if (text.isEmpty())
        return turns;
    turns.reserve(st::BoxCount);
    st::Card card;
    qsizetype at = 0;
    // The bound includes text.size() so that a trailing comma is refused: at then equals the size,
    // the loop runs once more and finds an empty word. After a proper last turn, at is one past
    // the size and the loop ends.
    while (at <= text.size()) {
        // One turn's words: at most a throw, two holds with their throws, Stand and the box.
        std::array<QByteArrayView, 7> words;
        std::size_t count = 0;
        for (qsizetype from = at;; ++at) {
            if (at == text.size() || text[at] == ' ' || text[at] == ',') {
                if (count == words.size() || at == from)
                    return std::nullopt;  // too many words, or an empty one
                words[count++] = text.sliced(from, at - from);
                if (at == text.size() || text[at] == ',')
                    break;
                from = at + 1;
            }
        }
        ++at;  // past the comma, or past the end
        if (turns.size() == st::BoxCount || count < 2)
            return std::nullopt;

        TurnRecord turn;
        // Copied before any bonus of this turn reaches the running card, as PlayerRecord::card()
        // adds the turn's bonuses to this copy itself.
        turn.before = card;
        std::size_t w = 0;
        for (;;) {
            ThrowRecord t;
            if (!turn.throws.empty()) {
                // The holds, then the faces: a held die keeps its face.
                const QByteArrayView holds = words[w++];
                if (holds.size() != DiceCount || w >= count)
                    return std::nullopt;
                for (int i = 0; i < DiceCount; ++i) {
                    if (holds[i] != 'H' && holds[i] != '-')
                        return std::nullopt;
                    t.held[i] = holds[i] == 'H';
                }
            }
            if (!faces(words[w++], t.dice))
                return std::nullopt;
            // A first throw has no holds, so the test of held stops before back() is called on an
            // empty list.
            for (int i = 0; i < DiceCount; ++i)
                if (t.held[i] && t.dice[i] != turn.throws.back().dice[i])
                    return std::nullopt;
            if (bringsBonus(card, t.dice)) {
                t.bonus = true;
                card.set(st::Box::Pindrax, card.value(st::Box::Pindrax) + PindraxBonus);
            }
            turn.throws.push_back(t);
            if (w >= count)
                return std::nullopt;  // no box
            if (turn.throwingEnded())
                break;
            if (words[w] == "S") {
                turn.stood = true;
                ++w;
                break;
            }
            if (w + 1 == count)
                break;  // the box, after a throw that did not end the throwing: refused below
        }
        // Exactly the box may remain. For "31462 H--H- 35465 S FH" count is 5 and w is 4 after the
        // Stand, so it passes; without the S the throwing has not ended and the text is refused.
        if (w + 1 != count || !turn.throwingEnded())
            return std::nullopt;
        const std::optional<st::Box> box = boxOfCode(words[w]);
        if (!box || card.filled(*box))
            return std::nullopt;
        turn.box = box;
        // Scored on the running card, with this turn's bonus in it, before the box is filled.
        turn.boxValue = st::scoreNow(card, turn.throws.back().dice, *box);
        card.set(*box, turn.boxValue);
        turns.push_back(std::move(turn));
    }
    return turns;
}

}  // namespace pindrax
