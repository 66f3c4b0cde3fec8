#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace kalvor {

class PeriodicRecordDialog;
class RecordListActions;

namespace db {
class DbError;
}

// What the lists of periodic records share.

// A date picker with its calendar, dd.mm.yyyy.
QDateEdit *PeriodicDateField(QWidget *parent, const char *name);

// The box "Prikaži datume od" with its two date pickers in the gap of its
// caption before the closing "do", in one row.
struct PeriodicDateWindow
{
    QCheckBox *box = nullptr;
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    QHBoxLayout *row = nullptr;

    explicit PeriodicDateWindow(QWidget *parent);
    // The window when the box is ticked.
    std::optional<PeriodicPeriod> period() const;
};

// Adding, changing and deleting on a list of the kind: `newRecord` starts
// the new record, the kind's menu entries ("Obriši …", "Pregled i promjena
// …", then "Kopiraj tablicu") and a double-click change the current one,
// `question` is asked before a delete. `vehicle` gives the vehicle a new
// record starts with; while it gives none (nullopt) nothing is added.
RecordListActions *PeriodicListActions(QTableView *list, PeriodicKind kind, PeriodicRecordDialog *dialog,
                                       PeriodicRecordRepository &repository, QPushButton *newRecord,
                                       const QString &question, std::function<std::optional<int>()> vehicle,
                                       std::function<void()> reload);

// Shows the database's message.
void ShowDbError(const db::DbError &e);

} // namespace kalvor
