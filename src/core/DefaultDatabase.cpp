/*
 * Decides which database file is the default: the one delivered in the program folder, or a
 * per-user copy under the platform's application data folder. DefaultDatabasePlaces records both
 * paths and whether the program folder may be written. decideDefaultDatabase uses only those
 * fields, copies the delivered file when needed and reports a failed copy through the Prompter.
 */
#include "core/DefaultDatabase.h"

#include "core/ProgramFolder.h"
#include "core/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace kalvor {

namespace {

bool folderWritable(const QString &folder)
{
    // Uses POSIX access() with W_OK on the folder name in the file system's encoding.
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// The user's copy must be writable whatever the source's attributes were.
void clearReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

} // namespace

DefaultDatabasePlaces DefaultDatabasePlaces::current()
{
    return forProgramFolder(QCoreApplication::applicationDirPath());
}

DefaultDatabasePlaces DefaultDatabasePlaces::forProgramFolder(const QString &programFolder)
{
    DefaultDatabasePlaces places;
    places.programFolder = programFolder;
    places.userCopy = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/kalvbaza.fdb");
    // An installed program counts as read-only even when access() would allow writing.
    places.programFolderWritable = !isInstalledProgram(programFolder) && folderWritable(programFolder);
    return places;
}

QString programFolderDatabase(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Baza/kalvbaza.fdb"));
}

QString copyFailureMessage(const QString &source, const QString &target)
{
    return QStringLiteral("Greška prilikom kopiranja baze na lokalni disk! Kontaktirajte autora.")
        + QStringLiteral("\n\n") + source + QLatin1Char('\n') + target;
}

QString decideDefaultDatabase(const DefaultDatabasePlaces &places, Prompter &prompter)
{
    const QString source = programFolderDatabase(places.programFolder);
    const QString &copy = places.userCopy;
    // A copy is made only when the program folder cannot be written and no user copy exists yet.
    if (!places.programFolderWritable && !QFileInfo::exists(copy)) {
        // Nothing delivered to copy: the user's copy is where a new default
        // database is made.
        if (!QFileInfo::exists(source))
            return copy;
        const bool copied = QDir().mkpath(QFileInfo(copy).absolutePath()) && QFile::copy(source, copy);
        if (!copied) {
            prompter.message(copyFailureMessage(source, copy), Prompter::Kind::Error);
            // After a failed copy, the delivered file in the read-only folder stays the default.
            return source;
        }
        clearReadOnly(copy);
        return copy;
    }
    // An existing user copy wins even for a writable program folder. Its owner read and write
    // permissions are set again on every call.
    if (QFileInfo::exists(copy)) {
        clearReadOnly(copy);
        return copy;
    }
    return source;
}

} // namespace kalvor
