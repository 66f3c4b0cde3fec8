#pragma once

#include <QStringList>
#include <QTextStream>

// kalvor --print-employees [--pdf FILE] [--db DATABASE] [--user NAME]
// [--password PW] [--set KEY=VALUE]...: the printed list of employees (all
// employees, by name). With --pdf the pages are written to FILE; without it
// they are shown in the preview window. Needs the GUI application (fonts);
// returns the exit code.
int printCommand(const QStringList &args, QTextStream &out, QTextStream &err);

// True when the command line asks for a printing mode.
bool isPrintCommand(const QStringList &args);
// True when the printing mode writes a file and needs no display.
bool printCommandWritesFile(const QStringList &args);
