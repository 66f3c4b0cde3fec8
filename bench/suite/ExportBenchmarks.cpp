#include "suite/ExportBenchmarks.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/TableExport.h"
#include "core/ui/ListViews.h"
#include "main/OrderLists.h"
#include "main/ui/TMainForm.h"
#include "main/ui/TSearchForm.h"
#include "suite/BenchContext.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace kalvor::bench {

void benchListExport(BenchContext &c)
{
    QTemporaryDir config;
    const QByteArray previousConfig = qgetenv("KALVOR_CONFIG_DIR");
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(config.path()));
    Settings settings = c.settings();
    settings.set(QStringLiteral("DB"), c.params().databaseName);
    settings.set(QStringLiteral("Local"), 1);
    settings.set(QStringLiteral("USER"), c.params().user);
    settings.set(QStringLiteral("USER2"), c.params().password);
    if (!settings.write())
        throw std::runtime_error("settings folder not writable");
    // Each run writes a whole list of seconds: a few runs say enough.
    const int runs = qBound(1, c.options().runs / 6, 5);

    TDataModule1 data;
    auto form = std::make_unique<TMainForm>(data, settings);
    form->resize(1400, 900);
    if (!form->runShowStep())
        throw std::runtime_error("list export: no database");
    form->show();
    form->showAllOrders();
    form->findChild<QComboBox *>(QStringLiteral("yearFilter"))->setCurrentIndex(0);
    QTableView *list = form->orderList();
    QTemporaryDir folder;

    // Each run exports the list as freshly shown (its kilometres read only
    // for the rows in view), as the user exports it, with the columns as
    // "Izvezi tablicu..." takes them. (The list of every order is shown
    // while the search window is.)
    Sample cpu;
    const auto exportOnce = [&](TableExport::Format format) {
        form->showAllOrders();
        if (list->model()->rowCount() < 1000)
            throw std::runtime_error("list export: too few orders");
        const QString path =
            folder.filePath(format == TableExport::Format::Csv ? QStringLiteral("nalozi.csv") : QStringLiteral("nalozi.xlsx"));
        const double cpuBefore = processCpuMs();
        const double ms = timeMs([&] {
            const TableExport table = ExportedTable(list);
            QString error;
            if (table.write(path, format, {}, &error) != TableExport::Outcome::Written)
                throw std::runtime_error(error.toStdString());
            keep(double(QFileInfo(path).size()));
        });
        cpu.add(processCpuMs() - cpuBefore);
        return ms;
    };
    const int orders = list->model()->rowCount();
    const auto row = [&](const QString &kind, TableExport::Format format, double goal) {
        cpu = Sample();
        BenchRow r = c.measurePart(
            QStringLiteral("\"Svi nalozi\" (%1 orders) exported to %2").arg(orders).arg(kind), runs,
            [&](int) { return exportOnce(format); });
        r.cpu = cpu;
        c.add(withGoal(r, goal));
    };
    row(QStringLiteral(".xlsx"), TableExport::Format::Xlsx, 3000);
    row(QStringLiteral(".csv"), TableExport::Format::Csv, 1000);
    // The part of each export that reads the kilometres of every order.
    c.add(c.measure(QStringLiteral("… of that: every order's kilometres (EveryOrderKilometres)"), runs,
                    [&](int) { keep(double(EveryOrderKilometres(c.read()).size())); }));

    form->searchForm()->hide();
    form.reset();
    data.DB.close();
    qputenv("KALVOR_CONFIG_DIR", previousConfig);
}

} // namespace kalvor::bench
