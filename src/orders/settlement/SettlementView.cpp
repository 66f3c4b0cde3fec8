/*
 * Turns a MethodSettlement into the texts of the settlement tab: a caption-and-value line per
 * parameter, one row per employee and one summary row per employee. It also supplies the captions
 * of the method tabs and the method choice list. The standard view adds a currency cell to each
 * line and drops the earning column.
 */
#include "orders/settlement/SettlementView.h"

#include "core/Amounts.h"
#include "orders/settlement/OrderAllowances.h"

#include <cmath>

namespace kalvor {

namespace {

// Counts are shown as they are ("3", "2,5"), amounts with two decimals.
QString lineValue(const SettlementLine &line)
{
    // Counts keep their fraction, so 2.5 shows as "2,5", with up to 12 significant digits. Amounts
    // go through FormatAmount instead.
    if (line.caption == u"Broj djelatnika" || line.caption == u"Broj dnevnica")
        return QString::number(line.value, 'g', 12).replace(u'.', u',');
    return FormatAmount(line.value);
}

QString amountCell(double value)
{
    const QString text = FormatAmount(value);
    // An empty FormatAmount result shows as "0,00", so every cell holds a figure.
    return text.isEmpty() ? QStringLiteral("0,00") : text;
}

} // namespace

SettlementTable SettlementTableOf(const MethodSettlement &method)
{
    SettlementTable t;
    const bool standard = method.method == kStandardView;
    for (const SettlementLine &line : method.lines) {
        QStringList cells{line.caption, lineValue(line)};
        if (standard)
            cells << line.currency;
        t.lines << cells;
    }
    // The standard view has five columns and the methods six; the Zarada column is added to the
    // rows only for the methods, so rows and headers stay aligned.
    t.columns = standard ? QStringList{QStringLiteral("Djelatnik"), QStringLiteral("Akontacija"),
                                       QStringLiteral("Za uplatu/isplatu"), QStringLiteral("Got.računi"),
                                       QStringLiteral("Dnevnice")}
                         : QStringList{QStringLiteral("Djelatnik"), QStringLiteral("Akontacija"),
                                       QStringLiteral("Zarada"), QStringLiteral("Za uplatu/isplatu"),
                                       QStringLiteral("Got.računi"), QStringLiteral("Dnevnice")};
    for (const EmployeeSettlement &e : method.employees) {
        QStringList row{e.employee.name, amountCell(e.advances)};
        if (!standard)
            row << amountCell(e.earning);
        row << amountCell(e.payable()) << amountCell(e.cashReceipts)
            << (e.receivesAllowance ? amountCell(e.allowance) : QStringLiteral("0,00"));
        t.rows << row;
        // The balance is shown as a magnitude with its sign carried by balanceKind, so -120.5
        // gives Povrat with 120.5. The allowance cell here is not gated by receivesAllowance.
        t.summary << SettlementSummaryRow{e.employee.name, e.balanceKind(), amountCell(std::fabs(e.balance())),
                                          amountCell(e.allowance)};
    }
    return t;
}

const QStringList &SettlementTabCaptions()
{
    // Built once on first use and returned by reference, so callers must not keep an expectation
    // of a copy they can change.
    static const QStringList captions{QStringLiteral("Kilometri"), QStringLiteral("Postotak"),
                                      QStringLiteral("Fiksna zarada"), QStringLiteral("Dnevnice - standardno"),
                                      QStringLiteral("Dnevnice - više država")};
    return captions;
}

const QStringList &SettlementMethodItems()
{
    // Like the tab captions, the list has five entries, one per method slot of
    // SettlementResult::methods.
    static const QStringList items{QStringLiteral("Prema kilometrima"), QStringLiteral("Prema postotku"),
                                   QStringLiteral("Fiksni iznos naknade"), QStringLiteral("Prema dnevnicama"),
                                   QStringLiteral("Dnevnice - više država")};
    return items;
}

} // namespace kalvor
