#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --import-rates FILE [--db DATABASE] [--user NAME] [--password PW]
// [--replace] [--set KEY=VALUE]...: writes the central bank's rate list of a file into the
// database of the settings (or DATABASE) in one transaction and prints how
// many rates were written, replaced and skipped. A stored rate of a day is
// replaced only with --replace. Exit code 0; 1 with a message when the list
// is refused or the database fails (nothing is written then); 2 for a
// malformed command line.
int rateImportCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
