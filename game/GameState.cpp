#include "game/GameState.h"

namespace pindrax {

int cellNumber(const QString &text)
{
    // Only the leading run of decimal digits counts. Cells never get near
    // int's range; a longer run stops at a ceiling instead of wrapping.
    constexpr long long Ceiling = 1000000000LL;
    long long value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        value = value * 10 + (ch.unicode() - '0');
        if (value >= Ceiling) {
            value = Ceiling;
            break;
        }
    }
    return static_cast<int>(value);
}

QString cellText(int value)
{
    return QString::number(value);
}

}  // namespace pindrax
