/*
 * Tests that drive the periodic record screens through their widgets, each against a fresh fixture
 * database: the service dialog, the service, insurance and registration tabs of the vehicle
 * screen, the service overview with its text export and recapitulation, the status check screen,
 * and the start-up alert. init fills the fixture with two vehicles and one order whose section
 * reads 149 600 km, and cleanup drops it. The fixture's prompter records messages and questions
 * and hands out queued answers and file names, so a test queues an answer before the action that
 * asks for it. Stored results are checked by reading VEVID directly.
 */
#include "core/Settings.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordDialog.h"
#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/StatusCheckModel.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
#include "vehicles/ui/PeriodicVehicleTab.h"
#include "vehicles/ui/TAlertForm.h"
#include "vehicles/ui/TServisForm.h"
#include "vehicles/ui/TServisiForm.h"
#include "vehicles/ui/TStatusProvjeraForm.h"
#include "vehicles/ui/TVozilaForm.h"
#include "vehicles/ui/VehicleChoiceBox.h"
#include "vehicles/ui/VehicleRecordScreens.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include "PeriodicFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kalvor;

// The screens of services, insurance and registrations and of the status
// check, driven through their widgets.
class TestPeriodicScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so every test starts from the same two vehicles and the single 149
    // 600 km section.
    void init();
    void cleanup() { f.reset(); }
    void serviceDialogOdometerFields();
    void loadingAServiceKeepsItsNextReading();
    void tabLeavesTheDetails();
    void detailsTheDatabaseCannotHold_data();
    void detailsTheDatabaseCannotHold();
    void vehicleTabsFollowTheSelector();
    void overviewFiltersAndTextExport();
    void statusScreenMarks();
    void startUpAlert_data();
    void startUpAlert();

private:
    // setText alone does not emit editingFinished, and the forms only reformat and recompute their
    // fields on that signal, so the helper emits it to act like a user leaving the field.
    static void leave(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Collects the display text of column c for every row, so a whole column can be compared in
    // one QCOMPARE.
    static QStringList column(const QAbstractItemModel *model, int c)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    // Midnight of today moved by offset days, for the record dates and due dates passed to
    // addPeriodicRow.
    QDateTime day(int offset) const { return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0)); }

    // Created in init and released in cleanup, so no data carries over from one test to the next.
    std::unique_ptr<test::VehicleFixture> f;
};

void TestPeriodicScreens::init()
{
    f = test::makeVehicleFixture();
    VERIFY_DB({
        f->addVehicle(1, "MAN TGX", "ZG-1", 0);
        f->addVehicle(2, "Volvo FH", "ZG-2", 0);
        f->addOrder(10, "1/2026", 1);
        f->addSection(10, 149600);
    });
}

// Traces the odometer fields of a new service for vehicle 2: 150 000 − 120 000 gives the interval
// 30 000, and an interval of 15 000 typed in gives 120 000 + 15 000 = 135 000.
void TestPeriodicScreens::serviceDialogOdometerFields()
{
    TServisForm form(f->data);
    form.setVehicle(2);
    form.setMode(RecordDialog::NewRecord);
    QVERIFY(form.prepare());
    QCOMPARE(form.confirmButton()->text(), QStringLiteral("Dodaj"));
    QCOMPARE(form.vehicleField()->currentVehicle().plate, QStringLiteral("ZG-2"));
    // A new record proposes a next date 180 days ahead, but leaves its box unchecked.
    QCOMPARE(form.nextDateField()->date(), QDate::currentDate().addDays(180));
    QVERIFY(!form.nextDateBox()->isChecked());

    leave(form.kmField(), QStringLiteral("120000"));
    // Leaving the field reformats the number with two decimals and a decimal comma.
    QCOMPARE(form.kmField()->text(), QStringLiteral("120000,00"));
    leave(form.nextKmField(), QStringLiteral("150000"));
    QCOMPARE(form.nextKmField()->text(), QStringLiteral("150000,00"));
    QCOMPARE(form.predictedField()->text(), QStringLiteral("30000,00"));
    QVERIFY(!form.independentBox()->isChecked());
    // An interval typed in fills the next reading; one of 0 changes nothing.
    leave(form.predictedField(), QStringLiteral("15000"));
    QCOMPARE(form.nextKmField()->text(), QStringLiteral("135000,00"));
    // An interval of 0 would put the next reading on the current one, and the dialog ignores it.
    leave(form.predictedField(), QStringLiteral("0"));
    QCOMPARE(form.nextKmField()->text(), QStringLiteral("135000,00"));
    // The user's click on the box empties the next reading.
    form.independentBox()->click();
    QCOMPARE(form.nextKmField()->text(), QString());

    QTest::mouseClick(form.confirmButton(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVector<QVariantList> rows;
    // The saved row carries the plate and the make copied from vehicle 2, not only its id.
    VERIFY_DB(rows = f->db.rows("SELECT VOZILOID,REGOZNAKA,VOZILO,STANJEKM,STANJEKM2,DDO,RBR,TIP FROM VEVID"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toInt(), 2);
    QCOMPARE(rows[0][1].toString(), QStringLiteral("ZG-2"));
    QCOMPARE(rows[0][2].toString(), QStringLiteral("Volvo FH"));
    QCOMPARE(rows[0][3].toDouble(), 120000.0);
    // Empty, because the independent box cleared the next reading before saving.
    QVERIFY(rows[0][4].isNull());
    // Empty, because the next-date box stayed unchecked even though the date field held a date 180
    // days ahead.
    QVERIFY(rows[0][5].isNull());
    // The first record stored gets 1, and a service is stored with kind 0.
    QCOMPARE(rows[0][6].toInt(), 1);
    QCOMPARE(rows[0][7].toInt(), 0);
}

// The details are typed without a limit: a text past the column's 220
// characters, or with a character outside Windows-1250, is refused naming
// the field, and the dialog stays open with everything typed.
void TestPeriodicScreens::detailsTheDatabaseCannotHold_data()
{
    // Each row is a details text and the one message expected from the prompter.
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("message"); // empty: stored

    // Exactly the column's 220 characters is the largest text still stored.
    QTest::newRow("220 characters") << QString(220, u'd') << QString();
    QTest::newRow("221 characters")
        << QString(221, u'd') << QStringLiteral("Polje \"Detalji\" ima 221 znakova, a može ih imati najviše 220. Skratite tekst.");
    // Quotes, a statement, a percent sign, an underscore and a backslash are all expected back
    // exactly as typed.
    QTest::newRow("quotes and a statement") << QStringLiteral("O'Brien: \"'; DROP TABLE VEVID; --\" 50% _ \\")
                                            << QString();
    QTest::newRow("an emoji") << QStringLiteral("Ulje 🛢 zamijenjeno")
                              << QStringLiteral("Polje \"Detalji\" sadrži znak \"🛢\" (U+1F6E2) koji se ne može zapisati u "
                                                "bazu: kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
}

// Types the details straight into the text edit and confirms, then checks either the stored row or
// the refusal.
void TestPeriodicScreens::detailsTheDatabaseCannotHold()
{
    QFETCH(QString, details);
    QFETCH(QString, message);
    TServisForm form(f->data);
    form.setVehicle(2);
    form.setMode(RecordDialog::NewRecord);
    QVERIFY(form.prepare());
    auto *opis = form.findChild<QPlainTextEdit *>(QStringLiteral("opis"));
    QVERIFY(opis);
    opis->setPlainText(details);
    // The form is shown so that isVisible can later prove the refused dialog stayed open.
    form.show();
    QTest::mouseClick(form.confirmButton(), Qt::LeftButton);
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT OPIS FROM VEVID"));
    if (message.isEmpty()) {
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(rows, (QVector<QVariantList>{{details}}));
        QVERIFY(f->prompter.messages.isEmpty());
        return;
    }
    // The refusal is expected to be the only message raised.
    QCOMPARE(f->prompter.messages, QStringList{message});
    QVERIFY(form.isVisible());
    QCOMPARE(opis->toPlainText(), details);
    // A refused text writes no row at all.
    QVERIFY(rows.isEmpty());
}

// Loads two stored services: one without a next reading and one at 120 000 km with a next reading
// of 150 000, which gives the interval 30 000.
void TestPeriodicScreens::loadingAServiceKeepsItsNextReading()
{
    int without = 0, with = 0;
    VERIFY_DB({
        without = test::addPeriodicRow(*f, {0, 1, day(-10), QVariant(), QVariant(), {}, 0, 100000});
        with = test::addPeriodicRow(*f, {0, 1, day(-5), QVariant(), 150000.0, {}, 0, 120000});
    });
    TServisForm form(f->data);
    form.setMode(without);
    QVERIFY(form.prepare());
    // A service stored without a next reading opens with the independent box checked.
    QVERIFY(form.independentBox()->isChecked());
    form.setMode(with);
    QVERIFY(form.prepare());
    // A stored record confirms with "Promijeni", where a new one confirms with "Dodaj".
    QCOMPARE(form.confirmButton()->text(), QStringLiteral("Promijeni"));
    QCOMPARE(form.nextKmField()->text(), QStringLiteral("150000,00"));
    QCOMPARE(form.predictedField()->text(), QStringLiteral("30000,00"));
    QVERIFY(!form.independentBox()->isChecked());

    // An id with no row makes prepare fail and report the data access error, instead of opening an
    // empty form.
    form.setMode(999);
    QVERIFY(!form.prepare());
    QCOMPARE(f->prompter.messages.value(0), QStringLiteral("Pogreška prilikom pristupa podacima!"));
}

// A clerk tabbing through a stored service leaves its details as they are:
// Tab goes on to the next field instead of writing into them.
void TestPeriodicScreens::tabLeavesTheDetails()
{
    // The service is stored with a text in its details, so there is something that Tab could
    // overwrite.
    int id = 0;
    VERIFY_DB(id = test::addPeriodicRow(*f, {0, 1, day(-10), QVariant(), 150000.0, QStringLiteral("Mali servis")}));
    TServisForm form(f->data);
    form.setMode(id);
    QVERIFY(form.prepare());
    form.show();
    // The key click only reaches the text edit once the window is exposed and can take focus.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *details = form.findChild<QPlainTextEdit *>();
    QVERIFY(details);
    const QString before = details->toPlainText();
    details->setFocus();
    QTest::keyClick(details, Qt::Key_Tab);
    QCOMPARE(details->toPlainText(), before);
    QVERIFY(!details->hasFocus());
}

// Vehicle 1 gets a service with a next reading of 150 000 and a registration, and vehicle 2 gets
// one service; the update gives both services an amount of 250 and 1.5 hours.
void TestPeriodicScreens::vehicleTabsFollowTheSelector()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {0, 1, day(-3), QVariant(), 150000.0, QStringLiteral("Mali servis")});
        test::addPeriodicRow(*f, {2, 1, day(-2), day(300)});
        test::addPeriodicRow(*f, {0, 2, day(-1)});
        f->db.exec("UPDATE VEVID SET IZNOS=250, SATI=1.5 WHERE TIP=0");
    });
    TVozilaForm screen(f->data);
    screen.prepareShowing();
    QTabWidget *tabs = screen.recordsTab()->recordTabs();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    // The tabs are found by their titles, so the test only needs the three to sit next to each
    // other in this order, wherever they start.
    QVERIFY2(titles.mid(titles.indexOf("Servisi"), 3) == (QStringList{"Servisi", "Osiguranja", "Registracije"}),
             qPrintable(titles.join(',')));
    auto *services = qobject_cast<PeriodicVehicleTab *>(tabs->widget(titles.indexOf("Servisi")));
    auto *registrations = qobject_cast<PeriodicVehicleTab *>(tabs->widget(titles.indexOf("Registracije")));
    QVERIFY(services && registrations);

    // The selector starts on the first vehicle, MAN TGX.
    QCOMPARE(screen.recordsTab()->selectedVehicle(), 1);
    // Column 5 shows "km: " and the next reading, or "N/A" when the service has none.
    QCOMPARE(column(services->list()->model(), 5), QStringList{"km: 150000,00"});
    QCOMPARE(services->amountTotal()->text(), QStringLiteral("250,00"));
    QCOMPARE(services->hoursTotal()->text(), QStringLiteral("1,50"));
    QCOMPARE(registrations->list()->model()->rowCount(), 1);
    // The date window switched on as it is: the last 30 days, the service
    // of three days ago in it.
    services->dateBox()->setChecked(true);
    QCOMPARE(services->list()->model()->rowCount(), 1);
    QCOMPARE(services->amountTotal()->text(), QStringLiteral("250,00"));
    // Switched off again, so the later steps see every record.
    services->dateBox()->setChecked(false);

    // Moving the selector to vehicle 2 reloads both tabs with that vehicle's records.
    SetCurrentRow(screen.recordsTab()->selector(), 1);
    QCOMPARE(screen.recordsTab()->selectedVehicle(), 2);
    QCOMPARE(column(services->list()->model(), 5), QStringList{"N/A"});
    QCOMPARE(registrations->list()->model()->rowCount(), 0);

    // The answer is queued before deleteRecord, which asks for confirmation before deleting.
    f->prompter.answers.enqueue(true);
    SetCurrentRow(services->list(), 0);
    services->deleteRecord();
    QCOMPARE(f->prompter.questions.value(0),
             QStringLiteral("Jeste li sigurni da želite obrisati označeni servis iz evidencije?"));
    QCOMPARE(services->list()->model()->rowCount(), 0);
}

// Three services are saved through the repository: vehicle 1 with Auto Zagreb for 100, vehicle 2
// with Auto Zagreb for 200, and vehicle 1 with Servis Split for 400, which gives a total of 700.
void TestPeriodicScreens::overviewFiltersAndTextExport()
{
    PeriodicRecordRepository repo(f->data);
    for (const auto &[vehicle, company, amount] :
         {std::tuple{1, "Auto Zagreb", 100.0}, std::tuple{2, "Auto Zagreb", 200.0}, std::tuple{1, "Servis Split", 400.0}}) {
        PeriodicRecord r;
        r.voziloId = vehicle;
        r.regOznaka = QStringLiteral("ZG-%1").arg(vehicle);
        // Each record is dated as many days back as its vehicle id, so both fall inside the 30-day
        // window used later.
        r.datum = QDate::currentDate().addDays(-vehicle);
        r.dod = QDateTime(r.datum, QTime(0, 0));
        r.firma = QString::fromUtf8(company);
        r.iznos = amount;
        VERIFY_DB(repo.save(r));
    }
    TServisiForm form(f->data);
    form.prepareShowing();
    QCOMPARE(form.list()->model()->rowCount(), 3);
    QCOMPARE(form.countTotal()->text(), QStringLiteral("3"));
    QCOMPARE(form.amountTotal()->text(), QStringLiteral("700,00"));
    QComboBox *company = form.companyFilter();
    QCOMPARE(company->itemText(0), QStringLiteral("Sve tvrtke"));
    company->setCurrentIndex(company->findText("Auto Zagreb"));
    // Only the two Auto Zagreb records remain: 100 + 200 = 300.
    QCOMPARE(form.amountTotal()->text(), QStringLiteral("300,00"));
    form.vehicleFilter()->setCurrentIndex(form.vehicleFilter()->findData(2));
    QCOMPARE(form.list()->model()->rowCount(), 1);
    // The separator line filters nothing.
    form.vehicleFilter()->setCurrentIndex(1);
    // The company filter stays on Auto Zagreb, so the separator brings back both of its records.
    QCOMPARE(form.list()->model()->rowCount(), 2);

    // The export's path is queued as the file name that saveAsText asks for.
    const QString path = f->db.folder().filePath(QStringLiteral("servisi.txt"));
    f->prompter.fileNames.enqueue(path);
    form.saveAsText();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Pregled evidencije servisiranja vozila"));
    QCOMPARE(lines.mid(3, 3), (QStringList{" - sve stavke u evidenciji", " - tvrtka: Auto Zagreb", " - sva vozila"}));
    QVERIFY(lines.contains(QStringLiteral("Ukupni troškovi:\t300,00")));

    // The recapitulation of the listed services, with the overview's totals.
    form.dateBox()->setChecked(true);
    // With the date box on, the recapitulation prints the 30-day period alongside the filtered
    // items and their total.
    TPreviewForm *preview = form.printRecapitulation();
    const QStringList texts = preview->document().page(0).texts();
    for (const char *text : {"Rekapitulacija servisiranja vozila", "Tvrtka: Auto Zagreb", "Vozilo: ", "R.br.",
                             "Datum/djelatnik", "Tvrtka/serviser", "Vozilo/vrsta popravka", "Stanje km/sati", "Cijena",
                             "ZG-2 ", "ZG-1 ", "Ukupno sati/cijena:", "300,00", "Broj stavki u popisu: 2"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(texts.contains(QStringLiteral("razdoblje od %1 do %2")
                               .arg(QDate::currentDate().addDays(-30).toString("dd.MM.yyyy"),
                                    QDate::currentDate().toString("dd.MM.yyyy"))));
    preview->close();

    // Servis Split has no record for vehicle 2, so the export finds nothing to save and reports
    // that instead.
    company->setCurrentIndex(company->findText("Servis Split"));
    form.vehicleFilter()->setCurrentIndex(form.vehicleFilter()->findData(2));
    form.saveAsText();
    QCOMPARE(f->prompter.messages.value(0), QStringLiteral("Nema podataka za snimanje!"));
}

// A registration of vehicle 2 falls due in 5 days and is due by date. A service of vehicle 1 with
// a next reading of 150 000 is 400 km above the 149 600 km reading and is due by the odometer.
void TestPeriodicScreens::statusScreenMarks()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {2, 1, day(-300), day(5)});
        test::addPeriodicRow(*f, {0, 1, day(-300), QVariant(), 150000.0, QStringLiteral("Veliki servis")});
    });
    TStatusProvjeraForm form(f->data);
    // Mode 2 opens the screen on registrations, as the kind choice shows.
    form.setMode(2);
    QCOMPARE(form.kindChoice()->currentText(), QStringLiteral("Registracije vozila"));
    StatusCheckModel *model = form.model();
    QCOMPARE(model->rowCount(), 1);
    QVERIFY(model->index(0, StatusCheckModel::DateColumn).data(Qt::FontRole).value<QFont>().bold());
    SetCurrentRow(form.list(), 0);
    form.markDoneToday();
    QCOMPARE(model->index(0, StatusCheckModel::DoneColumn).data().toString(), QStringLiteral("DA"));
    // After marking, a new check hides the done item until "show all" is checked.
    form.runCheck();
    QCOMPARE(model->rowCount(), 0);
    form.showAllBox()->setChecked(true);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, StatusCheckModel::DoneColumn).data().toString(), QStringLiteral("DA"));

    // The first choice lists every kind, so the registration and the service are both listed.
    form.kindChoice()->setCurrentIndex(0);
    QCOMPARE(model->rowCount(), 2);
    const int service = column(model, StatusCheckModel::ItemColumn).indexOf(QStringLiteral("Servis - Veliki servis"));
    QVERIFY(service >= 0);
    QVERIFY(model->index(service, StatusCheckModel::ReadingsColumn).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->index(service, StatusCheckModel::DateColumn).data(Qt::FontRole).value<QFont>().bold());

    // A double-click opens the record in the dialog of its kind; once it is
    // saved the check runs again.
    SetCurrentRow(form.list(), service);
    QString opened;
    // openSelected shows a modal dialog, and the zero timer runs inside its event loop: it records
    // which dialog opened, changes the reading and confirms it.
    QTimer::singleShot(0, this, [&opened] {
        auto *dialog = qobject_cast<PeriodicRecordDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = dialog->objectName() + u' ' + dialog->confirmButton()->text();
        dialog->kmField()->setText(QStringLiteral("149700"));
        dialog->confirmButton()->click();
    });
    form.openSelected();
    QCOMPARE(opened, QStringLiteral("TServisForm Promijeni"));
    const int after = column(model, StatusCheckModel::ItemColumn).indexOf(QStringLiteral("Servis - Veliki servis"));
    // Rerunning the check after the save shows the new reading, with the next one in brackets.
    QCOMPARE(model->index(after, StatusCheckModel::ReadingsColumn).data().toString(),
             QStringLiteral("149700,00[150000,00]"));
}

// A record due in 5 days falls inside the check's window and one due in 30 days falls outside it;
// the AutoStatus setting switches the start-up check off.
void TestPeriodicScreens::startUpAlert_data()
{
    QTest::addColumn<bool>("autoStatus");
    QTest::addColumn<int>("dueInDays");
    QTest::addColumn<bool>("shown");
    QTest::newRow("due, AutoStatus on") << true << 5 << true;
    QTest::newRow("nothing due") << true << 30 << false;
    QTest::newRow("due, AutoStatus off") << false << 5 << false;
}

void TestPeriodicScreens::startUpAlert()
{
    QFETCH(bool, autoStatus);
    QFETCH(int, dueInDays);
    VERIFY_DB(test::addPeriodicRow(*f, {1, 1, day(-300), day(dueInDays)}));
    // The main widget serves as the parent of the record screens and their alert.
    QWidget main;
    VehicleRecordScreens screens(f->data, &main);
    Settings settings;
    settings.set(QStringLiteral("AutoStatus"), autoStatus ? 1 : 0);
    // runStartupCheck reports whether it showed the alert, and the alert's visibility has to agree
    // with it.
    QTEST(screens.runStartupCheck(settings), "shown");
    TAlertForm *alert = screens.alertForm();
    QTEST(alert->isVisible(), "shown");
    if (!alert->isVisible())
        return;
    QVERIFY(alert->isBlinking());
    QCOMPARE(alert->text()->text(), QStringLiteral("Istek nekih periodika"));
    // ticks only grows on the blink timer, so the test waits up to 3 seconds for a first tick.
    QTRY_VERIFY_WITH_TIMEOUT(alert->ticks() >= 1, 3000);
    alert->hide();
    QVERIFY(!alert->isBlinking());
}

QTEST_MAIN(TestPeriodicScreens)
#include "tst_periodicscreens.moc"
