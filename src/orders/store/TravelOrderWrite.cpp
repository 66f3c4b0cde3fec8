// The statements that write a travel order: the order row and its small
// child tables first, then the rows with ids of their own.

#include "orders/store/TravelOrderStore.h"

#include "orders/store/TravelOrderColumns.h"

#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "reference/StayText.h"

#include <cmath>
#include <stdexcept>

namespace kalvor {

namespace {

// An invalid date is bound as a null QVariant, so the column gets NULL instead of an invalid date;
// the order date, the accounting date and every row date go through here.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The name of a row in the message of a row deleted meanwhile: the noun,
// then what tells the row apart, the empty parts left out.
QString rowName(const QString &noun, const QStringList &parts)
{
    // Each part is trimmed and kept only if something is left. For the noun "Akontacija" and the
    // parts {" x ", "", "5,00 EUR"} the result is "Akontacija (x, 5,00 EUR)".
    QStringList shown;
    for (const QString &p : parts) {
        if (!p.trimmed().isEmpty())
            shown << p.trimmed();
    }
    // When every part is blank the noun stands alone, with no empty parentheses.
    return shown.isEmpty() ? noun : noun + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString dayText(const QDate &d)
{
    // An invalid date gives an empty text, which rowName then drops from the row's name. A valid
    // one reads day.month.year with a trailing dot.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

QString moneyText(double amount, const QString &currency)
{
    // When FormatAmount gives an empty text, "0,00" is shown in its place, so the amount part of a
    // row's name always holds a number before the currency.
    const QString text = FormatAmount(amount);
    return (text.isEmpty() ? QStringLiteral("0,00") : text) + QLatin1Char(' ') + currency;
}

// An update of a stored row that met no row: the row was deleted meanwhile.
void requireUpdated(int affected, const QString &row, OrderTab tab, OrderField field, int index)
{
    // Any positive count means the update found its row. At zero the row's name, tab, field and
    // list position travel to the caller inside detail::VanishedRow, which also stops the writes
    // that would follow.
    if (affected > 0)
        return;
    throw detail::VanishedRow{SaveProblem{TravelOrderStore::vanishedRowMessage(row), tab, field, index}};
}

// The id of the row an INSERT ... RETURNING just wrote.
int returnedId(db::Query &q)
{
    // Reads the first column of the INSERT ... RETURNING result, so it must come right after
    // exec() of an insert statement and never after an update.
    return q.value(0).toInt();
}

// A tachograph duration as the timestamp that holds it: day zero plus the
// days plus the time of day. Days that do not read as a number count as 0.
QDateTime durationValue(const TachoDuration &d)
{
    // Days that fail to parse count as 0 and an invalid time counts as midnight. Daystext " 2 "
    // with 03:30 gives kDurationDayZero plus two days at 03:30, and "abc" gives day zero at the
    // time given.
    bool ok = false;
    const qint64 days = d.daysText.trimmed().toLongLong(&ok);
    return QDateTime(order_columns::kDurationDayZero.addDays(ok ? days : 0), d.time.isValid() ? d.time : QTime(0, 0));
}

// The settlement amounts are kept with three decimals in a column of seven
// digits: a value of 10 000 or more does not belong there.
double settlementAmount(const QString &text)
{
    // The test is made on the value rounded to three decimals. 9999.9994 rounds to 9999999 and
    // passes, while 9999.9995 rounds to 10000000 and throws. The throw is a std::runtime_error,
    // not a VanishedRow, and it breaks off the settlement write in the middle.
    const double v = ParseAmount(text);
    if (std::fabs(std::round(v * 1000.0)) >= 1e7)
        throw std::runtime_error("settlement amount exceeds the column's seven digits");
    return v;
}

// Flag columns hold the integers 1 and 0, not booleans.
int flagValue(bool on)
{
    return on ? 1 : 0;
}

// The shared tail of the header's placeholders, closing parenthesis included, appended to the
// insert's own placeholders. Its order must follow the insert's column list from ZADACA on.
// TKINGS, TKINGE and MVAL are the placeholder names bindHeader uses for TKINGSTART, TKINGEND and
// MULTIVAL. The TAHO placeholders are bound by the names in order_columns::kTachoKm and
// kTachoTimes.
const QString kHeaderValues = QStringLiteral(
    ":ZADACA,:DATVRIODLASKA,:DATVRIPOVRATKA,:VOZILOMASA,:VOZILONOSI,:VOZILOUKUPNO,:PRIKLJUCNOMASA,"
    ":PRIKLJUCNONOSI,:PRIKLJUCNOUKUPNO,:DATUMOBRADE,:OZNAKA,:RELACIJA,:DRZAVADNEVNICE,:TAHOVTERET,:TAHOVBEZ,"
    ":TAHOVTKM,:TAHOPTERET,:TAHOPBEZ,:TAHOPTKM,:TAHOVOZNJA,:TAHOCEKANJE,:TAHOUTOVAR,:TAHOKVAROVI,:TAHOODMORI,"
    ":TAHOZASTOJI,:TKINGS,:TKINGE,:DNEV1IZNOS,:DNEV1VAL,:MVAL,:VAL1,:VAL2)");

// The insert writes IDNALOG from the id it is given, and the entry time (DVUN into DATVRIUNOSA).
// Only the insert sets the entry time.
const QString kInsertOrder = QStringLiteral(
    "INSERT INTO NALOZI (IDNALOG,MJIZRADE,DATUM,DATVRIUNOSA,VOZILOID,PRIKLJUCNOID,ZADACA,DATVRIODLASKA,"
    "DATVRIPOVRATKA,VOZILOMASA,VOZILONOSI,VOZILOUKUPNO,PRIKLJUCNOMASA,PRIKLJUCNONOSI,PRIKLJUCNOUKUPNO,"
    "DATUMOBRADE,OZNAKA,RELACIJA,DRZAVADNEVNICE,TAHOVTERET,TAHOVBEZ,TAHOVTKM,TAHOPTERET,TAHOPBEZ,TAHOPTKM,"
    "TAHOVOZNJA,TAHOCEKANJE,TAHOUTOVAR,TAHOKVAROVI,TAHOODMORI,TAHOZASTOJI,TKINGSTART,TKINGEND,DNEV1IZNOS,"
    "DNEV1VAL,MULTIVAL,VAL1,VAL2) VALUES (:IDNALOG,:MJIZRADE,:DATUM,:DVUN,:VOZILOID,:PRIKLJUCNOID,")
    + kHeaderValues;

// The update keeps the id and the entry time and sets DATVRIPROMJENE to the server's 'now'. Its
// WHERE on IDNALOG lets writeHeader see from the affected count that the order is gone.
const QString kUpdateOrder = QStringLiteral(
    "UPDATE NALOZI SET MJIZRADE=:MJIZRADE,DATUM=:DATUM,DATVRIPROMJENE='now',VOZILOID=:VOZILOID,"
    "PRIKLJUCNOID=:PRIKLJUCNOID,ZADACA=:ZADACA,DATVRIODLASKA=:DATVRIODLASKA,DATVRIPOVRATKA=:DATVRIPOVRATKA,"
    "VOZILOMASA=:VOZILOMASA,VOZILONOSI=:VOZILONOSI,VOZILOUKUPNO=:VOZILOUKUPNO,PRIKLJUCNOMASA=:PRIKLJUCNOMASA,"
    "PRIKLJUCNONOSI=:PRIKLJUCNONOSI,PRIKLJUCNOUKUPNO=:PRIKLJUCNOUKUPNO,DATUMOBRADE=:DATUMOBRADE,OZNAKA=:OZNAKA,"
    "RELACIJA=:RELACIJA,DRZAVADNEVNICE=:DRZAVADNEVNICE,TAHOVTERET=:TAHOVTERET,TAHOVBEZ=:TAHOVBEZ,"
    "TAHOVTKM=:TAHOVTKM,TAHOPTERET=:TAHOPTERET,TAHOPBEZ=:TAHOPBEZ,TAHOPTKM=:TAHOPTKM,TAHOVOZNJA=:TAHOVOZNJA,"
    "TAHOCEKANJE=:TAHOCEKANJE,TAHOUTOVAR=:TAHOUTOVAR,TAHOKVAROVI=:TAHOKVAROVI,TAHOODMORI=:TAHOODMORI,"
    "TAHOZASTOJI=:TAHOZASTOJI,TKINGSTART=:TKINGS,TKINGEND=:TKINGE,DNEV1IZNOS=:DNEV1IZNOS,DNEV1VAL=:DNEV1VAL,"
    "MULTIVAL=:MVAL,VAL1=:VAL1,VAL2=:VAL2 WHERE IDNALOG=:IDNALOG");

// `insert` must match the statement. DVUN is bound only for the insert, because the update text
// has no such placeholder.
void bindHeader(db::Query &q, const TravelOrder &o, int id, bool insert)
{
    q.bind(QStringLiteral("IDNALOG"), id);
    q.bind(QStringLiteral("MJIZRADE"), o.place);
    q.bind(QStringLiteral("DATUM"), dateValue(o.orderDate));
    if (insert)
        q.bind(QStringLiteral("DVUN"), o.entryTime.isValid() ? QVariant(o.entryTime) : QVariant());
    q.bind(QStringLiteral("VOZILOID"), o.vehicleId);
    // Any negative trailer id is stored as -1.
    q.bind(QStringLiteral("PRIKLJUCNOID"), o.trailerId < 0 ? -1 : o.trailerId);
    q.bind(QStringLiteral("ZADACA"), o.task);
    q.bind(QStringLiteral("DATVRIODLASKA"), o.departure());
    // The return moment is written only when returnDefined is set; otherwise the column is NULL.
    q.bind(QStringLiteral("DATVRIPOVRATKA"), o.returnDefined ? QVariant(o.returnMoment()) : QVariant());
    // The mass, payload and total fields are held as text and parsed with ParseAmount, so a blank
    // or unreadable field stores whatever ParseAmount gives for it.
    q.bind(QStringLiteral("VOZILOMASA"), ParseAmount(o.vehicleMass));
    q.bind(QStringLiteral("VOZILONOSI"), ParseAmount(o.vehiclePayload));
    q.bind(QStringLiteral("VOZILOUKUPNO"), ParseAmount(o.vehicleTotal));
    q.bind(QStringLiteral("PRIKLJUCNOMASA"), ParseAmount(o.trailerMass));
    q.bind(QStringLiteral("PRIKLJUCNONOSI"), ParseAmount(o.trailerPayload));
    q.bind(QStringLiteral("PRIKLJUCNOUKUPNO"), ParseAmount(o.trailerTotal));
    q.bind(QStringLiteral("DATUMOBRADE"), dateValue(o.accountingDate));
    q.bind(QStringLiteral("OZNAKA"), o.label);
    q.bind(QStringLiteral("RELACIJA"), o.relation);
    q.bind(QStringLiteral("DRZAVADNEVNICE"), o.country);
    // Six tachograph pairs, each a kilometre figure and a duration stored as a timestamp through
    // durationValue.
    for (int i = 0; i < 6; ++i) {
        q.bind(QLatin1String(order_columns::kTachoKm[i]), ParseAmount(o.tachoKm[i]));
        q.bind(QLatin1String(order_columns::kTachoTimes[i]), durationValue(o.tachoTimes[i]));
    }
    q.bind(QStringLiteral("TKINGS"), ParseAmount(o.refrigerationStart));
    q.bind(QStringLiteral("TKINGE"), ParseAmount(o.refrigerationEnd));
    q.bind(QStringLiteral("DNEV1IZNOS"), ParseAmount(o.allowanceAmount));
    q.bind(QStringLiteral("DNEV1VAL"), o.allowanceCurrency);
    q.bind(QStringLiteral("MVAL"), flagValue(o.twoCurrencies));
    q.bind(QStringLiteral("VAL1"), o.baseCurrency);
    q.bind(QStringLiteral("VAL2"), o.altCurrency);
}

// Removes every row of the order from the table. The table name is pasted into the SQL text, so
// callers pass only the literal names used in this file.
void deleteOfOrder(db::Transaction &t, const char *table, int id)
{
    db::Query q(t, QStringLiteral("DELETE FROM %1 WHERE IDNALOG=:ID").arg(QLatin1String(table)));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
}

// One statement is prepared per table and executed once per id. Ids of -1 are skipped, and an
// empty list executes nothing.
void deleteRows(db::Transaction &t, const char *table, const char *key, const QVector<int> &ids)
{
    db::Query q(t, QStringLiteral("DELETE FROM %1 WHERE %2=:ID").arg(QLatin1String(table), QLatin1String(key)));
    for (int rowId : ids) {
        if (rowId == -1)
            continue;
        q.bind(QStringLiteral("ID"), rowId);
        q.exec();
    }
}

// The insert and the update of one kind of child row, each prepared once
// for all the rows of the order; forRow() gives the one a row needs, with
// the row's key bound as ID for an update.
struct ChildRowStatements
{
    // Both statements are prepared here, once for every row of one kind.
    ChildRowStatements(db::Transaction &t, const QString &insertSql, const QString &updateSql)
        : insert(t, insertSql)
        , update(t, updateSql)
    {
    }
    // A row id of -1 picks the insert. Any other id is bound as ID on the update and stays bound
    // until the next forRow call. The caller binds the remaining columns on whichever query comes
    // back.
    db::Query &forRow(int rowId)
    {
        if (rowId == -1)
            return insert;
        update.bind(QStringLiteral("ID"), rowId);
        return update;
    }
    db::Query insert;
    db::Query update;
};

// Deleted advances are removed first, then each row is inserted or updated in list order. The
// returned ids follow the positions in o.advances.
QVector<int> writeAdvances(db::Transaction &t, const TravelOrder &o, int id)
{
    deleteRows(t, "AKONTACIJA", "IDAKONTACIJA", o.deletedAdvances);
    QVector<int> ids;
    ChildRowStatements statements(
        t,
        QStringLiteral("INSERT INTO AKONTACIJA (IDNALOG,IDDJELATNIK,DJELATNIKIME,DATUM,IZNOS,VALUTA) "
                       "VALUES (:IDNALOG,:IDDJELATNIK,:DJELATNIKIME,:DATUM,:IZNOS,:VALUTA) "
                       "RETURNING IDAKONTACIJA"),
        QStringLiteral("UPDATE AKONTACIJA SET IDDJELATNIK=:IDDJELATNIK,DJELATNIKIME=:DJELATNIKIME,"
                       "DATUM=:DATUM,IZNOS=:IZNOS,VALUTA=:VALUTA WHERE IDNALOG=:IDNALOG AND "
                       "IDAKONTACIJA=:ID"));
    for (int i = 0; i < o.advances.size(); ++i) {
        const Advance &a = o.advances.at(i);
        // The update also matches IDNALOG, so an advance that no longer belongs to this order
        // meets no row and is reported as deleted meanwhile.
        db::Query &q = statements.forRow(a.id);
        q.bind(QStringLiteral("IDNALOG"), id);
        q.bind(QStringLiteral("IDDJELATNIK"), a.employeeId);
        q.bind(QStringLiteral("DJELATNIKIME"), a.employeeName);
        q.bind(QStringLiteral("DATUM"), dateValue(a.date));
        q.bind(QStringLiteral("IZNOS"), a.amount);
        q.bind(QStringLiteral("VALUTA"), a.currency);
        const int affected = q.exec();
        // A new row takes the id the database returned. A stored row keeps its own id once its
        // update has found it.
        if (a.id == -1) {
            ids.append(returnedId(q));
        } else {
            // The advance is named by employee, date and amount so the user can pick it out of the
            // list; `i` points the editor at that row.
            requireUpdated(affected,
                           rowName(QStringLiteral("Akontacija"),
                                   {a.employeeName, dayText(a.date), moneyText(a.amount, a.currency)}),
                           OrderTab::Advances, OrderField::AdvanceList, i);
            ids.append(a.id);
        }
    }
    return ids;
}

// Works like writeAdvances, on RACUNI keyed by IDRAC, with the returned ids following o.receipts.
QVector<int> writeReceipts(db::Transaction &t, const TravelOrder &o, int id)
{
    deleteRows(t, "RACUNI", "IDRAC", o.deletedReceipts);
    QVector<int> ids;
    ChildRowStatements statements(
        t,
        QStringLiteral("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,IDPARTNER,OPIS,UKORIST,"
                       "BENZIN,BENZINKM,BROJ,MJESTO,BENZINKOL,VRSTAGORIVA) VALUES "
                       "(:IDNALOG,:DATRACUNA,:IZNOS,:VALUTA,:NACIN,:IDPARTNER,:OPIS,:UKORIST,:BENZIN,"
                       ":BENZINKM,:BROJ,:MJESTO,:BENZINKOL,:VG) RETURNING IDRAC"),
        QStringLiteral("UPDATE RACUNI SET DATRAC=:DATRACUNA,IZNOS=:IZNOS,OPIS=:OPIS,VALUTA=:VALUTA,"
                       "NACIN=:NACIN,IDPARTNER=:IDPARTNER,UKORIST=:UKORIST,BENZIN=:BENZIN, "
                       "BENZINKM=:BENZINKM,BROJ=:BROJ,MJESTO=:MJESTO,BENZINKOL=:BENZINKOL,"
                       "VRSTAGORIVA=:VG WHERE IDNALOG=:IDNALOG AND IDRAC=:ID"));
    for (int i = 0; i < o.receipts.size(); ++i) {
        const Receipt &r = o.receipts.at(i);
        db::Query &q = statements.forRow(r.id);
        q.bind(QStringLiteral("IDNALOG"), id);
        q.bind(QStringLiteral("DATRACUNA"), dateValue(r.date));
        q.bind(QStringLiteral("IZNOS"), r.amount);
        q.bind(QStringLiteral("VALUTA"), r.currency);
        q.bind(QStringLiteral("NACIN"), r.payment);
        q.bind(QStringLiteral("IDPARTNER"), r.partnerId);
        q.bind(QStringLiteral("OPIS"), r.description);
        q.bind(QStringLiteral("UKORIST"), r.inFavourOf);
        // Only a fuel receipt keeps its kind, odometer and litres.
        q.bind(QStringLiteral("BENZIN"), r.isFuel() ? r.fuel : 0);
        q.bind(QStringLiteral("BENZINKM"), r.isFuel() ? r.odometer : 0.0);
        q.bind(QStringLiteral("BROJ"), r.number);
        q.bind(QStringLiteral("MJESTO"), r.place);
        q.bind(QStringLiteral("BENZINKOL"), r.isFuel() ? r.litres : 0.0);
        q.bind(QStringLiteral("VG"), r.fuelType);
        const int affected = q.exec();
        if (r.id == -1) {
            ids.append(returnedId(q));
        } else {
            // The receipt number is shown with the prefix "broj " only when it is not blank;
            // otherwise rowName drops it.
            const QString number = r.number.trimmed().isEmpty() ? QString() : QStringLiteral("broj ") + r.number;
            requireUpdated(affected,
                           rowName(QStringLiteral("Stavka računa"), {number, dayText(r.date), moneyText(r.amount, r.currency)}),
                           OrderTab::Receipts, OrderField::ReceiptList, i);
            ids.append(r.id);
        }
    }
    return ids;
}

// Works like writeAdvances, on DIONICE keyed by IDDIONICA, with the returned ids following
// o.sections.
QVector<int> writeSections(db::Transaction &t, const TravelOrder &o, int id)
{
    deleteRows(t, "DIONICE", "IDDIONICA", o.deletedSections);
    QVector<int> ids;
    ChildRowStatements statements(
        t,
        QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA,VRPOLAZAK,VRDOLAZAK,VRIJEME,CEKANJE,"
                       "UTOISTOVAR,KVAROVI,ODMORI,ZASTOJI,VOZTERET,VOZBEZ,PRIKTERET,PRIKBEZ,VOZTKM,PRIKTKM,UKTKM) VALUES"
                       "(:IDNALOG,:DATUM,:STANJEKM,:RELACIJA,:VRPOLAZAK,:VRDOLAZAK,:VRIJEME,:CEKANJE,:UTOISTOVAR,:KVAROVI,"
                       ":ODMORI,:ZASTOJI,:VOZTERET,:VOZBEZ,:PRIKTERET,:PRIKBEZ,:VOZTKM,:PRIKTKM,:UKTKM) RETURNING IDDIONICA"),
        QStringLiteral("UPDATE DIONICE SET DATUM=:DATUM,STANJEKM=:STANJEKM,RELACIJA=:RELACIJA,VRPOLAZAK=:VRPOLAZAK,"
                       "VRDOLAZAK=:VRDOLAZAK,VRIJEME=:VRIJEME,CEKANJE=:CEKANJE,UTOISTOVAR=:UTOISTOVAR,KVAROVI=:KVAROVI,"
                       "ODMORI=:ODMORI,ZASTOJI=:ZASTOJI,VOZTERET=:VOZTERET,VOZBEZ=:VOZBEZ,PRIKTERET=:PRIKTERET,"
                       "PRIKBEZ=:PRIKBEZ,VOZTKM=:VOZTKM,PRIKTKM=:PRIKTKM,UKTKM=:UKTKM WHERE IDNALOG=:IDNALOG AND "
                       "IDDIONICA=:ID"));
    for (int i = 0; i < o.sections.size(); ++i) {
        const SectionRow &s = o.sections.at(i);
        db::Query &q = statements.forRow(s.id);
        q.bind(QStringLiteral("IDNALOG"), id);
        q.bind(QStringLiteral("DATUM"), dateValue(s.date));
        q.bind(QStringLiteral("STANJEKM"), s.odometer);
        q.bind(QStringLiteral("RELACIJA"), s.relation);
        q.bind(QStringLiteral("VRPOLAZAK"), s.departure);
        q.bind(QStringLiteral("VRDOLAZAK"), s.arrival);
        q.bind(QStringLiteral("VRIJEME"), s.driving);
        q.bind(QStringLiteral("CEKANJE"), s.waiting);
        q.bind(QStringLiteral("UTOISTOVAR"), s.loading);
        q.bind(QStringLiteral("KVAROVI"), s.breakdowns);
        q.bind(QStringLiteral("ODMORI"), s.rests);
        q.bind(QStringLiteral("ZASTOJI"), s.stops);
        q.bind(QStringLiteral("VOZTERET"), s.tractorLoaded);
        q.bind(QStringLiteral("VOZBEZ"), s.tractorEmpty);
        q.bind(QStringLiteral("PRIKTERET"), s.trailerLoaded);
        q.bind(QStringLiteral("PRIKBEZ"), s.trailerEmpty);
        q.bind(QStringLiteral("VOZTKM"), s.tractorTkm);
        q.bind(QStringLiteral("PRIKTKM"), s.trailerTkm);
        q.bind(QStringLiteral("UKTKM"), s.totalTkm);
        const int affected = q.exec();
        if (s.id == -1) {
            ids.append(returnedId(q));
        } else {
            // The odometer part always has text, so a section's name is never reduced to the bare
            // noun.
            requireUpdated(affected,
                           rowName(QStringLiteral("Dionica"), {dayText(s.date), s.relation,
                                                               QStringLiteral("stanje km ") + FormatGeneralNumber(s.odometer)}),
                           OrderTab::Sections, OrderField::SectionList, i);
            ids.append(s.id);
        }
    }
    return ids;
}

// Unlike the other kinds, entries listed in `untouched` are skipped without a write, and a stored
// entry's update carries the record version the order was read in.
QVector<int> writeCash(db::Transaction &t, const TravelOrder &o, int id, const QSet<int> &untouched)
{
    deleteRows(t, "BLPROMET", "IDBP", o.deletedCash);
    // The cash register changes an order's entries without its order row (a
    // renumbering of the vouchers, say), so a change it commits after the
    // save's checks would be written over here without a word. A stored
    // entry is therefore updated only in the version the order was read in;
    // once updated, it is this save's until the commit.
    const QHash<int, qint64> versions = CashEntryVersions(o.storedVersions);
    QVector<int> ids;
    ChildRowStatements statements(
        t,
        QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,IDNALOG,IDRADNIK,OPIS,RADNIK,OZNAKA,"
                       "NOZNAKA,VALUTA,AUT,PROMJENA,TIP2) VALUES (:DATUM,:IZNOS,:TIP,:IDNALOG,"
                       ":IDRADNIK,:OPIS,:RADNIK,:OZNAKA,:NOZNAKA,:VALUTA,:AUT,:PROMJENA,:TIP2) "
                       "RETURNING IDBP"),
        QStringLiteral("UPDATE BLPROMET SET DATUM=:DATUM,IZNOS=:IZNOS,IDNALOG=:IDNALOG,TIP=:TIP,"
                       "IDRADNIK=:IDRADNIK,OPIS=:OPIS,RADNIK=:RADNIK,OZNAKA=:OZNAKA,NOZNAKA=:NOZNAKA,"
                       "VALUTA=:VALUTA,AUT=:AUT,PROMJENA=:PROMJENA,TIP2=:TIP2 WHERE IDBP=:ID "
                       "AND RDB$RECORD_VERSION=COALESCE(CAST(:VERZIJA AS BIGINT),RDB$RECORD_VERSION)"));
    for (int i = 0; i < o.cash.size(); ++i) {
        const Blagajna &b = o.cash.at(i);
        // The entry's own id is still appended, so the returned ids stay aligned with o.cash.
        if (untouched.contains(b.id)) {
            // An entry of a closed period that the save would write again
            // as it is: left alone.
            ids.append(b.id);
            continue;
        }
        db::Query &q = statements.forRow(b.id);
        q.bind(QStringLiteral("DATUM"), dateValue(b.date.date()));
        q.bind(QStringLiteral("IZNOS"), b.amount);
        q.bind(QStringLiteral("TIP"), b.kind);
        q.bind(QStringLiteral("IDNALOG"), id);
        q.bind(QStringLiteral("IDRADNIK"), b.employeeId);
        // Description, employee name, voucher label and order label are cut to 200, 70, 20 and 12
        // characters before binding.
        q.bind(QStringLiteral("OPIS"), b.description.left(200));
        q.bind(QStringLiteral("RADNIK"), b.employeeName.left(70));
        q.bind(QStringLiteral("OZNAKA"), b.voucherLabel.left(20));
        q.bind(QStringLiteral("NOZNAKA"), o.label.left(12));
        q.bind(QStringLiteral("VALUTA"), b.currency);
        q.bind(QStringLiteral("AUT"), flagValue(b.automatic));
        q.bind(QStringLiteral("PROMJENA"), b.changed.isValid() ? QVariant(b.changed) : QVariant());
        // TIP2 is always derived from the kind by Blagajna::secondKind, never taken from the
        // entry.
        q.bind(QStringLiteral("TIP2"), Blagajna::secondKind(b.kind));
        if (b.id != -1)
            q.bind(QStringLiteral("VERZIJA"), versions.contains(b.id) ? QVariant(versions.value(b.id)) : QVariant());
        const int affected = q.exec();
        if (b.id == -1) {
            ids.append(returnedId(q));
        } else {
            // No matching row can mean two things, so the entry's existence is checked. If it is
            // still there its version moved, and the save fails as changed elsewhere, on the first
            // tab with no row. If it is gone, requireUpdated below throws with the entry's name.
            if (affected == 0) {
                db::Query there(t, QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE IDBP=:ID"));
                there.bind(QStringLiteral("ID"), b.id);
                if (there.scalar().toInt() > 0)
                    throw detail::VanishedRow{SaveProblem{
                        TravelOrderStore::changedElsewhereMessage(QStringLiteral("promijenjeno: stavke blagajne")),
                        OrderTab::BasicI, OrderField::Label, -1}};
            }
            // A voucher label, when there is one, joins the noun, and description, employee, date
            // and amount tell the entry apart.
            const QString label = b.voucherLabel.trimmed();
            requireUpdated(affected,
                           rowName(label.isEmpty() ? QStringLiteral("Stavka blagajne")
                                                   : QStringLiteral("Stavka blagajne ") + label,
                                   {b.description, b.employeeName, dayText(b.date.date()),
                                    moneyText(b.amount, b.currency)}),
                           OrderTab::Cash, OrderField::CashList, i);
            ids.append(b.id);
        }
    }
    return ids;
}

// OMD holds at most the order's multi-country text. With no stored row and a blank text nothing is
// written. With no row an insert is made; otherwise the update rewrites every row of the order,
// even with an emptied text.
void writeMultiCountryText(db::Transaction &t, const TravelOrder &o, int id)
{
    db::Query count(t, QStringLiteral("SELECT COUNT(*) FROM OMD WHERE IDNALOG=:ID"));
    count.bind(QStringLiteral("ID"), id);
    const qint64 n = count.scalar().toLongLong();
    if (n == 0 && o.multiCountryText.trimmed().isEmpty())
        return;
    // A stored text may be emptied, its row is never deleted.
    db::Query q(t, n < 1 ? QStringLiteral("INSERT INTO OMD (IDNALOG,DATA) VALUES (:ID,:DATA)")
                         : QStringLiteral("UPDATE OMD SET DATA=:DATA WHERE IDNALOG=:ID"));
    q.bind(QStringLiteral("ID"), id);
    q.bind(QStringLiteral("DATA"), o.multiCountryText);
    q.exec();
}

} // namespace

// isNew() picks the insert or the update and decides whether the entry time is bound.
void TravelOrderStore::writeHeader(const TravelOrder &order, int id)
{
    const bool insert = order.isNew();
    db::Query q(m_write, insert ? kInsertOrder : kUpdateOrder);
    bindHeader(q, order, id, insert);
    // An order deleted meanwhile takes no rows of its own any more.
    if (q.exec() == 0 && !insert)
        throw detail::VanishedRow{SaveProblem{
            QStringLiteral("Nalog ") + order.label
                + QStringLiteral(" je u međuvremenu obrisan u drugom prozoru ili programu; ne može se snimiti."),
            OrderTab::BasicI, OrderField::Label, -1}};
}

// For a stored order the crew, loaders, rates and settlement are deleted and inserted again in
// full, so their rows never need ids. A new order has nothing to delete.
void TravelOrderStore::writeSmallChildren(const TravelOrder &order, int id)
{
    const bool existing = !order.isNew();

    if (existing)
        deleteOfOrder(m_write, "VOZACI", id);
    db::Query crewInsert(m_write, QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES "
                                                 "(:IDNALOG,:VID,:VIM,:SUV)"));
    // Drivers come first and are stored with SUV 0, co-drivers after them with SUV 1; empty slots
    // are skipped, so at most four crew rows are written.
    const EmployeeRef *crew[4] = {&order.drivers[0], &order.drivers[1], &order.coDrivers[0], &order.coDrivers[1]};
    for (int i = 0; i < 4; ++i) {
        if (crew[i]->isEmpty())
            continue;
        crewInsert.bind(QStringLiteral("IDNALOG"), id);
        crewInsert.bind(QStringLiteral("VID"), crew[i]->id);
        crewInsert.bind(QStringLiteral("VIM"), crew[i]->name);
        crewInsert.bind(QStringLiteral("SUV"), i < 2 ? 0 : 1);
        crewInsert.exec();
    }

    if (existing)
        deleteOfOrder(m_write, "UTOVARIVACI", id);
    db::Query loaderInsert(m_write, QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES "
                                                   "(:IDNALOG,:VID,:VIM)"));
    // Every loader in the list is inserted, with no test for empty entries.
    for (const EmployeeRef &loader : order.loaders) {
        loaderInsert.bind(QStringLiteral("IDNALOG"), id);
        loaderInsert.bind(QStringLiteral("VID"), loader.id);
        loaderInsert.bind(QStringLiteral("VIM"), loader.name);
        loaderInsert.exec();
    }

    if (existing)
        deleteOfOrder(m_write, "NALOGVALUTA", id);
    db::Query rateInsert(m_write, QStringLiteral("INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES "
                                                 "(:IDNALOG,:VID,:VIM)"));
    // A rate whose text is blank is not stored, so that currency has no NALOGVALUTA row after the
    // save.
    for (const OrderRate &rate : order.rates) {
        if (rate.rateText.trimmed().isEmpty())
            continue;
        rateInsert.bind(QStringLiteral("IDNALOG"), id);
        rateInsert.bind(QStringLiteral("VID"), rate.currency);
        rateInsert.bind(QStringLiteral("VIM"), ParseAmount(rate.rateText));
        rateInsert.exec();
    }

    // A single OBRACUN row per order. Any settlementAmount call may throw partway through the
    // binds, after the deletes and inserts above were already run in the same transaction.
    if (existing)
        deleteOfOrder(m_write, "OBRACUN", id);
    const SettlementInputs &s = order.settlement;
    db::Query q(m_write,
                QStringLiteral("INSERT INTO OBRACUN (IDNALOG,VALUTAKM,CIJENAKM,VALUTAALL,CIJENAALL,POSTOTAK,"
                               "FIXVALUTA,FIXVAL,NACINOBRACUNA,FIKSALL,FIXALLVALUTA,SAMOVOZAC,DNEVNICAVOZAC,"
                               "DNEVNICAOSTALI) VALUES (:IDNALOG,:VALUTAKM,:CIJENAKM,:VALUTAALL,:CIJENAALL,"
                               ":POSTOTAK,:FIXVALUTA,:FIXVAL,:NACINOBRACUNA,:FIKSALL,:FIXALLVALUTA,:SV,:DNV,:DNO)"));
    q.bind(QStringLiteral("IDNALOG"), id);
    q.bind(QStringLiteral("VALUTAKM"), s.kmCurrency);
    q.bind(QStringLiteral("CIJENAKM"), settlementAmount(s.pricePerKm));
    q.bind(QStringLiteral("VALUTAALL"), s.totalCurrency);
    q.bind(QStringLiteral("CIJENAALL"), settlementAmount(s.totalPrice));
    q.bind(QStringLiteral("POSTOTAK"), settlementAmount(s.percentage));
    q.bind(QStringLiteral("FIXVALUTA"), s.fixedFeeCurrency);
    q.bind(QStringLiteral("FIXVAL"), settlementAmount(s.fixedFee));
    q.bind(QStringLiteral("NACINOBRACUNA"), s.method);
    q.bind(QStringLiteral("FIKSALL"), settlementAmount(s.fixedTotal));
    q.bind(QStringLiteral("FIXALLVALUTA"), s.fixedTotalCurrency);
    q.bind(QStringLiteral("SV"), flagValue(s.onlyFirstEarns));
    q.bind(QStringLiteral("DNV"), flagValue(s.allowanceFirst));
    q.bind(QStringLiteral("DNO"), flagValue(s.allowanceOthers));
    q.exec();
}

// The writes run in a fixed order: advances, receipts, sections, cash, then the multi-country
// text. A VanishedRow from any of them skips the rest. The text has no id, so it has no place in
// StoredIds.
TravelOrderStore::StoredIds TravelOrderStore::writeRowsWithIds(const TravelOrder &order, int id,
                                                               const QSet<int> &untouchedCash)
{
    StoredIds ids;
    ids.advances = writeAdvances(m_write, order, id);
    ids.receipts = writeReceipts(m_write, order, id);
    ids.sections = writeSections(m_write, order, id);
    ids.cash = writeCash(m_write, order, id, untouchedCash);
    writeMultiCountryText(m_write, order, id);
    return ids;
}

} // namespace kalvor
