/*
 * Decides how each result row is judged and renders all rows as one Markdown table. A row's
 * verdict comes from, in this order, a figure that is not a time, a median goal in milliseconds,
 * or a ratio to isql-fb. Ratios use medians unless isql-fb's median is under 5 ms, in which case
 * they use means. markdown() turns each row into 13 cells, leaving a cell empty or showing a dash
 * where the row has no such figure.
 */
#include "suite/BenchTable.h"

namespace kalvor::bench {

// isql-fb reports whole milliseconds. For statements of a few milliseconds
// its median is mostly the rounding; the mean of many runs is not, so such
// statements are compared by their means.
BenchRow withGoal(BenchRow row, double ms)
{
    // The number goes into the text as given; for example, 10 gives "< 10 ms".
    row.goal = QStringLiteral("< %1 ms").arg(ms);
    row.goalMs = ms;
    return row;
}

bool BenchRow::comparedByMeans() const
{
    // Example: an isql-fb median of 3 ms falls below 5, so the row is compared by means. One of 12
    // ms is compared by medians.
    return !isql.isEmpty() && isql.median() < 5;
}

double BenchRow::ratio() const
{
    if (!timedStatement || ours.isEmpty() || isql.isEmpty())
        return 0;
    // Example: our mean 2.6 ms against isql-fb's 2.0 ms gives 1.3. A zero isql-fb mean gives 0,
    // which counts as no ratio.
    if (comparedByMeans())
        return isql.mean() > 0 ? ours.mean() / isql.mean() : 0;
    return ours.median() / isql.median();
}

double BenchRow::statementRatio() const
{
    if (statement.isEmpty() || ours.isEmpty() || statement.median() <= 0)
        return 0;
    return ours.median() / statement.median();
}

QString BenchRow::verdict() const
{
    // A row with a non-time result is judged by resultMet, and only when it also has goal text;
    // otherwise its verdict is empty.
    if (!result.isEmpty())
        return goal.isEmpty() ? QString() : (resultMet ? QStringLiteral("met") : QStringLiteral("missed"));
    if (goalMs > 0)
        return ours.median() < goalMs ? QStringLiteral("met") : QStringLiteral("missed");
    if (goalRatio > 0) {
        const double r = ratio();
        // Without a ratio (no comparison, or a zero figure) the verdict is "n/a". Example: 1.3
        // against a goal of 1.25 is missed, and 1.2 is met.
        if (r <= 0)
            return QStringLiteral("n/a");
        return r <= goalRatio ? QStringLiteral("met") : QStringLiteral("missed");
    }
    return {};
}

QString BenchRow::spreadText() const
{
    return formatMs(ours.low()) + QStringLiteral(" – ") + formatMs(ours.high());
}

QString BenchTable::markdown() const
{
    QString out;
    out += QStringLiteral("| Benchmark | DB | runs | median ms | spread ms | CPU median ms | statement as written, "
                          "median ms | × statement | isql-fb median ms | ratio | peak RSS MB | goal | result |\n");
    out += QStringLiteral("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const BenchRow &r : m_rows) {
        QString isql;
        if (r.timedStatement)
            isql = r.isql.isEmpty() ? QStringLiteral("–")
                                    : (r.comparedByMeans() ? formatMs(r.isql.mean()) + QStringLiteral(" (mean)")
                                                           : formatMs(r.isql.median()));
        const double ratio = r.ratio();
        QString ratioText;
        // The isql-fb and ratio cells are filled only for rows with an isql-fb comparison; the
        // others stay empty.
        if (r.timedStatement)
            ratioText = ratio > 0 ? QString::number(ratio, 'f', 2) + (r.comparedByMeans() ? QStringLiteral(" (means)")
                                                                                              : QString())
                                  : QStringLiteral("–");
        QString verdict = r.verdict();
        // A non-time figure comes before its verdict, for example "12 MB: met", or alone when
        // there is no goal.
        if (!r.result.isEmpty())
            verdict = verdict.isEmpty() ? r.result : r.result + QStringLiteral(": ") + verdict;
        const QString statement = r.statement.isEmpty() ? QString() : formatMs(r.statement.median());
        const QString statementRatio =
            r.statementRatio() > 0 ? QString::number(r.statementRatio(), 'g', 2) : QString();
        // Each arg() fills the lowest-numbered placeholders left, and two-string calls fill two at
        // once, so the chain fills %1 through %13 in column order.
        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 |\n")
                   .arg(r.name, r.database)
                   .arg(r.ours.size())
                   .arg(r.ours.isEmpty() ? QStringLiteral("–") : formatMs(r.ours.median()))
                   .arg(r.ours.isEmpty() ? QStringLiteral("–") : r.spreadText())
                   .arg(r.cpu.isEmpty() ? QString() : formatMs(r.cpu.median()))
                   .arg(statement, statementRatio)
                   .arg(isql, ratioText)
                   .arg(r.peakMb, 0, 'f', 1)
                   .arg(r.goal, verdict);
    }
    return out;
}

} // namespace kalvor::bench
