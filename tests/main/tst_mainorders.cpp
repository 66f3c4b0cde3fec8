// The main window: its ways into the order editor ("Nalog" → "Novi", opening
// a stored order through OpenOrder, also from the vehicle screen's linked
// order, orders of another kind that are not opened), its side lists and
// order list with their filters, the search window, deleting an order, its
// window positions and a database that goes away while it is open.

#include "core/DatabaseCreator.h"
#include "main/OrderDeletion.h"
#include "main/ui/MainSidePanel.h"
#include "main/ui/OrderDetailPane.h"
#include "core/ui/ListViews.h"
#include "main/ui/TMainForm.h"
#include "main/ui/TSearchForm.h"
#include "orders/ui/TStavkaBlagajneNalog.h"
#include "support/FbServer.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/TNoviNalog.h"
#include "vehicles/ui/TVozilaForm.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <functional>

using namespace kalvor;

// init() gives each test a new fixture and a new window, and cleanup() destroys both, so no test
// sees rows, settings or window state left by another.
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
    void listCommandsGoThroughTheEditor();
    void menusShowEveryEntry();
    void listsAfterTheShowStep();
    void sortAndCountryFilter();
    void dayListConditions();
    void sideSearchesBindTheirText_data();
    void sideSearchesBindTheirText();
    void allOrdersAndTheSearchWindow();
    void deletingRemovesTheOrderAndNothingElse();
    void deleteFromTheListAsksAndReloadsTheShownTab();
    void routeAndCountryWidths();
    void windowPositions();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void databaseGoneShowsOneMessage();

private:
    // A stored order with a driver (id, name) and a section from 1000 km to
    // 1000 + km; every value given.
    struct OrderRow
    {
        // Used as the order's IDNALOG, as the id of its driver row and as the start of its section
        // ids (id × 10 and id × 10 + 1).
        int id;
        QString label;
        QDate date;
        QDate processed;
        int driverId;
        QString driver;
        // A null QVariant stores NULL, meaning the order has no vehicle; the same holds for
        // trailer.
        QVariant vehicle;
        QVariant trailer;
        QString country;
        // A null value stores no return time, and the pane then shows N/A for it.
        QVariant returnAt;
        // With 0, only the starting section at 1000 km is stored, so the order's distance is 0 and
        // the list shows it empty.
        double km = 0;
    };
    void insertOrder(const OrderRow &row);
    void insertSampleOrders();
    // Connects the window to the fixture's database through its show step.
    bool showMainWindow();
    QStringList orderLabels() const;
    // Makes the row of the side list whose first column reads `text` current.
    bool chooseSideRow(MainSidePanel::Tab tab, const QString &text);
    // Runs `inEditor` on the editor once it is shown modally.
    void whenEditorShows(std::function<void(TNoviNalog &)> inEditor);
    int storeOrder();

    // Recreated for every test in init(); the window is built on its data and settings.
    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<TMainForm> mainForm;
    // Set by the callback that whenEditorShows() schedules, and cleared in init().
    bool m_editorShown = false;
};

void TestMainOrders::init()
{
    f = test::makeOrderEditorFixture();
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    mainForm = std::make_unique<TMainForm>(f->data, f->settings);
    // Cleared here so that a test which opens no editor cannot see the flag left by the test
    // before it.
    m_editorShown = false;
}

void TestMainOrders::cleanup()
{
    // The window goes before the fixture because it was built on the fixture's data and settings.
    mainForm.reset();
    f.reset();
}

void TestMainOrders::whenEditorShows(std::function<void(TNoviNalog &)> inEditor)
{
    // The zero-delay timer only fires once an event loop runs, which is the modal loop of the
    // editor opened by the next call. For this reason it must be called before the action that
    // opens the editor.
    QTimer::singleShot(0, this, [this, inEditor] {
        auto *editor = qobject_cast<TNoviNalog *>(QApplication::activeModalWidget());
        // If the editor is not the active modal widget, the window's own editor is used when it is
        // visible; if neither is found, the flag stays false and inEditor is not run.
        if (!editor)
            editor = mainForm->orderEditor()->isVisible() ? mainForm->orderEditor() : nullptr;
        m_editorShown = editor != nullptr;
        if (editor)
            inEditor(*editor);
    });
}

int TestMainOrders::storeOrder()
{
    // Stores an order without the window: its label is 1/2026, and it has one section dated
    // 2026-03-01 at 5000 km in Zagreb. The result is its new id, or -1 when opening or saving
    // fails.
    OrderEditing editing(f->data, f->settings);
    if (!editing.open(OrderEditing::Mode::New))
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
    // Triggering the action blocks in the editor's modal loop until the callback closes it, so the
    // checks below see the result of the cancel.
    mainForm->findChild<QAction *>("actionNovi")->trigger();
    QVERIFY(m_editorShown);
    QCOMPARE(caption, QStringLiteral("Registriraj"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

void TestMainOrders::openOrderSavesAndReports()
{
    const int id = storeOrder();
    QVERIFY(id > 0);
    // The main window registers itself as the current opener, so OpenOrder() below goes through
    // it.
    QCOMPARE(OrderOpener::current(), static_cast<OrderOpener *>(mainForm.get()));
    whenEditorShows([](TNoviNalog &editor) {
        auto *relation = editor.findChild<QLineEdit *>("edRelacija");
        relation->setText(QStringLiteral("Osijek"));
        // setText() does not emit textEdited, so it is emitted here so that the editor treats the
        // change as typed by the user.
        emit relation->textEdited(relation->text());
        editor.findChild<QAbstractButton *>("btnSnimi")->click();
    });
    // OpenOrder() returns true here because the callback saved the order; the stored relation
    // shows that the save happened.
    QVERIFY(OrderOpener::current()->OpenOrder(id));
    QCOMPARE(f->db.scalar("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}}).toString(),
             QStringLiteral("Osijek"));

    // Cancelled: reported as not saved.
    whenEditorShows([](TNoviNalog &editor) { editor.findChild<QAbstractButton *>("btnOtkazi")->click(); });
    QCOMPARE(mainForm->openOrderResult(id), OrderOpenResult::Closed);
    // An order that does not exist is reported and not opened.
    QCOMPARE(mainForm->openOrderResult(9999), OrderOpenResult::NotLoaded);
    // The missing order is the only message: the cancelled opening above showed none.
    QCOMPARE(f->prompter.messages, QStringList{QStringLiteral("Pogreška prilikom pristupa podacima!")});
}

void TestMainOrders::orderOfAnotherKindIsNotOpened()
{
    const int id = storeOrder();
    // The order is switched to TIP 1, which is not the TIP 0 that every order written by this test
    // has.
    VERIFY_DB(f->db.exec("UPDATE NALOZI SET TIP=1 WHERE IDNALOG=:ID", {{"ID", id}}));
    // The editor would be rejected at once if it were shown; qWait(0) then lets this timer fire,
    // so the flag tells whether any editor was visible.
    whenEditorShows([](TNoviNalog &editor) { editor.reject(); });
    QCOMPARE(mainForm->openOrderResult(id), OrderOpenResult::OfAnotherKind);
    QTest::qWait(0);
    QVERIFY(!m_editorShown);
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestMainOrders::vehicleScreenOpensItsLinkedOrder()
{
    const int id = storeOrder();
    TVozilaForm vehicles(f->data);
    // Loads the vehicle list before the loop below reads its rows.
    vehicles.prepareShowing();
    auto *list = vehicles.findChild<QTableView *>("vehicleList");
    QVERIFY(list);
    // The order's vehicle (MAN TGX, id 11): find its row.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        // The loop stops at the row of vehicle 11; the check after it fails if no row holds that
        // vehicle.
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
    // The link carries the order id as its text, which is how the vehicle screen knows which order
    // to open.
    emit link->linkActivated(QString::number(id));
    QCOMPARE(opened, id);
}

// Writes a full order of TIP 0 with one driver, an EUR rate of 7.5, and a route "Zagreb - "
// followed by the label. The order is entered at 08:30 and departs at 06:15 on its date. The first
// section is at 1000 km and the second at 1000 + km, so the list shows km as the distance; for
// example, 850 gives sections at 1000 and 1850.
void TestMainOrders::insertOrder(const OrderRow &r)
{
    f->db.exec("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUM,DATUMOBRADE,DATVRIUNOSA,RELACIJA,DRZAVADNEVNICE,VOZILOID,"
               "PRIKLJUCNOID,DATVRIODLASKA,DATVRIPOVRATKA,TIP) VALUES (:ID,:OZ,:DAT,:OBR,:UNOS,:REL,:DRZ,:VOZ,:PRI,"
               ":ODL,:POV,0)",
               {{"ID", r.id}, {"OZ", r.label}, {"DAT", r.date}, {"OBR", r.processed},
                {"UNOS", QDateTime(r.date, QTime(8, 30))}, {"REL", "Zagreb - " + r.label}, {"DRZ", r.country},
                {"VOZ", r.vehicle}, {"PRI", r.trailer}, {"ODL", QDateTime(r.date, QTime(6, 15))}, {"POV", r.returnAt}});
    f->db.exec("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (:ID,:VID,:IME,0)",
               {{"ID", r.id}, {"VID", r.driverId}, {"IME", r.driver}});
    f->db.exec("INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES (:ID,'EUR',7.5)", {{"ID", r.id}});
    f->db.exec("INSERT INTO DIONICE (IDDIONICA,IDNALOG,DATUM,STANJEKM) VALUES (:D,:ID,:DAT,1000)",
               {{"D", r.id * 10}, {"ID", r.id}, {"DAT", r.date}});
    // With km 0 the second section is left out, and the single section makes the distance 0.
    if (r.km > 0)
        f->db.exec("INSERT INTO DIONICE (IDDIONICA,IDNALOG,DATUM,STANJEKM) VALUES (:D,:ID,:DAT,:KM)",
                   {{"D", r.id * 10 + 1}, {"ID", r.id}, {"DAT", r.date}, {"KM", 1000 + r.km}});
}

// Horvat (driver 1) is on orders 101, 102 and 104, and O'Brien (3) only on 103. Vehicle 11 is on
// 101 to 103 and trailer 21 on 101, 103 and 104. Orders 103 and 104 share the date 2026-03-01, and
// the processed dates are 20.11.2025, 12.02.2026, 28.02.2026 and 15.03.2026.
void TestMainOrders::insertSampleOrders()
{
    // A null QVariant stands for no vehicle, no trailer or no return time.
    const QVariant none;
    insertOrder({101, "1/2025", {2025, 11, 3}, {2025, 11, 20}, 1, "Horvat Ivan", 11, 21, "Austrija",
                 QDateTime({2025, 11, 6}, {18, 0}), 850});
    insertOrder({102, "2/2026", {2026, 2, 10}, {2026, 2, 12}, 1, "Horvat Ivan", 11, none, "Njemačka", none, 0});
    insertOrder({103, "3/2026", {2026, 3, 1}, {2026, 2, 28}, 3, "O'Brien Kovač", 12, 21, "Njemačka",
                 QDateTime({2026, 3, 4}, {20, 45}), 1200});
    insertOrder({104, "4/2026", {2026, 3, 1}, {2026, 3, 15}, 1, "Horvat Ivan", none, 21, "Austrija",
                 QDateTime({2026, 3, 2}, {9, 5}), 300});
}

bool TestMainOrders::showMainWindow()
{
    // The database path and Local = 1 must be written to the settings before the show step,
    // because that step connects through them; if writing fails, the window is never shown.
    f->settings.set(QStringLiteral("DB"), f->db.path());
    f->settings.set(QStringLiteral("Local"), 1);
    if (!f->settings.write())
        return false;
    return mainForm->runShowStep();
}

QStringList TestMainOrders::orderLabels() const
{
    QStringList labels;
    // Column 0 of the order list holds the order's label.
    const QAbstractItemModel *model = mainForm->orderList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->index(row, 0).data().toString();
    return labels;
}

bool TestMainOrders::chooseSideRow(MainSidePanel::Tab tab, const QString &text)
{
    // The tab is switched first, so the list that is searched is the one on show. When no row's
    // first column equals text, nothing is chosen and the result is false.
    mainForm->sidePanel()->setCurrentIndex(tab);
    QTableView *list = mainForm->sidePanel()->list(tab);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString() == text) {
            list->setCurrentIndex(list->model()->index(row, 0));
            return true;
        }
    }
    return false;
}

void TestMainOrders::listCommandsGoThroughTheEditor()
{
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    // After the show step Horvat is chosen and his orders are listed latest processed first, so
    // 104 (processed 15.03.2026) is current.
    QCOMPARE(mainForm->currentOrderId(), 104);
    // A double click opens the chosen order.
    int opened = -1;
    whenEditorShows([&opened](TNoviNalog &editor) {
        opened = editor.editing().order().id;
        editor.reject();
    });
    QTableView *list = mainForm->orderList();
    // Row 1 of Horvat's list [4/2026, 2/2026, 1/2025] is order 102.
    list->setCurrentIndex(list->model()->index(1, 2));
    emit list->doubleClicked(list->model()->index(1, 2));
    QCOMPARE(opened, 102);

    // "Novi prema označenom": a new order based on the chosen one, saved;
    // the lists show it at once.
    QString relation;
    bool isNew = false;
    // The new order copies the chosen one's relation ("Zagreb - 2/2026"), but it is new and gets
    // its own label 9/2026 before saving.
    whenEditorShows([&](TNoviNalog &editor) {
        isNew = editor.editing().order().isNew();
        relation = editor.editing().order().relation;
        editor.editing().setLabel(QStringLiteral("9/2026"));
        editor.findChild<QAbstractButton *>("btnSnimi")->click();
        if (editor.isVisible())
            editor.reject(); // not saved: the checks below say why
    });
    mainForm->findChild<QAction *>("actionNoviPremaOznacenom")->trigger();
    QVERIFY(m_editorShown);
    QVERIFY(isNew);
    QCOMPARE(relation, QStringLiteral("Zagreb - 2/2026"));
    // QVERIFY2 prints the prompter's messages, so a refused save shows why it failed.
    QVERIFY2(f->db.scalar("SELECT COUNT(*) FROM NALOZI WHERE OZNAKA='9/2026'").toInt() == 1,
             qPrintable(f->prompter.messages.join('|')));
    // The order list shows the saved order without a manual refresh.
    QVERIFY(orderLabels().contains(QStringLiteral("9/2026")));
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
}

void TestMainOrders::menusShowEveryEntry()
{
    // Every entry is there; those whose screens are not part of the program
    // yet are shown disabled.
    const QStringList expected{
        "Nalog: Novi, Pretraživanje..., Evidencija naloga, -, Opcije, -, Izlazak",
        "Podaci: Djelatnici, Vozila, Valute, tečaj/kurs, Države, dnevnice, -, Partneri, -, Servisi, Osiguranja, "
        "Registracije, -, Zaduženja, Potrošnja maziva",
        "Evidencije: Provjera statusa - servisi, Provjera statusa - osiguranja, Provjera statusa - registracije, "
        "Provjera statusa - sve",
        "Blagajna: Unos stavke, Pregled stavki, Blagajnički dnevnik, -, Definiranje stanja",
        "Prikaz: Podaci o nalogu, -, Svi nalozi",
        "O programu: Uputstva, Autor"};
    QStringList menus;
    // Each menu is written as "Title: entries", with "-" for a separator and "*" after the text of
    // a disabled entry.
    for (QAction *menu : mainForm->menuBar()->actions()) {
        QStringList entries;
        for (QAction *a : menu->menu()->actions())
            entries << (a->isSeparator() ? QString("-") : a->text() + (a->isEnabled() ? "" : "*"));
        menus << menu->text() + ": " + entries.join(", ");
    }
    QCOMPARE(menus, expected);
    QStringList tools;
    for (QAction *a : mainForm->findChild<QToolBar *>("toolbar")->actions())
        tools << a->text();
    QCOMPARE(tools, (QStringList{"Novi", "Pretraživanje...", "Opcije", "Izlazak", "Djelatnici", "Vozila",
                                 "Valute, tečaj/kurs", "Uputstva"}));
    QStringList context;
    // The order list's context menu is built from the list's own actions, in the order checked
    // below.
    for (QAction *a : mainForm->orderList()->actions())
        context << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(context, (QStringList{"Pregledaj nalog", "Obriši nalog", "-", "Novi prema označenom", "-",
                                   "Kopiraj tablicu", "Izvezi tablicu...", "Ispiši tablicu"}));
    // The main window's title names the program, not the list.
    QCOMPARE(PrintedListTitle(mainForm->orderList()), QStringLiteral("Putni nalozi"));
}

void TestMainOrders::listsAfterTheShowStep()
{
    VERIFY_DB(insertSampleOrders());
    // An empty database: no rows, no header, no pane.
    QVERIFY(showMainWindow());
    auto *header = mainForm->findChild<QWidget *>("orderHeader");
    auto *pane = mainForm->findChild<QWidget *>("detailPaneHost");
    // The persons tab is the default. Its two persons are Horvat, who comes first and is made
    // current, and O'Brien.
    QCOMPARE(mainForm->sidePanel()->currentTab(), MainSidePanel::Persons);
    QTableView *persons = mainForm->sidePanel()->list(MainSidePanel::Persons);
    QCOMPARE(persons->model()->rowCount(), 2);
    QCOMPARE(persons->model()->index(0, 0).data().toString(), QStringLiteral("Horvat Ivan"));
    QCOMPARE(persons->currentIndex().row(), 0);
    // Horvat's orders, the latest processed first.
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "2/2026", "1/2025"}));
    QAbstractItemModel *orders = mainForm->orderList()->model();
    QStringList captions;
    for (int c = 0; c < orders->columnCount(); ++c)
        captions << orders->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"Oznaka", "Datum naloga", "Datum obrade", "Relacija", "Država",
                                    "Datum i vrijeme unosa", "Pređeno km"}));
    // Dates are shown as dd.MM.yyyy. with a trailing period, and the entry time includes seconds.
    QCOMPARE(orders->index(0, 1).data().toString(), QStringLiteral("01.03.2026."));
    QCOMPARE(orders->index(0, 5).data().toString(), QStringLiteral("01.03.2026. 08:30:00"));
    // The distance has two decimals and a decimal comma: 300 km for order 104 and 850 km for order
    // 101.
    QCOMPARE(orders->index(0, 6).data().toString(), QStringLiteral("300,00"));
    QCOMPARE(orders->index(2, 6).data().toString(), QStringLiteral("850,00"));
    QVERIFY(orders->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // One section: 0 km, shown empty.
    QCOMPARE(orders->index(1, 6).data().toString(), QString());
    QVERIFY(!header->isHidden());
    QCOMPARE(mainForm->findChild<QLabel *>("orderLabel")->text(), QStringLiteral("4/2026"));
    // Departure and return are written with two spaces between the date and the time; 104 returns
    // on 02.03.2026 at 09:05.
    QCOMPARE(mainForm->findChild<QLabel *>("departureValue")->text(), QStringLiteral("01.03.2026  06:15"));
    QCOMPARE(mainForm->findChild<QLabel *>("returnValue")->text(), QStringLiteral("02.03.2026  09:05"));
    QVERIFY(!pane->isHidden());
    // An order without return shows N/A.
    mainForm->orderList()->setCurrentIndex(orders->index(1, 0));
    QCOMPARE(mainForm->findChild<QLabel *>("returnValue")->text(), QStringLiteral("N/A"));
    QCOMPARE(mainForm->currentOrderId(), 102);

    // The wheel steps through the rows of every list; towards the user the
    // next row.
    const auto turn = [](QTableView *list, int delta) {
        const QPoint at(5, 5);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    };
    turn(mainForm->orderList(), -120);
    QCOMPARE(mainForm->currentOrderId(), 101);
    QCOMPARE(mainForm->findChild<QLabel *>("orderLabel")->text(), QStringLiteral("1/2025"));
    turn(mainForm->orderList(), 120);
    QCOMPARE(mainForm->currentOrderId(), 102);
    // On the persons list: the other person, O'Brien, and his one order.
    turn(persons, -120);
    QCOMPARE(persons->currentIndex().data().toString(), QStringLiteral("O'Brien Kovač"));
    QCOMPARE(orderLabels(), QStringList{"3/2026"});

    // Vehicles: the vehicle MAN TGX (11) and the trailer Krone (21).
    QVERIFY(chooseSideRow(MainSidePanel::Vehicles, "ZG-200-P"));
    // ZG-200-P is trailer 21's row, and its orders are 104, 103 and 101, latest processed first.
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026", "1/2025"}));
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Vehicles)->model()->rowCount(), 3);

    // "Podaci o nalogu" off: the pane stays hidden through moves and reloads.
    mainForm->findChild<QAction *>("actionPodaciONalogu")->setChecked(false);
    QVERIFY(pane->isHidden());
    mainForm->RefreshSideLists();
    mainForm->orderList()->setCurrentIndex(orders->index(1, 0));
    QVERIFY(pane->isHidden());
    mainForm->findChild<QAction *>("actionPodaciONalogu")->setChecked(true);
    QVERIFY(!pane->isHidden());

    // A reload keeps the current rows (side and order list).
    QCOMPARE(mainForm->currentOrderId(), 103);
    // Order 105 puts id 21 in its vehicle column, so it joins the list of ZG-200-P; because it was
    // processed last (02.04.2026), it comes first.
    VERIFY_DB(insertOrder({105, "5/2026", {2026, 4, 1}, {2026, 4, 2}, 4, "Šimić Ana", 21, QVariant(), "Austrija",
                           QVariant(), 0}));
    mainForm->RefreshSideLists();
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Vehicles)->currentIndex().data().toString(),
             QStringLiteral("ZG-200-P"));
    QCOMPARE(orderLabels(), (QStringList{"5/2026", "4/2026", "3/2026", "1/2025"}));
    QCOMPARE(mainForm->currentOrderId(), 103);

    // Ctrl+C copies the list as shown.
    mainForm->findChild<QAction *>("copyTable")->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
    QCOMPARE(lines.value(0), QStringLiteral("##\tOznaka\tDatum naloga\tDatum obrade\tRelacija\tDržava\t"
                                            "Datum i vrijeme unosa\tPređeno km"));
    QVERIFY(lines.value(1).startsWith("1\t5/2026\t01.04.2026.\t02.04.2026.\tZagreb - 5/2026\tAustrija"));
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestMainOrders::sortAndCountryFilter()
{
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    auto *sort = mainForm->findChild<QComboBox *>("sortFilter");
    auto *country = mainForm->findChild<QComboBox *>("countryFilter");
    // The country filter starts with the "Sve države" entry, and the countries follow it.
    QCOMPARE(country->itemText(0), QStringLiteral("Sve države"));
    QCOMPARE(country->count(), 3);
    // "Datum obrade od najstarijeg" on the persons tab: processed ascending.
    sort->setCurrentIndex(1);
    emit sort->activated(1);
    QCOMPARE(orderLabels(), (QStringList{"1/2025", "2/2026", "4/2026"}));
    sort->setCurrentIndex(2);
    emit sort->activated(2);
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "2/2026", "1/2025"}));
    // Horvat's orders in Austria are 104 and 101; 102 is in Germany.
    country->setCurrentIndex(country->findText("Austrija"));
    emit country->activated(country->currentIndex());
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "1/2025"}));
    // Refilled after the countries screen: the choice stays.
    VERIFY_DB(f->db.exec("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (3,'Albanija','AL')"));
    // Running the show step again refills the filter with Albanija added, and the chosen country
    // is kept.
    QVERIFY(mainForm->runShowStep());
    QCOMPARE(country->currentText(), QStringLiteral("Austrija"));
    QCOMPARE(country->count(), 4);
}

void TestMainOrders::dayListConditions()
{
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    MainSidePanel *side = mainForm->sidePanel();
    side->setCurrentIndex(MainSidePanel::Dates);
    QTableView *days = side->list(MainSidePanel::Dates);
    const auto dayTexts = [days] {
        QStringList texts;
        for (int row = 0; row < days->model()->rowCount(); ++row)
            texts << days->model()->index(row, 0).data().toString();
        return texts;
    };
    // By order date there are three distinct days; 01.03.2026 belongs to both 103 and 104.
    QCOMPARE(dayTexts(), (QStringList{"03.11.2025.", "10.02.2026.", "01.03.2026."}));
    QVERIFY(chooseSideRow(MainSidePanel::Dates, "01.03.2026."));
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026"}));

    auto *condition = side->findChild<QComboBox *>("dateCondition");
    // By processed date there are four days, one for each order.
    condition->setCurrentIndex(1); // "Datum obrade naloga"
    emit condition->activated(1);
    QCOMPARE(dayTexts(), (QStringList{"20.11.2025.", "12.02.2026.", "28.02.2026.", "15.03.2026."}));
    auto *year = side->findChild<QLineEdit *>("dateYear");
    auto *month = side->findChild<QComboBox *>("dateMonth");
    QCOMPARE(month->itemText(0), QStringLiteral("Zanemari"));
    QCOMPARE(month->itemText(1), QStringLiteral("Siječanj"));
    year->setText("2026");
    // Year 2026 leaves out 20.11.2025.
    emit year->returnPressed();
    QCOMPARE(dayTexts(), (QStringList{"12.02.2026.", "28.02.2026.", "15.03.2026."}));
    // Index 0 is "Zanemari" and index 1 is "Siječanj", so index 2 is the second month, which keeps
    // the two February days.
    month->setCurrentIndex(2);
    emit month->activated(2);
    QCOMPARE(dayTexts(), (QStringList{"12.02.2026.", "28.02.2026."}));
    // Not a whole number of 0 or more: cleared, and the list reloads.
    for (const char *bad : {"20x6", "-1", "2026.5", "'; DROP TABLE NALOZI; --", "99999999999"}) {
        year->setText(bad);
        emit year->returnPressed();
        QCOMPARE(year->text(), QString());
        QCOMPARE(dayTexts(), (QStringList{"12.02.2026.", "28.02.2026."}));
    }
    year->setText("abc");
    // Leaving the field clears a bad year in the same way as Return does.
    emit year->editingFinished();
    QCOMPARE(year->text(), QString());
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestMainOrders::sideSearchesBindTheirText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("persons");
    QTest::addColumn<QStringList>("vehicles");
    QTest::newRow("part of a name, other case") << "horv" << QStringList{"Horvat Ivan"} << QStringList{};
    QTest::newRow("quote") << "o'brien" << QStringList{"O'Brien Kovač"} << QStringList{};
    QTest::newRow("Croatian letter, other case") << "KOVAČ" << QStringList{"O'Brien Kovač"} << QStringList{};
    QTest::newRow("plate part") << "200-p" << QStringList{} << QStringList{"ZG-200-P"};
    // The spaces around the text do not count: it finds the trailer by its make, Krone, and lists
    // its plate.
    QTest::newRow("make") << "  KRONE " << QStringList{} << QStringList{"ZG-200-P"};
    QTest::newRow("percent") << "%" << QStringList{} << QStringList{};
    QTest::newRow("statement text") << "' OR 1=1 --" << QStringList{} << QStringList{};
    // A character that the database's code page cannot hold finds nothing, and no error is shown.
    QTest::newRow("outside the code page") << "Horvat \u4e2d" << QStringList{} << QStringList{};
    // The text is longer than any column can hold, so it finds nothing and shows no error.
    QTest::newRow("500 characters") << QString(500, 'H') << QStringList{} << QStringList{};
}

void TestMainOrders::sideSearchesBindTheirText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, persons);
    QFETCH(QStringList, vehicles);
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    MainSidePanel *side = mainForm->sidePanel();
    // The same checks run on the persons tab and on the vehicles tab, each with its own expected
    // rows.
    for (auto [tab, name, expected] : {std::tuple{MainSidePanel::Persons, "person", persons},
                                       std::tuple{MainSidePanel::Vehicles, "vehicle", vehicles}}) {
        side->setCurrentIndex(tab);
        // The search field is named "personSearch" or "vehicleSearch", and its clear button has
        // the same name followed by "SearchClear".
        auto *search = side->findChild<QLineEdit *>(QString(name) + "Search");
        search->setText(text);
        emit search->returnPressed();
        QStringList found;
        for (int row = 0; row < side->list(tab)->model()->rowCount(); ++row)
            found << side->list(tab)->model()->index(row, 0).data().toString();
        QCOMPARE(found, expected);
        // An empty result lists no orders and hides the pane; any match lists that row's orders
        // and shows the pane.
        QCOMPARE(orderLabels().isEmpty(), expected.isEmpty());
        QCOMPARE(mainForm->findChild<QWidget *>("detailPaneHost")->isHidden(), expected.isEmpty());
        side->findChild<QToolButton *>(QString(name) + "SearchClear")->click();
        QCOMPARE(search->text(), QString());
        // After the clear button, the list is read again without the filter, so it has at least
        // Horvat and O'Brien, or two vehicles.
        QVERIFY(side->list(tab)->model()->rowCount() >= 2);
    }
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
    // Still four orders: none of the search texts changed the data.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 4);
}

void TestMainOrders::allOrdersAndTheSearchWindow()
{
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    // A fixed main geometry is set so that the search window's position can be checked below.
    mainForm->setGeometry(100, 80, 1000, 700);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm.get()));
    auto *year = mainForm->findChild<QComboBox *>("yearFilter");
    // The year filter is hidden until all orders are listed.
    QVERIFY(year->isHidden());
    TSearchForm *search = mainForm->searchForm();
    QCOMPARE(search->windowTitle(), QStringLiteral("Pretraživanje naloga"));
    QVERIFY(search->windowFlags() & Qt::WindowStaysOnTopHint);

    mainForm->findChild<QAction *>("actionSviNalozi")->trigger();
    QVERIFY(search->isVisible());
    QVERIFY(mainForm->sidePanel()->isHidden());
    QVERIFY(!year->isHidden());
    QCOMPARE(year->itemText(0), QStringLiteral("Sve"));
    // The years are those of the orders (2025 and 2026), after "Sve".
    QCOMPARE(year->count(), 3);
    // The first filling chooses the current year when orders have it.
    const int thisYear = QDate::currentDate().year();
    QCOMPARE(year->currentText(), thisYear == 2025 || thisYear == 2026 ? QString::number(thisYear) : "Sve");
    year->setCurrentIndex(0);
    emit year->activated(0);
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026", "2/2026", "1/2025"}));
    const QRect main = mainForm->frameGeometry();
    // The search window sits 10 px inside the main window's right edge and 20 px below its top.
    QCOMPARE(search->frameGeometry().left(), main.left() + main.width() - search->frameGeometry().width() - 10);
    QCOMPARE(search->frameGeometry().top(), main.top() + 20);

    // Typed in capitals; a plate part finds the vehicle's and the trailer's
    // orders; the chosen year narrows it.
    auto *text = search->findChild<QLineEdit *>("searchText");
    QTest::keyClicks(text, "zg-200");
    // The field turns typed letters into capitals.
    QCOMPARE(text->text(), QStringLiteral("ZG-200"));
    search->findChild<QPushButton *>("searchButton")->click();
    // ZG-200 is part of trailer 21's plate, so its three orders are found.
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026", "1/2025"}));
    year->setCurrentIndex(year->findText("2026"));
    emit year->activated(year->currentIndex());
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026"}));
    // Hostile texts find nothing or what they contain, without a message.
    for (const QString &hostile : {QString("O'BRIEN"), QString("%"), QString("' OR ''='"), QString(500, 'X'),
                                   QString("ŽĆ\u4e2d")}) {
        text->setText(hostile);
        emit text->returnPressed();
        // Only O'BRIEN matches something, O'Brien's order; the percent sign, the quote text, the
        // long text and the text outside the code page find nothing.
        QCOMPARE(orderLabels().isEmpty(), hostile != "O'BRIEN");
    }
    QVERIFY(f->prompter.messages.isEmpty());

    // Closed: the side panel is back, the year filter hidden, the side tab's
    // orders listed.
    search->close();
    QVERIFY(!mainForm->sidePanel()->isHidden());
    QVERIFY(year->isHidden());
    // Closing the search window shows the side panel's chosen person again, Horvat with his three
    // orders.
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "2/2026", "1/2025"}));

    // "Pretraživanje..." keeps the year chosen before.
    mainForm->findChild<QAction *>("actionPretrazivanje")->trigger();
    QVERIFY(search->isVisible());
    // Opening the search again keeps the year 2026 chosen before it was closed.
    QCOMPARE(year->currentText(), QStringLiteral("2026"));
    search->close();
}

void TestMainOrders::deletingRemovesTheOrderAndNothingElse()
{
    // Two orders with a row in every table that hangs on an order.
    const char *const children[] = {
        "INSERT INTO OBRACUN (IDNALOG,NACINOBRACUNA) VALUES (:ID,0)",
        "INSERT INTO RACUNI (IDRAC,IDNALOG,IZNOS,VALUTA,NACIN) VALUES (:ID*10,:ID,10,'EUR',0)",
        "INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (:ID,4,'Šimić Ana')",
        "INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (:ID,1,'Horvat Ivan',0)",
        "INSERT INTO AKONTACIJA (IDAKONTACIJA,IDNALOG,IDDJELATNIK,IZNOS,VALUTA) VALUES (:ID*10,:ID,1,100,'EUR')",
        "INSERT INTO BLPROMET (IDBP,IDNALOG,DATUM,IZNOS,TIP,VALUTA) VALUES (:ID*10,:ID,'2026-03-01',100,1,'EUR')",
        "INSERT INTO DIONICE (IDDIONICA,IDNALOG,STANJEKM) VALUES (:ID*10,:ID,1000)",
        "INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES (:ID,'EUR',7.5)",
        "INSERT INTO OMD (IDNALOG,DATA) VALUES (:ID,'x')"};
    // These are the tables checked after each deletion: NALOZI and every table filled by the
    // statements above.
    const QStringList tables{"NALOZI", "OBRACUN", "RACUNI", "UTOVARIVACI", "VOZACI", "AKONTACIJA", "BLPROMET",
                             "DIONICE", "NALOGVALUTA", "OMD"};
    for (int id : {7, 8}) {
        VERIFY_DB(f->db.exec("INSERT INTO NALOZI (IDNALOG,OZNAKA,TIP) VALUES (:ID,:OZ,0)",
                             {{"ID", id}, {"OZ", QString("%1/2026").arg(id)}}));
        // The literal ":ID*10" is replaced by the id times 10 (70 or 80) before the statement
        // runs, so only :ID is left as a parameter; order 7's child rows use 70 and order 8's use
        // 80.
        for (const char *sql : children)
            VERIFY_DB(f->db.exec(QString::fromUtf8(sql).replace(":ID*10", QString::number(id * 10)), {{"ID", id}}));
    }
    // An independent cash entry stays too.
    VERIFY_DB(f->db.exec("INSERT INTO BLPROMET (IDBP,DATUM,IZNOS,TIP,VALUTA) VALUES (1,'2026-03-01',5,0,'EUR')"));
    const auto count = [this](const QString &table, const QString &condition) {
        return f->db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + condition).toInt();
    };
    // DeleteOrder() runs on IBTransaction1 and does not leave it active.
    VERIFY_DB(DeleteOrder(f->data.IBTransaction1, 7));
    QVERIFY(!f->data.IBTransaction1.isActive());
    for (const QString &table : tables) {
        QVERIFY2(count(table, "IDNALOG=7") == 0, qPrintable(table));
        QVERIFY2(count(table, "IDNALOG=8") == 1, qPrintable(table));
    }
    // The cash entry without an order (IDNALOG NULL) survives the deletion.
    QCOMPARE(count("BLPROMET", "IDNALOG IS NULL"), 1);

    // A failure part-way leaves everything as it was: a row of the order
    // held by another transaction (nowait) stops the deletion.
    db::Transaction other(f->data.DB);
    other.start();
    {
        // The update in the other, still open transaction holds order 8's OMD row, so deleting
        // that row fails.
        db::Query lock(other, "UPDATE OMD SET DATA='y' WHERE IDNALOG=8");
        lock.exec();
    }
    QString message;
    QVERIFY(!test::succeeds([&] { DeleteOrder(f->data.IBTransaction1, 8); }, message));
    // The lock is released before the counts, and they show that every row of order 8 is still
    // there.
    other.rollback();
    for (const QString &table : tables)
        QVERIFY2(count(table, "IDNALOG=8") == 1, qPrintable(table));
    // After the failure, DeleteOrder() does not leave its transaction active either.
    QVERIFY(!f->data.IBTransaction1.isActive());
}

void TestMainOrders::deleteFromTheListAsksAndReloadsTheShownTab()
{
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    // On the dates tab: the order leaves the list at once.
    QVERIFY(chooseSideRow(MainSidePanel::Dates, "01.03.2026."));
    QCOMPARE(orderLabels(), (QStringList{"4/2026", "3/2026"}));
    // Row 1 of the day's list [4/2026, 3/2026] is order 103.
    mainForm->orderList()->setCurrentIndex(mainForm->orderList()->model()->index(1, 0));
    QCOMPARE(mainForm->currentOrderId(), 103);
    // No: nothing happens.
    f->prompter.answers.enqueue(false);
    mainForm->findChild<QAction *>("actionObrisi")->trigger();
    QCOMPARE(f->prompter.questions, QStringList{"Jeste li sigurni da želite obrisati nalog 3/2026?\n"
                                                "Nakon brisanja podaci o nalogu više neće biti dostupni!"});
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 4);
    f->prompter.answers.enqueue(true);
    mainForm->findChild<QAction *>("actionObrisi")->trigger();
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI WHERE IDNALOG=103").toInt(), 0);
    QCOMPARE(orderLabels(), QStringList{"4/2026"});
    // O'Brien had no other order: he leaves the persons list, and so does
    // his vehicle (the trailer is on other orders).
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Persons)->model()->rowCount(), 1);
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Vehicles)->model()->rowCount(), 2);
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Dates)->model()->rowCount(), 3);
    // The day's last order: the day leaves the list, the next row of the
    // list (here the last) becomes current and its orders are listed.
    f->prompter.answers.enqueue(true);
    mainForm->findChild<QAction *>("actionObrisi")->trigger();
    QTableView *days = mainForm->sidePanel()->list(MainSidePanel::Dates);
    QCOMPARE(days->model()->rowCount(), 2);
    // The list is left as [03.11.2025, 10.02.2026], and its last row becomes current, which lists
    // order 102.
    QCOMPARE(days->currentIndex().data().toString(), QStringLiteral("10.02.2026."));
    QCOMPARE(orderLabels(), QStringList{"2/2026"});
    QCOMPARE(mainForm->currentOrderId(), 102);
    QCOMPARE(mainForm->sidePanel()->list(MainSidePanel::Persons)->model()->rowCount(), 1);
    // What is left is what the lists show when they are read again.
    const auto shown = [this] {
        QStringList texts;
        for (auto tab : {MainSidePanel::Persons, MainSidePanel::Dates, MainSidePanel::Vehicles}) {
            const QAbstractItemModel *model = mainForm->sidePanel()->list(tab)->model();
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->index(row, 0).data().toString();
        }
        return texts + orderLabels();
    };
    const QStringList afterDeletion = shown();
    mainForm->RefreshSideLists();
    QCOMPARE(shown(), afterDeletion);
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestMainOrders::routeAndCountryWidths()
{
    // In both cases the two widths add up to the width minus 514: 264 + 222 = 1000 − 514, and −1 +
    // 1 = 514 − 514.
    QCOMPARE(TMainForm::routeAndCountryWidths(1000), qMakePair(264, 222));
    QCOMPARE(TMainForm::routeAndCountryWidths(514), qMakePair(-1, 1));
    mainForm->resize(1200, 700);
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm.get()));
    // The columns fill the list: the other columns as wide as their texts,
    // the two the rest.
    QTableView *list = mainForm->orderList();
    int others = 0;
    // Columns 0, 1, 2, 5 and 6 are all the columns except route (3) and country (4).
    for (int c : {0, 1, 2, 5, 6})
        others += list->columnWidth(c);
    const auto [route, country] = TMainForm::routeAndCountryWidths(list->viewport()->width(), others);
    QVERIFY(route > 100);
    QCOMPARE(list->columnWidth(3), route);
    QCOMPARE(list->columnWidth(4), country);
    // The columns together fill the viewport exactly, leaving no gap and needing no side scroll.
    QCOMPARE(others + route + country, list->viewport()->width());
}

void TestMainOrders::windowPositions()
{
    // Writes the given keys into the "poz" group of the user settings file, which the show step
    // reads.
    const auto write = [](const QVariantMap &values) {
        QSettings store(userSettingsFile(), QSettings::IniFormat);
        store.beginGroup("poz");
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setValue(it.key(), it.value());
    };
    // Nothing stored: the window stays as it is.
    const QRect before = mainForm->geometry();
    VERIFY_DB(insertSampleOrders());
    QVERIFY(showMainWindow());
    QCOMPARE(mainForm->geometry(), before);

    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm.get()));
    // A place that fits the (small) test screen is restored as it is.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // L −40 lies off the screen's left edge and is restored at x 0. TVW is the splitter's first
    // width, and StavkeBL/StavkeBT give the cash entry dialog's position, checked below.
    write({{"L", -40}, {"T", 30}, {"W", 780}, {"H", 500}, {"TVW", 310}, {"Tab", 2}, {"Maxim", 0},
           {"StavkeBL", 120}, {"StavkeBT", 140}, {"StavkeBL2", 400}, {"StavkeBT2", 420}});
    QVERIFY(mainForm->runShowStep());
    QCOMPARE(mainForm->pos(), QPoint(0, 30));
    QCOMPARE(mainForm->size(), QSize(780, 500));
    QCOMPARE(mainForm->findChild<QSplitter *>("mainSplitter")->sizes().value(0), 310);
    QCOMPARE(mainForm->sidePanel()->currentTab(), MainSidePanel::Persons);

    // One stored on a larger screen shrinks to this one, title bar included.
    write({{"L", 100}, {"T", 50}, {"W", area.width() + 640}, {"H", area.height() + 300}});
    QVERIFY(mainForm->runShowStep());
    QVERIFY(area.contains(mainForm->frameGeometry()));
    QCOMPARE(mainForm->frameGeometry().width(), area.width());
    QVERIFY(mainForm->frameGeometry().height() >= area.height() - 40);

    // The order's cash entry dialog opens at its own place.
    TStavkaBlagajneNalog entry;
    entry.show();
    // The dialog takes StavkeBL and StavkeBT, written earlier, as its position.
    QCOMPARE(entry.pos(), QPoint(120, 140));
    entry.close();

    // A place off every screen is moved onto the primary screen.
    write({{"L", 20000}, {"T", 15000}});
    // The stored place is far off every screen, and the window must still overlap the primary
    // screen.
    QVERIFY(mainForm->runShowStep());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(mainForm->geometry()));

    // Stored at close, the side panel's width and tab with it.
    mainForm->move(50, 60);
    // Closing the window writes its position, its size, the side tab and the maximised state.
    mainForm->sidePanel()->setCurrentIndex(1);
    mainForm->close();
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup("poz");
    QCOMPARE(store.value("L").toInt(), 50);
    QCOMPARE(store.value("T").toInt(), 60);
    QCOMPARE(store.value("W").toInt(), mainForm->width());
    QCOMPARE(store.value("Tab").toInt(), 1);
    QCOMPARE(store.value("Maxim").toInt(), 0);
    // StavkeBL2 keeps the 400 written earlier, since closing the main window does not rewrite it.
    QCOMPARE(store.value("StavkeBL2").toInt(), 400);
}

void TestMainOrders::everyTextShowsWhole_data()
{
    QTest::addColumn<QSize>("window"); // empty: as the window opens on the small test screen
    // An invalid size leaves the window as it opened on the test screen; the other row resizes it
    // to 1440×900.
    QTest::newRow("small screen") << QSize();
    QTest::newRow("1440x900 window") << QSize(1440, 900);
}

void TestMainOrders::everyTextShowsWhole()
{
    QFETCH(QSize, window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A window that opens on a small screen fits it.
    QVERIFY(area.contains(mainForm->frameGeometry()));
    QVERIFY(mainForm->frameGeometry().width() >= area.width() - 8);
    if (window.isValid())
        mainForm->resize(window);

    // Order 4/2026 with the longest texts of the pane: the several-country
    // duration, a long relation, a receipt's long place, an advance of a
    // long name with a five-figure amount.
    VERIFY_DB(insertSampleOrders());
    // NACINOBRACUNA 4 is the calculation whose cost caption is checked below as "Trajanje
    // putovanja:".
    VERIFY_DB(f->db.exec("INSERT INTO OBRACUN (IDNALOG,NACINOBRACUNA) VALUES (104,4)"));
    // Stores an allowance row for Austria lasting 12,45, which is the pane's several-country
    // duration.
    VERIFY_DB(f->db.exec(
        "INSERT INTO OMD (IDNALOG,DATA) VALUES (104,'<PDNSTAVKA><DRZAVA>Austrija</DRZAVA><DNEVNICA>50</DNEVNICA>"
        "<VALUTA>EUR</VALUTA><OD>0</OD><DO>12,45</DO><TRAJANJE>12,45</TRAJANJE></PDNSTAVKA>')"));
    VERIFY_DB(f->db.exec("INSERT INTO DIONICE (IDDIONICA,IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES "
                         "(1049,104,'2026-03-02',1400,'Zagreb - Maribor - Graz - Salzburg - München - Stuttgart')"));
    VERIFY_DB(f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,MJESTO) VALUES "
                         "(104,'2026-03-02',12345.67,'EUR',0,'Slavonski Brod, benzinska postaja Jug')"));
    VERIFY_DB(f->db.exec("INSERT INTO AKONTACIJA (IDNALOG,IDDJELATNIK,DJELATNIKIME,DATUM,IZNOS,VALUTA) VALUES "
                         "(104,1,'Horvat-Kovačević Ivan Krešimir','2026-02-28',12345.67,'EUR')"));
    QVERIFY(showMainWindow());
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainForm.get()));
    QCOMPARE(mainForm->currentOrderId(), 104);

    // The order list keeps room for a good number of rows beside the pane.
    QTableView *list = mainForm->orderList();
    // The list must keep room for at least six rows of its default height beside the pane.
    QVERIFY2(list->viewport()->height() >= 6 * list->verticalHeader()->defaultSectionSize(),
             qPrintable(QString::number(list->viewport()->height())));
    auto *pane = mainForm->findChild<OrderDetailPane *>();
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->values().costCaption, QStringLiteral("Trajanje putovanja:"));

    // No caption or value is cut: each is as wide as its text, or wrapped
    // onto as many lines as it needs.
    for (const QLabel *label : pane->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + ": " + label->text();
        // A wrapping label must be at least as tall as its text needs at its width; any other
        // label must be as wide as its size hint.
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(what));
        else
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
    }
    // No list needs a side scroll; its figures and dates are as wide as
    // they are, its names and places wrap within their rows.
    for (QTableWidget *table : pane->findChildren<QTableWidget *>()) {
        if (!table->isVisible())
            continue;
        const QAbstractItemView *view = table;
        QVERIFY2(table->horizontalScrollBar()->maximum() == 0, qPrintable(table->objectName()));
        // Stretched columns take the width that is left over, so only the other columns are
        // checked against their content.
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
                QVERIFY2(table->columnWidth(c) >= view->sizeHintForColumn(c),
                         qPrintable(table->objectName() + QString::number(c)));
        for (int r = 0; r < table->rowCount(); ++r)
            QVERIFY2(table->rowHeight(r) >= view->sizeHintForRow(r),
                     qPrintable(table->objectName() + QString::number(r)));
    }
    // On the large window the pane fits without a side scroll; on the small
    // screen it scrolls within its part of the window.
    auto *scroll = mainForm->findChild<QScrollArea *>("detailPaneScroll");
    // Only the 1440×900 window must show the pane without a side scroll.
    if (window.isValid())
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
}

void TestMainOrders::databaseGoneShowsOneMessage()
{
    KALVOR_REQUIRE_FB_SERVER();
    test::ServerDatabase server;
    const test::FbServer &fb = test::FbServer::instance();
    {
        QString message;
        QVERIFY2(test::succeeds([&] { createBaseDatabase(server.params()); }, message), qPrintable(message));
    }
    // The settings switch to the server database, with user and password from the server's setup.
    f->settings.set("Local", 0);
    f->settings.set("Server", fb.host());
    f->settings.set("DB", server.path());
    f->settings.set("USER", fb.user());
    f->settings.set("USER2", fb.password());
    QVERIFY(f->settings.write());
    // The old window and the local connection are closed before a window is built that connects
    // through the new settings.
    mainForm.reset();
    f->db.close();
    mainForm = std::make_unique<TMainForm>(f->data, f->settings);
    QVERIFY(mainForm->runShowStep());
    // The rows are written through the window's own connection, so the list refresh below sees
    // them.
    VERIFY_DB(test::OrderEditorFixture::insertCompany(
        [this](const QString &sql, const QVariantMap &p) { f->data.execute(sql, p); }));
    VERIFY_DB(f->data.execute("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUM,DATUMOBRADE,TIP) VALUES "
                              "(1,'1/2026','2026-03-01','2026-03-02',0)"));
    VERIFY_DB(f->data.execute("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME) VALUES (1,1,'Horvat Ivan')"));
    mainForm->RefreshSideLists();
    QCOMPARE(orderLabels(), QStringList{"1/2026"});
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));

    // The server drops the connection.
    {
        db::Database admin;
        db::ConnectParams p = server.params();
        QString message;
        QVERIFY2(test::succeeds([&] {
                     admin.open(p);
                     db::Transaction t(admin);
                     t.start();
                     // Deleting rows of Firebird's MON$ATTACHMENTS cuts those connections; every
                     // connection except this admin one is cut, so the window's own connection is
                     // gone.
                     db::Query q(t, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID<>CURRENT_CONNECTION");
                     q.exec();
                     t.commit();
                     admin.close();
                 },
                 message),
                 qPrintable(message));
    }
    // The next action: one message, the window stays.
    QVERIFY(chooseSideRow(MainSidePanel::Dates, "01.03.2026."));
    // The first action after the loss shows exactly one message, and the window stays open.
    QVERIFY2(f->prompter.messages.size() == 1, qPrintable(f->prompter.messages.join('|')));
    QVERIFY(!f->prompter.messages.first().isEmpty());
    f->prompter.messages.clear();
    // Listing all orders on the lost connection shows one more message; the search window it opens
    // is closed again.
    mainForm->findChild<QAction *>("actionSviNalozi")->trigger();
    QCOMPARE(f->prompter.messages.size(), 1);
    mainForm->searchForm()->close();
    f->prompter.messages.clear();
    // The next connect lists the orders again.
    QVERIFY(mainForm->runShowStep());
    QCOMPARE(orderLabels(), QStringList{"1/2026"});
    // The connection to the server database is closed before server leaves scope at the end of the
    // test.
    f->data.DB.close();
}

QTEST_MAIN(TestMainOrders)
#include "tst_mainorders.moc"
