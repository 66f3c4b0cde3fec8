/*
 * Supplies the employee table's SQL to RecordRepository: the insert and update statements with
 * their named binds, a second confirmation before removing an employee named on orders, and the
 * filtered list ordered by name. An EmployeeFilter item index maps to a WHERE condition, and
 * listStatement combines that condition with the active-only condition.
 */
#include "staff/EmployeeRepository.h"

#include "core/ListUtil.h"
#include "core/TDataModule1.h"

namespace kalvor {

namespace {

QVariant nullable(const std::optional<int> &v)
{
    // An empty optional binds as a null QVariant, so the column is written NULL instead of 0.
    return v ? QVariant(*v) : QVariant();
}

} // namespace

void EmployeeRepository::bindFields(db::Query &q, const EmployeeRecord &e) const
{
    // The same fourteen names appear in both insertStatement and updateStatement, so this one
    // method serves both.
    q.bind(QStringLiteral("ID"), e.id);
    q.bind(QStringLiteral("IME"), e.imePrezime);
    q.bind(QStringLiteral("ZV"), e.zvanje);
    q.bind(QStringLiteral("RM"), e.radnoMjesto);
    q.bind(QStringLiteral("VO"), nullable(e.vozac));
    q.bind(QStringLiteral("AK"), nullable(e.aktivno));
    q.bind(QStringLiteral("NAP"), e.napomena);
    q.bind(QStringLiteral("OS"), e.osobna);
    q.bind(QStringLiteral("ADR"), e.adresa);
    q.bind(QStringLiteral("KON"), e.kontakt);
    q.bind(QStringLiteral("MBR"), e.mbr);
    q.bind(QStringLiteral("TIP"), nullable(e.tip));
    q.bind(QStringLiteral("TPS"), e.tips);
    q.bind(QStringLiteral("ZAP"), nullable(e.zap));
}

namespace {

QString filterCondition(int filter)
{
    switch (filter) {
    // A NULL VOZAC counts as not a driver and a NULL AKTIVNOALL counts as active;
    // EmployeeFilter::All and any unknown value fall to the default and filter nothing.
    case EmployeeFilter::DriversOnly: return QStringLiteral("VOZAC<>0 AND NOT VOZAC IS NULL");
    case EmployeeFilter::AllButDrivers: return QStringLiteral("VOZAC=0 OR VOZAC IS NULL");
    case EmployeeFilter::AllActive: return QStringLiteral("AKTIVNOALL<>0 OR AKTIVNOALL IS NULL");
    // A NULL VOZAC fails VOZAC<>0 under SQL comparison rules, so an employee without the flag is
    // left out here.
    case EmployeeFilter::ActiveDrivers: return QStringLiteral("(AKTIVNOALL<>0 OR AKTIVNOALL IS NULL) AND (VOZAC<>0)");
    default: return {};
    }
}

} // namespace

const QStringList &EmployeeFilter::items()
{
    static const QStringList items{QStringLiteral("Samo vozači"), QStringLiteral("Svi djelatnici"),
                                   QStringLiteral("Svi osim vozača"), QStringLiteral("Svi aktivni djelatnici"),
                                   QStringLiteral("Svi aktivni vozači")};
    return items;
}

EmployeeRepository::EmployeeRepository(TDataModule1 &data)
    : RecordRepository(data, {QStringLiteral("DJELATNICI"), QStringLiteral("IDDJ"), QStringLiteral("GEN_DJELATNICI_ID")})
{
}

QString EmployeeRepository::insertStatement() const
{
    return QStringLiteral("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,ZVANJE,RADNOMJESTO,VOZAC,AKTIVNOALL,"
                          "NAPOMENA,OSOBNA,ADRESA,KONTAKT,MBR,TIP,TIPS,ZAP)"
                          "VALUES (:ID,:IME,:ZV,:RM,:VO,:AK,:NAP,:OS,:ADR,:KON,:MBR,:TIP,:TPS,:ZAP)");
}

QString EmployeeRepository::updateStatement() const
{
    return QStringLiteral("UPDATE DJELATNICI SET IMEPREZIME=:IME,ZVANJE=:ZV,RADNOMJESTO=:RM,VOZAC=:VO,"
                          " NAPOMENA=:NAP,OSOBNA=:OS,ADRESA=:ADR,KONTAKT=:KON,AKTIVNOALL=:AK,MBR=:MBR,"
                          "TIP=:TIP,TIPS=:TPS,ZAP=:ZAP"
                          " WHERE IDDJ=:ID");
}

int EmployeeRepository::orderEntryCount(int id)
{
    const QVariantMap params{{QStringLiteral("ID"), id}};
    // The loader table is asked only when the driver count is 0, so the result is nonzero exactly
    // when either table names the employee.
    const int drivers = count(QStringLiteral("SELECT COUNT(*) FROM VOZACI WHERE VOZACID=:ID"), params);
    if (drivers != 0)
        return drivers;
    return count(QStringLiteral("SELECT COUNT(*) FROM UTOVARIVACI WHERE DJELATNIKID=:ID"), params);
}

RemovalCheck EmployeeRepository::removalCheck(int id)
{
    if (orderEntryCount(id) == 0)
        return RemovalCheck::free();
    return RemovalCheck::confirm(QStringLiteral("Djelatnik kojeg želite obrisati ima pridružene naloge!\n"
                                                "Brisanjem ćete izgubiti evidenciju o njegovom radu i tim "
                                                "nalozima!\n\nJeste li sigurni da želite obrisati djelatnika?!"));
}

QString EmployeeRepository::listStatement(int filter, bool onlyActive)
{
    QString sql = QStringLiteral("SELECT * FROM DJELATNICI");
    const QString condition = filterCondition(filter);
    // Example: AllButDrivers with onlyActive gives WHERE (VOZAC=0 OR VOZAC IS NULL) AND
    // ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1)); without the parentheses, the AND would bind only
    // to VOZAC IS NULL.
    if (!condition.isEmpty() && onlyActive) {
        // The filter's condition stays whole, so the active condition
        // restricts all of it.
        sql += QStringLiteral(" WHERE (") + condition + QStringLiteral(") AND ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))");
    } else if (!condition.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition;
    } else if (onlyActive) {
        // Active-only here means NULL or exactly 1, while the filters' active test accepts any
        // nonzero value.
        sql += QStringLiteral(" WHERE ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))");
    }
    return sql + QStringLiteral(" ORDER BY ") + CroatianOrder(QStringLiteral("IMEPREZIME"), 70);
}

QVector<EmployeeRecord> EmployeeRepository::list(int filter, bool onlyActive)
{
    return readList(listStatement(filter, onlyActive));
}

} // namespace kalvor
