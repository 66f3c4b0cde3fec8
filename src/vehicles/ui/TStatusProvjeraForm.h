#pragma once

#include "vehicles/StatusCheck.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodicRecordDialog;
class StatusCheckModel;
class TDataModule1;

// "Provjera statusa periodičkih stavki": the records of the vehicles that
// are due now or soon ("Evidencija:" chooses the kind), with the bold flags
// of the check, the forecast of services due by kilometres, and the marks
// "Obavljeno danas", "Obavljeno jučer", "Obavljeno", "Nije obavljeno".
// A double-click opens the record in its dialog.
class TStatusProvjeraForm : public QDialog
{
    Q_OBJECT
public:
    explicit TStatusProvjeraForm(TDataModule1 &data, QWidget *parent = nullptr);

    // -1 every kind, 0 services, 1 insurance, 2 registrations: sets
    // "Evidencija:" and runs the check.
    void setMode(int mode);
    // setMode() and the modal screen.
    int run(int mode);
    // Runs the check again with the screen's choices.
    void runCheck();
    // The marks on the selected item; nothing without one.
    void markDoneToday();
    void markDoneYesterday();
    void markDone();
    void markNotDone();
    void openSelected();

    StatusCheckModel *model() const { return m_model; }
    QTableView *list() const { return m_list; }
    QComboBox *kindChoice() const { return m_kind; }
    QCheckBox *showAllBox() const { return m_showAll; }
    // Stands for today in the check (the real today when invalid).
    void setToday(const QDate &today) { m_today = today; }

private:
    void mark(bool done, const std::optional<QDate> &day, bool withDay);
    std::optional<PeriodicKind> chosenKind() const;
    QDate today() const;

    TDataModule1 &m_data;
    std::array<PeriodicRecordDialog *, 3> m_dialogs{};
    StatusCheckModel *m_model = nullptr;
    QDate m_today;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_showAll = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kalvor
