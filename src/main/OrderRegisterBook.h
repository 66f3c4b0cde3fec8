#pragma once

#include "main/OrderRegister.h"
#include "print/ListPrintout.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace kalvor {

class PrintDocument;
class Settings;
class TDataModule1;

// What the order register ("Evidencija izdatih putnih naloga") lists: the
// period within one year, the condition and the plate or driver it matches.
struct RegisterQuery
{
    QDate from;
    QDate to;
    RegisterCondition condition = RegisterCondition::All;
    // The chosen plate or driver; a null value matches nothing.
    QVariant match;

    bool acrossYears() const { return from.year() != to.year(); }
};

// One order of the register, its values as the register's statement reads
// them.
struct RegisterRow
{
    QString number; // "##": the register number, or "N/A" under a condition
    QDate date;
    QString label;
    QString driver;
    QString route;
    QString task;
    QDateTime departure;
    QDateTime ret;
    QVariant advance; // the sum of its advances; null without any
    QDate accountingDate;
    QVariant startKm; // the lowest and the highest reading of its sections
    QVariant endKm;
    QString plate;    // of the vehicle and of the trailer
    QString trailerPlate;
    QVariant lastKm;  // the vehicle's highest reading before the order's date
    int id = -1;

    // The red box in "##": a reading before the order that differs from
    // the order's starting reading.
    bool breaksContinuity() const;
    // Whether the hint and the panel speak: the starting reading differs
    // from the earlier one (a null reads as 0).
    bool differs() const;
    // The hint of the row: empty when the readings agree, "Nema informacija
    // o prethodnom stanju kilometara!" without an earlier reading, otherwise
    // the earlier and the starting reading and their difference on three
    // lines.
    QString hint() const;
    // The panel's "Zadnje evidentirano stanje:", "Početno stanje naloga:"
    // and the difference.
    QString lastText() const;
    QString startText() const;
    QString differenceText() const;

    // The fourteen cells of the list as the screen shows them.
    QStringList cells() const;
    // The fourteen cells of the printout.
    QStringList printCells() const;
};

// The register's load: the year offset (the orders of the start date's
// year dated before it), "Naloga u popisu:" and the rows, the latest first.
struct RegisterListing
{
    int yearOffset = 0;
    int count = 0;
    QVector<RegisterRow> rows;
};

// The order register without its window: the choice lists of "Uvjet:", the
// load, and the printout's columns, heading and rows. Writes nothing.
class OrderRegisterBook
{
public:
    explicit OrderRegisterBook(TDataModule1 &data) : m_data(data) {}

    // "Nije moguć pregled evidencije kombinirano za više godina!"
    static QString acrossYearsMessage();
    // The texts of "Uvjet:", in the order of RegisterCondition.
    static const QStringList &conditionTexts();
    // The list's columns: titles, alignments (1 left, 0 centred, -1 right)
    // and widths in pixels.
    static const QVector<ListColumn> &columns();

    // The plates of the vehicles that have orders, or every name ever
    // entered as a driver; none for "Svi evidentirani nalozi". Read in the
    // write transaction, committed after reading.
    QStringList choices(RegisterCondition condition);

    // The offset and the count in the write transaction (committed after
    // reading), the rows in the read transaction. A period across two years
    // is not loaded: the caller shows acrossYearsMessage().
    RegisterListing load(const RegisterQuery &query);

    // The printout of a listing into `printout`: rows, line factors and the
    // heading; the columns are the caller's (the list's on screen).
    static void fillPrintout(ListPrintout &printout, const RegisterQuery &query, const RegisterListing &listing);
    // The printout without the window: the list's columns as laid out at
    // first, the list-printout settings, into `doc`. Returns the page count;
    // 0 when the margins leave no room, with the reason in `problem`.
    static int layOutPrintout(PrintDocument &doc, const Settings &settings, const RegisterQuery &query,
                              const RegisterListing &listing, QString *problem = nullptr);

private:
    RegisterListing loadListing(const RegisterQuery &query);

    TDataModule1 &m_data;
};

} // namespace kalvor
