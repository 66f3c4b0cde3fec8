#pragma once

#include "vehicles/ui/PeriodicRecordDialog.h"

namespace kalvor {

// "Osiguranje vozila": an insurance policy of a vehicle, with "Tip
// osiguranja:", the insurer, the contact person and, when its box is
// ticked, "Datum sljedećeg osiguranja:" (initially in 180 days).
class TOsiguranjeForm : public PeriodicRecordDialog
{
    Q_OBJECT
public:
    explicit TOsiguranjeForm(TDataModule1 &data, QWidget *parent = nullptr);
};

} // namespace kalvor
