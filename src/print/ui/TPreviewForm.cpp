/*
 * Provides the preview dialog for list printouts: a PreviewWidget over a document owned by the
 * dialog, a page-range bar, and a QPrinter also owned here. The caller fills the document, calls
 * setPageCount and setPrinterName, then shows the dialog. "Postavke pisača" prepares the printer
 * for the document's orientation and title before the replaceable setup dialog runs. "Ispiši"
 * turns the range lists into zero-based page indices, asks for confirmation with the page count,
 * and reports a failed print as an error.
 */
#include "print/ui/TPreviewForm.h"

#include "core/InstalledPrinters.h"
#include "core/Prompter.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "print/ui/PreviewWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent)
    , m_doc(std::make_unique<PrintDocument>())
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_setup([](QPrinter &printer) { return Prompter::current().printerSetup(printer); })
{
    setWindowTitle(QStringLiteral("Ispis na pisač"));
    // The printer starts on the fallback printer so "Ispiši" has a target before setPrinterName is
    // called.
    selectPrinter(*m_printer, InstalledPrinters::current().fallback());
    m_preview = new PreviewWidget(*m_doc, this);
    m_from = new QComboBox(this);
    m_to = new QComboBox(this);
    m_firstNumber = new QLineEdit(QStringLiteral("1"), this);
    m_setupButton = new QPushButton(QStringLiteral("Postavke pisača"), this);
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_ok = new QPushButton(QStringLiteral("U redu"), this);

    m_from->setObjectName(QStringLiteral("od"));
    m_to->setObjectName(QStringLiteral("do"));
    m_firstNumber->setObjectName(QStringLiteral("oznakaPrveStranice"));
    m_firstNumber->setMaximumWidth(60);
    m_setupButton->setObjectName(QStringLiteral("postavkePisaca"));
    m_print->setObjectName(QStringLiteral("ispisi"));
    m_ok->setObjectName(QStringLiteral("uRedu"));
    m_ok->setDefault(true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Ispisuj stranice od"), this));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("do"), this));
    bar->addWidget(m_to);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Oznaka prve stranice:"), this));
    bar->addWidget(m_firstNumber);
    bar->addStretch();
    bar->addWidget(m_setupButton);
    bar->addWidget(m_print);
    bar->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(bar);

    connect(m_setupButton, &QPushButton::clicked, this, &TPreviewForm::printerSetup);
    connect(m_print, &QPushButton::clicked, this, &TPreviewForm::printRange);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 760);
}

TPreviewForm::~TPreviewForm() = default;

int TPreviewForm::firstPageNumber() const
{
    bool ok = false;
    // Text such as " 7 " gives 7, while "abc" or an empty field gives 1.
    const int number = m_firstNumber->text().trimmed().toInt(&ok);
    return ok ? number : 1;
}

void TPreviewForm::setPageCount(int pages)
{
    for (QComboBox *list : {m_from, m_to}) {
        list->clear();
        for (int i = 1; i <= pages; ++i)
            list->addItem(QString::number(i));
    }
    // With zero pages both lists end up with index -1 and nothing selected.
    m_from->setCurrentIndex(pages > 0 ? 0 : -1);
    m_to->setCurrentIndex(pages - 1);
}

void TPreviewForm::setPrinterName(const QString &name)
{
    selectPrinter(*m_printer, name.isEmpty() ? InstalledPrinters::current().fallback() : name);
}

bool TPreviewForm::printerSetup()
{
    // Paper orientation and title are applied first, so the dialog opens on the preview's paper.
    preparePrinter(*m_printer, m_doc->orientation(), m_doc->title());
    return m_setup(*m_printer);
}

bool TPreviewForm::printRange()
{
    // Nothing is printed while the document is still being laid out, or when it is empty.
    if (m_doc->isBusy() || m_doc->pageCount() == 0)
        return false;
    int from = 0;
    int to = m_doc->pageCount() - 1;
    // Empty lists, or a selection from the first entry to the last, mean the whole document.
    const bool whole = m_from->count() == 0 || m_to->count() == 0
                       || (m_from->currentIndex() == 0 && m_to->currentIndex() == m_to->count() - 1);
    if (!whole) {
        const auto number = [](const QComboBox *list) {
            bool ok = false;
            const int n = list->currentText().trimmed().toInt(&ok);
            return ok ? n : 1;
        };
        // Entries are one-based; "od" 2 and "do" 5 give indices 1 to 4.
        from = number(m_from) - 1;
        to = number(m_to) - 1;
    }
    // The count shown is clipped to the real pages; for example, from 1 and to 9 in a 6-page
    // document gives 5 pages, and from beyond to gives 0.
    if (!confirmPrintOfPages(qMax(0, qMin(to, m_doc->pageCount() - 1) - qMax(0, from) + 1),
                             printTargetText(*m_printer)))
        return false;
    QString error;
    // The unclipped from/to values are passed on to printPages.
    if (!printPages(m_doc->pages(), m_doc->orientation(), m_doc->title(), *m_printer, from, to, &error)) {
        Prompter::current().message(error, Prompter::Kind::Error);
        return false;
    }
    return true;
}

} // namespace kalvor
