/*
 * Turns an on-screen list into a list printout and sends it either to the preview or straight to a
 * printer. Columns come from a grid or tree header, and the model columns they map to are
 * remembered so that RowsFromModel can copy cells in the same order. Execute() then reads the
 * list-printout settings, resolves the printer, checks the margins against that printer's
 * unprintable border, and lays out the pages into the preview's document. After layout it fills
 * the "od"/"do" lists and decides between showing the preview and printing directly.
 */
#include "print/ui/TMojPrinter.h"

#include "core/InstalledPrinters.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QTreeView>

namespace kalvor {

namespace {

// Maps a Qt alignment to the printout's code, and right takes precedence over centre. For example,
// AlignRight|AlignHCenter gives -1, and a null variant (0, no horizontal flag) gives 1.
int alignmentCode(const QVariant &alignment)
{
    const auto flags = Qt::Alignment(alignment.toInt());
    if (flags & Qt::AlignRight)
        return -1;
    if (flags & Qt::AlignHCenter)
        return 0;
    return 1;
}

bool printOnPrinter(const PrintDocument &doc, const QString &printerName, QString *error)
{
    // An empty name yields a null QPrinterInfo, so "no printer installed" is reported rather than
    // a missing named printer.
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (error) {
            *error = printerName.isEmpty() ? QStringLiteral("Nijedan pisač nije instaliran.")
                                           : QStringLiteral("Pisač \"%1\" nije dostupan.").arg(printerName);
        }
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    preparePrinter(printer, doc.orientation(), doc.title());
    // All pages are sent, from index 0 to pageCount()-1.
    return printPages(doc.pages(), doc.orientation(), doc.title(), printer, 0, doc.pageCount() - 1, error);
}

} // namespace

QMargins unprintableMargins(const QString &printerName, Orientation orientation)
{
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    // The layout is set with zero margins, so minimumMargins() afterwards reflects only what the
    // printer itself cannot reach.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait,
                                      QMarginsF()));
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF mm = layout.minimumMargins();
    // Millimetres are rounded to whole drawing units through kUnitsPerMm.
    const auto units = [](double v) { return qRound(v * kUnitsPerMm); };
    return QMargins(units(mm.left()), units(mm.top()), units(mm.right()), units(mm.bottom()));
}

TMojPrinter::TMojPrinter(const Settings &settings)
    : m_settings(settings)
    , m_directPrint(printOnPrinter)
{
}

void TMojPrinter::SetPageLists(QComboBox *from, QComboBox *to)
{
    m_from = from;
    m_to = to;
}

void TMojPrinter::SetHeader(const QString &title, const QString &subtitle, const QString &label1,
                            const QString &value1, const QString &label2, const QString &value2)
{
    m_printout.setHeader(title, subtitle, label1, value1, label2, value2);
}

void TMojPrinter::SetPortrait(bool portrait)
{
    m_printout.setOrientation(portrait ? Orientation::Portrait : Orientation::Landscape);
}

void TMojPrinter::columnsFromHeader(const QHeaderView *header, const QAbstractItemModel *model)
{
    QVector<ListColumn> columns;
    // The model-column map is rebuilt together with the columns, so RowsFromModel never reads
    // columns from an earlier list.
    m_modelColumns.clear();
    if (!header || !model) {
        m_printout.setColumns(columns);
        return;
    }
    for (int visual = 0; visual < header->count(); ++visual) {
        // Iterating in visual order keeps columns the user dragged in their on-screen order; for
        // example, if visual 0 is logical 2, model column 2 prints first.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Alignment is sampled from the first row only; an empty model gives the left-aligned
        // default.
        QVariant alignment = model->rowCount() > 0 ? model->index(0, logical).data(Qt::TextAlignmentRole)
                                                   : QVariant();
        columns.append({model->headerData(logical, Qt::Horizontal).toString(), alignmentCode(alignment),
                        header->sectionSize(logical)});
        m_modelColumns << logical;
    }
    m_printout.setColumns(columns);
}

void TMojPrinter::ColumnsFromGrid(const QTableView *grid)
{
    columnsFromHeader(grid ? grid->horizontalHeader() : nullptr, grid ? grid->model() : nullptr);
}

void TMojPrinter::ColumnsFromTree(const QTreeView *tree)
{
    columnsFromHeader(tree ? tree->header() : nullptr, tree ? tree->model() : nullptr);
}

void TMojPrinter::RowsFromModel(const QAbstractItemModel *model)
{
    if (!model)
        return;
    // Only top-level rows are read, because index(row, column) has no parent, so tree children are
    // not printed. The cells follow m_modelColumns, so a columns call must come first.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (const int column : std::as_const(m_modelColumns))
            cells << model->index(row, column).data().toString();
        m_printout.addRow(cells);
    }
}

bool TMojPrinter::Execute()
{
    // Nothing is laid out without a preview document, or while it is still busy with earlier work.
    if (!m_preview || m_preview->isBusy())
        return false;
    ListPrintSettings settings = ListPrintSettings::fromSettings(m_settings);
    m_printerName = InstalledPrinters::current().forList(settings.printer);
    m_printout.setSettings(settings);
    m_printout.setUnprintable(unprintableMargins(m_printerName, m_printout.orientation()));
    // A margin that does not fit the chosen printer's border stops the printout with a warning
    // before any layout.
    if (const QString problem = m_printout.marginProblem(); !problem.isEmpty()) {
        Prompter::current().message(problem, Prompter::Kind::Warning);
        return false;
    }
    m_pageCount = m_printout.layOut(*m_preview);
    // Zero pages also covers a layout the user stopped.
    if (m_pageCount == 0)
        return false;

    const QStringList numbers = [this] {
        QStringList list;
        for (int i = 1; i <= m_pageCount; ++i)
            list << QString::number(i);
        return list;
    }();
    // With 3 pages both lists receive "1","2","3"; "od" selects index 0 and "do" index 2, so the
    // whole range is chosen. A list that was destroyed is null through QPointer and is skipped.
    for (QComboBox *list : {m_from.data(), m_to.data()}) {
        if (!list)
            continue;
        list->clear();
        list->addItems(numbers);
    }
    if (m_from)
        m_from->setCurrentIndex(0);
    if (m_to)
        m_to->setCurrentIndex(m_pageCount - 1);

    // Preview wins over direct printing whenever either the setting or the caller's flag asks for
    // it.
    if (settings.showBefore || m_forcePreview)
        return true;
    // A long printout is sent only when the user says so; otherwise it is
    // shown, where pages can be chosen.
    if (!m_printerName.isEmpty() && !confirmPrintOfPages(m_pageCount, printTargetText(m_printerName)))
        return true;
    QString error;
    // False here tells the caller the job is done and no preview window is needed.
    if (m_directPrint(*m_preview, m_printerName, &error))
        return false;
    // The pages stay in the preview, from where they can be printed on
    // another printer or saved as PDF.
    Prompter::current().message(error, Prompter::Kind::Warning);
    return true;
}

} // namespace kalvor
