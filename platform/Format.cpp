#include "platform/Format.h"

#include <cmath>

namespace pindrax {

// English month names whatever the user's locale: the high-score table has
// always shown them, and dates already stored must keep looking the same.
QString formatDate(const QDate &date)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!date.isValid())
        return QString();
    const int year = ((date.year() % 100) + 100) % 100;
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[date.month() - 1]))
        .arg(year, 2, 10, QLatin1Char('0'));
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
