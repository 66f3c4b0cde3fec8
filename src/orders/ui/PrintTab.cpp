/*
 * Builds the order print tab, where four preview buttons each render one printout of the edited
 * order into the preview document and a fifth opens the print dialog over a second document and a
 * high-resolution printer. The printer and both documents live as long as the tab. Every button
 * reads the "Boja" and "Interno" boxes through switches() at the moment of the click, so a change
 * to a box applies to the next preview or print and not to the one already shown. Each showing of
 * the tab empties the preview document.
 */
#include "orders/ui/PrintTab.h"

#include "orders/documents/OrderPrintChoice.h"
#include "orders/editing/OrderEditing.h"
#include "orders/ui/OrderPrinting.h"
#include "orders/ui/TabControls.h"
#include "orders/ui/TIspisNalogaForm.h"
#include "print/JobTitles.h"
#include "print/PrintDocument.h"
#include "print/ui/PreviewWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

// The preview widget is built on m_document, while the dialog and printNewOrder() use m_direct, so
// printing to the printer goes through a different document from the one the preview shows.
PrintTab::PrintTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_document(std::make_unique<PrintDocument>())
    , m_direct(std::make_unique<PrintDocument>())
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *caption;
        const char *name;
        OrderPrintout what;
    } previews[] = {{"Nalog vozila", "printVehicleOrder", OrderPrintout::Vehicle},
                    {"Nalog vozača", "printDriverOrder", OrderPrintout::Driver},
                    {"Nalozi djelatnika", "printEmployeeOrders", OrderPrintout::Employees},
                    {"Kompletni nalog", "printCompleteOrder", OrderPrintout::Complete}};
    for (const auto &p : previews) {
        QPushButton *button = MakeButton(QString::fromUtf8(p.caption), QString::fromLatin1(p.name), this);
        // Copied into a local so that the lambda keeps the enum value and not a reference into the
        // previews array, which ends with the constructor.
        const OrderPrintout what = p.what;
        connect(button, &QPushButton::clicked, this,
                [this, what] { PreviewOrderPrintout(*m_document, this->editing(), what, switches()); });
        buttons->addWidget(button);
    }
    QPushButton *toPrinter = MakeButton(QStringLiteral("Ispis na pisač"), QStringLiteral("printToPrinter"), this);
    connect(toPrinter, &QPushButton::clicked, this, [this] {
        // The switches are taken before the dialog is built, so the dialog works with the box
        // states of this click.
        const DocumentSwitches sw = switches();
        TIspisNalogaForm dialog(this->editing(), *m_direct, *m_printer, sw, this);
        dialog.exec();
    });
    buttons->addWidget(toPrinter);
    m_colour = new QCheckBox(QStringLiteral("Boja"), this);
    m_colour->setObjectName(QStringLiteral("printColour"));
    m_internal = new QCheckBox(QStringLiteral("Interno"), this);
    m_internal->setObjectName(QStringLiteral("printInternal"));
    // "Interno" starts checked, so previews and prints are internal until the user clears the box.
    m_internal->setChecked(true);
    buttons->addWidget(m_colour);
    buttons->addWidget(m_internal);
    buttons->addStretch(1);
    m_preview = new PreviewWidget(*m_document, this);
    m_preview->setObjectName(QStringLiteral("orderPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_preview, 1);
}

PrintTab::~PrintTab() = default;

void PrintTab::shown()
{
    m_document->clear();
}

bool PrintTab::printNewOrder()
{
    // The Complete option of the print choice is turned into its printout kind. It is then printed
    // through m_direct and the same printer object that the dialog uses.
    const OrderPrintout complete = OrderPrintChoice::printoutOf(OrderPrintChoice::Complete);
    return PrintOrderPrintout(*m_direct, *m_printer, editing(), complete, switches(), 0, kJobNewOrder, this);
}

DocumentSwitches PrintTab::switches() const
{
    DocumentSwitches sw;
    sw.colour = m_colour->isChecked();
    sw.internal = m_internal->isChecked();
    return sw;
}

} // namespace kalvor
