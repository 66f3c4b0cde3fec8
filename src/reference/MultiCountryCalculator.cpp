/*
 * Turns a list of stays into calculation lines with allowance counts, and writes durations as
 * text. CalculateStays groups the stays, puts foreign lines before home ones and sums each line's
 * minutes. It then counts the lines in order, with each line taking in the time the previous one
 * carried out. computeTotals sums counts and amounts per currency, and correct may then adjust one
 * line's count to match the whole journey; totals are rebuilt only by computeTotals, so it must
 * follow every change of a count.
 */
#include "reference/MultiCountryCalculator.h"

#include "core/Settings.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace kalvor {

namespace {

constexpr qint64 kHour = 60;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kEightHours = 8 * kHour;
constexpr qint64 kTwelveHours = 12 * kHour;

QString twoDigits(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Counts the allowances of one line from its total time; sets the counted
// and the carried-out time.
void countLine(CalculationLine &line)
{
    // Example: a total of 34 hours (2040 minutes) gives n = 1 and r = 10 hours, so a count of 1.5,
    // 1920 counted minutes and 120 minutes carried out. Under 8 hours, a negative total included,
    // the whole time is carried out. From 8 to 24 hours the whole time counts and nothing is
    // carried.
    const qint64 t = line.total;
    line.carriedOut = 0;
    if (t < kEightHours) {
        line.count = 0;
        line.counted = 0;
        line.carriedOut = t;
    } else if (t < kTwelveHours) {
        line.count = 0.5;
        line.counted = t;
    } else if (t < kDay) {
        line.count = 1;
        line.counted = t;
    } else {
        const qint64 n = t / kDay;
        const qint64 r = t - n * kDay;
        if (r < kEightHours) {
            line.count = double(n);
            line.counted = n * kDay;
        } else if (r < kTwelveHours) {
            line.count = double(n) + 0.5;
            line.counted = n * kDay + kEightHours;
        } else {
            line.count = double(n) + 1;
            line.counted = t;
        }
        line.carriedOut = t - line.counted;
    }
}

// Rebuilds allowances, totals and texts from the current counts. Each currency gets one total,
// found by a linear search and kept in the order of its first line.
void computeTotals(StayCalculation &result)
{
    result.allowances = 0;
    result.totals.clear();
    result.totalTexts.clear();
    for (const CalculationLine &line : std::as_const(result.lines)) {
        result.allowances += line.count;
        auto it = std::find_if(result.totals.begin(), result.totals.end(),
                               [&](const CurrencyTotal &t) { return t.currency == line.currency; });
        if (it == result.totals.end()) {
            result.totals.append(CurrencyTotal{line.currency, 0});
            it = result.totals.end() - 1;
        }
        it->amount += line.value();
    }
    for (const CurrencyTotal &total : std::as_const(result.totals))
        result.totalTexts.append(total.text());
}

bool sameCount(double a, double b)
{
    // Counts move in steps of 0.5, but the correction subtracts doubles, so equality is tested
    // within a small tolerance.
    return std::abs(a - b) < 1e-9;
}

// The line with the least counted time among the lines that `eligible`
// accepts; on a tie the first of them.
template <typename Eligible> CalculationLine *leastCounted(QVector<CalculationLine> &lines, Eligible eligible)
{
    CalculationLine *least = nullptr;
    for (CalculationLine &line : lines) {
        if (eligible(line) && (!least || line.counted < least->counted))
            least = &line;
    }
    return least;
}

// Brings the sum of the counts to what the whole journey gives, taking from
// (or adding to) the line with the least counted time among lines with a rate.
// With `homeFirst` the home lines give first: a home line takes the whole
// difference, or gives all it has and leaves the rest to the foreign lines.
void correct(StayCalculation &result, const JourneyAllowances &journeyAllowances, bool homeFirst)
{
    if (!journeyAllowances)
        return;
    const double expected = journeyAllowances(result.totalDays);
    // Each step either stops, brings the sum to the expected count or takes
    // a home line to 0; the bound only guards against a count that never
    // settles.
    const qsizetype steps = homeFirst ? 2 * result.lines.size() : result.lines.size();
    for (qsizetype step = 0; step <= steps; ++step) {
        if (sameCount(result.allowances, expected))
            return;
        // A positive excess takes from a line and a negative one adds to it: with 3 allowances
        // against an expected 2.5, the chosen line loses 0.5.
        const double excess = result.allowances - expected;
        CalculationLine *least = nullptr;
        if (homeFirst) {
            least = leastCounted(result.lines, [&](const CalculationLine &line) {
                // When allowances are to be added (excess < 0), a home line with a count of 0 may
                // take them; when they are to be taken, the line must have some to give.
                return line.home && line.amount > 0 && (excess < 0 || line.count > 0);
            });
            // Example: an excess of 1.5 against a home line counting 1 sets that line to 0, and
            // the next step takes the remaining 0.5 from a foreign line.
            if (least && excess > least->count) {
                least->count = 0;
                computeTotals(result);
                continue;
            }
        }
        if (!least) {
            least = leastCounted(result.lines, [&](const CalculationLine &line) {
                return line.amount > 0 && !(homeFirst && line.home);
            });
        }
        if (!least)
            return;
        // No count is taken below zero: when the least counted line cannot cover the excess, the
        // sum is left as it is.
        if (excess > least->count)
            return;
        least->count -= excess;
        computeTotals(result);
    }
}

} // namespace

// "dan" follows numbers ending in 1 but not in 11 (1, 21, 101); "dana" follows all others, 11
// included.
QString DayWord(qint64 n)
{
    return (n % 10 == 1 && n % 100 != 11) ? QStringLiteral("dan") : QStringLiteral("dana");
}

// Examples: 1 and 21 give "sat", 11, 12 and 25 give "sati", and 3 and 53 give "sata".
QString HourWord(qint64 n)
{
    if (n % 10 == 1 && n % 100 != 11)
        return QStringLiteral("sat");
    if (n % 100 == 11)
        return QStringLiteral("sati");
    if (n >= 2 && n <= 4)
        return QStringLiteral("sata");
    const qint64 last = n % 10;
    if ((n >= 12 && n <= 14) || last < 2 || last > 4)
        return QStringLiteral("sati");
    return QStringLiteral("sata");
}

QString FormatDurationMinutes(qint64 minutes, bool withDays, bool hoursOnly)
{
    const bool negative = minutes < 0;
    const qint64 m = negative ? -minutes : minutes;
    // Nothing to write in the days nor between the brackets: a duration of
    // none reads as such, not as "()".
    if (m == 0 && withDays)
        return QStringLiteral("0 sati");
    QString text;
    if (!hoursOnly) {
        const qint64 days = m / kDay;
        if (days > 0)
            text += QString::number(days) + QLatin1Char(' ') + DayWord(days);
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        const qint64 rest = m % kDay;
        if (rest >= 1)
            text += twoDigits(rest / kHour) + QLatin1Char(':') + twoDigits(rest % kHour);
    }
    // The hour part counts every minute in hours, not only those past the whole days. A zero
    // duration with hours only writes nothing and so gives an empty string.
    if (withDays || hoursOnly) {
        const qint64 hours = m / kHour;
        const qint64 mins = m % kHour;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        if (withDays)
            text += QLatin1Char('(');
        if (hours > 0)
            text += QString::number(hours) + QLatin1Char(' ') + HourWord(hours);
        if (hours > 0 && mins > 0)
            text += QStringLiteral(" i ");
        if (mins > 0)
            text += QString::number(mins) + QStringLiteral(" min.");
        if (withDays)
            text += QLatin1Char(')');
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString FormatDuration(double days, bool withDays, bool hoursOnly)
{
    return FormatDurationMinutes(DaysToMinutes(days), withDays, hoursOnly);
}

QString FormatHoursClock(double hours)
{
    // Hours are rounded to whole minutes before splitting and are not wrapped at 24: 53.5 gives
    // "53:30". The minus is written only when a minute remains after rounding, so a tiny negative
    // value gives "00:00".
    const qint64 minutes = qRound64(std::abs(hours) * 60.0);
    const QString clock = twoDigits(minutes / kHour) + QLatin1Char(':') + twoDigits(minutes % kHour);
    return hours < 0 && minutes > 0 ? QLatin1Char('-') + clock : clock;
}

QString CurrencyTotal::text() const
{
    return currency + QStringLiteral("||") + FormatGeneralNumber(amount);
}

StayCalculation CalculateStays(const QVector<Stay> &stays, const StayCalculationOptions &options)
{
    StayCalculation result;

    // Without a home country no stay is home, so no line is moved, and the correction does not
    // take from home lines first.
    const QString home = options.homeCountry.trimmed();
    auto isHome = [&](const Stay &stay) {
        return !home.isEmpty() && stay.country.trimmed().compare(home, Qt::CaseInsensitive) == 0;
    };

    // Group numbers in order of first appearance; the rate compares as a number.
    struct Entry
    {
        int group;
        int position;
        bool home;
    };
    QVector<Entry> order;
    QVector<const Stay *> firsts;
    for (int i = 0; i < stays.size(); ++i) {
        const Stay &stay = stays[i];
        int group = -1;
        // A stay joins an earlier stay's group only on exactly equal country and currency strings
        // and an equal rate. Letter case and spaces count here, unlike in the home test.
        if (options.grouping) {
            for (int g = 0; g < firsts.size(); ++g) {
                const Stay &first = *firsts[g];
                if (first.country == stay.country && first.currency == stay.currency
                    && first.amount == stay.amount) {
                    group = g;
                    break;
                }
            }
        }
        if (group < 0) {
            group = int(firsts.size());
            firsts.append(&stay);
        }
        order.append(Entry{group, i, isHome(stay)});
    }
    // The home country's lines after the foreign ones (no line is home when
    // the foreign allowances do not come first).
    std::stable_sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) {
        // Sorting by group, then by entry position, gathers every stay of a group into one run,
        // even with other stays entered between them. So each group gives exactly one line.
        if (a.home != b.home)
            return b.home;
        return a.group != b.group ? a.group < b.group : a.position < b.position;
    });

    auto minutesOf = [&](const Stay &stay) {
        const qint64 m = DaysToMinutes(stay.duration);
        return options.absoluteDurations ? std::abs(m) : m;
    };

    int currentGroup = -1;
    for (const Entry &entry : std::as_const(order)) {
        const Stay &stay = stays[entry.position];
        if (entry.group != currentGroup) {
            CalculationLine line;
            line.country = stay.country;
            line.currency = stay.currency;
            line.amount = stay.amount;
            line.home = entry.home;
            result.lines.append(line);
            currentGroup = entry.group;
        }
        CalculationLine &line = result.lines.last();
        line.duration += minutesOf(stay);
        line.stays.append(stay);
        result.totalMinutes += minutesOf(stay);
    }
    result.totalDays = MinutesToDays(result.totalMinutes);

    // Lines are counted in sorted order, each taking in what the line before it carried out; under
    // absolute durations a negative carry becomes positive.
    qint64 carry = 0;
    for (CalculationLine &line : result.lines) {
        line.carriedIn = options.absoluteDurations ? std::abs(carry) : carry;
        line.total = line.duration + line.carriedIn;
        countLine(line);
        carry = line.carriedOut;
    }
    // The carry out of the last line is dropped.
    if (!result.lines.isEmpty())
        result.lines.last().carriedOut = 0;

    computeTotals(result);
    if (options.correct)
        correct(result, options.journeyAllowances, !home.isEmpty());
    return result;
}

StayCalculation CalculateStayText(const QString &text, const StayCalculationOptions &options)
{
    StayCalculationOptions stored = options;
    stored.grouping = true;
    stored.absoluteDurations = true;
    return CalculateStays(ReadStayText(text), stored);
}

StayCalculationOptions StayCalculationOptionsFrom(const Settings &settings)
{
    StayCalculationOptions options;
    // The journey count is left empty here, and without it the correction does nothing. Callers
    // that want the correction must set journeyAllowances themselves, as the overload below does.
    options.correct = settings.flag(QStringLiteral("DnevCorrect"));
    if (settings.flag(QStringLiteral("PrvoInozemne")))
        options.homeCountry = settings.text(QStringLiteral("DomacaDrzava")).trimmed();
    return options;
}

StayCalculation CalculateStayText(const QString &text, const Settings &settings,
                                  const JourneyAllowances &journeyAllowances)
{
    StayCalculationOptions options = StayCalculationOptionsFrom(settings);
    options.journeyAllowances = journeyAllowances;
    return CalculateStayText(text, options);
}

} // namespace kalvor
