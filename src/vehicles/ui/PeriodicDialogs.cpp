/*
 * Creates, owned by the given parent, the record dialog that matches a periodic kind.
 */
#include "vehicles/ui/PeriodicDialogs.h"

#include "vehicles/ui/TOsiguranjeForm.h"
#include "vehicles/ui/TRegistracijaForm.h"
#include "vehicles/ui/TServisForm.h"

namespace kalvor {

PeriodicRecordDialog *CreatePeriodicDialog(TDataModule1 &data, PeriodicKind kind, QWidget *parent)
{
    switch (kind) {
    case PeriodicKind::Insurance:
        return new TOsiguranjeForm(data, parent);
    case PeriodicKind::Registration:
        return new TRegistracijaForm(data, parent);
    // Every kind other than insurance and registration gets TServisForm.
    default:
        return new TServisForm(data, parent);
    }
}

} // namespace kalvor
