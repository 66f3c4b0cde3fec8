/*
 * Finds the program's own files. A program counts as installed when its folder is named bin and a
 * sibling share/kalvor folder exists. The manual is looked for there first, then beside the
 * program. Also builds the messages shown when the manual is missing or cannot be opened.
 */
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kalvor {

namespace {

const QString kManual = QStringLiteral("docs/upute.pdf");

QString sharedFolderOf(const QString &programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/kalvor"));
}

} // namespace

bool isInstalledProgram(const QString &programFolder)
{
    // cleanPath drops a trailing slash, so "/usr/bin/" still ends in "bin"; its shared folder is
    // "/usr/share/kalvor".
    return QFileInfo(QDir::cleanPath(programFolder)).fileName() == QLatin1String("bin")
        && QFileInfo(sharedFolderOf(programFolder)).isDir();
}

QString installedFilesFolder(const QString &programFolder)
{
    return isInstalledProgram(programFolder) ? sharedFolderOf(programFolder) : QString();
}

QString manualFile(const QString &programFolder)
{
    const QString installed = installedFilesFolder(programFolder);
    QStringList candidates;
    if (!installed.isEmpty())
        candidates << QDir(installed).filePath(kManual);
    candidates << QDir(programFolder).filePath(kManual);
    for (const QString &path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    // When neither exists, the first candidate is returned: for an installed program, the path
    // under share/kalvor.
    return candidates.first();
}

QString manualMissingMessage(const QString &path)
{
    return QStringLiteral("Datoteka s uputstvima nije pronađena:\n%1\n\nObratite se administratoru.").arg(path);
}

QString manualNotOpenedMessage(const QString &path)
{
    return QStringLiteral("Uputstva nije moguće otvoriti: na računalu nema programa za prikaz PDF datoteka.\n%1")
        .arg(path);
}

} // namespace kalvor
