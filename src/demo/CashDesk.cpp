/*
 * Generates demo cash-desk rows in BLPROMET and BLPOCSTANJE within the caller's transaction.
 * writeEntries first reads the monthly net that order rows (IDNALOG>0) took out of the desk, per
 * currency. It spreads cashEntries entries evenly over the weekdays and sizes deposits to cover
 * that outflow plus a random base. Transfers take the remaining surplus back, and every row is
 * inserted with IDNALOG -1. writeOpeningBalances then writes one opening balance per currency and
 * year, carried forward by each year's net. Every draw advances the shared m_random, so changing
 * the call order changes the data.
 */
#include "demo/CashDesk.h"

#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>
#include <cmath>

namespace kalvor::companygen {

CashDesk::CashDesk(const CompanyProfile &profile, const ReferenceData &reference, CompanyRandom random)
    : m_profile(profile), m_reference(reference), m_random(random)
{
    // The accounting currency is always at index 0. EUR and USD follow only when the reference
    // data knows them and they are not already that currency.
    m_currencies << reference.accountingCurrency();
    for (const char *code : {"EUR", "USD"}) {
        if (reference.hasCurrency(QLatin1String(code)) && !m_currencies.contains(QLatin1String(code)))
            m_currencies << QLatin1String(code);
    }
}

int CashDesk::writeEntries(db::Transaction &write)
{
    write.ensureStarted();
    QVector<QDate> days;
    // Only Monday to Friday are kept. When cashEntries is positive, this range must contain at
    // least one weekday, because every entry indexes into days.
    for (QDate d = m_profile.firstDay; d <= m_profile.today; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            days << d;
    }
    auto monthKey = [](const QDate &d, const QString &currency) {
        // The key joins year, month and currency, with no zero padding. Query rows and generated
        // entries meet on the same string.
        return QStringLiteral("%1-%2|%3").arg(d.year()).arg(d.month()).arg(currency);
    };
    // What the orders took out of the desk, per month and currency.
    QHash<QString, double> paidOut;
    {
        // TIP 1, 2, 3 and 5 count as money out and any other TIP as money in, so each sum is the
        // net paid out. The IDNALOG>0 filter leaves out the -1 rows this method writes.
        db::Query q(write, QStringLiteral(
            "SELECT EXTRACT(YEAR FROM DATUM),EXTRACT(MONTH FROM DATUM),VALUTA,"
            "SUM(CASE WHEN TIP IN (1,2,3,5) THEN IZNOS ELSE -IZNOS END) FROM BLPROMET WHERE IDNALOG>0 GROUP BY 1,2,3"));
        q.open();
        while (q.next())
            paidOut.insert(monthKey(QDate(q.value(0).toInt(), q.value(1).toInt(), 1), q.value(2).toString()),
                           q.value(3).toDouble());
    }

    // The entries' days, directions and currencies first, then their amounts:
    // the month's deposits bring what its orders pay out and a little more,
    // its transfers take the rest back to the bank.
    struct Entry
    {
        QDate day;
        bool incoming = false;
        QString currency;
        double amount = 0;
    };
    QVector<Entry> entries;
    QHash<QString, int> deposits, transfers;
    for (int n = 0; n < m_profile.cashEntries; ++n) {
        Entry e;
        // The index is n*size/cashEntries, computed in 64 bits. For example, 10 entries over 250
        // weekdays land on indices 0, 25, 50 and so on up to 225. With cashEntries at zero, the
        // loop never runs.
        e.day = days.at(int(qint64(n) * days.size() / m_profile.cashEntries));
        e.incoming = m_random.chance(0.6);
        // The first draw picks index 0 with probability 0.55; otherwise every currency, index 0
        // included, can come from the second draw.
        e.currency = m_currencies.at(m_random.chance(0.55) ? 0 : m_random.between(0, int(m_currencies.size()) - 1));
        // The counts per month and currency let each deposit or transfer take an equal share
        // below. The current entry is counted, so a divisor is never zero.
        ++(e.incoming ? deposits : transfers)[monthKey(e.day, e.currency)];
        entries << e;
    }
    auto tens = [](double v) { return std::round(v / 10.0) * 10.0; };
    QHash<QString, double> surplus;
    for (Entry &e : entries) {
        if (!e.incoming)
            continue;
        const QString key = monthKey(e.day, e.currency);
        // A deposit is a 100–800 euro base converted to its currency, plus an equal share of the
        // month's non-negative outflow times 0.95–1.1, rounded to tens. For example, an outflow of
        // 3000 split over 3 deposits adds about 1000 to the base.
        e.amount = tens(m_reference.fromEuro(m_random.stepped(100, 800, 50), e.currency, e.day)
                        + std::max(0.0, paidOut.value(key)) / deposits.value(key) * m_random.real(0.95, 1.1));
        surplus[key] += e.amount;
    }
    // The outflow is subtracted for every month and currency in the query, including those with no
    // deposits, where the surplus becomes negative.
    for (auto it = paidOut.cbegin(); it != paidOut.cend(); ++it)
        surplus[it.key()] -= it.value();
    for (Entry &e : entries) {
        if (e.incoming)
            continue;
        const QString key = monthKey(e.day, e.currency);
        const double least = tens(m_reference.fromEuro(m_random.stepped(50, 300, 50), e.currency, e.day));
        // A transfer gets an equal share of the surplus times 0.95–1.05. The share is never less
        // than a converted 50–300 euro base, so a negative or small surplus falls back to that
        // base. For example, a surplus of 600 over 2 transfers gives about 300 each.
        e.amount = std::max(least, tens(surplus.value(key) / transfers.value(key) * m_random.real(0.95, 1.05)));
    }

    db::Query q(write, QStringLiteral(
        "INSERT INTO BLPROMET (DATVRI,DATUM,IZNOS,TIP,IDNALOG,IDRADNIK,OPIS,RADNIK,OZNAKA,NOZNAKA,PROMJENA,VALUTA,AUT) "
        "VALUES (:DATVRI,:DATUM,:IZNOS,:TIP,-1,-1,:OPIS,'',:OZNAKA,'',:PROMJENA,:VALUTA,0)"));
    static const char *const in[] = {"Polog u blagajnu s računa", "Podizanje gotovine iz banke",
                                     "Polog - povrat pozajmice", "Polog za isplate akontacija"};
    static const char *const out[] = {"Prijenos u banku", "Uplata viška gotovine na račun",
                                      "Prijenos na devizni račun", "Uplata utrška u banku"};
    // Numbers restart for each year, currency and TIP, so a label reads UP-n/year for deposits or
    // IS-n/year for transfers.
    QHash<QString, int> numbers; // per year, currency and direction
    for (const Entry &e : entries) {
        const int tip = e.incoming ? 4 : 5;
        const double amount = e.amount;
        const int number = ++numbers[QStringLiteral("%1|%2|%3").arg(e.day.year()).arg(e.currency).arg(tip)];
        // The hour is drawn from 8 to 15 and the minute from 0 to 59. DATVRI and PROMJENA carry
        // the same moment.
        const QDateTime at(e.day, QTime(m_random.between(8, 15), m_random.between(0, 59)), Qt::UTC);
        q.bind(QStringLiteral("DATVRI"), at);
        q.bind(QStringLiteral("DATUM"), e.day);
        q.bind(QStringLiteral("IZNOS"), amount);
        q.bind(QStringLiteral("TIP"), tip);
        q.bind(QStringLiteral("OPIS"), QString::fromUtf8(e.incoming ? in[m_random.between(0, 3)] : out[m_random.between(0, 3)]));
        q.bind(QStringLiteral("OZNAKA"), QStringLiteral("%1-%2/%3").arg(e.incoming ? QStringLiteral("UP") : QStringLiteral("IS"))
                                             .arg(number).arg(e.day.year()));
        q.bind(QStringLiteral("PROMJENA"), at);
        q.bind(QStringLiteral("VALUTA"), e.currency);
        q.exec();
    }
    return int(entries.size());
}

int CashDesk::writeOpeningBalances(db::Transaction &write)
{
    write.ensureStarted();
    int rows = 0;
    // The net counts TIP 0 and 4 in and TIP 1, 2, 3 and 5 out, over every row of the currency and
    // year, order rows included.
    db::Query sum(write, QStringLiteral(
        "SELECT SUM(CASE WHEN TIP IN (0,4) THEN IZNOS ELSE 0 END)-SUM(CASE WHEN TIP IN (1,2,3,5) THEN IZNOS ELSE 0 END) "
        "FROM BLPROMET WHERE VALUTA=:VL AND EXTRACT(YEAR FROM DATUM)=:Y"));
    db::Query insert(write, QStringLiteral(
        "INSERT INTO BLPOCSTANJE (IDSTANJE,VALUTA,GODINA,IZNOS,DATUM) VALUES (:ID,:VL,:Y,:IZNOS,:DAT)"));
    for (const QString &currency : m_currencies) {
        // The desk started with some money; each later year opens with what
        // the year before left.
        double balance = std::round(m_reference.fromEuro(m_random.stepped(2000, 8000, 500), currency,
                                                         m_profile.firstDay) / 10.0) * 10.0;
        for (int year = m_profile.firstDay.year(); year <= m_profile.today.year(); ++year) {
            // Each row draws its ID from the generator GEN_BLPOCSTANJE_ID inside the same
            // transaction.
            insert.bind(QStringLiteral("ID"), db::generatorValue(write, QStringLiteral("GEN_BLPOCSTANJE_ID"), 1));
            insert.bind(QStringLiteral("VL"), currency);
            insert.bind(QStringLiteral("Y"), year);
            insert.bind(QStringLiteral("IZNOS"), std::round(balance * 100) / 100);
            insert.bind(QStringLiteral("DAT"), QDate(year, 1, 1));
            insert.exec();
            ++rows;
            sum.bind(QStringLiteral("VL"), currency).bind(QStringLiteral("Y"), year);
            // The balance moves on only after the year's row is written, so each row holds the
            // amount before that year's movements. For example, an opening of 5000 and a year net
            // of −1200 make the next year open at 3800.
            balance += sum.scalar().toDouble();
        }
    }
    return rows;
}

} // namespace kalvor::companygen
