#pragma once

#include "core/ui/WindowPositions.h"

#include <QDialog>

namespace kalvor {

// A dialog for one record of a list: the caller runs it in the mode -1 for a
// new record or with the identifier of the record to change. The dialog
// fills its fields in prepareFields(), and on confirming saves and tells the
// identifier it saved through setSavedId(). With window position keys it
// opens where it was last closed.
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

protected:
    // Fills the fields for mode(); shows why and returns false when the
    // record cannot be shown.
    virtual bool prepareFields() = 0;
    void setSavedId(int id) { m_savedId = id; }
    void showEvent(QShowEvent *event) override;

private:
    WindowPositionKeys m_position;
    int m_mode = NewRecord;
    int m_savedId = -1;
};

} // namespace kalvor
