#pragma once

#include <QString>

// The statements and scripts of the schema upgrade, one function per step
// (or per part of a step). Single statements carry no terminator; scripts
// are made for db::Script (";" terminator, "SET TERM" switches around the
// triggers). Lines are joined with "\n".
namespace kalvor::upgradesql {

QString userTables();
QString tableColumns(const QString &table);
QString indexCount(const QString &index);
QString procedureCount(const QString &procedure);

// Step 1.
QString createNalogValuta();
// Steps 2 to 11: each creates a group of tables with their generators,
// keys, indexes and triggers.
QString createBlPromet();
QString createBlPocStanje();
QString createAdPromet();
QString createOmd();
QString createVehicleRecords();   // VEVID, VZADUZENJA, VPOTROSNJA
QString createRelacije();         // RELACIJE, RDIONICA
QString createRSati();
QString createAPromet();          // APROMET, APZADUZ, APBROJ, RSTANICE
QString createDOdluka();          // DODLUKA, RELODLUKE
QString createDjNalog();

// "ALTER TABLE <table> " and, on the next line, the additions.
QString alterTable(const QString &table, const QString &additions);

QString createObracun();          // step 14, create branch
QString createBinTables();        // step 18, third action
QString addDjeAktKey();           // step 24, UTIP missing
QString addDjeAktRaskid();        // step 24, RASKID missing

QString createKmDjelatnik();      // step 28, script 1
QString createKmDjelatnik2();     // step 28, script 2
QString createKmDjelatnici();     // step 28, script 3
QString createGetKm2();           // step 29, script 1
QString alterKmDjelatnik2();      // step 29, script 2

// The indexes that the program's own statements need for speed, each a
// statement of its own; the first one stands for the group.
QStringList fastIndexes();
// The indexes of the step after it, for the statements of a vehicle's
// orders and fuel; the first one stands for the group.
QStringList vehicleIndexes();
// The indexes of the step after those, for the order editor's opening; the
// first one stands for the group.
QStringList editorIndexes();
// The step after those: the closed periods of the cash desk, one row per
// currency with the last closed day and who closed it when.
QString createClosedCashPeriods();
// The names of the parameters of a procedure, inputs first.
QString procedureParameters(const QString &procedure);
// The body of TECAJSVE that finds each currency's latest rate by the index
// on TECAJ (VALUTA, DATUM) instead of reading every rate up to the day.
QString alterTecajSve();

// The table in which the upgrade records the schema version it brought the
// database to (one row), and the statements that read and record it.
QString createSchemaVersion();
QString readSchemaVersion();
QString clearSchemaVersion();
QString recordSchemaVersion();   // parameter :V

} // namespace kalvor::upgradesql
