// The documents' values read from an order open in the editor, on a real
// database: the receipts overview and the fuel record by fuel kind, the
// receipts page by its setting, the employee labels, the allowance cells by
// the internal switch, and the vouchers' titles and amounts in words.

#include "orders/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/documents/OrderDocumentBuilder.h"

#include <QtTest>

using namespace kalvor;

// Tests of BuildVehicleOrder, BuildEmployeeDocuments, BuildEmployeeDocument and BuildCashVouchers.
// Each slot opens a new order through OrderEditing, edits it in place through order(), calls
// recalculate, and then compares the built values as formatted strings.
class TestOrderDocumentBuilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::OrderEditorFixture> f;

    // Every receipt is dated 2 March 2026, is for 45 EUR and holds 120.5 litres; only the fuel
    // kind, payment and number vary, so each total below is a multiple of 45.
    static Receipt receipt(int fuel, int payment, const QString &number)
    {
        Receipt r;
        r.date = QDate(2026, 3, 2);
        r.amount = 45;
        r.currency = QStringLiteral("EUR");
        r.fuel = fuel;
        r.payment = payment;
        r.number = number;
        r.litres = 120.5;
        return r;
    }

private slots:
    void init() { f = test::makeOrderEditorFixture(); }
    void cleanup() { f.reset(); }

    void receiptsByFuelKind()
    {
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.openNew());
        TravelOrder &o = editing.order();
        // R-3 has fuel kind -1, which is none of the named kinds; the expectations show it
        // labelled and filed like the tank receipt.
        o.receipts = {receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-0")),
                      receipt(Receipt::Tank, Receipt::Company, QStringLiteral("R-1")),
                      receipt(Receipt::Refrigeration, Receipt::Cash, QStringLiteral("R-2")),
                      receipt(-1, Receipt::Cash, QStringLiteral("R-3"))};
        editing.recalculate();
        // The setting is changed after recalculate and takes effect at the next build, as the
        // build at 72 also shows without a new recalculate.
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 0);
        const VehicleOrderData d = BuildVehicleOrder(editing);
        QVERIFY(d.receipts);
        QStringList kinds, payments;
        for (const auto &row : d.receipts->rows) {
            kinds << row.fuel;
            payments << row.payment;
        }
        // Labels follow input order: NoFuel gives NE, Tank and -1 give DA, Refrigeration gives
        // HLAD; Company payment gives ŽIR and Cash gives GOT.
        QCOMPARE(kinds, (QStringList{"NE", "DA", "HLAD", "DA"}));
        QCOMPARE(payments, (QStringList{"GOT", "ŽIR", "GOT", "GOT"}));
        QCOMPARE(d.receipts->count, 4);
        QCOMPARE(d.receipts->cashCount, 3);
        // The fuel record: the tank's receipts only.
        QCOMPARE(d.fuel.size(), 2);
        // R-1 and R-3 keep their input order; litres use a decimal comma and two places, so 120.5
        // reads 120,50.
        QCOMPARE(d.fuel.at(0).number, QStringLiteral("R-1"));
        QCOMPARE(d.fuel.at(1).number, QStringLiteral("R-3"));
        QCOMPARE(d.fuel.at(0).litres, QStringLiteral("120,50"));
        // EUR at 7,5: 135 in cash, 45 paid by the company.
        QCOMPARE(d.receipts->cashTotal, QStringLiteral("1.012,50"));
        QCOMPARE(d.receipts->otherTotal, QStringLiteral("337,50"));
        // All four receipts are in EUR, so there is a single currency line, with its rate given to
        // seven decimals.
        QCOMPARE(d.receipts->currencies.size(), 1);
        QCOMPARE(d.receipts->currencies.first().rate, QStringLiteral("7,5000000"));

        // With NalogVozilaDodatak at 1 the overview is left out although receipts exist; at 0 with
        // no receipts it is also absent.
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 1);
        QVERIFY(!BuildVehicleOrder(editing).receipts);
        o.receipts.clear();
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 0);
        QVERIFY(!BuildVehicleOrder(editing).receipts);
    }

    // Each row gives a crew size and the labels expected in document order; there is no row for a
    // crew of two.
    void employeeLabels_data()
    {
        QTest::addColumn<int>("crew");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one employee") << 1 << QStringList{"ND"};
        QTest::newRow("three employees") << 3 << QStringList{"ND-1", "ND-2", "ND-3"};
        QTest::newRow("nobody") << 0 << QStringList{};
    }
    void employeeLabels()
    {
        QFETCH(int, crew);
        QFETCH(QStringList, labels);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.openNew());
        TravelOrder &o = editing.order();
        // The first driver slot is emptied before the crew is filled in, so the nobody row ends
        // with no employee.
        o.drivers[0] = {};
        if (crew >= 1)
            o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        if (crew >= 2)
            o.coDrivers[0] = {3, QStringLiteral("Kovač Marko"), true};
        if (crew >= 3)
            o.loaders.append({4, QStringLiteral("Šimić Ana"), true});
        // A single cash receipt, so the loop below can see which document carries it.
        o.receipts = {receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-0"))};
        editing.recalculate();
        const QVector<EmployeeDocumentData> docs = BuildEmployeeDocuments(editing, {});
        QStringList got;
        for (const auto &d : docs)
            got << d.documentLabel;
        // A lone employee gets a bare ND, while several employees are numbered from 1.
        QCOMPARE(got, labels);
        // The cash receipts are the first employee's costs only.
        for (int i = 0; i < docs.size(); ++i) {
            // first is true only at index 0, and only that document's cashReceipts is non-empty.
            QCOMPARE(docs.at(i).first, i == 0);
            QCOMPARE(docs.at(i).cashReceipts.isEmpty(), i > 0);
        }
    }

    // Each row gives the settlement method, the allowanceFirst switch, the internal document
    // switch, and whether the allowance cells are expected to print.
    void allowanceCellsByInternalSwitch_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("driverSwitch");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("printed");
        // Of these rows, only internal with method 0 and the switch off hides the cells.
        QTest::newRow("internal, earning method, switch off") << 0 << false << true << false;
        QTest::newRow("internal, earning method, switch on") << 0 << true << true << true;
        QTest::newRow("not internal: always printed") << 1 << false << false << true;
        QTest::newRow("internal, allowance method") << 3 << false << true << true;
    }
    void allowanceCellsByInternalSwitch()
    {
        QFETCH(int, method);
        QFETCH(bool, driverSwitch);
        QFETCH(bool, internal);
        QFETCH(bool, printed);
        // With IspisiSateDane at 0, the expectations tie hoursAndCountPrinted to printed in every
        // row.
        f->settings.set(QStringLiteral("IspisiSateDane"), 0);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.openNew());
        TravelOrder &o = editing.order();
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        // With these flags the departure and return set here, 08:00 on 1 March to 20:00 on 2
        // March, give the 36 hours.
        o.returnDefined = true;
        o.durationFromSections = false;
        o.departureDate = QDate(2026, 3, 1);
        o.departureTime = QStringLiteral("08:00");
        o.returnDate = QDate(2026, 3, 2);
        o.returnTime = QStringLiteral("20:00");
        o.allowanceAmount = QStringLiteral("60");
        o.allowanceCurrency = QStringLiteral("EUR");
        o.settlement.method = method;
        o.settlement.allowanceFirst = driverSwitch;
        // One advance of 200 EUR; at 7,5 this is 1.500,00 in the accounting currency.
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")}};
        editing.recalculate();
        DocumentSwitches sw;
        sw.internal = internal;
        const auto d = BuildEmployeeDocument(editing, -1, sw);
        QVERIFY(d);
        QCOMPARE(d->allowancesPrinted, printed);
        // 36 hours: two allowances of 60 EUR at 7,5.
        QCOMPARE(d->rate, printed ? QStringLiteral("60") : QStringLiteral("/"));
        // 2 × 60 EUR × 7,5 = 900,00. When the cells are hidden, rate and total read "/" but count
        // is still 2,00.
        QCOMPARE(d->allowanceTotal, printed ? QStringLiteral("900,00") : QStringLiteral("/"));
        QCOMPARE(d->count, QStringLiteral("2,00"));
        QCOMPARE(d->hoursAndCountPrinted, printed);
        QCOMPARE(d->rateCurrency, printed ? QStringLiteral("(EUR)") : QString());
        // The advance of 1.500,00 against the costs.
        QCOMPARE(d->advancesPaid, QStringLiteral("-1.500,00"));
        // When printed, 1.500,00 of advance less 900,00 of allowances leaves 600,00; when hidden,
        // nothing is deducted and 1.500,00 remains. The sign is -1 both ways.
        QCOMPARE(d->remaining, printed ? QStringLiteral("600,00") : QStringLiteral("1.500,00"));
        QCOMPARE(d->remainingSign, -1);
        // advanceText has two spaces between the amount and the code, and shows HRK although the
        // advance was in EUR.
        QCOMPARE(d->advanceText, QStringLiteral("1.500,00  HRK"));
        QCOMPARE(d->advances.size(), 1);
    }

    // Each row gives the voucher currency, the expected title and the expected amount in words.
    void voucherTitleAndWords_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        QTest::newRow("accounting currency")
            << QStringLiteral("HRK") << QStringLiteral("NALOG BLAGAJNI")
            << QStringLiteral("tisućudvjestotridesetčetiri HRK i pedesetšest lipa");
        // For a currency other than SlovaValuta, the title names the currency in brackets and the
        // words end in a space where HRK has its subunit.
        QTest::newRow("another currency")
            << QStringLiteral("EUR") << QStringLiteral("NALOG DEVIZNOJ BLAGAJNI (EUR)")
            << QStringLiteral("tisućudvjestotridesetčetiri EUR i pedesetšest ");
    }
    void voucherTitleAndWords()
    {
        QFETCH(QString, currency);
        QFETCH(QString, title);
        QFETCH(QString, words);
        // SlovaValuta is HRK, so the first row is the accounting-currency case.
        f->settings.set(QStringLiteral("SlovaValuta"), QStringLiteral("HRK"));
        f->settings.set(QStringLiteral("Tvrtka"), QStringLiteral("Prijevoz d.o.o."));
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.openNew());
        TravelOrder &o = editing.order();
        o.label = QStringLiteral("7/2026");
        o.orderDate = QDate(2026, 3, 1);
        // A single entry of 1234.56 is copied into cash; then its kind is switched and it is
        // appended again, so the order holds a payment and a return that are otherwise equal.
        Blagajna e;
        e.kind = Blagajna::AdvancePayment;
        e.amount = 1234.56;
        e.currency = currency;
        e.employeeName = QStringLiteral("Horvat Ivan");
        e.date = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        e.voucherLabel = QStringLiteral("IS-__");
        o.cash = {e};
        e.kind = Blagajna::AdvanceReturn;
        o.cash.append(e);
        const QVector<CashVoucherData> v = BuildCashVouchers(editing);
        QCOMPARE(v.size(), 2);
        QCOMPARE(v.at(0).title, title);
        QCOMPARE(v.at(0).amountInWords, words);
        QCOMPARE(v.at(0).amount, QStringLiteral("1.234,56"));
        QCOMPARE(v.at(0).placeAndDate, QStringLiteral("Čakovec, 02.03.2026"));
        QCOMPARE(v.at(0).contents,
                 (QStringList{"PUTNA AKONTACIJA", "ZA PUTNI NALOG", "[C]BR: 7/2026, DATUM: 01.03.2026",
                              "[C](datum davanja akontacije: 02.03.2026)"}));
        // Only the payment voucher carries the total line; the payment says ISPLATITE and the
        // return says NAPLATITE.
        QVERIFY(v.at(0).totalLine);
        QCOMPARE(v.at(0).direction, QStringLiteral("ISPLATITE"));
        QCOMPARE(v.at(1).direction, QStringLiteral("NAPLATITE"));
        QCOMPARE(v.at(1).contents.first(), QStringLiteral("POVRAT AKONTACIJE"));
        QVERIFY(!v.at(1).totalLine);
    }
};

QTEST_MAIN(TestOrderDocumentBuilder)
#include "tst_orderdocumentbuilder.moc"
