/*
 * Turns buttons, menu entries, double clicks and bare keys on a list view into add, change and
 * delete. Each step runs only if the screen supplied its callback through the setters. edit() runs
 * the editor in a mode, reloads the list, selects the saved key and emits saved(). remove() asks
 * the screen's question, consults the safeguard and deletes, all inside one try, then reloads and
 * emits removed(). Change and Delete menu entries are enabled only while the view's model and
 * selection signals report a current row with an integer key.
 */
#include "core/ui/RecordListActions.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace kalvor {

// Falling back to the view as parent ties this object's lifetime to the list it serves.
RecordListActions::RecordListActions(QAbstractItemView *view, QObject *parent)
    : QObject(parent ? parent : view)
    , m_view(view)
{
    // The double click is always connected but acts only while the flag is set, so setTriggers()
    // may come after construction.
    connect(view, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_triggers.testFlag(DoubleClickChanges))
            change();
    });
    // The filter sees the view's key presses before the view handles them.
    view->installEventFilter(this);
}

void RecordListActions::setDialog(RecordDialog *dialog)
{
    // Captures the raw dialog pointer, so the dialog must outlive these actions. Cancelling or a
    // failed prepare gives nullopt, while a confirm gives savedId(), which is -1 when nothing was
    // written.
    setEditor([dialog](int mode) -> std::optional<int> {
        if (dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return dialog->savedId();
    });
}

void RecordListActions::setEditor(std::function<std::optional<int>(int mode)> edit)
{
    m_edit = std::move(edit);
}

void RecordListActions::setReload(std::function<void()> reload)
{
    m_reload = std::move(reload);
}

void RecordListActions::setRemoval(const QString &question, std::function<RemovalCheck(int id)> check,
                                   std::function<void(int id)> remove)
{
    m_question = question;
    m_check = std::move(check);
    m_remove = std::move(remove);
}

void RecordListActions::connectButtons(QAbstractButton *add, QAbstractButton *change, QAbstractButton *remove)
{
    if (add)
        connect(add, &QAbstractButton::clicked, this, &RecordListActions::add);
    if (change)
        connect(change, &QAbstractButton::clicked, this, &RecordListActions::change);
    if (remove)
        connect(remove, &QAbstractButton::clicked, this, &RecordListActions::remove);
}

void RecordListActions::setTriggers(Triggers triggers)
{
    m_triggers = triggers;
}

QAction *RecordListActions::addMenuAction(Action action, const QString &text)
{
    // Indexed by Action, so this order must match the enum: Add, Change, Delete.
    static const char *const names[] = {"addRecord", "changeRecord", "deleteRecord"};
    auto *entry = new QAction(text, m_view);
    entry->setObjectName(QLatin1String(names[action]));
    // ActionsContextMenu makes the view's own action list its context menu, shown in the order
    // added.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addAction(entry);
    switch (action) {
    case Add: connect(entry, &QAction::triggered, this, &RecordListActions::add); break;
    case Change: connect(entry, &QAction::triggered, this, &RecordListActions::change); break;
    case Delete: connect(entry, &QAction::triggered, this, &RecordListActions::remove); break;
    }
    if (action != Add) {
        // The signals are connected only on the first Change or Delete entry, so the view's model
        // must already be set by then.
        if (m_rowActions.isEmpty()) {
            if (QAbstractItemModel *model = m_view->model()) {
                connect(model, &QAbstractItemModel::modelReset, this, &RecordListActions::updateMenuActions);
                connect(model, &QAbstractItemModel::rowsRemoved, this, &RecordListActions::updateMenuActions);
            }
            if (QItemSelectionModel *selection = m_view->selectionModel())
                connect(selection, &QItemSelectionModel::currentChanged, this,
                        &RecordListActions::updateMenuActions);
        }
        m_rowActions.append(entry);
        // Sets the new entry's enabled state at once instead of waiting for the next model or
        // selection signal.
        updateMenuActions();
    }
    return entry;
}

void RecordListActions::updateMenuActions()
{
    const bool current = currentId() != -1;
    for (QAction *entry : std::as_const(m_rowActions))
        entry->setEnabled(current);
}

int RecordListActions::currentId() const
{
    // An invalid key or one that does not convert to int gives -1. For example, a key "12" gives
    // 12, while a key "A7" gives -1.
    const QVariant key = CurrentKey(m_view);
    bool ok = false;
    const int id = key.toInt(&ok);
    return key.isValid() && ok ? id : -1;
}

void RecordListActions::add()
{
    edit(RecordDialog::NewRecord);
}

void RecordListActions::change()
{
    const int id = currentId();
    if (id != -1)
        edit(id);
}

void RecordListActions::edit(int mode)
{
    if (!m_edit)
        return;
    // nullopt means cancelled: there is no reload, no selection and no signal.
    const std::optional<int> savedId = m_edit(mode);
    if (!savedId)
        return;
    // The list is reloaded even when the editor saved nothing (-1) but was confirmed.
    if (m_reload)
        m_reload();
    // Selection happens after the reload so the key is found among the new rows, and saved() comes
    // last so listeners see the reloaded list.
    if (*savedId != -1) {
        SelectKey(m_view, *savedId);
        emit saved(*savedId);
    }
}

void RecordListActions::remove()
{
    const int id = currentId();
    if (id == -1 || !m_remove)
        return;
    Prompter &prompter = Prompter::current();
    // An empty question skips the first confirmation, and answering No stops before any database
    // access.
    if (!m_question.isEmpty() && !prompter.question(m_question))
        return;
    try {
        // Without a check, every record counts as free to delete. A db::DbError from either the
        // check or the delete is caught below.
        const RemovalCheck check = m_check ? m_check(id) : RemovalCheck::free();
        switch (check.outcome) {
        case RemovalCheck::Outcome::Free: break;
        case RemovalCheck::Outcome::Confirm:
            if (!prompter.question(check.reason))
                return;
            break;
        // A refusal is shown as information, and nothing is deleted or reloaded.
        case RemovalCheck::Outcome::Refused:
            prompter.message(check.reason, Prompter::Kind::Information);
            return;
        }
        m_remove(id);
    } catch (const db::DbError &e) {
        // After a failure the list is not reloaded and removed() is not emitted.
        prompter.message(e.message(), Prompter::Kind::Error);
        return;
    }
    if (m_reload)
        m_reload();
    emit removed(id);
}

bool RecordListActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only bare or keypad keys count, so Shift+Delete or Ctrl+Enter, for example, reach the
        // view unchanged.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Insert:
                if (m_triggers.testFlag(InsertKeyAdds)) {
                    add();
                    // Returning true consumes the key so the view does not act on it as well.
                    return true;
                }
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (m_triggers.testFlag(EnterKeyChanges)) {
                    change();
                    return true;
                }
                break;
            case Qt::Key_Delete:
                if (m_triggers.testFlag(DeleteKeyDeletes)) {
                    remove();
                    return true;
                }
                break;
            default: break;
            }
        }
    }
    // Every other event, including keys whose trigger is off, goes on to the view as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace kalvor
