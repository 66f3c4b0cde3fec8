/*
 * Fills a CompanyProfile with the fixed counts of each size, marks the demo as a euro company and
 * converts catalogue kuna sums into the accounting currency. parseSize() and sizeName() map the
 * same three letters both ways.
 */
#include "demo/CompanyProfile.h"

#include <cmath>

namespace kalvor::companygen {

CompanyProfile CompanyProfile::of(Size size, const QDate &today)
{
    CompanyProfile p;
    p.size = size;
    // An invalid date, including a default one, falls back to fixedToday().
    p.today = today.isValid() ? today : fixedToday();
    switch (size) {
    case Size::L:
        // Twelve calendar years up to today.
        p.firstDay = QDate(p.today.year() - 11, 1, 2);
        p.tractors = 51;
        p.trailers = 27;
        p.cars = 2;
        p.employees = 200;
        p.drivers = 120;
        p.currencies = 12;
        p.partners = 30;
        p.orders = 40000;
        p.cashEntries = 20000;
        p.vehicleRecords = 8000;
        p.equipment = 900;
        p.lubricants = 4000;
        p.ownFuel = 1500;
        break;
    case Size::M:
        // A quarter of L: the same company over its last three years, with
        // a quarter of its orders, cash entries and records.
        p.firstDay = QDate(p.today.year() - 2, 1, 2);
        p.tractors = 51;
        p.trailers = 27;
        p.cars = 2;
        p.employees = 200;
        p.drivers = 120;
        p.currencies = 12;
        p.partners = 30;
        p.orders = 10000;
        p.cashEntries = 5000;
        p.vehicleRecords = 2000;
        p.equipment = 225;
        p.lubricants = 1000;
        p.ownFuel = 375;
        break;
    case Size::S:
        // The demo: a small firm and its last month.
        p.firstDay = p.today.addDays(-30);
        p.tractors = 6;
        p.trailers = 4;
        p.cars = 1;
        p.employees = 14;
        p.drivers = 9;
        p.currencies = 6;
        p.partners = 10;
        p.orders = 30;
        p.cashEntries = 30;
        p.vehicleRecords = 30;
        p.equipment = 16;
        p.lubricants = 14;
        p.ownFuel = 4;
        break;
    }
    return p;
}

CompanyProfile CompanyProfile::demo(const QDate &today)
{
    CompanyProfile p = of(Size::S, today);
    p.euro = true;
    return p;
}

// A kuna company gets the sum unchanged.
double CompanyProfile::fromKuna(double kuna, double step) const
{
    if (!euro)
        return kuna;
    // For 100 kuna and step 0.01: 100 / 7.5345 ≈ 13.272, divided by 0.01 ≈ 1327.2, rounded to
    // 1327, giving 13.27; with step 0.5 the same sum becomes 26.54, rounded to 27, giving 13.5.
    return std::round(kuna / kKunaPerEuro / step) * step;
}

// On false the size pointed to is left unchanged.
bool CompanyProfile::parseSize(const QString &text, Size *size)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"S")
        *size = Size::S;
    else if (t == u"M")
        *size = Size::M;
    else if (t == u"L")
        *size = Size::L;
    else
        return false;
    return true;
}

QString CompanyProfile::sizeName(Size size)
{
    switch (size) {
    case Size::S:
        return QStringLiteral("S");
    case Size::M:
        return QStringLiteral("M");
    case Size::L:
        return QStringLiteral("L");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

} // namespace kalvor::companygen
