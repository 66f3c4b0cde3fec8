#pragma once

#include "core/ui/RecordDialog.h"
#include "vehicles/EquipmentIssues.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kalvor {

class TDataModule1;
class VehicleChoiceBox;

// "Zaduženje opreme uz vozilo": one issue of equipment, new (mode -1, the
// vehicle preselected by setPreselectedVehicle()) or the issue whose IDZ the
// mode is. The return fields are enabled only while "razduženo?" is ticked,
// and a cleared box stores no return. For a new issue the box keeps what it
// showed last.
class TZaduzenjaForm : public RecordDialog
{
    Q_OBJECT
public:
    explicit TZaduzenjaForm(TDataModule1 &data, QWidget *parent = nullptr);

    void setPreselectedVehicle(int id) { m_preselected = id; }
    // The issue as the fields hold it.
    EquipmentIssue issue() const;
    void confirm();

protected:
    bool prepareFields() override;

private:
    void enableFields();

    TDataModule1 &m_data;
    int m_preselected = -1;

    VehicleChoiceBox *m_vehicle = nullptr;
    QDateEdit *m_issueDate = nullptr;
    QCheckBox *m_issueTimeBox = nullptr;
    QTimeEdit *m_issueTime = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_issuedBy = nullptr;
    QCheckBox *m_returned = nullptr;
    QDateEdit *m_returnDate = nullptr;
    QCheckBox *m_returnTimeBox = nullptr;
    QTimeEdit *m_returnTime = nullptr;
    QLineEdit *m_returnNote = nullptr;
    QLineEdit *m_returnedBy = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
