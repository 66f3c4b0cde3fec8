#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace kalvor {

// The printers the program offers and prints on: the print queues of the
// machine, in the order the print system lists them, and the system's
// default queue. Every printer list and every choice of a printer reads
// them from here, so that a test can decide which printers the program sees.
struct InstalledPrinters
{
    QStringList names;
    QString systemDefault;  // empty when the system has none

    // What the print system lists now, or what a test put in its place.
    static InstalledPrinters current();
    // Puts `printers` in place of what the print system lists; nullopt
    // gives the print system's list back.
    static void replace(std::optional<InstalledPrinters> printers);

    // The printer a list printout goes to (`EVPisac`): the chosen one, or
    // the first printer when none is chosen. Empty when no printer is
    // installed.
    QString forList(const QString &chosen) const;
    // The printer a printout goes to when the user chose none: the system's
    // default, otherwise the first printer. Empty when none is installed.
    QString fallback() const;
};

// Points the printer at the queue `name` (its own output, a PDF file chosen
// before is dropped). An empty name leaves the printer as it is: an empty
// name never turns a printer into a PDF writer without a file.
void selectPrinter(QPrinter &printer, const QString &name);

} // namespace kalvor
