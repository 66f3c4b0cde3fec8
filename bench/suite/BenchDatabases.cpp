/*
 * Finds or generates the benchmark databases in one folder, each size as its own .fdb file with a
 * text note beside it. ensure() returns an existing file only when its note is also present.
 * Otherwise it deletes the file and runs the company generator with the fixed seed, printing
 * progress to stdout, and writes the note once generation has returned. generationNote() reads
 * that note back.
 */
#include "suite/BenchDatabases.h"

#include "demo/CompanyGenerator.h"
#include "core/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <exception>

namespace kalvor::bench {

using companygen::CompanyGenerator;
using companygen::CompanyProfile;

QString BenchDatabases::pathOf(const QString &size) const
{
    // Example: size "M" in folder "data" gives the absolute path of data/kalvor_M.fdb.
    return QDir(m_folder).absoluteFilePath(QStringLiteral("kalvor_%1.fdb").arg(size));
}

QString BenchDatabases::notePathOf(const QString &size) const
{
    return QDir(m_folder).absoluteFilePath(QStringLiteral("kalvor_%1.txt").arg(size));
}

QString BenchDatabases::generationNote(const QString &size) const
{
    QFile file(notePathOf(size));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString BenchDatabases::ensure(const QString &size, QString *error)
{
    // The note is written when a generation has finished: a file without it
    // was left by a generation that was stopped, and is made anew.
    const QString path = pathOf(size);
    if (QFileInfo::exists(path) && QFileInfo::exists(notePathOf(size)))
        return path;
    // Removing a file that does not exist only returns false, so this also covers the first run.
    QFile::remove(path);
    CompanyProfile::Size s;
    // The size must parse into a profile size before anything is generated. Otherwise the caller
    // gets an empty path and the reason.
    if (!CompanyProfile::parseSize(size, &s)) {
        *error = QStringLiteral("unknown size ") + size;
        return {};
    }
    QDir().mkpath(m_folder);
    QTextStream out(stdout);
    out << "Generating the " << size << " company into " << path << " (once; it is kept) …\n";
    out.flush();
    db::ConnectParams params;
    params.databaseName = path;
    params.user = QStringLiteral("SYSDBA");
    params.password = QStringLiteral("korimatno");
    CompanyGenerator generator(CompanyProfile::of(s), kSeed);
    generator.setProgress([&out](const QString &line) {
        out << "  " << line << '\n';
        out.flush();
    });
    try {
        const companygen::GenerationReport report = generator.generate(params);
        QFile note(notePathOf(size));
        // If the note cannot be opened the path is still returned, but no note is written, so the
        // next ensure() generates the file again.
        if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream n(&note);
            n << "generated with seed " << kSeed << " in " << QString::number(report.seconds, 'f', 0) << " s: "
              << report.lines().join(QStringLiteral("; ")) << '\n';
        }
        return path;
    } catch (const db::DbError &e) {
        *error = e.message();
    } catch (const std::exception &e) {
        *error = QString::fromLocal8Bit(e.what());
    }
    return {};
}

} // namespace kalvor::bench
