// The printouts of the fuel tabs: the consumption report and the
// all-vehicle report as PDF, read back as text.

#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "vehicles/FuelReports.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

class TestFuelReports : public QObject
{
    Q_OBJECT

private slots:
    void consumptionAndFleetAsPdf();

private:
    // Lays the report out into a fresh document, saves it as a portrait PDF under the report title
    // and returns what pdftotext prints; a layout of other than exactly one page or a failed save
    // returns an empty string, so each later contains check fails and shows the empty text.
    static QString pdfText(const FuelReport &report, const QString &path)
    {
        PrintDocument doc;
        const int pages = report.layOut(doc);
        if (pages != 1 || !savePdf(doc.pages(), Orientation::Portrait, report.title, path))
            return {};
        QProcess text;
        // -layout keeps the columns on their lines, and the output file "-" sends the text to
        // standard output, read once the process ends.
        text.start("pdftotext", {"-layout", path, "-"});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

void TestFuelReports::consumptionAndFleetAsPdf()
{
    QTemporaryDir dir;
    QVector<QVariantList> fillUps;
    // Each fill-up after the first covers 500 km: 150 l gives 30 l/100 and 160 l gives 32,00; the
    // average 31,00 is 310 l over 1000 km, while the total bought, 360,00, also counts the 50 l of
    // the first fill-up.
    for (const auto &[km, litres] : {std::pair{100000.0, 50.0}, {100500.0, 150.0}, {101000.0, 160.0}}) {
        // Columns the report does not set stay null QVariants.
        QVariantList row(14);
        row[FillUpDate] = QDate(2024, 3, 1);
        row[FillUpOdometer] = km;
        row[FillUpLitres] = litres;
        fillUps << row;
    }
    const FuelReport consumption = ConsumptionReport(WalkFuelConsumption(fillUps),
                                                     FuelReportVehicleLine("MAN TGX", "ZG-1"),
                                                     FuelPeriod{QDate(2024, 3, 1), QDate(2024, 3, 31)});
    const QString text = pdfText(consumption, dir.filePath("potrosnja.pdf"));
    for (const QString &expected : QStringList{"Evidencija potrošnje vozila", "Vozilo: MAN TGX",
                                    "Razdoblje od 01.03.2024. do 31.03.2024.", "Potrošnja (l/100)", "32,00",
                                    "Ukupno kupljeno (l):", "360,00", "Prosjek potrošnje", "31,00", "Str. 1 od 1"})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));

    FleetFuelSummary summary;
    summary.rows << FleetFuelRow{1, "ZG-1", "MAN TGX", 1000, 360, 310};
    summary.kilometres = 1000;
    summary.litres = 360;
    // The expected average 36,00 is the summary's 360 litres over its 1000 kilometres, per 100 km.
    const QString fleet = pdfText(FleetReport(summary, "Prijevoz d.o.o.", std::nullopt, QDateTime(QDate(2024, 4, 1), QTime(8, 5))),
                                  dir.filePath("zbirno.pdf"));
    for (const QString &expected : QStringList{"Pregled potrošnje goriva po kilometru", "Prijevoz d.o.o.", "ZG-1", "MAN TGX",
                                    "1.000,00", "31,00", "Prosječna potrošnja:", "36,00",
                                    "Datum i vrijeme ispisa: 01.04.2024 08:05"})
        QVERIFY2(fleet.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + fleet));
}

QTEST_MAIN(TestFuelReports)
#include "tst_fuelreports.moc"
