#pragma once

#include "core/ui/ListViews.h"

namespace kalvor {

class TPreviewForm;

// "Ispiši tablicu" of the lists: the list's visible columns (titles, widths
// and alignments as on screen) and its rows as shown, under the title, laid
// out by TMojPrinter with the list-printout settings. The pages are shown in
// the preview window "Ispis na pisač" of the list or go straight to the
// printer, as `EVShowBefore` says. Each list keeps its own preview window,
// so its "Oznaka prve stranice:" holds for the next printout of that list.
class ListTablePrinter : public ListPrinter
{
public:
    void printList(QAbstractItemView *view, const QString &title) override;

    // The preview window of the list's printouts; nullptr before the first.
    static TPreviewForm *previewOf(const QAbstractItemView *view);
};

} // namespace kalvor
