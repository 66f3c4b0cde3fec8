#pragma once

#include "vehicles/FuelConsumption.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace kalvor {

// The date check box with its two dates of the vehicle records' tabs and
// overviews: while it is ticked the list keeps to the days from the first
// date to the second, both included.
class DateWindowBox : public QWidget
{
    Q_OBJECT
public:
    explicit DateWindowBox(const QString &caption, QWidget *parent = nullptr);

    // The window while the box is ticked.
    std::optional<FuelPeriod> period() const;
    // 30 days ago to today.
    void resetToLastDays(int days = 30);
    QCheckBox *box() const { return m_box; }
    void setPeriod(const std::optional<FuelPeriod> &period);

signals:
    // The box was switched.
    void toggled();
    // A date changed while the box is ticked.
    void datesChanged();

private:
    QCheckBox *m_box = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
};

// Runs `work` each time `screen` is shown (the vehicles screen at every
// opening), as the owner of the tab that calls it.
void OnEveryShowing(QWidget *screen, QObject *owner, std::function<void()> work);

} // namespace kalvor
