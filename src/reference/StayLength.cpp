/*
 * Splits stay lengths into days, hours and minutes and joins them back, reads whole numbers from
 * fields, and writes the length between two moments as text.
 */
#include "reference/StayLength.h"

#include "reference/StayText.h"

namespace kalvor {

namespace {
constexpr qint64 kMinutesInHour = 60;
constexpr qint64 kDayHours = 24;
} // namespace

StayLength StayLength::ofMinutes(qint64 minutes)
{
    StayLength length;
    // Integer division truncates toward zero, so -90 gives 0 days, -1 hour and -30 minutes, which
    // totalMinutes turns back into -90.
    length.days = minutes / (kDayHours * kMinutesInHour);
    length.hours = minutes / kMinutesInHour % kDayHours;
    length.minutes = minutes % kMinutesInHour;
    return length;
}

qint64 StayLength::totalMinutes() const
{
    return (days * kDayHours + hours) * kMinutesInHour + minutes;
}

void StayLength::carryHours()
{
    if (hours < kDayHours)
        return;
    days = hours / kDayHours;
    hours %= kDayHours;
}

void StayLength::carryMinutes()
{
    if (minutes >= kMinutesInHour) {
        hours = minutes / kMinutesInHour;
        minutes %= kMinutesInHour;
    }
    // Then hours of 24 or more move on too: 1500 minutes give 25 hours, then 1 day and 1 hour.
    carryHours();
}

qint64 ReadWholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

QString StayLengthText(const QDateTime &entry, const QDateTime &exit)
{
    const qint64 minutes = DaysToMinutes(DayNumber(exit)) - DaysToMinutes(DayNumber(entry));
    if (minutes < 0)
        return QStringLiteral("Pogrešan unos!!!");
    return QString::number(minutes / kMinutesInHour) + QStringLiteral(" sati i ") + QString::number(minutes % kMinutesInHour)
           + QStringLiteral(" minuta");
}

} // namespace kalvor
