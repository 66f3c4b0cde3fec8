#pragma once

#include <QDateTime>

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

} // namespace kalvor
