/*
 * Times two staff reports on the context's database. The first is the employee card over the last
 * year, for drivers drawn at random from VOZACI. The second is kilometres per driver for a random
 * calendar year. Both get a 300 ms goal and are added through the context.
 */
#include "suite/StaffBenchmarks.h"

#include "core/db/Query.h"
#include "staff/DriverKilometres.h"
#include "staff/EmployeeCard.h"
#include "suite/BenchContext.h"

namespace kalvor::bench {

void benchEmployeeCard(BenchContext &c)
{
    // The driver ids are read once, in their own transaction and before any timing, so this query
    // does not count towards either measurement.
    QVector<int> drivers;
    {
        db::TransactionGuard guard(c.read());
        db::Query q(c.read(), QStringLiteral("SELECT DISTINCT VOZACID FROM VOZACI WHERE VOZACID IS NOT NULL"));
        q.open();
        while (q.next())
            drivers << q.value(0).toInt();
        q.close();
        guard.commit();
    }
    // With no drivers, neither measurement is added.
    if (drivers.isEmpty())
        return;
    const int runs = c.options().runs;
    QVector<int> chosen;
    // Drivers are chosen ahead of time, so run r uses `chosen[r]` and the random pick stays
    // outside the timed lambda.
    for (int r = 0; r < runs; ++r)
        chosen << drivers.at(c.pick(int(drivers.size())));
    // A year ending on the last day; for example, a last day of 15.03.2026 gives 16.03.2025 to
    // 15.03.2026.
    const DayPeriod year{c.lastDay().addYears(-1).addDays(1), c.lastDay()};
    BenchRow row = c.measure(QStringLiteral("Employee card of a year (GenerateEmployeeCard)"), runs, [&](int r) {
        const EmployeeCardResult card =
            GenerateEmployeeCard(c.read(), chosen.at(r), year, QStringLiteral("EUR"), c.lastDay());
        keep(double(card.rows.size()) + card.total);
    });
    row.goal = QStringLiteral("< 300 ms");
    row.goalMs = 300;
    c.add(row);

    // "Pregled kilometraže po djelatnicima" of a whole calendar year.
    const int firstYear = c.firstDay().year();
    // The year count is the difference between the last and first years, with a floor of 1 when
    // both days fall in the same year; for example, 2020 to 2026 gives 6.
    const int years = qMax(1, c.lastDay().year() - firstYear);
    BenchRow kilometres = c.measure(QStringLiteral("kilometres per driver of a year (DriverKilometreRows)"), runs,
                                    [&](int) {
                                        const int y = firstYear + c.pick(years);
                                        keep(double(DriverKilometreRows(c.read(), QDate(y, 1, 1), QDate(y, 12, 31))
                                                        .size()));
                                    });
    kilometres.goal = QStringLiteral("< 300 ms");
    kilometres.goalMs = 300;
    c.add(kilometres);
}

} // namespace kalvor::bench
