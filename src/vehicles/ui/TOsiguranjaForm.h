#pragma once

#include "vehicles/ui/PeriodicOverviewForm.h"

namespace kalvor {

// "Pregled evidencije osiguranja vozila": the insurance policies of every vehicle.
class TOsiguranjaForm : public PeriodicOverviewForm
{
    Q_OBJECT
public:
    explicit TOsiguranjaForm(TDataModule1 &data, QWidget *parent = nullptr);
};

} // namespace kalvor
