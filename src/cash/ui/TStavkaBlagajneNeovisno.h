#pragma once

#include "cash/CashRegister.h"
#include "core/ui/CashEntryDialog.h"

#include <QDate>
#include <QStringList>

namespace kalvor {

// "Stavka blagajne neovisna o nalogu": one entry of the cash desk that
// belongs to no order, a deposit or a transfer out. The caller prepares it
// for a new entry ("Dodaj") or fills it from an entry ("Promijeni"), and on
// Accepted takes the values back; the dialog itself writes nothing. Its
// position is kept in `StavkeBL2` and `StavkeBT2`.
class TStavkaBlagajneNeovisno : public CashEntryDialog
{
    Q_OBJECT

public:
    explicit TStavkaBlagajneNeovisno(QWidget *parent = nullptr);

    // "Polog u blagajnu" (kind 4) and "Prijenos iz blagajne (u banku i
    // slično)" (kind 5).
    static const QStringList &kindItems();

    // A new entry: description and label empty, no kind, "0,00", the
    // accounting currency and today; confirm button "Dodaj".
    void prepareNew(const QStringList &currencyItems, const QString &accountingCurrency,
                    const QDate &today = QDate::currentDate());
    // A change: the fields show the entry; confirm button "Promijeni".
    void prepareChange(const CashEntry &entry, const QStringList &currencyItems);

    // The confirmed values.
    IndependentEntry entry() const;

    // "Dodaj"/"Promijeni": the checks in order; closes with Accepted when
    // they pass.
    void confirm() override;
};

} // namespace kalvor
