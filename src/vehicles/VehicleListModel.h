#pragma once

#include "core/RecordListModel.h"
#include "vehicles/VehicleRecord.h"

namespace kalvor {

// A list of vehicles keyed by IDVOZ, as the vehicles screen shows it. The
// overview has the columns "#" (the row's position, not the identifier),
// "Garažni broj", "Marka i tip vozila", "Oznaka", the three masses and
// "Vrsta" (the filter text of the kind); the selector has "Oznaka" and
// "Marka i tip vozila".
class VehicleListModel : public RecordListModel<VehicleRecord>
{
public:
    enum class Layout { Overview, Selector };

    explicit VehicleListModel(Layout layout, QObject *parent = nullptr);

    const VehicleRecord &vehicle(int row) const { return record(row); }

protected:
    QVariant cell(const VehicleRecord &vehicle, int row, int column, int role) const override;

private:
    Layout m_layout;
};

} // namespace kalvor
