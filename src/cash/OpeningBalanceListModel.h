#pragma once

#include "cash/OpeningBalances.h"
#include "core/RecordListModel.h"

namespace kalvor {

// The list of "Početno stanje blagajne": "Godina" (centred), "Ulaz" (the
// amount, right-aligned), "Valuta" (centred).
class OpeningBalanceListModel : public RecordListModel<OpeningBalance>
{
public:
    explicit OpeningBalanceListModel(QObject *parent = nullptr);

protected:
    QVariant cell(const OpeningBalance &b, int row, int column, int role) const override;
};

} // namespace kalvor
