/*
 * Builds the data of a soak run and then checks what the database holds. InsertCompany seeds one
 * company's reference rows, CompanySettings and EmployeeLists give the matching settings and
 * people, and MakeOrder builds a travel order for them. MakeOrder calls ChangeOrder, which
 * restamps an order with a generation before each save. The generation is written as "G" plus the
 * number into the task, receipt and cash descriptions and section relations, and as the number
 * modulo 9000 into amounts, so CheckIntegrity can read it back from every table. CheckIntegrity
 * looks for orphans, duplicate labels, wrong row counts and mixed generations in one transaction,
 * then compares month-end cash balances with entry sums in a second.
 */
#include "SoakWork.h"

#include "cash/CashLedger.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/store/TravelOrderStore.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kalvor::soak {

namespace {

const QString kEuro = QStringLiteral("EUR");

// For example 12 becomes "G12". GenerationOf and CheckIntegrity read the number back by dropping
// the first character.
QString mark(int generation)
{
    return QStringLiteral("G%1").arg(generation);
}

void exec(db::Transaction &t, const QString &sql)
{
    db::Query(t, sql).exec();
}

} // namespace

// The ids here are the ones MakeOrder and EmployeeLists use: country 2, vehicle 11, employees 1 to
// 3. Employees 1 and 2 are drivers. The commit is reached only after every insert has run.
void InsertCompany(db::Transaction &write)
{
    db::TransactionGuard guard(write);
    exec(write, QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')"));
    // A euro rate of 1 valid from 2000, earlier than any order date the soak uses.
    exec(write, QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES ('2000-01-01','EUR',1)"));
    exec(write, QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (2,'Njemačka','D')"));
    exec(write, QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (2,'2000-01-01','EUR',60)"));
    exec(write, QStringLiteral("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,VOZAC,AKTIVNOALL) VALUES (1,'Horvat Ivan',1,1)"));
    exec(write, QStringLiteral("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,VOZAC,AKTIVNOALL) VALUES (2,'Kovač Marko',1,1)"));
    exec(write, QStringLiteral("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,VOZAC,AKTIVNOALL) VALUES (3,'Šimić Ana',0,1)"));
    exec(write, QStringLiteral("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA,AKTIVNOALL,MASA,NOSIVOST,UKUPNAMASA) "
                               "VALUES (11,'MAN TGX','ZG-100-AA',0,1,7500,11500,19000)"));
    guard.commit();
}

Settings CompanySettings()
{
    // DefValuta matches the euro used by every order; AltValuta is set to an empty string.
    Settings s;
    s.set(QStringLiteral("DefValuta"), kEuro);
    s.set(QStringLiteral("AltValuta"), QString());
    s.set(QStringLiteral("AutomatskaOznaka"), 1);
    s.set(QStringLiteral("MjObracun"), QStringLiteral("Čakovec"));
    return s;
}

const OrderEmployeeLists &EmployeeLists()
{
    // Built once on first use. The first list holds the two employees inserted as drivers, the
    // second all three.
    static const OrderEmployeeLists lists{
        {{1, QStringLiteral("Horvat Ivan")}, {2, QStringLiteral("Kovač Marko")}},
        {{1, QStringLiteral("Horvat Ivan")}, {2, QStringLiteral("Kovač Marko")}, {3, QStringLiteral("Šimić Ana")}},
    };
    return lists;
}

namespace {

// Every section gets the same times and load; only the date, the odometer reading and the
// generation mark differ.
SectionRow section(const QDate &day, double km, int generation)
{
    SectionRow s;
    s.date = day;
    s.odometer = km;
    s.relation = mark(generation);
    s.departure = QTime(8, 0);
    s.arrival = QTime(17, 0);
    s.driving = QTime(8, 0);
    s.tractorLoaded = 400;
    return s;
}

} // namespace

TravelOrder MakeOrder(int generation, const QDate &day)
{
    TravelOrder o;
    o.label = QStringLiteral("1/%1").arg(day.year()); // the save proposes the free one
    o.place = QStringLiteral("Čakovec");
    o.orderDate = day;
    o.accountingDate = day;
    o.vehicleId = 11;
    o.relation = QStringLiteral("Zagreb - München");
    o.departureDate = day;
    o.departureTime = QStringLiteral("08:00");
    // The trip spans three days, one section per day, with readings of 100000, 100500 and 101000
    // km.
    o.returnDate = day.addDays(2);
    o.returnTime = QStringLiteral("18:00");
    o.country = QStringLiteral("Njemačka");
    o.allowanceAmount = QStringLiteral("60");
    o.allowanceCurrency = kEuro;
    o.baseCurrency = kEuro;
    o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
    o.drivers[1] = {2, QStringLiteral("Kovač Marko"), true};
    o.loaders = {{3, QStringLiteral("Šimić Ana"), true}};
    // Id -1 marks each advance as new. The amounts start at 0 and ChangeOrder sets them.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), day, 0, kEuro},
                  {-1, 2, QStringLiteral("Kovač Marko"), day, 0, kEuro}};
    for (int i = 0; i < 2; ++i) {
        Receipt r;
        r.date = day.addDays(i);
        r.number = QStringLiteral("R-%1").arg(i + 1);
        // Two receipts of 10 and 11 euro, on the first and second day.
        r.amount = 10 + i;
        r.currency = kEuro;
        r.inFavourOf = QStringLiteral("Putarina");
        o.receipts.append(r);
    }
    o.sections = {section(day, 100000, generation), section(day.addDays(1), 100500, generation),
                  section(day.addDays(2), 101000, generation)};
    o.rates = {{kEuro, QStringLiteral("1")}};
    o.settlement.method = ByKilometres;
    o.settlement.kmCurrency = kEuro;
    o.settlement.fixedFeeCurrency = kEuro;
    for (int i = 0; i < 2; ++i) {
        Blagajna b;
        b.date = QDateTime(day, QTime(0, 0));
        b.kind = Blagajna::AdvancePayment;
        // One cash entry per advance, taking its employee from that advance.
        b.employeeId = o.advances.at(i).employeeId;
        b.employeeName = o.advances.at(i).employeeName;
        b.currency = kEuro;
        b.automatic = true;
        o.cash.append(b);
    }
    // Stamps the new order with its generation. The section swap in ChangeOrder is skipped here
    // because the order is still new.
    ChangeOrder(o, generation);
    return o;
}

void ChangeOrder(TravelOrder &order, int generation)
{
    order.task = mark(generation);
    // Amounts wrap modulo 9000. Generation 9005 stores 5, and CheckIntegrity accepts both "G5" and
    // "G9005" for it.
    order.settlement.fixedFee = QString::number(generation % 9000);
    for (Advance &a : order.advances)
        a.amount = generation % 9000;
    for (Receipt &r : order.receipts)
        r.description = mark(generation);
    for (Blagajna &b : order.cash) {
        b.amount = generation % 9000;
        b.description = mark(generation);
    }
    // The middle section is replaced by a new row with the same reading.
    if (!order.isNew() && order.sections.size() == 3) {
        const SectionRow middle = order.sections.at(1);
        order.removeSection(1);
        SectionRow again = middle;
        again.id = -1;
        order.sections.insert(1, again);
    }
    for (SectionRow &s : order.sections)
        s.relation = mark(generation);
}

int GenerationOf(const TravelOrder &order)
{
    // "G12" gives 12; a task whose text after the first character is not a number gives 0.
    return order.task.mid(1).toInt();
}

db::ConnectParams ParamsFor(const QString &database)
{
    db::ConnectParams p;
    p.databaseName = database;
    // A colon past the second character means a server path, such as host:/path. A colon at index
    // 1, as in a drive letter, means a local file. Server logins come from KALVOR_FB_USER and
    // KALVOR_FB_PASSWORD; local files use fixed credentials.
    const bool server = database.indexOf(QLatin1Char(':')) > 1;
    p.user = server ? qEnvironmentVariable("KALVOR_FB_USER", QStringLiteral("SYSDBA")) : QStringLiteral("SYSDBA");
    p.password = server ? qEnvironmentVariable("KALVOR_FB_PASSWORD") : QStringLiteral("masterkey");
    return p;
}

namespace {

QVector<QVariantList> rows(db::Transaction &t, const QString &sql)
{
    db::Query q(t, sql);
    return q.fetchAll();
}

// Every table that hangs on an order by IDNALOG.
const char *const kChildTables[] = {"VOZACI", "UTOVARIVACI", "NALOGVALUTA", "OBRACUN", "OMD",
                                    "AKONTACIJA", "RACUNI", "DIONICE", "BLPROMET"};

} // namespace

// Each problem found is added as one text line to the result; an empty list means the check
// passed.
Integrity CheckIntegrity(db::Transaction &write)
{
    Integrity result;
    {
        db::TransactionGuard guard(write);
        for (const char *table : kChildTables) {
            const QString t = QLatin1String(table);
            // COALESCE treats a NULL IDNALOG like -1, so rows not tied to an order, such as free
            // cash entries, are not counted as orphans.
            const qint64 orphans =
                db::Query(write, QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE COALESCE(C.IDNALOG,-1)<>-1 AND "
                                                "NOT EXISTS (SELECT 1 FROM NALOZI N WHERE N.IDNALOG=C.IDNALOG)")
                                     .arg(t))
                    .scalar()
                    .toLongLong();
            if (orphans > 0)
                result.problems << QStringLiteral("%1 redaka tablice %2 bez naloga").arg(orphans).arg(t);
        }
        // Every label shared by more than one order is reported with its count.
        for (const QVariantList &r :
             rows(write, QStringLiteral("SELECT OZNAKA,COUNT(*) FROM NALOZI GROUP BY OZNAKA HAVING COUNT(*)>1")))
            result.problems << QStringLiteral("oznaka %1 na %2 naloga").arg(r.at(0).toString()).arg(r.at(1).toInt());

        // Per order: its generation, and per part the count of rows and the
        // generations they carry.
        QMap<int, QString> shapes;
        for (const QVariantList &r : rows(write, QStringLiteral("SELECT IDNALOG,ZADACA FROM NALOZI"))) {
            const int id = r.at(0).toInt();
            // Generation read from the task, so "G12" gives 12; orders is the number of distinct
            // ids found.
            result.generations[id] = r.at(1).toString().mid(1).toInt();
        }
        result.orders = int(result.generations.size());
        struct Part
        {
            const char *name;
            QString sql; // id, generation text
            int rows;
        };
        // Expected rows per order match what MakeOrder builds. An empty generation column means
        // the table carries none, and the mixed check skips it. Obračun and akontacije rebuild "G"
        // plus the stored integer amount.
        const QList<Part> parts = {
            {"vozači", QStringLiteral("SELECT IDNALOG,'' FROM VOZACI"), 2},
            {"utovarivači", QStringLiteral("SELECT IDNALOG,'' FROM UTOVARIVACI"), 1},
            {"tečajevi", QStringLiteral("SELECT IDNALOG,'' FROM NALOGVALUTA"), 1},
            {"obračun", QStringLiteral("SELECT IDNALOG,'G'||CAST(FIXVAL AS INTEGER) FROM OBRACUN"), 1},
            {"akontacije", QStringLiteral("SELECT IDNALOG,'G'||CAST(IZNOS AS INTEGER) FROM AKONTACIJA"), 2},
            {"računi", QStringLiteral("SELECT IDNALOG,OPIS FROM RACUNI"), 2},
            {"dionice", QStringLiteral("SELECT IDNALOG,RELACIJA FROM DIONICE"), 3},
            {"stavke blagajne", QStringLiteral("SELECT IDNALOG,OPIS FROM BLPROMET WHERE COALESCE(IDNALOG,-1)<>-1"), 2},
        };
        for (const Part &part : parts) {
            QMap<int, int> counts;
            QSet<int> mixed;
            for (const QVariantList &r : rows(write, part.sql)) {
                const int id = r.at(0).toInt();
                ++counts[id];
                const QString g = r.at(1).toString().trimmed();
                // A row is mixed only if it has a generation that matches neither the wrapped nor
                // the full form of its order's generation.
                if (!g.isEmpty() && result.generations.contains(id)
                    && g != QStringLiteral("G%1").arg(result.generations.value(id) % 9000)
                    && g != QStringLiteral("G%1").arg(result.generations.value(id)))
                    mixed.insert(id);
            }
            // The loop runs over orders and not over counts, so an order with no rows in a part is
            // reported as 0. Rows of unknown ids are already reported as orphans.
            for (auto it = result.generations.cbegin(); it != result.generations.cend(); ++it) {
                const int n = counts.value(it.key());
                if (n != part.rows)
                    result.problems << QStringLiteral("nalog %1: %2 redaka (%3), očekivano %4")
                                           .arg(it.key()).arg(n).arg(QLatin1String(part.name)).arg(part.rows);
                if (mixed.contains(it.key()))
                    result.problems << QStringLiteral("nalog %1: %2 druge generacije").arg(it.key()).arg(
                                           QLatin1String(part.name));
            }
        }
        // The same rows found through the indexes on the order's id, as the
        // program reads an order: an index that missed a row would hide it.
        const QMap<QChar, int> shape{{u'V', 2}, {u'U', 1}, {u'T', 1}, {u'O', 1},
                                     {u'A', 2}, {u'R', 2}, {u'D', 3}, {u'B', 2}};
        for (auto it = result.generations.cbegin(); it != result.generations.cend(); ++it) {
            QMap<QChar, int> found;
            for (const QString &version : ReadOrderVersions(write, it.key()))
                ++found[version.at(0)];
            for (auto part = shape.cbegin(); part != shape.cend(); ++part) {
                if (found.value(part.key()) != part.value())
                    result.problems << QStringLiteral("nalog %1: %2 redaka %3 po indeksu, očekivano %4")
                                           .arg(it.key()).arg(found.value(part.key())).arg(part.key()).arg(part.value());
            }
        }
        guard.commit();
    }

    // The balances: each currency at the end of each month that has entries,
    // against the sum of the year's entries up to that day.
    struct Entry
    {
        QDate date;
        double signedAmount;
    };
    QMap<QString, QVector<Entry>> entries;
    {
        db::TransactionGuard guard(write);
        // The sign comes from the entry kind: incoming entries add, others subtract. The currency
        // is trimmed because the column may be padded.
        for (const QVariantList &r : rows(write, QStringLiteral("SELECT VALUTA,DATUM,IZNOS,TIP FROM BLPROMET"))) {
            const double amount = r.at(2).toDouble();
            entries[r.at(0).toString().trimmed()].append(
                {r.at(1).toDate(), IsIncomingCashKind(r.at(3).toInt()) ? amount : -amount});
            ++result.cashEntries;
        }
        const qint64 openings = db::Query(write, QStringLiteral("SELECT COUNT(*) FROM BLPOCSTANJE")).scalar().toLongLong();
        // The sums below do not include opening balances, so their mere presence is reported
        // instead of risking a false mismatch.
        if (openings > 0)
            result.problems << QStringLiteral("početna stanja u bazi: provjera ih ne zbraja");
        guard.commit();
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QSet<QDate> monthEnds;
        for (const Entry &e : it.value())
            monthEnds.insert(QDate(e.date.year(), e.date.month(), 1).addMonths(1).addDays(-1));
        for (const QDate &end : monthEnds) {
            double sum = 0;
            for (const Entry &e : it.value()) {
                // The sum restarts each year. For a 31 January 2025 end, December 2024 entries are
                // left out, matching a balance that counts only the year's entries.
                if (e.date.year() == end.year() && e.date <= end)
                    sum += e.signedAmount;
            }
            const double balance = BalanceAtEndOfDay(write, it.key(), end);
            ++result.balancesChecked;
            // A half-cent tolerance absorbs floating-point rounding in the sums.
            if (std::fabs(balance - sum) > 0.005)
                result.problems << QStringLiteral("stanje blagajne %1 na %2: %3, zbroj stavaka %4")
                                       .arg(it.key(), end.toString(Qt::ISODate))
                                       .arg(balance, 0, 'f', 2)
                                       .arg(sum, 0, 'f', 2);
        }
    }
    return result;
}

} // namespace kalvor::soak
