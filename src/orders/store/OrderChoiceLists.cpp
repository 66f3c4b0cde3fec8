/*
 * Reads the editor's choice lists group by group, each sorted through CroatianOrder: employees,
 * vehicles with trailers, partners, countries, currencies and the distinct relations of stored
 * orders. Every reader wraps its statements in a TransactionGuard on the given transaction, so it
 * works alone or inside an already active one. This is how LoadOrderChoiceLists and the cache call
 * LoadChoiceListGroup. Lookups by id are linear searches over the loaded vectors.
 * ChoiceListsRefusal checks the loaded lists, and LoadVehicleMasses fetches the mass fields of one
 * chosen vehicle.
 */
#include "orders/store/OrderChoiceLists.h"

#include "core/CurrencyList.h"
#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/model/FieldTexts.h"
#include "orders/store/TravelOrderStore.h"
#include "reference/CountryList.h"

namespace kalvor {

namespace {

// A NULL active flag counts as active, so such rows are offered to new orders too.
const QString kActiveOnly = QStringLiteral(" AND ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))");

QVector<VehicleChoice> vehicles(db::Transaction &read, const QString &kindCondition, bool activeOnly)
{
    QVector<VehicleChoice> list;
    // The callers' kind conditions end with a space, so the optional active clause and ORDER BY
    // can be joined straight onto them.
    db::Query q(read, QStringLiteral("SELECT * FROM VOZILO WHERE ") + kindCondition
                          + (activeOnly ? kActiveOnly : QString()) + QStringLiteral("ORDER BY ")
                          + CroatianOrder(QStringLiteral("MARKAITIP"), 40));
    q.open();
    while (q.next())
        list.append({q.value(QStringLiteral("IDVOZ")).toInt(), q.value(QStringLiteral("MARKAITIP")).toString(),
                     q.value(QStringLiteral("OZNAKA")).toString()});
    q.close();
    return list;
}

// Returns the first position whose id matches, or -1 when none does, which includes an empty list.
template <typename T>
int indexById(const QVector<T> &list, int id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

QVector<EmployeeEntry> employees(db::Transaction &read, const QString &sql)
{
    QVector<EmployeeEntry> list;
    // Each employee query has its own guard, so LoadEmployeeLists also works when no transaction
    // is active.
    db::TransactionGuard guard(read);
    db::Query q(read, sql);
    q.open();
    while (q.next())
        list.append({q.value(QStringLiteral("IDDJ")).toInt(), q.value(QStringLiteral("IMEPREZIME")).toString()});
    q.close();
    guard.commit();
    return list;
}

} // namespace

OrderEmployeeLists LoadEmployeeLists(db::Transaction &read, bool activeOnly)
{
    OrderEmployeeLists lists;
    // The drivers query already has VOZAC=1, so its active filter is joined with AND. The
    // all-employees query below has no WHERE of its own, so its filter brings the WHERE.
    lists.drivers = employees(read, QStringLiteral("SELECT * FROM DJELATNICI WHERE VOZAC=1 ")
                                        + (activeOnly ? QStringLiteral(" AND ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))")
                                                      : QString())
                                        + QStringLiteral("ORDER BY ") + CroatianOrder(QStringLiteral("IMEPREZIME"), 70));
    lists.employees = employees(read, QStringLiteral("SELECT * FROM DJELATNICI ")
                                          + (activeOnly ? QStringLiteral(" WHERE ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))")
                                                        : QString())
                                          + QStringLiteral("ORDER BY ") + CroatianOrder(QStringLiteral("IMEPREZIME"), 70));
    return lists;
}

int OrderChoiceLists::vehicleIndex(int id) const
{
    return indexById(vehicles, id);
}

int OrderChoiceLists::trailerIndex(int id) const
{
    return indexById(trailers, id);
}

int OrderChoiceLists::driverIndex(int id) const
{
    return indexById(staff.drivers, id);
}

int OrderChoiceLists::employeeIndex(int id) const
{
    return indexById(staff.employees, id);
}

QStringList OrderChoiceLists::countryNames() const
{
    QStringList names;
    for (const QString &item : countries)
        names << ItemCountryName(item);
    return names;
}

QStringList OrderChoiceLists::currencyCodes() const
{
    QStringList codes;
    for (const QString &item : currencies)
        codes << ItemCode(item);
    return codes;
}

// One guard spans the whole loop, so all groups are read in one transaction. The groups' own
// guards then find it active.
OrderChoiceLists LoadOrderChoiceLists(db::Transaction &read, bool activeOnly)
{
    OrderChoiceLists lists;
    db::TransactionGuard guard(read);
    for (int g = 0; g < kChoiceListGroupCount; ++g)
        LoadChoiceListGroup(read, activeOnly, ChoiceListGroup(g), lists);
    guard.commit();
    return lists;
}

bool ChoiceListGroupIsActiveOnly(ChoiceListGroup group)
{
    // Only staff and vehicles depend on activeOnly. The other groups read the same either way,
    // which is why the cache can copy them between its active-only and full variants.
    return group == ChoiceListGroup::Staff || group == ChoiceListGroup::Vehicles;
}

void LoadChoiceListGroup(db::Transaction &read, bool activeOnly, ChoiceListGroup group, OrderChoiceLists &lists)
{
    db::TransactionGuard guard(read);
    switch (group) {
    case ChoiceListGroup::Staff:
        lists.staff = LoadEmployeeLists(read, activeOnly);
        break;
    case ChoiceListGroup::Vehicles:
        lists.vehicles = vehicles(read, QStringLiteral("VRSTA<>1 "), activeOnly);
        lists.trailers = vehicles(read, QStringLiteral("VRSTA=1 "), activeOnly);
        break;
    case ChoiceListGroup::Partners: {
        // Partners and relations are cleared first because `lists` may still hold an earlier read,
        // as when the cache reloads into its kept lists.
        lists.partners.clear();
        db::Query q(read,
                    QStringLiteral("SELECT * FROM PARTNERI ORDER BY ") + CroatianOrder(QStringLiteral("NAZIV"), 100));
        q.open();
        while (q.next())
            lists.partners.append({q.value(QStringLiteral("IDPARTNER")).toInt(),
                                   q.value(QStringLiteral("NAZIV")).toString(),
                                   q.value(QStringLiteral("SIFRA")).toString()});
        q.close();
        break;
    }
    case ChoiceListGroup::Countries:
        FillCountryList(lists.countries, read);
        break;
    case ChoiceListGroup::Currencies:
        FillCurrencyList(lists.currencies, read);
        break;
    case ChoiceListGroup::Relations: {
        lists.relations.clear();
        db::Query q(read, QStringLiteral("SELECT DISTINCT RELACIJA FROM NALOZI ORDER BY ")
                              + CroatianOrder(QStringLiteral("RELACIJA"), 240));
        q.open();
        while (q.next()) {
            const QVariant v = q.value(0);
            // NULL relations are skipped, so orders without a relation add no empty item.
            if (!v.isNull())
                lists.relations << v.toString();
        }
        q.close();
        break;
    }
    }
    guard.commit();
}

QString ChoiceListsRefusal(const OrderChoiceLists &lists)
{
    if (lists.staff.drivers.isEmpty())
        return QStringLiteral("Nemate definirane djelatnike-vozače. Izrada naloga nije moguća!");
    if (lists.currencies.isEmpty())
        return QStringLiteral("Nemate definirane valute koje koristite u obračunima. Izrada naloga nije moguća!");
    if (lists.vehicles.isEmpty())
        return QStringLiteral("Nemate definirana vozila. Izrada naloga nije moguća!");
    return {};
}

VehicleMasses LoadVehicleMasses(db::Transaction &write, int vehicleId)
{
    VehicleMasses m;
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT * FROM VOZILO WHERE IDVOZ=:ID"));
    q.bind(QStringLiteral("ID"), vehicleId);
    q.open();
    if (q.next()) {
        const QVariant mass = q.value(QStringLiteral("MASA"));
        const QVariant payload = q.value(QStringLiteral("NOSIVOST"));
        const QVariant total = q.value(QStringLiteral("UKUPNAMASA"));
        m.mass = GeneralFieldText(mass);
        m.payload = GeneralFieldText(payload);
        m.total = total.toDouble() == 0 ? GeneralFieldText(mass.toDouble() + payload.toDouble())
                                        : GeneralFieldText(total);
    }
    q.close();
    guard.commit();
    return m;
}

} // namespace kalvor
