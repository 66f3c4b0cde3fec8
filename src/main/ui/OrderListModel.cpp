/*
 * Table model of the order list. Rows arrive as a ListRows (column names plus values), and setRows
 * locates each of the seven shown columns by its field name. Kilometres either come with the rows
 * or, when that field is absent, are read through m_readKilometres in blocks of m_kmBlock rows as
 * the view asks for them. Each row's reading state (Unread, Read, Failed) is tracked so a block is
 * read at most once. m_rowOfOrder maps order ids to rows and is rebuilt by setRows and patched by
 * removeOrder.
 */
#include "main/ui/OrderListModel.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"

namespace kalvor {

namespace {

// caption is the header text, field the name looked up in ListRows columns, sample a text for
// sizing the column (nullptr for none).
struct ColumnInfo
{
    const char *caption;
    const char *field;
    const char *sample;
};
// Entries must follow the column enum order, since data() and headerData() index this table by
// column number.
const ColumnInfo kColumns[OrderListModel::ColumnCount] = {
    {"Oznaka", "OZNAKA", "0000/0000"},
    {"Datum naloga", "DATUM", "00.00.0000."},
    {"Datum obrade", "DATUMOBRADE", "00.00.0000."},
    {"Relacija", "RELACIJA", nullptr},
    {"Država", "DRZAVADNEVNICE", nullptr},
    {"Datum i vrijeme unosa", "DATVRIUNOSA", "00.00.0000. 00:00:00"},
    {"Pređeno km", "UK", "000.000,00"},
};

QString dateText(const QVariant &value)
{
    const QDate day = value.toDate();
    return day.isValid() ? formatShortDate(day) : QString();
}

// The day and the time columns of a moment read as its day and its time.
QPair<QString, QString> momentParts(const QString &name)
{
    if (name == QLatin1String("DATVRIUNOSA"))
        return {QStringLiteral("DANUNOSA"), QStringLiteral("VRIJEMEUNOSA")};
    if (name == QLatin1String("DATVRIODLASKA"))
        return {QStringLiteral("DANODLASKA"), QStringLiteral("VRIJEMEODLASKA")};
    if (name == QLatin1String("DATVRIPOVRATKA"))
        return {QStringLiteral("DANPOVRATKA"), QStringLiteral("VRIJEMEPOVRATKA")};
    return {};
}

} // namespace

OrderListModel::OrderListModel(QObject *parent, int kmBlock)
    : QAbstractTableModel(parent)
    , m_kmBlock(qMax(1, kmBlock))
{
    // -1 until setRows runs; QVariantList::value(-1) gives an empty value.
    std::fill(std::begin(m_fields), std::end(m_fields), -1);
}

void OrderListModel::setRows(const ListRows &rows)
{
    beginResetModel();
    m_rows = rows;
    for (int c = 0; c < ColumnCount; ++c)
        m_fields[c] = int(m_rows.columns.indexOf(QLatin1String(kColumns[c].field)));
    m_idField = int(m_rows.columns.indexOf(QLatin1String("IDNALOG")));
    // The entry moment may come whole or split into a day and a time column; both indexes are kept
    // for data().
    const auto [enteredDay, enteredTime] = momentParts(QStringLiteral("DATVRIUNOSA"));
    m_enteredDayField = int(m_rows.columns.indexOf(enteredDay));
    m_enteredTimeField = int(m_rows.columns.indexOf(enteredTime));
    m_rowOfOrder.clear();
    m_rowOfOrder.reserve(m_rows.rows.size());
    for (int row = 0; row < m_rows.rows.size(); ++row)
        m_rowOfOrder.insert(orderId(row), row);
    // Kilometres read with the rows need no reading.
    const bool withKm = m_fields[Kilometres] >= 0;
    m_kmState.fill(withKm ? Km::Read : Km::Unread, m_rows.rows.size());
    // m_km stays empty when kilometres come with the rows; removeOrder checks for that.
    m_km.fill(QVariant(), withKm ? 0 : m_rows.rows.size());
    endResetModel();
}

bool OrderListModel::removeOrder(int orderId)
{
    const int row = rowOfOrder(orderId);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_rows.rows.removeAt(row);
    m_kmState.removeAt(row);
    if (!m_km.isEmpty())
        m_km.removeAt(row);
    m_rowOfOrder.remove(orderId);
    // Rows after the removed one move up by one: removing row 2 of 5 maps the old rows 3 and 4 to
    // 2 and 3.
    for (int r = row; r < m_rows.rows.size(); ++r)
        m_rowOfOrder.insert(this->orderId(r), r);
    endRemoveRows();
    return true;
}

QString OrderListModel::sampleText(int column)
{
    return column >= 0 && column < ColumnCount && kColumns[column].sample ? QString::fromUtf8(kColumns[column].sample)
                                                                           : QString();
}

int OrderListModel::orderId(int row) const
{
    return row >= 0 && row < m_rows.rows.size() ? m_rows.rows.at(row).value(m_idField, -1).toInt() : -1;
}

int OrderListModel::rowOfOrder(int orderId) const
{
    return m_rowOfOrder.value(orderId, -1);
}

QVariant OrderListModel::field(int row, const QString &name) const
{
    if (row < 0 || row >= m_rows.rows.size())
        return {};
    // An unknown name gives index -1 and so an empty value.
    return m_rows.rows.at(row).value(int(m_rows.columns.indexOf(name)));
}

QDateTime OrderListModel::moment(int row, const QString &name) const
{
    // A whole moment column is used when present; otherwise the day and time parts, e.g. DANUNOSA
    // and VRIJEMEUNOSA. An invalid day gives a null QDateTime.
    if (m_rows.columns.contains(name))
        return field(row, name).toDateTime();
    const auto [day, time] = momentParts(name);
    const QDate date = field(row, day).toDate();
    return date.isValid() ? QDateTime(date, field(row, time).toTime()) : QDateTime();
}

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.rows.size());
}

int OrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

void OrderListModel::readKilometres(const QVector<int> &rows) const
{
    QVector<int> ids;
    ids.reserve(rows.size());
    for (int r : rows)
        ids << orderId(r);
    // Without a reader the rows are marked Failed.
    Km state = Km::Failed;
    QHash<int, QVariant> read;
    if (m_readKilometres) {
        // Asked for while the list is drawn: a failure leaves the cells
        // empty, and the next action on the database reports it.
        try {
            read = m_readKilometres(ids);
            state = Km::Read;
        } catch (const db::DbError &) {
        }
    }
    for (int r : rows) {
        m_kmState[r] = state;
        // An id missing from the result reads as null and shows "N/A".
        m_km[r] = read.value(orderId(r));
    }
}

void OrderListModel::readWholeList()
{
    if (m_fields[Kilometres] >= 0)
        return;
    QVector<int> rows;
    for (int r = 0; r < int(m_rows.rows.size()); ++r)
        if (m_kmState.at(r) == Km::Unread)
            rows << r;
    if (!rows.isEmpty())
        readKilometres(rows);
}

QString OrderListModel::kilometreText(int row) const
{
    QVariant km;
    if (m_fields[Kilometres] >= 0) {
        km = m_rows.rows.at(row).value(m_fields[Kilometres]);
    } else {
        if (m_kmState.at(row) == Km::Unread) {
            // The block of rows around it, those not read yet.
            const int from = row - row % m_kmBlock;
            const int to = qMin(from + m_kmBlock, int(m_rows.rows.size()));
            QVector<int> rows;
            for (int r = from; r < to; ++r)
                if (m_kmState.at(r) == Km::Unread)
                    rows << r;
            readKilometres(rows);
        }
        if (m_kmState.at(row) == Km::Failed)
            return QString();
        km = m_km.at(row);
    }
    return km.isNull() ? QStringLiteral("N/A") : FormatAmount(km.toDouble());
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rows.size())
        return {};
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == Kilometres)
            return kilometreText(row);
        // For a missing field, m_fields holds -1 and value() gives an empty value.
        const QVariant value = m_rows.rows.at(row).value(m_fields[column]);
        switch (column) {
        case Dated:
        case Processed:
            return dateText(value);
        case Entered: {
            // Made of its day and time, not as a moment of the local time
            // zone.
            const QVariantList &fields = m_rows.rows.at(row);
            const QDateTime whole = m_fields[Entered] >= 0 ? value.toDateTime() : QDateTime();
            // The whole moment when its column exists; otherwise the separate day field, whose
            // absence also gives an empty cell.
            const QDate date = m_fields[Entered] >= 0 ? whole.date() : fields.value(m_enteredDayField).toDate();
            if (!date.isValid())
                return QString();
            QString text = formatShortDate(date);
            text += QLatin1Char(' ');
            text += formatTime(m_fields[Entered] >= 0 ? whole.time() : fields.value(m_enteredTimeField).toTime());
            return text;
        }
        default:
            return value.toString();
        }
    }
    if (role == RowKeyRole)
        return orderId(row);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column == Kilometres ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(kColumns[section].caption);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kalvor
