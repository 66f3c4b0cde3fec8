/*
 * Builds the order print dialog: a printer list kept in step with the shared QPrinter, four radio
 * options captioned with their page counts, and an employee list for the one-employee option. The
 * constructor picks the starting printer before it connects the list's change signal, so filling
 * the list calls selectPrinter at most once. printChoice passes the checked option and the
 * employee index to PrintOrderPrintout, together with the document, printer and switches given at
 * construction. The dialog keeps references to all four, so they must outlive it.
 */
#include "orders/ui/TIspisNalogaForm.h"

#include "core/InstalledPrinters.h"
#include "orders/documents/OrderDocumentBuilder.h"
#include "orders/editing/OrderEditing.h"
#include "core/db/DbError.h"
#include "orders/documents/OrderPrintChoice.h"
#include "orders/ui/OrderPrinting.h"
#include "orders/ui/TabControls.h"
#include "print/JobTitles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalvor {

TIspisNalogaForm::TIspisNalogaForm(const OrderEditing &editing, PrintDocument &document, QPrinter &printer,
                                   const DocumentSwitches &switches, QWidget *parent)
    : QDialog(parent)
    , m_editing(editing)
    , m_document(document)
    , m_printer(printer)
    , m_switches(switches)
{
    setObjectName(QStringLiteral("TIspisNalogaForm"));
    setWindowTitle(QStringLiteral("Ispis naloga na pisač"));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("cbPisac"));
    // One snapshot of the installed printers both fills the list and decides the starting printer.
    const InstalledPrinters installed = InstalledPrinters::current();
    m_printers->addItems(installed.names);
    // A printer without a name of the list starts on the first printer, and
    // prints on the printer shown; a PDF file chosen in the printer setup
    // before stays chosen.
    const QString current =
        installed.names.contains(m_printer.printerName()) ? m_printer.printerName() : installed.forList({});
    // This runs before the connect below, so choosing the starting entry does not go through the
    // change handler.
    m_printers->setCurrentIndex(m_printers->findText(current));
    // Output to a named PDF file keeps its file: the printer is switched only when printing to a
    // device and the shown name differs from the current one.
    const bool toFile = m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty();
    if (!toFile && current != m_printer.printerName())
        selectPrinter(m_printer, current);
    connect(m_printers, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { selectPrinter(m_printer, name); });

    // The combo below lists these employees in this order, so its current index is the employee's
    // position on the order.
    const QVector<EmployeeRef> employees = editing.order().employees();
    // The sheets as they will print, on the page the margins leave.
    QStringList captions =
        OrderPrintChoice::captions(int(employees.size()), PrintsReceiptsPage(DocumentSourceOf(editing)));
    try {
        // The landscape page inside the margins from the settings, or the whole landscape sheet
        // when the margins yield no rectangle.
        const QRect page = marginRect(Orientation::Landscape, marginsFromSettings(editing.settings()))
                               .value_or(wholeSheet(Orientation::Landscape));
        const QPair<int, int> pages = OrderPrintChoice::countPages(DocumentSourceOf(editing), switches, page);
        captions = OrderPrintChoice::captionsForPages(pages.first, pages.second);
    } catch (const db::DbError &) {
        // The captions count the usual sheets; printing reports the error.
    }
    auto *group = new QGroupBox(QStringLiteral("Ispiši:"), this);
    auto *grid = new QGridLayout(group);
    // Exactly four options are made, so the caption list must hold at least four entries.
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(captions.at(i), group);
        m_options[i]->setObjectName(QStringLiteral("rbIspis%1").arg(i + 1));
        grid->addWidget(m_options[i], i, 0, 1, 2);
    }
    // The vehicle option is checked at the start, so some option is always checked when the dialog
    // opens.
    m_options[OrderPrintChoice::Vehicle]->setChecked(true);
    m_employees = new QComboBox(group);
    m_employees->setObjectName(QStringLiteral("cbDjelatnik"));
    for (const EmployeeRef &e : employees)
        m_employees->addItem(e.name);
    grid->addWidget(new QLabel(QStringLiteral("Djelatnik:"), group), 4, 0);
    grid->addWidget(m_employees, 4, 1);

    QPushButton *cancel = MakeButton(QStringLiteral("Otkaži"), QStringLiteral("btnOtkazi"), this);
    QPushButton *print = MakeButton(QStringLiteral("Ispiši"), QStringLiteral("btnIspisi"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] { printChoice(); });

    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Pisač:"), this));
    printerRow->addWidget(m_printers, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(print);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// Returns the index of the first checked button; if none is checked it returns the vehicle option.
int TIspisNalogaForm::chosenOption() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return OrderPrintChoice::Vehicle;
}

bool TIspisNalogaForm::printChoice()
{
    const int option = chosenOption();
    // With the one-employee option and no employee selected (for example an order without
    // employees), nothing prints and the dialog stays open.
    if (option == OrderPrintChoice::OneEmployee && m_employees->currentIndex() < 0)
        return false;
    // The employee index is passed for every option.
    const bool printed =
        PrintOrderPrintout(m_document, m_printer, m_editing, OrderPrintChoice::printoutOf(option), m_switches,
                           m_employees->currentIndex(), kJobOrderDocuments, this);
    // The dialog closes only after a successful print; a cancelled setup or a refused job leaves
    // it open for another try.
    if (printed)
        accept();
    return printed;
}

} // namespace kalvor
