#pragma once

#include "core/RecordRepository.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QAction;

namespace kalvor {

class RecordDialog;

// Adding, changing and deleting the records of a list screen: attached to
// the list view (its model gives each row's identifier under RowKeyRole, as
// RecordListModel does), it runs the record dialog in its mode (-1 new, else
// the current row's identifier), asks the screen's delete question and the
// repository's safeguard, deletes through the repository, shows a database
// failure, and reloads the list through the screen's own reload; the record
// just added or changed becomes the current row, after a delete the row at
// the same position does. Change and delete do nothing on an empty list.
//
// Every text is the screen's own. Usage, in a screen's constructor:
//
//   m_actions = new RecordListActions(m_list, this);
//   m_actions->setDialog(m_dialog);                         // a RecordDialog
//   m_actions->setReload([this] { refreshList(); });        // keeps the row by key
//   m_actions->setRemoval(QStringLiteral("Jeste li sigurni da želite obrisati označenog partnera?"),
//                         m_repository);                    // removalCheck(id), remove(id)
//   m_actions->connectButtons(m_add, m_change, m_delete);   // any may be nullptr
//   m_actions->setTriggers(RecordListActions::DoubleClickChanges);
//   m_actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši partnera"));
//   InstallCopyTableAction(m_list);                         // "Kopiraj tablicu" after them
//
// and the screen's own add/change/delete slots, where it has them, call
// add(), change() and remove().
class RecordListActions : public QObject
{
    Q_OBJECT
public:
    enum Action { Add, Change, Delete };
    // What else than buttons and menu entries starts an action on the list.
    enum Trigger {
        NoTriggers = 0,
        DoubleClickChanges = 1,
        InsertKeyAdds = 2,
        EnterKeyChanges = 4,
        DeleteKeyDeletes = 8,
    };
    Q_DECLARE_FLAGS(Triggers, Trigger)

    // The actions belong to `parent` (the view when none is given).
    explicit RecordListActions(QAbstractItemView *view, QObject *parent = nullptr);

    // Adding and changing through a record dialog: run(mode), savedId().
    void setDialog(RecordDialog *dialog);
    // Or through any editor: it gets the mode and returns the identifier it
    // saved (-1 when it saved nothing), or nothing when it was cancelled.
    void setEditor(std::function<std::optional<int>(int mode)> edit);
    // The screen's reload of the list; it keeps the current row by its key.
    void setReload(std::function<void()> reload);
    // Deleting: `question` (Yes/No) first, then the safeguard (a second
    // question or a refusal), then the delete. Without a question the
    // safeguard is the only one asked.
    void setRemoval(const QString &question, std::function<RemovalCheck(int id)> check,
                    std::function<void(int id)> remove);
    // The same through a repository of the RecordRepository shape.
    template <typename Repository>
    void setRemoval(const QString &question, Repository &repository)
    {
        setRemoval(question, [&repository](int id) { return repository.removalCheck(id); },
                   [&repository](int id) { repository.remove(id); });
    }

    // Buttons that start the actions; nullptr for the ones a screen lacks.
    void connectButtons(QAbstractButton *add, QAbstractButton *change, QAbstractButton *remove);
    void setTriggers(Triggers triggers);
    // An entry of the list's context menu, after those already there.
    // Change and Delete are enabled only while a row is current. Object
    // names "addRecord", "changeRecord", "deleteRecord".
    QAction *addMenuAction(Action action, const QString &text);

    // The identifier of the current row, -1 when none.
    int currentId() const;

public slots:
    void add();
    void change();
    void remove();

signals:
    // After the reload: a record was saved (added or changed) or deleted.
    void saved(int id);
    void removed(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edit(int mode);
    void updateMenuActions();

    QAbstractItemView *m_view;
    std::function<std::optional<int>(int)> m_edit;
    std::function<void()> m_reload;
    QString m_question;
    std::function<RemovalCheck(int)> m_check;
    std::function<void(int)> m_remove;
    Triggers m_triggers = NoTriggers;
    QList<QAction *> m_rowActions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordListActions::Triggers)

} // namespace kalvor
