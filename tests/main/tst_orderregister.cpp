// The order register: its numbers, conditions and odometer continuity, the
// window "Evidencija izdatih putnih naloga" driven offscreen, and
// kalvor --register run as the real program against what the window lists.

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "main/OrderRegisterBook.h"
#include "main/ui/TEvidencijaForm.h"
#include "print/PagePrimitive.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"
#include "support/ProgramRun.h"
#include "vehicles/VehicleFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace kalvor;

namespace {

// The hint expected on an order whose first reading differs from the last reading recorded for its
// vehicle; in the fixture order 101 ends at 12000 and order 103 starts at 12050, so the difference
// is 12050 - 12000 = 50.
const QString kGap = QStringLiteral("ZADNJE EVIDENTIRANO STANJE: 12000,00\n  POČETNO STANJE NA NALOGU: 12050,00\n\n"
                                    "RAZLIKA km = 50,00");
// The hint expected on the earliest order of a vehicle in the listing, where there is no earlier
// reading to compare against.
const QString kNoEarlier = QStringLiteral("Nema informacija o prethodnom stanju kilometara!");

// The period used by most tests is this month, which holds orders 101 to 103 and none of orders 1
// to 40; the last of those falls 117 days after 2 January, on 29 April.
QDate may(int day)
{
    return QDate(2025, 5, day);
}

} // namespace

// init() gives each test a fresh fixture with three vehicles, 41 orders outside the period and
// three inside it, and cleanup() drops it, so rows added in one test never reach the next.
class TestOrderRegister : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::VehicleFixture> f;

    // Inserts one order through the fixture and fills in the fields the register lists. The label
    // is always the id followed by /2025, and printedLabels relies on that form to find orders on
    // the printout.
    void addOrder(int id, const QDate &date, int vehicle, const QVariant &trailer, const QString &driver,
                  const QVector<double> &km)
    {
        f->addOrder(id, QStringLiteral("%1/2025").arg(id), vehicle, trailer);
        // Departure is 07:30 on the order's date and return is midnight of the next day; the
        // listing shows the return as a date alone, e.g. 10.05.2025. for an order dated the 9th.
        f->db.exec(QStringLiteral("UPDATE NALOZI SET DATUM=:D, DATUMOBRADE=:D, RELACIJA='Zagreb - Graz', "
                                  "ZADACA='PREVOZ TERETA', DATVRIODLASKA=:P, DATVRIPOVRATKA=:R WHERE IDNALOG=:ID"),
                   {{"D", date}, {"P", QDateTime(date, QTime(7, 30))}, {"R", QDateTime(date.addDays(1), QTime(0, 0))},
                    {"ID", id}});
        // An empty driver adds no VOZACI row, so the order cannot match a driver condition.
        if (!driver.isEmpty())
            f->db.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (:ID,1,:N,0)"),
                       {{"ID", id}, {"N", driver}});
        // Each reading becomes one section. cellsAsListedAndPrinted expects {12050, 12400} to show
        // as 12050,00 and 12400,00 with a difference of 350,00, and an order without readings to
        // show zeros.
        for (double reading : km)
            f->addSection(id, reading);
    }

    // Looks a control up by its object name; the warning puts that name in the test log when a
    // renamed or missing control makes the lookup return null.
    template <typename T> T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    // The rows of the window's list as the command line writes them.
    static QStringList shownLines(TEvidencijaForm &form)
    {
        QStringList lines;
        // The cells are read through the view's model, so the text compared is what the window
        // displays rather than what the listing computes.
        const QAbstractItemModel *model = form.findChild<QTableView *>("popis")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            // Model row r and listing row r are taken to be the same order, which requires the
            // model to keep the listing's order. The red-box flag and the hint come from the
            // listing because the table has no columns for them.
            const RegisterRow &row = form.listing().rows.at(r);
            // Newlines in the hint are written as a literal backslash-n so that each row stays on
            // one line, matching the program's output, which commandLineAsTheWindow splits by
            // line.
            cells << (row.breaksContinuity() ? "1" : "0") << QString(row.hint()).replace('\n', "\\n");
            lines << cells.join('\t');
        }
        // The closing line carries the count from the window's label, so the command line's count
        // is compared as well.
        lines << "Naloga u popisu:\t" + form.findChild<QLabel *>("brojNaloga")->text();
        return lines;
    }

    // The order labels on the printout's pages, in printed order.
    static QStringList printedLabels(TEvidencijaForm &form)
    {
        QStringList labels;
        // Goes through the recorded pages in page order and keeps every text ending in /2025, the
        // form that every fixture label takes.
        for (const RecordedPage &page : form.printPreview()->document().pages())
            for (const QString &text : page.texts())
                if (text.endsWith("/2025"))
                    labels << text;
        return labels;
    }

    // Runs the built program in register mode against the fixture's database file, with its
    // configuration in a config folder beside the database and no screen. The connection is closed
    // only for the run and reopened before returning, so later steps and cleanup still find f->db
    // open.
    test::ProgramRun runRegister(const QStringList &args)
    {
        f->db.close(); // the program opens the file itself
        const test::ProgramRun r =
            test::RunProgram(QStringLiteral(KALVOR_EXE),
                             QStringList{"--register", "--db", f->db.path()} + args,
                             f->db.folder().filePath("config"), test::Screen::None);
        f->db.open();
        return r;
    }

private slots:
    void init()
    {
        f = test::makeVehicleFixture();
        QVERIFY(f);
        // In this data vehicle 2 is order 101's trailer, vehicle 3 has only orders without
        // sections, and order 103 is the only order with an advance, 150.5 EUR.
        VERIFY_DB({
            f->addVehicle(1, "MAN", "ZG-100-AB", 0);
            f->addVehicle(2, "Krone", "ZG-200-CD", 1);
            f->addVehicle(3, "Iveco", "ST-300-EF", 0);
            // 40 orders of the year before the period, one in the year before.
            for (int i = 0; i < 40; ++i)
                addOrder(1 + i, QDate(2025, 1, 2).addDays(3 * i), 3, {}, "Babić Ivo", {});
            addOrder(90, QDate(2024, 12, 30), 3, {}, "Babić Ivo", {});
            // The period: vehicle 1 with its trailer first at 11.500 to
            // 12.000 km, then from 12.050 km; vehicle 3 without sections.
            addOrder(101, may(5), 1, 2, "Horvat Ivan", {11500, 12000});
            addOrder(102, may(8), 3, {}, "Babić Ivo", {});
            addOrder(103, may(9), 1, {}, "Horvat Ivan", {12050, 12400});
            f->db.exec("INSERT INTO AKONTACIJA (IDNALOG,IZNOS,VALUTA) VALUES (103,150.5,'EUR')");
        });
    }

    void cleanup() { f.reset(); }

    void numbersContinuityAndConditions_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QStringList>("rows"); // number, label, red box, hint
        QTest::addColumn<int>("count");
        // Under All the rows are numbered on from the year offset. Forty orders precede the period
        // in its year, so the rows, newest first, get 41, 42 and 43; order 90 belongs to the
        // previous year and does not count.
        QTest::newRow("all: numbered on from the 40 earlier orders")
            << int(RegisterCondition::All) << QString()
            << QStringList{"41 103/2025 1 " + kGap, "42 102/2025 0 ", "43 101/2025 0 " + kNoEarlier} << 3;
        // The trailer's plate matches order 101, which the trailer travels on. Every condition
        // other than All shows N/A in place of a register number.
        QTest::newRow("by the trailer's plate: N/A")
            << int(RegisterCondition::Plate) << "ZG-200-CD" << QStringList{"N/A 101/2025 0 " + kNoEarlier} << 1;
        QTest::newRow("by the vehicle's plate")
            << int(RegisterCondition::Plate) << "ZG-100-AB"
            << QStringList{"N/A 103/2025 1 " + kGap, "N/A 101/2025 0 " + kNoEarlier} << 2;
        // Only order 102 has this driver in the period. Its vehicle has no sections, so it gets no
        // hint and no red box.
        QTest::newRow("by driver") << int(RegisterCondition::Driver) << "Babić Ivo"
                                   << QStringList{"N/A 102/2025 0 "} << 1;
        // A plate condition without a value selects nothing rather than everything: zero rows and
        // a count of 0.
        QTest::newRow("no match chosen: nothing") << int(RegisterCondition::Plate) << QString() << QStringList{} << 0;
    }

    void numbersContinuityAndConditions()
    {
        QFETCH(int, condition);
        QFETCH(QString, match);
        QFETCH(QStringList, rows);
        QFETCH(int, count);
        // An empty match becomes a null QVariant, which is the value the condition has when
        // nothing is chosen.
        RegisterQuery query{may(1), may(31), RegisterCondition(condition),
                            match.isEmpty() ? QVariant() : QVariant(match)};
        RegisterListing listing;
        VERIFY_DB(listing = OrderRegisterBook(f->data).load(query));
        QStringList shown;
        for (const RegisterRow &row : listing.rows)
            shown << row.number + ' ' + row.label + ' ' + (row.breaksContinuity() ? "1" : "0") + ' ' + row.hint();
        QCOMPARE(shown, rows);
        QCOMPARE(listing.count, count);
        // The offset stays 40 under every condition, including the one that lists nothing, because
        // it counts all orders of the year before the start date, not only the matching ones.
        QCOMPARE(listing.yearOffset, 40);
    }

    // The register number starts after the orders of the start date's year
    // dated before it: none of the year before, the year's first day
    // included.
    void yearOffset_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("offset");
        QTest::newRow("1 January") << QDate(2025, 1, 1) << 0;
        QTest::newRow("2 January: the order of the first day") << QDate(2025, 1, 2) << 1;
        QTest::newRow("3 January") << QDate(2025, 1, 3) << 2;
        QTest::newRow("6 May") << QDate(2025, 5, 6) << 42;
        QTest::newRow("31 December of the year before") << QDate(2024, 12, 31) << 1;
    }

    void yearOffset()
    {
        QFETCH(QDate, from);
        QFETCH(int, offset);
        // Order 91 on the year's first day and order 92 on the previous year's last day test the
        // edges. For 6 May the offset counts orders 1 to 40 (2 January to 29 April), order 91 and
        // order 101 of 5 May, giving 42. For 31 December of the previous year only order 90 of the
        // 30th counts, giving 1.
        VERIFY_DB({
            addOrder(91, QDate(2025, 1, 1), 3, {}, "Babić Ivo", {});
            addOrder(92, QDate(2024, 12, 31), 3, {}, "Babić Ivo", {});
        });
        RegisterListing listing;
        // The period runs to the end of the start's year, so every case has rows and the first
        // row's number can be checked.
        VERIFY_DB(listing = OrderRegisterBook(f->data).load({from, QDate(from.year(), 12, 31), RegisterCondition::All, {}}));
        QCOMPARE(listing.yearOffset, offset);
        QVariant written;
        // The same rule counted directly in SQL, orders dated strictly before the start within the
        // start's year, must agree with the listing's offset.
        VERIFY_DB(written = f->db.rows("SELECT COUNT(*) FROM NALOZI WHERE DATUM<:PD AND EXTRACT(YEAR FROM DATUM)=:GD",
                                       {{"PD", from}, {"GD", from.year()}})[0][0]);
        QCOMPARE(listing.yearOffset, written.toInt());
        // The first listed row is numbered offset + 1, e.g. 43 in the 6 May case.
        QCOMPARE(listing.rows.value(0).number, QString::number(offset + 1));
    }

    void cellsAsListedAndPrinted()
    {
        RegisterListing listing;
        VERIFY_DB(listing = OrderRegisterBook(f->data).load({may(1), may(31), RegisterCondition::All, {}}));
        QCOMPARE(listing.rows.size(), 3);
        // Row 0 is order 103, the newest. Its advance of 150.5 shows as 150,50 and its driven
        // distance 12400 - 12050 as 350,00. Dates in the list end with a full stop.
        QCOMPARE(listing.rows[0].cells(),
                 (QStringList{"41", "09.05.2025.", "103/2025", "Horvat Ivan", "Zagreb - Graz", "PREVOZ TERETA",
                              "ZG-100-AB", "09.05.2025. 07:30", "10.05.2025.", "150,50", "09.05.2025.", "12050,00",
                              "12400,00", "350,00"}));
        // An order without sections: no readings, no advance.
        QCOMPARE(listing.rows[1].cells().mid(9),
                 (QStringList{"", "08.05.2025.", "0,00", "0,00", "0,00"}));
        // The printout: dates without the full stop, the trailer under the vehicle.
        QCOMPARE(listing.rows[2].printCells(),
                 (QStringList{"43", "05.05.2025", "101/2025", "Horvat Ivan", "Zagreb - Graz", "PREVOZ TERETA",
                              "ZG-100-AB\nZG-200-CD", "05.05.2025", "06.05.2025", "", "05.05.2025", "11500,00",
                              "12000,00", "500,00"}));
        // differenceText is the gap to the vehicle's previous reading, 12050 - 12000, not the
        // distance the order itself drove.
        QCOMPARE(listing.rows[0].differenceText(), QStringLiteral("50,00"));
    }

    void windowListsAndShowsTheGap()
    {
        // The period is set before show(), so the load the window makes when shown already covers
        // May; the test counts three rows without pressing anything.
        TEvidencijaForm form(f->data, Settings::current());
        child<QDateEdit>(form, "periodOd")->setDate(may(1));
        child<QDateEdit>(form, "periodDo")->setDate(may(31));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTableView *list = child<QTableView>(form, "popis");
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(child<QLabel>(form, "brojNaloga")->text(), QStringLiteral("3"));
        // The first row breaks the continuity: the panel with the difference.
        QCOMPARE(list->currentIndex().row(), 0);
        // The selected row's hint is what the table shows as its tooltip.
        QCOMPARE(list->toolTip(), kGap);
        QVERIFY(child<QFrame>(form, "kmPanel")->isVisible());
        QCOMPARE(child<QLabel>(form, "zadnjeStanje")->text(), QStringLiteral("12000,00"));
        QCOMPARE(child<QLabel>(form, "pocetnoStanje")->text(), QStringLiteral("12050,00"));
        QCOMPARE(child<QLabel>(form, "razlika")->text(), QStringLiteral("50,00"));
        // The first order of its vehicle: the hint, no panel.
        list->setCurrentIndex(list->model()->index(2, 0));
        QCOMPARE(list->toolTip(), kNoEarlier);
        QVERIFY(!child<QFrame>(form, "kmPanel")->isVisible());
        // Order 102 has neither a gap nor a first-order hint, so the tooltip is empty.
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(list->toolTip(), QString());

        // A condition refills the second list and waits for "Osvježi".
        child<QComboBox>(form, "uvjet")->setCurrentIndex(int(RegisterCondition::Plate));
        QComboBox *match = child<QComboBox>(form, "uvjetVrijednost");
        QVERIFY(match->isEnabled());
        QVERIFY(match->findText("ZG-200-CD") < 0); // a trailer has no orders of its own
        match->setCurrentIndex(match->findText("ZG-100-AB"));
        // Choosing a value does not reload the list: the three rows stay until the button is
        // clicked.
        QCOMPARE(list->model()->rowCount(), 3);
        child<QPushButton>(form, "osvjezi")->click();
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("N/A"));
        // "Osvježi" also builds the printout, laid out when its tab is shown.
        QCOMPARE(form.printPreview()->document().pageCount(), 0);
        child<QTabWidget>(form, "tabs")->setCurrentIndex(1);
        QVERIFY(form.printPreview()->document().pageCount() >= 1);
        // The preview's page list holds one entry per laid-out page.
        QCOMPARE(form.printPreview()->toList()->count(), form.printPreview()->document().pageCount());
        // With that tab shown, "Osvježi" builds it at once: the list's two
        // orders are printed under the plate's condition, then all three.
        QCOMPARE(printedLabels(form), (QStringList{"103/2025", "101/2025"}));
        child<QComboBox>(form, "uvjet")->setCurrentIndex(int(RegisterCondition::All));
        // refresh() is called directly and is expected to act like the button, reloading both the
        // list and the visible printout.
        form.refresh();
        QCOMPARE(printedLabels(form), (QStringList{"103/2025", "102/2025", "101/2025"}));
    }

    // The refusal message is read from the fixture's scripted prompter. The form is first shown
    // with a valid period so the listing it keeps can be checked afterwards.
    void periodAcrossYearsIsRefused()
    {
        test::ScriptedPrompter &prompter = f->prompter;
        TEvidencijaForm form(f->data, Settings::current());
        child<QDateEdit>(form, "periodOd")->setDate(may(1));
        child<QDateEdit>(form, "periodDo")->setDate(may(31));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.listing().rows.size(), 3);
        // The new period spans two years, so the click is refused and both the listing and the
        // table keep the three May rows.
        child<QDateEdit>(form, "periodOd")->setDate(QDate(2024, 12, 28));
        child<QDateEdit>(form, "periodDo")->setDate(QDate(2025, 1, 3));
        child<QPushButton>(form, "osvjezi")->click();
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Nije moguć pregled evidencije kombinirano za više godina!")});
        QCOMPARE(form.listing().rows.size(), 3);
        QCOMPARE(child<QTableView>(form, "popis")->model()->rowCount(), 3);
    }

    // The command line prints what the window lists, under every condition.
    void commandLineAsTheWindow_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("all") << int(RegisterCondition::All) << QString() << QStringList{};
        QTest::newRow("plate") << int(RegisterCondition::Plate) << "ZG-100-AB" << QStringList{"--plate", "ZG-100-AB"};
        QTest::newRow("driver") << int(RegisterCondition::Driver) << "Babić Ivo"
                                << QStringList{"--driver", "Babić Ivo"};
    }

    // The window's lines are collected first and compared line by line with the program's standard
    // output; both work from the same fixture data.
    void commandLineAsTheWindow()
    {
        QFETCH(int, condition);
        QFETCH(QString, match);
        QFETCH(QStringList, args);
        QStringList expected;
        {
            // The form lives in its own block, so it is destroyed before runRegister closes the
            // database and starts the program.
            TEvidencijaForm form(f->data, Settings::current());
            child<QDateEdit>(form, "periodOd")->setDate(may(1));
            child<QDateEdit>(form, "periodDo")->setDate(may(31));
            child<QComboBox>(form, "uvjet")->setCurrentIndex(condition);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // Under All the load made on show is enough; the other conditions need a value chosen
            // and the button clicked.
            if (condition != int(RegisterCondition::All)) {
                QComboBox *choices = child<QComboBox>(form, "uvjetVrijednost");
                choices->setCurrentIndex(choices->findText(match));
                child<QPushButton>(form, "osvjezi")->click();
            }
            expected = shownLines(form);
        }
        // --from is given in ISO form and --to in day.month.year form, so both date forms are
        // expected to be accepted.
        const test::ProgramRun r = runRegister(QStringList{"--from", "2025-05-01", "--to", "31.05.2025"} + args);
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        // SkipEmptyParts drops the empty piece after the final newline, which has no counterpart
        // in shownLines.
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), expected);
    }

    void commandLineRefusalsAndPrintout()
    {
        // A period across two years ends with code 1, nothing on standard output, and the window's
        // message as the last text on standard error.
        test::ProgramRun r = runRegister({"--from", "2024-12-28", "--to", "2025-01-03"});
        QCOMPARE(r.rc, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.trimmed().endsWith(QStringLiteral("Nije moguć pregled evidencije kombinirano za više godina!")),
                 qPrintable(r.err));
        // Giving both a plate and a driver ends with code 2, and so does the impossible date
        // below, which keeps argument errors apart from the refusal's code 1.
        r = runRegister({"--from", "2025-05-01", "--to", "2025-05-31", "--plate", "A", "--driver", "B"});
        QCOMPARE(r.rc, 2);
        r = runRegister({"--from", "2025-02-30", "--to", "2025-05-31"});
        QCOMPARE(r.rc, 2);

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Only the PDF check is skipped; the exit-code checks above have already run.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed (poppler-utils)");
        const QString pdf = f->db.folder().filePath("evidencija.pdf");
        r = runRegister({"--from", "2025-05-01", "--to", "2025-05-31", "--plate", "ZG-100-AB", "--pdf", pdf});
        QVERIFY2(r.rc == 0, qPrintable(r.err));
        QProcess p;
        // -layout keeps each printed line's text together, and - sends the text to standard
        // output.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // from moves past each part once it is found, so the parts must appear in this order:
        // title, period, condition, then order 103 with its start reading 12050,00, and after it
        // order 101.
        qsizetype from = 0;
        for (const QString &part : {QStringLiteral("Evidencija putnih naloga"),
                                    QStringLiteral("Evidentirani nalozi od-do: 01.05.2025 - 31.05.2025"),
                                    QStringLiteral("Uvjet - Prema registarskoj oznaci: ZG-100-AB"),
                                    QStringLiteral("103/2025"), QStringLiteral("12050,00"), QStringLiteral("101/2025")}) {
            const qsizetype at = text.indexOf(part, from);
            QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" not found in order in:\n") + text));
            from = at + part.size();
        }
    }
};

QTEST_MAIN(TestOrderRegister)
#include "tst_orderregister.moc"
