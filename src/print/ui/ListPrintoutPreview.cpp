/*
 * Fills a list printout through the caller and lays it out into the preview's document with the
 * preview's page lists and first page number; the preview is opened with the chosen printer only
 * when Execute() succeeds.
 */
#include "print/ui/ListPrintoutPreview.h"

#include "core/Settings.h"
#include "print/ui/TMojPrinter.h"
#include "print/ui/TPreviewForm.h"

namespace kalvor {

TPreviewForm *ShowListPrintout(TPreviewForm *&preview, QWidget *parent, const std::function<void(ListPrintout &)> &fill)
{
    if (!preview)
        preview = new TPreviewForm(parent);
    TMojPrinter printer(Settings::current());
    fill(printer.printout());
    printer.SetPreview(&preview->document());
    printer.SetPageLists(preview->fromList(), preview->toList());
    printer.SetFirstPage(preview->firstPageNumber());
    if (printer.Execute()) {
        preview->setPrinterName(printer.printerName());
        preview->open();
    }
    return preview;
}

} // namespace kalvor
