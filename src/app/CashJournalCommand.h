#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --cash-journal --currency CODE --from DATE [--to DATE] [--day]
// [--current TEXT] [--previous TEXT] [--no-numbers] [--show-currency]
// [--colour] [--text NAME=VALUE]... [--set KEY=VALUE]... --pdf FILE
// [--db DATABASE] [--user NAME] [--password PW]: the cash journal of the
// currency as the window "Blagajnički dnevnik" draws it after a refresh, with
// the choices of its first showing unless an option changes them, written as
// PDF. Returns the exit code: 0; 1 for a database failure or a file that
// cannot be written; 2 for a malformed command line, an unknown journal text
// or setting, or a bad date.
int cashJournalCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
