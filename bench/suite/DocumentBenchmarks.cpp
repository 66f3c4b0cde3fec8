/*
 * Times the complete printout of an order with three employees, from opening it in the editor to
 * saving a landscape PDF. It uses a separate data module connected with the same parameters. It
 * warms up once on the first order, then times one run per order. The drawing-and-saving part
 * becomes a second row with no goal.
 */
#include "suite/DocumentBenchmarks.h"

#include "core/TDataModule1.h"
#include "core/db/Query.h"
#include "orders/documents/OrderPrintouts.h"
#include "orders/editing/OrderEditing.h"
#include "orders/ui/OrderPrinting.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "suite/BenchContext.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace kalvor::bench {

namespace {

// Orders with exactly three employees (drivers, co-drivers and loaders).
QVector<int> threeEmployeeOrders(BenchContext &c, int n)
{
    QVector<int> ids;
    db::TransactionGuard guard(c.write());
    // Up to n orders, newest first, whose drivers and loaders add up to three and that have at
    // least one row in RACUNI.
    db::Query q(c.write(), QStringLiteral(
        "SELECT FIRST %1 n.IDNALOG FROM NALOZI n WHERE "
        "(SELECT COUNT(*) FROM VOZACI v WHERE v.IDNALOG=n.IDNALOG) + "
        "(SELECT COUNT(*) FROM UTOVARIVACI u WHERE u.IDNALOG=n.IDNALOG) = 3 "
        "AND EXISTS (SELECT 1 FROM RACUNI r WHERE r.IDNALOG=n.IDNALOG) ORDER BY n.IDNALOG DESC").arg(n));
    q.open();
    while (q.next())
        ids.append(q.value(0).toInt());
    q.close();
    guard.commit();
    return ids;
}

} // namespace

void benchOrderDocuments(BenchContext &c)
{
    // There may be fewer such orders than the runs option, so the row's run count below follows
    // the ids found.
    QVector<int> ids = threeEmployeeOrders(c, c.options().runs);
    // Without a suitable order, no row is added.
    if (ids.isEmpty())
        return;
    QTemporaryDir dir;
    TDataModule1 data;
    data.DB.open(c.params());
    Sample draw;
    const QString pdf = dir.filePath(QStringLiteral("order.pdf"));
    const auto complete = [&](int id) {
        OrderEditing editing(data, c.settings());
        // A failure throws instead of timing a partial printout.
        if (!editing.open(OrderEditing::Mode::Existing, id))
            throw std::runtime_error("the order did not open");
        draw.add(timeMs([&] {
            PrintDocument doc;
            doc.beginDoc(Orientation::Landscape, PrintoutTitle(OrderPrintout::Complete));
            DrawOrderPrintout(doc, wholeSheet(Orientation::Landscape), DocumentSourceOf(editing), OrderPrintout::Complete,
                              DocumentSwitches{});
            doc.endDoc();
            QString error;
            // The save is inside the timed part, so the draw sample covers building, drawing and
            // saving.
            if (!savePdf(doc.pages(), Orientation::Landscape, doc.title(), pdf, &error))
                throw std::runtime_error(error.toStdString());
        }));
    };
    // This first run's draw time is discarded by the reset on the next line, so the part row
    // matches the timed runs.
    complete(ids.first()); // fonts and the page cache warm, as in a working program
    draw = Sample();
    BenchRow row = c.measure(QStringLiteral("complete order of three employees to PDF (open, build, draw, save)"),
                             int(ids.size()), [&](int r) { complete(ids.at(r)); });
    row.goal = QStringLiteral("< 300 ms");
    row.goalMs = 300;
    c.add(row);
    // The copy keeps the whole run's CPU and peak memory. Only the name, the goal and the times
    // change.
    BenchRow part = row;
    part.goal.clear();
    part.goalMs = 0;
    part.name = QStringLiteral("… of that: build, draw and save the PDF");
    part.ours = draw;
    c.add(part);
    data.DB.close();
}

} // namespace kalvor::bench
