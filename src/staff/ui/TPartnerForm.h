#pragma once

#include "core/ui/RecordDialog.h"
#include "staff/PartnerRepository.h"

class QLineEdit;
class QPushButton;

namespace kalvor {

class TDataModule1;

// "Podaci o partneru": one partner, new (mode -1, button "Dodaj") or the
// partner whose IDPARTNER the mode is (button "Promijeni"). A partner left
// unchanged is not written; a write the database refuses shows the
// database's message and keeps what was typed. "Otkaži" cancels.
class TPartnerForm : public RecordDialog
{
    Q_OBJECT
public:
    explicit TPartnerForm(TDataModule1 &data, QWidget *parent = nullptr);

    // "Dodaj" / "Promijeni": "Niste unijeli naziv partnera!" without a name.
    void confirm();

protected:
    // A partner that is not there shows "Pogreška prilikom pristupa
    // podacima!" and the dialog closes cancelled.
    bool prepareFields() override;

private:
    PartnerRecord recordFromFields() const;

    PartnerRepository m_repository;

    QLineEdit *m_naziv = nullptr;
    QLineEdit *m_adresa = nullptr;
    QLineEdit *m_kontakt = nullptr;
    QLineEdit *m_ziro = nullptr;
    QLineEdit *m_devizni = nullptr;
    QLineEdit *m_drzava = nullptr;
    QLineEdit *m_sifra = nullptr;
    QLineEdit *m_mbr = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
