#pragma once

#include "core/RecordListModel.h"
#include "vehicles/StatusCheck.h"

namespace kalvor {

// The list of the status check: "Vozilo", "Stanje km", "Stavka", "Datum",
// "Kilometri", "?" and the forecast "Predviđeno". "Datum" is bold for an
// item due by date, "Kilometri" for one due by the odometer; an item found
// only by its forecast is in italics. The make and model of "Vozilo" is
// given apart (MakeAndModelRole) so that the list can draw it in blue.
class StatusCheckModel : public RecordListModel<DueItem>
{
public:
    enum Column { VehicleColumn, KmColumn, ItemColumn, DateColumn, ReadingsColumn, DoneColumn, ForecastColumn };
    static constexpr int MakeAndModelRole = Qt::UserRole + 1;

    explicit StatusCheckModel(QObject *parent = nullptr);

    // Marks the item of `row` as done or not done and redraws it.
    void setDone(int row, bool done);

protected:
    QVariant cell(const DueItem &item, int row, int column, int role) const override;
};

} // namespace kalvor
