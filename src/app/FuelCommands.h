#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// The fuel of the vehicles screen on the command line. Each only reads the
// database, prints the rows and totals of its tab as TAB-separated texts as
// the screen shows them, and returns the exit code (1 with the database's
// message).

// kalvor --fuel-consumption VEHICLE_ID [--from DATE --to DATE]: the tab
// "Gorivo - potrošnja".
int fuelConsumptionCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
// kalvor --fuel-purchases VEHICLE_ID [--type 1|2|3] [--kind TEXT]
// [--from DATE --to DATE]: the tab "Gorivo - kupnja".
int fuelPurchasesCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
// kalvor --fuel-summary [--trailers] [--from DATE --to DATE]: the tab
// "Potrošnja goriva zbirno".
int fuelSummaryCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
