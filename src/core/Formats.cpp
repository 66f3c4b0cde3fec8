#include "core/Formats.h"

#include <QLocale>

namespace kalvor {

void applyNumberAndDateConventions()
{
    QLocale locale(QLocale::Croatian, QLocale::Croatia);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(locale);
}

namespace {

// Two digits of a number below 100.
inline void putTwoDigits(QChar *&at, int n)
{
    *at++ = QLatin1Char(char('0' + n / 10));
    *at++ = QLatin1Char(char('0' + n % 10));
}

} // namespace

QString formatShortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Written digit by digit: a long list shows tens of thousands of
    // dates, and the pattern would be read anew for each. The years the
    // pattern writes otherwise (before the first or after 9999) go through
    // it.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(kShortDateFormat);
    QString text(11, Qt::Uninitialized);
    QChar *at = text.data();
    putTwoDigits(at, day);
    *at++ = QLatin1Char('.');
    putTwoDigits(at, month);
    *at++ = QLatin1Char('.');
    putTwoDigits(at, year / 100);
    putTwoDigits(at, year % 100);
    *at = QLatin1Char('.');
    return text;
}

QString formatLongDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, kLongDateFormat) : QString();
}

QString formatTime(const QTime &time)
{
    if (!time.isValid())
        return QString();
    QString text(8, Qt::Uninitialized);
    QChar *at = text.data();
    putTwoDigits(at, time.hour());
    *at++ = QLatin1Char(':');
    putTwoDigits(at, time.minute());
    *at++ = QLatin1Char(':');
    putTwoDigits(at, time.second());
    return text;
}

} // namespace kalvor
