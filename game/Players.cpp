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

QString defaultPlayerName(Seat seat, int index)
{
    switch (seat) {
    case Seat::Beginner: return QCoreApplication::translate("Players", "Beginner %1").arg(index + 1);
    case Seat::Casual: return QCoreApplication::translate("Players", "Casual %1").arg(index + 1);
    case Seat::Good: return QCoreApplication::translate("Players", "Good %1").arg(index + 1);
    case Seat::Expert: return QCoreApplication::translate("Players", "Expert %1").arg(index + 1);
    case Seat::Person: break;
    }
    return QCoreApplication::translate("Players", "Player %1").arg(index + 1);
}

QString storedPlayerName(const QString &text, Seat seat, int index)
{
    QString name = text.left(MaxNameLength);
    if (name.size() == MaxNameLength && name.back().isHighSurrogate())
        name.chop(1);
    // A hand-edited file may hold what no box lets anyone type: a line
    // break would split the status line, a tab or a bell mean nothing.
    // Half a character (a surrogate without its partner, which only an
    // escape in the file can make) is no character at all.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const QChar::Category kind = c.category();
        if (c.isSurrogate() || kind == QChar::Other_Control || kind == QChar::Separator_Line
            || kind == QChar::Separator_Paragraph)
            name[i] = QLatin1Char(' ');
    }
    if (name.trimmed().isEmpty())
        return defaultPlayerName(seat, index);
    return applyNameRule(name);
}

}  // namespace pindrax
