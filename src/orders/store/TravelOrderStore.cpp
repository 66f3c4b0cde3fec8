// The checks of a travel order's save and the save as one transaction.

#include "orders/store/TravelOrderStore.h"

#include "orders/store/ClosedCashCheck.h"

#include "core/Settings.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "core/Amounts.h"
#include "orders/model/FieldTexts.h"
#include "orders/model/OrderLabel.h"
#include "orders/model/OrderStayText.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace kalvor {

TravelOrderStore::TravelOrderStore(db::Transaction &write, const Settings &settings)
    : m_write(write), m_settings(settings)
{
}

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

QString TravelOrderStore::labelInUseMessage()
{
    return QStringLiteral("Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!");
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

namespace {

QString momentText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy. HH:mm"));
}

QString sectionText(const SectionRow &s)
{
    QString text = s.date.toString(QStringLiteral("dd.MM.yyyy."));
    if (!s.relation.trimmed().isEmpty())
        text += QLatin1Char(' ') + s.relation.trimmed();
    return text;
}

// Whether section a was driven before section b: an earlier day, or the
// same day with both departures recorded and a's the earlier (00:00 means
// not recorded and orders nothing).
bool drivenBefore(const SectionRow &a, const SectionRow &b)
{
    if (a.date != b.date)
        return a.date < b.date;
    const QTime unrecorded(0, 0);
    return a.departure != unrecorded && b.departure != unrecorded && a.departure < b.departure;
}

// The first section (by its place in the list) whose reading is lower than
// that of a section driven before it, with that earlier section.
std::optional<std::pair<int, int>> odometerGoingDown(const QVector<SectionRow> &sections)
{
    for (int later = 0; later < sections.size(); ++later) {
        for (int earlier = 0; earlier < sections.size(); ++earlier) {
            const SectionRow &e = sections.at(earlier);
            const SectionRow &l = sections.at(later);
            if (drivenBefore(e, l) && l.odometer < e.odometer)
                return std::make_pair(earlier, later);
        }
    }
    return std::nullopt;
}

} // namespace

QString TravelOrderStore::returnBeforeDepartureMessage(const QDateTime &departure, const QDateTime &ret)
{
    return QStringLiteral("Povratak (%1) je prije odlaska (%2)! Ispravite polje \"Povratak:\" na kartici "
                          "\"Osnovni podaci II\". Ne možete snimiti nalog.")
        .arg(momentText(ret), momentText(departure));
}

QString TravelOrderStore::odometerGoesDownMessage(const SectionRow &earlier, const SectionRow &later)
{
    return QStringLiteral("Stanje brojila dionice %1 (%2 km) manje je od stanja ranije dionice %3 (%4 km)! Ispravite "
                          "polje \"Stanje brojila:\" na kartici \"Dionice\". Ne možete snimiti nalog.")
        .arg(sectionText(later), FormatAmountZero(later.odometer), sectionText(earlier),
             FormatAmountZero(earlier.odometer));
}

QString TravelOrderStore::changedElsewhereMessage(const QString &what)
{
    return QStringLiteral("Nalog je u međuvremenu promijenjen u drugom prozoru ili programu (") + what
        + QStringLiteral("); otvorite ga ponovno.");
}

QStringList ReadOrderVersions(db::Transaction &t, int orderId)
{
    // Tags: N the order row; V, U, T, O, M its drivers, loaders, rates,
    // settlement and stays, rewritten by every save; A, R, D, B its
    // advances, receipts, sections and cash entries, each by its id.
    static const QString kSql = QStringLiteral(
        "SELECT 'N',IDNALOG,RDB$RECORD_VERSION FROM NALOZI WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'V',0,RDB$RECORD_VERSION FROM VOZACI WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'U',0,RDB$RECORD_VERSION FROM UTOVARIVACI WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'T',0,RDB$RECORD_VERSION FROM NALOGVALUTA WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'O',0,RDB$RECORD_VERSION FROM OBRACUN WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'M',0,RDB$RECORD_VERSION FROM OMD WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'A',IDAKONTACIJA,RDB$RECORD_VERSION FROM AKONTACIJA WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'R',IDRAC,RDB$RECORD_VERSION FROM RACUNI WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'D',IDDIONICA,RDB$RECORD_VERSION FROM DIONICE WHERE IDNALOG=:ID "
        "UNION ALL SELECT 'B',IDBP,RDB$RECORD_VERSION FROM BLPROMET WHERE IDNALOG=:ID");
    db::Query q(t, kSql);
    q.bind(QStringLiteral("ID"), orderId);
    QStringList versions;
    for (const QVariantList &row : q.fetchAll())
        versions << row.at(0).toString().trimmed() + QLatin1Char(':') + row.at(1).toString() + QLatin1Char(':')
                        + row.at(2).toString();
    versions.sort();
    return versions;
}

QHash<int, qint64> CashEntryVersions(const QStringList &versions)
{
    QHash<int, qint64> found;
    for (const QString &v : versions) {
        const QStringList parts = v.split(QLatin1Char(':'));
        if (parts.size() == 3 && parts.at(0) == u"B")
            found.insert(parts.at(1).toInt(), parts.at(2).toLongLong());
    }
    return found;
}

QStringList ChangedOrderParts(const QStringList &read, const QStringList &now)
{
    const auto tagOf = [](const QString &version) { return version.left(1); };
    const bool orderRowThere = std::any_of(now.begin(), now.end(), [&](const QString &v) { return tagOf(v) == u"N"; });
    if (read.isEmpty() || !orderRowThere)
        return {};
    const QString ownIds = QStringLiteral("ARDB");
    QStringList tags;
    for (const QString &v : now) {
        if (!read.contains(v))
            tags << tagOf(v);
    }
    for (const QString &v : read) {
        if (!now.contains(v) && !ownIds.contains(tagOf(v)))
            tags << tagOf(v);
    }
    QStringList parts;
    const auto add = [&](const QString &tagSet, const QString &part) {
        for (const QString &t : tags) {
            if (tagSet.contains(t)) {
                parts << part;
                return;
            }
        }
    };
    add(QStringLiteral("NVUTOM"), QStringLiteral("podaci naloga"));
    add(QStringLiteral("A"), QStringLiteral("akontacije"));
    add(QStringLiteral("R"), QStringLiteral("računi"));
    add(QStringLiteral("D"), QStringLiteral("dionice"));
    add(QStringLiteral("B"), QStringLiteral("stavke blagajne"));
    return parts;
}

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
        if (ParseAmount(amount) != 0)
            add(code);
    };
    const SettlementInputs &s = order.settlement;
    addWhenAmount(s.pricePerKm, s.kmCurrency);
    addWhenAmount(s.totalPrice, s.totalCurrency);
    addWhenAmount(s.fixedFee, s.fixedFeeCurrency);
    addWhenAmount(s.fixedTotal, s.fixedTotalCurrency);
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

std::optional<SaveProblem> TravelOrderStore::validate(TravelOrder &order, bool labelTyped)
{
    if (order.drivers[0].isEmpty() && order.drivers[1].isEmpty())
        return SaveProblem{QStringLiteral("Niste definirali vozača! Ne možete snimiti nalog."), OrderTab::BasicI,
                           OrderField::FirstDriver};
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
    // A journey that cannot have happened would be settled with 0 allowances
    // or negative days.
    if (const auto down = odometerGoingDown(order.sections))
        return SaveProblem{odometerGoesDownMessage(order.sections.at(down->first), order.sections.at(down->second)),
                           OrderTab::Sections, OrderField::SectionOdometer, down->second};
    if (order.returnDefined && order.returnMoment() < order.departure())
        return SaveProblem{returnBeforeDepartureMessage(order.departure(), order.returnMoment()), OrderTab::BasicII,
                           OrderField::Return};
    // An advance belongs to an employee of the order: the settlement and the
    // cash entries walk only the order's employees, and an advance of anyone
    // else would be paid out without ever reaching the cash register.
    {
        const QVector<EmployeeRef> crew = order.employees();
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
            db::Query now(m_write, QStringLiteral("SELECT current_timestamp FROM RDB$DATABASE"));
            order.entryTime = now.scalar().toDateTime();
            guard.commit();
        }
        // The proposal may have been taken by another client meanwhile: it
        // is proposed again, the next free label. A label the user typed is
        // the user's choice and is only tested.
        const LabelRules rules = LabelRules::fromSettings(m_settings);
        bool proposed = false;
        if (rules.automatic && !labelTyped) {
            const LabelProposal proposal =
                ProposeFreeLabel(m_write, rules, {order.accountingDate, order.orderDate, order.entryTime});
            if (!proposal.label.isEmpty()) {
                order.label = proposal.label;
                proposed = true;
            }
        }
        // A proposal is a free label; whether it is still free when the
        // order is written is settled by the save (claimLabel).
        if (!proposed) {
            db::TransactionGuard guard(m_write);
            db::Query count(m_write, QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE OZNAKA=:OZN"));
            count.bind(QStringLiteral("OZN"), order.label.trimmed());
            const qint64 n = count.scalar().toLongLong();
            guard.commit();
            if (n > 0)
                return SaveProblem{labelInUseMessage(), OrderTab::BasicI, OrderField::Label};
        }
    }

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
        if (!b.date.date().isValid())
            b.date = QDateTime(today, QTime(0, 0));
    }
}

} // namespace

// Another window or program committed a change to the order since it was
// read: saving now would silently undo it. Read in the save's transaction
// right before the writes; a change still uncommitted there meets the writes
// as a lock conflict instead.
std::optional<SaveProblem> TravelOrderStore::changedElsewhere(const TravelOrder &order)
{
    if (order.storedVersions.isEmpty())
        return std::nullopt;
    const QStringList parts = ChangedOrderParts(order.storedVersions, ReadOrderVersions(m_write, order.id));
    if (parts.isEmpty())
        return std::nullopt;
    // A save elsewhere rewrites every row of the order: it is named by its
    // moment. Changes of single rows (the cash register's, say) by the part.
    QString what = QStringLiteral("promijenjeno: ") + parts.join(QStringLiteral(", "));
    if (parts.first() == u"podaci naloga") {
        db::Query when(m_write, QStringLiteral("SELECT DATVRIPROMJENE FROM NALOZI WHERE IDNALOG=:ID"));
        when.bind(QStringLiteral("ID"), order.id);
        const QDateTime savedAt = when.scalar().toDateTime();
        if (savedAt.isValid())
            what = QStringLiteral("snimljen ") + savedAt.toString(QStringLiteral("dd.MM.yyyy. u HH:mm:ss"));
    }
    return SaveProblem{changedElsewhereMessage(what), OrderTab::BasicI, OrderField::Label, -1};
}

namespace {

// How long a save of a new order waits for another program's save of a new
// order to end: such a save holds the label book for a few milliseconds.
constexpr int kLabelBookWaitMs = 5000;

} // namespace

// Two programs saving new orders at once would both find a label free (the
// other's order is not committed yet) and store it twice. The saves of new
// orders therefore take their labels one after the other: each locks the row
// of the database's schema version (one row, written only by an upgrade)
// until its commit, then looks at the labels again, now seeing every order
// committed before. An automatic label that another program took meanwhile
// becomes the next free one; a label the user typed is refused.
std::optional<SaveProblem> TravelOrderStore::claimLabel(TravelOrder &written, bool labelTyped)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            db::Query(m_write, QStringLiteral("SELECT VERZIJA FROM VERZIJABAZE WITH LOCK")).fetchAll();
            break;
        } catch (const db::DbError &e) {
            if (!e.isLockConflict() || waited.elapsed() > kLabelBookWaitMs)
                throw;
        }
        // Another program is saving a new order: its commit ends the lock.
        m_write.rollback();
        QThread::msleep(20);
        m_write.start();
    }
    const LabelRules rules = LabelRules::fromSettings(m_settings);
    if (rules.automatic && !labelTyped) {
        const LabelProposal proposal =
            ProposeFreeLabel(m_write, rules, {written.accountingDate, written.orderDate, written.entryTime});
        if (!proposal.label.isEmpty())
            written.label = proposal.label;
    }
    if (LabelInUse(m_write, written.label))
        return SaveProblem{labelInUseMessage(), OrderTab::BasicI, OrderField::Label};
    return std::nullopt;
}

// The check above and the first write are two statements: another save of
// the order (or its deletion) committed between them would meet no lock,
// and this save would then write its rows over and beside the other one's.
// Once the order row is written, every other save and deletion of the order
// meets this save's lock; what was committed before that is read here, the
// order row, now this save's own, aside.
std::optional<SaveProblem> TravelOrderStore::changedWhileChecked(const TravelOrder &order)
{
    if (order.storedVersions.isEmpty())
        return std::nullopt;
    const auto isOrderRow = [](const QString &v) { return v.startsWith(QLatin1Char('N')); };
    QStringList now = ReadOrderVersions(m_write, order.id);
    now.erase(std::remove_if(now.begin(), now.end(), isOrderRow), now.end());
    for (const QString &v : order.storedVersions) {
        if (isOrderRow(v))
            now.append(v);
    }
    now.sort();
    const QStringList parts = ChangedOrderParts(order.storedVersions, now);
    if (parts.isEmpty())
        return std::nullopt;
    return SaveProblem{changedElsewhereMessage(QStringLiteral("promijenjeno: ") + parts.join(QStringLiteral(", "))),
                       OrderTab::BasicI, OrderField::Label, -1};
}

SaveOutcome TravelOrderStore::save(TravelOrder &order, const QDate &today, bool labelTyped)
{
    SaveOutcome outcome;
    m_lastError.clear();
    try {
        outcome.problem = validate(order, labelTyped);
    } catch (const db::DbError &e) {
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
    fillMissingDates(written, today);
    m_write.ensureStarted();
    int id = order.id;
    bool headerDone = false;
    StoredIds ids;
    try {
        if (order.isNew()) {
            if (const auto taken = claimLabel(written, labelTyped)) {
                m_write.rollback();
                outcome.problem = taken;
                return outcome;
            }
            order.label = written.label;
            id = int(db::generatorValue(m_write, QStringLiteral("GEN_NALOZI_ID"), 1));
        } else if (const auto changed = changedElsewhere(order))
            throw detail::VanishedRow{*changed};
        // Nothing is written when an entry of a closed period of the cash
        // desk would be added, changed or deleted.
        const ClosedCashCheck closed = CheckClosedCash(m_write, written, id);
        if (closed.problem) {
            m_write.rollback();
            outcome.problem = closed.problem;
            return outcome;
        }
        writeHeader(written, id);
        if (!order.isNew()) {
            if (const auto changed = changedWhileChecked(order))
                throw detail::VanishedRow{*changed};
        }
        writeSmallChildren(written, id);
        headerDone = true;
        ids = writeRowsWithIds(written, id, closed.untouched);
        // What the order is now: the next save compares with this.
        written.storedVersions = ReadOrderVersions(m_write, id);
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
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        m_lastError = dbError ? dbError->message() : QString::fromUtf8(e.what());
        outcome.writeFailed = true;
        outcome.problem = SaveProblem{headerDone ? childrenFailureMessage() : headerFailureMessage(),
                                      OrderTab::BasicI, OrderField::Label};
        return outcome;
    }
    written.id = id;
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
        b.orderLabel = written.label.left(12);
    }
    written.clearDeletedLists();
    order = written;
    outcome.saved = true;
    return outcome;
}

} // namespace kalvor
