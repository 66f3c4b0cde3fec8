/*
 * Finds the PDF print queue and the folder it writes to, then waits for printed jobs and reads
 * them with pdfinfo. The queue name comes from the environment, then from printserver/env beside
 * the test program, then a default. The folder is the "Out" setting of cups-pdf.conf with ${HOME}
 * and ${USER} expanded. waitForJob polls every 200 ms and treats a page count of 0 or more as the
 * sign that a file is complete.
 */
#include "support/PrintQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace kalvor::test {

QString printQueueName()
{
    QString name = qEnvironmentVariable("KALVOR_PRINT_QUEUE");
    QFile env(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("printserver/env")));
    // The file is read only when the variable is empty or unset; the last matching line wins, and
    // mid(19) skips the 19 characters of "KALVOR_PRINT_QUEUE=".
    if (name.isEmpty() && env.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : env.readAll().split('\n')) {
            if (line.startsWith("KALVOR_PRINT_QUEUE="))
                name = QString::fromUtf8(line.mid(19)).trimmed();
        }
    }
    return name.isEmpty() ? QStringLiteral("Kalvor-PDF") : name;
}

bool printQueueRuns()
{
    return !QPrinterInfo::printerInfo(printQueueName()).isNull();
}

QString pdfPrinterFolder()
{
    // "${HOME}/PDF" stays when the file cannot be opened or has no "Out" line; with several, the
    // last wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray &raw : conf.readAll().split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith("Out "))
                out = QString::fromUtf8(line.mid(4)).trimmed();
        }
    }
    out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    // An unset USER is expanded as "root".
    out.replace(QStringLiteral("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
    return out;
}

QString jobFileName(const QString &title)
{
    // Works on a copy, leaving the caller's title as it is: "Popis radnika" gives "Popis_radnika".
    return QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
}

void removeJobs(const QString &title)
{
    const QDir folder(pdfPrinterFolder());
    // The pattern takes any file that starts with the job name and ends in ".pdf".
    for (const QString &old : folder.entryList({jobFileName(title) + QStringLiteral("*.pdf")}, QDir::Files))
        QFile::remove(folder.filePath(old));
}

QString waitForJob(const QString &title, int timeoutMs)
{
    const QDir folder(pdfPrinterFolder());
    QElapsedTimer timer;
    timer.start();
    // Only the first listed match is checked; while pdfinfo cannot read it yet the page count is
    // -1 and the loop waits again.
    while (timer.elapsed() < timeoutMs) {
        const QStringList files = folder.entryList({jobFileName(title) + QStringLiteral("*.pdf")}, QDir::Files);
        // Written whole once pdfinfo can read it.
        if (!files.isEmpty() && pdfPageCount(folder.filePath(files.first())) >= 0)
            return folder.filePath(files.first());
        QTest::qWait(200);
    }
    return {};
}

QString pdfInfo(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // Not starting, not ending within 60 s, or a nonzero exit all give an empty text, which
    // pdfPageCount turns into -1.
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return {};
    return QString::fromUtf8(info.readAllStandardOutput());
}

int pdfPageCount(const QString &path)
{
    // MultilineOption lets ^ match at any line of the output, so "Pages:          3" gives 3.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(pdfInfo(path));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace kalvor::test
