/*
 * Takes the columns from a table or tree view and the rows from its model, then lays them out into
 * a preview window kept as a named direct child of the view. Finding that child again by name lets
 * each list reuse its own preview and its first page number.
 */
#include "print/ui/ListTablePrinter.h"

#include "core/Settings.h"
#include "print/ui/TMojPrinter.h"
#include "print/ui/TPreviewForm.h"

#include <QTableView>
#include <QTreeView>

namespace kalvor {

namespace {
const QString kPreviewName = QStringLiteral("tablePreview");
}

TPreviewForm *ListTablePrinter::previewOf(const QAbstractItemView *view)
{
    return view ? view->findChild<TPreviewForm *>(kPreviewName, Qt::FindDirectChildrenOnly) : nullptr;
}

void ListTablePrinter::printList(QAbstractItemView *view, const QString &title)
{
    TMojPrinter printer(Settings::current());
    // Any other kind of view prints nothing.
    if (const auto *grid = qobject_cast<const QTableView *>(view))
        printer.ColumnsFromGrid(grid);
    else if (const auto *tree = qobject_cast<const QTreeView *>(view))
        printer.ColumnsFromTree(tree);
    else
        return;
    printer.RowsFromModel(view->model());

    TPreviewForm *preview = previewOf(view);
    if (!preview) {
        preview = new TPreviewForm(view);
        preview->setObjectName(kPreviewName);
    }
    printer.SetPreview(&preview->document());
    printer.SetPageLists(preview->fromList(), preview->toList());
    // Only the title goes in the heading; the five other parts stay empty.
    printer.SetHeader(title, {}, {}, {}, {}, {});
    printer.SetFirstPage(preview->firstPageNumber());
    if (printer.Execute()) {
        preview->setPrinterName(printer.printerName());
        preview->open();
    }
}

} // namespace kalvor
