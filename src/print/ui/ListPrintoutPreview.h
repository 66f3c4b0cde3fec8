#pragma once

#include <functional>

class QWidget;

namespace kalvor {

class ListPrintout;
class TPreviewForm;

// A list printout that its caller fills (columns, rows, heading) laid out by
// TMojPrinter with the list-printout settings into `preview` (created as a
// child of `parent` on the first printout and kept, so that its "Oznaka prve
// stranice:" holds for the next), then shown or sent to the printer as
// `EVShowBefore` says. Returns the preview.
TPreviewForm *ShowListPrintout(TPreviewForm *&preview, QWidget *parent,
                               const std::function<void(ListPrintout &)> &fill);

} // namespace kalvor
