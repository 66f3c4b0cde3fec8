#pragma once

#include "orders/settlement/SummaryLines.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kalvor {

// Small builders shared by the money tabs of the order editor.
QDateEdit *MakeDateEdit(const QString &name, QWidget *parent);
QLineEdit *MakeAmountEdit(const QString &name, QWidget *parent);
QPushButton *MakeButton(const QString &caption, const QString &name, QWidget *parent);
// A number field shows, when it is left, the number it was read as ("57.150"
// as 57,15), written by `format`; a text that is not a number stays as typed
// for the check of the field.
void ShowReadNumberOnLeave(QLineEdit *edit, QString (*format)(double));
// A read-only list of rows, one row selected at a time.
QTableWidget *MakeList(const QString &name, const QStringList &columns, QWidget *parent);
// Replaces the rows of a list with texts; numeric columns right-aligned.
void FillList(QTableWidget *list, const QVector<QStringList> &rows, const QVector<int> &rightAligned = {});
// A summary list: the label left, the figure right.
void FillSummary(QListWidget *list, const QVector<SummaryLine> &lines);
// The selected row of a list, -1 without one.
int SelectedRow(const QTableWidget *list);
QVector<int> SelectedRows(const QTableWidget *list);
// "Promijeni" and "Obriši" of an entry list act on its selected row and do
// nothing without one; a change runs only when `accepted` passes the entry
// fields (it shows its own refusal).
void ChangeSelectedRow(const QTableWidget *list, const std::function<bool()> &accepted,
                       const std::function<void(int)> &change);
void RemoveSelectedRow(const QTableWidget *list, const std::function<void(int)> &remove);
// The row of a list that a refused save is about becomes the selected row,
// scrolled into view, and the list gets the focus (a row of -1: only the
// focus).
void FocusListRow(QTableWidget *list, int row);

} // namespace kalvor
