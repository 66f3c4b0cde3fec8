#pragma once

#include "core/WholeListReading.h"
#include "main/OrderLists.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>

#include <functional>

namespace kalvor {

// The main window's order list: "Oznaka", "Datum naloga", "Datum obrade",
// "Relacija", "Država", "Datum i vrijeme unosa" and "Pređeno km" of the rows
// of an order list, each row keyed by its order's id (RowKeyRole). The texts
// are made when a cell is shown or copied, and the kilometres are read then,
// for the hundred rows around it at once: a list of every order shows at
// once, and only what is looked at is read.
class OrderListModel : public QAbstractTableModel, public WholeListReading
{
    Q_OBJECT

public:
    // Reads the kilometres of orders by their ids (OrderKilometres()).
    using KilometreReader = std::function<QHash<int, QVariant>(const QVector<int> &ids)>;

    enum Column { Label, Dated, Processed, Route, Country, Entered, Kilometres, ColumnCount };

    // The kilometres are read for `kmBlock` rows at once, from a multiple
    // of it.
    explicit OrderListModel(QObject *parent = nullptr, int kmBlock = 100);

    void setKilometreReader(KilometreReader reader) { m_readKilometres = std::move(reader); }
    // Replaces the rows: those of an order list, every column or the listed
    // ones (kilometres read with the rows are shown as they are).
    void setRows(const ListRows &rows);
    // Takes a deleted order's row out; false when it is not listed.
    bool removeOrder(int orderId);

    // The widest text a column's cells take, for its width; empty for the
    // route and the country, which share what the others leave.
    static QString sampleText(int column);

    // Reads the kilometres of every row not read yet, in one call of the
    // reader (a whole list copied or exported).
    void readWholeList() override;

    int orderId(int row) const;
    int rowOfOrder(int orderId) const;
    // A column of NALOZI in a row; an invalid value when not read.
    QVariant field(int row, const QString &name) const;
    // A moment of a row (DATVRIUNOSA, DATVRIODLASKA or DATVRIPOVRATKA), read
    // whole or as its day and time; an invalid value when it has none.
    QDateTime moment(int row, const QString &name) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString kilometreText(int row) const;
    // Reads the kilometres of the rows (all unread) in one call.
    void readKilometres(const QVector<int> &rows) const;

    ListRows m_rows;
    // Where each shown column is in the rows, -1 when not read.
    int m_fields[ColumnCount] = {};
    int m_idField = -1;
    // DANUNOSA and VRIJEMEUNOSA, where the moment of entry is read as its
    // day and time; -1 when not read.
    int m_enteredDayField = -1;
    int m_enteredTimeField = -1;
    QHash<int, int> m_rowOfOrder;
    KilometreReader m_readKilometres;
    int m_kmBlock;
    // The kilometres read so far; a row whose kilometres could not be read
    // shows an empty cell until the list is reloaded.
    enum class Km : unsigned char { Unread, Read, Failed };
    mutable QVector<Km> m_kmState;
    mutable QVector<QVariant> m_km;
};

} // namespace kalvor
