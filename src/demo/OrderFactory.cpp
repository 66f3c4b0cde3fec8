/*
 * Builds the generated company's travel orders one at a time from the fleet, the reference data
 * and a journey planner. Each build call picks a working day spread over the period, a free lorry
 * or car, perhaps a trailer and a crew, plans the journey and fills the order's tachograph totals,
 * receipts, advances, country stays and settlement. State carried between calls, kept per vehicle
 * or employee index, links the orders: odometer readings, the reading of the last fill-up,
 * refrigeration meters, free dates, away periods, an odometer history and label counters per year.
 * A vehicle or employee is only picked once its free date has come, so its journeys follow one
 * another and its history and away lists grow in date order.
 */
#include "demo/OrderFactory.h"

#include "demo/CompanyCatalogue.h"
#include "core/Amounts.h"
#include "reference/StayText.h"

#include <algorithm>
#include <cmath>

namespace kalvor::companygen {

namespace {

// Rounds to two decimals, so 3.14159 becomes 3.14.
double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A number as the editor's fields hold it: a comma, no grouping.
QString fieldText(double v, int decimals = 2)
{
    // For example 1234.5 gives "1234,50", and with one decimal "1234,5".
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Splits a total that may span days into whole days and the rest as a time of day: 1500 minutes
// are day text "1" and 01:00.
TachoDuration duration(qint64 minutes)
{
    TachoDuration d;
    d.daysText = QString::number(minutes / (24 * 60));
    d.time = QTime(0, 0).addSecs((minutes % (24 * 60)) * 60);
    return d;
}

} // namespace

// The per-vehicle vectors are indexed like fleet.vehicles(). A last fill-up reading of 0 means
// none yet, and the refrigeration meter gets a random start only for refrigerated vehicles.
OrderFactory::OrderFactory(const CompanyProfile &profile, const ReferenceData &reference, const Fleet &fleet,
                           CompanyRandom random)
    : m_profile(profile)
    , m_reference(reference)
    , m_fleet(fleet)
    , m_random(random)
    , m_planner(reference, CompanyCatalogue::companyTown())
{
    // Only Monday to Friday before today; orders are spread over these days.
    for (QDate d = profile.firstDay; d < profile.today; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            m_days << d;
    }
    const QVector<Fleet::Vehicle> &vehicles = fleet.vehicles();
    m_vehicleState.resize(vehicles.size());
    m_employeeState.resize(fleet.employees().size());
    m_history.resize(vehicles.size());
    m_away.resize(vehicles.size());
    for (const Fleet::Vehicle &v : vehicles) {
        m_odometer << v.odometer;
        m_lastFuel << 0.0;
        m_meter << (v.refrigerated ? std::round(m_random.real(500, 9000)) : 0.0);
    }
}

// Returns indices into the fleet's vector, not database ids; the service period counts both of its
// ends.
QVector<int> OrderFactory::inService(int kind, const QDate &day) const
{
    QVector<int> list;
    const QVector<Fleet::Vehicle> &vehicles = m_fleet.vehicles();
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        const Fleet::Vehicle &v = vehicles.at(i);
        if (v.kind == kind && Fleet::inService(v.from, v.to, day))
            list << int(i);
    }
    return list;
}

// Same as inService, for employees marked as drivers.
QVector<int> OrderFactory::driversInService(const QDate &day) const
{
    QVector<int> list;
    const QVector<Fleet::Employee> &employees = m_fleet.employees();
    for (qsizetype i = 0; i < employees.size(); ++i) {
        const Fleet::Employee &e = employees.at(i);
        if (e.driver && Fleet::inService(e.from, e.to, day))
            list << int(i);
    }
    return list;
}

// One of the candidates that is free on the day, by chance; -1 when all are
// away: nothing is sent on two journeys at once.
int OrderFactory::pickFree(const QVector<int> &candidates, const QVector<Resource> &state, const QDate &day)
{
    QVector<int> free;
    for (int c : candidates) {
        // Never sent away, or back by this day.
        if (!state.at(c).free.isValid() || state.at(c).free <= day)
            free << c;
    }
    return free.isEmpty() ? -1 : m_random.pick(free);
}

// The first day from `day` on when one of the candidates is free; invalid
// without candidates.
QDate OrderFactory::soonestFree(const QVector<int> &candidates, const QVector<Resource> &state, const QDate &day)
{
    QDate soonest;
    for (int c : candidates) {
        // A candidate already free counts from the day itself: for day the 10th and candidates
        // free on the 8th and the 12th, the result is the 10th.
        const QDate free = state.at(c).free.isValid() ? std::max(day, state.at(c).free) : day;
        if (!soonest.isValid() || free < soonest)
            soonest = free;
    }
    return soonest;
}

// Money abroad is euros, where the company keeps them.
QString OrderFactory::euroOrAccounting() const
{
    return m_reference.hasCurrency(QStringLiteral("EUR")) ? QStringLiteral("EUR") : m_reference.accountingCurrency();
}

EmployeeRef OrderFactory::ref(int employee) const
{
    const Fleet::Employee &e = m_fleet.employees().at(employee);
    return {e.id, e.name, true};
}

// The history holds (date, reading) pairs, the start on the departure date and the end on the
// return date. For entries (3rd, 1000) and (6th, 2400), the 4th gives 1000, the 6th gives 2400,
// and the 1st, before any journey, gives the vehicle's starting odometer.
double OrderFactory::odometerAt(int vehicle, const QDate &date) const
{
    const QVector<QPair<QDate, double>> &h = m_history.at(vehicle);
    const auto it = std::upper_bound(h.begin(), h.end(), date,
                                     [](const QDate &d, const QPair<QDate, double> &p) { return d < p.first; });
    if (it == h.begin())
        return m_fleet.vehicles().at(vehicle).odometer;
    return std::prev(it)->second;
}

QDate OrderFactory::inYardFrom(int vehicle, const QDate &date) const
{
    // The journeys never overlap: the one that began last on or before the
    // date is the only one the vehicle can be on.
    const QVector<QPair<QDate, QDate>> &away = m_away.at(vehicle);
    const auto it = std::upper_bound(away.begin(), away.end(), date,
                                     [](const QDate &d, const QPair<QDate, QDate> &j) { return d < j.first; });
    // For an away period from the 5th to the 8th, the 6th gives the 9th, and the 9th or any date
    // before the 5th gives the date itself.
    if (it == away.begin() || std::prev(it)->second < date)
        return date;
    return std::prev(it)->second.addDays(1);
}

TravelOrder OrderFactory::build(int k)
{
    // Spreads k evenly over the working days: with 250 days and 500 orders, k = 3 gives index 1. k
    // must lie in [0, orders) to stay in range.
    QDate day = m_days.at(int(qint64(k) * m_days.size() / m_profile.orders));
    TravelOrder o;

    // Vehicle and trailer: a car now and then for a short job at home. When
    // every lorry or every driver is still on the road, the order leaves on
    // the first day one of each is back (a weekend day too); a trailer goes
    // along when one is in the yard.
    const int home = m_planner.home();
    int destination = m_planner.pickDestination(m_random);
    const QVector<int> cars = inService(2, day);
    const bool byCar = destination == home && !cars.isEmpty() && m_random.chance(0.1);
    const QVector<int> lorries = byCar ? cars : inService(0, day);
    const QVector<int> drivers = driversInService(day);
    // Moves the day forward to the first day both some vehicle of the chosen kind and some driver
    // are free, so that pickFree below finds one.
    day = std::max({day, soonestFree(lorries, m_vehicleState, day), soonestFree(drivers, m_employeeState, day)});
    const int vehicle = pickFree(lorries, m_vehicleState, day);
    const QVector<int> trailers = inService(1, day);
    // The trailer is not waited for: when none is free the order goes without one (-1).
    const int trailer = !byCar && !trailers.isEmpty() && m_random.chance(0.85)
        ? pickFree(trailers, m_vehicleState, day) : -1;
    const Fleet::Vehicle &v = m_fleet.vehicles().at(vehicle);

    // Now and then the lorry was driven without an order before (the order
    // register shows the gap), or filled up at the company's pump.
    double start = m_odometer.at(vehicle);
    // A gap of 20 to 400 km between this order and the last one of the vehicle.
    if (m_random.chance(0.04))
        start += std::round(m_random.real(20, 400));
    // The chance ownFuel/orders gives on average about ownFuel fill-ups over all orders, and only
    // after the vehicle's first fill-up. The litres come from the kilometres since that fill-up:
    // 1000 km at 0.28 to 0.34 l/km give 280 to 340 litres, at least 20.
    if (m_random.chance(double(m_profile.ownFuel) / m_profile.orders) && m_lastFuel.at(vehicle) > 0) {
        OwnFuel f;
        f.vehicle = vehicle;
        f.date = day.addDays(-1);
        f.odometer = start;
        f.litres = cents(std::max(20.0, (start - m_lastFuel.at(vehicle)) * m_random.real(0.28, 0.34)));
        f.currency = m_reference.accountingCurrency();
        f.amount = cents(m_reference.fromEuro(f.litres * m_random.real(1.15, 1.45), f.currency, f.date));
        f.fuelType = m_random.pick(CompanyCatalogue::fuelKinds());
        const QVector<int> fuel = m_fleet.partnersOf(QLatin1Char('F'));
        // The first fuel partner, or -1 when there is none.
        f.partner = fuel.isEmpty() ? -1 : fuel.first();
        // Later fuel receipts count their kilometres from this fill-up.
        m_lastFuel[vehicle] = start;
        m_ownFuel << f;
    }

    Journey j = m_planner.plan(m_random, destination, day, start, trailer >= 0);
    // Only a journey back before today is complete; the others keep their points up to yesterday.
    const bool returned = j.ret.date() < m_profile.today;
    // A lorry still on the road has driven the sections up to yesterday.
    if (!returned)
        j.keepUntil(m_profile.today.addDays(-1));

    o.place = CompanyCatalogue::companyTown();
    // Up to three days before the departure, never before the first day.
    o.orderDate = std::max(m_profile.firstDay, day.addDays(-m_random.between(0, 3)));
    // A returned order is accounted 1 to 8 days after its return, never after today; an open one
    // on its departure day.
    o.accountingDate = returned ? std::min(m_profile.today, j.ret.date().addDays(m_random.between(1, 8))) : day;
    o.vehicleId = v.id;
    o.trailerId = trailer >= 0 ? m_fleet.vehicles().at(trailer).id : -1;
    o.vehicleMass = QString::number(v.mass, 'f', 0);
    o.vehiclePayload = QString::number(v.payload, 'f', 0);
    o.vehicleTotal = QString::number(v.total, 'f', 0);
    if (trailer >= 0) {
        const Fleet::Vehicle &t = m_fleet.vehicles().at(trailer);
        o.trailerMass = QString::number(t.mass, 'f', 0);
        o.trailerPayload = QString::number(t.payload, 'f', 0);
        o.trailerTotal = QString::number(t.total, 'f', 0);
    }
    o.relation = j.relation;
    o.task = m_random.pick(CompanyCatalogue::tasks());
    o.departureDate = j.departure.date();
    o.departureTime = j.departure.time().toString(QStringLiteral("HH:mm"));
    o.returnDefined = returned;
    // Without a return, the return fields hold the departure date and 00:00.
    o.returnDate = returned ? j.ret.date() : o.departureDate;
    o.returnTime = returned ? j.ret.time().toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");

    const ReferenceData::Country &country = m_reference.countries().at(destination);
    o.country = country.entry->name;
    // The allowance is taken from the destination's rates as they stand on the accounting date.
    const ReferenceData::Allowance allowance = m_reference.allowanceAt(destination, o.accountingDate);
    o.allowanceAmount = fieldText(allowance.amount);
    o.allowanceCurrency = allowance.currency;

    // The tachograph's totals are the sections' totals.
    qint64 times[6] = {0, 0, 0, 0, 0, 0};
    // Slots in the order tachoKm expects: tractor loaded, empty and tkm, then trailer loaded,
    // empty and tkm; the times are driving, waiting, loading, breakdowns, rests and stops.
    double km[6] = {0, 0, 0, 0, 0, 0};
    for (const SectionRow &s : j.sections) {
        km[0] += s.tractorLoaded;
        km[1] += s.tractorEmpty;
        km[2] += s.tractorTkm;
        km[3] += s.trailerLoaded;
        km[4] += s.trailerEmpty;
        km[5] += s.trailerTkm;
        const QTime *t[6] = {&s.driving, &s.waiting, &s.loading, &s.breakdowns, &s.rests, &s.stops};
        for (int i = 0; i < 6; ++i)
            times[i] += minutesOf(*t[i]);
    }
    for (int i = 0; i < 6; ++i) {
        // A total of zero leaves the field empty.
        o.tachoKm[i] = km[i] == 0 ? QString() : QString::number(km[i], 'f', 0);
        // The summed minutes can exceed a day, hence the days part.
        o.tachoTimes[i] = duration(times[i]);
    }
    if (trailer >= 0 && m_fleet.vehicles().at(trailer).refrigerated) {
        o.refrigerationStart = fieldText(m_meter.at(trailer), 1);
        // The meter runs 10 to 20 hours for each calendar day of the journey, rounded to tenths: a
        // journey over three days adds about 30 to 60 hours.
        m_meter[trailer] += std::round(10.0 * m_random.real(10, 20) * (j.departure.daysTo(j.ret) + 1)) / 10.0;
        o.refrigerationEnd = fieldText(m_meter.at(trailer), 1);
    }
    o.baseCurrency = m_reference.accountingCurrency();
    // The euro as the alternative currency of a kuna company.
    o.altCurrency = m_reference.hasCurrency(QStringLiteral("EUR")) && o.baseCurrency != u"EUR" ? QStringLiteral("EUR")
                                                                                             : QString();
    // Two currencies only where there is an alternative currency, in about one order of twelve.
    o.twoCurrencies = !o.altCurrency.isEmpty() && m_random.chance(0.08);

    // The crew: a driver, on long journeys often a second one, now and then
    // a co-driver, and for loading at home a warehouseman or two.
    const int first = pickFree(drivers, m_employeeState, day);
    o.drivers[0] = ref(first);
    QVector<int> busy{first};
    // Picks a free employee not yet in the crew and adds them to it; -1 leaves that role empty.
    auto another = [&](const QVector<int> &from) {
        QVector<int> rest;
        for (int e : from) {
            if (!busy.contains(e))
                rest << e;
        }
        const int e = pickFree(rest, m_employeeState, day);
        if (e >= 0)
            busy << e;
        return e;
    };
    // Four or more days between departure and return.
    const bool far = j.departure.daysTo(j.ret) >= 4;
    if (far && m_random.chance(0.15)) {
        if (const int e = another(drivers); e >= 0)
            o.drivers[1] = ref(e);
    }
    if (m_random.chance(0.07)) {
        if (const int e = another(drivers); e >= 0)
            o.coDrivers[0] = ref(e);
    }
    if (m_random.chance(destination == home ? 0.4 : 0.04)) {
        QVector<int> loaders;
        const QVector<Fleet::Employee> &employees = m_fleet.employees();
        for (qsizetype i = 0; i < employees.size(); ++i) {
            const Fleet::Employee &e = employees.at(i);
            // Warehouse staff only, never drivers, and only those in service on the day.
            if (!e.driver && (e.role == u"Utovarivač" || e.role == u"Skladištar") && Fleet::inService(e.from, e.to, day))
                loaders << int(i);
        }
        for (int n = m_random.between(1, 2); n > 0; --n) {
            if (const int e = another(loaders); e >= 0)
                o.loaders << ref(e);
        }
    }
    // Everyone on the order is free the day after the return; for an open journey from tomorrow,
    // so they are not used again within the period.
    const QDate freeAgain = (returned ? j.ret.date() : m_profile.today).addDays(1);
    for (int e : busy)
        m_employeeState[e].free = freeAgain;
    m_vehicleState[vehicle].free = freeAgain;
    // The away period ends on the last day before freeAgain, which inYardFrom reads.
    m_away[vehicle].append({day, freeAgain.addDays(-1)});
    if (trailer >= 0) {
        m_vehicleState[trailer].free = freeAgain;
        m_away[trailer].append({day, freeAgain.addDays(-1)});
    }

    o.sections = j.sections;
    // Also moves the vehicle's last fill-up reading forward.
    addReceipts(o, j, vehicle, trailer);
    addAdvances(o, j);

    // The rate list of the accounting date copied into the order, as a new
    // order does.
    for (const ListedRate &r : m_reference.ratesAt(o.accountingDate))
        o.rates.append({r.currency, FormatRate(r.rate)});

    // Stays per country are written only for returned journeys abroad, in about three of ten.
    const bool multiCountry = returned && destination != home && m_random.chance(0.3);
    if (multiCountry)
        addStays(o, j);
    addSettlement(o, j, multiCountry);

    const int year = o.accountingDate.year();
    // Numbers count up per accounting year, the first of a year being 1/<year>.
    o.label = QStringLiteral("%1/%2").arg(++m_labels[year]).arg(year);

    // The vehicle's next order starts from this reading.
    m_odometer[vehicle] = j.endKm();
    m_history[vehicle].append({o.departureDate, j.startKm()});
    m_history[vehicle].append({o.returnDate, j.endKm()});
    return o;
}

void OrderFactory::addReceipts(TravelOrder &o, const Journey &j, int vehicle, int trailer)
{
    const QVector<ReferenceData::Country> &countries = m_reference.countries();
    const QVector<int> fuelPartners = m_fleet.partnersOf(QLatin1Char('F'));
    const QVector<int> roadPartners = m_fleet.partnersOf(QLatin1Char('T'));
    auto number = [this] { return QStringLiteral("%1-%2").arg(m_random.between(1, 99)).arg(m_random.between(1000, 99999)); };

    // Fuel: the tank filled up every 700 to 1 100 km, at the place the lorry
    // is at, with the litres driven since the last fill-up.
    int fuelCount = 0;
    // Each fill-up draws the next threshold afresh.
    double threshold = m_random.real(700, 1100);
    for (const Journey::Point &p : j.points) {
        const double since = p.odometer - m_lastFuel.at(vehicle);
        // Before the vehicle's first fill-up, the first point fills the tank with 300 to 650
        // litres. Afterwards, with the last fill at 10 000 km and a threshold of 900, a point at
        // 10 400 is skipped and one at 11 000 fills 280 to 350 litres.
        if (m_lastFuel.at(vehicle) > 0 && since < threshold)
            continue;
        Receipt r;
        r.date = p.date;
        r.fuel = Receipt::Tank;
        r.odometer = p.odometer;
        r.litres = cents(m_lastFuel.at(vehicle) > 0 ? since * m_random.real(0.28, 0.35) : m_random.real(300, 650));
        // Paid in the currency used for the country of the point, converted from a euro price on
        // the receipt's date.
        r.currency = m_reference.paidIn(countries.at(p.country).entry->local);
        r.amount = cents(m_reference.fromEuro(r.litres * m_random.real(1.15, 1.65), r.currency, r.date));
        r.fuelType = m_random.pick(CompanyCatalogue::fuelKinds());
        r.place = p.place;
        r.number = number();
        r.description = QStringLiteral("Gorivo");
        if (!fuelPartners.isEmpty() && m_random.chance(0.7)) {
            r.payment = Receipt::Company;
            const Fleet::Partner &partner = m_fleet.partners().at(m_random.pick(fuelPartners));
            r.partnerId = partner.id;
            r.inFavourOf = partner.name;
        } else {
            r.inFavourOf = QStringLiteral("Benzinska postaja ") + p.place;
        }
        o.receipts << r;
        m_lastFuel[vehicle] = p.odometer;
        threshold = m_random.real(700, 1100);
        ++fuelCount;
    }
    // Fuel for the cooling unit at the middle point; it leaves the lorry's fill-up reading alone.
    if (trailer >= 0 && m_fleet.vehicles().at(trailer).refrigerated && m_random.chance(0.5)) {
        const Journey::Point &p = j.points.at(j.points.size() / 2);
        Receipt r;
        r.date = p.date;
        r.fuel = Receipt::Refrigeration;
        r.odometer = p.odometer;
        r.litres = cents(m_random.real(40, 160));
        r.currency = m_reference.paidIn(countries.at(p.country).entry->local);
        r.amount = cents(m_reference.fromEuro(r.litres * m_random.real(1.15, 1.65), r.currency, r.date));
        r.fuelType = QStringLiteral("Eurodiesel");
        r.place = p.place;
        r.number = number();
        r.description = QStringLiteral("Gorivo za rashladni uređaj");
        r.inFavourOf = QStringLiteral("Benzinska postaja ") + p.place;
        o.receipts << r;
        ++fuelCount;
    }

    // Twice as many other receipts: tolls, parking, ferries and the like,
    // paid where the lorry was.
    const int others = std::max(0, 2 * fuelCount + m_random.between(-1, 1));
    const QVector<CompanyCatalogue::Expense> &expenses = CompanyCatalogue::expenses();
    for (int i = 0; i < others; ++i) {
        // From the second point on, so never the departure from the yard, unless the journey has a
        // single point.
        const Journey::Point &p = j.points.at(m_random.between(std::min(1, int(j.points.size()) - 1),
                                                              int(j.points.size()) - 1));
        const CompanyCatalogue::Expense &e = m_random.pick(expenses);
        Receipt r;
        r.date = p.date;
        r.description = e.description;
        r.currency = m_reference.paidIn(countries.at(p.country).entry->local);
        r.amount = cents(m_reference.fromEuro(m_random.real(e.low, e.high), r.currency, r.date));
        r.place = p.place;
        r.number = number();
        if (e.description == u"Cestarina" && !roadPartners.isEmpty() && m_random.chance(0.3)) {
            r.payment = Receipt::Company;
            const Fleet::Partner &partner = m_fleet.partners().at(m_random.pick(roadPartners));
            r.partnerId = partner.id;
            r.inFavourOf = partner.name;
        } else {
            r.inFavourOf = p.place;
        }
        o.receipts << r;
    }
    // A stable sort keeps receipts of the same day in the order they were made, fuel before the
    // others.
    std::stable_sort(o.receipts.begin(), o.receipts.end(),
                     [](const Receipt &a, const Receipt &b) { return a.date < b.date; });
}

// Advances are dated on the order date. Abroad they are mostly euro amounts in steps of 50 for the
// first driver, sometimes a home-currency one, and smaller ones for a second driver or co-driver;
// at home half the orders get one home-currency advance.
void OrderFactory::addAdvances(TravelOrder &o, const Journey &j)
{
    const bool abroad = j.destination != m_planner.home();
    const QString euro = euroOrAccounting();
    auto advance = [&](const EmployeeRef &e, const QString &currency, double amount) {
        Advance a;
        a.employeeId = e.id;
        a.employeeName = e.name;
        a.date = o.orderDate;
        a.amount = amount;
        a.currency = currency;
        o.advances << a;
    };
    if (abroad) {
        if (m_random.chance(0.85))
            advance(o.drivers[0], euro, m_random.stepped(150, 1000, 50));
        // The kuna amount goes through the profile's fromKuna before it is stored.
        if (m_random.chance(0.2))
            advance(o.drivers[0], m_reference.accountingCurrency(), m_profile.fromKuna(m_random.stepped(300, 1500, 100), 10));
        if (!o.drivers[1].isEmpty() && m_random.chance(0.6))
            advance(o.drivers[1], euro, m_random.stepped(100, 500, 50));
        if (!o.coDrivers[0].isEmpty() && m_random.chance(0.4))
            advance(o.coDrivers[0], euro, m_random.stepped(100, 400, 50));
    } else if (m_random.chance(0.5)) {
        advance(o.drivers[0], m_reference.accountingCurrency(), m_profile.fromKuna(m_random.stepped(200, 800, 50), 10));
    }
}

// One Stay for each country the journey passes, at that country's allowance on the accounting
// date, written as the order's stay text.
void OrderFactory::addStays(TravelOrder &o, const Journey &j)
{
    QVector<Stay> stays;
    for (const Journey::CountryStay &s : j.stays) {
        const ReferenceData::Allowance a = m_reference.allowanceAt(s.country, o.accountingDate);
        const StayRate rate{m_reference.countries().at(s.country).entry->name, a.amount, a.currency};
        stays << Stay::fromEntryExit(rate, s.entry, s.exit);
    }
    o.multiCountryText = WriteStayText(stays);
}

void OrderFactory::addSettlement(TravelOrder &o, const Journey &j, bool multiCountry)
{
    SettlementInputs &s = o.settlement;
    const QString accounting = m_reference.accountingCurrency();
    const QString euro = euroOrAccounting();
    // One roll chooses the method. For a multi-country order a roll below 0.75 gives MultiCountry
    // and any other roll falls through to ByAllowances, so the kilometre, percentage and fixed-fee
    // methods are never chosen. Otherwise the bands are below 0.25, below 0.4, below 0.55 and the
    // rest.
    const double roll = m_random.real(0, 1);
    if (multiCountry && roll < 0.75)
        s.method = MultiCountry;
    else if (roll < 0.25)
        s.method = ByKilometres;
    else if (roll < 0.4)
        s.method = ByPercentage;
    else if (roll < 0.55)
        s.method = FixedFee;
    else
        s.method = ByAllowances;

    // What a new order starts with, then the inputs of the chosen method.
    s.kmCurrency = s.totalCurrency = s.fixedFeeCurrency = s.fixedTotalCurrency = accounting;
    // Defaults a new order starts with; the chosen method overwrites only its own inputs.
    s.pricePerKm = QStringLiteral("0,18");
    s.percentage = QStringLiteral("15");
    const double km = j.kilometres;
    switch (s.method) {
    case ByKilometres:
        s.kmCurrency = euro;
        // Between 0.04 and 0.09 in steps of 0.005, written with three decimals, for example
        // "0,065".
        s.pricePerKm = fieldText(m_random.stepped(0.04, 0.09, 0.005), 3);
        break;
    case ByPercentage:
        s.totalCurrency = euro;
        // The total price follows the kilometres, capped at 9999: 2000 km give 2100 to 2700.
        s.totalPrice = fieldText(std::min(9999.0, std::round(km * m_random.real(1.05, 1.35))));
        s.percentage = QString::number(m_random.between(10, 18));
        break;
    case FixedFee:
        s.fixedTotalCurrency = euro;
        s.fixedTotal = fieldText(std::min(9999.0, std::round(km * m_random.real(1.1, 1.3))));
        s.fixedFeeCurrency = euro;
        s.fixedFee = fieldText(m_random.stepped(80, 400, 10));
        break;
    default:
        break;
    }
    // The earning flags are set only for methods whose enum value is not above FixedFee; for the
    // others all three stay false.
    const bool earning = s.method <= FixedFee;
    s.onlyFirstEarns = earning && m_random.chance(0.5);
    s.allowanceFirst = earning && m_random.chance(0.7);
    s.allowanceOthers = earning && m_random.chance(0.5);
}

} // namespace kalvor::companygen
