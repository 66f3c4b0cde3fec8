/*
 * Drives the real main window offscreen through a sequence of timed steps, all on one settings
 * folder from ProgramSettings with AutoStatus switched on. For the start-up row a fresh window is
 * built and torn down in every run. One long-lived window then serves the side-list, "Svi nalozi"
 * and deletion rows. The register rows use OrderRegisterBook, a TEvidencijaForm and the PDF
 * writer; the PDF row prints the listing left by the first register row, so that row must run
 * before it. Deletion works on BENCH-D copies saved just before it.
 */
#include "suite/MainWindowBenchmarks.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "main/OrderDeletion.h"
#include "main/OrderRegisterBook.h"
#include "main/ui/MainSidePanel.h"
#include "main/ui/TMainForm.h"
#include "main/ui/TEvidencijaForm.h"
#include "main/ui/TSearchForm.h"
#include "orders/store/TravelOrderStore.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "suite/BenchContext.h"
#include "suite/ProgramSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace kalvor::bench {

void benchMainWindow(BenchContext &c)
{
    // The program as a user starts it with the status check of due vehicle
    // records at the first showing (AutoStatus).
    ProgramSettings program(c);
    Settings &settings = program.settings();
    // Written to the settings file before any window is created, so the setting is on for every
    // window built below.
    settings.set(QStringLiteral("AutoStatus"), 1);
    program.write();
    const int runs = c.options().runs;

    // Every run builds its own data module and window and closes the connection, so each start-up
    // pays for the connect and the first fill again.
    c.add(withGoal(c.measure(QStringLiteral("main window: from its creation to its lists filled, status check at start-up included"), runs,
                             [&](int) {
                                 TDataModule1 data;
                                 TMainForm form(data, settings);
                                 if (!form.runShowStep())
                                     throw std::runtime_error("main window: no database");
                                 data.DB.close();
                             }),
                   1500));

    TDataModule1 data;
    auto form = std::make_unique<TMainForm>(data, settings);
    form->resize(1400, 900);
    if (!form->runShowStep())
        throw std::runtime_error("main window: no database");
    // The measured user action is moving the current row of the persons list; c.pick chooses the
    // row among its rows.
    QTableView *persons = form->sidePanel()->list(MainSidePanel::Persons);
    const int people = persons->model()->rowCount();
    c.add(withGoal(c.measure(QStringLiteral("main window: moving to another side row (order list reloaded)"),
                             runs * 2,
                             [&](int) {
                                 persons->setCurrentIndex(persons->model()->index(c.pick(people), 0));
                             }),
                   60));

    // "Svi nalozi" with "Sve" chosen in the year filter, on the screen: the
    // list is drawn as the user sees it (the rows in view and their
    // kilometres).
    form->show();
    form->showAllOrders();
    form->findChild<QComboBox *>(QStringLiteral("yearFilter"))->setCurrentIndex(0);
    form->searchForm()->hide();
    // Each run lists every order again, needs at least 100 rows, and grabs the list so its visible
    // rows are painted. The search window is then hidden again, as it was before the loop.
    c.add(withGoal(c.measure(QStringLiteral("main window: \"Svi nalozi\" (every order listed)"), runs,
                             [&](int) {
                                 form->showAllOrders();
                                 if (form->orderList()->model()->rowCount() < 100)
                                     throw std::runtime_error("Svi nalozi: too few orders");
                                 form->orderList()->grab();
                                 form->searchForm()->hide();
                             }),
                   1000));

    // "Evidencija naloga" of the last whole year: listed, and printed to PDF
    // as its printout tab lays it out.
    const int year = c.lastDay().year() - 1;
    const RegisterQuery wholeYear{QDate(year, 1, 1), QDate(year, 12, 31), RegisterCondition::All, {}};
    // Holds the result of the last run of the next row. The PDF row prints this listing, so it
    // must come after that row.
    RegisterListing listing;
    c.add(withGoal(c.measure(QStringLiteral("order register: a whole year listed"), runs,
                             [&](int) {
                                 listing = OrderRegisterBook(data).load(wholeYear);
                                 if (listing.rows.size() < 100)
                                     throw std::runtime_error("order register: too few orders");
                             }),
                   1000));
    // The same year in the window "Evidencija naloga": the list filled as
    // it is shown, and "Osvježi" on the list's tab.
    {
        // Scoped so that this window and its widgets are gone before the PDF and deletion rows.
        TEvidencijaForm window(data, settings);
        window.findChild<QDateEdit *>(QStringLiteral("periodOd"))->setDate(wholeYear.from);
        window.findChild<QDateEdit *>(QStringLiteral("periodDo"))->setDate(wholeYear.to);
        c.add(withGoal(c.measure(QStringLiteral("order register window: a whole year listed"), runs,
                                 [&](int) {
                                     // A false loadList or fewer than 100 rows fails the run.
                                     if (!window.loadList() || window.listing().rows.size() < 100)
                                         throw std::runtime_error("order register window: too few orders");
                                 }),
                       1000));
        c.add(c.measure(
            QStringLiteral("… \"Osvježi\" on the list's tab (the printout is laid out when its tab is shown)"),
            runs, [&](int) { window.refresh(); }));
    }
    QTemporaryDir pdfFolder;
    c.add(withGoal(c.measure(QStringLiteral("order register: the year printed to PDF"), runs,
                             [&](int) {
                                 PrintDocument doc;
                                 QString error;
                                 // A return of 0 from layOutPrintout, or a failed savePdf, ends
                                 // the benchmark with the error text. Each run overwrites the same
                                 // file.
                                 if (OrderRegisterBook::layOutPrintout(doc, settings, wholeYear, listing, &error) == 0
                                     || !savePdf(doc.pages(), doc.orientation(), doc.title(),
                                                 pdfFolder.filePath(QStringLiteral("evidencija.pdf")), &error))
                                     throw std::runtime_error(error.toStdString());
                             }),
                   2000));

    // Orders to delete: copies of stored ones.
    QVector<int> copies;
    // Makes one copy per run, labelled BENCH-D1, BENCH-D2, and so on, and collects the id each
    // save leaves in the order; the deletion row then runs once per copy.
    for (int id : c.someOrders(runs)) {
        TravelOrderStore store(c.write(), c.settings());
        TravelOrder order;
        store.loadCopy(id, order, c.lists(), c.lastDay());
        order.label = QStringLiteral("BENCH-D%1").arg(copies.size() + 1);
        if (!store.save(order).saved)
            throw std::runtime_error(store.lastError().toStdString());
        copies << order.id;
    }
    Sample reloads;
    BenchRow deletion = c.measurePart(QStringLiteral("main window: deleting an order"), int(copies.size()), [&](int r) {
        OrderSideEntries entries;
        // The order's side entries are read while the order still exists. That time is counted
        // with the reload, not with the deletion.
        const double before = timeMs([&] { entries = SideEntriesOfOrder(data.Read, copies.at(r)); });
        const double ms = timeMs([&] { DeleteOrder(data.IBTransaction1, copies.at(r)); });
        // orderDeleted gets the entries read before the delete, and its time goes into reloads;
        // only DeleteOrder's time is returned.
        reloads.add(before + timeMs([&] { form->orderDeleted(copies.at(r), entries); }));
        return ms;
    });
    c.add(withGoal(deletion, 100));
    // Built by hand from the reloads sample, with the context's size and no goal.
    BenchRow reload;
    reload.name = QStringLiteral("… the side lists and the order list brought up to date after it");
    reload.database = c.size();
    reload.ours = reloads;
    c.add(reload);

    // The window goes before its connection is closed.
    form.reset();
    data.DB.close();
}

} // namespace kalvor::bench
