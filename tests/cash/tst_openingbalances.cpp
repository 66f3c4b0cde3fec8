// The opening balances of the cash desk on a real database: the list and its
// currency, replacing a year's balance, changing and deleting rows, and the
// three figures of the dialog.

#include "cash/OpeningBalances.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Inserts one opening-balance row straight through SQL. GEN_ID takes the key from the generator,
// so each call gets a new IDSTANJE. The year, currency and amount are bound as named parameters.
void addRow(test::TestDatabase &fixture, int year, const QString &currency, double amount)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                                "VALUES (GEN_ID(GEN_BLPOCSTANJE_ID,1),:G,:V,:I)"),
                 {{QStringLiteral("G"), year}, {QStringLiteral("V"), currency}, {QStringLiteral("I"), amount}});
}

// Counts BLPOCSTANJE rows for a WHERE fragment that is appended as text. Callers pass only literal
// conditions, and "1=1" counts every row.
int count(test::TestDatabase &fixture, const QString &where)
{
    return fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPOCSTANJE WHERE ") + where).toInt();
}

} // namespace

class TestOpeningBalances : public QObject
{
    Q_OBJECT

private slots:
    // Three rows are stored: 2009 USD, 2008 EUR and 2009 EUR. They are inserted out of order, so
    // the comparisons show that list sorts them itself.
    void listByCurrency()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB(addRow(fixture, 2009, QStringLiteral("USD"), 5));
        VERIFY_DB(addRow(fixture, 2008, QStringLiteral("EUR"), 1234.5));
        VERIFY_DB(addRow(fixture, 2009, QStringLiteral("EUR"), 7));
        // Two transactions on the same database are handed to OpeningBalances, one for reading and
        // one for writing.
        db::Transaction read(database), write(database);
        OpeningBalances balances(read, write);
        QVector<OpeningBalance> rows;
        // Every currency, also one without cash entries, by year and currency.
        VERIFY_DB(rows = balances.list(QString()));
        // The rows come back as 2008 EUR, then 2009 EUR, then 2009 USD, which gives the three
        // positions checked below.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).year, 2008);
        QCOMPARE(rows.at(1).currency, QStringLiteral("EUR"));
        QCOMPARE(rows.at(2).currency, QStringLiteral("USD"));
        // The currency filter keeps only the two EUR rows, with 2008 first.
        VERIFY_DB(rows = balances.list(QStringLiteral("EUR")));
        QCOMPARE(rows.size(), 2);
        // The question shows the year, a dash, the amount and the currency. The amount 1234.5 is
        // written with a dot for thousands and a comma for decimals, as "1.234,50".
        QCOMPARE(OpeningBalances::deleteQuestion(rows.first()),
                 QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku? (2008-1.234,50 EUR"));
    }

    void replacingAndChanging()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB(addRow(fixture, 2009, QStringLiteral("EUR"), 100));
        VERIFY_DB(addRow(fixture, 2009, QStringLiteral("USD"), 50));
        db::Transaction read(database), write(database);
        OpeningBalances balances(read, write);
        bool exists = false;
        VERIFY_DB(exists = balances.exists(2009, QStringLiteral("EUR")));
        QVERIFY(exists);
        VERIFY_DB(exists = balances.exists(2010, QStringLiteral("EUR")));
        QVERIFY(!exists);
        // Replacing leaves exactly the new row.
        int id = -1;
        // The last argument true replaces the stored 2009 EUR row of 100. The count then shows
        // that only one such row is left, and reading it back by the returned id gives 120.
        VERIFY_DB(id = balances.add(2009, QStringLiteral("EUR"), 120, true));
        QCOMPARE(count(fixture, QStringLiteral("GODINA=2009 AND VALUTA='EUR'")), 1);
        std::optional<OpeningBalance> row;
        VERIFY_DB(row = balances.row(id));
        QVERIFY(row);
        QCOMPARE(row->amount, 120.0);
        // A change to a year and currency that has a row already leaves both.
        const int usd = fixture.scalar(QStringLiteral("SELECT IDSTANJE FROM BLPOCSTANJE WHERE VALUTA='USD'")).toInt();
        // change moves the USD row onto 2009 EUR with the same amount 120 and does not replace the
        // row already there, so the count is 2.
        VERIFY_DB(balances.change(usd, 2009, QStringLiteral("EUR"), 120));
        QCOMPARE(count(fixture, QStringLiteral("GODINA=2009 AND VALUTA='EUR'")), 2);
        // Deleting one removes every row of the same year, currency and amount.
        VERIFY_DB(balances.deleteMatching(*row));
        QCOMPARE(count(fixture, QStringLiteral("1=1")), 0);
        VERIFY_DB(row = balances.row(id));
        QVERIFY(!row);
    }

    void figures()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // One stored balance is set up: 2008 EUR 100. Two EUR entries follow: one of type 4 for 20
        // in 2008, and one of type 5 for 3 in 2007.
        VERIFY_DB(addRow(fixture, 2008, QStringLiteral("EUR"), 100));
        VERIFY_DB(fixture.exec(QStringLiteral(
            "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-05-01',4,'EUR',20,-1)")));
        VERIFY_DB(fixture.exec(QStringLiteral(
            "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2007-05-01',5,'EUR',3,-1)")));
        db::Transaction read(database), write(database);
        OpeningBalances balances(read, write);
        OpeningFigures f;
        VERIFY_DB(f = balances.figures(2009, QStringLiteral("EUR")));
        // 2009 has no stored balance. fromLastOpening is 120, which is the 2008 opening of 100
        // plus the 20 of 2008. allEarlierYears is 17, which is 20 minus 3 over all earlier years,
        // without the stored balance.
        QVERIFY(!f.stored);
        QCOMPARE(f.fromLastOpening, 120.0);
        QCOMPARE(f.allEarlierYears, 17.0);
        VERIFY_DB(f = balances.figures(2008, QStringLiteral("EUR")));
        QCOMPARE(f.stored.value_or(-1), 100.0);
        // A currency without entries or balances.
        VERIFY_DB(f = balances.figures(2009, QStringLiteral("CHF")));
        QVERIFY(!f.stored);
        QCOMPARE(f.fromLastOpening, 0.0);
        QCOMPARE(f.allEarlierYears, 0.0);
        // yearOf ignores the surrounding spaces. Text that does not parse as a year yields 2008,
        // as expected here.
        QCOMPARE(OpeningBalances::yearOf(QStringLiteral(" 2011 ")), 2011);
        QCOMPARE(OpeningBalances::yearOf(QStringLiteral("20x1")), 2008);
    }
};

QTEST_GUILESS_MAIN(TestOpeningBalances)
#include "tst_openingbalances.moc"
