// The cash register screen driven through its widgets on a real database:
// the list with its filters, totals and colours, the menu entries' enabling,
// the independent entry dialog, deletion, numbering, the balance view and
// closing a period.

#include "cash/CashEntryListModel.h"
#include "cash/ClosedPeriods.h"
#include "cash/ui/TBlagajnaForm.h"
#include "cash/ui/TStavkaBlagajneNeovisno.h"
#include "cash/ui/CashBalanceChart.h"
#include "cash/ui/ClosePeriodDialog.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/ui/CurrencyComboBox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QSettings>
#include <QtTest>

using namespace kalvor;

// Before each test, init builds a fresh data module, database fixture, prompter and screen. After
// each test, cleanup destroys them in the reverse order.
class TestBlagajnaForm : public QObject
{
    Q_OBJECT

    template<typename T>
    T *child(QObject *parent, const char *name)
    {
        // findChild searches the whole subtree by objectName. A missing control stops the entire
        // run with qFatal, not just the current case.
        T *w = parent->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    template<typename T>
    T *child(const char *name)
    {
        // This overload searches the screen, so it is valid only between init and cleanup.
        return child<T>(m_screen.get(), name);
    }

    // TIP and TIP2 both take the :T value. NOZNAKA '3/2009' and the worker are fixed, so they
    // appear in every description and order question. The defaults give an independent entry
    // (IDNALOG -1) labelled "UP-__".
    void addEntry(const QDate &date, int kind, const QString &currency, double amount, int orderId = -1,
                  const QString &label = QStringLiteral("UP-__"))
    {
        m_db->exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,TIP2,VALUTA,IZNOS,IDNALOG,OPIS,OZNAKA,NOZNAKA,RADNIK) "
                                  "VALUES (:D,:T,:T,:V,:I,:N,'opis',:L,'3/2009','Horvat Ivan')"),
                   {{QStringLiteral("D"), date},
                    {QStringLiteral("T"), kind},
                    {QStringLiteral("V"), currency},
                    {QStringLiteral("I"), amount},
                    {QStringLiteral("N"), orderId},
                    {QStringLiteral("L"), label}});
    }

    // Runs `trigger`, which opens a modal dialog, and lets `fill` act in it.
    template<typename Dialog>
    bool inDialog(const std::function<void()> &trigger, const std::function<void(Dialog *)> &fill)
    {
        // The zero-delay timer fires only once an event loop runs. That loop is the one inside the
        // modal dialog that trigger opens, so fill acts on the open dialog. If the active modal
        // widget is not a Dialog, nothing is done and false is returned.
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            fill(dialog);
            // A dialog that fill left open is rejected, so its loop ends and trigger can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        trigger();
        return opened;
    }

    // Reads the display text of column c for every row of the current model, so the result follows
    // the filters in force.
    QStringList column(int c)
    {
        QStringList texts;
        const QAbstractItemModel *m = child<QTableView>("entries")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, c).data().toString();
        return texts;
    }

    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TBlagajnaForm> m_screen;
    // A fixed date for prepareOpening, so the default period and the year in the questions do not
    // depend on the clock.
    const QDate m_today{2009, 3, 20};

private slots:
    // Set once for the whole run, before any Settings or QSettings use.
    void initTestCase() { qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_dm = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
        m_prompter = std::make_unique<test::ScriptedPrompter>();
        // EUR is the accounting currency, which the new-entry dialog preselects.
        Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')"));
        m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD','dolar')"));
        // Five entries are set up. There are order 3's type 0 entry of 50 and type 1 entry of 30,
        // both in EUR. There is an EUR deposit of type 4 for 100. There is a USD entry of type 5
        // for 7. Last comes an EUR entry of 0 that the list must hide.
        addEntry(QDate(2009, 3, 10), 0, QStringLiteral("EUR"), 50, 3);
        addEntry(QDate(2009, 3, 11), 4, QStringLiteral("EUR"), 100, -1, QStringLiteral("P-1"));
        addEntry(QDate(2009, 3, 12), 1, QStringLiteral("EUR"), 30, 3, QStringLiteral("IS-__"));
        addEntry(QDate(2009, 3, 12), 5, QStringLiteral("USD"), 7, -1, QStringLiteral("T-1"));
        addEntry(QDate(2009, 3, 13), 4, QStringLiteral("EUR"), 0, -1, QStringLiteral("nula"));
        // The currencies are inserted before the screen is built, so its combos list them.
        m_screen = std::make_unique<TBlagajnaForm>(*m_dm);
        m_screen->prepareOpening(m_today);
    }

    void cleanup()
    {
        m_screen.reset();
        m_prompter.reset();
        m_db.reset();
        m_dm.reset();
    }

    void listFiltersAndTotals()
    {
        QAbstractItemModelTester tester(child<QTableView>("entries")->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The default period runs from 6 to 20 March, 14 days before m_today.
        QCOMPARE(child<QDateEdit>("periodFrom")->date(), QDate(2009, 3, 6));
        QCOMPARE(child<QDateEdit>("periodTo")->date(), m_today);
        auto *currency = child<QComboBox>("currencyFilter");
        // "Sve" comes first, followed by the two currencies, for 3 items.
        QCOMPARE(currency->itemText(0), QStringLiteral("Sve"));
        QCOMPARE(currency->count(), 3);
        // The entry of 0,00 is not listed; the latest day first.
        QCOMPARE(column(CashEntryListModel::DateColumn),
                 (QStringList{"12.03.2009.", "12.03.2009.", "11.03.2009.", "10.03.2009."}));
        QCOMPARE(child<QLabel>("count")->text(), QStringLiteral("4"));
        // Under "Sve" the totals add across currencies. In is 150, which is 50 of type 0 plus 100
        // of type 4. Out is 37, which is 30 of type 1 plus 7 of type 5. The zero entry is neither
        // counted nor listed.
        QCOMPARE(child<QLabel>("totalIn")->text(), QStringLiteral("150,00"));
        QCOMPARE(child<QLabel>("totalOut")->text(), QStringLiteral("37,00"));
        const QAbstractItemModel *m = child<QTableView>("entries")->model();
        const int order = column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("IS-__"));
        // An order's entry shows its amount with the currency. Its description adds the order mark
        // and the worker in parentheses, and its row is grey, while the independent deposit is
        // white.
        QCOMPARE(m->index(order, CashEntryListModel::OutColumn).data().toString(), QStringLiteral("30,00 EUR"));
        QCOMPARE(m->index(order, CashEntryListModel::DescriptionColumn).data().toString(),
                 QStringLiteral("opis (N:3/2009, Horvat Ivan)"));
        QCOMPARE(m->index(order, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xE4, 0xE4, 0xE4));
        const int deposit = column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("P-1"));
        QCOMPARE(m->index(deposit, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

        // The separator "--" cannot be chosen; "Isplate iz blagajne" lists 1 and 5.
        auto *condition = child<QComboBox>("conditionFilter");
        // The condition combo has 10 items. Item 3 is the separator and cannot be selected.
        QCOMPARE(condition->count(), 10);
        const auto *items = qobject_cast<QStandardItemModel *>(condition->model());
        QVERIFY(items && !(items->item(3)->flags() & Qt::ItemIsSelectable));
        condition->setCurrentIndex(ConditionOutgoing);
        // Independent entries of a day before those of orders.
        QCOMPARE(column(CashEntryListModel::LabelColumn), (QStringList{"T-1", "IS-__"}));
        currency->setCurrentText(QStringLiteral("USD"));
        QCOMPARE(column(CashEntryListModel::LabelColumn), (QStringList{"T-1"}));
        QCOMPARE(child<QLabel>("totalOut")->text(), QStringLiteral("7,00"));
        // Reopening resets the condition and the period, the currency stays.
        m_screen->prepareOpening(m_today);
        QCOMPARE(condition->currentIndex(), int(ConditionAll));
        QCOMPARE(currency->currentText(), QStringLiteral("USD"));
    }

    void menuEnabling()
    {
        auto *list = child<QTableView>("entries");
        const int order = column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("IS-__"));
        // On an order's entry, delete and view-order are enabled and edit is not. On the
        // independent deposit below, edit is enabled and view-order is not.
        list->setCurrentIndex(list->model()->index(order, 0));
        QVERIFY(child<QAction>("deleteEntry")->isEnabled());
        QVERIFY(!child<QAction>("editEntry")->isEnabled());
        QVERIFY(child<QAction>("viewOrder")->isEnabled());
        const int deposit = column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("P-1"));
        list->setCurrentIndex(list->model()->index(deposit, 0));
        QVERIFY(child<QAction>("editEntry")->isEnabled());
        QVERIFY(!child<QAction>("viewOrder")->isEnabled());
        // A period with no entries leaves nothing selected, so delete and edit both turn off.
        child<QDateEdit>("periodFrom")->setDate(QDate(2001, 1, 1));
        child<QDateEdit>("periodTo")->setDate(QDate(2001, 1, 2));
        QVERIFY(!child<QAction>("deleteEntry")->isEnabled());
        QVERIFY(!child<QAction>("editEntry")->isEnabled());
    }

    void addChangeDelete()
    {
        // A new entry: the dialog prepared with "Dodaj" and the accounting
        // currency; the checks keep it open.
        const bool opened = inDialog<TStavkaBlagajneNeovisno>([&] { QVERIFY(m_screen->addIndependentEntry()); },
                                                             [&](TStavkaBlagajneNeovisno *d) {
            QCOMPARE(child<QPushButton>(d, "confirm")->text(), QStringLiteral("Dodaj"));
            QCOMPARE(child<QLineEdit>(d, "amount")->text(), QStringLiteral("0,00"));
            QCOMPARE(child<CurrencyComboBox>(d, "currency")->currentCode(), QStringLiteral("EUR"));
            QCOMPARE(child<QComboBox>(d, "kind")->currentIndex(), -1);
            // The first confirm is refused because the amount is 0,00. The second is refused
            // because no kind is chosen. Each refusal goes to the prompter, and the dialog stays
            // open.
            child<QPushButton>(d, "confirm")->click();
            child<QLineEdit>(d, "amount")->setText(QStringLiteral("12,5"));
            child<QPushButton>(d, "confirm")->click();
            QVERIFY(d->isVisible());
            child<QLineEdit>(d, "description")->setText(QStringLiteral("Novi polog"));
            // Kind index 0 is stored as TIP 4, as the query after the dialog shows. Index 1 is
            // stored as TIP 5 when the entry is changed.
            child<QComboBox>(d, "kind")->setCurrentIndex(0);
            child<QDateEdit>(d, "date")->setDate(QDate(2009, 3, 15));
            child<QPushButton>(d, "confirm")->click();
        });
        QVERIFY(opened);
        QCOMPARE(m_prompter->messages, (QStringList{"Nije moguće evidentirati stavku iznosa 0,00!",
                                                    "Morate definirati tip transakcije!"}));
        // The list is read again so that the entry saved by the dialog shows up.
        m_screen->reload();
        QVERIFY(column(CashEntryListModel::DescriptionColumn).contains(QStringLiteral("Novi polog")));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TIP FROM BLPROMET WHERE OPIS='Novi polog'")).toInt(), 4);

        // Changing it into a transfer.
        auto *list = child<QTableView>("entries");
        list->setCurrentIndex(list->model()->index(
            column(CashEntryListModel::DescriptionColumn).indexOf(QStringLiteral("Novi polog")), 0));
        QVERIFY(inDialog<TStavkaBlagajneNeovisno>([&] { m_screen->editIndependentEntry(); },
                                                  [&](TStavkaBlagajneNeovisno *d) {
            QCOMPARE(child<QPushButton>(d, "confirm")->text(), QStringLiteral("Promijeni"));
            // The change dialog opens with the stored amount formatted with two decimals, so 12,5
            // shows as "12,50".
            QCOMPARE(child<QLineEdit>(d, "amount")->text(), QStringLiteral("12,50"));
            child<QComboBox>(d, "kind")->setCurrentIndex(1);
            child<QPushButton>(d, "confirm")->click();
        }));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TIP FROM BLPROMET WHERE OPIS='Novi polog'")).toInt(), 5);

        // Deleting an order's entry names the order; No keeps it.
        list->setCurrentIndex(list->model()->index(
            column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("IS-__")), 0));
        // The answer is queued before each deleteEntry, since the prompter answers from this
        // queue. No keeps the row, and Yes removes it from both the table and the list.
        m_prompter->answers.enqueue(false);
        m_screen->deleteEntry();
        QVERIFY(m_prompter->questions.last().startsWith(QStringLiteral("Stavka pripada nalogu 3/2009 ")));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE OZNAKA='IS-__'")).toInt(), 1);
        m_prompter->answers.enqueue(true);
        m_screen->deleteEntry();
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE OZNAKA='IS-__'")).toInt(), 0);
        QVERIFY(!column(CashEntryListModel::LabelColumn).contains(QStringLiteral("IS-__")));
    }

    void numberingAsksFirst()
    {
        // The question names 2009, the year of m_today. With No the label "UP-__" stays as it is.
        m_prompter->answers.enqueue(false);
        child<QPushButton>("numberReceipts")->click();
        QCOMPARE(m_prompter->questions,
                 QStringList{"Jeste li sigurni da želite podesiti oznake uplatnica za cijelu godinu 2009?"});
        QVERIFY(column(CashEntryListModel::LabelColumn).contains(QStringLiteral("UP-__")));
        m_prompter->answers.enqueue(true);
        child<QPushButton>("numberReceipts")->click();
        // With Yes the receipt is relabelled "1/2009", while the deposit's own label P-1 is kept.
        QVERIFY(column(CashEntryListModel::LabelColumn).contains(QStringLiteral("1/2009")));
        QVERIFY(column(CashEntryListModel::LabelColumn).contains(QStringLiteral("P-1")));
    }

    void balanceViewAndChart()
    {
        auto *currency = child<QComboBox>("balanceCurrency");
        currency->setCurrentText(QStringLiteral("EUR"));
        child<QDateEdit>("balanceDay")->setDate(QDate(2009, 3, 11));
        child<QPushButton>("showBalance")->click();
        // No opening balance is stored, so the EUR balance on 11 March is 50 + 100 = 150.
        QCOMPARE(child<QLabel>("balanceResult")->text(), QStringLiteral("150,00"));
        // The chart over the period: a point a day, the balance view's figure
        // on its day.
        auto *chart = child<CashBalanceChart>("balanceChart");
        // There are 15 points, one for each day from 6 to 20 March inclusive, so index 5 is 11
        // March. The last point is 150 − 30 = 120. The USD entry is not in this EUR figure, and
        // the zero entry changes nothing.
        QCOMPARE(chart->days().size(), 15);
        QCOMPARE(chart->days().at(5).day, QDate(2009, 3, 11));
        QCOMPARE(chart->days().at(5).balance, 150.0);
        QCOMPARE(chart->days().last().balance, 120.0);
    }

    // The independent entry dialog keeps its place in StavkeBL2 and
    // StavkeBT2, apart from the order's entry dialog (StavkeBL, StavkeBT).
    void entryDialogPosition()
    {
        // The file is removed first, so the keys checked below can come only from this dialog.
        QFile::remove(userSettingsFile());
        TStavkaBlagajneNeovisno *d = m_screen->entryDialog();
        d->show();
        d->move(130, 70);
        // Cancel stores the position under StavkeBL2 and StavkeBT2. A new dialog then reads it
        // back at show.
        QTest::mouseClick(child<QPushButton>(d, "cancel"), Qt::LeftButton);
        {
            QSettings store(userSettingsFile(), QSettings::IniFormat);
            QCOMPARE(store.value(QStringLiteral("poz/StavkeBL2")).toInt(), 130);
            QCOMPARE(store.value(QStringLiteral("poz/StavkeBT2")).toInt(), 70);
            QVERIFY(!store.contains(QStringLiteral("poz/StavkeBL")));
        }
        TStavkaBlagajneNeovisno second;
        second.show();
        QCOMPARE(second.pos(), QPoint(130, 70));
        second.reject();
    }

    void closedPeriodRefusesDeletion()
    {
        // The close confirmation is queued with Yes before the dialog opens, and the dialog closes
        // EUR up to 11 March.
        const bool opened = inDialog<ClosePeriodDialog>([&] {
            m_prompter->answers.enqueue(true);
            m_screen->closePeriod();
        }, [&](ClosePeriodDialog *d) {
            child<QComboBox>(d, "currency")->setCurrentText(QStringLiteral("EUR"));
            child<QDateEdit>(d, "day")->setDate(QDate(2009, 3, 11));
            child<QPushButton>(d, "confirm")->click();
        });
        QVERIFY(opened);
        QCOMPARE(m_prompter->questions.last(), ClosedPeriods::closeQuestion(QStringLiteral("EUR"), QDate(2009, 3, 11)));
        auto *list = child<QTableView>("entries");
        list->setCurrentIndex(list->model()->index(
            column(CashEntryListModel::LabelColumn).indexOf(QStringLiteral("P-1")), 0));
        // Refused before any question is asked.
        const qsizetype asked = m_prompter->questions.size();
        // P-1 lies on the closed day 11 March. The deletion is refused with a message, and the
        // question count stays the same.
        m_screen->deleteEntry();
        QCOMPARE(m_prompter->questions.size(), asked);
        QVERIFY(m_prompter->messages.last().startsWith(
            QStringLiteral("Stavka blagajne P-1 (opis, Horvat Ivan, 11.03.2009., 100,00 EUR) pripada zaključenom razdoblju")));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE OZNAKA='P-1'")).toInt(), 1);

        // "Otvori razdoblje..." from a day, after its question; No leaves it.
        const auto reopen = [&](bool yes) {
            return inDialog<ClosePeriodDialog>([&] {
                m_prompter->answers.enqueue(yes);
                m_screen->reopenPeriod();
            }, [&](ClosePeriodDialog *d) {
                QCOMPARE(child<QComboBox>(d, "currency")->currentText(), QStringLiteral("EUR"));
                QCOMPARE(child<QDateEdit>(d, "day")->date(), QDate(2009, 3, 1));
                child<QDateEdit>(d, "day")->setDate(QDate(2009, 3, 11));
                child<QPushButton>(d, "confirm")->click();
            });
        };
        // With No the stored closing date stays at 11 March.
        QVERIFY(reopen(false));
        QCOMPARE(m_prompter->questions.last(), ClosedPeriods::reopenQuestion(QStringLiteral("EUR"), QDate(2009, 3, 11)));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DATUM FROM BLZAKLJUCENJE")).toDate(), QDate(2009, 3, 11));
        // With Yes it moves to 10 March, the day before the one chosen. That opens 11 March again,
        // so P-1 can then be deleted.
        QVERIFY(reopen(true));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DATUM FROM BLZAKLJUCENJE")).toDate(), QDate(2009, 3, 10));
        m_prompter->answers.enqueue(true);
        m_screen->deleteEntry();
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE OZNAKA='P-1'")).toInt(), 0);
    }

    void reopeningWithNothingClosed()
    {
        // With nothing closed only a message is shown, and no dialog or question appears.
        m_screen->reopenPeriod();
        QCOMPARE(m_prompter->messages, QStringList{"Nijedno razdoblje blagajne nije zaključeno."});
    }
};

QTEST_MAIN(TestBlagajnaForm)
#include "tst_tblagajnaform.moc"
