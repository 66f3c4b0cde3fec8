// The documents' values read from an order open in the editor, on a real
// database: the receipts overview and the fuel record by fuel kind, the
// receipts page by its setting, the employee labels, the allowance cells by
// the internal switch, the expense account's column as printed, amounts in
// a currency without a rate, and the vouchers' titles and amounts in words.

#include "core/AmountWords.h"
#include "core/Amounts.h"
#include "orders/documents/EmployeeOrderDocument.h"
#include "orders/documents/OrderDocumentBuilder.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "print/PrintDocument.h"

#include <QtTest>

using namespace kalvor;

namespace {

// The order of the editing with its figures, as the editor hands it to the
// documents.
OrderDocumentSource DocumentSourceOf(const OrderEditing &e)
{
    // A new source is made for each builder call from the editing's current accessors, so changes
    // to the order or settings made after recalculate show up in the next build, as the receipts
    // test relies on.
    return {e.order(), e.settings(), e.write(), e.lists(), e.sectionTotals(), e.settlement(), e.stayCalculation(),
            e.today()};
}

} // namespace

class TestOrderDocumentBuilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::OrderEditorFixture> f;

    // Every receipt is 45 EUR and 120,5 litres on 2026-03-02; callers choose the fuel kind,
    // payment and number, and some overwrite the amount and currency afterwards.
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
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        o.receipts = {receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-0")),
                      receipt(Receipt::Tank, Receipt::Company, QStringLiteral("R-1")),
                      receipt(Receipt::Refrigeration, Receipt::Cash, QStringLiteral("R-2")),
                      receipt(-1, Receipt::Cash, QStringLiteral("R-3"))};
        editing.recalculate();
        // Changed after recalculate and before the build, so the builder reads the setting when it
        // runs; 0 lets the receipts overview appear.
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 0);
        const VehicleOrderData d = BuildVehicleOrder(DocumentSourceOf(editing));
        QVERIFY(d.receipts);
        QStringList kinds, payments;
        // Rows keep the order of o.receipts, so the lists line up with R-0 to R-3.
        for (const auto &row : d.receipts->rows) {
            kinds << row.fuel;
            payments << row.payment;
        }
        QCOMPARE(kinds, (QStringList{"NE", "DA", "HLAD", "DA"}));
        QCOMPARE(payments, (QStringList{"GOT", "ŽIR", "GOT", "GOT"}));
        QCOMPARE(d.receipts->count, 4);
        // R-0, R-2 and R-3 are cash; R-1 is paid by the company.
        QCOMPARE(d.receipts->cashCount, 3);
        // The fuel record: the tank's receipts only.
        QCOMPARE(d.fuel.size(), 2);
        QCOMPARE(d.fuel.at(0).number, QStringLiteral("R-1"));
        QCOMPARE(d.fuel.at(1).number, QStringLiteral("R-3"));
        // 120.5 litres printed with two decimals and a decimal comma.
        QCOMPARE(d.fuel.at(0).litres, QStringLiteral("120,50"));
        // EUR at 7,5: 135 in cash, 45 paid by the company.
        QCOMPARE(d.receipts->cashTotal, QStringLiteral("1.012,50"));
        QCOMPARE(d.receipts->otherTotal, QStringLiteral("337,50"));
        QCOMPARE(d.receipts->currencies.size(), 1);
        // The rate is printed with seven decimals.
        QCOMPARE(d.receipts->currencies.first().rate, QStringLiteral("7,5000000"));

        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 1);
        // With the setting at 1 there is no receipts overview at all.
        QVERIFY(!BuildVehicleOrder(DocumentSourceOf(editing)).receipts);
        o.receipts.clear();
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 0);
        // With no receipts there is also no overview, even with the setting back at 0.
        QVERIFY(!BuildVehicleOrder(DocumentSourceOf(editing)).receipts);
    }

    void employeeLabels_data()
    {
        QTest::addColumn<int>("crew");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one employee") << 1 << QStringList{"ND"};
        QTest::newRow("three employees") << 3 << QStringList{"ND-1", "ND-2", "ND-3"};
        // No row has a crew of two, so a driver plus co-driver is never checked on its own.
        QTest::newRow("nobody") << 0 << QStringList{};
    }
    void employeeLabels()
    {
        QFETCH(int, crew);
        QFETCH(QStringList, labels);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        // Clears the first driver so that the "nobody" row has no crew at all.
        o.drivers[0] = {};
        if (crew >= 1)
            o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        if (crew >= 2)
            o.coDrivers[0] = {3, QStringLiteral("Kovač Marko"), true};
        if (crew >= 3)
            o.loaders.append({4, QStringLiteral("Šimić Ana"), true});
        // A single cash receipt, so the first document is expected to have cash receipts and the
        // others none.
        o.receipts = {receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-0"))};
        editing.recalculate();
        // One document per crew member, in the order driver, co-driver, loaders; a lone employee
        // gets "ND" with no number.
        const QVector<EmployeeDocumentData> docs = BuildEmployeeDocuments(DocumentSourceOf(editing), {});
        QStringList got;
        for (const auto &d : docs)
            got << d.documentLabel;
        QCOMPARE(got, labels);
        // The cash receipts are the first employee's costs only.
        for (int i = 0; i < docs.size(); ++i) {
            QCOMPARE(docs.at(i).first, i == 0);
            QCOMPARE(docs.at(i).cashReceipts.isEmpty(), i > 0);
        }
    }

    void allowanceCellsByInternalSwitch_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("driverSwitch");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("printed");
        QTest::newRow("internal, earning method, switch off") << 0 << false << true << false;
        QTest::newRow("internal, earning method, switch on") << 0 << true << true << true;
        QTest::newRow("not internal: always printed") << 1 << false << false << true;
        // With method 3 the allowance cells are printed even on an internal document with the
        // switch off.
        QTest::newRow("internal, allowance method") << 3 << false << true << true;
    }
    void allowanceCellsByInternalSwitch()
    {
        QFETCH(int, method);
        QFETCH(bool, driverSwitch);
        QFETCH(bool, internal);
        QFETCH(bool, printed);
        // Set before the editing opens, with the same value in every row.
        f->settings.set(QStringLiteral("IspisiSateDane"), 0);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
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
        // A single advance of 200 EUR for employee 1; at 7,5 that is 1.500,00 HRK.
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")}};
        editing.recalculate();
        DocumentSwitches sw;
        sw.internal = internal;
        const auto d = BuildEmployeeDocument(DocumentSourceOf(editing), -1, sw);
        QVERIFY(d);
        QCOMPARE(d->allowancesPrinted, printed);
        // 36 hours: two allowances of 60 EUR at 7,5.
        QCOMPARE(d->rate, printed ? QStringLiteral("60") : QStringLiteral("/"));
        QCOMPARE(d->allowanceTotal, printed ? QStringLiteral("900,00") : QStringLiteral("/"));
        QCOMPARE(d->count, QStringLiteral("2,00"));
        QCOMPARE(d->hoursAndCountPrinted, printed);
        QCOMPARE(d->rateCurrency, printed ? QStringLiteral("(EUR)") : QString());
        // The advance of 1.500,00 against the costs.
        QCOMPARE(d->advancesPaid, QStringLiteral("-1.500,00"));
        // Printed: 1.500,00 advance less 900,00 allowances leaves 600,00. Hidden: no allowance is
        // counted, so the whole 1.500,00 remains. The advance exceeds the costs in both cases,
        // giving sign -1.
        QCOMPARE(d->remaining, printed ? QStringLiteral("600,00") : QStringLiteral("1.500,00"));
        QCOMPARE(d->remainingSign, -1);
        // The advance is stated in the accounting currency after conversion.
        QCOMPARE(d->advanceText, QStringLiteral("1.500,00  HRK"));
        QCOMPARE(d->advances.size(), 1);
    }

    // The column of the expense account adds up as printed: the total is
    // the sum of the printed costs and what remains is the printed total
    // less the printed advances, each rounded half away from zero on its
    // decimal value.
    void printedColumnAddsUp_data()
    {
        QTest::addColumn<QString>("allowance");
        QTest::addColumn<double>("receipt");
        QTest::addColumn<double>("advance");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<int>("sign");
        // Unrounded, 9.398,036 less 5.804,124 is 3.593,912.
        QTest::newRow("remainder of the printed figures")
            << QString() << 9398.036 << 5804.124 << "9.398,04" << "-5.804,12" << "3.593,92" << 1;
        // 3,5 allowances of 10,010: 35,035, a little less as a double.
        QTest::newRow("half a cent of allowances")
            << QStringLiteral("10,010") << 0.0 << 0.0 << "35,04" << "" << "35,04" << 1;
        // 10,004 prints as 10,00 and 20,015 as 20,02. The printed remainder is 10,00 - 20,02 =
        // -10,02, shown as 10,02 with sign -1 rather than with a minus.
        QTest::newRow("advances above the costs")
            << QString() << 10.004 << 20.015 << "10,00" << "-20,02" << "10,02" << -1;
    }
    void printedColumnAddsUp()
    {
        QFETCH(QString, allowance);
        QFETCH(double, receipt);
        QFETCH(double, advance);
        QFETCH(QString, grand);
        QFETCH(QString, paid);
        QFETCH(QString, remaining);
        QFETCH(int, sign);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        o.returnDefined = true;
        o.durationFromSections = false;
        o.departureDate = QDate(2026, 3, 1);
        o.departureTime = QStringLiteral("08:00");
        // From 2026-03-01 08:00 to 2026-03-04 18:00 is 82 hours, for which the document is
        // expected to show a count of 3,50.
        o.returnDate = QDate(2026, 3, 4);
        o.returnTime = QStringLiteral("18:00");
        o.allowanceAmount = allowance;
        // HRK, whose rate is 1, so the printed figures are the amounts themselves with no
        // conversion.
        o.allowanceCurrency = QStringLiteral("HRK");
        o.settlement.method = ByAllowances;
        if (receipt != 0) {
            // Qualified because the fetched double named receipt hides the static helper inside
            // this function.
            o.receipts = {TestOrderDocumentBuilder::receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-1"))};
            o.receipts[0].amount = receipt;
            o.receipts[0].currency = QStringLiteral("HRK");
        }
        if (advance != 0)
            o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), advance, QStringLiteral("HRK")}};
        editing.recalculate();
        const auto d = BuildEmployeeDocument(DocumentSourceOf(editing), -1, {});
        QVERIFY(d);
        // Without an allowance amount the count is not checked; only receipts and advances make up
        // the column.
        if (!allowance.isEmpty()) {
            QCOMPARE(d->count, QStringLiteral("3,50"));
            QCOMPARE(d->allowanceTotal, grand);
        }
        QCOMPARE(d->grandTotal, grand);
        QCOMPARE(d->advancesPaid, paid);
        QCOMPARE(d->remaining, remaining);
        QCOMPARE(d->remainingSign, sign);
    }

    // A currency without a rate never becomes a figure: its amounts are
    // shown in their own currency, marked, left out of every converted
    // total, and the account names them under the form.
    void currencyWithoutRate()
    {
        // XYZ gets a currency row but no row in TECAJ.
        f->db.exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('XYZ','bez tečaja')"));
        f->settings.set(QStringLiteral("VozacRacuni"), 1);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        o.returnDefined = true;
        o.durationFromSections = false;
        o.departureDate = QDate(2026, 3, 1);
        o.departureTime = QStringLiteral("08:00");
        o.returnDate = QDate(2026, 3, 2);
        o.returnTime = QStringLiteral("20:00");
        o.allowanceAmount = QStringLiteral("60");
        o.allowanceCurrency = QStringLiteral("XYZ");
        o.settlement.method = ByAllowances;
        // Advances of 610 HRK and 100 XYZ, the second of which cannot be converted.
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 610, QStringLiteral("HRK")},
                      {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("XYZ")}};
        o.receipts = {receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-1")),
                      receipt(Receipt::NoFuel, Receipt::Cash, QStringLiteral("R-2"))};
        // R-1 stays at 45 EUR (337,50 HRK) and R-2 becomes 20 XYZ.
        o.receipts[1].amount = 20;
        o.receipts[1].currency = QStringLiteral("XYZ");
        editing.recalculate();
        QVERIFY(editing.settlement().missingRate);
        // The settlement counts nothing for the amounts without a rate.
        const EmployeeSettlement &row = editing.settlement().chosen(ByAllowances).employees.first();
        QCOMPARE(FormatAmount(row.advances), QStringLiteral("610,00"));
        QCOMPARE(FormatAmount(row.cashReceipts), QStringLiteral("337,50"));
        // The 60 XYZ allowance times the count of two is 120 XYZ, which is counted as 0 in the
        // settlement.
        QCOMPARE(row.allowance, 0.0);

        const auto d = BuildEmployeeDocument(DocumentSourceOf(editing), -1, {});
        QVERIFY(d);
        const QString mark = QStringLiteral(" (tečaj nije definiran)");
        // advanceText carries the full mark, while advancesTotal only ends in an asterisk that
        // points to missingRateNote.
        QCOMPARE(d->advanceText, QStringLiteral("610,00  HRK + 100,00 XYZ") + mark);
        QCOMPARE(d->advancesTotal, QStringLiteral("610,00  HRK + 100,00 XYZ*"));
        QCOMPARE(d->allowanceTotal, QStringLiteral("120,00 XYZ"));
        QCOMPARE(d->cashReceipts, QStringLiteral("337,50"));
        // Only the convertible R-1 counts toward the total; the 120 XYZ allowance and the 20 XYZ
        // receipt stay out.
        QCOMPARE(d->grandTotal, QStringLiteral("337,50"));
        QCOMPARE(d->advancesPaid, QStringLiteral("-610,00"));
        // 610,00 advanced less 337,50 costs leaves 272,50, with sign -1 because the advance
        // exceeds the costs.
        QCOMPARE(d->remaining, QStringLiteral("272,50"));
        QCOMPARE(d->remainingSign, -1);
        QCOMPARE(d->missingRateNote, QStringLiteral("*Nije uračunato u preračunate iznose: dnevnice 120,00 XYZ") + mark
                                         + QStringLiteral("; gotovinski računi 20,00 XYZ") + mark
                                         + QStringLiteral("; akontacija 100,00 XYZ") + mark + QLatin1Char('.'));
        // The receipts overview marks the currency and leaves it out of its
        // total.
        QVERIFY(d->receipts);
        QCOMPARE(d->receipts->currencies.size(), 2);
        QCOMPARE(d->receipts->currencies.at(1).currency, QStringLiteral("XYZ"));
        // The second currency row is XYZ; its rate cell holds the text instead of a number.
        QCOMPARE(d->receipts->currencies.at(1).rate, QStringLiteral("tečaj nije definiran"));
        QCOMPARE(d->receipts->cashTotal, QStringLiteral("337,50"));
        // The account says so in full, under its form and on the sheet.
        PrintDocument doc;
        const QRect sheet = wholeSheet(Orientation::Landscape);
        doc.beginDoc(Orientation::Landscape);
        DrawEmployeeDocument(doc, sheet, *d, {});
        doc.endDoc();
        // The note is searched for by its exact text on the first page.
        const PagePrimitive *note = doc.page(1).findText(d->missingRateNote);
        QVERIFY(note);
        QVERIFY(sheet.contains(note->bounds()));
        const PagePrimitive *lastLine = doc.page(1).findText(QStringLiteral("OSTAJE ZA ISPLATU - POVRAT"));
        QVERIFY(lastLine);
        // Checks that the note fits on the sheet and starts below the bottom of the last line of
        // the form.
        QVERIFY(note->bounds().top() > lastLine->bounds().bottom());

        // With every rate there, nothing is left out.
        CopyRate(o, {QStringLiteral("XYZ"), 2});
        editing.recalculate();
        const auto rated = BuildEmployeeDocument(DocumentSourceOf(editing), -1, {});
        QCOMPARE(rated->advanceText, QStringLiteral("810,00  HRK"));
        QCOMPARE(rated->allowanceTotal, QStringLiteral("240,00"));
        QCOMPARE(rated->grandTotal, QStringLiteral("617,50"));
        QVERIFY(rated->missingRateNote.isEmpty());
    }

    void voucherTitleAndWords_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        QTest::newRow("accounting currency")
            << QStringLiteral("HRK") << QStringLiteral("NALOG BLAGAJNI")
            << QStringLiteral("tisućudvjestotridesetčetiri HRK i pedesetšest lipa");
        QTest::newRow("another currency")
            << QStringLiteral("EUR") << QStringLiteral("NALOG DEVIZNOJ BLAGAJNI (EUR)")
            << QStringLiteral("tisućudvjestotridesetčetiri EUR i pedesetšest ");
    }
    void voucherTitleAndWords()
    {
        QFETCH(QString, currency);
        QFETCH(QString, title);
        QFETCH(QString, words);
        // SlovaValuta is HRK, the currency whose row gets the "lipa" words and the plain title.
        f->settings.set(QStringLiteral("SlovaValuta"), QStringLiteral("HRK"));
        f->settings.set(QStringLiteral("Tvrtka"), QStringLiteral("Prijevoz d.o.o."));
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        TravelOrder &o = editing.order();
        o.label = QStringLiteral("7/2026");
        o.orderDate = QDate(2026, 3, 1);
        Blagajna e;
        e.kind = Blagajna::AdvancePayment;
        e.amount = 1234.56;
        e.currency = currency;
        e.employeeName = QStringLiteral("Horvat Ivan");
        e.date = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        e.voucherLabel = QStringLiteral("IS-__");
        // The second entry is a copy of the first with only the kind changed, so both vouchers
        // share amount, currency, date and label.
        o.cash = {e};
        e.kind = Blagajna::AdvanceReturn;
        o.cash.append(e);
        const QVector<CashVoucherData> v = BuildCashVouchers(DocumentSourceOf(editing));
        QCOMPARE(v.size(), 2);
        QCOMPARE(v.at(0).title, title);
        QCOMPARE(v.at(0).amountInWords, words);
        QCOMPARE(v.at(0).amount, QStringLiteral("1.234,56"));
        QCOMPARE(v.at(0).placeAndDate, QStringLiteral("Čakovec, 02.03.2026"));
        QCOMPARE(v.at(0).contents,
                 (QStringList{"PUTNA AKONTACIJA", "ZA PUTNI NALOG", "[C]BR: 7/2026, DATUM: 01.03.2026",
                              "[C](datum davanja akontacije: 02.03.2026)"}));
        QVERIFY(v.at(0).totalLine);
        QCOMPARE(v.at(0).direction, QStringLiteral("ISPLATITE"));
        QCOMPARE(v.at(1).direction, QStringLiteral("NAPLATITE"));
        QCOMPARE(v.at(1).contents.first(), QStringLiteral("POVRAT AKONTACIJE"));
        // Only the payment voucher gets the total line; the return voucher collects rather than
        // pays out.
        QVERIFY(!v.at(1).totalLine);
    }

    // A company in euro with the euro words: every voucher in the accounting
    // currency is titled for the company's own desk and writes its amount
    // with every word setting (forms after 2-4 and 5+, masculine numbers).
    void euroVoucherWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1.0 << "jedan euro";
        QTest::newRow("2") << 2.0 << "dva eura";
        QTest::newRow("50") << 50.0 << "pedeset eura";
        // A zero whole part leaves only the cent words, with no euro word at all.
        QTest::newRow("0,05") << 0.05 << "pet centi";
        QTest::newRow("22,01") << 22.01 << "dvadesetdva eura i jedan cent";
        QTest::newRow("1.234,56") << 1234.56 << "tisućudvjestotridesetčetiri eura i pedesetšest centi";
    }
    void euroVoucherWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        // Both the accounting currency and the euro word forms are stored before the editing
        // opens.
        f->settings.set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        AmountWordForms::euro().storeIn(f->settings);
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        Blagajna e;
        e.kind = Blagajna::AllowancePayment;
        e.amount = amount;
        e.currency = QStringLiteral("EUR");
        e.date = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        editing.order().cash = {e};
        const QVector<CashVoucherData> v = BuildCashVouchers(DocumentSourceOf(editing));
        QCOMPARE(v.size(), 1);
        QCOMPARE(v.first().title, QStringLiteral("NALOG BLAGAJNI"));
        QCOMPARE(v.first().amountInWords, words);
    }

    // An entry of 0,00 is nothing to sign for: it gets no voucher.
    void noVoucherOfZero()
    {
        OrderEditing editing(f->data, f->settings);
        QVERIFY(editing.open(OrderEditing::Mode::New));
        Blagajna e;
        e.kind = Blagajna::ReceiptPayment;
        e.currency = QStringLiteral("HRK");
        e.date = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        // 0,004 rounds to 0,00, so this entry gets no voucher while the 120 entry after it keeps
        // one.
        e.amount = 0.004;
        editing.order().cash = {e};
        e.kind = Blagajna::AllowancePayment;
        e.amount = 120;
        editing.order().cash.append(e);
        const QVector<CashVoucherData> v = BuildCashVouchers(DocumentSourceOf(editing));
        QCOMPARE(v.size(), 1);
        // The one voucher left is the 120 entry, the second in o.cash.
        QCOMPARE(v.first().amount, QStringLiteral("120,00"));
    }
};

QTEST_MAIN(TestOrderDocumentBuilder)
#include "tst_orderdocumentbuilder.moc"
