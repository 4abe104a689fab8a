#pragma once
// Text formats the game shows: dates of high scores, memory figures, line breaks.

#include <QDate>
#include <QString>
#include <optional>

namespace pindrax {

// "dd mmm yy": two-digit day, abbreviated month name, two-digit year.
QString formatDate(const QDate &date);
// The date of a text formatDate wrote (the year taken in this century), or
// nothing for any other text.
std::optional<QDate> storedDate(const QString &text);

// The pattern "###,###,###": rounded whole number, no leading zeros, groups
// of three digits joined by the separator; empty text when it rounds to 0.
QString formatThousands(double value, QChar separator = QLatin1Char(','));

// The text with each carriage return (alone or before a line feed) turned
// into a line break: the game's texts start a new line with a carriage return.
QString withLineBreaks(const QString &text);

}  // namespace pindrax
