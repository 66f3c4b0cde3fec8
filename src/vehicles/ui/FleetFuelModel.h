#pragma once

#include "vehicles/FleetFuelSummary.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace kalvor {

// The rows of "Potrošnja goriva zbirno": "Vozilo" (plate and make),
// "Razlika stanja km", "Kupljeno goriva" and "Potrošnja l/100km", whose cell
// holds the figure over every litre (italic, in parentheses, left of the
// centre) and the figure after the first fill-up (right-aligned). The cells'
// texts are FleetFuelCells(); Qt::UserRole of the last column gives the
// parenthesised figure.
class FleetFuelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FleetFuelModel(QObject *parent = nullptr);
    void setSummary(const FleetFuelSummary &summary);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<QStringList> m_cells;
};

// Draws the two figures of the consumption cell and the plate and make of
// the vehicle cell at their places.
class FleetFuelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace kalvor
