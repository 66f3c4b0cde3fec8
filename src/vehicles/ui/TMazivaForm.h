#pragma once

#include "core/ui/RecordDialog.h"
#include "vehicles/LubricantEntries.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kalvor {

class TDataModule1;
class VehicleChoiceBox;

// "Evidencija maziva za vozilo": one lubricant entry, new (mode -1, the
// vehicle preselected) or the entry whose IDVP the mode is. "Količina:" is
// shown at two decimals once it is left.
class TMazivaForm : public RecordDialog
{
    Q_OBJECT
public:
    explicit TMazivaForm(TDataModule1 &data, QWidget *parent = nullptr);

    void setPreselectedVehicle(int id) { m_preselected = id; }
    LubricantEntry entry() const;
    void confirm();

protected:
    bool prepareFields() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDataModule1 &m_data;
    int m_preselected = -1;

    VehicleChoiceBox *m_vehicle = nullptr;
    QComboBox *m_kind = nullptr;
    QDateEdit *m_date = nullptr;
    QCheckBox *m_timeBox = nullptr;
    QTimeEdit *m_time = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_issuedBy = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
