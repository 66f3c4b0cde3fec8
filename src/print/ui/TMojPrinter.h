#pragma once

#include "print/ListPrintout.h"

#include <QPointer>
#include <functional>

class QAbstractItemModel;
class QComboBox;
class QHeaderView;
class QPrinter;
class QTableView;
class QTreeView;

namespace kalvor {

class PrintDocument;
class Settings;

// The list printout of a list on screen: the columns of a grid or a tree,
// rows of cell texts from the caller, laid out by ListPrintout with the
// list-printout settings into the preview's document.
//
// Execute() lays out the pages, fills the page lists "od" and "do" and then
// either asks the caller to show the preview window (`EVShowBefore` on or
// the force-preview flag set) or prints every page at once on the printer
// of `EVPisac` (the first printer when none is chosen). More than 20 pages
// go to the printer only when the user says so; otherwise the preview shows
// them. The layout and the printing show their progress and can be stopped.
class TMojPrinter
{
public:
    explicit TMojPrinter(const Settings &settings);

    void SetPreview(PrintDocument *preview) { m_preview = preview; }
    void SetPageLists(QComboBox *from, QComboBox *to);
    void SetLineFactors(int header, int row) { m_printout.setLineFactors(header, row); }
    void SetHeader(const QString &title, const QString &subtitle, const QString &label1, const QString &value1,
                   const QString &label2, const QString &value2);
    void ClearRows() { m_printout.clearRows(); }
    void AddColumn(const QString &title, int alignment, int width) { m_printout.addColumn(title, alignment, width); }
    // The columns of a list on screen in their visible order, hidden ones
    // left out: title, width and alignment (1 left, 0 centred, -1 right).
    void ColumnsFromGrid(const QTableView *grid);
    void ColumnsFromTree(const QTreeView *tree);
    void AddRow(const QStringList &cells) { m_printout.addRow(cells); }
    // Every row of the model as the list shows it, for the columns taken
    // from the list.
    void RowsFromModel(const QAbstractItemModel *model);

    void SetPortrait(bool portrait);
    void SetFirstPage(int number) { m_printout.setFirstPageNumber(number); }
    void SetForcePreview(bool force) { m_forcePreview = force; }
    void SetPrintTime(const QDateTime &time) { m_printout.setPrintTime(time); }

    // Lays out the pages into the preview. True when the caller is to show
    // the preview window; false when the pages went straight to the printer
    // (or nothing was laid out: no preview, it was busy, or the user stopped
    // the layout).
    bool Execute();

    ListPrintout &printout() { return m_printout; }
    // The printer of `EVPisac`, the first printer when none is chosen; empty
    // when no printer is installed.
    QString printerName() const { return m_printerName; }
    int pageCount() const { return m_pageCount; }

    // How the pages reach a printer without the preview; replaceable for tests.
    using DirectPrint = std::function<bool(const PrintDocument &, const QString &printerName, QString *error)>;
    void setDirectPrint(DirectPrint print) { m_directPrint = std::move(print); }

private:
    void columnsFromHeader(const QHeaderView *header, const QAbstractItemModel *model);

    const Settings &m_settings;
    ListPrintout m_printout;
    PrintDocument *m_preview = nullptr;
    QPointer<QComboBox> m_from;
    QPointer<QComboBox> m_to;
    bool m_forcePreview = false;
    QString m_printerName;
    int m_pageCount = 0;
    QVector<int> m_modelColumns;
    DirectPrint m_directPrint;
};

// The printer's unprintable border for A4 in the orientation, in drawing
// units; none for a printer the system does not know.
QMargins unprintableMargins(const QString &printerName, Orientation orientation);

} // namespace kalvor
