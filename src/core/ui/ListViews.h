#pragma once

#include "core/RowKey.h"

#include <QObject>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QTableView;

namespace kalvor {

class TableExport;

// The shared behaviour of the program's lists (a table of records with a
// current row): the current row, reloading without losing it, the mouse
// wheel that steps through the rows, "Kopiraj tablicu", "Izvezi tablicu..."
// and "Ispiši tablicu".

// A list view as the list screens show it: whole rows selected one at a
// time, read-only, no row headers, the last column stretched, no wrapping.
void SetUpListView(QTableView *view, QAbstractItemModel *model, const QString &objectName);

// The current row of a view, -1 when none.
int CurrentRow(const QAbstractItemView *view);
// The key (RowKeyRole) of the current row; an invalid value when none.
QVariant CurrentKey(const QAbstractItemView *view);
// Makes `row` the current and only selected row of the view, keeping the
// current column. A row past the end gives the last row; a negative row or an
// empty list leaves nothing current.
void SetCurrentRow(QAbstractItemView *view, int row);
// The row whose key is `key`, -1 when it is not listed.
int RowOfKey(const QAbstractItemModel *model, const QVariant &key);
// Makes the row with the key current; false (and nothing moves) when the
// key is not listed.
bool SelectKey(QAbstractItemView *view, const QVariant &key);

// Where the current row goes after a reload when its key is no longer listed.
enum class RowFallback {
    // The same position (the last row when the list got shorter); a list
    // that had no current row starts on its first row.
    SamePosition,
    // Nothing is current.
    None,
};

// Refills the view's model through `refill` and puts the current row back:
// on the row with the same key when it is still listed, otherwise as
// `fallback` says. When `refill` throws, the exception passes on after the
// row has been put back on what the model now holds.
void ReloadKeepingRow(QAbstractItemView *view, const std::function<void()> &refill,
                      RowFallback fallback = RowFallback::SamePosition);

// A mouse wheel turn over the view moves its current row by one instead of
// scrolling: turned towards the user the next row, away the previous one.
// The filter belongs to the view.
void InstallWheelRowStep(QAbstractItemView *view);

// "Kopiraj tablicu": copies the list's rows as gridText() gives them to the
// clipboard, in the order the list shows them; the columns are those the
// list shows, in their order on screen. An empty list leaves the clipboard
// as it was. The list's current row stays where it was.
void CopyGridToClipboard(QAbstractItemView *view);

// "Kopiraj tablicu" on the view: in its context menu and on Ctrl+C while
// the view has the focus, copying the list as CopyGridToClipboard() does.
// "Izvezi tablicu..." comes with it, right after it, so that every list that
// can be copied can be exported (InstallExportTableAction()). The action
// (object name "copyTable") belongs to the view.
QAction *InstallCopyTableAction(QAbstractItemView *view);

// "Izvezi tablicu...": asks for a file (.xlsx, or .csv when the name ends so;
// a name without a suffix gets ".xlsx") and writes the list into it as
// TableExport does: the columns the list shows, in their order on screen and
// as wide, and its rows in the order shown, with the progress of long lists
// and "Prekini". A file that cannot be written is reported; nothing is
// written when the dialog is cancelled or the export stopped.
void ExportGrid(QAbstractItemView *view);
// The table "Izvezi tablicu..." writes of the view: its shown columns in
// their order on screen and as wide (a stretched last column as its content
// needs), its rows in the order shown, the list's title as the sheet's name.
// A model that reads cells only as they are shown (WholeListReading) reads
// them for every row first.
TableExport ExportedTable(QAbstractItemView *view);
// "Izvezi tablicu..." in the view's context menu, disabled while the list is
// empty. The action (object name "exportTable") belongs to the view.
QAction *InstallExportTableAction(QAbstractItemView *view);
// The same action for a list that builds its context menu itself: made,
// not added to the view's actions.
QAction *MakeExportTableAction(QAbstractItemView *view);

// How "Ispiši tablicu" prints a list. The list printout belongs to the
// printing, which installs its printer when the program starts.
class ListPrinter
{
public:
    virtual ~ListPrinter() = default;
    // Prints the view's visible columns and rows under the title.
    virtual void printList(QAbstractItemView *view, const QString &title) = 0;

    // The installed printer; nullptr when none is.
    static ListPrinter *current();
    // Installs a printer (not owned); nullptr removes it.
    static void install(ListPrinter *printer);
};

// "Ispiši tablicu" in the view's context menu: the list printed by the
// installed ListPrinter under PrintedListTitle; disabled
// while the list is empty. The action (object name "printTable") belongs to
// the view.
QAction *InstallPrintTableAction(QAbstractItemView *view);

// The context menu of a list: "Kopiraj tablicu", "Izvezi tablicu..." and
// "Ispiši tablicu".
void InstallListActions(QAbstractItemView *view);

// The title a printed list carries: the list's own (the property named
// kPrintedListTitle) where its window's title does not say what it lists,
// else its window's title.
inline constexpr char kPrintedListTitle[] = "printedListTitle";
QString PrintedListTitle(const QAbstractItemView *view);

} // namespace kalvor
