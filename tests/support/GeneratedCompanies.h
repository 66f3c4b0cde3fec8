#pragma once

// Generated small companies for the tests that compare a faster statement
// with the one it replaces: the same rows on a company with real data. Only
// for tests that link kalvor_demo.

#include "demo/CompanyGenerator.h"
#include "core/db/Query.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>

namespace kalvor::test {

// The seeds of the companies every comparison runs on.
inline const QVector<std::uint32_t> &companySeeds()
{
    static const QVector<std::uint32_t> seeds{1, 2};
    return seeds;
}

// The file of the small company of a seed, generated once per test process
// (kept in a folder of its own until the process ends). Tests only read it.
inline QString generatedCompany(std::uint32_t seed)
{
    static QTemporaryDir dir;
    static QMap<std::uint32_t, QString> made;
    if (!made.contains(seed)) {
        const QString path = dir.filePath(QStringLiteral("company_%1.fdb").arg(seed));
        companygen::CompanyGenerator(companygen::CompanyProfile::of(companygen::CompanyProfile::Size::S), seed)
            .generate(TestDatabase::connectParams(path));
        made.insert(seed, path);
    }
    return made.value(seed);
}

using Rows = QVector<QVariantList>;

// Every row of a statement, every value; NULL stays a null QVariant.
inline Rows fetchRows(db::Transaction &t, const QString &sql, const QVariantMap &params = {})
{
    db::TransactionGuard guard(t);
    Rows rows;
    {
        db::Query q(t, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i);
            rows << row;
        }
    }
    guard.commit();
    return rows;
}

// One value as text, NULL apart from the empty text.
inline QString valueText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<NULL>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

inline QString rowText(const QVariantList &row, const QVector<int> &columns = {})
{
    QStringList parts;
    if (columns.isEmpty()) {
        for (const QVariant &v : row)
            parts << valueText(v);
    } else {
        for (int c : columns)
            parts << valueText(row.value(c));
    }
    return parts.join(QLatin1Char('|'));
}

// Compares two results row by row: the same rows, and where the statement
// orders them, the same order of the sort key `orderColumns` (rows whose key
// is equal may come in any order, as the engine gives them). With no order
// columns the rows are compared as a set. Returns the first difference.
inline QString rowDifference(const Rows &actual, const Rows &expected, const QVector<int> &orderColumns = {},
                             bool ordered = true)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 rows instead of %2").arg(actual.size()).arg(expected.size());
    QStringList a, e;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        a << rowText(actual.at(i));
        e << rowText(expected.at(i));
        if (ordered && !orderColumns.isEmpty()
            && rowText(actual.at(i), orderColumns) != rowText(expected.at(i), orderColumns))
            return QStringLiteral("row %1 out of order: %2 instead of %3")
                .arg(i)
                .arg(rowText(actual.at(i), orderColumns), rowText(expected.at(i), orderColumns));
    }
    std::sort(a.begin(), a.end());
    std::sort(e.begin(), e.end());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != e.at(i))
            return QStringLiteral("%1\ninstead of\n%2").arg(a.at(i), e.at(i));
    }
    return {};
}

} // namespace kalvor::test

// Fails the test with the first difference between two results.
#define COMPARE_ROWS(actual, expected, ...)                                                              \
    do {                                                                                                 \
        const QString kalvorDiff_ = kalvor::test::rowDifference((actual), (expected), ##__VA_ARGS__);     \
        if (!kalvorDiff_.isEmpty())                                                                      \
            QTest::qFail(qPrintable(kalvorDiff_), __FILE__, __LINE__);                                   \
        if (QTest::currentTestFailed())                                                                  \
            return;                                                                                      \
    } while (false)
