#pragma once

#include "vehicles/ui/PeriodicRecordDialog.h"

namespace kalvor {

// "Registracija vozila": a registration of a vehicle, with "Tip
// registracije:", the station or insurer, the contact person and "Vrijedi
// do:" (always stored; initially in 365 days).
class TRegistracijaForm : public PeriodicRecordDialog
{
    Q_OBJECT
public:
    explicit TRegistracijaForm(TDataModule1 &data, QWidget *parent = nullptr);
};

} // namespace kalvor
