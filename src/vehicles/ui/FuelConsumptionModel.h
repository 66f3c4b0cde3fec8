#pragma once

#include "vehicles/FuelConsumption.h"

#include <QAbstractTableModel>

namespace kalvor {

// The consumption table: one line per fill-up, or one empty line when there
// is none; a line after a fall of the odometer is shaded and says why in its
// tool tip.
class FuelConsumptionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FuelConsumptionModel(QObject *parent = nullptr);

    void setConsumption(const FuelConsumption &consumption);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<FuelConsumptionLine> m_lines;
};

} // namespace kalvor
