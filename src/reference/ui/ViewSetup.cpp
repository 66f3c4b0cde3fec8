/*
 * Shared setup for the reference screens' lists and date fields, plus guarded, which runs an
 * action and turns a db::DbError into an error message through Prompter.
 */
#include "reference/ui/ViewSetup.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QTableView>

namespace kalvor {

void setUpRowList(QTableView *view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view then emits customContextMenuRequested instead of showing a default menu, so each
    // screen connects its own menu.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
}

void setUpDateEdit(QDateEdit *edit)
{
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
}

bool guarded(const std::function<void()> &action, const QHash<QString, QString> &captions)
{
    try {
        action();
        return true;
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(captions), Prompter::Kind::Error);
        return false;
    }
}

} // namespace kalvor
