#pragma once

#include <QString>

namespace kalvor {

// Where the program's own files are. A program run from its build folder
// keeps them beside itself (Baza/, docs/). An installed program lives in
// <prefix>/bin and its files in <prefix>/share/kalvor; it is a read-only
// install whatever the permissions of its folder say (root may write to
// /usr/bin, yet no database belongs there).
bool isInstalledProgram(const QString &programFolder);

// <prefix>/share/kalvor of an installed program, empty otherwise.
QString installedFilesFolder(const QString &programFolder);

// The user manual: docs/upute.pdf of the installed files, else of the
// program folder. When neither exists, the path where it was looked for
// first.
QString manualFile(const QString &programFolder);

// "Uputstva" when the manual is not there, or no viewer opened it.
QString manualMissingMessage(const QString &path);
QString manualNotOpenedMessage(const QString &path);

} // namespace kalvor
