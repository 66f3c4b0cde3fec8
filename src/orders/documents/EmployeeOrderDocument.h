#pragma once

#include "orders/documents/OrderDocumentData.h"

#include <QRect>

namespace kalvor {

class PrintDocument;

// Draws an employee's travel order, a new page and the travel expense
// account on the open document, starting on its current page. The
// per-country breakdown may take a further page when it does not fit.
void DrawEmployeeDocument(PrintDocument &doc, const QRect &page, const EmployeeDocumentData &d,
                          const DocumentSwitches &switches);

} // namespace kalvor
