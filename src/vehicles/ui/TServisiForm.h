#pragma once

#include "vehicles/ui/PeriodicOverviewForm.h"

namespace kalvor {

// "Pregled evidencije servisa": the services of every vehicle.
class TServisiForm : public PeriodicOverviewForm
{
    Q_OBJECT
public:
    explicit TServisiForm(TDataModule1 &data, QWidget *parent = nullptr);
};

} // namespace kalvor
