/*
 * Opens fuel reports in the print preview, and builds the "Vozilo:" line those reports print for
 * the vehicle chosen in the records tab's selector.
 */
#include "vehicles/ui/FuelReportPreview.h"

#include "core/ui/ListViews.h"
#include "print/ui/TPreviewForm.h"
#include "vehicles/VehicleListModel.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QTableView>

namespace kalvor {

void ShowFuelReport(QWidget *parent, const FuelReport &report)
{
    TPreviewForm preview(parent);
    preview.setWindowTitle(report.title);
    const int pages = report.layOut(preview.document());
    // A report that lays out to zero pages opens no preview at all.
    if (pages == 0)
        return;
    preview.setPageCount(pages);
    preview.exec();
}

QString SelectedVehicleLine(const VehicleRecordsTab *records)
{
    const auto *model = dynamic_cast<const VehicleListModel *>(records->selector()->model());
    const int row = CurrentRow(records->selector());
    // An empty line comes back when the selector's model is not a VehicleListModel or it has no
    // current row.
    if (!model || row < 0)
        return {};
    const VehicleRecord &v = model->vehicle(row);
    return FuelReportVehicleLine(v.markaITip, v.oznaka);
}

} // namespace kalvor
