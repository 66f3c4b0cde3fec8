#pragma once

#include "core/ui/WindowPositions.h"

#include <QDialog>

class QLineEdit;
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

namespace kalvor {

// A dialog for one record of a list: the caller runs it in the mode -1 for a
// new record or with the identifier of the record to change. The dialog
// fills its fields in prepareFields(), and on confirming saves and tells the
// identifier it saved through setSavedId() (or through saveRecord(), which
// does that). With window position keys it opens where it was last closed.
//
// The usual record dialog over a repository (RecordRepository's shape):
//
//   bool TPartnerForm::prepareFields()
//   {
//       if (isNew()) { ...empty fields...; }
//       else {
//           const std::optional<PartnerRecord> p = loadRecord([&] { return m_repository.load(mode()); });
//           if (!p)
//               return false;
//           ...fill the fields from *p...
//       }
//       m_confirm->setText(confirmCaption());
//       clearChanges();
//       return true;
//   }
//   void TPartnerForm::confirm()
//   {
//       ...checks of the fields...
//       if (saveRecord([&] { return m_repository.insert(fromFields()); },
//                      [&] { return m_repository.update(fromFields()); }, fieldCaptions))
//           accept();
//   }
//
// with watchChanges({...every field...}) once in the constructor.
class RecordDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NewRecord = -1;

    explicit RecordDialog(QWidget *parent = nullptr, const WindowPositionKeys &position = {});

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    bool isNew() const { return m_mode == NewRecord; }

    // Fills the fields for the mode; false (the dialog closed as cancelled)
    // when the record cannot be shown.
    bool prepare();
    // setMode(), prepare() and, when it succeeded, exec().
    int run(int mode);

    // The identifier of the record the last confirmation inserted or
    // changed, -1 when it saved nothing.
    int savedId() const { return m_savedId; }

    // The confirm button's caption for the mode: "Dodaj" for a new record,
    // "Promijeni" for a change.
    QString confirmCaption() const;

    void done(int result) override;

    // Whether the user edited a field that watchChanges() watches since the
    // last clearChanges().
    bool hasChanges() const { return !m_changed.isEmpty(); }

protected:
    // Fills the fields for mode(); shows why and returns false when the
    // record cannot be shown.
    virtual bool prepareFields() = 0;
    void setSavedId(int id) { m_savedId = id; }

    // Marks a field changed on the user's edit: typing into a line edit or a
    // note, choosing an item of a drop-down, clicking a check box. Other
    // widgets mark themselves through markChanged().
    void watchChanges(const QList<QWidget *> &fields);
    void markChanged(QObject *field) { m_changed.insert(field); }
    void clearChanges() { m_changed.clear(); }

    // The record of mode() as `load` reads it. A database failure shows the
    // database's message, a missing record "Pogreška prilikom pristupa
    // podacima!"; both give nothing, and prepareFields() then returns false.
    template <typename Load>
    auto loadRecord(Load load) -> decltype(load())
    {
        decltype(load()) record;
        if (!runShowingFailure([&] { record = load(); }))
            return {};
        if (!record)
            showMissingRecord();
        return record;
    }
    // Confirming: a new record through `insert` (which returns the
    // identifier drawn), a changed one through `update` (which returns its
    // identifier), an unchanged one not at all; the saved identifier is
    // kept for savedId(). A write the database refuses shows its message,
    // naming a field by `captions` (column -> caption) where the fault is a
    // character of one, and gives false: nothing was written and the user
    // keeps what was typed.
    bool saveRecord(const std::function<int()> &insert, const std::function<int()> &update,
                    const QHash<QString, QString> &captions = {});
    void showEvent(QShowEvent *event) override;

private:
    bool runShowingFailure(const std::function<void()> &step);
    void showMissingRecord();

    WindowPositionKeys m_position;
    QSet<QObject *> m_changed;
    int m_mode = NewRecord;
    int m_savedId = -1;
};

// A line edit of a record dialog with its object name (by which tests and
// refused saves find it) and, when given, its longest length.
QLineEdit *RecordLineEdit(QWidget *parent, const char *name, int maxLength = 0);

} // namespace kalvor
