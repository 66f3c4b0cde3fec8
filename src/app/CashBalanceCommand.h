#pragma once

#include <QDate>
#include <QString>
#include <QTextStream>

namespace kalvor {
class CommandLine;

// A date of the command line: YYYY-MM-DD or DD.MM.YYYY; invalid otherwise.
QDate CommandDate(const QString &text);
}

// kalvor --cash-balance --currency CODE --date DATE [--db DATABASE] [--user
// NAME] [--password PW]: prints the balance figures of the cash desk for the
// currency and the day, one per line, the name and the values separated by
// TABs, each value with two decimals and a decimal point ("-1234.50").
// Returns the exit code.
int cashBalanceCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
