#pragma once

#include <QString>
#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --cash-balance --currency CODE --date DATE [--db DATABASE] [--user
// NAME] [--password PW]: prints the balance figures of the cash desk for the
// currency and the day, one per line, the name and the values separated by
// TABs, each value with two decimals and a decimal point ("-1234.50").
// Returns the exit code.
int cashBalanceCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
