/*
 * Builds and reads list items of the form name||code||id for the countries of `DRZAVE`, in the
 * same name order as Countries::all(). FillCountryList() writes the items with CountryItem(), and
 * the other functions take them apart again.
 */
#include "reference/CountryList.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"

namespace kalvor {

namespace {
const QString kSeparator = QStringLiteral("||");
}

void FillCountryList(QStringList &items, db::Transaction &read)
{
    items.clear();
    db::TransactionGuard guard(read);
    db::Query q(read, QStringLiteral("SELECT * FROM DRZAVE ORDER BY ") + CroatianOrder(QStringLiteral("DRZAVA"), 40));
    q.open();
    // Column positions are looked up once, not for each row.
    const int name = q.columnIndex(QStringLiteral("DRZAVA"));
    const int code = q.columnIndex(QStringLiteral("OZNAKA"));
    const int id = q.columnIndex(QStringLiteral("ID"));
    while (q.next())
        items << CountryItem(q.value(name).toString(), q.value(code).toString(), q.value(id).toInt());
    q.close();
    guard.commit();
}

QStringList FillCountryList(db::Transaction &read)
{
    QStringList items;
    FillCountryList(items, read);
    return items;
}

QString CountryItem(const QString &name, const QString &code, int id)
{
    // CountryItem("Austria", "AT", 7) gives "Austria||AT||7".
    return name + kSeparator + code + kSeparator + QString::number(id);
}

QString ItemCountryName(const QString &item)
{
    const qsizetype at = item.indexOf(kSeparator);
    // An item without the separator is taken as a bare name; otherwise the name ends at the first
    // separator.
    return at < 0 ? item : item.left(at);
}

int ItemCountryId(const QString &item)
{
    const qsizetype first = item.indexOf(kSeparator);
    // -1 when either separator is missing or the text after the second one is not a number;
    // "Austria||AT||7" gives 7.
    if (first < 0)
        return -1;
    const qsizetype second = item.indexOf(kSeparator, first + kSeparator.size());
    if (second < 0)
        return -1;
    bool ok = false;
    const int id = item.mid(second + kSeparator.size()).toInt(&ok);
    return ok ? id : -1;
}

int FindCountryIndex(const QStringList &items, const QString &name)
{
    // The first item whose name matches case-insensitively, or -1.
    for (int i = 0; i < items.size(); ++i)
        if (ItemCountryName(items.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace kalvor
