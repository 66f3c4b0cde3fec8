#pragma once

#include "core/RecordListModel.h"
#include "staff/PartnerRecord.h"

namespace kalvor {

// A list of partners keyed by IDPARTNER. The overview has the columns
// "Šifra", "Naziv partnera", "Adresa", "Država" and "ID"; the selector only
// "Partner".
class PartnerListModel : public RecordListModel<PartnerRecord>
{
public:
    enum class Layout { Overview, Selector };

    explicit PartnerListModel(Layout layout, QObject *parent = nullptr);

protected:
    QVariant cell(const PartnerRecord &partner, int row, int column, int role) const override;

private:
    Layout m_layout;
};

} // namespace kalvor
