// Loading a stored travel order into the aggregate.

#include "orders/store/TravelOrderStore.h"

#include "orders/model/FieldTexts.h"
#include "orders/store/OrderRows.h"
#include "orders/store/TravelOrderColumns.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "reference/StayText.h"

#include <algorithm>

namespace kalvor {

namespace {

// Only an exact 1 counts as set; NULL and any other value read as false.
bool flag(const db::Query &q, const char *column)
{
    return RowInteger(q, column, 0) == 1;
}

// An invalid time, such as one from a NULL timestamp, shows as 00:00 rather than as empty text.
QString timeText(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
}

// A timestamp used as a duration: the whole days since day zero and the time
// of day.
TachoDuration tachoDuration(const QVariant &value)
{
    // Days are counted from kDurationDayZero to the stored date. A moment two days and 5:30 after
    // day zero gives the days text 2 and the time 05:30. NULL gives the days text 0 and leaves the
    // time as TachoDuration has it.
    TachoDuration d;
    if (value.isNull()) {
        d.daysText = QStringLiteral("0");
        return d;
    }
    const QDateTime moment = value.toDateTime();
    d.daysText = QString::number(order_columns::kDurationDayZero.daysTo(moment.date()));
    d.time = moment.time();
    return d;
}

// An employee of a stored row matched against an editor list: by name
// (without regard to case) and by id; only when both find the same entry is
// the entry taken, otherwise the stored id and name stay.
EmployeeRef matchByNameAndId(int id, const QString &name, const QVector<EmployeeEntry> &list)
{
    // Both searches keep their first hit. The list entry is taken only when the first name match
    // is also the first id match. An employee whose id is listed under another name therefore
    // keeps the stored id and name, with false as the third field.
    int byName = -1;
    int byId = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (byName < 0 && list.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            byName = i;
        if (byId < 0 && list.at(i).id == id)
            byId = i;
    }
    if (byName >= 0 && byName == byId)
        return {list.at(byId).id, list.at(byId).name, true};
    return {id, name, false};
}

// Loaders match by id alone and take the list's current name when found, so a renamed employee
// shows the new name.
EmployeeRef matchById(int id, const QString &name, const QVector<EmployeeEntry> &list)
{
    for (const EmployeeEntry &e : list) {
        if (e.id == id)
            return {e.id, e.name, true};
    }
    return {id, name, false};
}

void loadHeader(const db::Query &q, TravelOrder &o, const Settings &settings)
{
    // RowInteger defaults to -1, so a NULL vehicle or trailer id reads as -1. trailerField below
    // relies on that value.
    o.id = RowInteger(q, "IDNALOG");
    o.label = RowText(q, "OZNAKA");
    o.place = RowText(q, "MJIZRADE");
    o.orderDate = q.value(QStringLiteral("DATUM")).toDate();
    o.accountingDate = q.value(QStringLiteral("DATUMOBRADE")).toDate();
    o.entryTime = q.value(QStringLiteral("DATVRIUNOSA")).toDateTime();
    o.changeTime = q.value(QStringLiteral("DATVRIPROMJENE")).toDateTime();
    o.vehicleId = RowInteger(q, "VOZILOID");
    o.trailerId = RowInteger(q, "PRIKLJUCNOID");
    o.vehicleMass = GeneralFieldText(q.value(QStringLiteral("VOZILOMASA")));
    o.vehiclePayload = GeneralFieldText(q.value(QStringLiteral("VOZILONOSI")));
    o.vehicleTotal = GeneralFieldText(q.value(QStringLiteral("VOZILOUKUPNO")));
    // An order without a trailer stores its empty mass fields as 0; they
    // show empty again, as they were entered.
    const auto trailerField = [&q, &o](const char *column) {
        const QVariant value = q.value(QLatin1String(column));
        // A stored 0 becomes empty text only when no trailer is chosen; with a trailer, 0 is still
        // shown.
        return o.trailerId < 0 && value.toDouble() == 0 ? QString() : GeneralFieldText(value);
    };
    o.trailerMass = trailerField("PRIKLJUCNOMASA");
    o.trailerPayload = trailerField("PRIKLJUCNONOSI");
    o.trailerTotal = trailerField("PRIKLJUCNOUKUPNO");
    o.relation = RowText(q, "RELACIJA");
    o.task = RowText(q, "ZADACA");
    o.durationFromSections = false;

    const QDateTime departure = q.value(QStringLiteral("DATVRIODLASKA")).toDateTime();
    o.departureDate = departure.date();
    o.departureTime = timeText(departure.time());
    const QVariant ret = q.value(QStringLiteral("DATVRIPOVRATKA"));
    // Without a return timestamp, the return takes the departure date at 00:00 and returnDefined
    // is false.
    if (ret.isNull()) {
        o.returnDate = o.departureDate;
        o.returnTime = QStringLiteral("00:00");
        o.returnDefined = false;
    } else {
        o.returnDate = ret.toDateTime().date();
        o.returnTime = timeText(ret.toDateTime().time());
        o.returnDefined = true;
    }

    o.country = RowText(q, "DRZAVADNEVNICE");
    o.allowanceAmount = DecimalFieldText(q.value(QStringLiteral("DNEV1IZNOS")), 2, 3);
    o.allowanceCurrency = RowText(q, "DNEV1VAL");

    // The six columns of each order_columns table line up with the six slots of tachoKm and
    // tachoTimes.
    for (int i = 0; i < 6; ++i) {
        o.tachoKm[i] = GeneralFieldText(q.value(QLatin1String(order_columns::kTachoKm[i])));
        o.tachoTimes[i] = tachoDuration(q.value(QLatin1String(order_columns::kTachoTimes[i])));
    }
    o.refrigerationStart = DecimalFieldText(q.value(QStringLiteral("TKINGSTART")), 0, 2);
    o.refrigerationEnd = DecimalFieldText(q.value(QStringLiteral("TKINGEND")), 0, 2);

    // A NULL MULTIVAL takes the base and alternative currencies from the settings with one
    // currency in use. Otherwise the stored pair is taken, and a value of 1 turns on two
    // currencies.
    const QVariant multi = q.value(QStringLiteral("MULTIVAL"));
    if (multi.isNull()) {
        o.baseCurrency = settings.text(QStringLiteral("DefValuta"));
        o.altCurrency = settings.text(QStringLiteral("AltValuta"));
        o.twoCurrencies = false;
    } else {
        o.baseCurrency = RowText(q, "VAL1");
        o.altCurrency = RowText(q, "VAL2");
        o.twoCurrencies = multi.toInt() == 1;
    }
}

void loadCrew(db::Transaction &t, int id, TravelOrder &o, const OrderEmployeeLists &lists)
{
    // The slots are emptied first because filling tests whether pair[0] is empty. A row fills the
    // first slot of its pair, or else overwrites the second, so with three rows of one kind the
    // last row wins.
    for (EmployeeRef &slot : o.drivers)
        slot = {};
    for (EmployeeRef &slot : o.coDrivers)
        slot = {};
    db::Query q(t, QStringLiteral("SELECT * FROM VOZACI WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    while (q.next()) {
        // SUV=1 marks a co-driver, matched against all employees; other rows are drivers, matched
        // against the driver list.
        const bool coDriver = RowInteger(q, "SUV", 0) == 1;
        EmployeeRef *pair = coDriver ? o.coDrivers : o.drivers;
        const EmployeeRef e = matchByNameAndId(RowInteger(q, "VOZACID"), RowText(q, "VOZACIME"),
                                               coDriver ? lists.employees : lists.drivers);
        if (pair[0].isEmpty())
            pair[0] = e;
        else
            pair[1] = e;
    }

    o.loaders.clear();
    db::Query l(t, QStringLiteral("SELECT * FROM UTOVARIVACI WHERE IDNALOG=:ID"));
    l.bind(QStringLiteral("ID"), id);
    l.open();
    while (l.next())
        o.loaders.append(matchById(RowInteger(l, "DJELATNIKID"), RowText(l, "IMEPREZIME"), lists.employees));
}

void loadAdvancesAndReceipts(db::Transaction &t, int id, TravelOrder &o)
{
    o.advances.clear();
    // Advances are listed by date and receipts by receipt date, as the queries order them.
    db::Query a(t, QStringLiteral("SELECT * FROM AKONTACIJA WHERE IDNALOG=:ID ORDER BY DATUM ASC"));
    a.bind(QStringLiteral("ID"), id);
    a.open();
    while (a.next())
        o.advances.append(AdvanceFromRow(a));

    o.receipts.clear();
    db::Query r(t, QStringLiteral("SELECT * FROM RACUNI WHERE IDNALOG=:ID ORDER BY DATRAC ASC"));
    r.bind(QStringLiteral("ID"), id);
    r.open();
    while (r.next())
        o.receipts.append(ReceiptFromRow(r));
}

// A NULL or invalid time column becomes 00:00, so every section time holds a valid value.
QTime timeColumn(const db::Query &q, const char *column)
{
    const QTime t = q.value(QLatin1String(column)).toTime();
    return t.isValid() ? t : QTime(0, 0);
}

void loadSections(db::Transaction &t, int id, TravelOrder &o)
{
    o.sections.clear();
    // Sections are listed by odometer reading, not by date or id.
    db::Query q(t, QStringLiteral("SELECT * FROM DIONICE WHERE IDNALOG=:ID ORDER BY STANJEKM ASC"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    while (q.next()) {
        SectionRow s;
        s.id = RowInteger(q, "IDDIONICA");
        s.date = q.value(QStringLiteral("DATUM")).toDate();
        s.odometer = q.value(QStringLiteral("STANJEKM")).toDouble();
        s.relation = RowText(q, "RELACIJA");
        s.departure = timeColumn(q, "VRPOLAZAK");
        s.arrival = timeColumn(q, "VRDOLAZAK");
        s.driving = timeColumn(q, "VRIJEME");
        s.waiting = timeColumn(q, "CEKANJE");
        s.loading = timeColumn(q, "UTOISTOVAR");
        s.breakdowns = timeColumn(q, "KVAROVI");
        s.rests = timeColumn(q, "ODMORI");
        s.stops = timeColumn(q, "ZASTOJI");
        s.tractorLoaded = q.value(QStringLiteral("VOZTERET")).toDouble();
        s.tractorEmpty = q.value(QStringLiteral("VOZBEZ")).toDouble();
        s.trailerLoaded = q.value(QStringLiteral("PRIKTERET")).toDouble();
        s.trailerEmpty = q.value(QStringLiteral("PRIKBEZ")).toDouble();
        s.tractorTkm = q.value(QStringLiteral("VOZTKM")).toDouble();
        s.trailerTkm = q.value(QStringLiteral("PRIKTKM")).toDouble();
        s.totalTkm = q.value(QStringLiteral("UKTKM")).toDouble();
        o.sections.append(s);
    }
}

void loadRatesAndSettlement(db::Transaction &t, int id, TravelOrder &o, const Settings &settings)
{
    o.rates.clear();
    // Rates are kept as formatted texts, one per stored row, in the order the database returns
    // them, since the query has no ORDER BY.
    db::Query r(t, QStringLiteral("SELECT * FROM NALOGVALUTA WHERE IDNALOG=:ID"));
    r.bind(QStringLiteral("ID"), id);
    r.open();
    while (r.next())
        o.rates.append({RowText(r, "VALUTA"), FormatRate(r.value(QStringLiteral("KURS")).toDouble())});

    SettlementInputs &s = o.settlement;
    db::Query q(t, QStringLiteral("SELECT * FROM OBRACUN WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    if (q.next()) {
        // A NULL method falls back to settlement by allowances.
        s.method = RowInteger(q, "NACINOBRACUNA", ByAllowances);
        s.kmCurrency = RowText(q, "VALUTAKM");
        s.pricePerKm = DecimalFieldText(q.value(QStringLiteral("CIJENAKM")), 2, 3);
        s.totalCurrency = RowText(q, "VALUTAALL");
        s.totalPrice = DecimalFieldText(q.value(QStringLiteral("CIJENAALL")), 2, 3);
        s.percentage = DecimalFieldText(q.value(QStringLiteral("POSTOTAK")), 0, 3);
        s.fixedFeeCurrency = RowText(q, "FIXVALUTA");
        s.fixedFee = DecimalFieldText(q.value(QStringLiteral("FIXVAL")), 2, 3);
        s.fixedTotalCurrency = RowText(q, "FIXALLVALUTA");
        s.fixedTotal = DecimalFieldText(q.value(QStringLiteral("FIKSALL")), 2, 3);
        s.onlyFirstEarns = flag(q, "SAMOVOZAC");
        s.allowanceFirst = flag(q, "DNEVNICAVOZAC");
        s.allowanceOthers = flag(q, "DNEVNICAOSTALI");
        return;
    }
    // Orders from before the settlement was stored are settled by the
    // allowances, everything in the accounting currency.
    const QString accounting = settings.text(QStringLiteral("DefValuta"));
    // The reset comes first so that fields not set below keep the SettlementInputs defaults rather
    // than values from an earlier read.
    s = SettlementInputs{};
    s.method = ByAllowances;
    s.kmCurrency = s.totalCurrency = s.fixedFeeCurrency = s.fixedTotalCurrency = accounting;
    // An empty CijenaKm setting gives the price text 0,18; otherwise the setting's number is
    // formatted.
    const QString perKm = settings.text(QStringLiteral("CijenaKm"));
    s.pricePerKm = perKm.isEmpty() ? QStringLiteral("0,18")
                                   : DecimalFieldText(settings.number(QStringLiteral("CijenaKm")), 2, 3);
    s.percentage = DecimalFieldText(settings.number(QStringLiteral("Postotak")), 0, 3);
}

void loadMultiCountryAndCash(db::Transaction &t, int id, TravelOrder &o)
{
    db::Query m(t, QStringLiteral("SELECT * FROM OMD WHERE IDNALOG=:ID"));
    m.bind(QStringLiteral("ID"), id);
    m.open();
    // Without an OMD row the multi-country text is empty.
    o.multiCountryText = m.next() ? RowText(m, "DATA") : QString();

    o.cash.clear();
    db::Query c(t, QStringLiteral("SELECT * FROM BLPROMET WHERE IDNALOG=:ID"));
    c.bind(QStringLiteral("ID"), id);
    c.open();
    while (c.next()) {
        Blagajna b;
        b.id = RowInteger(c, "IDBP");
        b.entered = c.value(QStringLiteral("DATVRI")).toDateTime();
        // Only the date of DATUM is kept, at midnight; the closed-cash check compares entries by
        // that date.
        b.date = QDateTime(c.value(QStringLiteral("DATUM")).toDate(), QTime(0, 0));
        b.amount = c.value(QStringLiteral("IZNOS")).toDouble();
        b.kind = RowInteger(c, "TIP", 0);
        b.orderId = RowInteger(c, "IDNALOG");
        b.employeeId = RowInteger(c, "IDRADNIK");
        b.description = RowText(c, "OPIS");
        b.employeeName = RowText(c, "RADNIK");
        b.voucherLabel = RowText(c, "OZNAKA");
        // Older databases have no voucher numbers.
        const int numberColumn = c.columnIndex(QStringLiteral("OBROJ"));
        // The column is looked up by name first, so a result without OBROJ loads with
        // voucherNumber left as Blagajna has it.
        if (numberColumn >= 0 && !c.isNull(numberColumn))
            b.voucherNumber = c.value(numberColumn).toInt();
        b.orderLabel = RowText(c, "NOZNAKA");
        b.changed = c.value(QStringLiteral("PROMJENA")).toDateTime();
        b.currency = RowText(c, "VALUTA");
        b.automatic = flag(c, "AUT");
        o.cash.append(b);
    }
    // The entries in the order of the cash list (date, kind, currency), the
    // order of storing among equals: a reopened order lists and prints its
    // entries as it did before the save.
    std::sort(o.cash.begin(), o.cash.end(), [](const Blagajna &a, const Blagajna &b) { return a.id < b.id; });
    // This relies on the id sort just above for the order among entries equal in date, kind and
    // currency.
    SortCashEntries(o.cash);
}

} // namespace

LoadOutcome TravelOrderStore::load(int id, TravelOrder &order, const OrderEmployeeLists &lists)
{
    LoadOutcome outcome;
    // One guard covers every attempt. It is committed on each of the three ways out: the order is
    // missing, it was deleted during the read, or the loop has ended.
    db::TransactionGuard guard(m_write);
    TravelOrder loaded;
    // Each statement sees what was committed when it ran: a save or a
    // deletion committed by another program while the rows are read would
    // give an order made of two states, or one without its sections. The
    // versions are read before and after the rows, and the rows read again
    // until both agree. Read before the rows, a change committed meanwhile
    // that is still read (after the last try) shows as a change at saving
    // rather than going unnoticed.
    for (int attempt = 1;; ++attempt) {
        // Each try starts from an empty order, so no rows from an earlier try remain.
        loaded = TravelOrder();
        loaded.storedVersions = ReadOrderVersions(m_write, id);
        {
            db::Query q(m_write, QStringLiteral("SELECT * FROM NALOZI WHERE IDNALOG=:ID"));
            q.bind(QStringLiteral("ID"), id);
            q.open();
            // Without a header row the order does not exist; the outcome stays not found and the
            // caller's order is not touched.
            if (!q.next()) {
                q.close();
                guard.commit();
                return outcome;
            }
            loadHeader(q, loaded, m_settings);
        }
        loadCrew(m_write, id, loaded, lists);
        loadAdvancesAndReceipts(m_write, id, loaded);
        loadSections(m_write, id, loaded);
        loadRatesAndSettlement(m_write, id, loaded, m_settings);
        loadMultiCountryAndCash(m_write, id, loaded);
        const QStringList after = ReadOrderVersions(m_write, id);
        if (after.isEmpty()) { // deleted while it was read
            guard.commit();
            return outcome;
        }
        // There are at most five tries. On the fifth, the rows are kept even if the versions
        // moved, with storedVersions still from before the read, so the save sees the later
        // change.
        if (after == loaded.storedVersions || attempt == 5)
            break;
    }
    guard.commit();

    // The caller's order is replaced only after a complete read, so a missing or deleted order
    // leaves it as it was.
    order = loaded;
    outcome.found = true;
    // Automatic cash entries are offered only when the order has no stored entries and the
    // AutoBlagajna setting is on.
    outcome.offerAutomaticCash = order.cash.isEmpty() && m_settings.flag(QStringLiteral("AutoBlagajna"));
    return outcome;
}

bool TravelOrderStore::loadCopy(int sourceId, TravelOrder &order, const OrderEmployeeLists &lists,
                                const QDate &today)
{
    // Loading into a local copy keeps `order` unchanged when the source is not found.
    TravelOrder copy;
    if (!load(sourceId, copy, lists).found)
        return false;
    copy.makeCopy();
    // The copy gets today as its accounting date and an order date ten days earlier, so today the
    // 20th gives an order date of the 10th.
    copy.accountingDate = today;
    copy.orderDate = today.addDays(-10);
    order = copy;
    return true;
}

} // namespace kalvor
