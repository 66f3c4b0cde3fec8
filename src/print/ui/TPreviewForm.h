#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace kalvor {

class PreviewWidget;
class PrintDocument;

// "Ispis na pisač": the preview window of list printouts. The pages with
// their thumbnails, the page range "Ispisuj stranice od" … "do", the number
// of the first page ("Oznaka prve stranice:"), "Postavke pisača", "Ispiši",
// "Spremi kao PDF" and "U redu".
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget *parent = nullptr);
    ~TPreviewForm() override;

    PrintDocument &document() const { return *m_doc; }
    PreviewWidget *preview() const { return m_preview; }
    QComboBox *fromList() const { return m_from; }
    QComboBox *toList() const { return m_to; }
    QPrinter &printer() const { return *m_printer; }

    // "Oznaka prve stranice:" as a number; 1 when it is not one.
    int firstPageNumber() const;
    // Fills "od" and "do" with 1 to the page count, the whole range chosen.
    void setPageCount(int pages);
    // Chooses the printer the pages go to; empty: the system's default
    // printer, otherwise the first printer. Until then (and after "Postavke
    // pisača") the pages go where the printer dialog last sent them, a PDF
    // file included.
    void setPrinterName(const QString &name);

    // "Postavke pisača": the printer dialog, the printer first set to the
    // preview's paper. Replaceable for tests; returns false when cancelled.
    using PrinterSetup = std::function<bool(QPrinter &)>;
    void setPrinterSetup(PrinterSetup setup) { m_setup = std::move(setup); }
    bool printerSetup();
    // "Ispiši": every page when the range runs from the first entry to the
    // last, otherwise pages "od" to "do" (a number that does not convert
    // counts as 1). More than 20 pages are printed only when the user says
    // so. False when not printed; with a message when the printer refused
    // the job or the printing was stopped.
    bool printRange();

private:
    std::unique_ptr<PrintDocument> m_doc;
    std::unique_ptr<QPrinter> m_printer;
    PreviewWidget *m_preview = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QLineEdit *m_firstNumber = nullptr;
    QPushButton *m_setupButton = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_ok = nullptr;
    PrinterSetup m_setup;
};

} // namespace kalvor
