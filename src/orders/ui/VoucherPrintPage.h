#pragma once

#include "orders/documents/OrderPrintouts.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QPrinter;

namespace kalvor {

class OrderEditing;
class PreviewWidget;
class PrintDocument;

// "Ispis uplatnica i isplatnica": the cash vouchers of the order in the
// preview ("Isplate akontacija", "Ostale stavke", "Isplate akontacija +
// ostale stavke"), the last kind remembered for "Ispiši", which prints it
// on the printer chosen in the printer setup dialog, without margins. With
// no cash entries every button only clears the preview.
class VoucherPrintPage : public QWidget
{
    Q_OBJECT
public:
    explicit VoucherPrintPage(OrderEditing &editing, QWidget *parent = nullptr);
    ~VoucherPrintPage() override;

    void showVouchers(OrderPrintout what);
    // "Ispiši": returns whether a job was printed.
    bool printVouchers();
    PrintDocument &document() const { return *m_document; }
    PreviewWidget *preview() const { return m_preview; }
    QPrinter &printer() const { return *m_printer; }
    OrderPrintout remembered() const { return m_last; }

private:
    OrderEditing &m_editing;
    std::unique_ptr<PrintDocument> m_document;
    std::unique_ptr<PrintDocument> m_direct;
    std::unique_ptr<QPrinter> m_printer;
    PreviewWidget *m_preview = nullptr;
    QCheckBox *m_colour = nullptr;
    OrderPrintout m_last = OrderPrintout::VouchersAdvances;
};

} // namespace kalvor
