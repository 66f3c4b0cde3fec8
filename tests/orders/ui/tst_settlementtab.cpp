// The tab "Obračun" on a stored order: every figure of the chosen method's
// employee table and summary equals what `kalvor --settlement` prints for
// the same order, so the screen and the command line share one computation.

#include "core/Amounts.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/SettlementMethodPage.h"
#include "orders/ui/SettlementTab.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kalvor;

// Checks that the settlement tab shows the same figures as the command-line settlement, and how it
// handles typed and proposed prices. Each test function gets a fresh order-editor fixture from
// init, and cleanup drops it. A test stores or opens an order through OrderEditing and builds a
// SettlementTab over that same editing object. It then reads the tab's named widgets alongside the
// order's settlement fields and the prompter's recorded messages. The comparison test sets the
// method in the database, runs the executable on the closed database file, and matches its
// tab-separated lines cell by cell against the method page.
class TestSettlementTab : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row works on its own fixture and
    // database.
    void init();
    void cleanup();
    // Each row names a settlement method and whether only the first driver earns. Both are written
    // into the stored order's settlement row before the comparison.
    void sameFiguresAsTheCommandLine_data();
    void sameFiguresAsTheCommandLine();
    // Each row gives the typed text, the one message expected (empty when the value is accepted)
    // and the text the field and the order keep.
    void refusedPriceIsNotTaken_data();
    void refusedPriceIsNotTaken();
    // Each row gives the button to click, the distance driven, the two settings read for the
    // proposal, the text typed into both totals beforehand and the expected total and fee texts.
    void totalsProposedFromKilometres_data();
    void totalsProposedFromKilometres();

private:
    // Two drivers, two sections of 1.250 km, an advance in euros to the
    // first driver and a cash receipt in kunas, saved.
    int storeOrder();
    // Returns the executable's non-empty output lines for the order. Returns an empty list when
    // the run fails, exits non-zero or takes longer than a minute.
    QStringList commandLine(int id);

    // Holds the database, settings and prompter shared by the editor, the tab and the helpers. It
    // is replaced for every test function.
    std::unique_ptr<test::OrderEditorFixture> f;
};

void TestSettlementTab::init()
{
    f = test::makeOrderEditorFixture();
}

void TestSettlementTab::cleanup()
{
    // Released after every test function, so no order or setting carries over into the next one.
    f.reset();
}

int TestSettlementTab::storeOrder()
{
    // A new order keeps its defaults for whatever is not set below. This includes the first driver
    // slot, which the advance's employee id 1 refers to.
    OrderEditing editing(f->data, f->settings);
    // -1 tells the caller that nothing was stored. The test then fails and prints the prompter's
    // messages.
    if (!editing.open(OrderEditing::Mode::New))
        return -1;
    TravelOrder &o = editing.order();
    // Filling the second slot, next to the default first driver, gives the two employee rows that
    // the comparison expects.
    o.drivers[1] = {3, QStringLiteral("Kovač Marko"), true};
    o.departureDate = QDate(2026, 3, 1);
    o.departureTime = QStringLiteral("08:00");
    o.returnDate = QDate(2026, 3, 2);
    o.returnTime = QStringLiteral("21:00");
    o.returnDefined = true;
    // Departure and return are taken from the fields below and not from the sections. The
    // allowance count therefore comes from these times.
    o.durationFromSections = false;
    o.country = QStringLiteral("Njemačka");
    o.allowanceAmount = QStringLiteral("60");
    o.allowanceCurrency = QStringLiteral("EUR");
    SectionRow a;
    a.date = QDate(2026, 3, 1);
    a.odometer = 10000;
    a.relation = QStringLiteral("Čakovec");
    SectionRow b = a;
    // Odometer 10000 then 11250, so 11250 − 10000 = 1250 km are driven.
    b.odometer = a.odometer + 1250;
    b.relation = QStringLiteral("München");
    o.sections = {a, b};
    // An advance of 200 EUR for employee id 1. It shows up in the Akontacija column of the first
    // employee line.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")}};
    Receipt r;
    r.date = QDate(2026, 3, 2);
    r.number = QStringLiteral("R-1");
    r.amount = 300;
    r.currency = QStringLiteral("HRK");
    o.receipts = {r};
    // Parameters are filled for every method, so any method a data row picks has non-zero inputs.
    o.settlement.pricePerKm = QStringLiteral("0,18");
    o.settlement.kmCurrency = QStringLiteral("EUR");
    o.settlement.totalPrice = QStringLiteral("3000");
    o.settlement.percentage = QStringLiteral("15");
    o.settlement.fixedTotal = QStringLiteral("1500");
    o.settlement.fixedFee = QStringLiteral("400");
    o.settlement.allowanceFirst = true;
    o.settlement.allowanceOthers = false;
    // Recalculated before saving, so the stored settlement holds figures computed from the fields
    // above.
    editing.recalculate();
    const SaveOutcome saved = editing.save();
    // The id is only read after a successful save; a refused save yields -1.
    return saved.saved ? o.id : -1;
}

QStringList TestSettlementTab::commandLine(int id)
{
    // The command line opens the file itself: the embedded engine wants it
    // to ourselves.
    f->settings.save();
    f->db.close();
    QProcess p;
    p.start(QStringLiteral(KALVOR_EXE), {QStringLiteral("--settlement"), QString::number(id), QStringLiteral("--db"),
                                         f->db.path()});
    const bool finished = p.waitForFinished(60000);
    // Reopened whether or not the process finished. The tab test that follows needs the connection
    // in either case.
    f->db.open();
    if (!finished || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    // Blank lines are dropped, so the test's size check counts only lines that carry text.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void TestSettlementTab::sameFiguresAsTheCommandLine_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("onlyFirstEarns");
    // The method enum is stored as int, because the database column and the printed header both
    // use its number.
    QTest::newRow("kilometres") << int(ByKilometres) << false;
    QTest::newRow("percentage, only the driver earns") << int(ByPercentage) << true;
    QTest::newRow("fixed fee") << int(FixedFee) << false;
    QTest::newRow("allowances") << int(ByAllowances) << false;
}

void TestSettlementTab::sameFiguresAsTheCommandLine()
{
    QFETCH(int, method);
    QFETCH(bool, onlyFirstEarns);
    const int id = storeOrder();
    QVERIFY2(id > 0, qPrintable(f->prompter.messages.join(u'\n')));
    // The method and the first-driver flag are written after the save. This way the command line
    // and the reopened tab both read them from the stored row, not from the editor's memory.
    VERIFY_DB(f->db.exec(QStringLiteral("UPDATE OBRACUN SET NACINOBRACUNA=:M, SAMOVOZAC=:S WHERE IDNALOG=:ID"),
                         {{"M", method}, {"S", onlyFirstEarns ? 1 : 0}, {"ID", id}}));
    const QStringList printed = commandLine(id);
    // Four header lines come first: method, kilometres, allowance count and one line not checked
    // here. Then comes one line per employee.
    QCOMPARE(printed.size(), 4 + 2);
    QCOMPARE(printed.at(0), QStringLiteral("Način obračuna:\t%1").arg(method));

    OrderEditing editing(f->data, f->settings);
    SettlementTab tab(editing);
    tab.show();
    // Opened after the tab is built, so the tab follows the opening. The stored method's page must
    // then be the current one.
    QVERIFY(editing.open(OrderEditing::Mode::Existing, id));
    SettlementMethodPage *page = tab.methodPage(method);
    QCOMPARE(tab.pages()->currentWidget(), page);

    // Lines of the parameter list: the kilometres and the allowance count.
    const auto line = [&](const QString &caption) {
        for (int r = 0; r < page->lines()->rowCount(); ++r)
            if (page->lines()->item(r, 0)->text() == caption)
                return page->lines()->item(r, 1)->text();
        return QStringLiteral("?");
    };
    // Both sides are parsed, so the separators and decimals each side prints do not decide the
    // comparison.
    QCOMPARE(ParseAmount(line(QStringLiteral("Pređeno km"))), ParseAmount(printed.at(1).section(u'\t', 1)));
    QCOMPARE(ParseAmount(line(QStringLiteral("Broj dnevnica"))), ParseAmount(printed.at(2).section(u'\t', 1)));

    QTableWidget *table = page->employees();
    QTableWidget *summary = page->summary();
    QCOMPARE(table->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        // Employee lines start at index 4, right after the four header lines, in the same order as
        // the table rows.
        const QStringList cli = printed.at(4 + r).split(u'\t');
        // name, Akontacija, v, Zarada, v, Got.računi, v, Dnevnice, v, kind, amount
        QCOMPARE(table->item(r, 0)->text(), cli.at(0));
        // The table cell is parsed and reformatted with FormatAmountZero, but the command line's
        // text is compared as printed. The command line must therefore print in that format. Table
        // column 3 is not compared.
        QCOMPARE(FormatAmountZero(ParseAmount(table->item(r, 1)->text())), cli.at(2));
        QCOMPARE(FormatAmountZero(ParseAmount(table->item(r, 2)->text())), cli.at(4));
        QCOMPARE(FormatAmountZero(ParseAmount(table->item(r, 4)->text())), cli.at(6));
        QCOMPARE(FormatAmountZero(ParseAmount(table->item(r, 5)->text())), cli.at(8));
        QCOMPARE(summary->item(r, 0)->text(), cli.at(0));
        // The summary's kind is compared as text, its amount after the same normalisation as the
        // table.
        QCOMPARE(summary->item(r, 1)->text(), cli.at(9));
        QCOMPARE(FormatAmountZero(ParseAmount(summary->item(r, 2)->text())), cli.at(10));
    }
    // The figures are not all zero: the order has earnings or allowances.
    QVERIFY(ParseAmount(summary->item(0, 2)->text()) > 0);
}

void TestSettlementTab::refusedPriceIsNotTaken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("taken"); // as the field shows it when left
    // "10000" is refused as too large while "9999,5" is taken. The field's limit therefore lies
    // between them.
    QTest::newRow("text") << "dvije" << "Polje \"Zarada po km:\" mora sadržavati broj!" << "";
    QTest::newRow("negative") << "-0,18" << "Polje \"Zarada po km:\" ne može biti negativno!" << "";
    QTest::newRow("beyond the column") << "10000" << "Vrijednost u polju \"Zarada po km:\" je prevelika!" << "";
    // An accepted value is shown with at least two decimals: 9999,5 becomes 9999,50.
    QTest::newRow("accepted") << "9999,5" << "" << "9999,50";
    // A full stop is read as the decimal point, and all three typed decimals are kept: 0.215
    // becomes 0,215.
    QTest::newRow("full stop read as the decimal point") << "0.215" << "" << "0,215";
}

void TestSettlementTab::refusedPriceIsNotTaken()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, taken);
    OrderEditing editing(f->data, f->settings);
    SettlementTab tab(editing);
    tab.show();
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // Kept so a refusal can be shown to leave the order's price untouched.
    const QString before = editing.order().settlement.pricePerKm;
    auto *field = tab.findChild<QLineEdit *>(QStringLiteral("pricePerKm"));
    QVERIFY(field);
    field->setFocus();
    // Selecting all first makes the typed text replace the default instead of being appended to
    // it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    // Emitted by hand because the test never moves focus away. The tab checks and takes the value
    // on this signal.
    emit field->editingFinished();
    if (message.isEmpty()) {
        QVERIFY(f->prompter.messages.isEmpty());
        QCOMPARE(editing.order().settlement.pricePerKm, taken);
        QCOMPARE(field->text(), taken);
    } else {
        // Exactly one message per refusal. A second message, for example from a later check, would
        // fail the comparison.
        QCOMPARE(f->prompter.messages, QStringList{message});
        // Only the model is checked on refusal; the field's text may still hold what was typed.
        QCOMPARE(editing.order().settlement.pricePerKm, before);
    }
}

void TestSettlementTab::totalsProposedFromKilometres_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("kilometres");
    QTest::addColumn<double>("pricePerKm"); // `CijenaKm2`
    QTest::addColumn<double>("percentage"); // `Postotak`
    QTest::addColumn<QString>("typed");     // both totals before the click
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("fee");

    // Worked example: 1250 km × 0,5 = 625,00, and 20% of 625 = 125,00. The typed "1" is replaced.
    QTest::newRow("percentage total replaces typed totals")
        << "proposeTotalPrice" << 1250.0 << 0.5 << 20.0 << "1" << "625,00" << "125,00";
    // Worked example: 1250 × 0,37 = 462,50, and 15% of it = 69,375. The fee keeps the three
    // decimals of its product.
    QTest::newRow("fixed total, other figures")
        << "proposeFixedTotal" << 1250.0 << 0.37 << 15.0 << "999" << "462,50" << "69,375";
    // With both odometers equal, the distance is 0, so the total and the fee are 0,00 whatever was
    // typed.
    QTest::newRow("no kilometres driven") << "proposeTotalPrice" << 0.0 << 0.5 << 20.0 << "999" << "0,00" << "0,00";
}

// The "km" buttons beside both total prices propose them from the
// kilometres driven, in the accounting currency, over whatever was typed,
// and the fixed fee as the drivers' percentage of the total.
void TestSettlementTab::totalsProposedFromKilometres()
{
    QFETCH(QString, button);
    QFETCH(double, kilometres);
    QFETCH(double, pricePerKm);
    QFETCH(double, percentage);
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QFETCH(QString, fee);

    // Set before the editor is built and before the click, since the proposal reads these two
    // settings.
    f->settings.set(QStringLiteral("CijenaKm2"), pricePerKm);
    f->settings.set(QStringLiteral("Postotak"), percentage);
    OrderEditing editing(f->data, f->settings);
    SettlementTab tab(editing);
    tab.show();
    QVERIFY(editing.open(OrderEditing::Mode::New));
    TravelOrder &o = editing.order();
    SectionRow a;
    a.date = QDate(2026, 3, 1);
    a.odometer = 10000;
    a.relation = QStringLiteral("Čakovec");
    SectionRow b = a;
    // The end reading is the start plus the row's distance, so the driven kilometres equal the
    // row's value.
    b.odometer = a.odometer + kilometres;
    b.relation = QStringLiteral("München");
    o.sections = {a, b};
    o.settlement.totalPrice = typed;
    o.settlement.fixedTotal = typed;
    o.settlement.totalCurrency = QStringLiteral("EUR");
    o.settlement.fixedTotalCurrency = QStringLiteral("EUR");
    // A recalculation must leave typed totals alone; the proposal only happens on the click.
    editing.recalculate();
    QCOMPARE(o.settlement.totalPrice, typed);

    auto *click = tab.findChild<QPushButton *>(button);
    QVERIFY(click);
    QTest::mouseClick(click, Qt::LeftButton);
    QVERIFY(f->prompter.messages.isEmpty());
    // Either button writes the same proposed value into both total prices.
    QCOMPARE(o.settlement.totalPrice, total);
    QCOMPARE(o.settlement.fixedTotal, total);
    QCOMPARE(o.settlement.fixedFee, fee);
    // All three currency combos switch to the HRK code along with the proposed amounts.
    for (const char *currency : {"totalCurrency", "fixedTotalCurrency", "fixedFeeCurrency"})
        QCOMPARE(tab.findChild<CurrencyComboBox *>(QLatin1String(currency))->currentCode(), QStringLiteral("HRK"));
    QCOMPARE(tab.findChild<QLineEdit *>(QStringLiteral("totalPrice"))->text(), total);
    QCOMPARE(tab.findChild<QLineEdit *>(QStringLiteral("fixedTotal"))->text(), total);
    QCOMPARE(tab.findChild<QLineEdit *>(QStringLiteral("fixedFee"))->text(), fee);
}

QTEST_MAIN(TestSettlementTab)
#include "tst_settlementtab.moc"
