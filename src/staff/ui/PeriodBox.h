#pragma once

#include "staff/EmployeeCard.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace kalvor {

// A date window of the employee's tabs: a check box with its caption, the
// first day, "do" and the last day. period() is empty while unticked.
class PeriodBox : public QWidget
{
    Q_OBJECT
public:
    PeriodBox(const QString &caption, const QString &objectName, QWidget *parent = nullptr);

    DayPeriod period() const;
    void setChecked(bool checked);
    void setDays(const QDate &from, const QDate &to);

signals:
    // The box was ticked or cleared, or a day changed.
    void changed();

private:
    QCheckBox *m_check = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
};

} // namespace kalvor
