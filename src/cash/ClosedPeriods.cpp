/*
 * Keeps the per-currency closing of the cash desk in `BLZAKLJUCENJE` and turns it into refusals
 * for writers of `BLPROMET`. read() loads every closing into a ClosedPeriods value. isClosed() and
 * refusal() then answer from that snapshot alone. close(), reopen() and OrderDeletionRefusal()
 * each run as one guarded, committed step of the transaction they are given. The remaining statics
 * only format messages and questions.
 */
#include "cash/ClosedPeriods.h"

#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QStringList>

namespace kalvor {

namespace {

QString closedDayText(const QDate &d)
{
    // An invalid date gives an empty text, which entryName() then leaves out.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

QString verb(CashEntryAction action)
{
    switch (action) {
    case CashEntryAction::Add:
        return QStringLiteral("dodati");
    case CashEntryAction::Change:
        return QStringLiteral("promijeniti");
    case CashEntryAction::Delete:
        return QStringLiteral("obrisati");
    case CashEntryAction::Renumber:
        return QStringLiteral("prenumerirati");
    }
    return {};
}

} // namespace

ClosedPeriods ClosedPeriods::read(db::Transaction &t)
{
    // Starting here lets read() be the first call in a writer's unit of work.
    t.ensureStarted();
    db::Query q(t, QStringLiteral("SELECT VALUTA,DATUM,KORISNIK,VRIJEME FROM BLZAKLJUCENJE ORDER BY VALUTA"));
    ClosedPeriods periods;
    for (const QVariantList &row : q.fetchAll())
        periods.m_closings.append(
            {row.at(0).toString().trimmed(), row.at(1).toDate(), row.at(2).toString(), row.at(3).toDateTime()});
    return periods;
}

std::optional<CashClosing> ClosedPeriods::closing(const QString &currency) const
{
    for (const CashClosing &c : m_closings) {
        // The first closing with the trimmed currency wins. read() trims the stored side, so
        // padded codes still match.
        if (c.currency == currency.trimmed())
            return c;
    }
    return std::nullopt;
}

bool ClosedPeriods::isClosed(const QString &currency, const QDate &date) const
{
    // An entry with no valid date is never in a closed period.
    if (!date.isValid())
        return false;
    const auto c = closing(currency);
    // The closed day itself is closed: with the desk closed through 31.03., an entry of 31.03. is
    // refused and one of 01.04. is not.
    return c && date <= c->closedThrough;
}

QString ClosedPeriods::entryName(const CashEntryRef &entry)
{
    QStringList parts;
    for (const QString &p : {entry.description, entry.employee, closedDayText(entry.date)}) {
        // Empty parts are dropped, so no ", ," appears when the description or employee is blank.
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    }
    QString amount = FormatAmount(entry.amount);
    // A formatted amount that comes out empty is shown as "0,00", so the amount part is never
    // blank.
    if (amount.isEmpty())
        amount = QStringLiteral("0,00");
    parts << amount + QLatin1Char(' ') + entry.currency.trimmed();
    QString name = QStringLiteral("Stavka blagajne");
    if (!entry.voucherLabel.trimmed().isEmpty())
        name += QLatin1Char(' ') + entry.voucherLabel.trimmed();
    return name + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ClosedPeriods::describe(const CashClosing &c)
{
    QString text = c.currency + QStringLiteral(": zaključeno do ") + closedDayText(c.closedThrough);
    QStringList by;
    if (!c.closedBy.trimmed().isEmpty())
        by << c.closedBy.trimmed();
    if (c.closedAt.isValid())
        by << c.closedAt.toString(QStringLiteral("dd.MM.yyyy. HH:mm"));
    if (!by.isEmpty())
        text += QStringLiteral(" (") + by.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

QString ClosedPeriods::refusal(const CashEntryRef &entry, CashEntryAction action) const
{
    if (!isClosed(entry.currency, entry.date))
        return {};
    // closing() is sure to find the currency here, because isClosed() has just found it.
    return entryName(entry) + QStringLiteral(" pripada zaključenom razdoblju blagajne (") + describe(*closing(entry.currency))
        + QStringLiteral(") i ne može se ") + verb(action) + QLatin1Char('.');
}

QString ClosedPeriods::earlierThanClosedMessage(const CashClosing &c)
{
    return QStringLiteral("Blagajna je već zaključena do kasnijeg dana (") + describe(c)
        + QStringLiteral("). Za raniji dan najprije otvorite razdoblje.");
}

QString ClosedPeriods::closeQuestion(const QString &currency, const QDate &through)
{
    return QStringLiteral("Jeste li sigurni da želite zaključiti blagajnu ") + currency + QStringLiteral(" do ")
        + closedDayText(through) + QStringLiteral("? Stavke do tog dana više se neće moći dodavati, mijenjati ni brisati.");
}

QString ClosedPeriods::reopenQuestion(const QString &currency, const QDate &from)
{
    return QStringLiteral("Jeste li sigurni da želite otvoriti razdoblje blagajne ") + currency + QStringLiteral(" od ")
        + closedDayText(from) + QStringLiteral("? Stavke od tog dana ponovno će se moći mijenjati.");
}

QString ClosedPeriods::currentUser()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name.left(70);
}

QString ClosedPeriods::close(db::Transaction &write, const QString &currency, const QDate &through, const QString &who)
{
    db::TransactionGuard guard(write);
    const ClosedPeriods now = read(write);
    // Only a strictly earlier day is refused; the same day or a later one is written.
    if (const auto c = now.closing(currency); c && through < c->closedThrough) {
        // The refusal path has only read, and it still commits to end the guarded step.
        guard.commit();
        return earlierThanClosedMessage(*c);
    }
    // `MATCHING (VALUTA)` updates the currency's row when one exists and inserts one otherwise,
    // keeping one closing per currency.
    db::Query q(write, QStringLiteral("UPDATE OR INSERT INTO BLZAKLJUCENJE (VALUTA,DATUM,KORISNIK,VRIJEME) "
                                      "VALUES (:VL,:DT,COALESCE(:KO,CURRENT_USER),CURRENT_TIMESTAMP) MATCHING (VALUTA)"));
    q.bind(QStringLiteral("VL"), currency.trimmed());
    q.bind(QStringLiteral("DT"), through);
    // An empty user is bound as NULL, so `COALESCE` records the database user instead.
    q.bind(QStringLiteral("KO"), who.isEmpty() ? QVariant() : QVariant(who.left(70)));
    q.exec();
    guard.commit();
    return {};
}

void ClosedPeriods::reopen(db::Transaction &write, const QString &currency, const QDate &from, const QString &who)
{
    db::TransactionGuard guard(write);
    if (!from.isValid()) {
        db::Query q(write, QStringLiteral("DELETE FROM BLZAKLJUCENJE WHERE VALUTA=:VL"));
        q.bind(QStringLiteral("VL"), currency.trimmed());
        q.exec();
    } else {
        db::Query q(write, QStringLiteral("UPDATE BLZAKLJUCENJE SET DATUM=:DT,KORISNIK=COALESCE(:KO,CURRENT_USER),"
                                          "VRIJEME=CURRENT_TIMESTAMP WHERE VALUTA=:VL AND DATUM>=:OD"));
        q.bind(QStringLiteral("VL"), currency.trimmed());
        // For example, with the desk closed through 31.03., reopening from 15.03. sets the closed
        // day to 14.03. Reopening from 01.04. matches no row because of `DATUM>=:OD`.
        q.bind(QStringLiteral("DT"), from.addDays(-1));
        q.bind(QStringLiteral("OD"), from);
        q.bind(QStringLiteral("KO"), who.isEmpty() ? QVariant() : QVariant(who.left(70)));
        q.exec();
    }
    guard.commit();
}

QString OrderDeletionRefusal(db::Transaction &t, int orderId)
{
    db::TransactionGuard guard(t);
    const ClosedPeriods periods = ClosedPeriods::read(t);
    QString refusal;
    // Without any closing, nothing can be refused, so the order's entries are not read.
    if (!periods.closings().isEmpty()) {
        db::Query q(t, QStringLiteral("SELECT IDBP,DATUM,IZNOS,VALUTA,OZNAKA,OPIS,RADNIK FROM BLPROMET "
                                      "WHERE IDNALOG=:ID ORDER BY DATUM,IDBP"));
        q.bind(QStringLiteral("ID"), orderId);
        // Entries are checked in date order and the first refusal ends the loop.
        for (const QVariantList &r : q.fetchAll()) {
            const CashEntryRef entry{r.at(0).toInt(),        r.at(1).toDate(),     r.at(2).toDouble(),
                                     r.at(3).toString().trimmed(), r.at(4).toString(), r.at(5).toString(),
                                     r.at(6).toString()};
            refusal = periods.refusal(entry, CashEntryAction::Delete);
            if (!refusal.isEmpty())
                break;
        }
    }
    guard.commit();
    return refusal;
}

} // namespace kalvor
