#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDateEdit;
class QTimeEdit;
class QWidget;

namespace kalvor {

// The date, "Vrijeme:" box and time of a record dialog: the date plus the
// time when the box is ticked; a stored time that is not midnight ticks it.
QDateTime RecordTimeOf(const QDateEdit *date, const QCheckBox *timeBox, const QTimeEdit *time);
void ShowRecordTime(const QDateTime &value, QDateEdit *date, QCheckBox *timeBox, QTimeEdit *time);
QDateEdit *RecordDateEdit(QWidget *parent, const char *name);
QTimeEdit *RecordTimeEdit(QWidget *parent, const char *name);

// "Snimi kao .txt" of an overview: "Nema podataka za snimanje!" for an empty
// list, otherwise the file dialog "Odredite datoteku za snimanje" and the
// lines `lines` gives written there (a file that cannot be written is
// reported).
void SaveOverviewAsText(bool empty, const std::function<QStringList()> &lines, const QStringList &databases);

} // namespace kalvor
