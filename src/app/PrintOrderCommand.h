#pragma once

#include <QTextStream>

namespace kalvor {
class CommandLine;
}

// kalvor --print-order ID --what vehicle|driver|employees|complete|
// vouchers-advances|vouchers-other|vouchers-all --pdf FILE [--db DATABASE]
// [--user NAME] [--password PW] [--colour] [--internal 0|1]
// [--set KEY=VALUE]...: draws the stored order's document as the editor's
// preview does after opening the order (whole sheet, no margins) and writes
// it as PDF. Returns the exit code: 0, 1 for a missing order or database or
// an unwritable file, 2 for a malformed command line.
int printOrderCommand(const kalvor::CommandLine &line, QTextStream &out, QTextStream &err);
