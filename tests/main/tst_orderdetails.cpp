// The detail pane of the main window: the figures of one order read from a
// small company (settlement methods, readings, rates, receipt and advance
// totals with a currency that has no rate), and the pane widget showing them.

#include "main/OrderDetails.h"
#include "main/ui/OrderDetailPane.h"
#include "orders/OrderEditorFixture.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace kalvor;

namespace {

// Two stays: a day in Austria at 50 EUR and half a day in Serbia at 30 USD.
const QString kStays = QStringLiteral(
    "<PDNSTAVKA><DRZAVA>Austrija</DRZAVA><DNEVNICA>50</DNEVNICA><VALUTA>EUR</VALUTA><OD>0</OD><DO>1</DO>"
    "<TRAJANJE>1</TRAJANJE></PDNSTAVKA>\r\n"
    "<PDNSTAVKA><DRZAVA>Srbija</DRZAVA><DNEVNICA>30</DNEVNICA><VALUTA>USD</VALUTA><OD>0</OD><DO>0,5</DO>"
    "<TRAJANJE>0,5</TRAJANJE></PDNSTAVKA>\r\n");

// Flattens a table into one string per row, with the cells joined by '|' and a missing item read
// as empty. A row with EUR and no rate reads "EUR|", and a full one reads "EUR|7,5000000".
QStringList cells(const QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << (table->item(r, c) ? table->item(r, c)->text() : QString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each test writes rows straight into the tables and checks the formatted strings that
// OrderDetails::read or OrderDetailPane produce from them.
class TestOrderDetails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settlementFigures_data();
    void settlementFigures();
    void headerStaffAndSections();
    void ratesAndTotals();
    void paneShowsTheOrder();

private:
    // An order dated and processed on 5 March 2026, departing on 1 March at
    // 08:00 and returning (when `returns`) on 2 March at 21:00.
    void insertOrder(int id, bool returns = true);
    // Each section is dated 1 March 2026. Only its odometer reading and relation vary.
    void insertSection(int id, double odometer, const QString &relation = QStringLiteral("Zagreb"));
    // Passes SQL with named parameters to the fixture's database and throws nothing away, so
    // VERIFY_DB around a call sees any failure.
    void exec(const QString &sql, const QVariantMap &params = {}) { f->db.exec(sql, params); }
    // A new OrderDetails is built on every call, so each read sees the rows as they are at that
    // moment.
    OrderDetailValues read(int id)
    {
        OrderDetails details(f->data.IBTransaction1, f->data.Read, f->settings);
        return details.read(id);
    }

    std::unique_ptr<test::OrderEditorFixture> f;
};

void TestOrderDetails::init()
{
    // The fixture is built fresh for every test, and USD is added to it with no rate at all.
    f = test::makeOrderEditorFixture();
    // A currency without any rate.
    exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('USD','dolar')"));
}

void TestOrderDetails::cleanup()
{
    f.reset();
}

void TestOrderDetails::insertOrder(int id, bool returns)
{
    // The label is "<id>/2026", so order 1 reads "1/2026". When returns is false the return time
    // is bound as a null QVariant, which leaves the column NULL.
    exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUM,DATUMOBRADE,DATVRIODLASKA,DATVRIPOVRATKA) "
                        "VALUES (:ID,:OZ,'2026-03-05','2026-03-05','2026-03-01 08:00',:POV)"),
         {{"ID", id},
          {"OZ", QStringLiteral("%1/2026").arg(id)},
          {"POV", returns ? QVariant(QDateTime(QDate(2026, 3, 2), QTime(21, 0))) : QVariant()}});
}

void TestOrderDetails::insertSection(int id, double odometer, const QString &relation)
{
    exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (:ID,'2026-03-01',:KM,:REL)"),
         {{"ID", id}, {"KM", odometer}, {"REL", relation}});
}

// Every row runs on the same order: readings of 100000 and 101250 km, departure on 1 March at
// 08:00 and return on 2 March at 21:00. The same kStays text is present in every row.
void TestOrderDetails::settlementFigures_data()
{
    QTest::addColumn<QString>("settlement"); // the OBRACUN row's columns and values, empty for none
    QTest::addColumn<QStringList>("expected"); // cost caption, cost, parameter caption, parameter, method
    QTest::addColumn<QStringList>("currencyTotals");

    // 1.250 km between the readings, two allowances for 37 hours.
    QTest::newRow("kilometres") << "NACINOBRACUNA=0,VALUTAKM='EUR',CIJENAKM=0.18"
                                << QStringList{"Trošak (EUR):", "225,00", "Cijena po km (EUR):", "0,18",
                                               "Obračun prema kilometrima"}
                                << QStringList{};
    // Without CIJENAKM, both the cost and the price per km show N/A, and the caption still names
    // the VALUTAKM currency.
    QTest::newRow("kilometres without a price")
        << "NACINOBRACUNA=0,VALUTAKM='EUR'"
        << QStringList{"Trošak (EUR):", "N/A", "Cijena po km (EUR):", "N/A", "Obračun prema kilometrima"}
        << QStringList{};
    // In this method the cost is CIJENAALL (1500 becomes "1.500,00") and the parameter is the
    // POSTOTAK percentage.
    QTest::newRow("percentage") << "NACINOBRACUNA=1,VALUTAALL='EUR',CIJENAALL=1500,POSTOTAK=15"
                                << QStringList{"Trošak (EUR):", "1.500,00", "Postotak za naknadu:", "15,00",
                                               "Obračun prema postotku"}
                                << QStringList{};
    // The cost and the fixed allowance carry their own currencies, so the two captions can name
    // different ones, here EUR and HRK.
    QTest::newRow("fixed") << "NACINOBRACUNA=2,FIXALLVALUTA='EUR',FIKSALL=2000,FIXVALUTA='HRK',FIXVAL=300"
                           << QStringList{"Trošak (EUR):", "2.000,00", "Fiksna naknada (HRK):", "300,00",
                                          "Fiksni trošak i naknada"}
                           << QStringList{};
    // From 08:00 on 1 March to 21:00 on 2 March is 24 + 13 = 37 hours, shown as "37,00 sati".
    QTest::newRow("allowances") << "NACINOBRACUNA=3"
                                << QStringList{"Trajanje putovanja:", "37,00 sati", "Broj dnevnica:", "2",
                                               "Obračun prema dnevnicama"}
                                << QStringList{};
    // Here the duration comes from the stays, 1 + 0,5 days = 36 hours, rather than the 37 hours
    // between departure and return. This is the only row with per-currency totals.
    QTest::newRow("several countries")
        << "NACINOBRACUNA=4"
        << QStringList{"Trajanje putovanja:", "1 dan 12:00 (36 sati)", "Broj dnevnica:", "2", "Dnevnice u više država"}
        << QStringList{"EUR|50,00", "USD|30,00"};
    // Without a settlement row the kilometres are priced by the settings'
    // price in the accounting currency.
    QTest::newRow("no settlement row") << ""
                                       << QStringList{"Trošak (HRK):", "225,00", "Cijena po km (HRK):", "0,18",
                                                      "Obračun prema kilometrima"}
                                       << QStringList{};
}

void TestOrderDetails::settlementFigures()
{
    QFETCH(QString, settlement);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, currencyTotals);

    // The higher reading is inserted first. The expected 225,00 = 1250 km × 0,18 shows that the
    // span between the readings is priced whatever their insertion order.
    VERIFY_DB(insertOrder(1));
    VERIFY_DB(insertSection(1, 101250));
    VERIFY_DB(insertSection(1, 100000));
    // An empty settlement string means no OBRACUN row is written, which leads to the
    // settings-priced kilometres case.
    if (!settlement.isEmpty()) {
        QStringList columns{QStringLiteral("IDNALOG")};
        QStringList values{QStringLiteral("1")};
        // Each "column=value" pair is split at its first '='. Values go into the SQL as written,
        // so text values carry their own quotes ('EUR') and no value may contain a comma.
        for (const QString &pair : settlement.split(QLatin1Char(','))) {
            columns << pair.section(QLatin1Char('='), 0, 0);
            values << pair.section(QLatin1Char('='), 1);
        }
        VERIFY_DB(exec(QStringLiteral("INSERT INTO OBRACUN (%1) VALUES (%2)")
                           .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')))));
    }
    // The stays are stored for every data row, but only NACINOBRACUNA=4 is expected to show totals
    // drawn from them.
    VERIFY_DB(exec(QStringLiteral("INSERT INTO OMD (IDNALOG,DATA) VALUES (1,:D)"), {{"D", kStays}}));

    OrderDetailValues v;
    VERIFY_DB(v = read(1));
    QVERIFY(v.found);
    QCOMPARE((QStringList{v.costCaption, v.costValue, v.parameterCaption, v.parameterValue, v.methodText}),
             expected);
    // The totals list is expected to show exactly when the data row lists totals.
    QCOMPARE(v.showCurrencyTotals, !currencyTotals.isEmpty());
    QStringList totals;
    // Each summary line is joined as "label|value" to match the form used in the data rows.
    for (const SummaryLine &line : v.currencyTotals)
        totals << line.label + QLatin1Char('|') + line.value;
    QCOMPARE(totals, currencyTotals);
}

void TestOrderDetails::headerStaffAndSections()
{
    VERIFY_DB(insertOrder(1, false));
    VERIFY_DB(insertSection(1, 100000, QStringLiteral("Zagreb - Graz")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO OBRACUN (IDNALOG,NACINOBRACUNA) VALUES (1,3)")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (1,1,'Horvat Ivan',0)")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (1,3,'Kovač Marko',1)")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (1,4,'Šimić Ana')")));
    // A person on the order twice is named once.
    VERIFY_DB(exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (1,1,'Horvat Ivan')")));

    OrderDetailValues v;
    VERIFY_DB(v = read(1));
    QCOMPARE(v.header.label, QStringLiteral("1/2026"));
    // The departure is formatted with two spaces between the date and the time.
    QCOMPARE(v.header.departure, QStringLiteral("01.03.2026  08:00"));
    QCOMPARE(v.header.ret, QStringLiteral("N/A"));
    QCOMPARE(v.staff, QStringLiteral("Horvat Ivan, Kovač Marko, Šimić Ana"));
    // One section: the same start and end, nothing driven.
    QCOMPARE(v.sections.size(), 1);
    QCOMPARE(v.sections.at(0).date, QStringLiteral("01.03.2026."));
    QCOMPARE(v.sections.at(0).relation, QStringLiteral("Zagreb - Graz"));
    // With one section, the start and end readings are both the same value with thousands
    // grouping, and drivenKm is empty rather than "0,00".
    QCOMPARE(v.startKm, QStringLiteral("100.000,00"));
    QCOMPARE(v.endKm, QStringLiteral("100.000,00"));
    QCOMPARE(v.drivenKm, QString());
    // Without a return nothing is counted.
    QCOMPARE(v.costValue, QStringLiteral("0,00 sati"));
    QCOMPARE(v.parameterValue, QStringLiteral("0"));

    // An order without a processing date: no rate list, empty rate cells,
    // the rest as before.
    VERIFY_DB(exec(QStringLiteral("UPDATE NALOZI SET DATUMOBRADE=NULL WHERE IDNALOG=1")));
    VERIFY_DB(v = read(1));
    QVERIFY(v.found);
    QCOMPARE(v.staff, QStringLiteral("Horvat Ivan, Kovač Marko, Šimić Ana"));
    // The loop checks every rate entry, whatever their number, for an empty rate.
    for (const auto &rate : v.rates)
        QCOMPARE(rate.rate, QString());

    // An order that is not there.
    VERIFY_DB(v = read(99));
    QVERIFY(!v.found);
}

// Order 1 fixes EUR at 7,4 only. The cash total is 100 EUR × 7,4 = 740 plus 50 HRK = 790, with the
// 20 USD left out. The contract total is 10 × 7,4 = 74. The advances total is 200 × 7,4 = 1480,
// with the 30 USD left out.
void TestOrderDetails::ratesAndTotals()
{
    // Order 1 fixes the euro at 7,4 and nothing for the dollar; order 2 fixes
    // nothing and is shown with the rate list at its accounting date.
    VERIFY_DB(insertOrder(1));
    VERIFY_DB(insertOrder(2));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES (1,'EUR',7.4)")));
    // Every receipt goes to order 1. Going by the counts checked below, NACIN 0 lands in the cash
    // receipts (three) and NACIN 1 in the contract receipts (one).
    const auto receipt = [this](int payment, double amount, const QString &currency, const QString &date) {
        exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,MJESTO) "
                            "VALUES (1,:DAT,:IZ,:VAL,:NA,'Graz')"),
             {{"DAT", QDate::fromString(date, Qt::ISODate)}, {"IZ", amount}, {"VAL", currency}, {"NA", payment}});
    };
    VERIFY_DB(receipt(0, 100, QStringLiteral("EUR"), QStringLiteral("2026-03-02")));
    VERIFY_DB(receipt(0, 50, QStringLiteral("HRK"), QStringLiteral("2026-03-01")));
    VERIFY_DB(receipt(0, 20, QStringLiteral("USD"), QStringLiteral("2026-03-03")));
    VERIFY_DB(receipt(1, 10, QStringLiteral("EUR"), QStringLiteral("2026-03-01")));
    const auto advance = [this](double amount, const QString &currency) {
        exec(QStringLiteral("INSERT INTO AKONTACIJA (IDNALOG,IDDJELATNIK,DJELATNIKIME,DATUM,IZNOS,VALUTA) "
                            "VALUES (1,1,'Horvat Ivan','2026-02-28',:IZ,:VAL)"),
             {{"IZ", amount}, {"VAL", currency}});
    };
    VERIFY_DB(advance(200, QStringLiteral("EUR")));
    VERIFY_DB(advance(30, QStringLiteral("USD")));

    OrderDetailValues v;
    VERIFY_DB(v = read(1));
    // Order 1 has NALOGVALUTA rows of its own, so its rates are those rows and not the rate list
    // at a date.
    QVERIFY(!v.ratesAtDate);
    QCOMPARE(v.rates.size(), 2);
    // Rates are shown with seven decimals, so 7.4 becomes "7,4000000".
    QCOMPARE(v.rates.at(0).currency + v.rates.at(0).rate, QStringLiteral("EUR7,4000000"));
    // USD still appears in the list, but with an empty rate because no rate exists for it.
    QCOMPARE(v.rates.at(1).currency + v.rates.at(1).rate, QStringLiteral("USD"));

    // The receipts in date order; the dollars are left out of the total
    // (never counted at -1) and named.
    QCOMPARE(v.cashReceipts.size(), 3);
    // The 50 HRK receipt, dated 1 March, comes first, ahead of the EUR (2 March) and USD (3 March)
    // receipts.
    QCOMPARE(v.cashReceipts.at(0).amount + v.cashReceipts.at(0).currency, QStringLiteral("50,00HRK"));
    // The third cash receipt is the USD one of 3 March, and its place comes from MJESTO.
    QCOMPARE(v.cashReceipts.at(2).place, QStringLiteral("Graz"));
    QCOMPARE(v.cashTotal.amount, QStringLiteral("790,00"));
    QCOMPARE(v.cashTotal.currenciesWithoutRate, QStringList{QStringLiteral("USD")});
    QCOMPARE(v.cashTotal.missingRateText(), QStringLiteral("Nema tečaja za: USD (iznosi nisu uračunati)"));
    QCOMPARE(v.contractReceipts.size(), 1);
    QCOMPARE(v.contractTotal.amount, QStringLiteral("74,00"));
    QVERIFY(v.contractTotal.missingRateText().isEmpty());
    QCOMPARE(v.advances.size(), 2);
    QCOMPARE(v.advances.at(0).employee, QStringLiteral("Horvat Ivan"));
    QCOMPARE(v.advancesTotal.amount, QStringLiteral("1.480,00"));
    QCOMPARE(v.advancesTotal.currenciesWithoutRate, QStringList{QStringLiteral("USD")});

    // Order 2 has no NALOGVALUTA rows, so its rates come from the rate list at its date, which
    // gives EUR 7,5 and USD still empty.
    VERIFY_DB(v = read(2));
    QVERIFY(v.ratesAtDate);
    QCOMPARE(v.rates.at(0).currency + v.rates.at(0).rate, QStringLiteral("EUR7,5000000"));
    QCOMPARE(v.rates.at(1).currency + v.rates.at(1).rate, QStringLiteral("USD"));
    // Order 2 has no receipts, so its cash total is 0,00 and it names no currency without a rate.
    QCOMPARE(v.cashTotal.amount, QStringLiteral("0,00"));
    QVERIFY(v.cashTotal.currenciesWithoutRate.isEmpty());
}

void TestOrderDetails::paneShowsTheOrder()
{
    VERIFY_DB(insertOrder(1));
    VERIFY_DB(insertSection(1, 100000));
    VERIFY_DB(insertSection(1, 100400));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (1,1,'Horvat Ivan',0)")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO OBRACUN (IDNALOG,NACINOBRACUNA) VALUES (1,4)")));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO OMD (IDNALOG,DATA) VALUES (1,:D)"), {{"D", kStays}}));
    VERIFY_DB(exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN) "
                                  "VALUES (1,'2026-03-02',20,'USD',0)")));
    VERIFY_DB(insertOrder(2));

    OrderDetailPane pane(f->data, f->settings);
    // The pane is sized and shown because QWidget::isVisible is true only for widgets whose
    // ancestors are shown too. Without this, every visibility check below would read false.
    pane.resize(1400, 300);
    pane.show();
    // Both helpers find the pane's children by object name, so the checks follow the names the
    // pane gives its widgets.
    const auto label = [&pane](const char *name) { return pane.findChild<QLabel *>(QLatin1String(name)); };
    const auto table = [&pane](const char *name) { return pane.findChild<QTableWidget *>(QLatin1String(name)); };

    VERIFY_DB(pane.showOrder(1));
    QCOMPARE(pane.orderId(), 1);
    QCOMPARE(label("lbDjelatnici")->text(), QStringLiteral("Horvat Ivan"));
    QVERIFY(label("lbTecajNaDatum")->isVisible());
    // Order 1 has no NALOGVALUTA rows, so the pane lists the rates at the date and shows the label
    // that says so.
    QCOMPARE(cells(table("sgTecaj")), (QStringList{"EUR|7,5000000", "USD|"}));
    // In the section grid the readings appear without thousands grouping ("100000,00"), unlike the
    // start and end fields.
    QCOMPARE(cells(table("sgDionice")), (QStringList{"01.03.2026.|100000,00|Zagreb", "01.03.2026.|100400,00|Zagreb"}));
    // The driven distance is 100400 − 100000 = 400.
    QCOMPARE(label("lbPredeno")->text(), QStringLiteral("400,00"));
    QCOMPARE(label("lbNacinObracuna")->text(), QStringLiteral("Dnevnice u više država"));
    QCOMPARE(label("lbParametarNaslov")->text(), QStringLiteral("Broj dnevnica:"));
    QVERIFY(label("lbDnevnicePremaValutama")->isVisible());
    QTableWidget *totals = table("sgDnevnicePremaValutama");
    QCOMPARE(cells(totals), (QStringList{"EUR|50,00", "USD|30,00"}));
    // Values in the per-currency totals grid are drawn in blue.
    QCOMPARE(totals->item(0, 1)->foreground().color(), QColor(Qt::blue));
    // This receipt was inserted without MJESTO, so its last cell is empty.
    QCOMPARE(cells(table("sgRacuniGotovinski")), QStringList{"02.03.2026.|20,00|USD|"});
    // The only cash receipt is in USD, which has no rate, so the total stays 0,00 and the
    // missing-rate line names USD.
    QCOMPARE(label("lbUkupnoGotovinski")->text(), QStringLiteral("0,00"));
    QVERIFY(label("lbGotovinskiBezTecaja")->isVisible());
    QVERIFY(label("lbGotovinskiBezTecaja")->text().contains(QStringLiteral("USD")));
    // Order 1 has no advances, so the advances missing-rate line stays hidden.
    QVERIFY(!label("lbAkontacijeBezTecaja")->isVisible());

    // The next order has no settlement row: the per-currency list goes, and
    // so does the missing-rate line.
    VERIFY_DB(pane.showOrder(2));
    QVERIFY(!label("lbDnevnicePremaValutama")->isVisible());
    QVERIFY(!table("sgDnevnicePremaValutama")->isVisible());
    QVERIFY(!label("lbGotovinskiBezTecaja")->isVisible());
    QCOMPARE(label("lbNacinObracuna")->text(), QStringLiteral("Obračun prema kilometrima"));
    // Order 2 has no settlement row and no sections, so it is settled by kilometres and its cost
    // shows N/A.
    QCOMPARE(label("lbTrosak")->text(), QStringLiteral("N/A"));
    QCOMPARE(table("sgDionice")->rowCount(), 0);

    // After clearPane, the pane holds no order (id −1), and its labels, grids and rate caption are
    // emptied or hidden.
    pane.clearPane();
    QCOMPARE(pane.orderId(), -1);
    QCOMPARE(label("lbDjelatnici")->text(), QString());
    QCOMPARE(table("sgTecaj")->rowCount(), 0);
    QVERIFY(!label("lbTecajNaDatum")->isVisible());
}

QTEST_MAIN(TestOrderDetails)
#include "tst_orderdetails.moc"
