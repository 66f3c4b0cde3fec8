/*
 * Numbers order labels per period. The settings give the rules, and a count of the period's stored
 * orders by the chosen date column, plus one, becomes a label of prefix, number, optional month,
 * year and suffix. ProposeFreeLabel and LabelInUse also query existing labels, so a proposal walks
 * past labels other orders hold. Each database step runs under a TransactionGuard on the caller's
 * write transaction.
 */
#include "orders/model/OrderLabel.h"

#include "core/Settings.h"
#include "core/db/Query.h"

#include <QStringList>

namespace kalvor {

LabelRules LabelRules::fromSettings(const Settings &settings)
{
    LabelRules rules;
    rules.automatic = settings.flag(QStringLiteral("AutomatskaOznaka"));
    // Any stored pattern other than Monthly falls back to yearly numbering. A date kind outside 0
    // to 2 falls back to the accounting date.
    rules.pattern = settings.integer(QStringLiteral("Oznaka_tip")) == Monthly ? Monthly : Yearly;
    const int kind = settings.integer(QStringLiteral("OznakaDatum"));
    rules.dateKind = kind >= AccountingDate && kind <= EntryTime ? kind : AccountingDate;
    rules.prefix = settings.text(QStringLiteral("Oznaka_prefiks"));
    rules.suffix = settings.text(QStringLiteral("Oznaka_sufiks"));
    rules.separator = settings.text(QStringLiteral("Oznaka_separator"));
    return rules;
}

namespace {

// The counted column must match periodDate below: the order date, the entry time, or the
// accounting date for any other kind.
QString column(int dateKind)
{
    switch (dateKind) {
    case LabelRules::OrderDate:
        return QStringLiteral("DATUM");
    case LabelRules::EntryTime:
        return QStringLiteral("DATVRIUNOSA");
    default:
        return QStringLiteral("DATUMOBRADE");
    }
}

QDate periodDate(const LabelRules &rules, const LabelDates &dates)
{
    switch (rules.dateKind) {
    case LabelRules::OrderDate:
        return dates.order;
    case LabelRules::EntryTime:
        return dates.entry.date();
    default:
        return dates.accounting;
    }
}

} // namespace

QString labelCountStatement(int pattern, int dateKind)
{
    const QString c = column(dateKind);
    QStringList lines{QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE ")};
    // Each piece becomes its own line, so the line break is what separates "EXTRACT(MONTH FROM"
    // from the column name in the statement.
    if (pattern == LabelRules::Monthly)
        lines << QStringLiteral(" EXTRACT(MONTH FROM") << c + QStringLiteral(")=:M")
              << QStringLiteral(" AND EXTRACT(YEAR FROM") << c + QStringLiteral(")=:Y");
    else
        lines << QStringLiteral(" EXTRACT(YEAR FROM") << c + QStringLiteral(")=:Y");
    // By entry time, only orders entered up to the bound moment are counted, so orders entered
    // later in the same period do not raise the number.
    if (dateKind == LabelRules::EntryTime)
        lines << QStringLiteral("AND DATVRIUNOSA<=:DD");
    return lines.join(QLatin1Char('\n'));
}

namespace {

QString formatLabel(const LabelRules &rules, qint64 number, const QDate &d)
{
    QString label = rules.prefix + QString::number(number) + rules.separator;
    if (rules.pattern == LabelRules::Monthly)
        label += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) + rules.separator;
    return label + QString::number(d.year()) + rules.suffix;
}

// The count of the period's stored orders, in the running transaction.
qint64 periodCount(db::Transaction &write, const LabelRules &rules, const LabelDates &dates, const QDate &d)
{
    db::Query count(write, labelCountStatement(rules.pattern, rules.dateKind));
    count.bind(QStringLiteral("Y"), d.year());
    if (rules.pattern == LabelRules::Monthly)
        count.bind(QStringLiteral("M"), d.month());
    if (rules.dateKind == LabelRules::EntryTime)
        count.bind(QStringLiteral("DD"), dates.entry);
    return count.scalar().toLongLong();
}

} // namespace

QString GenerateLabel(db::Transaction &write, const LabelRules &rules, const LabelDates &dates)
{
    if (!rules.automatic)
        return QString();
    const QDate d = periodDate(rules, dates);
    // Without a valid date of the chosen kind there is no period to count, so there is no label.
    if (!d.isValid())
        return QString();
    db::TransactionGuard guard(write);
    // Worked: three stored orders in the period give number 4. This number is not checked against
    // the labels already held.
    const qint64 number = periodCount(write, rules, dates, d) + 1;
    guard.commit();
    return formatLabel(rules, number, d);
}

bool LabelInUse(db::Transaction &write, const QString &label, int ownId)
{
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE OZNAKA=:OZN AND IDNALOG<>:ID"));
    // The label is trimmed before comparing, so surrounding spaces do not hide a match.
    q.bind(QStringLiteral("OZN"), label.trimmed());
    q.bind(QStringLiteral("ID"), ownId);
    const bool used = q.scalar().toLongLong() > 0;
    guard.commit();
    return used;
}

LabelProposal ProposeFreeLabel(db::Transaction &write, const LabelRules &rules, const LabelDates &dates, int ownId)
{
    LabelProposal proposal;
    if (!rules.automatic)
        return proposal;
    const QDate d = periodDate(rules, dates);
    if (!d.isValid())
        return proposal;
    db::TransactionGuard guard(write);
    qint64 number = periodCount(write, rules, dates, d) + 1;
    // The own id is bound once; only the label is rebound at each step of the walk.
    db::Query used(write, QStringLiteral("SELECT COUNT(*) FROM NALOZI WHERE OZNAKA=:OZN AND IDNALOG<>:ID"));
    used.bind(QStringLiteral("ID"), ownId);
    // Every label skipped is held by a stored order, so the walk ends after
    // at most as many steps as there are orders.
    for (;;) {
        const QString label = formatLabel(rules, number, d);
        used.bind(QStringLiteral("OZN"), label);
        if (used.scalar().toLongLong() == 0) {
            proposal.label = label;
            break;
        }
        // Only the first label found in use is kept, for LabelTakenNote; later skipped labels are
        // not recorded.
        if (proposal.taken.isEmpty())
            proposal.taken = label;
        ++number;
    }
    guard.commit();
    return proposal;
}

QString LabelTakenNote(const QString &taken, const QString &proposed)
{
    return QStringLiteral("Oznaka %1 već postoji; predložena je sljedeća slobodna oznaka %2.").arg(taken, proposed);
}

} // namespace kalvor
