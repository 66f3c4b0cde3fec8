#include "core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace kalvor {

namespace {

// The page type of a database's first page, the header page.
constexpr unsigned char kHeaderPageType = 1;

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;
};

// The device and inode of the file a path names, through symbolic links.
FileIdentity identity(const QString &path)
{
    FileIdentity id;
    struct stat st;
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0) {
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.exists = true;
    }
    return id;
}

// The file of a database name on this machine: the name itself, or the path
// of "host:/path" (a server on this machine reads that very file).
QString localFileOf(const QString &databaseName)
{
    if (QFileInfo::exists(databaseName))
        return databaseName;
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // "C:..." is a drive, not a host.
    if (colon > 1 && !databaseName.left(colon).contains(QLatin1Char('/')))
        return databaseName.mid(colon + 1);
    return databaseName;
}

quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

QString failure(const OutputKind &kind, const QString &path, const QString &reason)
{
    const QString what = kind.name.isEmpty() ? QStringLiteral("Datoteku") : kind.name + QStringLiteral(" datoteku");
    return QStringLiteral("%1 %2 nije moguće zapisati: %3").arg(what, path, reason);
}

// The cause of a failed write in the user's words.
QString writeFailure(QFileDevice::FileError error, const QString &errorString, const QString &path)
{
    if (error == QFileDevice::ResourceError)
        return QStringLiteral("na disku nema dovoljno mjesta.");
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("mapa %1 ne postoji.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("u mapu %1 nije dopušteno pisati.").arg(QDir::toNativeSeparators(folder.filePath()));
    return QStringLiteral("pisanje nije uspjelo (%1).").arg(errorString);
}

} // namespace

bool IsFirebirdDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    if (head.size() < 20 || quint8(head.at(0)) != kHeaderPageType)
        return false;
    // The page size (a power of two from 1 KB to 32 KB) and the version of
    // the on-disk structure (8 for the oldest InterBase, 12 for Firebird 3,
    // the high bit set by Firebird) stand at bytes 16 and 18.
    const quint16 pageSize = littleEndian16(head, 16);
    const quint16 ods = littleEndian16(head, 18) & 0x7FFF;
    const bool sizeOk = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return sizeOk && ods >= 8 && ods <= 20;
}

QString OutputFileRefusal(const QString &path, const OutputKind &kind, const QStringList &databases)
{
    if (path.trimmed().isEmpty())
        return failure(kind, path, QStringLiteral("nije zadan naziv datoteke."));
    const FileIdentity target = identity(path);
    if (!target.exists) {
        const QFileInfo link(path);
        if (link.isSymLink())
            return failure(kind, path, QStringLiteral("to je poveznica na datoteku koja ne postoji."));
        return {};
    }
    for (const QString &database : databases) {
        const FileIdentity db = identity(localFileOf(database));
        if (db.exists && db.device == target.device && db.inode == target.inode)
            return failure(kind, path, QStringLiteral("to je baza podataka s kojom program radi."));
    }
    const QFileInfo info(path);
    if (info.isDir())
        return failure(kind, path, QStringLiteral("to je mapa."));
    if (!info.isFile())
        return failure(kind, path, QStringLiteral("to nije obična datoteka."));
    if (IsFirebirdDatabaseFile(path))
        return failure(kind, path, QStringLiteral("to je baza podataka."));
    if (!kind.signature.isEmpty() && info.size() > 0) {
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly))
            return failure(kind, path, QStringLiteral("postojeću datoteku nije moguće pročitati."));
        if (!existing.read(kind.signature.size()).startsWith(kind.signature))
            return failure(kind, path, QStringLiteral("datoteka postoji i nije %1 datoteka, pa se preko nje ne zapisuje.")
                                           .arg(kind.name));
    }
    return {};
}

bool WriteOutputFile(const QString &path, const OutputKind &kind, const QStringList &databases,
                     const std::function<bool(QIODevice &device, QString *why)> &write, QString *error)
{
    const auto failed = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (const QString refusal = OutputFileRefusal(path, kind, databases); !refusal.isEmpty())
        return failed(refusal);
    QSaveFile file(path);
    // Never write into the target itself: a write cut short would leave half
    // a file where a whole one was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(failure(kind, path, writeFailure(file.error(), file.errorString(), path)));
    QString why;
    if (!write(file, &why)) {
        file.cancelWriting();
        return failed(failure(kind, path, why.isEmpty() ? QStringLiteral("sadržaj nije moguće izraditi.") : why));
    }
    // The first failed write (a full disk, a file over the size limit) is
    // the cause; the commit would only say that something failed.
    const bool flushed = file.flush();
    if (!flushed || file.error() != QFileDevice::NoError) {
        const QString cause = writeFailure(file.error(), file.errorString(), path);
        file.cancelWriting();
        return failed(failure(kind, path, cause));
    }
    if (!file.commit())
        return failed(failure(kind, path, writeFailure(file.error(), file.errorString(), path)));
    return true;
}

} // namespace kalvor
