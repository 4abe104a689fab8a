#include "game/Players.h"

#include <QCoreApplication>

#include <QList>

namespace pindrax {

QString applyNameRule(const QString &text)
{
    // Case is changed one code point at a time with the single-character
    // mappings, so a name never grows (a lone "ß" stays "ß") and letters
    // outside the basic plane are handled whole.
    QString result;
    result.reserve(text.size());
    bool afterBlank = false;
    bool first = true;
    for (char32_t c : text.toUcs4()) {
        if (first || afterBlank)
            c = QChar::toUpper(c);
        else
            c = QChar::toLower(c);
        // The first character never raises the next one, even when blank.
        afterBlank = !first && c == U' ';
        first = false;
        result.append(QChar::fromUcs4(c));
    }
    return result;
}

QString acceptedPlayerName(const QString &boxText, int index)
{
    for (QChar ch : boxText)
        if (ch != QLatin1Char(' '))
            return boxText;
    return QCoreApplication::translate("Players", "Player %1").arg(index + 1);
}

}  // namespace pindrax
