/*
 * Implements the cash-desk entry that belongs to no order on top of CashEntryDialog, which gets
 * the title, the two kind labels and the window-position keys at construction. prepareNew and
 * prepareChange only pass values to the base fill routines, and entry() reads the widgets back
 * into an IndependentEntry. The kind is stored as 4 or 5, but the combo shows it as index 0 or 1,
 * so values shift by four in each direction. confirm() runs CashRegister::checkIndependent and
 * accepts only when that check reports nothing.
 */
#include "cash/ui/TStavkaBlagajneNeovisno.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/CurrencyComboBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kalvor {

namespace {

// Only the first two position keys are given; the other two stay empty.
const WindowPositionKeys kEntryPosition{QStringLiteral("StavkeBL2"), QStringLiteral("StavkeBT2"), {}, {}};

} // namespace

const QStringList &TStavkaBlagajneNeovisno::kindItems()
{
    // A function-local static is built once on the first call. The order of the items gives the
    // combo indexes 0 and 1 that stand for kinds 4 and 5.
    static const QStringList items{QStringLiteral("Polog u blagajnu"),
                                   QStringLiteral("Prijenos iz blagajne (u banku i slično)")};
    return items;
}

TStavkaBlagajneNeovisno::TStavkaBlagajneNeovisno(QWidget *parent)
    : CashEntryDialog(QStringLiteral("Stavka blagajne neovisna o nalogu"), kindItems(), kEntryPosition, parent)
{
    setObjectName(QStringLiteral("TStavkaBlagajneNeovisno"));
}

void TStavkaBlagajneNeovisno::prepareNew(const QStringList &currencyItems, const QString &accountingCurrency,
                                         const QDate &today)
{
    fillNew(currencyItems, accountingCurrency, today);
}

void TStavkaBlagajneNeovisno::prepareChange(const CashEntry &entry, const QStringList &currencyItems)
{
    // The stored kind is shifted down by four to a combo index, so kind 5 selects index 1.
    fillChange(currencyItems, entry.description, entry.voucherLabel, entry.kind - 4, entry.amount, entry.currency,
               entry.date);
}

IndependentEntry TStavkaBlagajneNeovisno::entry() const
{
    IndependentEntry e;
    e.description = m_description->text();
    e.voucherLabel = m_label->text();
    // A typed "1.234,50" becomes 1234.5 through ParseAmount, and a text without digits gives 0.
    e.amount = ParseAmount(m_amount->text());
    e.currency = m_currency->currentCode();
    e.date = m_date->date();
    e.kind = m_kind->currentIndex() + 4;
    return e;
}

void TStavkaBlagajneNeovisno::confirm()
{
    // The check sets this when no currency is chosen. The currency field then gets focus and no
    // message is shown.
    bool noCurrency = false;
    const QString refusal =
        CashRegister::checkIndependent(m_amount->text(), m_currency->currentCode(), m_kind->currentIndex(), &noCurrency);
    if (noCurrency) {
        m_currency->setFocus();
        return;
    }
    if (!refusal.isEmpty()) {
        Prompter::current().message(refusal, Prompter::Kind::Warning);
        // The focus target is chosen by the refusal text. Only this exact message sends the user
        // to the kind field; every other refusal focuses the amount.
        const bool kindMissing = refusal == QStringLiteral("Morate definirati tip transakcije!");
        if (kindMissing)
            m_kind->setFocus();
        else
            m_amount->setFocus();
        return;
    }
    accept();
}

} // namespace kalvor
