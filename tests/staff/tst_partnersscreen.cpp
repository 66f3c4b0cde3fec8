/*
 * Drives the partners form TPartneriForm offscreen on a fresh fixture. It covers adding and
 * changing partners through the TPartnerForm dialog, refused input, deleting with its questions,
 * and the receipts tab: sums, a receipt's order, the new-receipt dialog and deleting a receipt.
 * Each dialog is driven from a zero-delay timer queued on it before the button that opens it is
 * clicked. The lambda therefore runs once the dialog is showing, and it ends by confirming or
 * rejecting the dialog so that the click returns. A RecordingOpener is installed as the
 * OrderOpener for each test and records which orders the form asks to open.
 */
#include "core/OrderOpener.h"
#include "staff/PartnerFixture.h"
#include "staff/ui/PartnerReceiptsTab.h"
#include "staff/ui/TPartnerForm.h"
#include "staff/ui/TPartneriForm.h"
#include "support/Typing.h"
#include "vehicles/ui/TKupiGorivoForm.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kalvor;

namespace {

// The main window's part: records the orders asked for.
struct RecordingOpener : OrderOpener
{
    // Order ids in the order they were asked for. They are cleared in init because the test
    // object, and this member with it, lives through every test function.
    QList<int> opened;
    bool OpenOrder(int orderId) override
    {
        opened << orderId;
        return false;
    }
};

} // namespace

// "Podaci o partnerima" driven offscreen: the list with its dialog and the
// delete safeguard, the partner's receipts with their sums, the order of a
// receipt, a new receipt for the partner and deleting a receipt.
class TestPartnersScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addChangeAndRefuseAnEmptyName();
    void refusedInsertIsReported();
    void deleteAsks_data();
    void deleteAsks();
    void receiptsWithSumsPerCurrency();
    void orderOfAReceipt_data();
    void orderOfAReceipt();
    void newReceiptForThePartner();
    void deleteReceiptOfAnOrder();

private:
    // Finds a child of the form by type and object name, or gives null when none matches.
    template <typename T>
    T *child(const char *name) { return screen->findChild<T *>(name); }
    QStringList column(const char *list, int c);
    void selectReceipt(int row);

    std::unique_ptr<test::EmployeeFixture> f;
    std::unique_ptr<TPartneriForm> screen;
    RecordingOpener opener;
};

void TestPartnersScreen::init()
{
    f = test::makeEmployeeFixture();
    if (f)
        screen = std::make_unique<TPartneriForm>(f->data);
    OrderOpener::install(&opener);
    opener.opened.clear();
}

void TestPartnersScreen::cleanup()
{
    OrderOpener::install(nullptr);
    screen.reset();
    f.reset();
}

// Display text of column c in every row of the named table, in row order.
QStringList TestPartnersScreen::column(const char *list, int c)
{
    QStringList cells;
    const QAbstractItemModel *m = child<QTableView>(list)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        cells << m->index(r, c).data().toString();
    return cells;
}

// The receipt actions act on the current row, so this makes the given row current.
void TestPartnersScreen::selectReceipt(int row)
{
    auto *list = child<QTableView>("partnerReceipts");
    list->setCurrentIndex(list->model()->index(row, 0));
}

void TestPartnersScreen::addChangeAndRefuseAnEmptyName()
{
    screen->prepareShowing();
    TPartnerForm *dialog = screen->partnerDialog();
    auto field = [&](const char *name) { return dialog->findChild<QLineEdit *>(name); };

    // "Dodaj novog": no name first, then a name.
    QTimer::singleShot(0, dialog, [&] {
        QCOMPARE(dialog->findChild<QPushButton *>("confirm")->text(), QString("Dodaj"));
        // Confirming with no name shows "Niste unijeli naziv partnera!" and keeps the dialog open,
        // so typing continues in the same dialog.
        dialog->confirm();
        QVERIFY(dialog->isVisible());
        test::TypeKeys(field("naziv"), "Čistoća Süd");
        test::TypeKeys(field("sifra"), "T-7");
        test::TypeKeys(field("drzava"), "Austrija");
        dialog->confirm();
    });
    child<QPushButton>("addPartner")->click();
    QCOMPARE(f->prompter.messages, QStringList{"Niste unijeli naziv partnera!"});
    // The list shows šifra in column 0, naziv in 1, adresa in 2 and država in 3, while the
    // selector shows only the name.
    QCOMPARE(column("partnerList", 1), QStringList{"Čistoća Süd"});
    QCOMPARE(column("partnerList", 0), QStringList{"T-7"});
    QCOMPARE(column("partnerList", 3), QStringList{"Austrija"});
    QCOMPARE(column("partnerSelector", 0), QStringList{"Čistoća Süd"});

    // "Promijeni" without touching a field writes nothing: a change made
    // behind the screen's back stays.
    VERIFY_DB(f->db.exec("UPDATE PARTNERI SET ADRESA='Wien'"));
    QTimer::singleShot(0, dialog, [&] {
        QCOMPARE(dialog->findChild<QPushButton *>("confirm")->text(), QString("Promijeni"));
        // Confirming the untouched dialog leaves ADRESA as 'Wien'.
        dialog->confirm();
    });
    child<QPushButton>("changePartner")->click();
    QCOMPARE(f->db.scalar("SELECT ADRESA FROM PARTNERI").toString(), QString("Wien"));

    QTimer::singleShot(0, dialog, [&] {
        // Once a field has been typed, "Promijeni" writes the change, and the list shows it.
        test::TypeKeys(field("adresa"), "Graz");
        dialog->confirm();
    });
    child<QPushButton>("changePartner")->click();
    QCOMPARE(column("partnerList", 2), QStringList{"Graz"});
}

// A partner the database cannot store is not reported as added: the
// database's message names the field, the dialog stays open with what was
// typed, and nothing is written.
void TestPartnersScreen::refusedInsertIsReported()
{
    screen->prepareShowing();
    TPartnerForm *dialog = screen->partnerDialog();
    // This is read inside the timer because reject closes the dialog before the click returns.
    bool stillOpen = false;
    QTimer::singleShot(0, dialog, [&] {
        // Cyrillic letters are outside Windows-1250, so the database refuses this name.
        test::TypeKeys(dialog->findChild<QLineEdit *>("naziv"), QString::fromUtf8("Жито"));
        dialog->confirm();
        stillOpen = dialog->isVisible();
        QCOMPARE(dialog->findChild<QLineEdit *>("naziv")->text(), QString::fromUtf8("Жито"));
        // Rejecting closes the dialog so the click can return.
        dialog->reject();
    });
    child<QPushButton>("addPartner")->click();
    QVERIFY(stillOpen);
    QCOMPARE(f->prompter.messages.size(), 1);
    // The single message names the field "Naziv".
    QVERIFY2(f->prompter.messages.first().contains("Naziv"), qPrintable(f->prompter.messages.first()));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM PARTNERI").toInt(), 0);
    QCOMPARE(child<QTableView>("partnerList")->model()->rowCount(), 0);
}

void TestPartnersScreen::deleteAsks_data()
{
    QTest::addColumn<bool>("withReceipts");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("deleted");

    // The second question comes only when the partner has receipts and the first was answered Yes.
    // A No to either question leaves the partner in place.
    QTest::newRow("no receipts") << false << QList<bool>{true} << true;
    QTest::newRow("no receipts, No") << false << QList<bool>{false} << false;
    QTest::newRow("receipts") << true << QList<bool>{true, true} << true;
    QTest::newRow("receipts, second No") << true << QList<bool>{true, false} << false;
}

void TestPartnersScreen::deleteAsks()
{
    QFETCH(bool, withReceipts);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, deleted);

    VERIFY_DB({
        test::addPartner(f->db, 1, "Autoservis");
        test::addPartner(f->db, 2, "Benzinska");
        if (withReceipts)
            test::addReceipt(f->db, 10, 1, 5, QDate::currentDate(), 20, "EUR");
    });
    screen->prepareShowing();
    // Partner 1 is current after loading, so the delete button acts on it.
    QCOMPARE(screen->currentPartner(), 1);
    for (bool a : answers)
        f->prompter.answers.enqueue(a);
    child<QPushButton>("deletePartner")->click();

    QStringList asked{"Jeste li sigurno da želite obrisati označenog partnera?"};
    if (withReceipts && answers.first())
        asked << "Partner kojeg želite obrisati ima pridružene račune!\nBrisanjem ćete izgubiti evidenciju o "
                 "poslovanju s njim!\n\nJeste li sigurni da želite obrisati partnera?!";
    QCOMPARE(f->prompter.questions, asked);
    QCOMPARE(column("partnerList", 1), (deleted ? QStringList{"Benzinska"} : QStringList{"Autoservis", "Benzinska"}));
    // After a deletion, the selector shows the same names as the list.
    QCOMPARE(column("partnerSelector", 0), column("partnerList", 1));
    // The receipt stays with the deleted key.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI WHERE IDPARTNER=1").toInt(), withReceipts ? 1 : 0);
}

void TestPartnersScreen::receiptsWithSumsPerCurrency()
{
    // Dates count back from today: B-2 is three days old, B-1 ten days, B-3 is today and "old" is
    // 31 days old. The default period keeps the first three and leaves out "old".
    const QDate today = QDate::currentDate();
    VERIFY_DB({
        test::addPartner(f->db, 1, "Autoservis");
        test::addPartner(f->db, 2, "Benzinska");
        test::addReceipt(f->db, 10, 2, 5, today.addDays(-3), 1234.5, "EUR", "B-2");
        test::addReceipt(f->db, 11, 2, -1, today.addDays(-10), 100, "EUR", "B-1");
        test::addReceipt(f->db, 12, 2, 0, today, 5000, "HUF", "B-3");
        test::addReceipt(f->db, 13, 2, 0, today.addDays(-31), 7, "EUR", "old");
        test::addReceipt(f->db, 14, 1, 0, today, 99, "EUR", "A-1");
    });
    screen->prepareShowing();
    // Partner 1 is current at first, so its one receipt, A-1, is shown.
    QCOMPARE(column("partnerReceipts", 0), QStringList{"A-1"});
    auto *selector = child<QTableView>("partnerSelector");
    selector->setCurrentIndex(selector->model()->index(1, 0));
    QCOMPARE(screen->currentPartner(), 2);

    // The receipts run by date, oldest first.
    QCOMPARE(column("partnerReceipts", 0), (QStringList{"B-1", "B-2", "B-3"}));
    // Amounts have two decimals after a comma and dots between thousands, so 1234.5 shows as
    // "1.234,50".
    QCOMPARE(column("partnerReceipts", 3), (QStringList{"100,00", "1.234,50", "5.000,00"}));
    QCOMPARE(column("partnerReceipts", 4), (QStringList{"EUR", "EUR", "HUF"}));
    // Column 0 of the totals holds the amount and column 1 the currency. EUR sums to 100 + 1234.5
    // = 1334.50. The rows are sorted here because their order is not what is being checked.
    QStringList totals;
    for (int r = 0; r < child<QTableView>("receiptTotals")->model()->rowCount(); ++r)
        totals << column("receiptTotals", 0).at(r) + " " + column("receiptTotals", 1).at(r);
    totals.sort();
    QCOMPARE(totals, (QStringList{"1.334,50 EUR", "5.000,00 HUF"}));
    // Amount cells are aligned right and centred vertically.
    QCOMPARE(child<QTableView>("partnerReceipts")->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!child<QPushButton>("printReceipts")->isEnabled());

    // Clearing the date box shows every receipt of the partner.
    screen->findChild<QWidget *>("receiptsPeriodCheck")->setProperty("checked", false);
    // Setting "checked" by property name works on whatever checkable widget carries that name.
    // With the period off, "old" comes first, and the EUR total grows by its 7 to 1.341,50.
    QCOMPARE(column("partnerReceipts", 0), (QStringList{"old", "B-1", "B-2", "B-3"}));
    QVERIFY(column("receiptTotals", 0).contains("1.341,50"));
}

void TestPartnersScreen::orderOfAReceipt_data()
{
    QTest::addColumn<int>("orderId");
    QTest::addColumn<bool>("opens");
    // Of the three cases, only a receipt with order id 21 opens an order; -4 and 0 do not.
    QTest::newRow("receipt of an order") << 21 << true;
    QTest::newRow("fuel purchase outside orders") << -4 << false;
    QTest::newRow("receipt paid to the partner") << 0 << false;
}

void TestPartnersScreen::orderOfAReceipt()
{
    QFETCH(int, orderId);
    QFETCH(bool, opens);

    VERIFY_DB({
        test::addPartner(f->db, 1, "Autoservis");
        test::addReceipt(f->db, 10, 1, orderId, QDate::currentDate(), 20, "EUR");
    });
    screen->prepareShowing();
    selectReceipt(0);
    child<QTableView>("partnerReceipts")->findChild<QAction *>("showOrder")->trigger();
    // Only the receipt of order 21 reaches the opener. The others show "Račun nije vezan uz
    // nalog!" instead.
    QCOMPARE(opener.opened, opens ? QList<int>{orderId} : QList<int>{});
    QCOMPARE(f->prompter.messages, opens ? QStringList{} : QStringList{"Račun nije vezan uz nalog!"});
}

void TestPartnersScreen::newReceiptForThePartner()
{
    VERIFY_DB({
        test::addPartner(f->db, 1, "Autoservis");
        test::addPartner(f->db, 2, "Benzinska", "B");
        f->db.exec("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','Euro')");
    });
    screen->prepareShowing();
    auto *selector = child<QTableView>("partnerSelector");
    selector->setCurrentIndex(selector->model()->index(1, 0));
    // The dialog is taken from the receipts tab before the click, so the timer can be queued on
    // it.
    TKupiGorivoForm *dialog = screen->receiptsTab()->receiptDialog();
    QTimer::singleShot(0, dialog, [&] {
        // The title carries the selected partner's name, and the fuel panel stays hidden for a
        // receipt paid to the partner.
        QCOMPARE(dialog->windowTitle(), QString("Račun plaćen partneru - Benzinska"));
        QVERIFY(dialog->findChild<QWidget *>("fuelPanel")->isHidden());
        // The amount is typed with a decimal comma and shown back in the list as "45,50".
        dialog->findChild<QLineEdit *>("amount")->setText("45,50");
        dialog->findChild<QLineEdit *>("number")->setText("N-1");
        dialog->confirm();
    });
    child<QPushButton>("newReceipt")->click();
    QCOMPARE(column("partnerReceipts", 0), QStringList{"N-1"});
    QCOMPARE(column("partnerReceipts", 3), QStringList{"45,50"});
    // The new receipt belongs to no order (IDNALOG 0), is not fuel (BENZIN 0), and is paid to
    // partner 2.
    QCOMPARE(f->db.scalar("SELECT IDNALOG FROM RACUNI").toInt(), 0);
    QCOMPARE(f->db.scalar("SELECT BENZIN FROM RACUNI").toInt(), 0);
    QCOMPARE(f->db.scalar("SELECT IDPARTNER FROM RACUNI").toInt(), 2);
}

void TestPartnersScreen::deleteReceiptOfAnOrder()
{
    VERIFY_DB({
        test::addPartner(f->db, 1, "Autoservis");
        test::addReceipt(f->db, 10, 1, 21, QDate::currentDate(), 20, "EUR", "R-1");
        test::addReceipt(f->db, 11, 1, 0, QDate::currentDate(), 30, "EUR", "R-2");
    });
    screen->prepareShowing();
    // Row 0 is R-1, the receipt of order 21.
    selectReceipt(0);
    auto *remove = child<QTableView>("partnerReceipts")->findChild<QAction *>("deleteReceipt");
    // A No keeps both receipts. The Yes that follows deletes R-1, even though it belongs to an
    // order.
    f->prompter.answers.enqueue(false);
    remove->trigger();
    QCOMPARE(column("partnerReceipts", 0), (QStringList{"R-1", "R-2"}));
    f->prompter.answers.enqueue(true);
    remove->trigger();
    QCOMPARE(f->prompter.questions.last(), QString("Jeste li sigurni da želite obrisati označeni račun iz "
                                                   "evidencije?!\nNakon brisanja stavku nije moguće vratiti!"));
    QCOMPARE(column("partnerReceipts", 0), QStringList{"R-2"});
    // The totals then hold only R-2's 30.
    QCOMPARE(column("receiptTotals", 0), QStringList{"30,00"});
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI").toInt(), 1);
}

QTEST_MAIN(TestPartnersScreen)
#include "tst_partnersscreen.moc"
