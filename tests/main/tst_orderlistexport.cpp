// "Izvezi tablicu..." of the main window's "Svi nalozi" on a generated
// company: every order in the list's order, its columns as shown, the dates
// as dates and the kilometres as numbers (GETKM's), read back from the .xlsx
// and the .csv.

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "main/ui/TMainForm.h"
#include "support/GeneratedCompanies.h"
#include "support/ScriptedPrompter.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// A single test runs the main window on generated company 1 and checks the list's export against
// the list model and against GETKM.
class TestOrderListExport : public QObject
{
    Q_OBJECT

private slots:
    void everyOrderToXlsxAndCsv();
};

void TestOrderListExport::everyOrderToXlsxAndCsv()
{
    // KALVOR_CONFIG_DIR is pointed at a temporary directory before any Settings exists, so the
    // configuration this test writes does not go anywhere lasting.
    QTemporaryDir config;
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(config.path()));
    const QString company = test::generatedCompany(1);
    // The user and password for the settings come from the test database's connection parameters
    // for that company.
    const db::ConnectParams params = test::TestDatabase::connectParams(company);
    Settings settings;
    settings.set(QStringLiteral("DB"), company);
    settings.set(QStringLiteral("Local"), 1);
    settings.set(QStringLiteral("USER"), params.user);
    settings.set(QStringLiteral("USER2"), params.password);
    QVERIFY(settings.write());
    test::ScriptedPrompter prompter;
    TDataModule1 data;
    TMainForm form(data, settings);
    QVERIFY(form.runShowStep());
    form.resize(1200, 800);
    form.show();
    form.showAllOrders();
    auto *year = form.findChild<QComboBox *>(QStringLiteral("yearFilter"));
    year->setCurrentIndex(0);
    emit year->activated(0);
    QTableView *list = form.orderList();
    const QAbstractItemModel *model = list->model();
    const int orders = model->rowCount();
    QCOMPARE(orders, data.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt());
    // At least 20 orders are required so that the row-by-row checks cover many different orders.
    QVERIFY(orders >= 20);

    // The oracle of the kilometres: GETKM of each order.
    QHash<QString, QVariant> kmOfLabel;
    // GETKM's KM is stored per order label. A NULL there is expected to appear as "N/A" in both
    // exports.
    for (const QVariantList &row :
         test::fetchRows(data.Read, QStringLiteral("SELECT OZNAKA, (SELECT KM FROM GETKM(IDNALOG)) FROM NALOZI")))
        kmOfLabel.insert(row.value(0).toString(), row.value(1));
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    // Columns are found by their header titles, so these checks hold wherever the list places the
    // columns.
    const int label = int(titles.indexOf(QStringLiteral("Oznaka")));
    const int dated = int(titles.indexOf(QStringLiteral("Datum naloga")));
    const int km = int(titles.indexOf(QStringLiteral("Pređeno km")));
    QVERIFY(label >= 0 && dated >= 0 && km >= 0);

    QAction *exportTable = list->findChild<QAction *>(QStringLiteral("exportTable"));
    // The action must also be among the list view's own actions, not only a child of it.
    QVERIFY(exportTable && list->actions().contains(exportTable));
    QTemporaryDir dir;
    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("nalozi.xlsx")));
    exportTable->trigger();
    // Any message from the prompter would mean the export reported a problem.
    QCOMPARE(prompter.messages, QStringList());
    const test::XlsxSheet sheet = test::readXlsx(dir.filePath(QStringLiteral("nalozi.xlsx")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.frozenRows, 1);
    // The sheet holds one header row plus one row per order, in the model's row order.
    QCOMPARE(sheet.lastRow, orders + 1);
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(sheet.cell(0, c).value, titles.at(c));
    // Spreadsheet dates are serial day counts from 30 December 1899, so 1 March 2026 is stored as
    // 46082.
    static const QDate epoch(1899, 12, 30);
    for (int row = 0; row < orders; ++row) {
        const QString shownLabel = model->index(row, label).data().toString();
        QCOMPARE(sheet.cell(row + 1, label).value, shownLabel);
        const QDate date = QDate::fromString(model->index(row, dated).data().toString(), QStringLiteral("dd.MM.yyyy."));
        // Rows whose shown date does not parse are not checked for a date cell.
        if (date.isValid()) {
            QCOMPARE(sheet.cell(row + 1, dated).format, QStringLiteral("dd.mm.yyyy."));
            QCOMPARE(sheet.cell(row + 1, dated).value.toInt(), int(epoch.daysTo(date)));
        }
        const QVariant expected = kmOfLabel.value(shownLabel);
        const test::XlsxCell cell = sheet.cell(row + 1, km);
        // A null GETKM result must be the text "N/A". Otherwise the cell must be numeric (empty
        // type) with a two-decimal format, and equal to within 0.005 to allow for rounding.
        if (expected.isNull()) {
            QCOMPARE(cell.value, QStringLiteral("N/A"));
        } else {
            QCOMPARE(cell.type, QString());
            QCOMPARE(cell.format, QStringLiteral("#,##0.00"));
            QVERIFY2(qAbs(cell.value.toDouble() - expected.toDouble()) < 0.005, qPrintable(shownLabel));
        }
    }

    prompter.fileNames.enqueue(dir.filePath(QStringLiteral("nalozi.csv")));
    exportTable->trigger();
    QFile csv(dir.filePath(QStringLiteral("nalozi.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file must start with the UTF-8 byte order mark, and those three bytes are dropped before
    // decoding.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Every line ends in CRLF, including the last, so splitting leaves one empty item at the end,
    // which is removed and checked.
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), orders + 1);
    QCOMPARE(lines.first(), titles.join(QLatin1Char(';')));
    for (int row = 0; row < orders; ++row) {
        // No field of the order list holds a semicolon or a quote.
        const QStringList fields = lines.at(row + 1).split(QLatin1Char(';'));
        QCOMPARE(fields.size(), titles.size());
        const QString shownLabel = model->index(row, label).data().toString();
        QCOMPARE(fields.at(label), shownLabel);
        const QVariant expected = kmOfLabel.value(shownLabel);
        // Kilometres are written with two decimals, a decimal comma and no grouping, so 1250.5
        // becomes "1250,50".
        QCOMPARE(fields.at(km), expected.isNull() ? QStringLiteral("N/A")
                                                  : QString::number(expected.toDouble(), 'f', 2)
                                                        .replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    // The connection is closed while the form and the data module still exist, before the
    // temporary directories are removed.
    data.DB.close();
}

QTEST_MAIN(TestOrderListExport)
#include "tst_orderlistexport.moc"
