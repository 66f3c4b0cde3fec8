/*
 * Supplies the vehicle table's SQL to the generic record repository: the insert and update
 * statements with their bound fields, the list and selector queries, the screen's counters and the
 * order count used before removal. Every list query orders by make and type, then plate, through
 * the same Croatian-alphabet expression. A kind filter from 0 to below VehicleKind::AllKinds adds
 * a VRSTA=:VR condition with its parameter; any other value means every kind.
 */
#include "vehicles/VehicleRepository.h"

#include "core/ListUtil.h"
#include "core/TDataModule1.h"
#include "vehicles/VehicleKinds.h"

namespace kalvor {

namespace {

// A NULL flag counts as active, so vehicles stored without one still appear under "Samo aktivna".
const QString activeCondition = QStringLiteral(" ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))");
// Make and type, then plate, in the Croatian alphabet.
const QString vehicleOrder = CroatianOrder(QStringLiteral("MARKAITIP"), 40) + QStringLiteral(",")
    + CroatianOrder(QStringLiteral("OZNAKA"), 20);

QVariant nullable(const std::optional<int> &v)
{
    // An empty optional binds a null QVariant, so the column is stored as NULL rather than 0.
    return v ? QVariant(*v) : QVariant();
}

bool isSingleKind(int kindFilter)
{
    // AllKinds itself or a negative value selects every kind.
    return kindFilter >= 0 && kindFilter < VehicleKind::AllKinds;
}

// The parameter :VR of a statement for one kind; none for every kind.
QVariantMap kindParams(int kindFilter)
{
    if (!isSingleKind(kindFilter))
        return {};
    return {{QStringLiteral("VR"), kindFilter}};
}

} // namespace

void VehicleRepository::bindFields(db::Query &q, const VehicleRecord &v) const
{
    q.bind(QStringLiteral("ID"), v.id);
    q.bind(QStringLiteral("TIP"), v.markaITip);
    q.bind(QStringLiteral("OZ"), v.oznaka);
    q.bind(QStringLiteral("MA"), v.masa);
    q.bind(QStringLiteral("NO"), v.nosivost);
    q.bind(QStringLiteral("UK"), v.ukupnaMasa);
    q.bind(QStringLiteral("VR"), nullable(v.vrsta));
    q.bind(QStringLiteral("NA"), v.napomena);
    q.bind(QStringLiteral("GBR"), v.garBr);
    q.bind(QStringLiteral("BRS"), v.brSasije);
    q.bind(QStringLiteral("SJED"), nullable(v.brSjed));
    q.bind(QStringLiteral("GPRO"), nullable(v.godPro));
    q.bind(QStringLiteral("GPREG"), nullable(v.godPreg));
    q.bind(QStringLiteral("AKT"), nullable(v.aktivno));
}

VehicleRepository::VehicleRepository(TDataModule1 &data)
    : RecordRepository(data, {QStringLiteral("VOZILO"), QStringLiteral("IDVOZ"), QStringLiteral("GEN_VOZILO_ID")})
{
}

QString VehicleRepository::insertStatement() const
{
    return QStringLiteral("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,MASA,NOSIVOST,UKUPNAMASA,VRSTA,NAPOMENA,"
                          "GARBR,BRSASIJE,BRSJED,GODPRO,GODPREG,AKTIVNOALL)"
                          "VALUES (:ID,:TIP,:OZ,:MA,:NO,:UK,:VR,:NA,:GBR,:BRS,:SJED,:GPRO,:GPREG,:AKT)");
}

QString VehicleRepository::updateStatement() const
{
    return QStringLiteral("UPDATE VOZILO SET MARKAITIP=:TIP,OZNAKA=:OZ,MASA=:MA,NOSIVOST=:NO,UKUPNAMASA=:UK,"
                          "VRSTA=:VR,NAPOMENA=:NA,"
                          "GARBR=:GBR,BRSASIJE=:BRS,BRSJED=:SJED,GODPRO=:GPRO,GODPREG=:GPREG,AKTIVNOALL=:AKT"
                          " WHERE IDVOZ=:ID");
}

int VehicleRepository::orderCount(int id)
{
    // The one :ID is used for both columns, and each order row is counted once even when it names
    // the vehicle as both vehicle and trailer.
    return count(QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE VOZILOID=:ID OR PRIKLJUCNOID=:ID"),
                 {{QStringLiteral("ID"), id}});
}

RemovalCheck VehicleRepository::removalCheck(int id)
{
    // A vehicle on no order is removed without a further question; otherwise the user must confirm
    // losing its records.
    if (orderCount(id) == 0)
        return RemovalCheck::free();
    return RemovalCheck::confirm(QStringLiteral("Vozilo kojeg želite obrisati ima pridružene naloge!\n"
                                                "Brisanjem ćete izgubiti evidenciju o vozilu i o tim nalozima!\n\n"
                                                "Jeste li sigurni da želite obrisati vozilo?!"));
}

QString VehicleRepository::listStatement(int kindFilter, bool onlyActive)
{
    QString sql = QStringLiteral("SELECT * FROM VOZILO");
    const bool where = isSingleKind(kindFilter);
    if (where)
        sql += QStringLiteral(" WHERE VRSTA=:VR");
    // Without a kind condition the active condition opens the WHERE clause, otherwise it is joined
    // with AND; kind 2 with only active gives "... WHERE VRSTA=:VR AND ((AKTIVNOALL IS NULL) OR
    // (AKTIVNOALL=1)) ORDER BY ...".
    if (onlyActive)
        sql += (where ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + activeCondition;
    return sql + QStringLiteral(" ORDER BY ") + vehicleOrder;
}

QString VehicleRepository::selectorStatement(bool onlyActive)
{
    // VRSTA 1 is always excluded, so the active condition always follows with AND; a row with a
    // NULL VRSTA does not satisfy VRSTA<>1 in SQL and is left out as well.
    QStringList lines{QStringLiteral("SELECT * FROM VOZILO"), QStringLiteral("WHERE  VRSTA<>1")};
    if (onlyActive) {
        lines << QStringLiteral("AND") << activeCondition;
    }
    lines << QStringLiteral("ORDER BY ") + vehicleOrder;
    return lines.join(QLatin1Char('\n'));
}

QVector<VehicleRecord> VehicleRepository::list(int kindFilter, bool onlyActive)
{
    // The :VR parameter is passed only when listStatement() added its condition, since both decide
    // through isSingleKind().
    return readList(listStatement(kindFilter, onlyActive), kindParams(kindFilter));
}

QVector<VehicleRecord> VehicleRepository::selectorList(bool onlyActive)
{
    return readList(selectorStatement(onlyActive));
}

VehicleCounters VehicleRepository::counters(int kindFilter)
{
    VehicleCounters c;
    c.total = count(QStringLiteral("SELECT COUNT(*) FROM VOZILO"), {});
    c.active = count(QStringLiteral("SELECT COUNT(*) FROM VOZILO WHERE (AKTIVNOALL IS NULL) OR (AKTIVNOALL=1)"), {});
    // For every kind the shown counters copy the totals instead of running two more queries.
    if (isSingleKind(kindFilter)) {
        c.shown = count(QStringLiteral("SELECT COUNT(*) FROM VOZILO WHERE VRSTA=:VR"), kindParams(kindFilter));
        c.shownActive = count(QStringLiteral("SELECT COUNT(*) FROM VOZILO WHERE ((AKTIVNOALL IS NULL) OR "
                                             "(AKTIVNOALL)=1) AND VRSTA=:VR"),
                              kindParams(kindFilter));
    } else {
        c.shown = c.total;
        c.shownActive = c.active;
    }
    return c;
}

QString VehicleRepository::orderLabel(int orderId)
{
    // The value is converted with toString(), so a null OZNAKA reads as an empty label.
    return data().scalar(QStringLiteral("SELECT OZNAKA FROM NALOZI WHERE IDNALOG=:ID"), {{QStringLiteral("ID"), orderId}})
        .toString();
}

} // namespace kalvor
