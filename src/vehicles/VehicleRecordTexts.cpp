/*
 * Holds the pieces the vehicle registers share: binding a date window to a query, formatting
 * record times for lists, the header lines of a text export, and writing those lines to a file.
 * WriteExportFile hands a writer callback to WriteOutputFile, and the callback only joins, encodes
 * and writes the text.
 */
#include "vehicles/VehicleRecordTexts.h"

#include "core/Formats.h"
#include "core/OutputFile.h"
#include "core/db/Query.h"
#include "core/db/Win1250.h"

#include <QIODevice>

namespace kalvor {

void BindWholeDays(db::Query &q, const std::optional<FuelPeriod> &period)
{
    if (!period)
        return;
    q.bind(QStringLiteral("D1"), QDateTime(period->from, QTime(0, 0)));
    // The end is 23:59:59.999 of the last day, so a record entered at 18:40 on the window's last
    // day still falls inside.
    q.bind(QStringLiteral("D2"), QDateTime(period->to, QTime(23, 59, 59, 999)));
}

QString RecordTimeText(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QString day = formatShortDate(time.date());
    // Midnight counts as no time of day, so a record stored at 00:00 shows only its date.
    return time.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + time.time().toString(QStringLiteral("HH:mm"));
}

QString ExportTimeLine(const QDateTime &now)
{
    return now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString ExportPeriodLine(const std::optional<FuelPeriod> &period)
{
    if (!period)
        return QStringLiteral(" - sve stavke u evidenciji");
    const QString format = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral(" - datumi od: ") + period->from.toString(format) + QStringLiteral("  do: ")
        + period->to.toString(format);
}

QString ExportVehicleLine(const QString &vehicle)
{
    return vehicle.isEmpty() ? QStringLiteral(" - sva vozila") : QStringLiteral(" - vozilo: ") + vehicle;
}

bool WriteExportFile(const QString &path, const QStringList &lines, const QStringList &databases, QString *error)
{
    const OutputKind kind{QStringLiteral("tekstualna datoteka"), {}};
    return WriteOutputFile(
        path, kind, databases,
        [&](QIODevice &device, QString *why) {
            const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            // Text with a character outside Windows-1250 is refused before any byte is written,
            // with the reason in *why.
            if (!db::canEncodeWin1250(text)) {
                *why = QStringLiteral("tekst sadrži znakove izvan kodne stranice Windows-1250");
                return false;
            }
            const QByteArray bytes = db::toWin1250(text);
            // A short write counts as a failure.
            return device.write(bytes) == bytes.size();
        },
        error);
}

} // namespace kalvor
