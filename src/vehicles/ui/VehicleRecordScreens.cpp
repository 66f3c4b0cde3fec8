/*
 * Creates the periodic record screens once, parented to the main window's widget, and opens them
 * on request. The three overviews sit in an array indexed by the PeriodicKind value. The alert
 * window's request for status opens the status check for every kind. The start-up check decides
 * from the settings whether to look for due items and shows the alert only when one is visible.
 */
#include "vehicles/ui/VehicleRecordScreens.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "vehicles/StatusCheck.h"
#include "vehicles/ui/PeriodicWidgets.h"
#include "vehicles/ui/TAlertForm.h"
#include "vehicles/ui/TOsiguranjaForm.h"
#include "vehicles/ui/TRegistracijeForm.h"
#include "vehicles/ui/TServisiForm.h"
#include "vehicles/ui/TStatusProvjeraForm.h"

namespace kalvor {

VehicleRecordScreens::VehicleRecordScreens(TDataModule1 &data, QWidget *parent)
    : QObject(parent)
    , m_data(data)
{
    // The array order must match the values of PeriodicKind, since openOverview and overview()
    // index with int(kind).
    m_overviews[0] = new TServisiForm(data, parent);
    m_overviews[1] = new TOsiguranjaForm(data, parent);
    m_overviews[2] = new TRegistracijeForm(data, parent);
    m_status = new TStatusProvjeraForm(data, parent);
    m_alert = new TAlertForm(parent);
    // -1 runs the status check for every kind.
    connect(m_alert, &TAlertForm::statusRequested, this, [this] { openStatus(-1); });
}

void VehicleRecordScreens::openOverview(PeriodicKind kind)
{
    m_overviews[int(kind)]->showOverview();
}

void VehicleRecordScreens::openStatus(int mode)
{
    m_status->run(mode);
}

bool VehicleRecordScreens::runStartupCheck(const Settings &settings, const QDate &today)
{
    // With AutoStatus off, nothing is queried and false is returned.
    if (!settings.flag(QStringLiteral("AutoStatus")))
        return false;
    StatusCheckOptions options = StatusCheckOptions::fromSettings(settings, std::nullopt, today);
    // Forecast is forced on, whatever the settings say, for the start-up check.
    options.forecast = true;
    try {
        if (!AnyVisibleDueItem(m_data.IBTransaction1, options))
            return false;
    } catch (const db::DbError &e) {
        // A database error is reported and counts as nothing to show, so start-up continues
        // without the alert.
        ShowDbError(e);
        return false;
    }
    m_alert->showAtTopRight();
    return true;
}

} // namespace kalvor
