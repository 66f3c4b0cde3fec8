#pragma once

#include "vehicles/VehicleRecord.h"
#include "vehicles/VehicleRepository.h"

#include "core/ui/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvor {

class TDataModule1;

// "Podaci o vozilu": one vehicle, new (mode -1, button "Dodaj") or the
// vehicle whose IDVOZ the mode is (button "Promijeni"). The dialog closes
// confirmed when it saved, or found nothing to change; a write the database
// refuses shows the database's message and keeps what was typed.
class TVoziloForm : public RecordDialog
{
    Q_OBJECT
public:
    explicit TVoziloForm(TDataModule1 &data, QWidget *parent = nullptr);

protected:
    // A vehicle that is not there shows "Pogreška prilikom pristupa
    // podacima!" and the dialog closes cancelled.
    bool prepareFields() override;

private:
    void createControls();
    void layOut();
    void connectSignals();
    void confirm();
    VehicleRecord recordFromFields() const;

    VehicleRepository m_repository;
    VehicleRecord m_loaded;

    QLineEdit *m_markaITip = nullptr;
    QLineEdit *m_oznaka = nullptr;
    QLineEdit *m_masa = nullptr;
    QLineEdit *m_nosivost = nullptr;
    QLineEdit *m_ukupnaMasa = nullptr;
    QComboBox *m_vrsta = nullptr;
    QPlainTextEdit *m_napomena = nullptr;
    QLineEdit *m_garBr = nullptr;
    QLineEdit *m_brSasije = nullptr;
    QLineEdit *m_brSjed = nullptr;
    QLineEdit *m_godPro = nullptr;
    QLineEdit *m_godPreg = nullptr;
    QCheckBox *m_aktivan = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
