// The checks of a travel order's save and the save as one transaction.

#include "orders/TravelOrderStore.h"

#include "core/Settings.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "core/Amounts.h"
#include "orders/OrderLabel.h"
#include "orders/OrderStayText.h"
#include "orders/SummaryLines.h"

#include <algorithm>
#include <stdexcept>

namespace kalvor {

// Only references are kept, so the transaction and the settings must outlive the store.
TravelOrderStore::TravelOrderStore(db::Transaction &write, const Settings &settings)
    : m_write(write), m_settings(settings)
{
}

// Every code is followed by '|'. For example, the codes A and B end the message with "A|B|".
QString TravelOrderStore::missingRatesMessage(const QStringList &codes)
{
    QString message = QStringLiteral("Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: ");
    for (const QString &code : codes)
        message += code + QLatin1Char('|');
    return message;
}

QString TravelOrderStore::headerFailureMessage()
{
    return QStringLiteral("Greška prilikom snimanja podataka o nalogu! Podaci nisu snimljeni!");
}

QString TravelOrderStore::childrenFailureMessage()
{
    return QStringLiteral("Greška prilikom snimanja podataka o akontacijama,dionicama i računima vezanim uz "
                          "nalog! Podaci nisu snimljeni!");
}

QString TravelOrderStore::advanceOffOrderMessage(const QString &employeeName)
{
    return QStringLiteral("Djelatnik ") + employeeName
        + QStringLiteral(" ima akontaciju, a nije na nalogu ni kao vozač, suvozač ni utovarivač! Vratite ga na "
                         "nalog ili obrišite njegovu akontaciju. Ne možete snimiti nalog.");
}

QString TravelOrderStore::vanishedRowMessage(const QString &row)
{
    return row + QStringLiteral(" je u međuvremenu obrisana u drugom prozoru ili programu; otvorite nalog ponovno.");
}

// Starts from the order's used currencies. It then adds the settlement currencies whose amounts
// are nonzero, the currencies of the multi-country stay totals, and the alternative currency when
// the order has two currencies and the DoubleAlternativno flag is set. Added codes are never
// duplicated and never the accounting currency. Returns, in that order, the codes whose rate text
// is empty.
QStringList TravelOrderStore::currenciesNeedingRates(const TravelOrder &order) const
{
    QStringList codes = order.usedCurrencies();
    const QString accounting = SummaryAccountingCurrency(m_settings, order);
    // Currencies converted only on the way to the cash entries and the
    // settlement: the accounting currency is 1 without any rate.
    auto add = [&](const QString &code) {
        if (!code.isEmpty() && code != accounting && !codes.contains(code))
            codes.append(code);
    };
    auto addWhenAmount = [&](const QString &amount, const QString &code) {
        // A zero amount is never converted, so its currency needs no rate.
        if (ParseAmount(amount) != 0)
            add(code);
    };
    const SettlementInputs &s = order.settlement;
    addWhenAmount(s.pricePerKm, s.kmCurrency);
    addWhenAmount(s.totalPrice, s.totalCurrency);
    addWhenAmount(s.fixedFee, s.fixedFeeCurrency);
    addWhenAmount(s.fixedTotal, s.fixedTotalCurrency);
    // Stay texts count only under the MultiCountry method, and only when text was entered.
    if (s.method == MultiCountry && !order.multiCountryText.trimmed().isEmpty()) {
        for (const CurrencyTotal &t : EvaluateOrderStayText(order.multiCountryText, m_settings).totals)
            add(t.currency);
    }
    if (order.twoCurrencies && m_settings.flag(QStringLiteral("DoubleAlternativno")))
        add(order.altCurrency);

    QStringList missing;
    for (const QString &code : codes) {
        if (order.rateText(code).isEmpty())
            missing.append(code);
    }
    return missing;
}

// Checks run in a fixed order, and the first failure is returned with the tab and field to focus.
// The order is changed even when a check fails: the label is trimmed, and a new order gets its
// entry time and possibly a generated label. Database reads here can throw db::DbError, which
// save() catches.
std::optional<SaveProblem> TravelOrderStore::validate(TravelOrder &order)
{
    // At least one of the first two driver slots must be filled.
    if (order.drivers[0].isEmpty() && order.drivers[1].isEmpty())
        return SaveProblem{QStringLiteral("Niste definirali vozača! Ne možete snimiti nalog."), OrderTab::BasicI,
                           OrderField::FirstDriver};
    // A label made only of spaces is rejected before it is trimmed and stored.
    if (order.label.trimmed().isEmpty())
        return SaveProblem{QStringLiteral("Niste unijeli oznaku naloga! Ne možete snimiti nalog."),
                           OrderTab::BasicI, OrderField::Label};
    order.label = order.label.trimmed();
    if (order.vehicleId < 0)
        return SaveProblem{QStringLiteral("Niste definirali vozilo! Ne možete snimiti nalog."), OrderTab::BasicI,
                           OrderField::Vehicle};
    if (order.sections.isEmpty())
        return SaveProblem{QStringLiteral("Niste definirali ni jednu dionicu! Ne možete snimiti nalog."),
                           OrderTab::Sections, OrderField::SectionOdometer};
    if (order.country.trimmed().isEmpty())
        return SaveProblem{QStringLiteral("Niste definirali državu za obračun dnevnica!"), OrderTab::BasicI,
                           OrderField::Country};
    // An advance belongs to an employee of the order: the settlement and the
    // cash entries walk only the order's employees, and an advance of anyone
    // else would be paid out without ever reaching the cash register.
    {
        const QVector<EmployeeRef> crew = order.employees();
        // The index of the offending advance is passed on, so the advances list can select that
        // row.
        for (int i = 0; i < order.advances.size(); ++i) {
            const Advance &a = order.advances.at(i);
            const bool onOrder =
                std::any_of(crew.begin(), crew.end(), [&a](const EmployeeRef &e) { return e.id == a.employeeId; });
            if (!onOrder)
                return SaveProblem{advanceOffOrderMessage(a.employeeName), OrderTab::Advances,
                                   OrderField::AdvanceList, i};
        }
    }

    if (order.isNew()) {
        {
            db::TransactionGuard guard(m_write);
            // The entry time comes from the database server rather than the local clock, and it is
            // one of the inputs of the generated label.
            db::Query now(m_write, QStringLiteral("SELECT current_timestamp FROM RDB$DATABASE"));
            order.entryTime = now.scalar().toDateTime();
            guard.commit();
        }
        const LabelRules rules = LabelRules::fromSettings(m_settings);
        if (rules.automatic) {
            const QString generated =
                GenerateLabel(m_write, rules, {order.accountingDate, order.orderDate, order.entryTime});
            // An empty generated label leaves the typed label in place.
            if (!generated.isEmpty())
                order.label = generated;
        }
        // The duplicate check runs only for new orders and after label generation, so it covers
        // the label that will actually be written.
        db::TransactionGuard guard(m_write);
        db::Query count(m_write, QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE OZNAKA=:OZN"));
        count.bind(QStringLiteral("OZN"), order.label.trimmed());
        const qint64 n = count.scalar().toLongLong();
        guard.commit();
        if (n > 0)
            return SaveProblem{QStringLiteral("Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!"),
                               OrderTab::BasicI, OrderField::Label};
    }

    // The rate check comes last because it needs every other input to be settled. Each missing
    // currency appears in one message.
    const QStringList missing = currenciesNeedingRates(order);
    if (!missing.isEmpty())
        return SaveProblem{missingRatesMessage(missing), OrderTab::Rates, OrderField::RateTable};
    return std::nullopt;
}

namespace {

// What is written for rows without a date: the day of the save. An advance
// and the cash entries of its payout carry the same date, and no cash entry
// is written without one, since no balance would count it.
void fillMissingDates(TravelOrder &order, const QDate &today)
{
    for (Advance &a : order.advances) {
        if (!a.date.isValid())
            a.date = today;
    }
    for (Receipt &r : order.receipts) {
        if (!r.date.isValid())
            r.date = today;
    }
    for (Blagajna &b : order.cash) {
        // Cash entries hold a date and time. Only the date part is tested, and a missing one
        // becomes midnight of today.
        if (!b.date.date().isValid())
            b.date = QDateTime(today, QTime(0, 0));
    }
}

} // namespace

// Validates the order, then writes a copy in one transaction. Only after the commit are the new
// ids put into the copy, and the copy then replaces the order. On any failure the order keeps its
// pre-save rows, apart from the changes validate made. writeFailed separates database failures
// from validation problems.
SaveOutcome TravelOrderStore::save(TravelOrder &order, const QDate &today)
{
    SaveOutcome outcome;
    m_lastError.clear();
    try {
        outcome.problem = validate(order);
    } catch (const db::DbError &e) {
        // If the error left the write transaction active, it is rolled back before the message is
        // reported.
        if (m_write.isActive())
            m_write.rollback();
        m_lastError = e.message();
        outcome.problem = SaveProblem{e.message(), OrderTab::BasicI, OrderField::Label};
        outcome.writeFailed = true;
        return outcome;
    }
    if (outcome.problem)
        return outcome;

    // The rows are written from a copy that becomes the order only once the
    // transaction is committed.
    TravelOrder written = order;
    // Missing dates are filled only in the copy, so the order receives them together with the ids
    // after the commit.
    fillMissingDates(written, today);
    // The generator call and every write below share this one transaction, so a throw anywhere
    // rolls all of them back.
    m_write.ensureStarted();
    int id = order.id;
    bool headerDone = false;
    StoredIds ids;
    try {
        if (order.isNew())
            id = int(db::generatorValue(m_write, QStringLiteral("GEN_NALOZI_ID"), 1));
        writeHeader(written, id);
        writeSmallChildren(written, id);
        // This flag picks the failure message. A throw in the header or the small children gives
        // the header message. A throw while writing the rows with ids gives the children message.
        headerDone = true;
        ids = writeRowsWithIds(written, id);
        m_write.commit();
    } catch (const detail::VanishedRow &vanished) {
        if (m_write.isActive())
            m_write.rollback();
        outcome.writeFailed = true;
        outcome.problem = vanished.problem;
        return outcome;
    } catch (const std::exception &e) {
        if (m_write.isActive())
            m_write.rollback();
        // The database message is used when it exists, otherwise what() of the exception.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        m_lastError = dbError ? dbError->message() : QString::fromUtf8(e.what());
        outcome.writeFailed = true;
        outcome.problem = SaveProblem{headerDone ? childrenFailureMessage() : headerFailureMessage(),
                                      OrderTab::BasicI, OrderField::Label};
        return outcome;
    }
    written.id = id;
    // The returned ids are matched to the rows by position, in the order the copy holds them.
    for (int i = 0; i < written.advances.size(); ++i)
        written.advances[i].id = ids.advances.at(i);
    for (int i = 0; i < written.receipts.size(); ++i)
        written.receipts[i].id = ids.receipts.at(i);
    for (int i = 0; i < written.sections.size(); ++i)
        written.sections[i].id = ids.sections.at(i);
    for (int i = 0; i < written.cash.size(); ++i) {
        Blagajna &b = written.cash[i];
        b.id = ids.cash.at(i);
        b.orderId = id;
        // Cash entries keep at most the first 12 characters of the label, so a 15-character label
        // is cut to its first 12.
        b.orderLabel = written.label.left(12);
    }
    // The lists of deleted rows are emptied because those deletions have now been committed with
    // the rest.
    written.clearDeletedLists();
    order = written;
    outcome.saved = true;
    return outcome;
}

} // namespace kalvor
