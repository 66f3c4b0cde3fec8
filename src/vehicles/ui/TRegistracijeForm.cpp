/*
 * Binds the shared periodic overview form to registration records, with its own title and object
 * name.
 */
#include "vehicles/ui/TRegistracijeForm.h"

namespace kalvor {

TRegistracijeForm::TRegistracijeForm(TDataModule1 &data, QWidget *parent)
    : PeriodicOverviewForm(data, PeriodicKind::Registration, QStringLiteral("Pregled evidencije registracije vozila"), parent)
{
    setObjectName(QStringLiteral("TRegistracijeForm"));
}

} // namespace kalvor
