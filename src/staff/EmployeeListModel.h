#pragma once

#include "core/RecordListModel.h"
#include "staff/EmployeeRecord.h"

namespace kalvor {

// A list of employees keyed by IDDJ. The overview has the columns "#" (the
// row's position), "MBR" (blank for 0), "Prezime i ime", "Radno mjesto",
// "Vozač" (the stored flag) and "Adresa"; the selector "#" and "Djelatnik".
class EmployeeListModel : public RecordListModel<EmployeeRecord>
{
public:
    enum class Layout { Overview, Selector };

    explicit EmployeeListModel(Layout layout, QObject *parent = nullptr);

    const EmployeeRecord &employee(int row) const { return record(row); }

protected:
    QVariant cell(const EmployeeRecord &employee, int row, int column, int role) const override;

private:
    Layout m_layout;
};

} // namespace kalvor
