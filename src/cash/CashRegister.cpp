/*
 * Keeps the cash desk's entries in the `BLPROMET` table: it lists and totals them through the read
 * transaction, and it adds, changes, deletes and numbers them through the write transaction. Each
 * write runs inside inWrite() as one guarded unit. It first reads ClosedPeriods in that same
 * transaction, then asks ClosedPeriods::refusal() about the stored entry, the new values or both.
 * Only when every answer is empty does it issue its SQL. The static helpers build the list's
 * texts, the dialog's checks and the confirmation questions from a CashEntry without touching the
 * database.
 */
#include "cash/CashRegister.h"

#include "cash/CashLedger.h"
#include "core/Amounts.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

bool CashEntry::isIncoming() const
{
    return IsIncomingCashKind(kind);
}

CashEntryRef CashEntry::ref() const
{
    // Copies only the fields a refusal message names; kind, order and version stay behind.
    return {id, date, amount, currency, voucherLabel, description, employee};
}

QStringList CashConditionItems()
{
    return {QStringLiteral("Sve"),
            QStringLiteral("Uplate u blagajnu"),
            QStringLiteral("Isplate iz blagajne"),
            QStringLiteral("--"),
            QStringLiteral("Uplata/povrat akontacije"),
            QStringLiteral("Isplate akonatacije"),
            QStringLiteral("Isplate dnevnica"),
            QStringLiteral("Isplate troškova po računima"),
            QStringLiteral("Ostale uplate (polog)"),
            QStringLiteral("Ostale isplate (prijenos u banku)")};
}

namespace {

// The order of these columns is the index order entryOf() reads, so any column added or moved here
// must be matched there.
const QString kEntryColumns =
    QStringLiteral("IDBP,DATUM,IZNOS,TIP,IDNALOG,IDRADNIK,RADNIK,NOZNAKA,OPIS,OZNAKA,OBROJ,VALUTA,AUT,"
                   "RDB$RECORD_VERSION");

CashEntry entryOf(const QVariantList &r)
{
    // Reads by position from a row selected with kEntryColumns.
    CashEntry e;
    e.id = r.at(0).toInt();
    e.date = r.at(1).toDate();
    e.amount = r.at(2).toDouble();
    e.kind = r.at(3).toInt();
    // A NULL order, employee or voucher number becomes -1, so a NULL `IDNALOG` also counts as
    // independent for isIndependent().
    e.orderId = r.at(4).isNull() ? -1 : r.at(4).toInt();
    e.employeeId = r.at(5).isNull() ? -1 : r.at(5).toInt();
    e.employee = r.at(6).toString();
    e.orderLabel = r.at(7).toString();
    e.description = r.at(8).toString();
    e.voucherLabel = r.at(9).toString();
    e.voucherNumber = r.at(10).isNull() ? -1 : r.at(10).toInt();
    // The currency is trimmed so that it compares equal to the codes from currencies() and to the
    // closings' trimmed currencies.
    e.currency = r.at(11).toString().trimmed();
    e.automatic = r.at(12).toInt() == 1;
    e.version = r.at(13).toLongLong();
    return e;
}

// The condition of an item of "Uvjet:".
QString conditionSql(int condition)
{
    switch (condition) {
    case ConditionIncoming:
        return QStringLiteral(" AND ((TIP=0) OR (TIP=4))");
    case ConditionOutgoing:
        return QStringLiteral(" AND ((TIP<>0) AND (TIP<>4))");
    default:
        break;
    }
    // The six kind items map to `TIP` by offset; for example, condition 7 gives " AND (TIP=3)".
    // Any index outside 4 to 9 adds no condition.
    if (condition >= ConditionKind0 && condition <= ConditionKind0 + 5)
        return QStringLiteral(" AND (TIP=%1)").arg(condition - ConditionKind0);
    return {}; // "Sve" and "--"
}

QString sideText(const CashEntry &e)
{
    return FormatAmount(e.amount) + QLatin1Char(' ') + e.currency;
}

// The refusal of the action on the stored entry with the id, read in the
// write's transaction; empty when the entry's day is open or it is gone.
QString storedRefusal(db::Transaction &write, const ClosedPeriods &periods, int id, CashEntryAction action)
{
    // Reads in the write transaction, so the check sees the row as this unit of work will change
    // it.
    db::Query old(write, QStringLiteral("SELECT ") + kEntryColumns + QStringLiteral(" FROM BLPROMET WHERE IDBP=:ID"));
    old.bind(QStringLiteral("ID"), id);
    const auto rows = old.fetchAll();
    // A missing row gives no refusal; the caller's write then simply affects nothing.
    return rows.isEmpty() ? QString() : periods.refusal(entryOf(rows.first()).ref(), action);
}

// One write of the register as a unit of work of the write transaction.
template<typename Work>
auto inWrite(db::Transaction &write, Work work)
{
    // When work() throws, commit() is never reached and the guard ends the unit without it, so the
    // DbError passes to the caller.
    db::TransactionGuard guard(write);
    auto result = work();
    guard.commit();
    return result;
}

} // namespace

CashRegister::CashRegister(db::Transaction &read, db::Transaction &write)
    : m_read(read), m_write(write)
{
}

QStringList CashRegister::currencies()
{
    // Started here because list() and currencies() may be the first use of the read transaction.
    m_read.ensureStarted();
    db::Query q(m_read, QStringLiteral("SELECT DISTINCT VALUTA FROM BLPROMET"));
    QStringList codes;
    for (const QVariantList &r : q.fetchAll()) {
        if (!r.at(0).isNull())
            codes << r.at(0).toString().trimmed();
    }
    return codes;
}

QVector<CashEntry> CashRegister::list(const CashFilter &filter)
{
    // Rows of amount 0 are never listed, the same rule renumber() keeps.
    QString sql = QStringLiteral("SELECT ") + kEntryColumns
        + QStringLiteral(" FROM BLPROMET WHERE IZNOS<>0 AND DATUM>=:DD1 AND DATUM<=:DD2") + conditionSql(filter.condition);
    // The currency condition and its binding below must stay paired; an empty currency adds
    // neither.
    if (!filter.currency.isEmpty())
        sql += QStringLiteral(" AND VALUTA=:VL");
    sql += QStringLiteral(" ORDER BY DATUM DESC, IDNALOG,TIP2 ASC");
    m_read.ensureStarted();
    db::Query q(m_read, sql);
    q.bind(QStringLiteral("DD1"), filter.from);
    q.bind(QStringLiteral("DD2"), filter.to);
    if (!filter.currency.isEmpty())
        q.bind(QStringLiteral("VL"), filter.currency);
    QVector<CashEntry> entries;
    for (const QVariantList &r : q.fetchAll())
        entries.append(entryOf(r));
    return entries;
}

std::optional<CashEntry> CashRegister::entry(int id)
{
    // Reads through the write transaction rather than the read one, so a caller inside another
    // write sees that write's own state.
    return inWrite(m_write, [&]() -> std::optional<CashEntry> {
        db::Query q(m_write, QStringLiteral("SELECT ") + kEntryColumns + QStringLiteral(" FROM BLPROMET WHERE IDBP=:ID"));
        q.bind(QStringLiteral("ID"), id);
        const auto rows = q.fetchAll();
        if (rows.isEmpty())
            return std::nullopt;
        return entryOf(rows.first());
    });
}

CashTotals CashRegister::totals(const QVector<CashEntry> &entries)
{
    CashTotals t;
    for (const CashEntry &e : entries) {
        (e.isIncoming() ? t.incoming : t.outgoing) += e.amount;
        ++t.count;
    }
    return t;
}

QString CashRegister::incomingText(const CashEntry &e)
{
    return e.isIncoming() ? sideText(e) : QString();
}

QString CashRegister::outgoingText(const CashEntry &e)
{
    return e.isIncoming() ? QString() : sideText(e);
}

QString CashRegister::listDescription(const CashEntry &e)
{
    // Independent entries have no order or employee to append.
    if (e.isIndependent())
        return e.description;
    return e.description + QStringLiteral(" (N:") + e.orderLabel + QStringLiteral(", ") + e.employee
        + QLatin1Char(')');
}

QString CashRegister::checkIndependent(const QString &amountText, const QString &currency, int kindIndex,
                                       bool *noCurrency)
{
    // The flag is cleared first so a value left from an earlier call never survives.
    if (noCurrency)
        *noCurrency = false;
    // The amount is rounded before every check, so a text that rounds to zero is refused as an
    // amount of 0.
    const double amount = RoundedToCents(ParseAmount(amountText));
    if (amount == 0)
        return QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!");
    // The direction comes from the kind; the column holds below 100.000.
    if (amount < 0)
        return QStringLiteral("Polje \"Iznos:\" ne može biti negativno!");
    if (amount >= 100000)
        return QStringLiteral("Vrijednost u polju \"Iznos:\" je prevelika!");
    // A missing currency ends the checks with no message, before the kind is looked at.
    if (currency.trimmed().isEmpty()) {
        if (noCurrency)
            *noCurrency = true;
        return {};
    }
    if (kindIndex < 0)
        return QStringLiteral("Morate definirati tip transakcije!");
    return {};
}

QString CashRegister::addIndependent(const IndependentEntry &e, const QDateTime &now)
{
    return inWrite(m_write, [&]() -> QString {
        const ClosedPeriods periods = ClosedPeriods::read(m_write);
        // The refusal is asked with id -1, since the entry has no row yet.
        const QString refusal = periods.refusal({-1, e.date, e.amount, e.currency, e.voucherLabel, e.description, {}},
                                                CashEntryAction::Add);
        if (!refusal.isEmpty())
            return refusal;
        db::Query q(m_write,
                    QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,IDNALOG,IDRADNIK,OPIS,RADNIK,OZNAKA,NOZNAKA,"
                                   "VALUTA,AUT,PROMJENA) VALUES (:DATUM,:IZNOS,:TIP,:IDNALOG,:IDRADNIK,:OPIS,:RADNIK,"
                                   ":OZNAKA,:NOZNAKA,:VALUTA,:AUT,:PROMJENA)"));
        q.bind(QStringLiteral("DATUM"), e.date);
        q.bind(QStringLiteral("IZNOS"), e.amount);
        q.bind(QStringLiteral("TIP"), e.kind);
        // `IDNALOG` -1 is what makes the row independent for isIndependent().
        q.bind(QStringLiteral("IDNALOG"), -1);
        q.bind(QStringLiteral("IDRADNIK"), -1);
        // The description and label are cut to 200 and 20 characters before binding.
        q.bind(QStringLiteral("OPIS"), e.description.left(200));
        q.bind(QStringLiteral("RADNIK"), QString());
        q.bind(QStringLiteral("OZNAKA"), e.voucherLabel.left(20));
        q.bind(QStringLiteral("NOZNAKA"), QString());
        q.bind(QStringLiteral("VALUTA"), e.currency);
        q.bind(QStringLiteral("AUT"), 0);
        q.bind(QStringLiteral("PROMJENA"), now);
        q.exec();
        return {};
    });
}

QString CashRegister::changeIndependent(int id, const IndependentEntry &e, std::optional<qint64> version)
{
    return inWrite(m_write, [&]() -> QString {
        const ClosedPeriods periods = ClosedPeriods::read(m_write);
        // The stored entry is checked first and the new values second, so moving an entry either
        // out of a closed day or into one is refused.
        if (const QString refusal = storedRefusal(m_write, periods, id, CashEntryAction::Change); !refusal.isEmpty())
            return refusal;
        const QString refusal = periods.refusal({id, e.date, e.amount, e.currency, e.voucherLabel, e.description, {}},
                                                CashEntryAction::Change);
        if (!refusal.isEmpty())
            return refusal;
        // With a version, the update matches only the row version that was read, so a row changed
        // meanwhile affects zero rows.
        db::Query q(m_write, QStringLiteral("UPDATE BLPROMET SET OPIS=:OPIS,OZNAKA=:OZNAKA,VALUTA=:VALUTA,IZNOS=:IZNOS,"
                                            "DATUM=:DATUM,TIP=:TIP WHERE IDBP=:ID")
                                       + (version ? QStringLiteral(" AND RDB$RECORD_VERSION=:VERZIJA") : QString()));
        q.bind(QStringLiteral("OPIS"), e.description.left(200));
        q.bind(QStringLiteral("OZNAKA"), e.voucherLabel.left(20));
        q.bind(QStringLiteral("VALUTA"), e.currency);
        q.bind(QStringLiteral("IZNOS"), e.amount);
        q.bind(QStringLiteral("DATUM"), e.date);
        q.bind(QStringLiteral("TIP"), e.kind);
        q.bind(QStringLiteral("ID"), id);
        if (version)
            q.bind(QStringLiteral("VERZIJA"), *version);
        if (q.exec() > 0)
            return QString();
        // Zero affected rows are explained by looking the row up again: a present row means it
        // changed, an absent one means it was deleted.
        return entry(id) ? entryChangedMessage() : entryGoneMessage();
    });
}

QString CashRegister::entryChangedMessage()
{
    return QStringLiteral("Stavka je u međuvremenu promijenjena u drugom prozoru ili programu. Promjena nije spremljena; "
                          "otvorite stavku ponovno.");
}

QString CashRegister::entryGoneMessage()
{
    return QStringLiteral("Stavka više ne postoji: obrisana je u drugom programu. Promjena nije spremljena.");
}

QString CashRegister::deleteEntry(int id)
{
    return inWrite(m_write, [&]() -> QString {
        const ClosedPeriods periods = ClosedPeriods::read(m_write);
        // An entry that is already gone gives no refusal; the delete then removes nothing and
        // returns an empty text.
        if (const QString refusal = storedRefusal(m_write, periods, id, CashEntryAction::Delete); !refusal.isEmpty())
            return refusal;
        db::Query q(m_write, QStringLiteral("DELETE FROM BLPROMET WHERE IDBP=:ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        return {};
    });
}

QString CashRegister::deleteQuestion(const CashEntry &e)
{
    const QString question = QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku?! Podaci će biti izgubljeni!");
    if (e.isIndependent())
        return question;
    return QStringLiteral("Stavka pripada nalogu ") + e.orderLabel.trimmed()
        + QStringLiteral(" i nalog je nakon brisanja više neće imati. ") + question;
}

QString CashRegister::renumberQuestion(VoucherKind kind, int year)
{
    return (kind == VoucherKind::Receipts
                ? QStringLiteral("Jeste li sigurni da želite podesiti oznake uplatnica za cijelu godinu ")
                : QStringLiteral("Jeste li sigurni da želite podesiti oznake isplatnica za cijelu godinu "))
        + QString::number(year) + QLatin1Char('?');
}

RenumberOutcome CashRegister::renumber(int year, VoucherKind kind, const QStringList &currencies)
{
    return inWrite(m_write, [&]() -> RenumberOutcome {
        RenumberOutcome outcome;
        const ClosedPeriods periods = ClosedPeriods::read(m_write);
        // Both orders end on `IDBP`, so equal dates and `TIP2` still number in a fixed order.
        const QString select = QStringLiteral("SELECT ") + kEntryColumns
            + (kind == VoucherKind::Receipts
                   ? QStringLiteral(" FROM BLPROMET WHERE EXTRACT(YEAR FROM DATUM)=:YR AND VALUTA=:VL AND TIP=0 "
                                    "AND IZNOS<>0 ORDER BY DATUM ASC, TIP2 DESC, IDBP ASC")
                   : QStringLiteral(" FROM BLPROMET WHERE EXTRACT(YEAR FROM DATUM)=:YR AND TIP IN (1,2,3) "
                                    "AND VALUTA=:VL AND IZNOS<>0 ORDER BY DATUM ASC, TIP2 DESC,IDBP ASC"));
        struct Change
        {
            int id;
            QString label;
            int number;
        };
        // Every change is collected before anything is written, so a refusal found in any currency
        // leaves all labels untouched.
        QVector<Change> changes;
        for (const QString &currency : currencies) {
            db::Query q(m_write, select);
            q.bind(QStringLiteral("YR"), year);
            q.bind(QStringLiteral("VL"), currency);
            // The counter restarts at 1 for each currency.
            int n = 0;
            for (const QVariantList &r : q.fetchAll()) {
                const CashEntry e = entryOf(r);
                ++n;
                // For example, the third entry of 2009 gets the label "3/2009" and the number 3.
                const QString label = QString::number(n) + QLatin1Char('/') + QString::number(year);
                // An entry that already has its label and number is skipped before the closed-day
                // check, so closed entries pass when their labels would not change.
                if (e.voucherLabel == label && e.voucherNumber == n)
                    continue;
                const QString refusal = periods.refusal(e.ref(), CashEntryAction::Renumber);
                if (!refusal.isEmpty()) {
                    outcome.refusal = refusal + QStringLiteral(" Dobila bi oznaku ") + label
                        + QStringLiteral(". Oznake nisu promijenjene.");
                    return outcome;
                }
                changes.append({e.id, label, n});
            }
            // Unchanged entries are counted too, so `numbered` is every entry the numbering
            // covered.
            outcome.numbered += n;
        }
        // The update is prepared once and bound again for each change.
        db::Query update(m_write, QStringLiteral("UPDATE BLPROMET SET OZNAKA=:OZ,OBROJ=:O2 WHERE IDBP=:ID"));
        for (const Change &c : changes) {
            update.bind(QStringLiteral("OZ"), c.label);
            update.bind(QStringLiteral("O2"), c.number);
            update.bind(QStringLiteral("ID"), c.id);
            update.exec();
        }
        return outcome;
    });
}

QString CashRegister::balanceText(const QString &currency, const QDate &day)
{
    if (currency.trimmed().isEmpty())
        return QStringLiteral("N/A");
    // The balance is read through the write transaction.
    return FormatAmountZero(BalanceAtEndOfDay(m_write, currency, day));
}

} // namespace kalvor
