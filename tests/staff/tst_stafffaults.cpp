// The partners', employees' and employees' payments' writes that span
// several statements (the key drawn, then the row written) with a failure forced at each statement
// in turn: each failure is reported and leaves every table as it was.
// Through the partner dialog the user sees the database's message and the
// dialog stays open with what was typed.

#include "staff/EmployeeRepository.h"
#include "staff/IndependentItems.h"
#include "staff/PartnerRepository.h"
#include "staff/ui/TPartnerForm.h"
#include "staff/ui/TPartneriForm.h"
#include "support/FaultSweep.h"
#include "support/Typing.h"

#include "staff/EmployeeFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kalvor;

class TestStaffFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EmployeeFixture> f;

private slots:
    void init()
    {
        f = test::makeEmployeeFixture();
        // A key above those the generator gives.
        VERIFY_DB(f->addEmployee(101, QStringLiteral("Horvat Ivan"), 1, 1));
    }
    void cleanup() { f.reset(); }

    void everyStatementFails_data()
    {
        QTest::addColumn<int>("record");
        QTest::newRow("partner added") << 0;
        QTest::newRow("employee added") << 1;
        QTest::newRow("payment outside the cash register added") << 2;
    }

    void everyStatementFails()
    {
        QFETCH(int, record);
        const auto write = [&] {
            if (record == 0) {
                PartnerRecord p;
                p.naziv = QStringLiteral("Benzinska d.o.o.");
                p.sifra = QStringLiteral("B-1");
                return PartnerRepository(f->data).insert(p) > 0;
            }
            if (record == 2) {
                IndependentItem i;
                i.datum = QDate(2026, 3, 2);
                i.iznos = 100;
                i.tip = IndependentItem::EmployeeIsPaid;
                i.idRadnik = 101;
                i.opis = QStringLiteral("Isplata na račun");
                i.valuta = QStringLiteral("EUR");
                return IndependentItemRepository(f->data).insert(i) > 0;
            }
            EmployeeRecord e;
            e.imePrezime = QStringLiteral("Kovač Marko");
            e.vozac = 1;
            e.aktivno = 1;
            return EmployeeRepository(f->data).insert(e) > 0;
        };
        VERIFY_FAULT_SWEEP(QTest::currentDataTag(), f->data.IBTransaction1, write);
    }

    // "Dodaj novog" partner failing at its insert, after the key was drawn.
    void partnerDialogShowsTheMessage()
    {
        const QString before = test::TableFingerprint(f->data.IBTransaction1);
        TPartneriForm screen(f->data);
        screen.prepareShowing();
        TPartnerForm *dialog = screen.partnerDialog();
        bool stillOpen = false;
        QString typed;
        QTimer::singleShot(0, dialog, [&] {
            test::TypeKeys(dialog->findChild<QLineEdit *>("naziv"), "Čistoća Süd");
            f->data.DB.setStatementSink([](const QString &sql) {
                if (sql.contains(QStringLiteral("GEN_PARTNERI_ID")))
                    db::Database::failStatement(1);
            });
            dialog->confirm();
            f->data.DB.setStatementSink({});
            stillOpen = dialog->isVisible();
            typed = dialog->findChild<QLineEdit *>("naziv")->text();
            dialog->reject();
        });
        screen.findChild<QPushButton *>("addPartner")->click();
        QVERIFY(!db::Database::isFailureArmed());
        QVERIFY(stillOpen);
        QCOMPARE(typed, QStringLiteral("Čistoća Süd"));
        QCOMPARE(f->prompter.messages, QStringList{db::Database::injectedFailureMessage()});
        QCOMPARE(f->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(!f->data.IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(f->data.IBTransaction1), before);
    }
};

QTEST_MAIN(TestStaffFaults)
#include "tst_stafffaults.moc"
