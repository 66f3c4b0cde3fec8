#pragma once

#include "core/RecordRepository.h"
#include "staff/EmployeeRecord.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

// The filter items of the employee list, position = value.
namespace EmployeeFilter {
inline constexpr int DriversOnly = 0;      // "Samo vozači"
inline constexpr int All = 1;              // "Svi djelatnici"
inline constexpr int AllButDrivers = 2;    // "Svi osim vozača"
inline constexpr int AllActive = 3;        // "Svi aktivni djelatnici"
inline constexpr int ActiveDrivers = 4;    // "Svi aktivni vozači"
const QStringList &items();
} // namespace EmployeeFilter

// The employee records (DJELATNICI, key IDDJ from GEN_DJELATNICI_ID), in the
// shape of RecordRepository: load, insert, update, removalCheck, remove (the
// employee row only; orders, advances and payments naming the employee stay).
class EmployeeRepository : public RecordRepository<EmployeeRecord>
{
public:
    explicit EmployeeRepository(TDataModule1 &data);

    // The employee's driver entries on orders; only when there are none, the
    // loader entries.
    int orderEntryCount(int id);
    // An employee named on orders is deleted only after the second question.
    RemovalCheck removalCheck(int id) override;

    // The list for a filter item and "Samo aktivni", ordered by name.
    QVector<EmployeeRecord> list(int filter, bool onlyActive);
    static QString listStatement(int filter, bool onlyActive);

protected:
    QString insertStatement() const override;
    QString updateStatement() const override;
    void bindFields(db::Query &q, const EmployeeRecord &employee) const override;
};

} // namespace kalvor
