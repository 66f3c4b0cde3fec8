#pragma once

#include "orders/documents/OrderDocumentData.h"
#include "orders/ui/OrderTabPage.h"

#include <memory>

class QCheckBox;
class QPrinter;

namespace kalvor {

class PreviewWidget;
class PrintDocument;

// "Ispis naloga": the preview of the order's documents ("Nalog vozila",
// "Nalog vozača", "Nalozi djelatnika", "Kompletni nalog"), the switches
// "Boja" and "Interno", and the print choice "Ispis na pisač". Every showing
// of the tab clears the preview.
class PrintTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit PrintTab(OrderEditing &editing, QWidget *parent = nullptr);
    ~PrintTab() override;

    void shown() override;
    DocumentSwitches switches() const;
    // The complete order straight to the printer, as the print choice's
    // first option prints it, under the job title of a new order's print:
    // the printer setup dialog on landscape paper first. Returns whether the
    // job was printed.
    bool printNewOrder();
    PrintDocument &document() const { return *m_document; }
    PreviewWidget *preview() const { return m_preview; }
    QPrinter &printer() const { return *m_printer; }

private:
    std::unique_ptr<PrintDocument> m_document;
    std::unique_ptr<PrintDocument> m_direct;
    std::unique_ptr<QPrinter> m_printer;
    PreviewWidget *m_preview = nullptr;
    QCheckBox *m_colour = nullptr;
    QCheckBox *m_internal = nullptr;
};

} // namespace kalvor
