// The main window's ways into the order editor: "Nalog" → "Novi", opening a
// stored order through OpenOrder (also from the vehicle screen's linked
// order), and orders of another kind that are not opened.

#include "main/ui/TMainForm.h"
#include "orders/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/TNoviNalog.h"
#include "vehicles/ui/TVozilaForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <functional>

using namespace kalvor;

class TestMainOrders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newOrderFromTheMenu();
    void openOrderSavesAndReports();
    void orderOfAnotherKindIsNotOpened();
    void vehicleScreenOpensItsLinkedOrder();

private:
    // Runs `inEditor` on the editor once it is shown modally.
    void whenEditorShows(std::function<void(TNoviNalog &)> inEditor);
    int storeOrder();

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<TMainForm> mainForm;
    bool m_editorShown = false;
};

void TestMainOrders::init()
{
    f = test::makeOrderEditorFixture();
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    mainForm = std::make_unique<TMainForm>(f->data, f->settings);
    m_editorShown = false;
}

void TestMainOrders::cleanup()
{
    mainForm.reset();
    f.reset();
}

void TestMainOrders::whenEditorShows(std::function<void(TNoviNalog &)> inEditor)
{
    QTimer::singleShot(0, this, [this, inEditor] {
        auto *editor = qobject_cast<TNoviNalog *>(QApplication::activeModalWidget());
        if (!editor)
            editor = mainForm->orderEditor()->isVisible() ? mainForm->orderEditor() : nullptr;
        m_editorShown = editor != nullptr;
        if (editor)
            inEditor(*editor);
    });
}

int TestMainOrders::storeOrder()
{
    OrderEditing editing(f->data, f->settings);
    if (!editing.openNew())
        return -1;
    editing.setLabel(QStringLiteral("1/2026"));
    editing.order().sections.append(SectionRow{QDate(2026, 3, 1), 5000, QStringLiteral("Zagreb")});
    return editing.save().saved ? editing.order().id : -1;
}

void TestMainOrders::newOrderFromTheMenu()
{
    QString caption;
    whenEditorShows([&caption](TNoviNalog &editor) {
        caption = editor.findChild<QAbstractButton *>("btnSnimi")->text();
        editor.findChild<QAbstractButton *>("btnOtkazi")->click();
    });
    mainForm->findChild<QAction *>("actionNovi")->trigger();
    QVERIFY(m_editorShown);
    QCOMPARE(caption, QStringLiteral("Registriraj"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

void TestMainOrders::openOrderSavesAndReports()
{
    const int id = storeOrder();
    QVERIFY(id > 0);
    QCOMPARE(OrderOpener::current(), static_cast<OrderOpener *>(mainForm.get()));
    whenEditorShows([](TNoviNalog &editor) {
        auto *relation = editor.findChild<QLineEdit *>("edRelacija");
        relation->setText(QStringLiteral("Osijek"));
        emit relation->textEdited(relation->text());
        editor.findChild<QAbstractButton *>("btnSnimi")->click();
    });
    QVERIFY(OrderOpener::current()->OpenOrder(id));
    QCOMPARE(f->db.scalar("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}}).toString(),
             QStringLiteral("Osijek"));

    // Cancelled: reported as not saved.
    whenEditorShows([](TNoviNalog &editor) { editor.findChild<QAbstractButton *>("btnOtkazi")->click(); });
    QCOMPARE(mainForm->openOrderResult(id), 2);
    // An order that does not exist is reported and not opened.
    QCOMPARE(mainForm->openOrderResult(9999), 2);
    QCOMPARE(f->prompter.messages, QStringList{QStringLiteral("Pogreška prilikom pristupa podacima!")});
}

void TestMainOrders::orderOfAnotherKindIsNotOpened()
{
    const int id = storeOrder();
    VERIFY_DB(f->db.exec("UPDATE NALOZI SET TIP=1 WHERE IDNALOG=:ID", {{"ID", id}}));
    whenEditorShows([](TNoviNalog &editor) { editor.reject(); });
    QCOMPARE(mainForm->openOrderResult(id), 2);
    QTest::qWait(0);
    QVERIFY(!m_editorShown);
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestMainOrders::vehicleScreenOpensItsLinkedOrder()
{
    const int id = storeOrder();
    TVozilaForm vehicles(f->data);
    vehicles.prepareShowing();
    auto *list = vehicles.findChild<QTableView *>("vehicleList");
    QVERIFY(list);
    // The order's vehicle (MAN TGX, id 11): find its row.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        if (vehicles.currentVehicle() == 11)
            break;
    }
    QCOMPARE(vehicles.currentVehicle(), 11);
    int opened = -1;
    whenEditorShows([&opened](TNoviNalog &editor) {
        opened = editor.editing().order().id;
        editor.reject();
    });
    auto *link = vehicles.findChild<QLabel *>("orderLink");
    emit link->linkActivated(QString::number(id));
    QCOMPARE(opened, id);
}

QTEST_MAIN(TestMainOrders)
#include "tst_mainorders.moc"
