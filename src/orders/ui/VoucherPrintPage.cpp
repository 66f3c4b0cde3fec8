/*
 * Shows the cash vouchers of the order being edited and prints them. Each of three buttons lays
 * out one kind of voucher printout into m_document, which the preview widget displays, and
 * remembers that kind for the print button. The print button lays the remembered kind out into the
 * separate m_direct document and sends it to the page's own printer, so printing does not replace
 * what the preview shows. The colour check box is read anew at each show and each print, and both
 * read the order through the OrderEditing reference, which must outlive the page.
 */
#include "orders/ui/VoucherPrintPage.h"

#include "orders/editing/OrderEditing.h"
#include "orders/ui/OrderPrinting.h"
#include "orders/ui/TabControls.h"
#include "print/PrintDocument.h"
#include "print/ui/PreviewWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

// The printer is created in high resolution.
VoucherPrintPage::VoucherPrintPage(OrderEditing &editing, QWidget *parent)
    : QWidget(parent)
    , m_editing(editing)
    , m_document(std::make_unique<PrintDocument>())
    , m_direct(std::make_unique<PrintDocument>())
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("voucherPage"));
    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *caption;
        const char *name;
        OrderPrintout what;
    } kinds[] = {{"Isplate akontacija", "voucherAdvances", OrderPrintout::VouchersAdvances},
                 {"Ostale stavke", "voucherOthers", OrderPrintout::VouchersOther},
                 {"Isplate akontacija + ostale stavke", "voucherAll", OrderPrintout::VouchersAll}};
    for (const auto &k : kinds) {
        QPushButton *button = MakeButton(QString::fromUtf8(k.caption), QString::fromLatin1(k.name), this);
        // The kind is copied out of the array element so that the button's lambda captures a value
        // rather than a reference into the constructor's local array.
        const OrderPrintout what = k.what;
        connect(button, &QPushButton::clicked, this, [this, what] { showVouchers(what); });
        buttons->addWidget(button);
    }
    QPushButton *print = MakeButton(QStringLiteral("Ispiši"), QStringLiteral("voucherPrint"), this);
    connect(print, &QPushButton::clicked, this, [this] { printVouchers(); });
    buttons->addWidget(print);
    m_colour = new QCheckBox(QStringLiteral("Boja"), this);
    m_colour->setObjectName(QStringLiteral("voucherColour"));
    buttons->addWidget(m_colour);
    buttons->addStretch(1);
    // The preview is bound to *m_document for the page's lifetime, so that document is only ever
    // cleared and refilled, never replaced.
    m_preview = new PreviewWidget(*m_document, this);
    m_preview->setObjectName(QStringLiteral("voucherPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_preview, 1);
}

// Defaulted here, where PrintDocument and QPrinter are complete types, so that the unique_ptr
// members can delete them.
VoucherPrintPage::~VoucherPrintPage() = default;

void VoucherPrintPage::showVouchers(OrderPrintout what)
{
    // The kind is remembered even when there is nothing to show, so the next print uses it.
    m_last = what;
    // With no cash entries no printout is built and the preview is left empty.
    if (m_editing.order().cash.isEmpty()) {
        m_document->clear();
        return;
    }
    DocumentSwitches sw;
    sw.colour = m_colour->isChecked();
    PreviewOrderPrintout(*m_document, m_editing, what, sw);
}

bool VoucherPrintPage::printVouchers()
{
    // With no cash entries nothing is printed and it is the preview document that is cleared, not
    // m_direct.
    if (m_editing.order().cash.isEmpty()) {
        m_document->clear();
        return false;
    }
    DocumentSwitches sw;
    sw.colour = m_colour->isChecked();
    // The job title follows the remembered kind, and the colour switch is the box's state at print
    // time, which may differ from the one the preview was built with.
    return PrintOrderPrintout(*m_direct, *m_printer, m_editing, m_last, sw, 0, PrintoutTitle(m_last), this);
}

} // namespace kalvor
