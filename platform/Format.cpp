#include "platform/Format.h"

#include <QStringList>

#include <cmath>

namespace pindrax {

// English month names whatever the user's locale: the high-score table has
// always shown them, and dates already stored must keep looking the same.
namespace {
const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const int year = ((date.year() % 100) + 100) % 100;
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(year, 2, 10, QLatin1Char('0'));
}

std::optional<QDate> storedDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts[0].size() != 2 || parts[2].size() != 2)
        return std::nullopt;
    int month = 0;
    while (month < 12 && parts[1] != QLatin1String(months[month]))
        ++month;
    bool dayOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    const QDate date(2000 + year, month + 1, day);
    // Only what formatDate itself writes: anything else is shown as it is.
    if (month == 12 || !dayOk || !yearOk || !date.isValid() || formatDate(date) != text)
        return std::nullopt;
    return date;
}

QString withLineBreaks(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString formatThousands(double value, QChar separator)
{
    if (!std::isfinite(value))
        return QString();
    const double rounded = std::round(value);  // halves away from zero
    if (rounded == 0.0)
        return QString();
    // Fixed notation with no decimals gives the digits of any size of double.
    const QString digits = QString::number(std::fabs(rounded), 'f', 0);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (rounded < 0)
        out += QLatin1Char('-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace pindrax
