#pragma once

#include "cash/CashJournal.h"
#include "print/JobTitles.h"

#include <QRect>

namespace kalvor {

class PrintDocument;

// Draws the journal's pages on the open document, the first on its current
// page and each further one on a new page. `sheet` is the whole sheet (the
// journal uses it in the preview and on the printer alike); every position
// is in millimetres from its top left corner: the table from 7 mm left and
// 30 mm down, to 7 mm from the right edge, the signature boxes 10 mm above
// the bottom edge.
void DrawCashJournal(PrintDocument &doc, const QRect &sheet, const CashJournalDocument &journal);

// One page of the journal (`journal` gives its texts): on the document's
// current page when `first`, else on a new page.
void DrawCashJournalPage(PrintDocument &doc, const QRect &sheet, const CashJournalDocument &journal,
                         const CashJournalPage &page, bool first);

// A preview document of the journal: portrait, the whole sheet. False when
// the document is busy.
bool PreviewCashJournal(PrintDocument &doc, const CashJournalDocument &journal);

// The journal as the preview draws it, written to a PDF file page by page
// (savePdfDrawnAside): `build` hands each page to the sink it is given as
// it is built (CashJournal::buildPages, BuildCashJournalPages), and the page
// is drawn into the file a few pages later, so that the journal of many
// years never has all its pages at hand. `build` and the layout of the
// pages run on a thread of their own, beside the drawing into the file:
// `build` must only read what it was given (no database, no widget). The
// number of pages in *pageCount; false with the message for the user in
// *error.
bool SaveCashJournalPdf(const std::function<void(const CashJournalPageSink &each)> &build, const QString &path,
                        QString *error = nullptr, const QStringList &databases = {}, int *pageCount = nullptr);

} // namespace kalvor
