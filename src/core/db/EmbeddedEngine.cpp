#include "core/db/EmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvor::db {

namespace {

// The machine's engine configuration (Debian's layout); its settings stay in
// force under the program's own file.
const char *const machineConfigFolder = "/etc/firebird/3.0";

bool writableFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// One lock folder for every user of the machine: copies of the program that
// open one file must meet in the same lock files, whoever runs them. It is
// open to everyone, with the sticky bit, as the system's temporary folder is.
QString sharedLockFolder()
{
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("kalvor-firebird"));
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 01777) == 0)
        ::chmod(path.constData(), 01777); // the umask took bits away
    if (writableFolder(folder))
        return folder;
    // Somebody else's folder that this user may not write: a folder of this
    // user's own. Copies of the program run by this user still share files.
    const QString own = folder + QStringLiteral("-") + QString::number(::getuid());
    QDir().mkpath(own);
    return writableFolder(own) ? own : QString();
}

// A folder of this user's own for the configuration file.
QString privateConfigFolder()
{
    QStringList candidates;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        candidates << QDir(cache).filePath(QStringLiteral("kalvor/firebird"));
    candidates << QDir(QDir::tempPath()).filePath(QStringLiteral("kalvor-firebird-conf-%1").arg(::getuid()));
    for (const QString &folder : candidates) {
        if (!QDir().mkpath(folder))
            continue;
        const QFileInfo info(folder);
        if (writableFolder(folder) && info.ownerId() == ::getuid())
            return folder;
    }
    return {};
}

// Writes the file when its content differs; several processes may start at
// once, so the file is replaced whole, never written in place.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

QByteArray includeOf(const QString &file)
{
    return QFileInfo::exists(file) ? "include " + QFile::encodeName(file) + '\n' : QByteArray();
}

// The machine's module of character sets beside the client library
// (Debian's layout).
QString machineCharacterSetModule()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&Firebird::fb_get_master_interface), &info) == 0 || !info.dli_fname)
        return {};
    const QFileInfo library(QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath());
    const QString module = library.dir().filePath(QStringLiteral("firebird/3.0/intl/libfbintl.so"));
    return QFileInfo::exists(module) ? module : QString();
}

// The engine loads its character sets (Windows-1250 with its collations
// among them) from "intl" under the folder that FIREBIRD names, and knows
// the module by its real path, so a symbolic link to the machine's module
// does not serve: the folder gets a hard link or a copy of it, replaced
// whole when the machine's module changes.
bool placeCharacterSets(const QDir &own)
{
    const QString source = machineCharacterSetModule();
    if (source.isEmpty() || !own.mkpath(QStringLiteral("intl")))
        return false;
    const QString target = own.filePath(QStringLiteral("intl/libfbintl.so"));
    const QFileInfo from(source), to(target);
    if (to.exists() && to.size() == from.size() && to.lastModified() == from.lastModified())
        return true;
    const QString part = target + QStringLiteral(".%1").arg(::getpid());
    QFile::remove(part);
    const QByteArray partPath = QFile::encodeName(part);
    if (::link(QFile::encodeName(source).constData(), partPath.constData()) != 0) {
        QFile copy(part);
        if (!QFile::copy(source, part) || !copy.open(QIODevice::ReadWrite)
            || !copy.setFileTime(from.lastModified(), QFileDevice::FileModificationTime)) {
            QFile::remove(part);
            return false;
        }
    }
    return ::rename(partPath.constData(), QFile::encodeName(target).constData()) == 0;
}

EmbeddedEngineSetup prepare()
{
    EmbeddedEngineSetup setup;
    setup.lockFolder = qEnvironmentVariable("FIREBIRD_LOCK");
    if (setup.lockFolder.isEmpty()) {
        setup.lockFolder = sharedLockFolder();
        if (!setup.lockFolder.isEmpty())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(setup.lockFolder));
    }

    setup.configFolder = qEnvironmentVariable("FIREBIRD");
    if (!setup.configFolder.isEmpty() || setup.lockFolder.isEmpty())
        return setup;
    const QString folder = privateConfigFolder();
    if (folder.isEmpty())
        return setup;
    const QDir machine(QString::fromLatin1(machineConfigFolder));
    const QDir own(folder);
    const bool written =
        writeIfChanged(own.filePath(QStringLiteral("firebird.conf")),
                       embeddedEngineConfiguration(machine.filePath(QStringLiteral("firebird.conf"))))
        && writeIfChanged(own.filePath(QStringLiteral("databases.conf")),
                          includeOf(machine.filePath(QStringLiteral("databases.conf"))))
        && writeIfChanged(own.filePath(QStringLiteral("plugins.conf")),
                          includeOf(machine.filePath(QStringLiteral("plugins.conf"))));
    if (!written)
        return setup;
    placeCharacterSets(own);
    setup.configFolder = folder;
    setup.ownConfiguration = true;
    qputenv("FIREBIRD", QFile::encodeName(folder));
    return setup;
}

} // namespace

QByteArray embeddedEngineConfiguration(const QString &machineConfiguration)
{
    QByteArray conf =
        "# The embedded engine of Kalvor. Several programs (copies of Kalvor,\n"
        "# isql-fb) may open one local database file at the same time: every\n"
        "# process opens the file shared and they coordinate through the lock\n"
        "# files of FIREBIRD_LOCK. Written by the program at every start.\n";
    conf += includeOf(machineConfiguration);
    conf += "ServerMode = SuperClassic\n"
            // Each connection has its own page cache in this mode: 32 MB of
            // 8 KB pages, so that the pages of the lists of a person or a
            // vehicle of a twelve-year company and of a vehicle's fuel stay
            // in it between two showings; a larger one would keep growing
            // while orders are opened one after another.
            "DefaultDbCachePages = 4096\n";
    return conf;
}

bool engineLockHeldElsewhere()
{
    const QString folder = prepareEmbeddedEngine().lockFolder;
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("fb_init")));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also lets go of the lock when it was free
    return held;
}

void keepEnginePluginLoaded(Firebird::IMaster *master)
{
    const char *folder = master->getConfigManager()->getDirectory(Firebird::IConfigManager::DIR_PLUGINS);
    if (!folder)
        return;
    const QByteArray plugin = QByteArray(folder) + "/libEngine12.so";
    if (::access(plugin.constData(), R_OK) == 0)
        ::dlopen(plugin.constData(), RTLD_NOW | RTLD_NODELETE);
}

const EmbeddedEngineSetup &prepareEmbeddedEngine()
{
    static const EmbeddedEngineSetup setup = prepare();
    return setup;
}

} // namespace kalvor::db
