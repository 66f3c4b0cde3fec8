// The tabs "Akontacije" and "Računi" driven through their widgets: an
// advance and a fuel receipt entered, refusals of bad numbers that leave the
// order untouched, the panels that follow the payment and the fuel box, and
// the rows the save writes.

#include "core/ui/CurrencyComboBox.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/AdvancesTab.h"
#include "orders/ui/ReceiptsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace kalvor;

// Drives AdvancesTab and ReceiptsTab, both built on one OrderEditing over a new order. It checks
// the in-memory order, the tables and the AKONTACIJA and RACUNI rows written by save.
class TestAdvancesReceiptsTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void advanceAndFuelReceiptSaved();
    void changeOrRemoveAdvance_data();
    void changeOrRemoveAdvance();
    void changeOrRemoveReceipt_data();
    void changeOrRemoveReceipt();

private:
    // Looks a child up by object name and ends the whole run through qFatal if it is missing, so
    // callers can use the result directly.
    template<typename T> T *child(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Clicks with a real left mouse press and release, so the button's click handlers run as they
    // would for a user.
    void click(QWidget *in, const char *button) { QTest::mouseClick(child<QPushButton>(in, button), Qt::LeftButton); }

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<OrderEditing> m_editing;
    std::unique_ptr<AdvancesTab> m_advances;
    std::unique_ptr<ReceiptsTab> m_receipts;
};

void TestAdvancesReceiptsTabs::init()
{
    f = test::makeOrderEditorFixture();
    // AkontacijaProvjera is set to 0 before the editing and the tabs are built.
    f->settings.set(QStringLiteral("AkontacijaProvjera"), 0);
    m_editing = std::make_unique<OrderEditing>(f->data, f->settings);
    // Both tabs take the same OrderEditing, so the order edited in one is the one save writes.
    m_advances = std::make_unique<AdvancesTab>(*m_editing);
    m_receipts = std::make_unique<ReceiptsTab>(*m_editing);
    m_advances->show();
    m_receipts->show();
    QVERIFY(m_editing->open(OrderEditing::Mode::New));
    // The new order gets one section on its order date at 12000 from Čakovec, before any test slot
    // runs.
    SectionRow section;
    section.date = m_editing->order().orderDate;
    section.odometer = 12000;
    section.relation = QStringLiteral("Čakovec");
    m_editing->order().sections = {section};
}

void TestAdvancesReceiptsTabs::cleanup()
{
    // Tabs first, then the editing they were built on, then the fixture: the reverse of init.
    m_receipts.reset();
    m_advances.reset();
    m_editing.reset();
    f.reset();
}

void TestAdvancesReceiptsTabs::advanceAndFuelReceiptSaved()
{
    AdvancesTab *a = m_advances.get();
    // tabShowing is called for the Advances tab, then shown on the tab; after this the employee
    // box lists exactly one name.
    m_editing->tabShowing(EditorTab::Advances);
    a->shown();
    auto *employee = child<QComboBox>(a, "advanceEmployee");
    QCOMPARE(employee->count(), 1);
    QCOMPARE(employee->itemText(0), QStringLiteral("Horvat Ivan"));
    QCOMPARE(child<CurrencyComboBox>(a, "advanceCurrency")->currentCode(), QStringLiteral("HRK"));

    // Text in the amount: refused naming the field, nothing added.
    employee->setCurrentIndex(0);
    // A word instead of a number is refused with one message naming the Iznos field, and no
    // advance is added.
    child<QLineEdit>(a, "advanceAmount")->setText(QStringLiteral("sto"));
    click(a, "advanceAdd");
    QCOMPARE(f->prompter.messages, QStringList{"Polje \"Iznos:\" mora sadržavati broj!"});
    QVERIFY(m_editing->order().advances.isEmpty());
    f->prompter.clear();

    // 150,50 uses the decimal comma; it is stored as 150.5, shown again as 150,50 in column 2, and
    // the amount field is emptied after the add.
    child<QLineEdit>(a, "advanceAmount")->setText(QStringLiteral("150,50"));
    child<CurrencyComboBox>(a, "advanceCurrency")->setCurrentCode(QStringLiteral("EUR"));
    child<QDateEdit>(a, "advanceDate")->setDate(QDate(2026, 3, 2));
    click(a, "advanceAdd");
    // Any message that did appear is printed as the failure text.
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join(u'\n')));
    QCOMPARE(m_editing->order().advances.size(), 1);
    QCOMPARE(child<QTableWidget>(a, "advances")->rowCount(), 1);
    QCOMPARE(child<QTableWidget>(a, "advances")->item(0, 2)->text(), QStringLiteral("150,50"));
    QCOMPARE(child<QLineEdit>(a, "advanceAmount")->text(), QString());
    // The list holds one line per advance currency; here EUR is the only one.
    auto *byCurrency = child<QListWidget>(a, "advancesByCurrency");
    QCOMPARE(byCurrency->count(), 1);
    QVERIFY(byCurrency->item(0)->text().startsWith(QStringLiteral("EUR")));
    // The figure stands at the right edge of its line, as amounts do.
    QImage drawn(300, 20, QImage::Format_RGB32);
    // The delegate paints item 0 into a white 300×20 image. The scan keeps the largest x of any
    // non-white pixel, which must be above 280, inside the last 20 columns.
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        QStyleOptionViewItem option;
        option.initFrom(byCurrency);
        option.rect = drawn.rect();
        option.widget = byCurrency;
        byCurrency->itemDelegate()->paint(&painter, option, byCurrency->model()->index(0, 0));
    }
    int rightmost = -1;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixelColor(x, y) != QColor(Qt::white))
                rightmost = x;
    QVERIFY2(rightmost > drawn.width() - 20, qPrintable(QString::number(rightmost)));

    // A fuel receipt for the refrigeration unit.
    ReceiptsTab *r = m_receipts.get();
    // Both panels start hidden. Payment index 1 shows the partner panel; index 0 is the one saved
    // later as Receipt::Cash.
    QVERIFY(child<QGroupBox>(r, "fuelPanel")->isHidden());
    QVERIFY(child<QGroupBox>(r, "partnerPanel")->isHidden());
    child<QComboBox>(r, "receiptPayment")->setCurrentIndex(1);
    QVERIFY(!child<QGroupBox>(r, "partnerPanel")->isHidden());
    child<QComboBox>(r, "receiptPayment")->setCurrentIndex(0);
    // Checking receiptFuel shows the fuel panel, which holds odometer, litres and fuel kind.
    child<QCheckBox>(r, "receiptFuel")->setChecked(true);
    QVERIFY(!child<QGroupBox>(r, "fuelPanel")->isHidden());
    child<QDateEdit>(r, "receiptDate")->setDate(QDate(2026, 3, 2));
    child<QLineEdit>(r, "receiptAmount")->setText(QStringLiteral("80"));
    child<QLineEdit>(r, "receiptNumber")->setText(QStringLiteral("R-7"));
    child<CurrencyComboBox>(r, "receiptCurrency")->setCurrentCode(QStringLiteral("EUR"));
    child<QLineEdit>(r, "receiptOdometer")->setText(QStringLiteral("12345"));
    // Negative litres are refused with a message naming the Količina field, and nothing is added.
    // The other fields keep their text for the retry below.
    child<QLineEdit>(r, "receiptLitres")->setText(QStringLiteral("-5"));
    // Index 1 is saved as Receipt::Refrigeration, as the BENZIN check further down shows.
    child<QComboBox>(r, "receiptFuelKind")->setCurrentIndex(1); // termoking
    child<QLineEdit>(r, "receiptFuelType")->setText(QStringLiteral("Dizel"));
    child<QComboBox>(r, "receiptInFavourOf")->setEditText(QStringLiteral("Benzinska Graz"));
    click(r, "receiptAdd");
    QCOMPARE(f->prompter.messages, QStringList{"Polje \"Količina (l):\" ne može biti negativno!"});
    QVERIFY(m_editing->order().receipts.isEmpty());
    f->prompter.clear();

    // Only the litres change for the retry; 55,5 is stored as 55.5.
    child<QLineEdit>(r, "receiptLitres")->setText(QStringLiteral("55,5"));
    click(r, "receiptAdd");
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join(u'\n')));
    QCOMPARE(m_editing->order().receipts.size(), 1);
    QCOMPARE(child<QTableWidget>(r, "receipts")->rowCount(), 1);
    // The fields are reset: fuel off, its panel hidden, the lists filled.
    QVERIFY(!child<QCheckBox>(r, "receiptFuel")->isChecked());
    QVERIFY(child<QGroupBox>(r, "fuelPanel")->isHidden());
    // After the add, the in-favour list has Putarina RH at index 0 while its edit text is empty.
    QCOMPARE(child<QComboBox>(r, "receiptInFavourOf")->itemText(0), QStringLiteral("Putarina RH"));
    QCOMPARE(child<QComboBox>(r, "receiptInFavourOf")->currentText(), QString());
    QCOMPARE(child<QListWidget>(r, "receiptsCashByCurrency")->count(), 1);
    // The summary figures of both tabs stand at the right edge.
    for (const char *figure : {"receiptsCashInBase", "receiptsOtherInBase", "receiptsCashSplit", "receiptsCount",
                               "receiptsCashCount"})
        QVERIFY2(child<QLabel>(r, figure)->alignment() & Qt::AlignRight, figure);
    // The loop and this line test that Qt::AlignRight is among each label's alignment flags, not
    // that the alignment equals it.
    QVERIFY(child<QLabel>(a, "advancesTotal")->alignment() & Qt::AlignRight);

    // If save refuses, the messages shown explain why as the failure text.
    const SaveOutcome saved = m_editing->save();
    QVERIFY2(saved.saved, qPrintable(f->prompter.messages.join(u'\n')));
    const int id = m_editing->order().id;
    // Rows are read back by the id save assigned, with columns in SELECT order: index 3 is IZNOS,
    // index 4 is VALUTA.
    const auto advances = f->db.rows(
        QStringLiteral("SELECT IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA FROM AKONTACIJA WHERE IDNALOG=:ID"),
        {{"ID", id}});
    QCOMPARE(advances.size(), 1);
    QCOMPARE(advances.at(0).at(0).toInt(), 1);
    QCOMPARE(advances.at(0).at(1).toString(), QStringLiteral("Horvat Ivan"));
    QCOMPARE(advances.at(0).at(2).toDate(), QDate(2026, 3, 2));
    QCOMPARE(advances.at(0).at(3).toDouble(), 150.5);
    QCOMPARE(advances.at(0).at(4).toString(), QStringLiteral("EUR"));
    // As the comparisons show, BENZIN holds the fuel kind, BENZINKM the odometer, BENZINKOL the
    // litres and UKORIST the in-favour name.
    const auto receipts = f->db.rows(QStringLiteral("SELECT DATRAC, BROJ, IZNOS, VALUTA, NACIN, BENZIN, BENZINKM, "
                                                    "BENZINKOL, VRSTAGORIVA, UKORIST FROM RACUNI WHERE IDNALOG=:ID"),
                                     {{"ID", id}});
    QCOMPARE(receipts.size(), 1);
    const QVariantList &rc = receipts.at(0);
    QCOMPARE(rc.at(0).toDate(), QDate(2026, 3, 2));
    QCOMPARE(rc.at(1).toString(), QStringLiteral("R-7"));
    QCOMPARE(rc.at(2).toDouble(), 80.0);
    QCOMPARE(rc.at(3).toString(), QStringLiteral("EUR"));
    QCOMPARE(rc.at(4).toInt(), int(Receipt::Cash));
    QCOMPARE(rc.at(5).toInt(), int(Receipt::Refrigeration));
    QCOMPARE(rc.at(6).toDouble(), 12345.0);
    QCOMPARE(rc.at(7).toDouble(), 55.5);
    QCOMPARE(rc.at(8).toString(), QStringLiteral("Dizel"));
    QCOMPARE(rc.at(9).toString(), QStringLiteral("Benzinska Graz"));
}

// "Promijeni" and "Obriši" on the advances and the receipts: `row` is the
// row selected in the list (-1: none), `amount` what the amount field holds
// at the click; `amounts` the amounts of the order's rows afterwards.
void TestAdvancesReceiptsTabs::changeOrRemoveAdvance_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<double>>("amounts");

    // The order starts with 100 and 50. A change replaces the selected row's amount, so 200,5 on
    // row 1 gives 100 and 200.5.
    QTest::newRow("change") << "advanceChange" << 1 << "200,5" << "" << QList<double>{100, 200.5};
    // With no row selected, neither button changes anything or shows a message.
    QTest::newRow("change without a row") << "advanceChange" << -1 << "200" << "" << QList<double>{100, 50};
    QTest::newRow("text refused") << "advanceChange" << 1 << "sto"
                                  << "Polje \"Iznos:\" mora sadržavati broj!" << QList<double>{100, 50};
    // A refused amount leaves both rows as they were; the negative case is tried on row 0.
    QTest::newRow("negative refused") << "advanceChange" << 0 << "-5"
                                      << "Polje \"Iznos:\" ne može biti negativno!" << QList<double>{100, 50};
    // Removing row 0 leaves only the 50.
    QTest::newRow("remove") << "advanceRemove" << 0 << "" << "" << QList<double>{50};
    QTest::newRow("remove without a row") << "advanceRemove" << -1 << "" << "" << QList<double>{100, 50};
}

void TestAdvancesReceiptsTabs::changeOrRemoveAdvance()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QList<double>, amounts);

    // Two EUR advances for the same employee: 100 on 1 March and 50 on 2 March. Row i is dated 1 +
    // i March, which the selection check uses.
    m_editing->order().advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")},
                                   {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 2), 50, QStringLiteral("EUR")}};
    // The advances are marked edited before shown is called, and the table then lists both rows.
    m_editing->edited(OrderEditing::Part::Advances);
    AdvancesTab *a = m_advances.get();
    m_editing->tabShowing(EditorTab::Advances);
    a->shown();
    auto *list = child<QTableWidget>(a, "advances");
    QCOMPARE(list->rowCount(), 2);
    if (row >= 0) {
        list->selectRow(row);
        // The selected advance fills the entry fields.
        QCOMPARE(child<QComboBox>(a, "advanceEmployee")->currentText(), QStringLiteral("Horvat Ivan"));
        QCOMPARE(child<QDateEdit>(a, "advanceDate")->date(), QDate(2026, 3, 1 + row));
    }
    if (!amount.isEmpty()) {
        child<QLineEdit>(a, "advanceAmount")->setText(amount);
        // The currency is switched to HRK along with the amount, so an accepted change shows in
        // the last row's currency.
        child<CurrencyComboBox>(a, "advanceCurrency")->setCurrentCode(QStringLiteral("HRK"));
    }
    click(a, button.toLatin1().constData());

    // Either exactly the expected message or none at all; any extra prompt fails the comparison.
    QCOMPARE(f->prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QList<double> stored;
    for (const Advance &adv : m_editing->order().advances)
        stored << adv.amount;
    QCOMPARE(stored, amounts);
    QCOMPARE(list->rowCount(), int(amounts.size()));
    // Only the accepted change on row 1 alters the last advance: it turns HRK and column 2 reads
    // 200,50.
    const bool changed = button == u"advanceChange" && message.isEmpty() && row >= 0;
    QCOMPARE(m_editing->order().advances.last().currency,
             changed ? QStringLiteral("HRK") : QStringLiteral("EUR"));
    if (changed)
        QCOMPARE(list->item(row, 2)->text(), QStringLiteral("200,50"));
}

// Each row gives the button, the selected row, the amount and litres typed, the expected message,
// the amounts afterwards, and the last receipt's litres afterwards.
void TestAdvancesReceiptsTabs::changeOrRemoveReceipt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<double>("fuelLitres");

    QTest::newRow("change a cash receipt") << "receiptChange" << 0 << "35" << "" << "" << QList<double>{35, 80} << 55.5;
    // Changing the fuel row's litres from 55.5 to 60 leaves both amounts as they were.
    QTest::newRow("change the litres of fuel")
        << "receiptChange" << 1 << "" << "60" << "" << QList<double>{30, 80} << 60.0;
    QTest::newRow("change without a row") << "receiptChange" << -1 << "35" << "" << "" << QList<double>{30, 80} << 55.5;
    QTest::newRow("text refused") << "receiptChange" << 0 << "trideset" << ""
                                  << "Polje \"Iznos:\" mora sadržavati broj!" << QList<double>{30, 80} << 55.5;
    // Negative litres on the fuel row are refused, and 55.5 stays.
    QTest::newRow("negative litres refused") << "receiptChange" << 1 << "" << "-1"
                                             << "Polje \"Količina (l):\" ne može biti negativno!"
                                             << QList<double>{30, 80} << 55.5;
    QTest::newRow("remove") << "receiptRemove" << 0 << "" << "" << "" << QList<double>{80} << 55.5;
    QTest::newRow("remove without a row") << "receiptRemove" << -1 << "" << "" << "" << QList<double>{30, 80} << 55.5;
}

void TestAdvancesReceiptsTabs::changeOrRemoveReceipt()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QString, amount);
    QFETCH(QString, litres);
    QFETCH(QString, message);
    QFETCH(QList<double>, amounts);
    QFETCH(double, fuelLitres);

    // A cash receipt of 30 HRK and a tank receipt of 80 EUR at 12345 with 55.5 litres. Only row 0
    // is ever removed, so the fuel receipt is last in every row.
    Receipt cash;
    cash.date = QDate(2026, 3, 1);
    cash.number = QStringLiteral("R-1");
    cash.amount = 30;
    cash.currency = QStringLiteral("HRK");
    Receipt fuel;
    fuel.date = QDate(2026, 3, 2);
    fuel.number = QStringLiteral("R-2");
    fuel.amount = 80;
    fuel.currency = QStringLiteral("EUR");
    fuel.fuel = Receipt::Tank;
    fuel.odometer = 12345;
    fuel.litres = 55.5;
    fuel.fuelType = QStringLiteral("Dizel");
    m_editing->order().receipts = {cash, fuel};
    // Marked edited before shown so that the table lists both receipts; this slot does not call
    // tabShowing.
    m_editing->edited(OrderEditing::Part::Receipts);
    ReceiptsTab *r = m_receipts.get();
    r->shown();
    auto *list = child<QTableWidget>(r, "receipts");
    QCOMPARE(list->rowCount(), 2);
    if (row >= 0) {
        list->selectRow(row);
        // The selected receipt fills the entry fields, its fuel panel too.
        QCOMPARE(child<QLineEdit>(r, "receiptNumber")->text(), row == 0 ? QStringLiteral("R-1") : QStringLiteral("R-2"));
        // Selecting the fuel row checks receiptFuel and shows its panel; selecting the cash row
        // leaves both off.
        QCOMPARE(child<QCheckBox>(r, "receiptFuel")->isChecked(), row == 1);
        QCOMPARE(child<QGroupBox>(r, "fuelPanel")->isHidden(), row != 1);
    }
    if (!amount.isEmpty())
        child<QLineEdit>(r, "receiptAmount")->setText(amount);
    if (!litres.isEmpty())
        child<QLineEdit>(r, "receiptLitres")->setText(litres);
    click(r, button.toLatin1().constData());

    QCOMPARE(f->prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QList<double> stored;
    for (const Receipt &rc : m_editing->order().receipts)
        stored << rc.amount;
    QCOMPARE(stored, amounts);
    QCOMPARE(list->rowCount(), int(amounts.size()));
    // The litres read 60 only after the accepted litres change; in every other case they stay at
    // 55.5.
    QCOMPARE(m_editing->order().receipts.last().litres, fuelLitres);
    // A change keeps what the row had beyond the changed field.
    QCOMPARE(m_editing->order().receipts.last().fuel, int(Receipt::Tank));
    QCOMPARE(m_editing->order().receipts.last().odometer, 12345.0);
}

QTEST_MAIN(TestAdvancesReceiptsTabs)
#include "tst_advancesreceiptstabs.moc"
