#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --register --from DATE --to DATE [--plate PLATE | --driver NAME]
// [--pdf FILE] [--db DATABASE] [--user NAME] [--password PW]
// [--set KEY=VALUE]...: the order register of the period as "Osvježi" loads
// it, one order a line (the fourteen cells of the list, 1 or 0 for the red
// box, the row's hint with its line breaks written as \n), then
// "Naloga u popisu:" and the count; with --pdf also its printout. Returns
// the exit code.
int registerCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
