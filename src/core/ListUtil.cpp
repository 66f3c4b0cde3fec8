/*
 * Helpers for lists: splitting separated texts, tab-separated clipboard text from a model's
 * display data, and SQL expressions that make Windows-1250 text columns sort and fold in the BS_BA
 * collation.
 */
#include "core/ListUtil.h"

#include "core/WorkProgress.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace kalvor {

QString NthPart(const QString &text, int n)
{
    if (n <= 0)
        return QString();
    // split keeps empty parts and always gives at least one part, so last() below has something to
    // return.
    const QStringList parts = text.split(QStringLiteral("||"));
    // Past the count the last part comes back: n = 5 on "Euro||EUR||3" gives "3".
    return n <= parts.size() ? parts.at(n - 1) : parts.last();
}

void SplitToList(const QString &text, const QString &separator, QStringList &list)
{
    list.clear();
    if (separator.isEmpty()) {
        list.append(text.trimmed());
        return;
    }
    list = text.split(separator);
    // split gives at least one part even for an empty text, so last() is valid here.
    list.last() = list.last().trimmed();
}

namespace {

QString cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A fixed pattern, whatever the default locale.
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy."));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy. hh:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace

QString gridText(const QAbstractItemModel *model)
{
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns.append(c);
    return gridText(model, columns);
}

QString gridText(const QAbstractItemModel *model, const QList<int> &cols)
{
    return gridText(model, cols, nullptr);
}

QString gridText(const QAbstractItemModel *model, const QList<int> &cols, ProgressStage *stage)
{
    const QString tab = QStringLiteral("\t");
    const QString lineEnd = QStringLiteral("\r\n");
    // The "##" heads the column of running numbers.
    QString text = QStringLiteral("##");
    for (const int c : cols)
        text += tab + model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    text += lineEnd;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Every 64 rows the stage gets the row reached. A false answer means it was stopped, and
        // the partial text is thrown away.
        if (stage && row % 64 == 0 && !stage->advance(row))
            return QString();
        text += QString::number(row + 1);
        // Each piece appended by itself: no text of tab and cell made first.
        for (const int c : cols) {
            text += tab;
            text += cellText(model->index(row, c).data(Qt::DisplayRole));
        }
        text += lineEnd;
    }
    return text;
}

// Sorting uses the same cast and collation as searching.
QString CroatianOrder(const QString &column, int length)
{
    return CroatianText(column, length);
}

QString CroatianText(const QString &column, int length)
{
    // Of the code page's collations that know these letters, BS_BA also
    // costs the least per row (the code page's own default one folds through
    // a slower path).
    if (length <= 0)
        return QStringLiteral("CAST(%1 AS BLOB SUB_TYPE TEXT CHARACTER SET WIN1250) COLLATE BS_BA").arg(column);
    // CroatianText("NAZIV", 40) gives "CAST(NAZIV AS VARCHAR(40) CHARACTER SET WIN1250) COLLATE
    // BS_BA". A length of 0 or less takes the blob form above.
    return QStringLiteral("CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1250) COLLATE BS_BA").arg(column).arg(length);
}

QString CroatianSearchColumn(const QString &column, int length, const QString &text)
{
    // Any code unit above 0x7f counts: "Šab" gets the cast, "sab" the bare column.
    const bool beyondAscii = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7f; });
    return beyondAscii ? CroatianText(column, length) : column;
}

} // namespace kalvor
