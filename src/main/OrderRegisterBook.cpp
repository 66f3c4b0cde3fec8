/*
 * Builds the order register's listing and printout from the database. load calls loadListing,
 * which first counts two things in the write transaction: the orders of the start date's year
 * dated before the period (the year offset), and the orders of the period that meet the condition.
 * It then reads the rows through OrderRegisterRows in the read transaction and turns each one into
 * a RegisterRow. RegisterRow formats its cells for the screen and for print, and compares readings
 * to the cent. layOutPrintout puts the settings, the columns and fillPrintout's rows and heading
 * into a ListPrintout, then lays it out into the document unless the margins leave no room.
 */
#include "main/OrderRegisterBook.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "print/PrintDocument.h"

#include <cmath>

namespace kalvor {

namespace {

// The conditions of the count, on the orders of NALOZI.
const QString kCountByPlate = QStringLiteral(
    " AND ((SELECT OZNAKA FROM VOZILO WHERE IDVOZ=NALOZI.VOZILOID)=:RG OR "
    "(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=NALOZI.prikljucnoid)=:RG)");
// Only a VOZACI row with SUV=0 is compared, and FIRST 1 keeps the subquery to a single value when
// an order has several such rows.
const QString kCountByDriver =
    QStringLiteral(" AND ((SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=NALOZI.idnalog AND SUV=0)=:RG)");

// A reading as the register counts it: a missing one as 0.
double km(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

// Readings are shown to the cent; two that show the same agree.
bool sameKm(double a, double b)
{
    // The tolerance is half a cent. For example, 1234.561 and 1234.564 differ by 0.003 and agree,
    // while 1234.56 and 1234.57 differ by 0.01 and do not.
    return std::abs(a - b) < 0.005;
}

QString printDate(const QDate &date)
{
    // An invalid date, such as a null one from the statement, prints as an empty cell rather than
    // a date.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A moment of the list: its day, and its time when it is not midnight.
QString shownMoment(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    const QString day = formatShortDate(moment.date());
    // A midnight time counts as no time, so a moment that was entered as a bare day shows only its
    // day.
    return moment.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm"));
}

} // namespace

bool RegisterRow::breaksContinuity() const
{
    // Unlike differs, a null earlier reading never breaks continuity. For example, lastKm 1500 and
    // startKm 1500.004 agree, so the box is not red.
    return !lastKm.isNull() && !sameKm(lastKm.toDouble(), km(startKm));
}

bool RegisterRow::differs() const
{
    // A null earlier reading counts here as 0. A vehicle's first order with start 800 therefore
    // differs, and hint then reports that there is no earlier reading.
    return !sameKm(km(startKm), km(lastKm));
}

QString RegisterRow::lastText() const
{
    return FormatAmountZero(km(lastKm));
}

QString RegisterRow::startText() const
{
    return FormatAmountZero(km(startKm));
}

QString RegisterRow::differenceText() const
{
    // The result is positive when the order starts above the earlier reading. For example, last
    // 1000 and start 1050 give 50.
    return FormatAmountZero(km(startKm) - km(lastKm));
}

QString RegisterRow::hint() const
{
    // Agreement is checked before nullness, so a null earlier reading with a starting reading of 0
    // gives no hint.
    if (!differs())
        return QString();
    if (lastKm.isNull())
        return QStringLiteral("Nema informacija o prethodnom stanju kilometara!");
    return QStringLiteral("ZADNJE EVIDENTIRANO STANJE: ") + lastText() + QStringLiteral("\n  POČETNO STANJE NA NALOGU: ")
           + startText() + QStringLiteral("\n\nRAZLIKA km = ") + differenceText();
}

QStringList RegisterRow::cells() const
{
    // The fourteen entries follow the order of columns(); the last one is the end reading minus
    // the start reading.
    return {number,
            formatShortDate(date),
            label,
            driver,
            route,
            task,
            plate,
            shownMoment(departure),
            shownMoment(ret),
            FormatAmount(advance.toDouble()),
            formatShortDate(accountingDate),
            FormatAmountZero(km(startKm)),
            FormatAmountZero(km(endKm)),
            FormatAmountZero(km(endKm) - km(startKm))};
}

QStringList RegisterRow::printCells() const
{
    // Here the plate and the trailer plate share one cell on two lines, and departure and return
    // print as days without a time.
    return {number,
            printDate(date),
            label,
            driver,
            route,
            task,
            plate + QLatin1Char('\n') + trailerPlate,
            printDate(departure.date()),
            printDate(ret.date()),
            FormatAmount(advance.toDouble()),
            printDate(accountingDate),
            FormatAmountZero(km(startKm)),
            FormatAmountZero(km(endKm)),
            FormatAmountZero(km(endKm) - km(startKm))};
}

QString OrderRegisterBook::acrossYearsMessage()
{
    return QStringLiteral("Nije moguć pregled evidencije kombinirano za više godina!");
}

const QStringList &OrderRegisterBook::conditionTexts()
{
    // The order must follow RegisterCondition, because fillPrintout looks the text up with
    // int(query.condition).
    static const QStringList texts{QStringLiteral("Svi evidentirani nalozi"),
                                   QStringLiteral("Prema registarskoj oznaci"), QStringLiteral("Prema vozaču")};
    return texts;
}

const QVector<ListColumn> &OrderRegisterBook::columns()
{
    // The fourteen entries match the fourteen cells of cells() and printCells() by position.
    static const QVector<ListColumn> list{
        {QStringLiteral("##"), 0, 40},
        {QStringLiteral("Datum izdavanja"), 0, 80},
        {QStringLiteral("Oznaka"), 0, 70},
        {QStringLiteral("Vozač"), 1, 120},
        {QStringLiteral("Relacija"), 1, 160},
        {QStringLiteral("Zadatak"), 0, 100},
        {QStringLiteral("Vozilo reg. oznaka"), 0, 80},
        {QStringLiteral("Datum polaska"), 0, 80},
        {QStringLiteral("Datum povratka"), 0, 80},
        {QStringLiteral("Akontacija"), -1, 70},
        {QStringLiteral("Datum obrade"), 0, 80},
        {QStringLiteral("Poč.stanje km"), -1, 80},
        {QStringLiteral("Zavr.stanje km"), -1, 80},
        {QStringLiteral("Pređeno km"), 0, 70},
    };
    return list;
}

QStringList OrderRegisterBook::choices(RegisterCondition condition)
{
    QString sql;
    // Only the order's vehicle (VOZILOID) is joined, not its trailer. An order whose vehicle has
    // no VOZILO row gives a null OZNAKA, which toString makes an empty item.
    if (condition == RegisterCondition::Plate)
        sql = QStringLiteral("SELECT DISTINCT VOZILO.OZNAKA FROM NALOZI LEFT JOIN VOZILO ON VOZILOID=VOZILO.IDVOZ "
                             "ORDER BY 1");
    else if (condition == RegisterCondition::Driver)
        sql = QStringLiteral("SELECT DISTINCT VOZACIME FROM VOZACI ORDER BY VOZACIME");
    else
        return {};
    db::TransactionGuard guard(m_data.IBTransaction1);
    QStringList items;
    db::Query q(m_data.IBTransaction1, sql);
    for (const QVariantList &row : q.fetchAll())
        items << row.value(0).toString();
    // The commit is reached only after every row has been fetched; a throwing query leaves this
    // line unreached.
    guard.commit();
    return items;
}

RegisterListing OrderRegisterBook::load(const RegisterQuery &query)
{
    try {
        return loadListing(query);
    } catch (const db::DbError &e) {
        // A plate or a name longer than its column, or with a character the
        // database cannot hold, is on no order: nothing is listed, as for any
        // other text that matches none.
        if (query.condition == RegisterCondition::All || !(e.isTextTooLong() || e.isUnencodableText()))
            throw;
    }
    // The condition's text matched nothing, so the result is an empty listing with count 0 and no
    // rows.
    return {};
}

RegisterListing OrderRegisterBook::loadListing(const RegisterQuery &query)
{
    RegisterListing listing;
    // The listing stays empty with count 0, and no statement runs.
    if (query.acrossYears())
        return listing;
    {
        // The offset and the count are read and committed here, before the rows are read in the
        // separate read transaction.
        db::Transaction &write = m_data.IBTransaction1;
        db::TransactionGuard guard(write);
        // The orders of the start date's year before it: dated from the
        // year's first day on, so that the index on DATUM reads only those.
        db::Query offset(write, QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE DATUM>=:GD AND DATUM<:PD"));
        // DATUM<:PD excludes the start date itself. Row i is later numbered yearOffset + i + 1, so
        // with 42 earlier orders the first listed row, which is the latest, gets 43.
        offset.bind(QStringLiteral("PD"), query.from).bind(QStringLiteral("GD"), QDate(query.from.year(), 1, 1));
        listing.yearOffset = offset.scalar().toInt();
        QString sql = QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE (DATUM>=:D1 AND DATUM<=:D2)");
        if (query.condition == RegisterCondition::Plate)
            sql += kCountByPlate;
        else if (query.condition == RegisterCondition::Driver)
            sql += kCountByDriver;
        db::Query count(write, sql);
        count.bind(QStringLiteral("D1"), query.from).bind(QStringLiteral("D2"), query.to);
        // :RG appears only in the added condition, so it is bound only when one was appended.
        if (query.condition != RegisterCondition::All)
            count.bind(QStringLiteral("RG"), query.match);
        // The count comes from its own statement, not from the number of rows read below.
        listing.count = count.scalar().toInt();
        guard.commit();
    }

    const ListRows rows = OrderRegisterRows(m_data.Read, query.from, query.to, query.condition, query.match);
    listing.rows.reserve(rows.rows.size());
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        const QVariantList &v = rows.rows.at(i);
        RegisterRow row;
        // Under a condition a row's position does not give its place in the year, so no number is
        // shown.
        row.number = query.condition == RegisterCondition::All ? QString::number(listing.yearOffset + i + 1)
                                                               : QStringLiteral("N/A");
        row.date = v.at(0).toDate();
        row.label = v.at(1).toString();
        row.driver = v.at(2).toString();
        row.route = v.at(3).toString();
        row.task = v.at(4).toString();
        row.departure = v.at(5).toDateTime();
        row.ret = v.at(6).toDateTime();
        row.advance = v.at(7);
        row.accountingDate = v.at(8).toDate();
        row.startKm = v.at(9);
        row.endKm = v.at(10);
        row.plate = v.at(11).toString();
        row.trailerPlate = v.at(12).toString();
        row.lastKm = v.at(13);
        // A null id becomes -1, the same as the field's default.
        row.id = v.at(14).isNull() ? -1 : v.at(14).toInt();
        listing.rows << row;
    }
    return listing;
}

void OrderRegisterBook::fillPrintout(ListPrintout &printout, const RegisterQuery &query, const RegisterListing &listing)
{
    printout.setLineFactors(2, 2);
    for (const RegisterRow &row : listing.rows)
        printout.addRow(row.printCells());
    const bool all = query.condition == RegisterCondition::All;
    printout.setHeader(QStringLiteral("Evidencija putnih naloga"), QString(),
                       QStringLiteral("Evidentirani nalozi od-do: "),
                       printDate(query.from) + QStringLiteral(" - ") + printDate(query.to),
                       all ? QString()
                           : QStringLiteral("Uvjet - ") + conditionTexts().at(int(query.condition)) + QStringLiteral(": "),
                       all ? QString() : query.match.toString());
}

int OrderRegisterBook::layOutPrintout(PrintDocument &doc, const Settings &settings, const RegisterQuery &query,
                                      const RegisterListing &listing, QString *problem)
{
    ListPrintout printout;
    printout.setSettings(ListPrintSettings::fromSettings(settings));
    printout.setColumns(columns());
    fillPrintout(printout, query, listing);
    // When the margins leave no room, the page count is 0; the reason is written only when the
    // caller passed a pointer.
    if (const QString margins = printout.marginProblem(); !margins.isEmpty()) {
        if (problem)
            *problem = margins;
        return 0;
    }
    // layOut's result, the page count, is returned as is.
    return printout.layOut(doc);
}

} // namespace kalvor
