/*
 * Copies every employee of the list model, in row order, into a report, lays the report out into
 * the preview's document and gives the preview the resulting page count, which is also returned.
 */
#include "staff/ui/EmployeeListPrint.h"

#include "core/Settings.h"
#include "print/ui/TPreviewForm.h"
#include "staff/EmployeeListModel.h"
#include "staff/EmployeeListReport.h"

namespace kalvor {

int printEmployeeList(const EmployeeListModel &list, TPreviewForm &preview)
{
    QVector<EmployeeRecord> rows;
    rows.reserve(list.rowCount());
    for (int i = 0; i < list.rowCount(); ++i)
        rows << list.employee(i);
    const EmployeeListReport report(rows, Settings::current().text(QStringLiteral("THead")),
                                    QDateTime::currentDateTime());
    const int pages = report.layOut(preview.document());
    preview.setPageCount(pages);
    return pages;
}

} // namespace kalvor
