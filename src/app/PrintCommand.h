#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --print-employees [--pdf FILE] [--db DATABASE] [--user NAME]
// [--password PW] [--set KEY=VALUE]...: the printed list of employees (all
// employees, by name). With --pdf the pages are written to FILE; without it
// they are shown in the preview window. Needs the GUI application (fonts);
// returns the exit code.
int printCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
