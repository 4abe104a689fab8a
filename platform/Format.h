#pragma once
// Text formats the game shows: dates of high scores and memory figures.

#include <QDate>
#include <QString>

namespace pindrax {

// "dd mmm yy": two-digit day, abbreviated month name, two-digit year.
QString formatDate(const QDate &date);

// The pattern "###,###,###": rounded whole number, no leading zeros, groups
// of three digits joined by the separator; empty text when it rounds to 0.
QString formatThousands(double value, QChar separator = QLatin1Char(','));

}  // namespace pindrax
