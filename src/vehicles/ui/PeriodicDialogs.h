#pragma once

#include "vehicles/PeriodicRecord.h"

class QWidget;

namespace kalvor {

class PeriodicRecordDialog;
class TDataModule1;

// The record dialog of a kind: TServisForm, TOsiguranjeForm or
// TRegistracijaForm.
PeriodicRecordDialog *CreatePeriodicDialog(TDataModule1 &data, PeriodicKind kind, QWidget *parent);

} // namespace kalvor
