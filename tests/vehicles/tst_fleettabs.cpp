// The vehicles screen's tabs of fuel, equipment and lubricants, driven
// through their widgets: the consumption with a marked line, the receipt
// dialog saying what is missing, a return of equipment and the lubricant
// summary of one kind.

#include "core/Amounts.h"
#include "core/db/Win1250.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/ui/EquipmentTab.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FuelCharts.h"
#include "vehicles/ui/FuelConsumptionTab.h"
#include "vehicles/ui/FuelPurchasesTab.h"
#include "vehicles/ui/LubricantsTab.h"
#include "vehicles/ui/TKupiGorivoForm.h"
#include "vehicles/ui/TMazivaSForm.h"
#include "vehicles/ui/TVozilaForm.h"
#include "vehicles/ui/TZaduziSForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QFile>
#include <QTemporaryDir>

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLegendMarker>
#include <QChart>
#include <QChartView>
#include <QTabWidget>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace kalvor;

class TestFleetTabs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = test::makeVehicleFixture();
        if (!f)
            return;
        VERIFY_DB({
            f->addVehicle(1, "MAN TGX", "ZG-1", 0);
            f->db.exec("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')");
        });
        screen = std::make_unique<TVozilaForm>(f->data);
    }
    void cleanup()
    {
        screen.reset();
        f.reset();
    }
    void consumptionMarksAFallOfTheOdometer();
    void purchaseDialogSaysWhatIsMissing();
    void equipmentReturnedToday();
    void lubricantSummaryOfOneKind();
    void overviewsSaveAsText();
    void columnsFitLikeQtButSeeEveryRow();
    void anotherVehicleFillsEveryTab();
    void chartShowsEachVehiclesFigures();

private:
    template <typename T>
    T *child(const char *name) { return screen->findChild<T *>(QLatin1String(name)); }
    QStringList column(const char *view, int column)
    {
        QStringList texts;
        const QAbstractItemModel *m = child<QTableView>(view)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, column).data().toString();
        return texts;
    }
    void addReceipt(const QDate &date, double km, double litres)
    {
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL) VALUES (-1,:D,10,1,:KM,:L)",
                   {{"D", date}, {"KM", km}, {"L", litres}});
    }

    std::unique_ptr<test::VehicleFixture> f;
    std::unique_ptr<TVozilaForm> screen;
};

// The meter was replaced in March: by reading, the January fill-up follows
// the March ones; its line is shaded and the note under the average counts it.
void TestFleetTabs::consumptionMarksAFallOfTheOdometer()
{
    VERIFY_DB({
        addReceipt(QDate(2024, 3, 5), 200, 40);
        addReceipt(QDate(2024, 3, 20), 700, 30);
        addReceipt(QDate(2024, 1, 1), 100000, 50);
        addReceipt(QDate(2024, 2, 1), 100500, 150);
    });
    screen->prepareShowing();
    QCOMPARE(column("consumptionTable", 3), QStringList({"", "6,00", "0,05", "30,00"}));
    const QAbstractItemModel *m = child<QTableView>("consumptionTable")->model();
    QVERIFY(m->index(2, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!m->index(3, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(child<QLabel>("consumptionLitres")->text(), QString("270,00"));
    QCOMPARE(child<QLabel>("consumptionKilometres")->text(), QString("100300,00"));
    QCOMPARE(child<QLabel>("consumptionAverage")->text(), QString("0,23"));
    QVERIFY(child<QLabel>("fallingNote")->text().endsWith(": 1"));
    // The chart: a bar for each of January, February and March.
    QCOMPARE(child<FuelConsumptionTab>("fuelConsumptionTab")->findChild<FuelChartPanel *>()->barCount(), 3);
}

void TestFleetTabs::purchaseDialogSaysWhatIsMissing()
{
    screen->prepareShowing();
    auto *tab = child<FuelPurchasesTab>("fuelPurchasesTab");
    TKupiGorivoForm *dialog = tab->purchaseDialog();
    QVERIFY(dialog->prepare(1));
    QCOMPARE(dialog->windowTitle(), QString("Kupnja goriva neovisno o nalogu"));
    dialog->findChild<QLineEdit *>("amount")->setText("100");
    dialog->findChild<QLineEdit *>("odometer")->setText("0");
    dialog->findChild<QLineEdit *>("litres")->setText("40");
    dialog->confirm();
    QCOMPARE(f->prompter.messages, QStringList({"Niste unijeli stanje km!"}));
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    dialog->findChild<QLineEdit *>("odometer")->setText("120.000");
    dialog->findChild<QLineEdit *>("fuelKind")->setText("Eurodiesel");
    dialog->findChild<QLineEdit *>("number")->setText("R-9");
    dialog->confirm();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    tab->refreshKinds();
    QCOMPARE(column("purchaseList", 4), QStringList({"NIJE NALOG"}));
    QCOMPARE(child<QLabel>("purchasedLitres")->text(), QString("40,00"));
    QCOMPARE(child<QComboBox>("fuelKind")->count(), 2);
}

void TestFleetTabs::equipmentReturnedToday()
{
    VERIFY_DB(f->db.exec("INSERT INTO VZADUZENJA (DATUM,VOZILOID,OPIS) VALUES ('2024-03-01 10:00',1,'lanci')"));
    screen->prepareShowing();
    auto *list = child<QTableView>("equipmentList");
    QCOMPARE(column("equipmentList", 2), QStringList({"lanci"}));
    list->setCurrentIndex(list->model()->index(0, 0));
    list->findChild<QAction *>("returnToday")->trigger();
    QCOMPARE(column("equipmentList", 3), QStringList({QDate::currentDate().toString("dd.MM.yyyy.")}));
    list->findChild<QAction *>("clearReturn")->trigger();
    QCOMPARE(column("equipmentList", 3), QStringList({""}));
}

// 12 units on 1 March and 18 on 31 March of engine oil.
void TestFleetTabs::lubricantSummaryOfOneKind()
{
    VERIFY_DB({
        f->db.exec("INSERT INTO VPOTROSNJA (DATUM,VOZILOID,TIP,KOLICINA) VALUES ('2024-03-01',1,0,12)");
        f->db.exec("INSERT INTO VPOTROSNJA (DATUM,VOZILOID,TIP,KOLICINA) VALUES ('2024-03-31',1,0,18)");
    });
    screen->prepareShowing();
    QVERIFY(child<QWidget>("lubricantSummary")->isHidden());
    child<QComboBox>("lubricantKind")->setCurrentIndex(2);
    QVERIFY(!child<QWidget>("lubricantSummary")->isHidden());
    QCOMPARE(child<QLabel>("lubricantQuantity")->text(), QString("30,00"));
    QCOMPARE(child<QLabel>("lubricantDays")->text(), QString("30,00"));
    QCOMPARE(child<QLabel>("lubricantPerDay")->text(), QString("1,00"));
    QCOMPARE(column("lubricantYears", 3), QStringList({"30,00"}));
}

// Both overviews write their lists as Windows-1250 text; an empty list is
// not written.
void TestFleetTabs::overviewsSaveAsText()
{
    VERIFY_DB({
        f->db.exec("INSERT INTO VZADUZENJA (DATUM,VOZILOID,OPIS) VALUES ('2024-03-01 10:00',1,'lanci')");
        f->db.exec("INSERT INTO VPOTROSNJA (DATUM,VOZILOID,TIP,KOLICINA,OPIS) VALUES ('2024-03-01',1,5,3.5,'zima')");
    });
    QTemporaryDir dir;
    TZaduziSForm equipment(f->data);
    equipment.prepare();
    QCOMPARE(equipment.findChild<QLabel *>("shownCount")->text(), QString("1"));
    f->prompter.fileNames.enqueue(dir.filePath("oprema.txt"));
    equipment.saveAsText();
    TMazivaSForm lubricants(f->data);
    lubricants.prepare();
    QCOMPARE(lubricants.findChild<QLabel *>("totalQuantity")->text(), QString("3,50"));
    f->prompter.fileNames.enqueue(dir.filePath("maziva.txt"));
    lubricants.saveAsText();
    QCOMPARE(f->prompter.messages, QStringList());
    const auto lines = [&](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? db::fromWin1250(file.readAll()).split("\r\n") : QStringList();
    };
    const QStringList issued = lines("oprema.txt");
    QCOMPARE(issued.value(0), QString("Pregled evidencije zaduženje i razduženja opreme"));
    QCOMPARE(issued.value(8), QString("01.03.2024. 10:00\tZG-1\tlanci\t\t"));
    QCOMPARE(issued.value(10), QString("Ukupno stavki prema uvjetima:\t1"));
    const QStringList filled = lines("maziva.txt");
    QCOMPARE(filled.value(8), QString("01.03.2024.\tZG-1\tAntifriz\t3,50\tzima"));
    QCOMPARE(filled.value(10), QString("Ukupna količina:\t3,50"));

    lubricants.findChild<QComboBox *>("lubricantKind")->setCurrentIndex(2);
    lubricants.saveAsText();
    QCOMPARE(f->prompter.messages, QStringList({"Nema podataka za snimanje!"}));
}

// The columns of a list of figures, dates and labels get the widths that
// resizeColumnsToContents() gives them while the list is under the thousand
// rows that Qt measures; past them a wider text further down widens its
// column too.
void TestFleetTabs::columnsFitLikeQtButSeeEveryRow()
{
    const QStringList headers{"Stanje (km)", "Kupljeno (l)", "Dat. računa", "Broj računa", "Nalog"};
    QRandomGenerator random(7);
    QVector<RowTableModel::Row> rows;
    for (int i = 0; i < 1500; ++i) {
        const double km = random.bounded(1, 9) * std::pow(10.0, random.bounded(0, 6)) + random.bounded(1000);
        rows.append({{FormatAmountZero(km), FormatAmount(random.bounded(500.0)),
                      QDate(2014, 1, 1).addDays(random.bounded(4000)).toString("dd.MM.yyyy."),
                      QString("R-%1/%2").arg(random.bounded(10000)).arg(random.bounded(2014, 2026)),
                      i % 7 == 0 ? QString("NIJE NALOG") : QString("%1/2024").arg(random.bounded(1, 40000))},
                     QString::number(i)});
    }
    const auto fitted = [&](qsizetype count, bool ours) {
        auto *model = new RowTableModel(headers);
        QTableView view;
        model->setParent(&view);
        SetUpListView(&view, model, "list");
        view.resize(900, 400);
        model->setRows(rows.mid(0, count));
        ours ? FitColumnsToLongestTexts(&view) : view.resizeColumnsToContents();
        QVector<int> widths;
        for (int c = 0; c < headers.size(); ++c)
            widths << view.columnWidth(c);
        return widths;
    };
    QCOMPARE(fitted(900, true), fitted(900, false));
    // The widest reading after the thousandth row.
    rows[1400].cells[0] = FormatAmountZero(987654321);
    const QVector<int> ours = fitted(1500, true), qts = fitted(1500, false);
    QVERIFY2(ours[0] > qts[0], qPrintable(QString("%1 <= %2").arg(ours[0]).arg(qts[0])));
    // The columns between are alike; the stretched last one takes what is left.
    QCOMPARE(ours.mid(1, 3), qts.mid(1, 3));
}

// Choosing another vehicle fills its sections, purchases and consumption
// (read in one transaction of each kind, none left open), and the
// consumption's chart is drawn once its tab is shown; on the shown screen a
// tab out of view gets the chosen vehicle's rows when it comes into view.
void TestFleetTabs::anotherVehicleFillsEveryTab()
{
    VERIFY_DB({
        f->addVehicle(3, "Iveco", "ST-3", 0);
        f->addOrder(30, "30/2024", 3);
        f->addSection(30, 5000);
        f->addSection(30, 5400);
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ) VALUES "
                   "(30,'2024-03-02',10,1,5000,40,'R-30')");
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ) VALUES "
                   "(30,'2024-04-02',10,1,5400,36,'R-31')");
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ) VALUES "
                   "(30,'2024-03-03',10,2,5200,5,'R-32')"); // the refrigeration unit's: no fill-up
        addReceipt(QDate(2024, 3, 5), 200, 40);
    });
    screen->prepareShowing();
    QTableView *selector = screen->recordsTab()->selector();
    QCOMPARE(selector->model()->index(0, 0).data().toString(), QString("ST-3"));
    selector->setCurrentIndex(selector->model()->index(0, 0));
    QCOMPARE(screen->recordsTab()->selectedVehicle(), 3);
    QCOMPARE(column("sectionList", 1), QStringList({"5000,00", "5400,00"}));
    QCOMPARE(column("purchaseList", 3), QStringList({"R-31", "R-32", "R-30"}));
    QCOMPARE(column("consumptionTable", 3), QStringList({"", "9,00"}));
    QVERIFY(!f->data.Read.isActive());
    QVERIFY(!f->data.IBTransaction1.isActive());
    // The consumption's own period: its fill-ups are not those among the
    // purchases of every day.
    auto *consumption = child<FuelConsumptionTab>("fuelConsumptionTab");
    consumption->findChild<DateWindowBox *>()->setPeriod(FuelPeriod{QDate(2024, 4, 1), QDate(2024, 4, 30)});
    selector->setCurrentIndex(selector->model()->index(1, 0));
    selector->setCurrentIndex(selector->model()->index(0, 0));
    QCOMPARE(column("purchaseList", 3), QStringList({"R-31", "R-32", "R-30"}));
    QCOMPARE(column("consumptionTable", 1), QStringList({"5400,00"}));
    consumption->findChild<DateWindowBox *>()->setPeriod(std::nullopt);

    for (QTabWidget *tabs : screen->findChildren<QTabWidget *>())
        if (tabs->indexOf(screen->recordsTab()) >= 0)
            tabs->setCurrentWidget(screen->recordsTab());
    screen->recordsTab()->recordTabs()->setCurrentWidget(consumption);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    const QChart *chart = consumption->findChild<QChartView *>("chart")->chart();
    QCOMPARE(chart->series().size(), 2); // the bar of April and the line of the average

    // On the shown screen the other vehicle is chosen: the tab on view shows
    // its consumption, and the purchases tab its purchases once it is shown.
    selector->setCurrentIndex(selector->model()->index(1, 0));
    QCOMPARE(screen->recordsTab()->selectedVehicle(), 1);
    QCOMPARE(column("consumptionTable", 2), QStringList({"40,00"}));
    screen->recordsTab()->recordTabs()->setCurrentWidget(child<FuelPurchasesTab>("fuelPurchasesTab"));
    QCOMPARE(column("purchaseList", 4), QStringList({"NIJE NALOG"}));
    screen->hide();
}

// The consumption chart keeps its parts from one vehicle to the next: each
// vehicle shows its own months and figures, and the line of the average,
// with its entry in the legend, is seen only while the vehicle has one.
void TestFleetTabs::chartShowsEachVehiclesFigures()
{
    FuelChartPanel panel(QStringLiteral("Potrošnja goriva po mjesecima"));
    panel.resize(700, 450);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QChart *chart = panel.findChild<QChartView *>("chart")->chart();
    const auto shown = [&] {
        QStringList texts;
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
            if (auto *months = qobject_cast<QBarCategoryAxis *>(axis))
                texts << months->categories();
        for (QAbstractSeries *series : chart->series())
            if (auto *bars = qobject_cast<QBarSeries *>(series))
                for (QBarSet *set : bars->barSets())
                    for (int i = 0; i < set->count(); ++i)
                        texts << FormatAmount(set->at(i));
        for (QLegendMarker *marker : chart->legend()->markers())
            if (marker->isVisible() && marker->series()->isVisible())
                texts << marker->label();
        return texts;
    };
    const auto show = [&](const QVector<FuelFillUp> &fillUps) {
        panel.showConsumption(WalkFuelConsumption(fillUps));
        QCoreApplication::processEvents();
        return shown();
    };
    const QString jan = QLocale().standaloneMonthName(1, QLocale::ShortFormat) + " 2024";
    const QString feb = QLocale().standaloneMonthName(2, QLocale::ShortFormat) + " 2024";
    const QString mar = QLocale().standaloneMonthName(3, QLocale::ShortFormat) + " 2024";
    const QString bars = "Potrošnja (l/100km)";

    QCOMPARE(show({{1, QDate(2024, 1, 5), 1000, 50}, {2, QDate(2024, 1, 20), 1500, 40}, {3, QDate(2024, 2, 10), 2000, 45}}),
             QStringList({jan, feb, "8,00", "9,00", bars, "Prosj. potrošnja: 8,50"}));
    // One fill-up: no month has a figure, and there is no average.
    QCOMPARE(show({{4, QDate(2024, 1, 5), 1000, 50}}), QStringList({bars}));
    QCOMPARE(panel.barCount(), 0);
    // Without bars the months' axis is hidden (it would go on drawing the
    // previous vehicle's months).
    QVERIFY(!chart->axes(Qt::Horizontal).isEmpty());
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
        QVERIFY(!axis->isVisible());
    QCOMPARE(show({{5, QDate(2024, 3, 1), 100, 10}, {6, QDate(2024, 3, 15), 300, 30}}),
             QStringList({mar, "15,00", bars, "Prosj. potrošnja: 15,00"}));
    QCOMPARE(panel.barCount(), 1);
    // Each bar carries its figure while the figures fit side by side; the
    // months of more than two years do not.
    const auto labelled = [&] {
        for (QAbstractSeries *series : chart->series())
            if (auto *barSeries = qobject_cast<QBarSeries *>(series))
                return barSeries->isLabelsVisible();
        return false;
    };
    QVERIFY(labelled());
    QVector<FuelFillUp> years;
    for (int m = 0; m <= 30; ++m)
        years.append({100 + m, QDate(2022, 1, 5).addMonths(m), 1000.0 + 1000 * m, 300});
    show(years);
    QCOMPARE(panel.barCount(), 30);
    QVERIFY(!labelled());
}

QTEST_MAIN(TestFleetTabs)
#include "tst_fleettabs.moc"
