#pragma once

#include "cash/CashRegister.h"
#include "core/RecordListModel.h"

namespace kalvor {

// The list of the cash register: "Datum", "Ulaz", "Izlaz", "Oznaka", "Opis".
// The amounts stand on the side of the entry's direction, right-aligned;
// outgoing entries have a light grey background, incoming ones white.
class CashEntryListModel : public RecordListModel<CashEntry>
{
public:
    explicit CashEntryListModel(QObject *parent = nullptr);

    enum Column { DateColumn, InColumn, OutColumn, LabelColumn, DescriptionColumn };

protected:
    QVariant cell(const CashEntry &e, int row, int column, int role) const override;
};


} // namespace kalvor
