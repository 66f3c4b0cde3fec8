#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class PrintDocument;

// Draws an employee's travel order, a new page and the travel expense
// account on the open document, starting on its current page. Nothing is
// left off: receipts of the overview and the route and task texts beyond
// their boxes continue on continuation sheets after the travel order;
// sections beyond the account's rows, advances beyond the left half and a
// per-country breakdown that does not fit under them continue on sheets
// after the account, each under its own headings.
void DrawEmployeeDocument(PrintDocument &doc, const QRect &page, const EmployeeDocumentData &d,
                          const DocumentSwitches &switches);

} // namespace kalvor
