/*
 * Drives the employees screen TDjelatniciForm against a fixture database seeded in init(): two
 * employees, two currencies and order 7/2026, whose driver is Babić Ivo. The screen starts on the
 * first employee. Selecting a row in employeeList changes what the orders, card and item tabs
 * show. Slots register with whenDialogShows() what to do in the item dialog, then click, and check
 * the results right after the click. Checks read formatted table text, labels, recorded print
 * pages and the prompter's messages and questions.
 */
#include "staff/EmployeeFixture.h"
#include "core/Settings.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/ListViews.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"
#include "staff/ui/EmployeeCardTab.h"
#include "staff/ui/EmployeeOrdersTab.h"
#include "staff/ui/IndependentItemsTab.h"
#include "staff/ui/TDjelatniciForm.h"
#include "staff/ui/TStavkaDjelatnikNeovisno.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kalvor;

// The tabs of the employee's records on the employees screen: they follow
// the selected employee; payments outside the cash register are added,
// refused, changed and deleted through their dialog; the card is generated
// and printed.
class TestEmployeeRecordTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsFollowTheEmployee();
    void itemsThroughTheDialog();
    void cardAndItsPrintout();

private:
    // Runs `fill` on the item dialog once it shows, then confirms it; a
    // dialog still open after that is cancelled.
    void whenDialogShows(const std::function<void(TStavkaDjelatnikNeovisno *)> &fill);
    QStringList column(QTableView *view, int column) const;

    std::unique_ptr<test::EmployeeFixture> f;
    std::unique_ptr<TDjelatniciForm> screen;
};

void TestEmployeeRecordTabs::init()
{
    f = test::makeEmployeeFixture();
    if (!f)
        return;
    // The item dialog preselects this default currency.
    Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
    Settings::current().set(QStringLiteral("EVShowBefore"), 1);
    // Order 7 has two sections reading 1000 and 1400 km, so 400 km, paid in EUR at 0.2 per km.
    // That makes 80, shown on the card as -80,00 EUR. Dates relative to CURRENT_DATE keep the
    // order recent on any run day.
    VERIFY_DB({
        f->addEmployee(1, "Anić Ana", 1, 1);
        f->addEmployee(2, "Babić Ivo", 1, 1);
        f->db.exec("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')");
        f->db.exec("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('USD', 'dolar')");
        f->db.exec("INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUM, DATUMOBRADE, RELACIJA) VALUES "
                   "(7, '7/2026', CURRENT_DATE - 3, CURRENT_DATE - 1, 'Zagreb - Graz')");
        f->db.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 2, 'Babić Ivo', 0)");
        f->db.exec("INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, CURRENT_DATE - 3, 1000)");
        f->db.exec("INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, CURRENT_DATE - 2, 1400)");
        f->db.exec("INSERT INTO OBRACUN (IDNALOG, VALUTAKM, CIJENAKM) VALUES (7, 'EUR', 0.2)");
    });
    screen = std::make_unique<TDjelatniciForm>(f->data);
    screen->prepareShowing();
}

void TestEmployeeRecordTabs::cleanup()
{
    screen.reset();
    f.reset();
}

QStringList TestEmployeeRecordTabs::column(QTableView *view, int c) const
{
    // Reads display text, so comparisons use formatted values such as '400,00'.
    QStringList result;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        result << view->model()->index(r, c).data().toString();
    return result;
}

void TestEmployeeRecordTabs::whenDialogShows(const std::function<void(TStavkaDjelatnikNeovisno *)> &fill)
{
    // The dialog already exists before it shows, so its pointer is taken now and captured by the
    // lambda.
    TStavkaDjelatnikNeovisno *dialog = screen->itemsTab()->itemDialog();
    // Ticks every 10 ms while the click that opens the dialog waits. Ticks return at once until
    // the dialog is visible.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [=] {
        if (!dialog->isVisible())
            return;
        // Deleting the timer on the first visible tick runs fill only once per registration.
        poll->deleteLater();
        fill(dialog);
        dialog->findChild<QPushButton *>("confirm")->click();
        // A refused entry leaves the dialog open after confirm. Rejecting it lets the waiting
        // click return so the slot can go on.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
}

void TestEmployeeRecordTabs::tabsFollowTheEmployee()
{
    auto *orders = screen->findChild<QTableView *>("employeeOrders");
    // Employee 1 drives no order.
    QCOMPARE(screen->currentEmployee(), 1);
    QCOMPARE(orders->model()->rowCount(), 0);
    auto *list = screen->findChild<QTableView *>("employeeList");
    // Row 1 is Babić Ivo, the driver of order 7.
    list->setCurrentIndex(list->model()->index(1, 0));
    QCOMPARE(column(orders, 0), QStringList{"7/2026"});
    // 1400 - 1000 gives 400 km, shown with a decimal comma.
    QCOMPARE(column(orders, 3), QStringList{"400,00"});
    QCOMPARE(screen->findChild<QLabel *>("orderKm")->text(), QString("400,00"));
    QCOMPARE(screen->findChild<QLabel *>("orderCount")->text(), QString("1"));
    TPreviewForm *printed = screen->ordersTab()->print();
    QVERIFY(printed && printed->isVisible());
    const QStringList texts = printed->document().page(0).texts();
    for (const char *text : {"Evidencija naloga/putovanja za djelatnika", "Babić Ivo", "Zagreb - Graz", "7/2026", "400,00"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    printed->close();
    // The card of the driver: the kilometre pay of the order.
    QCOMPARE(column(screen->findChild<QTableView *>("cardRows"), 1), QStringList{"N:7/2026 Kilometri (400,00)"});
    // 400 km at 0.2 EUR is 80, booked against the driver.
    QCOMPARE(screen->findChild<QLabel *>("cardTotal")->text(), QString("-80,00 EUR"));
    auto *km = screen->findChild<QTableView *>("driverKilometres");
    QCOMPARE(column(km, 0), QStringList{"Babić Ivo"});
    QCOMPARE(column(km, 1), QStringList{"400,00"});
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestEmployeeRecordTabs::itemsThroughTheDialog()
{
    auto *items = screen->findChild<QTableView *>("itemList");
    auto *add = screen->findChild<QPushButton *>("addItem");

    // An amount of 0 is refused; the dialog stays open and saves nothing.
    whenDialogShows([](TStavkaDjelatnikNeovisno *d) {
        // A new item starts at 0,00 in the default currency, so confirming with only a description
        // must be refused.
        QCOMPARE(d->findChild<QLineEdit *>("iznos")->text(), QString("0,00"));
        QCOMPARE(d->findChild<CurrencyComboBox *>("valuta")->currentCode(), QString("EUR"));
        test::TypeKeys(d->findChild<QLineEdit *>("opis"), "Povrat");
    });
    add->click();
    QCOMPARE(f->prompter.messages, QStringList{"Nije moguće evidentirati stavku iznosa 0,00!"});
    QCOMPARE(items->model()->rowCount(), 0);

    // A mark longer than 20 characters is stored cut to 20.
    whenDialogShows([](TStavkaDjelatnikNeovisno *d) {
        test::TypeKeys(d->findChild<QLineEdit *>("opis"), "Povrat");
        test::TypeKeys(d->findChild<QLineEdit *>("iznos"), "100");
        // 26 letters are typed; the stored mark keeps the first 20.
        test::TypeKeys(d->findChild<QLineEdit *>("oznaka"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    });
    add->click();
    QCOMPARE(column(items, 1), QStringList{"Povrat"});
    QCOMPARE(column(items, 2), QStringList{"ABCDEFGHIJKLMNOPQRST"});
    QCOMPARE(column(items, 3), QStringList{"100,00"});
    // The new item becomes the current row, which the change and delete actions below work on.
    QCOMPARE(CurrentRow(items), 0);
    QCOMPARE(column(screen->findChild<QTableView *>("itemTotals"), 2), QStringList{"100,00"});

    // Changed through the list's menu: the kind and the mark again.
    whenDialogShows([](TStavkaDjelatnikNeovisno *d) {
        QCOMPARE(d->findChild<QPushButton *>("confirm")->text(), QString("Promijeni"));
        QCOMPARE(d->findChild<QLineEdit *>("iznos")->text(), QString("100,00"));
        // Kind index 1 moves the amount from column 3 to column 4 and is stored as TIP 5.
        d->findChild<QComboBox *>("tip")->setCurrentIndex(1);
        test::TypeKeys(d->findChild<QLineEdit *>("oznaka"), "zyxwvutsrqponmlkjihgfedcba");
    });
    screen->findChild<QAction *>("changeRecord")->trigger();
    QCOMPARE(column(items, 2), QStringList{"zyxwvutsrqponmlkjihg"});
    QCOMPARE(column(items, 3), QStringList{""});
    QCOMPARE(column(items, 4), QStringList{"100,00"});
    QCOMPARE(f->db.scalar("SELECT TIP FROM ADPROMET").toInt(), 5);

    // Deleted after its question.
    f->prompter.answers.enqueue(true);
    screen->findChild<QAction *>("deleteRecord")->trigger();
    QCOMPARE(f->prompter.questions, QStringList{"Jeste li sigurni da želite obrisati označenu stavku?"});
    QCOMPARE(items->model()->rowCount(), 0);
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM ADPROMET").toInt(), 0);
}

void TestEmployeeRecordTabs::cardAndItsPrintout()
{
    auto *list = screen->findChild<QTableView *>("employeeList");
    list->setCurrentIndex(list->model()->index(1, 0));
    EmployeeCardTab *card = screen->cardTab();
    QCOMPARE(card->card().rows.size(), 1);
    TPreviewForm *preview = card->print();
    QVERIFY(preview && preview->isVisible());
    const QStringList texts = preview->document().page(0).texts();
    for (const char *text : {"Kartica vozača", "Babić Ivo", "N:7/2026 Kilometri (400,00)", "-80,00"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    preview->close();

    // An employee without rows has nothing to print.
    list->setCurrentIndex(list->model()->index(0, 0));
    QVERIFY(card->card().isEmpty());
    QVERIFY(!screen->findChild<QPushButton *>("printCard")->isEnabled());
    QVERIFY(!card->print());
}

QTEST_MAIN(TestEmployeeRecordTabs)
#include "tst_employeerecordtabs.moc"
