#pragma once

#include "vehicles/ui/PeriodicOverviewForm.h"

namespace kalvor {

// "Pregled evidencije registracije vozila": the registrations of every vehicle.
class TRegistracijeForm : public PeriodicOverviewForm
{
    Q_OBJECT
public:
    explicit TRegistracijeForm(TDataModule1 &data, QWidget *parent = nullptr);
};

} // namespace kalvor
