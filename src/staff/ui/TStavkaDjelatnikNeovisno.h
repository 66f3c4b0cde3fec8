#pragma once

#include "core/ui/RecordDialog.h"
#include "staff/IndependentItems.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalvor {

class CurrencyComboBox;
class TDataModule1;

// "Stavka isplate/uplate djelatniku (bez blagajne)": one payment to or from
// the employee set with setEmployee(), new (mode -1, "Dodaj") or the item
// whose IDAP the mode is ("Promijeni"). The checks and the cuts of the
// description and the mark are IndependentItemRepository's.
class TStavkaDjelatnikNeovisno : public RecordDialog
{
    Q_OBJECT
public:
    explicit TStavkaDjelatnikNeovisno(TDataModule1 &data, QWidget *parent = nullptr);

    void setEmployee(int employeeId) { m_employee = employeeId; }

protected:
    bool prepareFields() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    IndependentItem itemFromFields() const;

    TDataModule1 &m_data;
    IndependentItemRepository m_repository;
    int m_employee = -1;

    QLineEdit *m_opis = nullptr;
    QComboBox *m_tip = nullptr;
    QLineEdit *m_iznos = nullptr;
    CurrencyComboBox *m_valuta = nullptr;
    QDateEdit *m_datum = nullptr;
    QLineEdit *m_oznaka = nullptr;
    QComboBox *m_djelatnik = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
