/*
 * Shared behaviour of the program's lists: setup of a table view, current-row helpers that find
 * rows by the value in RowKeyRole, reloading with the current row kept, wheel stepping, and the
 * context-menu actions to copy, export and print a list. Copy and export take the columns the
 * header shows, in screen order, and first let a WholeListReading model read all its rows.
 * Printing goes through the ListPrinter installed for the program; with none installed the print
 * action does nothing.
 */
#include "core/ui/ListViews.h"

#include "core/ListUtil.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/TableExport.h"
#include "core/WholeListReading.h"
#include "core/WorkProgress.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTableView>
#include <QTreeView>
#include <QWheelEvent>

namespace kalvor {

namespace {

// The column header of a table or tree list; none for other views.
const QHeaderView *columnHeader(const QAbstractItemView *view)
{
    // qobject_cast returns null for other view types, so each header kind is tried in turn.
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    return nullptr;
}

// The columns a header shows, in their order on screen.
QList<int> shownColumns(const QHeaderView &header)
{
    QList<int> columns;
    // Visual positions are turned into logical columns, so columns the user dragged come out in
    // their order on screen.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}

// Enables `action` only while the view lists rows.
void enableWhileListed(QAbstractItemView *view, QAction *action)
{
    // The lambda captures pointers by value and is run again on each model signal below.
    const auto update = [view, action] {
        const QAbstractItemModel *model = view->model();
        action->setEnabled(model && model->rowCount() > 0);
    };
    // Only the model the view has at this moment is connected, so the view gets its model before
    // the action is made.
    if (QAbstractItemModel *model = view->model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, action, update);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, action, update);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, action, update);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, action, update);
    }
    // The first run gives the action its state at once, before any model signal arrives.
    update();
}

// Turns the wheel events that reach a list's viewport into moves of the
// current row.
class WheelRowStep : public QObject
{
public:
    // The view is the parent, so the filter is deleted along with it.
    explicit WheelRowStep(QAbstractItemView *view)
        : QObject(view)
        , m_view(view)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every other event passes on unchanged.
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        // A turn of zero, such as a purely horizontal wheel, and an empty list leave the current
        // row alone.
        if (delta != 0 && m_view->model() && m_view->model()->rowCount() > 0) {
            // With no current row the first row is taken; otherwise one step, so row 4 turned
            // towards the user becomes row 5, and SetCurrentRow stops a step past the end at the
            // last row.
            const int row = CurrentRow(m_view);
            // Towards the user the wheel reports a negative turn.
            SetCurrentRow(m_view, row < 0 ? 0 : qMax(0, row + (delta < 0 ? 1 : -1)));
        }
        // Every wheel event is consumed, so the viewport never scrolls on its own.
        return true;
    }

private:
    QAbstractItemView *m_view;
};

} // namespace

// A read-only list with whole-row single selection, no row numbers and the last column stretched
// over the remaining width.
void SetUpListView(QTableView *view, QAbstractItemModel *model, const QString &objectName)
{
    view->setObjectName(objectName);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
}

int CurrentRow(const QAbstractItemView *view)
{
    const QModelIndex index = view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QVariant CurrentKey(const QAbstractItemView *view)
{
    const QModelIndex index = view->currentIndex();
    return index.isValid() ? index.data(RowKeyRole) : QVariant();
}

void SetCurrentRow(QAbstractItemView *view, int row)
{
    const QAbstractItemModel *model = view->model();
    const int rows = model ? model->rowCount() : 0;
    // An empty model or a negative row clears the selection instead of selecting anything.
    if (rows == 0 || row < 0) {
        if (view->selectionModel())
            view->selectionModel()->clear();
        return;
    }
    // The current column is kept, or column 0 when there is none.
    const int column = qMax(view->currentIndex().column(), 0);
    // A row past the end selects the last row: row 12 of 10 rows selects row 9.
    view->selectionModel()->setCurrentIndex(model->index(qMin(row, rows - 1), column),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int RowOfKey(const QAbstractItemModel *model, const QVariant &key)
{
    if (!model || !key.isValid())
        return -1;
    // A linear search of column 0's key role; the first match wins when keys repeat.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(RowKeyRole) == key)
            return row;
    return -1;
}

bool SelectKey(QAbstractItemView *view, const QVariant &key)
{
    const int row = RowOfKey(view->model(), key);
    if (row < 0)
        return false;
    SetCurrentRow(view, row);
    return true;
}

void ReloadKeepingRow(QAbstractItemView *view, const std::function<void()> &refill, RowFallback fallback)
{
    // Row, key and column are taken before refill; the scope guard puts the row back after refill,
    // also when refill throws.
    const int row = CurrentRow(view);
    const QVariant key = CurrentKey(view);
    const int column = qMax(view->currentIndex().column(), 0);
    const auto putBack = qScopeGuard([&] {
        const int found = RowOfKey(view->model(), key);
        // The row of the old key when it is still listed; otherwise SamePosition takes the old row
        // (0 when there was none) and any other fallback clears the selection.
        const int target = found >= 0 ? found : fallback == RowFallback::SamePosition ? qMax(row, 0) : -1;
        const QAbstractItemModel *model = view->model();
        if (target >= 0 && model && model->rowCount() > 0 && view->selectionModel()) {
            // The target is clamped to the new row count: old row 7 after a refill to 5 rows
            // selects row 4.
            view->selectionModel()->setCurrentIndex(
                model->index(qMin(target, model->rowCount() - 1), qMin(column, model->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else if (view->selectionModel()) {
            view->selectionModel()->clear();
        }
    });
    refill();
}

void InstallWheelRowStep(QAbstractItemView *view)
{
    // Wheel events reach the viewport, not the view, so the filter goes there.
    view->viewport()->installEventFilter(new WheelRowStep(view));
}

namespace {
// The one printer for the whole program; install replaces it and takes no ownership.
ListPrinter *g_listPrinter = nullptr;
}

ListPrinter *ListPrinter::current()
{
    return g_listPrinter;
}

void ListPrinter::install(ListPrinter *printer)
{
    g_listPrinter = printer;
}

QAction *InstallCopyTableAction(QAbstractItemView *view)
{
    auto *copy = new QAction(QStringLiteral("Kopiraj tablicu"), view);
    copy->setObjectName(QStringLiteral("copyTable"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+C works only while focus is in the view or one of its children, so it does not take the
    // shortcut from other widgets.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(copy);
    QObject::connect(copy, &QAction::triggered, view, [view] { CopyGridToClipboard(view); });
    // Installing the copy action also adds the export action to the same context menu.
    InstallExportTableAction(view);
    return copy;
}

QAction *MakeExportTableAction(QAbstractItemView *view)
{
    auto *exportTable = new QAction(QStringLiteral("Izvezi tablicu..."), view);
    exportTable->setObjectName(QStringLiteral("exportTable"));
    enableWhileListed(view, exportTable);
    QObject::connect(exportTable, &QAction::triggered, view, [view] { ExportGrid(view); });
    return exportTable;
}

QAction *InstallExportTableAction(QAbstractItemView *view)
{
    QAction *exportTable = MakeExportTableAction(view);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(exportTable);
    return exportTable;
}

void ExportGrid(QAbstractItemView *view)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || model->rowCount() == 0)
        return;
    // An empty path means the clerk cancelled the file dialog.
    QString path = Prompter::current().saveFileName(QStringLiteral("Izvezi tablicu"), QDir::homePath(),
                                                    TableExport::fileFilter());
    if (path.isEmpty())
        return;
    path = TableExport::withSuffix(path);
    const TableExport table = ExportedTable(view);
    QStringList databases;
    // The open database's name is passed along to the export; with none open the list stays empty.
    if (const db::Database &db = TDataModule1::instance().DB; db.isOpen())
        databases << db.databaseName();
    QString error;
    // Only a failed write shows its error; any other outcome stays silent.
    if (table.write(path, TableExport::formatOf(path), databases, &error) == TableExport::Outcome::Failed)
        Prompter::current().message(error, Prompter::Kind::Error);
}

TableExport ExportedTable(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    if (auto *reading = dynamic_cast<WholeListReading *>(model))
        reading->readWholeList();
    // The columns as the list shows them, as wide as on screen; a last
    // column that stretches over what is left is as wide as its content.
    QList<int> columns;
    QList<double> widths;
    const QHeaderView *header = columnHeader(view);
    // At least 1 pixel, so the division below never divides by zero.
    const double charWidth = qMax(1, view->fontMetrics().averageCharWidth());
    if (header) {
        columns = shownColumns(*header);
        for (const int column : columns) {
            const bool stretched = header->stretchLastSection() && column == columns.constLast();
            // Widths are in average characters: a 140-pixel column in a font averaging 7 pixels
            // gives 20; a stretched last column gets 0.
            widths.append(stretched ? 0 : header->sectionSize(column) / charWidth);
        }
    } else {
        // Without a column header every model column is exported, and no widths are given.
        for (int column = 0; column < model->columnCount(); ++column)
            columns.append(column);
    }
    TableExport table = TableExport::fromModel(model, columns, widths);
    table.setSheetName(PrintedListTitle(view));
    return table;
}

QAction *InstallPrintTableAction(QAbstractItemView *view)
{
    auto *print = new QAction(QStringLiteral("Ispiši tablicu"), view);
    print->setObjectName(QStringLiteral("printTable"));
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(print);
    enableWhileListed(view, print);
    QObject::connect(print, &QAction::triggered, view, [view] {
        // The conditions are checked again when the action fires, since the list may have changed
        // since it was enabled.
        if (ListPrinter *printer = ListPrinter::current(); printer && view->model() && view->model()->rowCount() > 0)
            printer->printList(view, PrintedListTitle(view));
    });
    return print;
}

QString PrintedListTitle(const QAbstractItemView *view)
{
    // The view's own title property wins when it is not blank; otherwise the window title is used.
    const QString own = view->property(kPrintedListTitle).toString().trimmed();
    return own.isEmpty() ? view->window()->windowTitle().trimmed() : own;
}

void InstallListActions(QAbstractItemView *view)
{
    InstallCopyTableAction(view);
    InstallPrintTableAction(view);
}

void CopyGridToClipboard(QAbstractItemView *view)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || model->rowCount() == 0)
        return;
    // The rows are read from the model, so the list's current row never
    // moves.
    const QHeaderView *header = columnHeader(view);
    QList<int> columns;
    if (header) {
        columns = shownColumns(*header);
    } else {
        for (int column = 0; column < model->columnCount(); ++column)
            columns.append(column);
    }
    // A long list takes a while: its rows are counted, and a stopped copy
    // leaves the clipboard as it was.
    if (auto *reading = dynamic_cast<WholeListReading *>(const_cast<QAbstractItemModel *>(model)))
        reading->readWholeList();
    // Counted after readWholeList, so the progress stage covers every row the model holds.
    ProgressStage stage(QStringLiteral("Kopiranje tablice…"), model->rowCount());
    const QString text = gridText(model, columns, &stage);
    if (!text.isNull())
        QGuiApplication::clipboard()->setText(text);
}

} // namespace kalvor
