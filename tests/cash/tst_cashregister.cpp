// The cash register's logic on a real database: the list with its
// conditions, currency and totals, the independent entries and their checks,
// the yearly numbering of the vouchers and the balance view.

#include "cash/CashRegister.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Writes a cash row straight into BLPROMET, without going through the register, so tests can seed
// any kind, currency, day or amount. The description 'opis', the order label '7/2009' and the
// worker are fixed for every row. TIP2 swaps kinds 0 and 1 and copies any other kind (kind 0 gets
// 1, kind 1 gets 0, kind 4 gets 4). The default orderId of -1 is the value independentEntries
// expects in IDNALOG for an entry that belongs to no order.
void addEntry(test::TestDatabase &fixture, const QDate &date, int kind, const QString &currency, double amount,
              const QString &label = QString(), int orderId = -1)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,TIP2,VALUTA,IZNOS,IDNALOG,OZNAKA,OPIS,NOZNAKA,RADNIK) "
                                "VALUES (:D,:T,:T2,:V,:I,:N,:L,'opis','7/2009','Horvat Ivan')"),
                 {{QStringLiteral("D"), date},
                  {QStringLiteral("T"), kind},
                  {QStringLiteral("T2"), kind == 0 ? 1 : kind == 1 ? 0 : kind},
                  {QStringLiteral("V"), currency},
                  {QStringLiteral("I"), amount},
                  {QStringLiteral("N"), orderId},
                  {QStringLiteral("L"), label}});
}

// Returns the kinds of the listed entries in ascending order, so a list holding kinds 4 and 0
// compares equal to {0, 4} whatever order list() returned them in.
QVector<int> kindsOf(const QVector<CashEntry> &entries)
{
    QVector<int> kinds;
    for (const CashEntry &e : entries)
        kinds << e.kind;
    // list() orders only by day, latest first, and every entry in conditions() shares one day, so
    // the kinds are sorted before they are compared.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

} // namespace

class TestCashRegister : public QObject
{
    Q_OBJECT

private slots:
    // Pairs each list condition with the sorted kinds it must return. The separator row must
    // behave like "all". The loop adds one row per single kind, so kind 3 expects exactly {3}.
    void conditions_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QVector<int>>("kinds");
        QTest::newRow("Sve") << int(ConditionAll) << QVector<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("Uplate u blagajnu") << int(ConditionIncoming) << QVector<int>{0, 4};
        QTest::newRow("Isplate iz blagajne") << int(ConditionOutgoing) << QVector<int>{1, 2, 3, 5};
        QTest::newRow("--") << int(ConditionSeparator) << QVector<int>{0, 1, 2, 3, 4, 5};
        // Each row is named by the text CashConditionItems shows at index ConditionKind0 + kind,
        // so the per-kind conditions must follow ConditionKind0 in kind order.
        for (int kind = 0; kind <= 5; ++kind)
            QTest::newRow(qPrintable(CashConditionItems().at(ConditionKind0 + kind)))
                << ConditionKind0 + kind << QVector<int>{kind};
    }

    // Seeds every kind 0 to 5 once with a nonzero amount and once with 0,00, and adds one deposit
    // a day after the period. A listing that let a zero entry or the 12 March deposit through
    // would show a duplicate kind or an extra 4.
    void conditions()
    {
        QFETCH(int, condition);
        QFETCH(QVector<int>, kinds);
        db::Database database;
        test::TestDatabase fixture(database);
        for (int kind = 0; kind <= 5; ++kind) {
            // Each amount is 10 + kind, 10 for kind 0 up to 15 for kind 5, so every counted entry
            // is nonzero.
            VERIFY_DB(addEntry(fixture, QDate(2009, 3, 10), kind, QStringLiteral("EUR"), 10 + kind));
            // Entries of 0,00 are never listed.
            VERIFY_DB(addEntry(fixture, QDate(2009, 3, 10), kind, QStringLiteral("EUR"), 0));
        }
        // Outside the period.
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 12), 4, QStringLiteral("EUR"), 1));
        // The register is built on two transactions of the same database, one to read with and one
        // to write with.
        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        QVector<CashEntry> entries;
        // The filter is from, to, currency and condition. An empty currency lists every currency,
        // as the three-entry listing in currencyFilterAndTotals shows.
        VERIFY_DB(entries = cash.list({QDate(2009, 3, 1), QDate(2009, 3, 11), QString(), condition}));
        QCOMPARE(kindsOf(entries), kinds);
    }

    // The currency is bound, not written into the statement: a code with a
    // quote selects its own entries and nothing else.
    void currencyFilterAndTotals()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // The quote makes the code fail or match the wrong rows if it were pasted into the SQL
        // text.
        const QString odd = QStringLiteral("E'R");
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 10), 4, odd, 100));
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 10), 5, odd, 30.5));
        // This entry belongs to an order (IDNALOG 12), so its description and delete question take
        // the order's label and worker.
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 11), 0, QStringLiteral("HRK"), 7, QString(), 12));
        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        QStringList codes;
        // Each currency used is reported once. The order is not asserted, so the codes are sorted
        // before they are compared.
        VERIFY_DB(codes = cash.currencies());
        codes.sort();
        QCOMPARE(codes, (QStringList{odd, QStringLiteral("HRK")}));
        QVector<CashEntry> entries;
        VERIFY_DB(entries = cash.list({QDate(2009, 3, 1), QDate(2009, 3, 31), odd, ConditionAll}));
        QCOMPARE(entries.size(), 2);
        // Kind 4 counts as incoming and kind 5 as outgoing, matching the incoming {0,4} and
        // outgoing {1,2,3,5} conditions: 100 in, 30,5 out, 2 entries.
        CashTotals t = CashRegister::totals(entries);
        QCOMPARE(t.incoming, 100.0);
        QCOMPARE(t.outgoing, 30.5);
        QCOMPARE(t.count, 2);

        // With no currency, all three seeded entries come back across both currencies.
        VERIFY_DB(entries = cash.list({QDate(2009, 3, 1), QDate(2009, 3, 31), QString(), ConditionAll}));
        QCOMPARE(entries.size(), 3);
        // Latest day first.
        const CashEntry &order = entries.first();
        QCOMPARE(order.date, QDate(2009, 3, 11));
        // Kind 0 is incoming, so its amount goes in the incoming column with two decimals, a
        // decimal comma and the code: 7 gives "7,00 HRK". The outgoing column stays empty.
        QCOMPARE(CashRegister::incomingText(order), QStringLiteral("7,00 HRK"));
        QCOMPARE(CashRegister::outgoingText(order), QString());
        // An entry with an order appends " (N:" + order label + ", " + worker + ")" to its
        // description. The independent transfer below shows the bare description.
        QCOMPARE(CashRegister::listDescription(order), QStringLiteral("opis (N:7/2009, Horvat Ivan)"));
        // Deleting an order's entry warns by naming the order's label. An independent entry gets
        // the general question instead.
        QVERIFY(CashRegister::deleteQuestion(order).startsWith(QStringLiteral("Stavka pripada nalogu 7/2009 ")));
        // The two 10 March entries have no asserted order between them, so the transfer is picked
        // out by its kind 5.
        const CashEntry &transfer = entries.at(1).kind == 5 ? entries.at(1) : entries.at(2);
        // 30.5 is shown as "30,50" followed by the odd currency code unchanged.
        QCOMPARE(CashRegister::outgoingText(transfer), QStringLiteral("30,50 E'R"));
        QCOMPARE(CashRegister::listDescription(transfer), QStringLiteral("opis"));
        QCOMPARE(CashRegister::deleteQuestion(transfer),
                 QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku?! Podaci će biti izgubljeni!"));
    }

    // Each row holds the amount as typed (decimal comma, dot between thousands), the currency, the
    // kind (-1 for none chosen), the expected message (empty means accepted) and whether the
    // currency must be reported as missing.
    void entryChecks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("noCurrency");
        const QString zero = QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!");
        // A zero amount is reported even with no currency and no kind, so the zero check comes
        // before the others.
        QTest::newRow("0,00 first") << QStringLiteral("0,00") << QString() << -1 << zero << false;
        // 0,004 rounds to 0,00 and is refused as zero, not accepted as a tiny amount.
        QTest::newRow("0,004 is 0,00") << QStringLiteral("0,004") << QStringLiteral("EUR") << 0 << zero << false;
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("EUR") << 4
                                  << QStringLiteral("Polje \"Iznos:\" ne može biti negativno!") << false;
        // The dot separates thousands, so this reads as 100000, which is over the limit.
        QTest::newRow("too large") << QStringLiteral("100.000,00") << QStringLiteral("EUR") << 4
                                   << QStringLiteral("Vrijednost u polju \"Iznos:\" je prevelika!") << false;
        // A missing currency produces no message. It is signalled only through the flag, and the
        // caller acts on the flag.
        QTest::newRow("no currency") << QStringLiteral("5") << QString() << -1 << QString() << true;
        // Amount and currency are valid, so the missing kind is the only complaint.
        QTest::newRow("no kind") << QStringLiteral("5") << QStringLiteral("EUR") << -1
                                 << QStringLiteral("Morate definirati tip transakcije!") << false;
        QTest::newRow("all given") << QStringLiteral("5") << QStringLiteral("EUR") << 1 << QString() << false;
    }

    void entryChecks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, noCurrency);
        // The flag starts true, so the rows expecting false prove that checkIndependent clears it
        // when a currency is given.
        bool missing = true;
        QCOMPARE(CashRegister::checkIndependent(amount, currency, kind, &missing), message);
        QCOMPARE(missing, noCurrency);
    }

    void independentEntries()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        // 250 characters, so the description must be cut to its 200-character column.
        const QString longText(250, QLatin1Char('x'));
        // The entry is {description, label, amount, currency, date, kind}, and the second argument
        // is stamped into PROMJENA. An empty return means it was written. The 24-character label
        // must arrive cut to 20.
        VERIFY_DB(QVERIFY(cash.addIndependent({longText, QStringLiteral("P-1234567890123456789012"), 12.5,
                                               QStringLiteral("EUR"), QDate(2009, 3, 10), 4},
                                              QDateTime(QDate(2009, 3, 10), QTime(9, 0)))
                              .isEmpty()));
        // The columns are read below by position: 0 IDBP up to 10 PROMJENA.
        const auto rows = fixture.rows(QStringLiteral(
            "SELECT IDBP,IDNALOG,IDRADNIK,RADNIK,NOZNAKA,AUT,TIP,TIP2,CHAR_LENGTH(OPIS),OZNAKA,PROMJENA FROM BLPROMET"));
        QCOMPARE(rows.size(), 1);
        const QVariantList &r = rows.first();
        // An independent entry has no order and no employee: IDNALOG and IDRADNIK are -1, RADNIK
        // and NOZNAKA are empty, AUT is 0 and TIP2 is null.
        QCOMPARE(r.at(1).toInt(), -1);
        QCOMPARE(r.at(2).toInt(), -1);
        QCOMPARE(r.at(3).toString(), QString());
        QCOMPARE(r.at(4).toString(), QString());
        QCOMPARE(r.at(5).toInt(), 0);
        QCOMPARE(r.at(6).toInt(), 4);
        QVERIFY(r.at(7).isNull());
        // 250 characters are cut to the 200 the column holds.
        QCOMPARE(r.at(8).toInt(), 200);
        // "P-1234567890123456789012" keeps its first 20 characters.
        QCOMPARE(r.at(9).toString(), QStringLiteral("P-123456789012345678"));
        QCOMPARE(r.at(10).toDateTime(), QDateTime(QDate(2009, 3, 10), QTime(9, 0)));

        const int id = r.at(0).toInt();
        // Called without a version, the change is written over the current row.
        VERIFY_DB(QVERIFY(cash.changeIndependent(id, {QStringLiteral("Prijenos"), QStringLiteral("T-1"), 3,
                                                      QStringLiteral("USD"), QDate(2009, 3, 11), 5})
                              .isEmpty()));
        // entry() gives an empty optional once the row no longer exists, as the check after
        // deletion relies on.
        std::optional<CashEntry> changed;
        VERIFY_DB(changed = cash.entry(id));
        QVERIFY(changed);
        QCOMPARE(changed->kind, 5);
        QCOMPARE(changed->currency, QStringLiteral("USD"));
        QCOMPARE(changed->date, QDate(2009, 3, 11));
        QCOMPARE(changed->description, QStringLiteral("Prijenos"));
        // A change made on the entry as it was read before another window
        // changed it is refused instead of undoing the other's; read again,
        // it is written.
        VERIFY_DB(QVERIFY(cash.changeIndependent(id, {QStringLiteral("Prijenos u banku"), QStringLiteral("T-1"), 3,
                                                      QStringLiteral("USD"), QDate(2009, 3, 11), 5})
                              .isEmpty()));
        QString stale;
        // changed->version was read before the previous change, so it is out of date: the call
        // returns entryChangedMessage and writes nothing, leaving "Prijenos u banku" and 3 in
        // place.
        VERIFY_DB(stale = cash.changeIndependent(id, {QStringLiteral("Prijenos"), QStringLiteral("T-1"), 7,
                                                      QStringLiteral("USD"), QDate(2009, 3, 11), 5},
                                                 changed->version));
        QCOMPARE(stale, CashRegister::entryChangedMessage());
        // Reading again picks up the current version, with which the amount 7 is accepted.
        VERIFY_DB(changed = cash.entry(id));
        QCOMPARE(changed->description, QStringLiteral("Prijenos u banku"));
        QCOMPARE(changed->amount, 3.0);
        VERIFY_DB(QVERIFY(cash.changeIndependent(id, {QStringLiteral("Prijenos u banku"), QStringLiteral("T-1"), 7,
                                                      QStringLiteral("USD"), QDate(2009, 3, 11), 5},
                                                 changed->version)
                              .isEmpty()));
        VERIFY_DB(changed = cash.entry(id));
        QCOMPARE(changed->amount, 7.0);
        // An empty return means the row was deleted, and entry() then finds nothing.
        VERIFY_DB(QVERIFY(cash.deleteEntry(id).isEmpty()));
        VERIFY_DB(QVERIFY(!cash.entry(id)));
        // A change of an entry that another program has deleted meanwhile
        // is refused, never reported as done.
        QString gone;
        // The id matches no row any more, so the call returns entryGoneMessage instead of the
        // empty string of success.
        VERIFY_DB(gone = cash.changeIndependent(id, {QStringLiteral("Prijenos"), QStringLiteral("T-2"), 4,
                                                     QStringLiteral("USD"), QDate(2009, 3, 12), 5}));
        QCOMPARE(gone, CashRegister::entryGoneMessage());
    }

    // Descriptions and labels as users type them: stored as written, cut
    // to their columns (200 and 20), and refused naming the column where
    // Windows-1250 lacks a character of what is kept.
    void hostileTexts_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stored");   // the description as stored
        QTest::addColumn<QString>("refusal");  // the start of the message; empty: stored

        // 200 'š' fill the description column exactly with a character Windows-1250 can hold.
        const QString croatian(200, u'š');
        // The SQL-looking text and quoted label must be stored as typed, and the table must
        // survive.
        QTest::newRow("quotes and a statement") << QStringLiteral("O'Brien: '; DELETE FROM BLPROMET; --")
                                                << QStringLiteral("P-'1'") << QStringLiteral("O'Brien: '; DELETE FROM BLPROMET; --")
                                                << QString();
        // LIKE wildcards and backslashes are stored unchanged.
        QTest::newRow("wildcards and backslashes") << QStringLiteral("%_\\%") << QStringLiteral("\\")
                                                   << QStringLiteral("%_\\%") << QString();
        // The emoji sits past character 200, so the cut removes it before the encoding check and
        // the row is stored without it.
        QTest::newRow("an emoji past the cut goes with it") << croatian + QStringLiteral("🙂") << QStringLiteral("P-1")
                                                            << croatian << QString();
        // The emoji lies inside the kept text, so the add is refused, naming the OPIS column and
        // the character.
        QTest::newRow("an emoji inside") << QStringLiteral("Polog 🙂") << QStringLiteral("P-1") << QString()
                                         << QStringLiteral("Polje \"OPIS\" sadrži znak \"🙂\"");
        // The label column is checked the same way and named as OZNAKA.
        QTest::newRow("Cyrillic in the label") << QStringLiteral("Polog") << QStringLiteral("П-1") << QString()
                                               << QStringLiteral("Polje \"OZNAKA\" sadrži znak \"П\"");
    }

    // A refusal arrives as a thrown db::DbError, not as the returned string. Its user message must
    // start with the expected text, and BLPROMET must stay empty.
    void hostileTexts()
    {
        QFETCH(QString, description);
        QFETCH(QString, label);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        try {
            QCOMPARE(cash.addIndependent({description, label, 12.5, QStringLiteral("EUR"), QDate(2009, 3, 10), 4},
                                         QDateTime(QDate(2009, 3, 10), QTime(9, 0))),
                     QString());
            // A row that expects a refusal fails here if the add went through.
            QVERIFY2(refusal.isEmpty(), "taken");
        } catch (const db::DbError &e) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.userMessage().startsWith(refusal), qPrintable(e.userMessage()));
            QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET")).toInt(), 0);
            return;
        }
        // The stored row must hold the cut description and the label unchanged.
        const auto rows = fixture.rows(QStringLiteral("SELECT OPIS, OZNAKA FROM BLPROMET"));
        QCOMPARE(rows, (QVector<QVariantList>{{stored, label}}));
    }

    // Receipts of EUR and HRK are numbered each from 1; two receipts of a
    // day by their ids; deposits, payouts and entries of 0,00 keep their
    // labels; nothing but the label and its number changes.
    void numbering()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        const QString eur = QStringLiteral("EUR"), hrk = QStringLiteral("HRK");
        // Row ids follow insertion order: EUR receipts on 2 May, 20 Jan, 20 Jan, an HRK receipt,
        // then a deposit, a payout, a zero receipt and a 2008 receipt.
        VERIFY_DB(addEntry(fixture, QDate(2009, 5, 2), 0, eur, 10, QStringLiteral("UP-__")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 1, 20), 0, eur, 20, QStringLiteral("UP-__")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 1, 20), 0, eur, 30, QStringLiteral("UP-__")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 2, 1), 0, hrk, 40, QStringLiteral("UP-__")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 2, 2), 4, eur, 50, QStringLiteral("polog")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 2, 3), 1, eur, 60, QStringLiteral("IS-__")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 2, 4), 0, eur, 0, QStringLiteral("nula")));
        VERIFY_DB(addEntry(fixture, QDate(2008, 12, 31), 0, eur, 70, QStringLiteral("lani")));
        const QString columns = QStringLiteral("SELECT IDBP,DATUM,IZNOS,TIP,VALUTA,OPIS FROM BLPROMET ORDER BY IDBP");
        // Captures every column except OZNAKA and OBROJ, so renumbering may change nothing else.
        const auto before = fixture.rows(columns);

        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        RenumberOutcome outcome;
        // Renumbers 2009 receipts of both currencies. The outcome carries a refusal text and the
        // count numbered: three EUR and one HRK give 4.
        VERIFY_DB(outcome = cash.renumber(2009, VoucherKind::Receipts, {eur, hrk}));
        QVERIFY(outcome.refusal.isEmpty());
        QCOMPARE(outcome.numbered, 4);
        QCOMPARE(fixture.rows(columns), before);
        const auto labels = fixture.rows(QStringLiteral("SELECT OZNAKA,OBROJ FROM BLPROMET ORDER BY IDBP"));
        // EUR by day, then id: the 20 Jan rows (ids 2 and 3) get 1 and 2 and 2 May gets 3; the HRK
        // receipt starts again at 1. OBROJ stays null on the rows that keep their labels.
        const QVector<QVariantList> expected = {
            {QStringLiteral("3/2009"), 3}, {QStringLiteral("1/2009"), 1}, {QStringLiteral("2/2009"), 2},
            {QStringLiteral("1/2009"), 1}, {QStringLiteral("polog"), QVariant()}, {QStringLiteral("IS-__"), QVariant()},
            {QStringLiteral("nula"), QVariant()}, {QStringLiteral("lani"), QVariant()},
        };
        // Compared field by field because toInt() on a null OBROJ would give 0, so nullness has to
        // be checked apart from the number.
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(labels.at(i).at(0).toString(), expected.at(i).at(0).toString());
            QCOMPARE(labels.at(i).at(1).isNull(), expected.at(i).at(1).isNull());
            if (!expected.at(i).at(1).isNull())
                QCOMPARE(labels.at(i).at(1).toInt(), expected.at(i).at(1).toInt());
        }
        // The two questions differ only in the voucher word, uplatnica or isplatnica.
        QCOMPARE(CashRegister::renumberQuestion(VoucherKind::Receipts, 2009),
                 QStringLiteral("Jeste li sigurni da želite podesiti oznake uplatnica za cijelu godinu 2009?"));
        QCOMPARE(CashRegister::renumberQuestion(VoucherKind::Payouts, 2009),
                 QStringLiteral("Jeste li sigurni da želite podesiti oznake isplatnica za cijelu godinu 2009?"));
    }

    // The balance view without an opening balance of the year shows the
    // year's movement up to the day.
    void balanceView()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // The opening balance belongs to 2008, so the 2009 view must not add its 100.
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) "
                                              "VALUES (1,2008,'EUR',100)")));
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 10), 4, QStringLiteral("EUR"), 1234.5));
        VERIFY_DB(addEntry(fixture, QDate(2009, 3, 11), 5, QStringLiteral("EUR"), 34.5));
        db::Transaction read(database), write(database);
        CashRegister cash(read, write);
        QString text;
        // Up to 10 March only the deposit counts: 1234,50.
        VERIFY_DB(text = cash.balanceText(QStringLiteral("EUR"), QDate(2009, 3, 10)));
        QCOMPARE(text, QStringLiteral("1234,50"));
        // The transfer out is subtracted on 11 March: 1234,5 − 34,5 = 1200,00.
        VERIFY_DB(text = cash.balanceText(QStringLiteral("EUR"), QDate(2009, 3, 11)));
        QCOMPARE(text, QStringLiteral("1200,00"));
        // No movement by 1 January gives 0,00, not N/A.
        VERIFY_DB(text = cash.balanceText(QStringLiteral("EUR"), QDate(2009, 1, 1)));
        QCOMPARE(text, QStringLiteral("0,00"));
        // An empty currency code gives N/A instead of an amount.
        QCOMPARE(cash.balanceText(QString(), QDate(2009, 1, 1)), QStringLiteral("N/A"));
    }
};

QTEST_GUILESS_MAIN(TestCashRegister)
#include "tst_cashregister.moc"
