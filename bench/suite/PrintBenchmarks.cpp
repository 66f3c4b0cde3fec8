/*
 * Builds one list printout of eight columns, 1000 generated rows and a closing total row, then
 * times laying it out and saving it as a PDF once per run. The printout is filled before the loop,
 * so only `layOut` and `savePdf` fall inside the timed lambda. Peak memory is reset just before
 * the runs, and the single resulting row goes to the table.
 */
#include "suite/PrintBenchmarks.h"

#include "print/ListPrintout.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "suite/BenchContext.h"
#include "suite/BenchTable.h"
#include "suite/ProcessMemory.h"

#include <QTemporaryDir>

namespace kalvor::bench {

void benchPrinting(BenchTable &table, int runs)
{
    ListPrintSettings settings;
    settings.logo = false;
    settings.dateTime = true;
    ListPrintout printout;
    printout.setSettings(settings);
    printout.setHeader(QStringLiteral("Evidencija putnih naloga"), {},
                       QStringLiteral("Evidentirani nalozi od-do: "), QStringLiteral("01.01.2026 - 31.12.2026"), {}, {});
    const QStringList titles{QStringLiteral("#"), QStringLiteral("Oznaka"), QStringLiteral("Datum"),
                             QStringLiteral("Vozilo"), QStringLiteral("Vozač"), QStringLiteral("Relacija"),
                             QStringLiteral("Km"), QStringLiteral("Iznos")};
    // `widths` and `align` are read by index alongside `titles` in the loop below, so all three
    // lists must keep the same length (eight) and the same order.
    const QVector<int> widths{30, 80, 70, 90, 140, 220, 60, 90};
    const QVector<int> align{0, 1, 0, 1, 1, 1, -1, -1};
    for (int i = 0; i < titles.size(); ++i)
        printout.addColumn(titles[i], align[i], widths[i]);
    // Each generated value cycles with r. For example, r = 366 gives the date 02.01.2026 (366 %
    // 365 = 1 day after 1 January), plate ZG-1006-AB (1000 + 366 % 90), driver suffix 6, km 1566
    // (1200 + 366 % 800) and amount 616,00 (250 + 366 % 1000).
    for (int r = 1; r <= 1000; ++r) {
        printout.addRow({QString::number(r), QStringLiteral("PN-%1/2026").arg(r),
                         QDate(2026, 1, 1).addDays(r % 365).toString(QStringLiteral("dd.MM.yyyy")),
                         QStringLiteral("ZG-%1-AB").arg(1000 + r % 90), QStringLiteral("Horvat Ivan %1").arg(r % 40),
                         QStringLiteral("Zagreb - München - Zagreb"), QString::number(1200 + r % 800),
                         QStringLiteral("%1,00").arg(250 + r % 1000)});
    }
    // The row that starts with `kTotalMarker` is the closing total; its amount is fixed text and
    // is not summed from the rows above.
    printout.addRow({ListPrintout::kTotalMarker, {}, {}, {}, {}, QStringLiteral("Ukupno"), {},
                     QStringLiteral("750.000,00")});

    // Every run writes to the same path in this temporary folder, overwriting the previous PDF;
    // the folder is removed when `dir` goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("popis.pdf"));
    BenchRow row;
    row.name = QStringLiteral("List printout of 1000 rows laid out and saved as PDF");
    row.database = QStringLiteral("–");
    row.goal = QStringLiteral("< 1000 ms");
    row.goalMs = 1000;
    // Reset just before the runs, so `peakMb` reflects the layouts and saves rather than the
    // building of the rows.
    ProcessMemory::resetPeak();
    for (int r = 0; r < runs; ++r) {
        row.ours.add(timeMs([&] {
            PrintDocument doc;
            printout.layOut(doc);
            // A failed save throws out of `timeMs` and out of this function, so no row is added
            // for a run that wrote nothing.
            if (!savePdf(doc.pages(), doc.orientation(), doc.title(), path))
                throw std::runtime_error("the PDF was not written");
        }));
    }
    row.peakMb = ProcessMemory::peakMb();
    table.add(row);
}

} // namespace kalvor::bench
