// The vehicle records' writes that span several statements (a key drawn or
// a running number counted, then the row written) with a failure forced at
// each statement in turn: each failure is reported and leaves every table
// as it was. Through the service dialog the user sees the database's
// message and the dialog stays open.

#include "vehicles/EquipmentIssues.h"
#include "vehicles/LubricantEntries.h"
#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/VehicleRepository.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
#include "vehicles/ui/TServisForm.h"
#include "support/FaultSweep.h"

#include "VehicleFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kalvor;

namespace {

PeriodicRecord service()
{
    PeriodicRecord r;
    r.kind = PeriodicKind::Service;
    r.datum = QDate(2026, 3, 2);
    r.dod = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    r.stanjeKm = 120000;
    r.iznos = 350;
    r.firma = QStringLiteral("Servis d.o.o.");
    r.opis2 = QStringLiteral("Veliki servis");
    r.voziloId = 101;
    r.vozilo = QStringLiteral("MAN TGX");
    r.regOznaka = QStringLiteral("ZG-1");
    return r;
}

using Write = std::function<bool(TDataModule1 &)>;

const QVector<QPair<QString, Write>> &writes()
{
    static const QVector<QPair<QString, Write>> w{
        {QStringLiteral("vehicle added"),
         [](TDataModule1 &d) {
             VehicleRecord v;
             v.markaITip = QStringLiteral("Scania R");
             v.oznaka = QStringLiteral("ZG-3");
             v.vrsta = 0;
             return VehicleRepository(d).insert(v) > 0;
         }},
        {QStringLiteral("service added"),
         [](TDataModule1 &d) {
             PeriodicRecord r = service();
             return PeriodicRecordRepository(d).save(r) > 0;
         }},
        {QStringLiteral("lubricant added"),
         [](TDataModule1 &d) {
             LubricantEntry e;
             e.filled = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
             e.vehicleId = 101;
             e.description = QStringLiteral("Motorno ulje");
             e.quantity = 12.5;
             return LubricantEntries(d.IBTransaction1).save(e) > 0;
         }},
        {QStringLiteral("equipment issued"),
         [](TDataModule1 &d) {
             EquipmentIssue e;
             e.issued = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
             e.vehicleId = 101;
             e.description = QStringLiteral("Lanci za snijeg");
             e.issuedBy = QStringLiteral("Horvat Ivan");
             return EquipmentIssues(d.IBTransaction1).save(e) > 0;
         }},
    };
    return w;
}

} // namespace

class TestVehicleFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::VehicleFixture> f;

private slots:
    void init()
    {
        f = test::makeVehicleFixture();
        // Keys above those the generator gives, since a key it gave stays
        // given when the insert that took it is rolled back.
        VERIFY_DB({
            f->addVehicle(101, "MAN TGX", "ZG-1", 0);
            f->addVehicle(102, "Volvo FH", "ZG-2", 0);
        });
        // An earlier service, so that the running number counts something.
        PeriodicRecord earlier = service();
        earlier.dod = earlier.dod.addDays(-30);
        VERIFY_DB(PeriodicRecordRepository(f->data).save(earlier));
    }
    void cleanup() { f.reset(); }

    void everyStatementFails_data()
    {
        QTest::addColumn<int>("write");
        for (int i = 0; i < writes().size(); ++i)
            QTest::newRow(qPrintable(writes().at(i).first)) << i;
    }

    void everyStatementFails()
    {
        QFETCH(int, write);
        VERIFY_FAULT_SWEEP(writes().at(write).first, f->data.IBTransaction1,
                           [&] { return writes().at(write).second(f->data); });
    }

    // "Dodaj" of a new service failing at its insert, after the running
    // number was counted.
    void serviceDialogShowsTheMessage()
    {
        const QString before = test::TableFingerprint(f->data.IBTransaction1);
        TServisForm form(f->data);
        form.setVehicle(102);
        form.setMode(RecordDialog::NewRecord);
        QVERIFY(form.prepare());
        form.kmField()->setText(QStringLiteral("130000"));
        f->data.DB.setStatementSink([](const QString &sql) {
            if (sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM VEVID")))
                db::Database::failStatement(1);
        });
        QTest::mouseClick(form.confirmButton(), Qt::LeftButton);
        f->data.DB.setStatementSink({});
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(f->prompter.messages, QStringList{db::Database::injectedFailureMessage()});
        QCOMPARE(f->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(form.result() != int(QDialog::Accepted));
        QVERIFY(!f->data.IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(f->data.IBTransaction1), before);
    }
};

QTEST_MAIN(TestVehicleFaults)
#include "tst_vehiclefaults.moc"
