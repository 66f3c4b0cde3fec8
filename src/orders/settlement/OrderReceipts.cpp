/*
 * Turns the entry fields of the receipts tab into receipt rows of a travel order and back, and
 * builds the tab's choice lists and summary. OrderReceiptsReader holds const references to the
 * order, the transaction, the settings and the prompter. OrderReceipts adds a writable reference
 * to the same order, so edits through m_edited show at once through m_order. add and change both
 * build their Receipt through rowOf, and add runs checkEntry first. A refusal is shown through the
 * prompter and leaves the order as it was, and summary reads rates through the transaction.
 */
#include "orders/settlement/OrderReceipts.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "orders/model/FieldTexts.h"
#include "orders/settlement/OrderRates.h"
#include "orders/settlement/OrderTotals.h"

namespace kalvor {

OrderReceiptsReader::OrderReceiptsReader(const TravelOrder &order, db::Transaction &write,
                                         const Settings &settings, Prompter &prompter)
    : m_order(order), m_write(write), m_settings(settings), m_prompter(prompter)
{
}

// The base's const m_order and m_edited bind the same order, so the bounds checks that change
// makes against m_order also hold for m_edited.
OrderReceipts::OrderReceipts(TravelOrder &order, db::Transaction &write, const Settings &settings,
                             Prompter &prompter)
    : OrderReceiptsReader(order, write, settings, prompter), m_edited(order)
{
}

bool OrderReceipts::checkEntry(const ReceiptEntry &entry) const
{
    QString refusal;
    // The checks run in this order and only the first failure is reported. An amount that parses
    // to 0 counts as undefined, so a zero receipt is refused as well.
    if (ParseAmount(entry.amount) == 0)
        refusal = QStringLiteral("Niste definirali iznos računa!");
    else if (entry.number.trimmed().isEmpty())
        refusal = QStringLiteral("Niste unijeli broj računa!");
    else if (entry.currency.trimmed().isEmpty())
        refusal = QStringLiteral("Niste odredili valutu plaćanja!");
    // No refusal text means every check passed; otherwise one warning is shown and add returns
    // without touching the entry.
    if (refusal.isEmpty())
        return true;
    m_prompter.message(refusal, Prompter::Kind::Warning);
    return false;
}

int OrderReceipts::fuelKindOf(const QString &kindText)
{
    bool ok = false;
    const int kind = kindText.trimmed().toInt(&ok);
    // "x" fails toInt and yields Tank, as does any number below Tank or above Lubricant;
    // surrounding spaces are trimmed before parsing.
    if (ok && kind >= Receipt::Tank && kind <= Receipt::Lubricant)
        return kind;
    return Receipt::Tank;
}

Receipt OrderReceipts::rowOf(const ReceiptEntry &entry, int id) const
{
    Receipt r;
    r.id = id;
    r.date = entry.date;
    r.number = entry.number;
    r.amount = ParseAmount(entry.amount);
    // The currency is trimmed because AddToSums groups currencies by exact text, so " EUR" would
    // otherwise form its own sum.
    r.currency = entry.currency.trimmed();
    r.payment = entry.payment;
    r.inFavourOf = entry.inFavourOf;
    r.description = entry.description;
    r.place = entry.place;
    r.fuelType = entry.fuelType;
    // What a hidden panel holds is not the receipt's.
    r.partnerId = entry.partnerShown() ? entry.partnerId : -1;
    // Without the fuel flag the kind, odometer and litres keep Receipt's defaults, so the hidden
    // fuel panel's values are dropped; fuelType is copied either way.
    if (entry.fuel) {
        r.fuel = fuelKindOf(entry.fuelKind);
        r.odometer = ParseAmount(entry.odometer);
        r.litres = ParseAmount(entry.litres);
    }
    return r;
}

bool OrderReceipts::add(ReceiptEntry &entry, const OdometerConfirmation &confirmOdometer)
{
    if (!checkEntry(entry))
        return false;
    // An id of -1 marks the row as new, whereas change keeps the stored row's id.
    const Receipt receipt = rowOf(entry, -1);
    // A fuel receipt without a reading has nothing to confirm.
    if (receipt.isFuel() && receipt.odometer != 0 && confirmOdometer && !confirmOdometer(receipt.odometer))
        return false;
    // The row is appended only after the confirmation, and the entry is reset only on success, so
    // a refused reading leaves both the list and the typed fields intact.
    m_edited.receipts.append(receipt);
    reset(entry);
    return true;
}

bool OrderReceipts::change(int row, const ReceiptEntry &entry, const OdometerConfirmation &confirmOdometer)
{
    // An out-of-range row is refused without a message, and unlike add, no checkEntry runs here.
    if (row < 0 || row >= m_order.receipts.size())
        return false;
    const Receipt receipt = rowOf(entry, m_order.receipts.at(row).id);
    // The confirmation is asked only for a non-zero reading that differs from the stored one, so
    // saving a fuel row again with the same reading asks nothing.
    if (receipt.isFuel() && receipt.odometer != 0 && receipt.odometer != m_order.receipts.at(row).odometer
        && confirmOdometer && !confirmOdometer(receipt.odometer))
        return false;
    m_edited.receipts[row] = receipt;
    return true;
}

void OrderReceipts::remove(int row)
{
    m_edited.removeReceipt(row);
}

ReceiptEntry OrderReceiptsReader::entryOf(int row, const QDate &today) const
{
    ReceiptEntry entry;
    // An out-of-range row gives a default entry: empty texts, payment Cash, fuel off, fuelKind
    // "1".
    if (row < 0 || row >= m_order.receipts.size())
        return entry;
    const Receipt &r = m_order.receipts.at(row);
    entry.date = r.date.isValid() ? r.date : today;
    entry.amount = FormatAmount(r.amount);
    entry.number = r.number;
    entry.currency = r.currency;
    entry.payment = r.payment;
    entry.description = r.description;
    entry.inFavourOf = r.inFavourOf;
    entry.place = r.place;
    entry.partnerId = r.partnerId;
    entry.fuelType = r.fuelType;
    entry.fuel = r.isFuel();
    // The fuel texts are filled only for fuel receipts. The kind goes back as its number text,
    // which fuelKindOf reads again when the row is saved.
    if (entry.fuel) {
        entry.fuelKind = QString::number(r.fuel);
        entry.odometer = FormatAmountZero(r.odometer);
        entry.litres = FormatAmount(r.litres);
    }
    return entry;
}

void OrderReceipts::reset(ReceiptEntry &entry)
{
    entry.amount.clear();
    entry.number.clear();
    entry.place.clear();
    entry.odometer.clear();
    entry.litres.clear();
    entry.fuelType.clear();
    // Here -1 is the same "no partner" value that rowOf stores when the partner panel is hidden.
    entry.partnerId = -1;
    entry.currency.clear();
    entry.payment = Receipt::Cash;
    entry.fuel = false;
    entry.inFavourOf.clear();
    entry.description.clear();
}

namespace {

// A multi-line text setting as a choice list: a line each, blank lines left out.
QStringList lines(const QString &text)
{
    QStringList items;
    // Splitting on '\n' and chopping one trailing '\r' handles LF and CRLF alike. For example,
    // "a\r\n\r\nb" gives ["a", "b"], and lines keep their own spacing because only the blank test
    // trims.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            items << line;
    }
    return items;
}

} // namespace

ReceiptChoices OrderReceiptsReader::choices() const
{
    // The first list fills inFavourOf and the second fills descriptions, following ReceiptChoices'
    // member order.
    return {lines(m_settings.text(QStringLiteral("UKoristDefault"))),
            lines(m_settings.text(QStringLiteral("OpisRacunaDefault")))};
}

void OrderReceipts::choosePartner(ReceiptEntry &entry, int partnerId, const QString &partnerName)
{
    entry.partnerId = partnerId;
    // A name already typed is kept, while the partner id is always replaced.
    if (entry.inFavourOf.trimmed().isEmpty())
        entry.inFavourOf = partnerName;
}

ReceiptSummary OrderReceiptsReader::summary() const
{
    ReceiptSummary s;
    // A single rate lookup serves every converted figure, so its missing-rate flag gathers over
    // all of them before it is read at the end.
    OrderRateLookup rates(m_write, m_order, SummaryAccountingCurrency(m_settings, m_order));

    // The per-currency sums need no rates. The base figures go through ReceiptsInBase, which
    // leaves out currencies without a positive rate.
    s.cashByCurrency = CurrencyLines(ReceiptsByCurrency(m_order, true));
    s.otherByCurrency = CurrencyLines(ReceiptsByCurrency(m_order, false));
    s.cashInBase = SummaryAmount(ReceiptsInBase(rates, true));
    s.otherInBase = SummaryAmount(ReceiptsInBase(rates, false));
    if (m_order.twoCurrencies) {
        const TwoCurrencyAmount parts =
            CashReceiptsSplit(rates, m_settings.flag(QStringLiteral("DoubleAlternativno")));
        s.cashSplit = AmountWithCode(parts.base, rates.baseCurrency()) + QStringLiteral("   ")
            + AmountWithCode(parts.alternative, m_order.altCurrency);
    }
    // count takes every receipt, and cashCount only those whose payment is Cash.
    s.count = m_order.receipts.size();
    for (const Receipt &r : m_order.receipts) {
        if (r.payment == Receipt::Cash)
            ++s.cashCount;
    }

    // The warning is shown at most once per call, after every conversion has run.
    s.missingRate = rates.metMissingRate();
    if (s.missingRate)
        m_prompter.message(OrderRateLookup::missingRateWarning(), Prompter::Kind::Warning);
    return s;
}

} // namespace kalvor
