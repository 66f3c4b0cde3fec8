#pragma once

#include "staff/EmployeeRecord.h"
#include "staff/EmployeeRepository.h"

#include "core/ui/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvor {

class TDataModule1;

// "Podaci o djelatniku": one employee, new (mode -1, button "Dodaj") or the
// employee whose IDDJ the mode is (button "Promijeni"). Leaving "Radno
// mjesto:" with a driver's job ticks "Vozač"; leaving "Matični broj:" puts
// its integer value there. A write the database refuses shows the database's
// message and keeps what was typed; Escape and "Otkaži" cancel.
class TDjelatnikForm : public RecordDialog
{
    Q_OBJECT
public:
    explicit TDjelatnikForm(TDataModule1 &data, QWidget *parent = nullptr);

protected:
    // An employee that is not there shows "Pogreška prilikom pristupa
    // podacima!" and the dialog closes cancelled.
    bool prepareFields() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void layOut();
    void connectSignals();
    void leaveJob();
    void leaveStaffNumber();
    void confirm();
    EmployeeRecord recordFromFields() const;

    EmployeeRepository m_repository;

    QLineEdit *m_imePrezime = nullptr;
    QLineEdit *m_zvanje = nullptr;
    QLineEdit *m_radnoMjesto = nullptr;
    QCheckBox *m_vozac = nullptr;
    QCheckBox *m_aktivan = nullptr;
    QPlainTextEdit *m_napomena = nullptr;
    QLineEdit *m_osobna = nullptr;
    QLineEdit *m_adresa = nullptr;
    QLineEdit *m_kontakt = nullptr;
    QLineEdit *m_mbr = nullptr;
    QComboBox *m_tip = nullptr;
    QLineEdit *m_tips = nullptr;
    QComboBox *m_zap = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
