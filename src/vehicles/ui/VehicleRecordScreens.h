#pragma once

#include "vehicles/PeriodicRecord.h"

#include <QObject>
#include <QDate>

class QWidget;

namespace kalvor {

class PeriodicOverviewForm;
class Settings;
class TAlertForm;
class TDataModule1;
class TStatusProvjeraForm;

// The screens of the vehicles' periodic records that the main window opens:
// the three overviews ("Servisi", "Osiguranja", "Registracije"), the status
// check in its four modes, and the alert window of the start-up check.
class VehicleRecordScreens : public QObject
{
    Q_OBJECT
public:
    VehicleRecordScreens(TDataModule1 &data, QWidget *parent);

    void openOverview(PeriodicKind kind);
    // -1 every kind, 0 services, 1 insurance, 2 registrations.
    void openStatus(int mode);
    // The check of the first showing of the main window, when `AutoStatus`
    // is on: every kind, done items left out; when something is listed the
    // alert window is shown at the top right of the screen. True when it
    // was shown.
    bool runStartupCheck(const Settings &settings, const QDate &today = QDate::currentDate());

    PeriodicOverviewForm *overview(PeriodicKind kind) const { return m_overviews[int(kind)]; }
    TStatusProvjeraForm *statusForm() const { return m_status; }
    TAlertForm *alertForm() const { return m_alert; }

private:
    TDataModule1 &m_data;
    PeriodicOverviewForm *m_overviews[3] = {};
    TStatusProvjeraForm *m_status = nullptr;
    TAlertForm *m_alert = nullptr;
};

} // namespace kalvor
