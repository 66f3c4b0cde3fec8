/*
 * Shared pieces of the periodic lists: a date picker factory, the date window row with its period,
 * the wiring of a list's add, change and delete actions to a record dialog and repository, and
 * showing a database error.
 */
#include "vehicles/ui/PeriodicWidgets.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "vehicles/PeriodicOverview.h"
#include "vehicles/ui/PeriodicRecordDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace kalvor {

QDateEdit *PeriodicDateField(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    // Days and months have two digits and the year is followed by a dot.
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    return edit;
}

// The widgets are parented to `parent`; the row layout has none until the caller adds it to its
// own layout.
PeriodicDateWindow::PeriodicDateWindow(QWidget *parent)
    : box(new QCheckBox(QStringLiteral("Prikaži datume od"), parent))
    , from(PeriodicDateField(parent, "from"))
    , to(PeriodicDateField(parent, "to"))
    , row(new QHBoxLayout)
{
    box->setObjectName(QStringLiteral("dateBox"));
    row->addWidget(box);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("do"), parent));
    row->addWidget(to);
    row->addStretch();
}

std::optional<PeriodicPeriod> PeriodicDateWindow::period() const
{
    // An unticked box gives no period, whatever the pickers hold.
    if (!box->isChecked())
        return std::nullopt;
    return PeriodicPeriod{from->date(), to->date()};
}

RecordListActions *PeriodicListActions(QTableView *list, PeriodicKind kind, PeriodicRecordDialog *dialog,
                                       PeriodicRecordRepository &repository, QPushButton *newRecord,
                                       const QString &question, std::function<std::optional<int>()> vehicle,
                                       std::function<void()> reload)
{
    const PeriodicCommandTexts &texts = periodicCommandTexts(kind);
    auto *actions = new RecordListActions(list, list->parent());
    // The editor serves both a new record (mode -1) and a change (an IDEV), so while `vehicle`
    // gives nullopt a change is refused too.
    actions->setEditor([dialog, vehicle](int mode) -> std::optional<int> {
        const std::optional<int> preselected = vehicle();
        if (!preselected)
            return std::nullopt;
        dialog->setVehicle(*preselected);
        // A cancelled dialog gives no id; an accepted one gives the id it saved.
        if (dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return dialog->savedId();
    });
    actions->setReload(std::move(reload));
    // Every record may be deleted without a check. `repository` is held by reference and must
    // outlive the actions.
    actions->setRemoval(
        question, [](int) { return RemovalCheck::free(); }, [&repository](int id) { repository.remove(id); });
    // Only the new-record button is connected; changing and deleting go through the menu and a
    // double-click.
    actions->connectButtons(newRecord, nullptr, nullptr);
    actions->setTriggers(RecordListActions::DoubleClickChanges);
    actions->addMenuAction(RecordListActions::Delete, texts.deleteEntry);
    actions->addMenuAction(RecordListActions::Change, texts.changeEntry);
    InstallCopyTableAction(list);
    return actions;
}

void ShowDbError(const db::DbError &e)
{
    Prompter::current().message(e.message(), Prompter::Kind::Error);
}

} // namespace kalvor
