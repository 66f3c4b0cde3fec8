// Lists written to spreadsheet files: how a shown value becomes a typed cell,
// the CSV text a Croatian spreadsheet reads, the workbook's cells, formats,
// widths and frozen title row, a stopped or refused export that leaves the
// file as it was, and "Izvezi tablicu..." of the list kit.

#include "core/TableExport.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedPrompter.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

namespace {

// A table of one row per value list, every cell read as a list shows it.
TableExport tableOf(const QStringList &titles, const QList<QVariantList> &rows)
{
    // Each title gets width 0, which the workbook test shows leaves the width to the content. The
    // rows are captured by value, so the row callback still has them whenever the export calls it.
    QList<TableExport::Column> columns;
    for (const QString &title : titles)
        columns.append({title, 0});
    // The callback builds row number row on demand, turning each value through
    // ExportCell::fromShown as a list cell would be. The row must lie below rows.size().
    return TableExport(columns, int(rows.size()), [rows](int row) {
        QVector<ExportCell> cells;
        for (const QVariant &value : rows.at(row))
            cells.append(ExportCell::fromShown(value));
        return cells;
    });
}

// Writes the CSV into an in-memory buffer, so the tests can compare the exact bytes without
// touching a file. This includes the three leading marker bytes and the CRLF line ends.
QByteArray csvOf(const TableExport &table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    table.writeCsv(buffer);
    return buffer.data();
}

// An absent or unreadable file gives an empty array, so comparing with an empty "before" also
// checks that no file was created.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written, so a short write fails the QVERIFY
// that calls it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestTableExport : public QObject
{
    Q_OBJECT

private slots:
    void shownValuesAsCells_data();
    void shownValuesAsCells();
    void csvAsACroatianSpreadsheetReadsIt();
    void workbookKeepsTypesFormatsAndLayout();
    void stoppedExportLeavesTheFileAsItWas_data();
    void stoppedExportLeavesTheFileAsItWas();
    void foreignFileIsNotReplaced();
    void listKitExportsWhatTheListShows();
};

// Each row pairs one shown value with the cell kind fromShown must pick and the single CSV field
// it must produce. The kind is stored as int so QFETCH needs no registered enum type.
void TestTableExport::shownValuesAsCells_data()
{
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("csv");

    const auto add = [](const char *name, const QVariant &shown, ExportCell::Kind kind, const QString &csv) {
        QTest::newRow(name) << shown << int(kind) << csv;
    };
    using K = ExportCell::Kind;
    add("text", "Rijeka - Graz", K::Text, "Rijeka - Graz");
    add("empty", "", K::Empty, "");
    add("null", QVariant(), K::Empty, "");
    // Dots group thousands and the comma is the decimal mark, so "1.234.567,50" becomes
    // 1234567,50. Decimals are padded to at least two ("-12,5" gives "-12,50") and kept when there
    // are more, as the rate row keeps six.
    add("amount", "1.234.567,50", K::Decimal, "1234567,50");
    add("negative amount", "-12,5", K::Decimal, "-12,50");
    add("small amount", "0,07", K::Decimal, "0,07");
    add("rate keeps its decimals", "7,534500", K::Decimal, "7,534500");
    add("whole number", "1234", K::Integer, "1234");
    // With no comma, a dotted group reads as thousands, so "12.345" is the whole number 12345 and
    // not a decimal.
    add("kilometres with thousands", "12.345", K::Integer, "12345");
    add("zero", "0", K::Integer, "0");
    // A leading zero, an eleven-digit string and a slash label stay text as shown strings. Yet the
    // qint64 value of thirteen digits further down is an Integer, because only shown strings are
    // held back this way.
    add("leading zero is an identifier", "0042", K::Text, "0042");
    add("tax number stays text", "12345678901", K::Text, "12345678901");
    add("order label", "4/2026", K::Text, "4/2026");
    // A date is accepted with or without the closing dot but written without it. A day that does
    // not exist, such as the 31st of the second month, falls back to text unchanged.
    add("date", "05.03.2026.", K::Date, "05.03.2026");
    add("date without the last dot", "05.03.2026", K::Date, "05.03.2026");
    add("moment", "05.03.2026. 14:30", K::DateTime, "05.03.2026 14:30");
    add("moment with seconds", "05.03.2026. 14:30:15", K::DateTime, "05.03.2026 14:30:15");
    add("no such day", "31.02.2026.", K::Text, "31.02.2026.");
    // A dot group of two digits does not read as thousands, so the whole string stays text.
    add("broken number", "1.23,4", K::Text, "1.23,4");
    add("date value", QDate(2026, 3, 5), K::Date, "05.03.2026");
    add("int value", 42, K::Integer, "42");
    add("double value", 2.5, K::Decimal, "2,50");
    add("double value with more decimals", 1.125, K::Decimal, "1,125");
    // A leading =, +, @ or - gets an apostrophe in the CSV so the spreadsheet does not evaluate
    // it. The workbook instead keeps "=1+1" as a text cell without the apostrophe.
    add("formula", "=SUM(A1:A9)", K::Text, "'=SUM(A1:A9)");
    add("formula after plus", "+385 1 234", K::Text, "'+385 1 234");
    add("at sign", "@cmd", K::Text, "'@cmd");
    // A field is quoted when it holds the semicolon separator, a quote, a line feed or carriage
    // return, or starts or ends with a blank (the no-break space counts), and quotes inside are
    // doubled. A comma needs no quoting, since the separator is ";".
    add("semicolon", "Horvat; Ivan", K::Text, "\"Horvat; Ivan\"");
    add("quotes", "Reci \"da\"", K::Text, "\"Reci \"\"da\"\"\"");
    add("line break", "prvi\nredak", K::Text, "\"prvi\nredak\"");
    add("blank at the end", "Zagreb ", K::Text, "\"Zagreb \"");
    add("croatian letters and a comma", "Čakovec, Đakovo, Šibenik, Žminj", K::Text, "Čakovec, Đakovo, Šibenik, Žminj");
    // Both rules apply together: the apostrophe goes in first, and the quotes then wrap the whole
    // field, apostrophe included.
    add("formula with a semicolon", "-; x", K::Text, "\"'-; x\"");
    add("formula with a blank at the end", "=A1 ", K::Text, "\"'=A1 \"");
    add("blank in front", " Zagreb", K::Text, "\" Zagreb\"");
    add("no-break space at the end", "Zagreb\u00A0", K::Text, "\"Zagreb\u00A0\"");
    add("carriage return", "prvi\rredak", K::Text, "\"prvi\rredak\"");
    add("quote alone", "\"", K::Text, "\"\"\"\"");
    add("negative int value", -7, K::Integer, "-7");
    add("long whole value", qint64(1234567890123), K::Integer, "1234567890123");
    // Years are padded to four digits and longer years are written in full, so year 999 gives 0999
    // and year 12345 stays 12345.
    add("date of a three-digit year", QDate(999, 1, 2), K::Date, "02.01.0999");
    add("date of a five-digit year", QDate(12345, 11, 30), K::Date, "30.11.12345");
    add("moment value", QDateTime(QDate(2026, 3, 5), QTime(7, 5, 9)), K::DateTime, "05.03.2026 07:05:09");
}

void TestTableExport::shownValuesAsCells()
{
    QFETCH(QVariant, shown);
    QFETCH(int, kind);
    QFETCH(QString, csv);
    // The kind is checked directly, then the same value goes through a one-column table. The
    // expected CSV is therefore the marker bytes, the header "A", CRLF, the field and a final
    // CRLF.
    QCOMPARE(int(ExportCell::fromShown(shown).kind), kind);
    const QByteArray text = csvOf(tableOf({QStringLiteral("A")}, {{shown}}));
    QCOMPARE(text, "\xEF\xBB\xBF" + (QStringLiteral("A\r\n") + csv + QStringLiteral("\r\n")).toUtf8());
}

void TestTableExport::csvAsACroatianSpreadsheetReadsIt()
{
    const TableExport table = tableOf({QStringLiteral("Oznaka"), QStringLiteral("Datum naloga"), QStringLiteral("Iznos"),
                                       QStringLiteral("Relacija; napomena")},
                                      {{"1/2026", "02.01.2026.", "1.500,00", "Zagreb - Beč"},
                                       {"2/2026", "", "-3,10", ""}});
    // The expected text shows the header with the one title holding a semicolon quoted. Dates lose
    // their last dot, "1.500,00" becomes 1500,00, and empty cells leave nothing between
    // separators.
    const QByteArray bytes = csvOf(table);
    // The mid(3) below skips exactly these three bytes before decoding the rest as UTF-8.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             QStringLiteral("Oznaka;Datum naloga;Iznos;\"Relacija; napomena\"\r\n"
                            "1/2026;02.01.2026;1500,00;Zagreb - Beč\r\n"
                            "2/2026;;-3,10;\r\n"));
}

void TestTableExport::workbookKeepsTypesFormatsAndLayout()
{
    QTemporaryDir dir;
    // Only the first column gets an explicit width of 9; the others are 0 and sized from their
    // content.
    QList<TableExport::Column> columns{{QStringLiteral("Oznaka"), 9},
                                       {QStringLiteral("Datum"), 0},
                                       {QStringLiteral("Unos"), 0},
                                       {QStringLiteral("Iznos"), 0},
                                       {QStringLiteral("Tečaj"), 0},
                                       {QStringLiteral("Km"), 0},
                                       {QStringLiteral("Relacija"), 0}};
    const QList<QVariantList> rows{
        {"1/2026", "02.01.2026.", "02.01.2026. 08:15:30", "1.500,25", "7,534500", "12.345", "Zagreb - Beč - Zagreb"},
        {"2/2026", "", "", "-3,1", "", "0", "=1+1"},
    };
    TableExport table(columns, int(rows.size()), [rows](int row) {
        QVector<ExportCell> cells;
        for (const QVariant &value : rows.at(row))
            cells.append(ExportCell::fromShown(value));
        return cells;
    });
    // The name is longer than a sheet name may be and holds [ ] and :. The expected name further
    // down shows these three characters dropped and the rest cut to 31 characters.
    table.setSheetName(QStringLiteral("Svi nalozi [2026]: pregled po mjesecima i godinama"));
    const QString path = dir.filePath(QStringLiteral("nalozi.xlsx"));
    QString error;
    // Here formatOf picks the workbook from the ".xlsx" suffix. The outcome is compared as int, so
    // a failure prints a plain number.
    QCOMPARE(int(table.write(path, TableExport::formatOf(path), {}, &error)), int(TableExport::Outcome::Written));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Indices of cell() start at 0, with row 0 the title row. So lastRow 3 means the title and two
    // data rows, and B3 is the second data row's empty date.
    const test::XlsxSheet sheet = test::readXlsx(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, QStringLiteral("Svi nalozi 2026 pregled po mjes"));
    // One frozen row keeps the title row in view while the sheet scrolls.
    QCOMPARE(sheet.frozenRows, 1);
    QCOMPARE(sheet.lastRow, 3);
    QCOMPARE(sheet.cell(0, 4).value, QStringLiteral("Tečaj"));
    // Texts stay texts, a formula among them.
    QCOMPARE(sheet.cell(1, 0).value, QStringLiteral("1/2026"));
    // A non-empty type marks a text cell; the date and number cells below have none.
    QVERIFY(!sheet.cell(1, 0).type.isEmpty());
    QCOMPARE(sheet.cell(2, 6).value, QStringLiteral("=1+1"));
    QVERIFY(!sheet.cell(2, 6).type.isEmpty());
    // Dates as the spreadsheet's day numbers in a date format.
    QCOMPARE(sheet.cell(1, 1).type, QString());
    // 46024 is the spreadsheet's day number for the first row's shown date, held as a number with
    // a date format.
    QCOMPARE(sheet.cell(1, 1).value.toDouble(), 46024.0);
    QCOMPARE(sheet.cell(1, 1).format, QStringLiteral("dd.mm.yyyy."));
    // The moment adds its time as a fraction of a day. 08:15:30 is 29730 seconds, and 29730/86400
    // ≈ 0.3441, so the value is about 46024.3441. The 1e-9 margin absorbs floating rounding.
    QVERIFY(qAbs(sheet.cell(1, 2).value.toDouble() - (46024 + (8 * 3600 + 15 * 60 + 30) / 86400.0)) < 1e-9);
    QCOMPARE(sheet.cell(1, 2).format, QStringLiteral("dd.mm.yyyy. hh:mm:ss"));
    // Numbers as numbers: two decimals, more where the list shows more,
    // whole numbers without.
    QCOMPARE(sheet.cell(1, 3).value.toDouble(), 1500.25);
    // "#,##0.00" groups thousands and shows two decimals. The rate's six shown decimals give
    // "#,##0.000000", while its value reads back as 7.5345 because trailing zeros carry no value.
    QCOMPARE(sheet.cell(1, 3).format, QStringLiteral("#,##0.00"));
    QCOMPARE(sheet.cell(2, 3).value.toDouble(), -3.1);
    QCOMPARE(sheet.cell(1, 4).value.toDouble(), 7.5345);
    QCOMPARE(sheet.cell(1, 4).format, QStringLiteral("#,##0.000000"));
    QCOMPARE(sheet.cell(1, 5).value.toDouble(), 12345.0);
    // The kilometres "12.345" become an integer cell with the plain format "0", without grouping.
    QCOMPARE(sheet.cell(1, 5).format, QStringLiteral("0"));
    // Empty cells are not written.
    QVERIFY(!sheet.cells.contains(QStringLiteral("B3")));
    // The widths: the given one, the others as their content needs.
    // (The workbook keeps a width with the padding of its cells added.)
    QVERIFY2(qAbs(sheet.widths.value(0) - 9) < 1, qPrintable(QString::number(sheet.widths.value(0))));
    // The content widths are at least the text length: "Zagreb - Beč - Zagreb" has 21 characters
    // and "02.01.2026." has 11, so widths taken from the titles alone would fail.
    QVERIFY(sheet.widths.value(6) >= 21);
    QVERIFY(sheet.widths.value(1) >= 11);
}

void TestTableExport::stoppedExportLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    // Each row gives a file name, whose suffix chooses the format, and the bytes already there
    // before the export. An empty array means the file does not exist yet.
    QTest::newRow("xlsx over an earlier export") << "popis.xlsx" << QByteArray("PK\x03\x04 earlier", 12);
    QTest::newRow("new xlsx") << "novi.xlsx" << QByteArray();
    QTest::newRow("csv over an earlier export") << "popis.csv" << QByteArray("\xEF\xBB\xBF" "A;B\r\n");
    QTest::newRow("new csv") << "novi.csv" << QByteArray();
}

void TestTableExport::stoppedExportLeavesTheFileAsItWas()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (!before.isEmpty())
        QVERIFY(writeBytes(path, before));
    QList<QVariantList> rows;
    // 5000 rows give the export enough steps for a stop at step 1000 to land in the middle of
    // writing.
    for (int i = 0; i < 5000; ++i)
        rows.append({QStringLiteral("%1/2026").arg(i + 1), "1,00"});
    const TableExport table = tableOf({QStringLiteral("Oznaka"), QStringLiteral("Iznos")}, rows);

    test::ScriptedProgress progress;
    // The scripted progress asks to stop once step 1000 is reached, so the write returns Stopped
    // and leaves the error text empty.
    progress.stopAt = 1000;
    QString error;
    QCOMPARE(int(table.write(path, TableExport::formatOf(path), {}, &error)), int(TableExport::Outcome::Stopped));
    QCOMPARE(error, QString());
    // The export shows one labelled progress of 5000 steps, one per row, which is ended once even
    // though it stopped. Reached shows the stop came at or after step 1000 but before the end.
    QCOMPARE(progress.labels, QStringList{QStringLiteral("Izvoz tablice…")});
    QCOMPARE(progress.steps, QList<int>{5000});
    QVERIFY(progress.reached.constFirst() >= 1000 && progress.reached.constFirst() < 5000);
    QCOMPARE(progress.ended, 1);
    // After the stop, the target is byte for byte as before: still absent when it was absent, and
    // unchanged otherwise. The listing below, hidden files included, must find nothing else beside
    // it.
    QCOMPARE(QFile::exists(path), !before.isEmpty());
    QCOMPARE(fileBytes(path), before);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), before.isEmpty() ? 0 : 1);

    // Not stopped, the same export replaces it whole.
    progress.stopAt = -1;
    // The same table and path are written again with the stop removed. The CSV then holds 5001
    // CRLF ends (the title line and 5000 rows), and the workbook's last row is 5001.
    QCOMPARE(int(table.write(path, TableExport::formatOf(path), {}, &error)), int(TableExport::Outcome::Written));
    if (TableExport::formatOf(path) == TableExport::Format::Csv)
        QCOMPARE(QString::fromUtf8(fileBytes(path)).count(QStringLiteral("\r\n")), 5001);
    else
        QCOMPARE(test::readXlsx(path).lastRow, 5001);
}

void TestTableExport::foreignFileIsNotReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pismo.xlsx"));
    // The file has an .xlsx name but text content. Writing a workbook over it must fail, name the
    // path in the error, and leave its bytes as they were.
    QVERIFY(writeBytes(path, "Poštovani,\n"));
    QString error;
    const TableExport table = tableOf({QStringLiteral("A")}, {{"1"}});
    QCOMPARE(int(table.write(path, TableExport::Format::Xlsx, {}, &error)), int(TableExport::Outcome::Failed));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("Poštovani,\n"));
}

void TestTableExport::listKitExportsWhatTheListShows()
{
    test::ScriptedPrompter prompter;
    QTemporaryDir dir;
    // The model has four columns. The view below hides Skriveno and moves Datum to the front, so
    // the export must follow the visual order and skip the hidden column.
    RowTableModel model({QStringLiteral("Oznaka"), QStringLiteral("Skriveno"), QStringLiteral("Iznos"),
                         QStringLiteral("Datum")});
    QTableView view;
    view.setWindowTitle(QStringLiteral("Popis"));
    SetUpListView(&view, &model, QStringLiteral("list"));
    // The copy action is installed first, and the export action, found by its object name, must
    // come right after it in the view's action list.
    QAction *copy = InstallCopyTableAction(&view);
    auto *exportTable = view.findChild<QAction *>(QStringLiteral("exportTable"));
    QVERIFY(exportTable);
    QCOMPARE(exportTable->text(), QStringLiteral("Izvezi tablicu..."));
    // Right after "Kopiraj tablicu", and only while something is listed.
    QCOMPARE(view.actions(), (QList<QAction *>{copy, exportTable}));
    // The action is disabled while the model is empty and becomes enabled as soon as setRows gives
    // it rows.
    QVERIFY(!exportTable->isEnabled());
    // Each row is a list of four shown values plus a key string.
    model.setRows({{{"1/2026", "x", "10,00", "01.02.2026."}, "1"}, {{"2/2026", "y", "2.000,50", ""}, "2"}});
    QVERIFY(exportTable->isEnabled());
    view.hideColumn(1);
    // Logical column 3, Datum, moves to visual position 0. With Skriveno hidden, the order becomes
    // Datum, Oznaka, Iznos.
    view.horizontalHeader()->moveSection(3, 0);
    // Without stretching, the last section is not widened to fill the view, so the widths the view
    // holds are the ones set.
    view.horizontalHeader()->setStretchLastSection(false);
    // Logical column 0 is Oznaka, now at visual position 1. Its width of 10 average characters is
    // therefore checked as the workbook's column 1 width, within 1.
    view.setColumnWidth(0, 10 * view.fontMetrics().averageCharWidth());

    // A name without a suffix is a workbook.
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("popis")));
    // With one queued name, the save dialog returns it and the suffix ".xlsx" is added. The
    // dialog's title is recorded, and no message is shown.
    exportTable->trigger();
    QCOMPARE(prompter.dialogs, QStringList{QStringLiteral("Izvezi tablicu")});
    QCOMPARE(prompter.messages, QStringList());
    const test::XlsxSheet sheet = test::readXlsx(dir.filePath(QStringLiteral("popis.xlsx")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // The sheet takes its name from the view's window title.
    QCOMPARE(sheet.name, QStringLiteral("Popis"));
    QCOMPARE(sheet.cell(0, 0).value, QStringLiteral("Datum"));
    QCOMPARE(sheet.cell(0, 1).value, QStringLiteral("Oznaka"));
    QCOMPARE(sheet.cell(0, 2).value, QStringLiteral("Iznos"));
    // Only three columns are written, so D1 stays empty.
    QVERIFY(!sheet.cells.contains(QStringLiteral("D1")));
    QCOMPARE(sheet.cell(2, 2).value.toDouble(), 2000.5);
    QVERIFY2(qAbs(sheet.widths.value(1) - 10) < 1, qPrintable(QString::number(sheet.widths.value(1))));

    // The suffix is matched regardless of case, so "popis.CSV" writes CSV. The expected bytes show
    // Datum first and the empty date as an empty first field.
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("popis.CSV")));
    exportTable->trigger();
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("popis.CSV"))),
             "\xEF\xBB\xBF" "Datum;Oznaka;Iznos\r\n01.02.2026;1/2026;10,00\r\n;2/2026;2000,50\r\n");

    // A cancelled dialog writes nothing; a file that cannot be written is
    // reported.
    exportTable->trigger();
    // The name queue is empty now, so the dialog gives no name and the trigger writes nothing; the
    // directory still holds only the two earlier files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    // The folder "nema" does not exist, so the write fails. The only message kind recorded is
    // Error, and its text includes "nije moguće zapisati".
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("nema/popis.csv")));
    exportTable->trigger();
    QCOMPARE(prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
    QVERIFY2(prompter.messages.constFirst().contains(QStringLiteral("nije moguće zapisati")),
             qPrintable(prompter.messages.constFirst()));
}

QTEST_MAIN(TestTableExport)
#include "tst_tableexport.moc"
