#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --status-check MODE [--date DATE] [--all] [--db DATABASE]
// [--user NAME] [--password PW] [--set KEY=VALUE]...: the periodic status
// check of the vehicles' records for MODE (-1 every kind, 0 services,
// 1 insurance, 2 registrations) on DATE (today without it), one line per
// listed item with the list's cells and the two bold flags, TAB-separated.
// Returns the exit code.
int statusCheckCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
