#pragma once

#include "print/PageModel.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace kalvor {

class PrintDocument;

// Printing straight to a printer, without the preview: the printer setup
// dialog first (its paper set to A4 in the document's orientation), then a
// direct-mode document that the caller draws, closed as one print job.
//
//   DirectPrint job(preview);
//   if (job.begin(Orientation::Landscape, kJobOrderDocuments)) {
//       ... draw on job.document().canvas(), within the margin rectangle ...
//       job.end();
//   }
class DirectPrint
{
public:
    explicit DirectPrint(PrintDocument &document);
    ~DirectPrint();

    // The printer dialog, the prompter's unless replaced. False when
    // cancelled.
    using PrinterSetup = std::function<bool(QPrinter &)>;
    void setPrinterSetup(PrinterSetup setup) { m_setup = std::move(setup); }
    QPrinter &printer() const { return *m_printer; }

    // False when the document is busy (the request is ignored) or the
    // dialog was cancelled (nothing is printed).
    bool begin(Orientation orientation, const QString &title);
    PrintDocument &document() const { return m_doc; }
    // Closes the document, which sends the job; a printer that refuses it is
    // reported with a message. False then.
    bool end();

private:
    PrintDocument &m_doc;
    std::unique_ptr<QPrinter> m_printer;
    PrinterSetup m_setup;
    bool m_open = false;
};

} // namespace kalvor
