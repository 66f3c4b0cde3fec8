#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --employee-card ID --from DATE --to DATE [--pdf FILE] [--db DATABASE]
// [--user NAME] [--password PW] [--set KEY=VALUE]...: the employee card of
// the employee ID for the period, as "Generiraj" builds it with the period
// ticked. Standard output: one line per card row with its six cells as the
// card shows them ("R.br.", "Opis", "Datum", "Isplata", "Uplata", "Valuta"),
// then one line per currency "Stanje:" and the balance list's four cells,
// then "Ukupno:", the total at today's rates and the accounting currency;
// cells separated by one TAB. With --pdf the printout "Kartica vozača" is
// written to FILE as well. Exit 0, 1 with the database's message or for an
// employee that is not there, 2 for a malformed command line.
int employeeCardCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
