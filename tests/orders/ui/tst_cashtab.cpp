// The tab "Blagajna": the automatic entries built from the order and built
// again, a manual entry added and changed through the entry dialog, entries
// deleted after the question, and what the save writes.

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/CashTab.h"
#include "orders/ui/OrderPrinting.h"
#include "orders/ui/TStavkaBlagajneNalog.h"
#include "orders/ui/VoucherPrintPage.h"
#include "print/PrintDocument.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace kalvor;

// Exercises the cash tab of the order editor through an OrderEditing it shares with the tab. init
// opens a new order with one 200 EUR advance for one employee, one section and no allowance, and
// recalculates it before each test. Automatic entries come from the rebuild button or from
// rebuild(). Manual ones go through the TStavkaBlagajneNalog dialog, which withDialog drives from
// a zero-delay timer while the triggering action blocks in the dialog. Saved entries are read back
// from the BLPROMET table through the fixture's database, and the voucher page is checked by page
// counts, texts and a PDF file.
class TestCashTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rebuildKeepsManualEntries();
    void refusedDialogAddsNothing();
    void voucherPagePrints();

private:
    // Looks up a named control below any given widget, either the tab or a dialog. A missing one
    // ends the run with qFatal.
    template<typename T> T *child(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Runs `trigger`, which opens the entry dialog; `fill` sets its fields
    // and confirms. The dialog is cancelled when it stays open.
    bool withDialog(const std::function<void()> &trigger, const std::function<void(TStavkaBlagajneNalog *)> &fill);
    // Returns the texts of every cell of row r, in column order. Each cell of that row has to hold
    // an item.
    QStringList row(int r) const;

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<OrderEditing> m_editing;
    std::unique_ptr<CashTab> m_tab;
};

void TestCashTab::init()
{
    f = test::makeOrderEditorFixture();
    // Set before the OrderEditing is created, so the editing is built with this setting already in
    // place.
    f->settings.set(QStringLiteral("BlagajnePoValuti"), 1);
    m_editing = std::make_unique<OrderEditing>(f->data, f->settings);
    m_tab = std::make_unique<CashTab>(*m_editing);
    m_tab->show();
    QVERIFY(m_editing->open(OrderEditing::Mode::New));
    TravelOrder &o = m_editing->order();
    // The single advance of 200 EUR is what the rebuild test expects to turn into both a return
    // entry and a payout entry, each dated on the accounting date.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), o.accountingDate, 200, QStringLiteral("EUR")}};
    SectionRow section;
    section.date = o.orderDate;
    section.odometer = 1000;
    section.relation = QStringLiteral("Čakovec");
    o.sections = {section};
    o.allowanceAmount.clear(); // no allowance entry
    o.returnDefined = false;
    // Brings the order's derived figures in line with the changes above before any test runs.
    m_editing->recalculate();
}

void TestCashTab::cleanup()
{
    m_tab.reset();
    m_editing.reset();
    f.reset();
}

bool TestCashTab::withDialog(const std::function<void()> &trigger,
                             const std::function<void(TStavkaBlagajneNalog *)> &fill)
{
    bool opened = false;
    // This fires once the dialog's modal loop is running, while trigger() has not returned. If the
    // dialog is not visible then, nothing is filled and opened stays false, which the caller's
    // QVERIFY catches.
    QTimer::singleShot(0, this, [&] {
        TStavkaBlagajneNalog *dialog = m_tab->entryDialog();
        if (!dialog->isVisible())
            return;
        opened = true;
        fill(dialog);
        child<QPushButton>(dialog, "confirm")->click();
        // When confirm is refused, the dialog stays open. Rejecting it lets the blocked trigger
        // return instead of hanging the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    trigger();
    // True only if the timer found the dialog open. It says nothing about whether the entry was
    // accepted.
    return opened;
}

QStringList TestCashTab::row(int r) const
{
    QStringList cells;
    for (int c = 0; c < m_tab->list()->columnCount(); ++c)
        cells << m_tab->list()->item(r, c)->text();
    return cells;
}

void TestCashTab::rebuildKeepsManualEntries()
{
    // Both automatic entries carry the order's accounting date in the short date format.
    const QString day = formatShortDate(m_editing->order().accountingDate);
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "cashRebuild"), Qt::LeftButton);
    QCOMPARE(m_tab->list()->rowCount(), 2);
    // The advance from init appears twice: first with its amount in the third column, then in the
    // fourth.
    QCOMPARE(row(0), (QStringList{"Povrat/uplata akontacije", "Horvat Ivan", "200,00 EUR", "", day, "UP-__"}));
    QCOMPARE(row(1), (QStringList{"Nalog za isplatu akontacije", "Horvat Ivan", "", "200,00 EUR", day, "IS-__"}));

    // A manual deposit through the dialog.
    QVERIFY(withDialog([&] { QTest::mouseClick(child<QPushButton>(m_tab.get(), "cashAdd"), Qt::LeftButton); },
                       [&](TStavkaBlagajneNalog *d) {
                           child<QLineEdit>(d, "description")->setText(QStringLiteral("Polog"));
                           child<QLineEdit>(d, "amount")->setText(QStringLiteral("50"));
                           // The kind is chosen by using the enum value as the combo index, so the
                           // combo's items must follow the order of Blagajna's kinds.
                           child<QComboBox>(d, "kind")->setCurrentIndex(Blagajna::Deposit);
                           child<QComboBox>(d, "employee")->setCurrentIndex(0);
                           child<CurrencyComboBox>(d, "currency")->setCurrentCode(QStringLiteral("HRK"));
                       }));
    // The two automatic rows plus the manual deposit.
    QCOMPARE(m_tab->list()->rowCount(), 3);

    // Built again: the automatic entries are replaced, the manual one stays.
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "cashRebuild"), Qt::LeftButton);
    // Still three rows, because the automatic ones are built anew and not added a second time.
    // Counting the automatic flag shows which two they are.
    QCOMPARE(m_tab->list()->rowCount(), 3);
    const QVector<Blagajna> &cash = m_editing->order().cash;
    QCOMPARE(std::count_if(cash.begin(), cash.end(), [](const Blagajna &b) { return b.automatic; }), 2);

    // Saved and opened again; then the deposit is changed by a double click
    // and an automatic entry deleted, and saved again.
    QVERIFY(m_editing->save().saved);
    // The id exists only after the first save. It keys both the database checks and the reopening.
    const int id = m_editing->order().id;
    // All three entries, the manual one included, are written for this order.
    QCOMPARE(f->db.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE IDNALOG=:ID"), {{"ID", id}}).toInt(), 3);
    QVERIFY(m_editing->open(OrderEditing::Mode::Existing, id));
    QCOMPARE(m_tab->list()->rowCount(), 3);
    // The deposit's position is searched for by kind rather than assumed. The last matching index
    // wins, and -1 means none was found.
    int deposit = -1;
    for (int r = 0; r < cash.size(); ++r)
        if (cash.at(r).kind == Blagajna::Deposit)
            deposit = r;
    QVERIFY(deposit >= 0);
    // Emitting the signal directly opens the dialog for the deposit's row, as a double click
    // would. In that mode the dialog shows the stored amount as 50,00 and labels its confirm
    // button Promijeni.
    QVERIFY(withDialog([&] { emit m_tab->list()->cellDoubleClicked(deposit, 0); },
                       [&](TStavkaBlagajneNalog *d) {
                           QCOMPARE(child<QLineEdit>(d, "amount")->text(), QStringLiteral("50,00"));
                           QCOMPARE(child<QPushButton>(d, "confirm")->text(), QStringLiteral("Promijeni"));
                           // The decimal comma is used here, and the save below must store the
                           // value as 75.5.
                           child<QLineEdit>(d, "amount")->setText(QStringLiteral("75,5"));
                       }));
    int payout = -1;
    for (int r = 0; r < cash.size(); ++r)
        if (cash.at(r).kind == Blagajna::AdvancePayment)
            payout = r;
    // Clearing first leaves the payout as the only selected row, so only that row is deleted.
    m_tab->list()->clearSelection();
    m_tab->list()->selectRow(payout);
    // One yes is queued for the one confirmation that the delete is expected to ask.
    f->prompter.answers.enqueue(true);
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "cashDelete"), Qt::LeftButton);
    QCOMPARE(f->prompter.questions, QStringList{"Jeste li sigurni da želite obrisati označene stavke?!"});
    QCOMPARE(m_tab->list()->rowCount(), 2);
    QVERIFY(m_editing->save().saved);
    // Ordered by TIP, the return entry comes before the deposit. For the deposit, the changed
    // amount, the HRK currency and AUT 0 for a manual entry must come back from the database.
    const auto rows = f->db.rows(QStringLiteral("SELECT TIP, IZNOS, VALUTA, AUT FROM BLPROMET WHERE IDNALOG=:ID ORDER BY TIP"),
                                 {{"ID", id}});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(0).toInt(), int(Blagajna::AdvanceReturn));
    QCOMPARE(rows.at(1).at(0).toInt(), int(Blagajna::Deposit));
    QCOMPARE(rows.at(1).at(1).toDouble(), 75.5);
    QCOMPARE(rows.at(1).at(2).toString(), QStringLiteral("HRK"));
    QCOMPARE(rows.at(1).at(3).toInt(), 0);
}

void TestCashTab::refusedDialogAddsNothing()
{
    // addEntry is called directly rather than through the button, and it opens the same dialog.
    QVERIFY(withDialog([&] { m_tab->addEntry(); },
                       [&](TStavkaBlagajneNalog *d) {
                           child<QLineEdit>(d, "amount")->setText(QStringLiteral("50"));
                           // A transfer with the employee left untouched is refused with the
                           // message below. The dialog stays open, and withDialog then rejects it.
                           child<QComboBox>(d, "kind")->setCurrentIndex(Blagajna::Transfer);
                       }));
    QCOMPARE(f->prompter.messages,
             QStringList{"Stavka uz nalog mora biti vezana uz djelatnike na nalogu!"});
    // After the refusal, nothing reaches the list or the order's entries.
    QCOMPARE(m_tab->list()->rowCount(), 0);
    QVERIFY(m_editing->order().cash.isEmpty());

    // Deleting without a selection asks nothing.
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "cashDelete"), Qt::LeftButton);
    QVERIFY(f->prompter.questions.isEmpty());
}

void TestCashTab::voucherPagePrints()
{
    VoucherPrintPage *page = m_tab->voucherPage();
    // The global printer setup is kept here and put back once the replacements below are done.
    const OrderPrinterSetup setup = orderPrinterSetup();
    // Without cash entries each button only clears the preview.
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "voucherAll"), Qt::LeftButton);
    // No cash entries exist yet, because init recalculates but never rebuilds.
    QCOMPARE(page->document().pageCount(), 0);

    m_tab->rebuild(); // the advance paid out and booked as returned
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "voucherAdvances"), Qt::LeftButton);
    // Only the advance payout is printed, one page.
    QCOMPARE(page->document().pageCount(), 1);
    QCOMPARE(page->document().orientation(), Orientation::Portrait);
    QCOMPARE(page->document().title(), QStringLiteral("Kalvor - ispis uplatnica i isplatnica"));
    QVERIFY(page->document().page(0).findText(QStringLiteral("PUTNA AKONTACIJA")));
    QTest::mouseClick(child<QPushButton>(m_tab.get(), "voucherAll"), Qt::LeftButton);
    // All vouchers are the payout and the return, one page each. The last button pressed becomes
    // the remembered kind.
    QCOMPARE(page->document().pageCount(), 2);
    QVERIFY(page->document().page(1).findText(QStringLiteral("POVRAT AKONTACIJE")));
    QCOMPARE(page->remembered(), OrderPrintout::VouchersAll);

    // "Ispiši": the remembered kind on the printer of the setup dialog.
    orderPrinterSetup() = [](QPrinter &, QWidget *) { return false; };
    QVERIFY(!page->printVouchers());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("uplatnice.pdf"));
    // Captures pdf by reference. The setup is replaced again before the function returns, while
    // pdf still exists.
    orderPrinterSetup() = [&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    QVERIFY(page->printVouchers());
    orderPrinterSetup() = setup;
    // A non-empty file shows that the remembered vouchers went to the printer set up above.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// Creates the QApplication and runs the slots, with init and cleanup around each one.
QTEST_MAIN(TestCashTab)
#include "tst_cashtab.moc"
