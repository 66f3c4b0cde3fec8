#pragma once

#include "core/RecordListModel.h"
#include "vehicles/PeriodicOverview.h"

namespace kalvor {

// A list of services, insurance policies or registrations keyed by IDEV, in
// the columns of a vehicle's tab or of the overview (periodicColumns()),
// "Stanje km" centred and "Iznos" right-aligned.
class PeriodicListModel : public RecordListModel<PeriodicRecord>
{
public:
    PeriodicListModel(PeriodicKind kind, PeriodicList list, QObject *parent = nullptr);

    PeriodicKind kind() const { return m_kind; }

protected:
    QVariant cell(const PeriodicRecord &record, int row, int column, int role) const override;

private:
    PeriodicKind m_kind;
    PeriodicList m_list;
    QStringList m_titles;
};

} // namespace kalvor
