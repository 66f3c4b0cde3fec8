/*
 * Tests the vehicle list screen TVozilaForm against a fixture database made fresh for each test:
 * the list of vehicles, its kind filter and "only active" box with the four counters, the note and
 * odometer panels of the current vehicle, the vehicle selector on the records tab, and adding and
 * deleting vehicles. prepareShowing loads the lists and must run before any widget is read; after
 * it, changing a filter widget updates the list and counters with no further call. Widgets are
 * found by object name. The fixture's prompter hands out queued answers to the screen's questions
 * and records every question and message, which the tests compare.
 */
#include "vehicles/VehicleFixture.h"
#include "vehicles/ui/TVozilaForm.h"
#include "vehicles/ui/TVoziloForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kalvor;

// "Pregled vozila - unos i pregled ": the list with its filters and
// counters, the odometer panel, the selector, adding and deleting.
class TestVehiclesScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listColumnsAndOrder();
    void filtersAndCounters_data();
    void filtersAndCounters();
    void emptyListClearsThePanels();
    void selectorLeavesOutTrailers();
    void odometerPanel_data();
    void odometerPanel();
    void refreshKeepsTheCurrentVehicle();
    void deleteAsks_data();
    void deleteAsks();
    void addThroughTheDialog();
    void staysOnTheScreen();

private:
    QTableView *list() { return screen->findChild<QTableView *>("vehicleList"); }
    QStringList shownPlates(QTableView *view, int column);
    QString label(const char *name) { return screen->findChild<QLabel *>(name)->text(); }
    void addFleet();

    std::unique_ptr<test::VehicleFixture> f;
    std::unique_ptr<TVozilaForm> screen;
};

void TestVehiclesScreen::init()
{
    f = test::makeVehicleFixture();
    // The screen takes the fixture's data module, so it is built only when a fixture was made.
    if (f)
        screen = std::make_unique<TVozilaForm>(f->data);
}

void TestVehiclesScreen::cleanup()
{
    // Destroyed in reverse order of creation, the screen before the fixture whose data it was
    // built on.
    screen.reset();
    f.reset();
}

QStringList TestVehiclesScreen::shownPlates(QTableView *view, int column)
{
    QStringList plates;
    // Reads the shown text of one column for every row in the view's order, so it serves for any
    // column, not just plates.
    for (int r = 0; r < view->model()->rowCount(); ++r)
        plates << view->model()->index(r, column).data().toString();
    return plates;
}

// Lorries A (active), B (flag NULL), C (inactive); trailer D; car E
// (inactive); F of kind 4; bus G (flag NULL).
void TestVehiclesScreen::addFleet()
{
    // Totals: seven vehicles, five counted active (A, B, D, F and G, NULL counting as active);
    // kinds 0 to 4 each appear, kind 0 three times.
    f->addVehicle(1, "A", "A-1", 0, 1);
    f->addVehicle(2, "B", "B-1", 0, QVariant());
    f->addVehicle(3, "C", "C-1", 0, 0);
    f->addVehicle(4, "D", "D-1", 1, 1);
    f->addVehicle(5, "E", "E-1", 2, 0);
    f->addVehicle(6, "F", "F-1", 4, 1);
    f->addVehicle(7, "G", "G-1", 3, QVariant());
}

void TestVehiclesScreen::listColumnsAndOrder()
{
    VERIFY_DB({
        f->db.exec("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,MASA,NOSIVOST,UKUPNAMASA,VRSTA,GARBR,AKTIVNOALL) "
                   "VALUES (40,'Volvo FH','ZG-2',7500,0,40000,0,'12',1)");
        f->addVehicle(30, "MAN", "ZG-9", 1);
        f->addVehicle(20, "MAN", "ZG-1", 3);
    });
    screen->prepareShowing();
    QAbstractItemModel *m = list()->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"#", "Garažni broj", "Marka i tip vozila", "Oznaka", "Masa (kg)", "Nosivost (kg)",
                                  "Uk.masa (kg)", "Vrsta"}));
    // Column 0 counts rows 1 to 3, and column 7 shows each kind by its plural name.
    QCOMPARE(shownPlates(list(), 3), (QStringList{"ZG-1", "ZG-9", "ZG-2"}));
    QCOMPARE(shownPlates(list(), 0), (QStringList{"1", "2", "3"}));   // position, not IDVOZ
    QCOMPARE(shownPlates(list(), 7), (QStringList{"Autobusi", "Priključna vozila", "Kamioni"}));
    QCOMPARE(m->index(2, 1).data().toString(), QString("12"));
    // Masses show with two decimals, a point for thousands and a comma for decimals.
    QCOMPARE(m->index(2, 4).data().toString(), QString("7.500,00"));
    QCOMPARE(m->index(2, 6).data().toString(), QString("40.000,00"));
    // The screen opens unfiltered.
    QCOMPARE(screen->findChild<QComboBox *>("kindFilter")->currentText(), QString("Sva vozila"));
    QVERIFY(!screen->findChild<QCheckBox *>("onlyActive")->isChecked());
}

void TestVehiclesScreen::filtersAndCounters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<QStringList>("plates");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("shownActive");

    const QStringList all{"A-1", "B-1", "C-1", "D-1", "E-1", "F-1", "G-1"};
    // Filter item 5 is "all kinds" and items 0 to 4 pick VRSTA 0 to 4.
    QTest::newRow("all kinds") << 5 << false << all << 7 << 5;
    QTest::newRow("all kinds, active") << 5 << true << QStringList{"A-1", "B-1", "D-1", "F-1", "G-1"} << 7 << 5;
    // countTotal and countActive stay 7 and 5 for the whole table; countShown counts the kind
    // filter alone and ignores the active box, so "lorries, active" lists two plates yet shows 3,
    // while countShownActive counts active ones of that kind (A and B give 2).
    QTest::newRow("lorries") << 0 << false << QStringList{"A-1", "B-1", "C-1"} << 3 << 2;
    QTest::newRow("lorries, active (NULL counts)") << 0 << true << QStringList{"A-1", "B-1"} << 3 << 2;
    QTest::newRow("trailers") << 1 << false << QStringList{"D-1"} << 1 << 1;
    // E is the only car and inactive: nothing is listed, yet countShown is 1 and countShownActive
    // 0.
    QTest::newRow("cars, active") << 2 << true << QStringList{} << 1 << 0;
    QTest::newRow("buses, active (NULL counts)") << 3 << true << QStringList{"G-1"} << 1 << 1;
    QTest::newRow("Ostao") << 4 << false << QStringList{"F-1"} << 1 << 1;
}

void TestVehiclesScreen::filtersAndCounters()
{
    QFETCH(int, kind);
    QFETCH(bool, onlyActive);
    QFETCH(QStringList, plates);
    QFETCH(int, shown);
    QFETCH(int, shownActive);

    VERIFY_DB(addFleet());
    screen->prepareShowing();
    screen->findChild<QComboBox *>("kindFilter")->setCurrentIndex(kind);
    screen->findChild<QCheckBox *>("onlyActive")->setChecked(onlyActive);

    QCOMPARE(shownPlates(list(), 3), plates);
    QCOMPARE(label("countTotal"), QString("7"));
    QCOMPARE(label("countActive"), QString("5"));
    QCOMPARE(label("countShown"), QString::number(shown));
    QCOMPARE(label("countShownActive"), QString::number(shownActive));
    QVERIFY(f->prompter.messages.isEmpty());

    // Switching "Samo aktivna" back leaves "Prikazano vozila:" as it was.
    screen->findChild<QCheckBox *>("onlyActive")->setChecked(!onlyActive);
    QCOMPARE(label("countShown"), QString::number(shown));
    QVERIFY(label("countShownActive").toInt() <= label("countShown").toInt());
}

void TestVehiclesScreen::emptyListClearsThePanels()
{
    // One vehicle with a note and no active flag, so the note and odometer panels have something
    // to show.
    VERIFY_DB(f->db.exec("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA,NAPOMENA) VALUES (1,'MAN','ZG-1',0,'Gume')"));
    screen->prepareShowing();
    QCOMPARE(screen->findChild<QPlainTextEdit *>("vehicleNote")->toPlainText(), QString("Gume"));
    QVERIFY(!screen->findChild<QWidget *>("odometerPanel")->isHidden());

    // Item 4 matches no row, so the list empties, both panels clear and there is no current
    // vehicle.
    screen->findChild<QComboBox *>("kindFilter")->setCurrentIndex(4);   // "Ostao": nothing of kind 4
    QCOMPARE(list()->model()->rowCount(), 0);
    QVERIFY(screen->findChild<QPlainTextEdit *>("vehicleNote")->toPlainText().isEmpty());
    QVERIFY(screen->findChild<QWidget *>("odometerPanel")->isHidden());
    QCOMPARE(screen->currentVehicle(), -1);

    // Nothing to change or delete.
    screen->changeVehicle();
    screen->deleteVehicle();
    QVERIFY(f->prompter.questions.isEmpty());
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestVehiclesScreen::selectorLeavesOutTrailers()
{
    VERIFY_DB(addFleet());
    // The spy is attached before prepareShowing so the first selection made while loading is
    // counted.
    QSignalSpy moved(screen->recordsTab(), &VehicleRecordsTab::selectedVehicleChanged);
    screen->prepareShowing();
    auto *selector = screen->findChild<QTableView *>("vehicleSelector");
    QCOMPARE(selector->model()->headerData(0, Qt::Horizontal).toString(), QString("Oznaka"));
    QCOMPARE(selector->model()->headerData(1, Qt::Horizontal).toString(), QString("Marka i tip vozila"));
    // Only D-1, the one vehicle of kind 1, is left out; inactive C-1 and E-1 stay until the active
    // box is ticked.
    QCOMPARE(shownPlates(selector, 0), (QStringList{"A-1", "B-1", "C-1", "E-1", "F-1", "G-1"}));
    QCOMPARE(screen->recordsTab()->selectedVehicle(), 1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().first().toInt(), 1);

    // Row 1 of the selector is B-1, IDVOZ 2.
    selector->setCurrentIndex(selector->model()->index(1, 0));
    QCOMPARE(moved.last().first().toInt(), 2);
    // Ticking "only active" also filters the selector, dropping C-1 and E-1; B-1 is still listed,
    // so the selection stays on it.
    screen->findChild<QCheckBox *>("onlyActive")->setChecked(true);
    QCOMPARE(shownPlates(selector, 0), (QStringList{"A-1", "B-1", "F-1", "G-1"}));
    QCOMPARE(screen->recordsTab()->selectedVehicle(), 2);   // kept
}

void TestVehiclesScreen::odometerPanel_data()
{
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("order");

    // Vehicle 1 is the order's vehicle, and its last km is the second section's 12345.6 with two
    // decimals and a comma; vehicle 2 is only the order's trailer, so both fields show N/A.
    QTest::newRow("vehicle of orders") << 1 << "12345,60" << "7/2024";
    QTest::newRow("only a trailer") << 2 << "N/A" << "N/A";
}

void TestVehiclesScreen::odometerPanel()
{
    QFETCH(int, vehicle);
    QFETCH(QString, km);
    QFETCH(QString, order);

    VERIFY_DB({
        f->addVehicle(1, "A", "ZG-1", 0);
        f->addVehicle(2, "B", "ZG-2", 1);
        f->addOrder(70, "7/2024", 1, 2);
        f->addSection(70, 12000);
        f->addSection(70, 12345.6);
    });
    screen->prepareShowing();
    // Here the list rows are in IDVOZ order, so row vehicle - 1 is that vehicle.
    list()->setCurrentIndex(list()->model()->index(vehicle - 1, 0));
    QCOMPARE(label("lastKm"), km);
    auto *link = screen->findChild<QLabel *>("orderLink");
    QVERIFY2(link->text().contains(order), qPrintable(link->text()));

    QSignalSpy requested(screen.get(), &TVozilaForm::orderRequested);
    // The link is activated by hand; the screen passes the order key on as orderRequested only
    // when the panel shows an order.
    emit link->linkActivated(QStringLiteral("70"));
    QCOMPARE(requested.size(), vehicle == 1 ? 1 : 0);
    if (vehicle == 1)
        QCOMPARE(requested.first().first().toInt(), 70);
}

void TestVehiclesScreen::refreshKeepsTheCurrentVehicle()
{
    VERIFY_DB(addFleet());
    screen->prepareShowing();
    // Row 2 is C-1, IDVOZ 3.
    list()->setCurrentIndex(list()->model()->index(2, 0));
    QCOMPARE(screen->currentVehicle(), 3);
    VERIFY_DB(f->addVehicle(8, "AA", "AA-1", 0));   // sorts before it
    // After the refresh the screen finds the same IDVOZ again instead of keeping the row number,
    // which now points one vehicle earlier.
    screen->refreshLists();
    QCOMPARE(screen->currentVehicle(), 3);
    QCOMPARE(list()->currentIndex().row(), 3);
}

void TestVehiclesScreen::deleteAsks_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("deleted");

    // The first question is always asked; a second is asked only when the vehicle is on an order,
    // as vehicle or trailer, and the first answer was yes; a No to either keeps the vehicle.
    QTest::newRow("no orders") << "none" << QList<bool>{true} << 1 << true;
    QTest::newRow("no orders, No") << "none" << QList<bool>{false} << 1 << false;
    QTest::newRow("as vehicle") << "vehicle" << QList<bool>{true, true} << 2 << true;
    QTest::newRow("as trailer") << "trailer" << QList<bool>{true, true} << 2 << true;
    QTest::newRow("as trailer, second No") << "trailer" << QList<bool>{true, false} << 2 << false;
    QTest::newRow("as vehicle, first No") << "vehicle" << QList<bool>{false} << 1 << false;
}

void TestVehiclesScreen::deleteAsks()
{
    QFETCH(QString, use);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, deleted);

    VERIFY_DB({
        f->addVehicle(1, "A", "ZG-1", 1);
        f->addVehicle(2, "B", "ZG-2", 0);
        if (use == "vehicle")
            f->addOrder(10, "1/2024", 1);
        if (use == "trailer")
            f->addOrder(10, "1/2024", 2, 1);
    });
    screen->prepareShowing();
    // Vehicle 1 is current after loading, so the button deletes it.
    QCOMPARE(screen->currentVehicle(), 1);
    // The answers are queued before the click, since the prompter takes them as the questions
    // come.
    for (bool a : answers)
        f->prompter.answers.enqueue(a);
    screen->findChild<QPushButton *>("deleteVehicle")->click();

    QCOMPARE(f->prompter.questions.size(), questions);
    QCOMPARE(f->prompter.questions.first(), QString("Jeste li sigurno da želite obrisati označeno vozilo iz baze?"));
    if (questions == 2)
        QCOMPARE(f->prompter.questions.last(),
                 QString("Vozilo kojeg želite obrisati ima pridružene naloge!\nBrisanjem ćete izgubiti evidenciju o "
                         "vozilu i o tim nalozima!\n\nJeste li sigurni da želite obrisati vozilo?!"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM VOZILO WHERE IDVOZ=1").toInt(), deleted ? 0 : 1);
    QCOMPARE(shownPlates(list(), 3), (deleted ? QStringList{"ZG-2"} : QStringList{"ZG-1", "ZG-2"}));
    // The orders stay.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), use == "none" ? 0 : 1);
}

void TestVehiclesScreen::addThroughTheDialog()
{
    VERIFY_DB(f->addVehicle(100, "MAN", "ZG-1", 0));
    screen->prepareShowing();
    bool dialogSeen = false;
    // The add button's click below does not return while the dialog is open, so a timer started
    // first fills it in from inside that event loop.
    TVoziloForm *dialog = screen->vehicleDialog();
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        if (!dialog->isVisible())
            return;
        // The timer removes itself once the dialog is seen, so the dialog is filled only once.
        poll->deleteLater();
        dialogSeen = true;
        QTest::keyClicks(dialog->findChild<QLineEdit *>("markaITip"), "Iveco");
        QTest::keyClicks(dialog->findChild<QLineEdit *>("oznaka"), "RI-5");
        dialog->findChild<QPushButton *>("confirm")->click();
        // If confirm left the dialog open, reject closes it so that the click returns and the test
        // fails on its checks instead of waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
    screen->findChild<QPushButton *>("addVehicle")->click();

    QVERIFY(dialogSeen);
    QVERIFY(f->prompter.messages.isEmpty());
    // The new vehicle is listed before ZG-1, becomes the current row and raises the total to 2.
    QCOMPARE(shownPlates(list(), 3), (QStringList{"RI-5", "ZG-1"}));
    QCOMPARE(list()->model()->index(list()->currentIndex().row(), 3).data().toString(), QString("RI-5"));
    QCOMPARE(label("countTotal"), QString("2"));
}

// Placed near the right edge of the screen, the screen grown to show every
// column of the list moves left into the screen.
void TestVehiclesScreen::staysOnTheScreen()
{
    VERIFY_DB(addFleet());
    const QRect available = screen->screen()->availableGeometry();
    // Half the screen's width, placed a quarter width from the right edge, so the window overlaps
    // that edge.
    screen->resize(available.width() / 2, screen->height());
    screen->move(available.right() - available.width() / 4, available.top());
    screen->prepareShowing();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // QTRY_VERIFY retries because the window's move lands only through later events; a window
    // wider than the screen is allowed to end at its left edge instead.
    QTRY_VERIFY(screen->frameGeometry().right() <= available.right()
                || screen->frameGeometry().left() == available.left());
    QVERIFY(screen->frameGeometry().left() >= available.left());
}

QTEST_MAIN(TestVehiclesScreen)
#include "tst_vehiclesscreen.moc"
